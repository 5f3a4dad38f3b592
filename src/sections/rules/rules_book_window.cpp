#include "sections/rules/rules_book_window.h"

#include "content/db/database.h"
#include "handbook/printouts.h"
#include "handbook/sections.h"
#include "handbook/tables.h"
#include "shell/assets.h"
#include "shell/click_label.h"
#include "shell/colours.h"
#include "shell/controls.h"
#include "shell/panel.h"
#include "shell/twips.h"
#include "shell/window_button.h"

#include <QTextDocument>

namespace kolbix {

namespace {

// The layout, in twips.
constexpr QRect SatursButton = twRect(240, 120, 855, 375);
constexpr QRect PageNumbers[2] = {twRect(1080, 240, 2415, 255), twRect(5640, 240, 2415, 255)};
constexpr QRect Pages[2] = {twRect(240, 600, 4215, 5415), twRect(5040, 600, 4215, 5415)};
constexpr QRect Corners[2] = {twRect(0, 6120, 375, 375), twRect(9000, 6120, 375, 375)};
constexpr QRect ContentsPanel = twRect(360, 480, 3975, 2295);

// The contents entries' tops and heights inside the panel, by index; all are 3735 wide.
struct EntryBox {
    int top;
    int height;
};
constexpr EntryBox ContentsBoxes[] = {{120, 255}, {480, 495}, {1080, 495}, {1680, 495}};

void setOpaque(ClickLabel *label, bool opaque)
{
    label->setAutoFillBackground(opaque);
}

} // namespace

RulesBookWindow::RulesBookWindow(Program &program)
    : NotebookWindow(program,
                     Frame{.caption = handbook::sectionCaption(handbook::Section::RulesBook),
                           .icon = handbook::sectionIcon(handbook::Section::RulesBook),
                           .tabIndex = {2, 1, 0},
                           .surface = Surface::OpenHand})
{
    WindowButton *saturs = addButton(3, QStringLiteral("Saturs"), 9.75, QString(), SatursButton);
    QFont regular = saturs->font();
    regular.setBold(false);
    saturs->setFont(regular);
    setTabOrder(cmd(0), saturs);

    setupPages();
    setupContents();
    setupKeys();
}

RulesBookWindow::~RulesBookWindow() = default;

void RulesBookWindow::setupPages()
{
    for (int i = 0; i < 2; ++i) {
        auto *number = new ClickLabel(this);
        number->setObjectName(QStringLiteral("lpp"));
        number->setGeometry(PageNumbers[i]);
        number->setFont(timesNewRoman(12, true));
        number->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        lpp.append(number);

        // Plain text, wrapped at word boundaries; what does not fit is cut off at the bottom.
        auto *page = new ClickLabel(this);
        page->setObjectName(QStringLiteral("LK"));
        page->setGeometry(Pages[i]);
        page->setFont(timesNewRoman(12, true));
        page->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        page->setWordWrap(true);
        LK.append(page);

        // The turned-up corners belong to the notebook drawing: the hot spots draw nothing.
        auto *corner = new ClickLabel(this);
        corner->setObjectName(QStringLiteral("nav"));
        corner->setGeometry(Corners[i]);
        corner->setCursor(assets::pointingHand());
        corner->setToolTip(i == 0 ? QStringLiteral("Atpakaļ") : QStringLiteral("Uz priekšu"));
        corner->setAccessibleName(i == 0 ? QStringLiteral("Iepriekšējā lappuse")
                                         : QStringLiteral("Nākamā lappuse"));
        connect(corner, &ClickLabel::clicked, this, [this, i] { run([&] { nav_Click(i); }); });
        nav.append(corner);
    }
    // The left page number is black; the rest keep the default label text colour.
    QPalette black = lpp[0]->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lpp[0]->setPalette(black);
}

void RulesBookWindow::setupContents()
{
    // A grey panel like every picture box that holds controls: the arrow over it, whatever the
    // window's surface shows, and its entries placed inside its border.
    Picture1 = new Panel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(ContentsPanel);
    Picture1->setAccessibleName(QStringLiteral("Saturs"));
    Picture1->hide();

    for (int i = 0; i < int(std::size(ContentsBoxes)); ++i) {
        auto *entry = new ClickLabel(QString::fromUtf16(handbook::ContentsHeadings[i]), Picture1);
        entry->setObjectName(QStringLiteral("sad"));
        Picture1->place(entry, twRect(120, ContentsBoxes[i].top, 3735, ContentsBoxes[i].height));
        entry->setFont(timesNewRoman(9.75, true));
        entry->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        entry->setWordWrap(true);
        entry->setCursor(assets::pointingHand());
        QPalette palette = entry->palette();
        palette.setColor(QPalette::Window, colours::Chosen);
        entry->setPalette(palette);
        entry->enableMouseMove();
        connect(entry, &ClickLabel::clicked, this, [this, i] { run([&] { sad_Click(i); }); });
        connect(entry, &ClickLabel::mouseMoved, this,
                [this, i] { run([&] { sad_MouseMove(i); }); });
        sad.append(entry);
    }
}

void RulesBookWindow::setupKeys()
{
    addKey(QKeySequence(Qt::ALT | Qt::Key_S), [this] { cmd_Click(3); });
    for (int i = 0; i < int(sad.size()); ++i)
        addKey(QKeySequence(Qt::Key_1 + i), [this, i] { sad_Click(i); });
    for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_Left})
        addKey(QKeySequence(key), [this] { nav_Click(0); });
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_Right})
        addKey(QKeySequence(key), [this] { nav_Click(1); });
}

