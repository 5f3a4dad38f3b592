#include "sections/catalogue/vessels_window.h"

#include "content/db/database.h"
#include "content/picture.h"
#include "handbook/printouts.h"
#include "handbook/sections.h"
#include "handbook/tables.h"
#include "sections/catalogue/simple_combo_box.h"
#include "shell/assets.h"
#include "shell/click_label.h"
#include "shell/colours.h"
#include "shell/controls.h"
#include "shell/picture_box.h"
#include "shell/twips.h"
#include "shell/window_button.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace kolbix {

namespace {

// The layout in twips.
constexpr QRect Label9Box = twRect(240, 480, 4215, 375);
constexpr QPoint Line1From(240, 960);
constexpr QPoint Line1To(4440, 960);
constexpr QRect CmbBox = twRect(240, 1080, 4270, 5025);
constexpr QRect RusBox = twRect(4920, 600, 4335, 375);
constexpr QRect EngBox = twRect(4920, 1080, 4335, 375);
constexpr QPoint PictAt(5880, 1560);
constexpr QRect Pict2Box = twRect(8520, 3240, 495, 495);
constexpr QRect TxtBox = twRect(5040, 3960, 4215, 2175);

void setColours(QWidget *control, const QColor &text, const QColor &background)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
        palette.setColor(QPalette::Base, background);
    }
    control->setPalette(palette);
}

// The Russian and the English name: opaque grey, the text centred.
ClickLabel *nameLabel(QWidget *parent, QRect box)
{
    auto *label = new ClickLabel(parent);
    label->setGeometry(box);
    label->setFont(timesNewRoman(12, true));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    setColours(label, colours::Heading, colours::Field);
    return label;
}

} // namespace

VesselsWindow::VesselsWindow(Program &program)
    : NotebookWindow(program, Frame{.caption = handbook::sectionCaption(handbook::Section::Vessels),
                                    .icon = handbook::sectionIcon(handbook::Section::Vessels),
                                    .tabIndex = {0, 1, 2},
                                    .surface = Surface::Arrow})
{
    setupControls();
}

VesselsWindow::~VesselsWindow() = default;

void VesselsWindow::setupControls()
{
    Label9 = new ClickLabel(QStringLiteral("Trauki un ierīces"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setGeometry(Label9Box);
    Label9->setFont(timesNewRoman(15.75, true));
    Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setColours(Label9, colours::Heading, QColor());

    cmb = new SimpleComboBox(this);
    cmb->setObjectName(QStringLiteral("cmb"));
    cmb->setGeometry(CmbBox);
    cmb->setFont(timesNewRoman(11.25, true));
    setColours(cmb->textField(), colours::ListInk, colours::Field);
    cmb->listBox()->setColours(colours::ListInk, colours::Field);
    cmb->textField()->setCursor(assets::pointingHand());
    cmb->listBox()->viewport()->setCursor(assets::pointingHand());
    connect(cmb, &SimpleComboBox::clicked, this, [this] { run([this] { cmb_Click(); }); });
    cmb->setAccessibleName(QStringLiteral("Trauki un ierīces"));
    cmb->textField()->setAccessibleName(QStringLiteral("Trauka nosaukums"));
    cmb->listBox()->setAccessibleName(QStringLiteral("Trauki un ierīces"));

    // Any label draws Unicode text, the Russian names' Cyrillic included.
    rus = nameLabel(this, RusBox);
    rus->setObjectName(QStringLiteral("rus"));
    eng = nameLabel(this, EngBox);
    eng->setObjectName(QStringLiteral("eng"));

    Pict = new PictureBox(this);
    Pict->setObjectName(QStringLiteral("Pict"));
    Pict->move(tw(PictAt.x()), tw(PictAt.y()));

    pict2 = new PictureBox(this);
    pict2->setObjectName(QStringLiteral("pict2"));
    pict2->setStretch(true);
    pict2->setGeometry(Pict2Box);
    pict2->setCursor(assets::pointingHand());
    connect(pict2, &PictureBox::clicked, this, [this] { run([this] { pict2_Click(); }); });
    addKey(QKeySequence(Qt::ALT | Qt::Key_P), [this] { pict2_Click(); });

    txt = new QPlainTextEdit(this);
    txt->setObjectName(QStringLiteral("txt"));
    txt->setAttribute(Qt::WA_NoMousePropagation);
    txt->setGeometry(TxtBox);
    txt->setFont(timesNewRoman(12, true));
    txt->setAccessibleName(QStringLiteral("Apraksts"));
    txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txt->setTabChangesFocus(true);
    setPageColour(txt, colours::Field);
    QTextCharFormat black;
    black.setForeground(colours::Ink);
    txt->setCurrentCharFormat(black);

    setTabOrder(cmd(2), cmb);
    setTabOrder(cmb, txt);
}

void VesselsWindow::Form_Load()
{
    db = db::Database::open(program().content().dir());
    rs = db->openRecordSet(QStringLiteral("trauki"));
    rs->moveLast();
    rs->moveFirst();

    // One pass in record order. The step back after the last record leaves a current record
    // for the read that closes every pass.
    QStringList names;
    QString pending = rs->text(QStringLiteral("Nosaukums"));
    const qint64 count = rs->recordCount();
    for (qint64 i = 0; i < count; ++i) {
        names.append(pending);
        rs->moveNext();
        if (rs->eof())
            rs->moveLast();
        pending = rs->text(QStringLiteral("Nosaukums"));
    }
    cmb->addItems(names);

    rs->moveFirst();
    ShowFields();
    cmb->setText(rs->text(QStringLiteral("Nosaukums")));
}

void VesselsWindow::Form_Unload()
{
    db->close();
}

void VesselsWindow::cmb_Click()
{
    if (cmb->listIndex() < 0)
        return;
    rs->moveFirst();
    rs->move(cmb->listIndex());
    ShowFields();
}

void VesselsWindow::ShowFields()
{
    rus->setText(rs->text(QStringLiteral("rus")));
    eng->setText(rs->text(QStringLiteral("eng")));
    txt->setPlainText(rs->text(QStringLiteral("apraksts")));
    const ContentRoot &content = program().content();
    Pict->setPicture(loadPicture(
        content.path(handbook::VesselPictures, rs->value(QStringLiteral("Picture")).toString())));
    pict2->setPicture(loadPicture(content.path(handbook::EnlargedVesselPictures,
                                               rs->value(QStringLiteral("Picture2")).toString())));
    // Named for a screen reader; the list has read the name already, so it is no new read
    // that could fail.
    const QString name = rs->value(QStringLiteral("Nosaukums")).toString();
    Pict->setAccessibleName(name);
    pict2->setAccessibleName(QStringLiteral("Palielināts attēls: ") + name);
}

void VesselsWindow::showPlace(const handbook::Place &place)
{
    if (place.kind == handbook::Place::Kind::Vessel)
        cmb->listBox()->choose(place.index);
}

std::unique_ptr<QTextDocument> VesselsWindow::printout() const
{
    return handbook::printout::vesselCard(program().content(), handbook::readVessel(*rs));
}

void VesselsWindow::pict2_Click()
{
    program().showModal(QString::fromUtf16(handbook::info(handbook::Section::Vessels).viewer));
}

void VesselsWindow::paintEvent(QPaintEvent *event)
{
    NotebookWindow::paintEvent(event);
    QPainter painter(this);
    drawLine(painter, QLine(tw(Line1From.x()), tw(Line1From.y()), tw(Line1To.x()), tw(Line1To.y())),
             colours::Rule, 3, Qt::SquareCap);
}

} // namespace kolbix
