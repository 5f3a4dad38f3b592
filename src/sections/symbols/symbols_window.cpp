#include "sections/symbols/symbols_window.h"

#include "content/picture.h"
#include "handbook/printouts.h"
#include "handbook/sections.h"
#include "handbook/tables.h"
#include "shell/assets.h"
#include "shell/click_label.h"
#include "shell/colours.h"
#include "shell/controls.h"
#include "shell/document_view.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/twips.h"

#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>

namespace kolbix {

namespace {

const std::array<const char16_t *, 3> Categories{
    u" Ķīmijas zīmes",
    u" Burtu apzīmējumi",
    u" Sadzīves apzīmējumi",
};
// All three panels lie at (600, 3240), 3765 wide; their heights follow their contents.
const std::array<int, 3> PanelHeights{2535, 2775, 1935};

// Where a group stands: its icon and caption on one panel, positions relative to the panel's
// inside, by the group's index in handbook::SymbolGroups or handbook::LetterCodes.
struct GroupBox {
    int panel;
    int top;
    int captionTop;
    int captionHeight;
};

const std::array<GroupBox, 7> SymbolGroupBoxes{{
    {0, 120, 240, 375},
    {0, 720, 840, 375},
    {0, 1320, 1440, 375},
    {0, 1920, 2040, 375},
    {2, 120, 240, 375},
    {2, 720, 840, 375},
    {2, 1320, 1440, 375},
}};

const std::array<GroupBox, 4> LetterCodeBoxes{{
    {1, 120, 240, 375},
    {1, 720, 720, 615},
    // Wider than its caption's box in Times New Roman 12 pt bold, this caption takes two lines
    // as well, and starts level with its icon as the first two-line caption does.
    {1, 1320, 1320, 615},
    {1, 1920, 2040, 615},
}};

// Top-left corners of the slots: pairs from the top of the ring down, even slots on its left
// half, odd slots on its right half.
const std::array<QPoint, handbook::SymbolSlots> SlotCorners{{
    {6600, 1560}, {7200, 1560}, {5880, 1680}, {7920, 1680}, {5160, 2040},
    {8640, 2040}, {5040, 2640}, {8760, 2640}, {5040, 3240}, {8760, 3240},
    {5040, 3840}, {8760, 3840}, {5040, 4440}, {8760, 4440}, {5160, 5040},
    {8640, 5040}, {5880, 5400}, {7920, 5400}, {6600, 5520}, {7200, 5520},
}};

// The text colour a label has until the program sets one: the system's button-text colour.
void setDefaultTextColour(QWidget *label)
{
    setTextColour(label, label->palette().color(QPalette::ButtonText));
}

// A caption's hover highlight: its background opaque, showing the caption's own grey.
void setHighlighted(ClickLabel *caption, bool highlighted)
{
    if (caption->autoFillBackground() != highlighted)
        caption->setAutoFillBackground(highlighted);
}

} // namespace

SymbolsWindow::SymbolsWindow(Program &program)
    : NotebookWindow(program, Frame{.caption = handbook::sectionCaption(handbook::Section::Symbols),
                                    .icon = handbook::sectionIcon(handbook::Section::Symbols),
                                    .tabIndex = {2, 1, 0},
                                    .surface = Surface::OpenHand})
{
    setMouseTracking(true);
    setupTitles();
    setupTabs();
    setupGroups();
    setupRing();
    addLine({240, 960}, {4440, 960}, colours::Rule, 3);    // Line2
    addLine({5160, 1200}, {9120, 1200}, colours::Rule, 2); // Line1
    setupKeys();
}

void SymbolsWindow::setupTitles()
{
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    Label9 = addLabel(this, QStringLiteral("Label9"), QStringLiteral("Nosacītie apzīmējumi"),
                      timesNewRoman(15.75, true), centred);
    Label9->setGeometry(twRect(240, 480, 4215, 375));
    setTextColour(Label9, colours::Heading);

    Label1 =
        addLabel(this, QStringLiteral("Label1"), QString(), timesNewRoman(14.25, false), centred);
    Label1->setGeometry(twRect(4920, 600, 4335, 615));
    Label1->setWordWrap(true);
    setTextColour(Label1, colours::Heading);
}

void SymbolsWindow::setupTabs()
{
    for (int i = 0; i < int(Categories.size()); ++i) {
        ClickLabel *tab = addLabel(this, QStringLiteral("vr"), QString::fromUtf16(Categories[i]),
                                   timesNewRoman(14.25, true), Qt::AlignLeft | Qt::AlignTop);
        tab->setGeometry(twRect(240, 1320 + 600 * i, 3735, 375));
        tab->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The text hugs the border, as in any bordered label; the captions' leading blank is
        // their only indent.
        tab->setIndent(0);
        QPalette grey = tab->palette();
        grey.setColor(QPalette::Window, colours::Field);
        tab->setPalette(grey);
        tab->setAutoFillBackground(true);
        tab->setCursor(assets::pointingHand());
        if (i == 0)
            setTextColour(tab, colours::ChosenInk);
        else
            setDefaultTextColour(tab);
        connect(tab, &ClickLabel::clicked, this, [this, i] { run([&] { vr_Click(i); }); });
        vr.append(tab);

        auto *panel = new Panel(this);
        panel->setObjectName(QStringLiteral("menu"));
        panel->setGeometry(twRect(600, 3240, 3765, PanelHeights[i]));
        panel->setVisible(i == 0);
        panel->setAccessibleName(tab->text().trimmed());
        panel->enableMouseMove();
        connect(panel, &Panel::mouseMoved, this, [this, i] { run([&] { menu_MouseMove(i); }); });
        menu.append(panel);
    }
}

void SymbolsWindow::setupGroups()
{
    const auto addGroup = [this](const GroupBox &group, const char16_t *captionText,
                                 const char16_t *picture, const QString &iconName,
                                 const QString &captionName, QList<PictureBox *> &icons,
                                 QList<ClickLabel *> &captions) {
        Panel *panel = menu[group.panel];
        auto *icon = new PictureBox(panel);
        icon->setObjectName(iconName);
        icon->setAsset(QString::fromUtf16(picture), QSize(32, 32));
        panel->place(icon, QRect(QPoint(tw(120), tw(group.top)), icon->size()));
        icon->setCursor(assets::pointingHand());
        icon->enableMouseMove();
        icon->setAccessibleName(QString::fromUtf16(captionText));
        icons.append(icon);

        ClickLabel *caption = addLabel(panel, captionName, QString::fromUtf16(captionText),
                                       timesNewRoman(12, true), Qt::AlignLeft | Qt::AlignTop);
        panel->place(caption, twRect(720, group.captionTop, 2895, group.captionHeight));
        caption->setWordWrap(true);
        QPalette palette = caption->palette();
        palette.setColor(QPalette::Window, colours::Chosen);
        caption->setPalette(palette);
        setTextColour(caption, colours::Ink);
        captions.append(caption);
        return icon;
    };

    for (int i = 0; i < int(SymbolGroupBoxes.size()); ++i) {
        PictureBox *icon = addGroup(SymbolGroupBoxes[i], handbook::SymbolGroups[i].caption,
                                    handbook::SymbolGroups[i].icon, QStringLiteral("bil"),
                                    QStringLiteral("sad"), bil, sad);
        connect(icon, &PictureBox::clicked, this, [this, i] { run([&] { bil_Click(i); }); });
        connect(icon, &PictureBox::mouseMoved, this, [this, i] { run([&] { bil_MouseMove(i); }); });
    }
    setTextColour(sad[0], colours::ChosenInk);

    for (int i = 0; i < int(LetterCodeBoxes.size()); ++i) {
        PictureBox *icon = addGroup(LetterCodeBoxes[i], handbook::LetterCodes[i].caption,
                                    handbook::LetterCodes[i].icon, QStringLiteral("bapz"),
                                    QStringLiteral("ba"), bapz, ba);
        connect(icon, &PictureBox::clicked, this, [this, i] { run([&] { bapz_Click(i); }); });
        connect(icon, &PictureBox::mouseMoved, this,
                [this, i] { run([&] { bapz_MouseMove(i); }); });
    }
}

void SymbolsWindow::setupRing()
{
    noz = addLabel(this, QStringLiteral("noz"), QString(), timesNewRoman(12, true),
                   Qt::AlignHCenter | Qt::AlignTop);
    noz->setGeometry(twRect(5760, 2400, 2775, 3015));
    noz->setWordWrap(true);
    setDefaultTextColour(noz);

    for (int i = 0; i < handbook::SymbolSlots; ++i) {
        auto *slot = new PictureBox(this);
        slot->setObjectName(QStringLiteral("zime"));
        slot->setGeometry(twRect(SlotCorners[i].x(), SlotCorners[i].y(), 480, 480));
        slot->setCursor(assets::pointingHand());
        slot->hide();
        connect(slot, &PictureBox::clicked, this, [this, i] { run([&] { zime_Click(i); }); });
        zime.append(slot);
    }

    // Created last, so that it lies above the ring and the meaning while it is shown.
    bai = new DocumentView(this);
    bai->setObjectName(QStringLiteral("bai"));
    bai->setAccessibleName(QStringLiteral("Burtu apzīmējumu saraksts"));
    bai->setGeometry(twRect(5040, 1440, 4215, 4575));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    bai->setFont(font);
    bai->hide();
}

void SymbolsWindow::setupKeys()
{
    for (int i = 0; i < int(vr.size()); ++i)
        addKey(QKeySequence(Qt::ALT | (Qt::Key_1 + i)), [this, i] { vr_Click(i); });
    for (int place = 0; place < int(LetterCodeBoxes.size()); ++place)
        addKey(QKeySequence(Qt::Key_1 + place), [this, place] { chooseGroupOnPanel(place); });
    addKey(QKeySequence(Qt::Key_Right), [this] { arrowKey(Qt::Horizontal, 1); });
    addKey(QKeySequence(Qt::Key_Down), [this] { arrowKey(Qt::Vertical, 1); });
    addKey(QKeySequence(Qt::Key_Left), [this] { arrowKey(Qt::Horizontal, -1); });
    addKey(QKeySequence(Qt::Key_Up), [this] { arrowKey(Qt::Vertical, -1); });
}

void SymbolsWindow::chooseGroupOnPanel(int place)
{
    const int panel = int(
        std::ranges::find_if(menu, [](const Panel *p) { return !p->isHidden(); }) - menu.begin());
    int shown = 0;
    for (int i = 0; i < int(SymbolGroupBoxes.size()); ++i) {
        if (SymbolGroupBoxes[i].panel == panel && shown++ == place)
            return bil_Click(i);
    }
    for (int i = 0; i < int(LetterCodeBoxes.size()); ++i) {
        if (LetterCodeBoxes[i].panel == panel && shown++ == place)
            return bapz_Click(i);
    }
}

void SymbolsWindow::arrowKey(Qt::Orientation direction, int step)
{
    // The document lies over the ring, so the arrows read on in it, wherever the focus is.
    if (!bai->isHidden()) {
        QScrollBar *bar =
            direction == Qt::Vertical ? bai->verticalScrollBar() : bai->horizontalScrollBar();
        bar->triggerAction(step > 0 ? QAbstractSlider::SliderSingleStepAdd
                                    : QAbstractSlider::SliderSingleStepSub);
        return;
    }
    stepThroughSymbols(step);
}

void SymbolsWindow::stepThroughSymbols(int step)
{
    // The slots under a letter-code document cannot be chosen, as they cannot be clicked.
    if (!bai->isHidden())
        return;
    const int filled =
        int(std::ranges::count_if(zime, [](const PictureBox *s) { return !s->isHidden(); }));
    if (filled == 0)
        return;
    const auto framed =
        std::ranges::find_if(zime, [](const PictureBox *s) { return s->borderWidth() > 0; });
    const int next = framed == zime.end() ? (step > 0 ? 0 : filled - 1)
                                          : (int(framed - zime.begin()) + step + filled) % filled;
    zime_Click(next);
}

void SymbolsWindow::Form_Load()
{
    db = db::Database::open(program().content().dir());
    rs = db->openRecordSet(QString::fromUtf16(handbook::SymbolGroups[0].table));
    Label1->setText(sad[0]->text());
    ShowSmb();
    ShowZime();
}

void SymbolsWindow::Form_Unload()
{
    db->close();
}

void SymbolsWindow::vr_Click(int Index)
{
    for (int i = 0; i <= menu.size() - 1; ++i) {
        menu[i]->hide();
        setTextColour(vr[i], colours::Ink);
    }
    menu[Index]->show();
    setTextColour(vr[Index], colours::ChosenInk);
}

void SymbolsWindow::bil_Click(int Index)
{
    rs->close();
    rs = db->openRecordSet(QString::fromUtf16(handbook::SymbolGroups[Index].table));
    m_group = Index;
    m_letterCode.reset();
    Label1->setText(sad[Index]->text());
    bai->hide();
    blackenCaptions();
    setTextColour(sad[Index], colours::ChosenInk);
    ShowSmb();
    ram();
    ShowZime();
    noz->setText(QString());
}

void SymbolsWindow::bapz_Click(int Index)
{
    Label1->setText(ba[Index]->text());
    m_letterCode = Index;
    blackenCaptions();
    setTextColour(ba[Index], colours::ChosenInk);
    bai->show();
    bai->clear();
    bai->load(program().content().path(handbook::LetterCodes[Index].document));
}

std::unique_ptr<QTextDocument> SymbolsWindow::printout() const
{
    if (m_letterCode) {
        const handbook::LetterCode &code = handbook::LetterCodes[*m_letterCode];
        return handbook::printout::document(program().content(), QString::fromUtf16(code.caption),
                                            code.document);
    }
    const handbook::SymbolGroup &group = handbook::SymbolGroups[m_group];
    return handbook::printout::symbolGroup(program().content(), group,
                                           handbook::readSymbols(*db, group));
}

void SymbolsWindow::showPlace(const handbook::Place &place)
{
    using Kind = handbook::Place::Kind;
    if (place.kind == Kind::LetterCode) {
        vr_Click(LetterCodeBoxes[place.index].panel);
        bapz_Click(place.index);
        return;
    }
    if (place.kind != Kind::SymbolGroup && place.kind != Kind::Symbol)
        return;
    vr_Click(SymbolGroupBoxes[place.index].panel);
    bil_Click(place.index);
    if (place.kind == Kind::Symbol)
        zime_Click(place.slot);
}

void SymbolsWindow::blackenCaptions()
{
    for (int i = 0; i <= sad.size() - 1; ++i)
        setTextColour(sad[i], colours::Ink);
    for (int i = 0; i <= ba.size() - 1; ++i)
        setTextColour(ba[i], colours::Ink);
}

void SymbolsWindow::bil_MouseMove(int Index)
{
    setHighlighted(sad[Index], true);
}

void SymbolsWindow::bapz_MouseMove(int Index)
{
    setHighlighted(ba[Index], true);
}

void SymbolsWindow::menu_MouseMove(int)
{
    Form_MouseMove();
}

void SymbolsWindow::Form_MouseMove()
{
    for (int i = 0; i <= sad.size() - 1; ++i)
        setHighlighted(sad[i], false);
    for (int i = 0; i <= ba.size() - 1; ++i)
        setHighlighted(ba[i], false);
}

void SymbolsWindow::mouseMoveEvent(QMouseEvent *)
{
    run([this] { Form_MouseMove(); });
}

void SymbolsWindow::ShowSmb()
{
    rs->moveLast();
    rs->moveFirst();
    const qint64 n = rs->recordCount();
    const bool hasMeanings =
        rs->fieldNames().contains(QStringLiteral("nozime"), Qt::CaseInsensitive);
    for (qint64 i = 0; i <= n - 1; ++i) {
        if (i >= zime.size())
            throw RuntimeError(err::SubscriptOutOfRange,
                               QStringLiteral("Subscript out of range: the symbol table '%1' in "
                                              "'%2' has %3 rows, but there are only %4 symbol "
                                              "slots.")
                                   .arg(rs->tableName(), db->path())
                                   .arg(n)
                                   .arg(zime.size()));
        const QString file = rs->value(QStringLiteral("simbols")).toString();
        zime[i]->setPicture(loadPicture(program().content().path(handbook::SymbolPictures, file)));
        // A slot is named by its symbol's meaning where it can be read, else by its picture's
        // name: a table without meanings fails only when a symbol is clicked.
        const QString meaning =
            hasMeanings ? rs->value(QStringLiteral("nozime")).toString() : QString();
        zime[i]->setAccessibleName(meaning.isEmpty() ? file : meaning);
        rs->moveNext();
    }
}

void SymbolsWindow::ram()
{
    for (int i = 0; i <= zime.size() - 1; ++i)
        zime[i]->setBorderWidth(0);
}

void SymbolsWindow::ShowZime()
{
    for (int i = 0; i <= zime.size() - 1; ++i)
        zime[i]->hide();
    // A table of more than twenty rows has failed the fill already; its extra rows have no slot.
    const qint64 n = std::min<qint64>(rs->recordCount(), zime.size());
    for (qint64 i = 0; i <= n - 1; ++i)
        zime[i]->show();
}

void SymbolsWindow::zime_Click(int Index)
{
    rs->moveFirst();
    rs->move(Index);
    noz->setText(rs->text(QStringLiteral("nozime")));
    ram();
    zime[Index]->setBorderWidth(1);
}

} // namespace kolbix