std::unique_ptr<QTextDocument> RulesBookWindow::booklet() const
{
    // Read through a record set of its own: the spread on show stays current.
    return handbook::printout::rulesBook(handbook::readRulesBook(*db));
}

std::unique_ptr<QTextDocument> RulesBookWindow::printout() const
{
    return booklet();
}

void RulesBookWindow::Form_Load()
{
    db = db::Database::open(program().content().dir());
    rs = db->openRecordSet(QStringLiteral("noteikumi"));
    ShowFields();
}

void RulesBookWindow::Form_Unload()
{
    db->close();
}

void RulesBookWindow::ShowFields()
{
    // Each field is read afresh and shown at once: a failure leaves the earlier ones changed.
    const auto spread = [this] {
        const QString id = rs->text(QStringLiteral("ID"));
        bool whole = false;
        const qint64 number = id.toLongLong(&whole);
        if (!whole)
            throw RuntimeError(err::TypeMismatch,
                               QStringLiteral("Type mismatch: the field 'ID' of table "
                                              "'noteikumi' holds '%1', not a whole number")
                                   .arg(id));
        return number;
    };
    const int left = handbook::leftPage(spread());
    lpp[0]->setText(QString::number(left));
    lpp[1]->setText(QString::number(left + 1));
    const auto pageText = [this](const QString &field) {
        QString text = rs->text(field);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return text;
    };
    LK[0]->setText(pageText(QStringLiteral("L")));
    LK[1]->setText(pageText(QStringLiteral("R")));
}

void RulesBookWindow::cmd_Click(int Index)
{
    if (Index == 3) {
        Picture1->setVisible(!Picture1->isVisible());
        return;
    }
    NotebookWindow::cmd_Click(Index);
}

void RulesBookWindow::nav_Click(int Index)
{
    if (Index == 0 && !rs->bof()) {
        rs->movePrevious();
        if (rs->bof())
            rs->moveFirst();
    } else if (Index == 1 && !rs->eof()) {
        rs->moveNext();
        if (rs->eof())
            rs->moveLast();
    }
    ShowFields();
}

void RulesBookWindow::sad_Click(int Index)
{
    const QString caption = sad[Index]->text();
    rs->moveFirst();
    // Where no record holds the caption, the first spread stays current.
    rs->findFirst(handbook::contentsCriterion(caption));
    ShowFields();
    Picture1->hide();
}

void RulesBookWindow::showPlace(const handbook::Place &place)
{
    if (place.kind != handbook::Place::Kind::Spread)
        return;
    for (int i = 0; i < place.index; ++i)
        nav_Click(1);
}

void RulesBookWindow::sad_MouseMove(int Index)
{
    for (int i = 0; i <= sad.size() - 1; ++i)
        setOpaque(sad[i], false);
    setOpaque(sad[Index], true);
}

} // namespace kolbix
