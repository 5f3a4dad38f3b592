/*
 * Builds the main window: a title page (a photo, the title, the program icon and a credit line)
 * beside a menu of seven sections, each a picture with a caption. A click on a picture, or its
 * number key alone or with Alt, shows the section through Program and then hides this window.
 * Moving the pointer over a picture colours its caption, and moving over the bare surface colours
 * every caption back. Unlike the section windows, this one is only hidden when another opens, and
 * closing it ends the program.
 */
#include "shell/main_window.h"

#include "handbook/sections.h"
#include "shell/assets.h"
#include "shell/click_label.h"
#include "shell/colours.h"
#include "shell/controls.h"
#include "shell/picture_box.h"
#include "shell/search_window.h"
#include "shell/twips.h"

namespace kolbix {

namespace {

// The window and picture of an entry are its section's.
MainWindow::MenuEntry entry(handbook::Section section, const char16_t *caption, int top)
{
    // Only the caption and the vertical position in twips come from the caller.
    const handbook::SectionInfo &facts = handbook::info(section);
    return {facts.window, facts.icon, caption, top};
}

} // namespace

// An entry's place in this array is its index in bt and lbl and gives its number key: the fourth
// entry, Symbols, is opened by 4.
const std::array<MainWindow::MenuEntry, 7> MainWindow::Menu{{
    entry(handbook::Section::Vessels, u"TRAUKI UN IERĪCES", 600),
    entry(handbook::Section::Methods, u"LABORATORIJAS DARBA METODES", 1440),
    entry(handbook::Section::RulesBook, u"DARBA DROŠĪBAS NOTEIKUMI", 2280),
    entry(handbook::Section::Symbols, u"NOSACĪTIE APZĪMĒJUMI", 3120),
    entry(handbook::Section::FirstAid, u"PIRMĀ PALĪDZĪBA NELAIMES GADĪJUMOS", 3960),
    entry(handbook::Section::NonSerious, u"NENOPIETNĀ ĶĪMIJA", 4800),
    entry(handbook::Section::About, u"PAR...", 5520),
}};

// Tab indexes {-1, 1, 0} give the sorted order "<", "x", "-". "<" is skipped because there is no
// cmd(0), so "x" gets the focus at opening and Tab moves on to "-".
MainWindow::MainWindow(Program &program)
    : NotebookWindow(program, Frame{.caption = QStringLiteral("Kolbix 1.1"),
                                    .icon = QStringLiteral("program"),
                                    .backButton = false,
                                    .tabIndex = {-1, 1, 0},
                                    .surface = Surface::OpenHand})
{
    // Without tracking, mouseMoveEvent would only arrive while a button is held, and
    // Form_MouseMove would rarely reset the captions.
    setMouseTracking(true);
    setupTitlePage();
    setupMenu();
}

void MainWindow::setupTitlePage()
{
    Image2 = new PictureBox(this);
    Image2->move(tw(480), tw(360));
    Image2->setBorderWidth(2);
    Image2->setAsset(QStringLiteral("photo_lab"), QSize(247, 185));
    Image2->setAccessibleName(QStringLiteral("Skolēni strādā ķīmijas laboratorijā"));

    Label1 = new ClickLabel(QStringLiteral("LABORATORIJAS DARBU TEHNIKA "), this);
    Label1->setGeometry(twRect(120, 3480, 4455, 1215));
    Label1->setFont(timesNewRoman(24, true));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);

    I1 = new PictureBox(this);
    I1->move(tw(2040), tw(4800));
    I1->setAsset(QStringLiteral("program"), QSize(32, 32));
    I1->setAccessibleName(QStringLiteral("Kolbix"));

    Label2 = new ClickLabel(QStringLiteral("Kolbix komanda, 2026"), this);
    Label2->setGeometry(twRect(720, 5520, 3135, 615));
    Label2->setFont(timesNewRoman(14.25, false));
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setWordWrap(true);

    for (QWidget *label : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Label2)})
        setTextColour(label, colours::Ink);
}

void MainWindow::setupMenu()
{
    for (int i = 0; i < int(Menu.size()); ++i) {
        const MenuEntry &entry = Menu[i];

        auto *picture = new PictureBox(this);
        picture->move(tw(5160), tw(entry.top));
        picture->setAsset(QString::fromUtf16(entry.icon), QSize(32, 32));
        picture->setCursor(assets::pointingHand());
        // The picture keeps the pointer to itself, so without move reports its caption would never
        // be coloured.
        picture->enableMouseMove();
        // A picture is named by the section it opens.
        picture->setAccessibleName(QString::fromUtf16(entry.caption));
        connect(picture, &PictureBox::clicked, this, [this, i] { run([&] { bt_Click(i); }); });
        connect(picture, &PictureBox::mouseMoved, this,
                [this, i] { run([&] { bt_MouseMove(i); }); });
        bt.append(picture);

        auto *caption = new ClickLabel(QString::fromUtf16(entry.caption), this);
        caption->setGeometry(twRect(5760, entry.top, 3255, 615));
        caption->setFont(timesNewRoman(12, true));
        caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        caption->setWordWrap(true);
        setTextColour(caption, colours::Ink);
        lbl.append(caption);

        // The entry's number, alone or with Alt, opens it as a click on its picture does.
        const int number = Qt::Key_1 + i;
        // Key_1 + i runs from 1 for the first entry to 7 for the last. addKey already runs each
        // handler through run().
        addKey(QKeySequence(number), [this, i] { bt_Click(i); });
        addKey(QKeySequence(Qt::ALT | number), [this, i] { bt_Click(i); });
    }
}

void MainWindow::bt_Click(int Index)
{
    // An index outside the menu does nothing, so no window name is read beyond the array.
    if (Index < 0 || Index >= int(Menu.size()))
        return;
    // The section is shown first: a section that fails to load leaves the main window on screen.
    program().show(QString::fromUtf16(Menu[Index].window));
    hide();
}

void MainWindow::bt_MouseMove(int Index)
{
    // Only this caption is coloured here. The one chosen before keeps ChosenInk until the pointer
    // crosses the bare surface and Form_MouseMove resets it.
    setTextColour(lbl[Index], colours::ChosenInk);
}

void MainWindow::Form_MouseMove()
{
    // Every caption is reset, and setTextColour leaves the ones already in Ink untouched.
    for (int i = 0; i <= lbl.size() - 1; ++i)
        setTextColour(lbl[i], colours::Ink);
}

void MainWindow::mouseMoveEvent(QMouseEvent *)
{
    run([this] { Form_MouseMove(); });
}

void MainWindow::openInstead(const QString &window)
{
    // As a menu entry opens its section: the main window stays loaded, only hidden.
    program().show(window);
    hide();
}

void MainWindow::systemClose()
{
    // Closing the main window ends the program, as "x" does.
    program().end(0);
}

} // namespace kolbix
