#include "sections/rules/topic_list_window.h"

#include "handbook/printouts.h"
#include "handbook/sections.h"
#include "handbook/tables.h"
#include "shell/assets.h"
#include "shell/click_label.h"
#include "shell/colours.h"
#include "shell/controls.h"
#include "shell/document_view.h"
#include "shell/picture_box.h"
#include "shell/twips.h"
#include "shell/window_button.h"

#include <QTextDocument>

#include <algorithm>
#include <numeric>
#include <vector>

namespace kolbix {

namespace {

NotebookWindow::Frame frameOf(TopicListWindow::Kind kind)
{
    if (kind == TopicListWindow::Kind::FirstAid)
        return {.caption = handbook::sectionCaption(handbook::Section::FirstAid),
                .icon = handbook::sectionIcon(handbook::Section::FirstAid),
                .tabIndex = {2, 1, 0}};
    return {.caption = handbook::sectionCaption(handbook::Section::NonSerious),
            .icon = handbook::sectionIcon(handbook::Section::NonSerious),
            .tabIndex = {0, 1, 2}};
}

// Where each topic label stands, by index: left, top and width in twips; all are 300 high.
struct TopicBox {
    int left;
    int top;
    int width;
};

// On screen the first-aid topics stand in alphabetical order, which is not their index order.
constexpr std::array<TopicBox, 10> FirstAidBoxes{{
    {720, 4320, 1935},
    {720, 1800, 2055},
    {720, 2160, 975},
    {720, 2520, 3015},
    {720, 3960, 3015},
    {720, 4680, 2535},
    {720, 3240, 2415},
    {720, 2880, 1935},
    {720, 3600, 1575},
    {720, 1440, 2175},
}};

// A staircase: each topic stands further right than the one above it.
constexpr std::array<TopicBox, 5> NonSeriousBoxes{{
    {720, 1560, 2775},
    {960, 2040, 1215},
    {1200, 2520, 1815},
    {1440, 3000, 1815},
    {1800, 3480, 1455},
}};

} // namespace

TopicListWindow::TopicListWindow(Program &program, Kind kind)
    : NotebookWindow(program, frameOf(kind))
    , m_kind(kind)
{
    setMouseTracking(true);
    setupPages();
    setupTopics();
}

handbook::Section TopicListWindow::section() const
{
    return m_kind == Kind::FirstAid ? handbook::Section::FirstAid : handbook::Section::NonSerious;
}

void TopicListWindow::setupPages()
{
    const bool firstAid = m_kind == Kind::FirstAid;
    Label9 =
        addLabel(this, QStringLiteral("Label9"),
                 firstAid ? QStringLiteral("Pirmā palīdzība nelaimes gadījumos")
                          : QStringLiteral("Pamācība iesācējiem par darbu ķīmijas laboratorijā"),
                 twRect(240, 480, 4215, 735), timesNewRoman(15.75, true), colours::Heading,
                 Qt::AlignHCenter);
    Label9->setWordWrap(true);
    addLine({240, 1320}, {4440, 1320}, colours::Rule, 3);

    // The title names the topic on show; at opening, the one Form_Load loads.
    const handbook::Topic &opening = handbook::openingTopic(section());
    Label1 = addLabel(this, QStringLiteral("Label1"), QString::fromUtf16(opening.caption),
                      twRect(5040, 600, 4215, 375), timesNewRoman(14.25, false), colours::Heading,
                      Qt::AlignHCenter);
    addLine({5040, 960}, {9240, 960}, colours::Rule, 2);

    inf = new DocumentView(this);
    inf->setObjectName(firstAid ? QStringLiteral("ppinf") : QStringLiteral("inf"));
    inf->setGeometry(twRect(5040, 1080, 4215, 4935));
    inf->setAccessibleName(QStringLiteral("Temata apraksts"));
    setTabOrder(cmd(firstAid ? 0 : 2), inf);

    Image1 = new PictureBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    if (firstAid) {
        addLine({240, 5160}, {4440, 5160}, colours::Rule, 3);
        Image1->move(tw(195), tw(5280));
        Image1->setAsset(QStringLiteral("telephone"), QSize(17, 26));
        Image1->setAccessibleName(QStringLiteral("Tālrunis"));
        // The numbers in use in Latvia today. At this size the longest line is a little wider
        // than the block: the face is narrowed just enough that every number keeps one line.
        QFont numbers = timesNewRoman(12, true);
        numbers.setStretch(90);
        Label2 = addLabel(this, QStringLiteral("Label2"),
                          QStringLiteral("112 - vienotais ārkārtas palīdzības dienests\n"
                                         "113 - neatliekamā medicīniskā palīdzība\n"
                                         "114 - gāzes avārijas dienests\n"
                                         "110 - Valsts policija\n"),
                          twRect(480, 5280, 3975, 1215), numbers, colours::Numbers, Qt::AlignLeft);
    } else {
        Image1->move(tw(360), tw(3840));
        Image1->setAsset(QStringLiteral("cartoon"), QSize(262, 171));
        Image1->setAccessibleName(QStringLiteral(
            "Skolotāja pie tāfeles ar formulām, pie kājām deg dinamīta spridzeklis"));
    }
}

void TopicListWindow::setupTopics()
{
    QFont face = timesNewRoman(14.25, false);
    face.setUnderline(true);
    const std::span<const handbook::Topic> table = handbook::topics(section());
    const std::span<const TopicBox> boxes =
        m_kind == Kind::FirstAid ? std::span<const TopicBox>(FirstAidBoxes) : NonSeriousBoxes;
    for (int i = 0; i < int(table.size()); ++i) {
        const TopicBox &box = boxes[i];
        ClickLabel *label =
            addLabel(this, QStringLiteral("sad"), QString::fromUtf16(table[i].caption),
                     twRect(box.left, box.top, box.width, 300), face, colours::Ink, Qt::AlignLeft);
        label->setCursor(assets::pointingHand());
        label->enableMouseMove();
        connect(label, &ClickLabel::clicked, this, [this, i] { run([&] { sad_Click(i); }); });
        connect(label, &ClickLabel::mouseMoved, this,
                [this, i] { run([&] { sad_MouseMove(i); }); });
        sad.append(label);
    }

    // The digits choose the topics in the order they stand on the page, top to bottom: 1 to 9,
    // and 0 for the tenth.
    std::vector<int> onPage(table.size());
    std::iota(onPage.begin(), onPage.end(), 0);
    std::ranges::sort(onPage, {}, [&](int i) { return boxes[i].top; });
    for (int place = 0; place < int(onPage.size()) && place < 10; ++place) {
        const int index = onPage[place];
        addKey(QKeySequence(Qt::Key_0 + (place + 1) % 10), [this, index] { sad_Click(index); });
    }
}

void TopicListWindow::Form_Load()
{
    m_topic = &handbook::openingTopic(section());
    inf->load(program().content().path(m_topic->document));
}

void TopicListWindow::sad_Click(int Index)
{
    // The view is blank and the title names the new topic before its document is read, so a
    // missing document ends the program with both already changed.
    inf->clear();
    Label1->setText(sad[Index]->text());
    const std::span<const handbook::Topic> table = handbook::topics(section());
    if (Index >= 0 && Index < int(table.size())) {
        m_topic = &table[Index];
        inf->load(program().content().path(m_topic->document));
    }
}

std::unique_ptr<QTextDocument> TopicListWindow::printout() const
{
    return handbook::printout::document(program().content(), QString::fromUtf16(m_topic->caption),
                                        m_topic->document);
}

void TopicListWindow::showPlace(const handbook::Place &place)
{
    const auto kind = m_kind == Kind::FirstAid ? handbook::Place::Kind::FirstAidTopic
                                               : handbook::Place::Kind::NonSeriousTopic;
    if (place.kind == kind)
        sad_Click(place.index);
}

void TopicListWindow::sad_MouseMove(int Index)
{
    Form_MouseMove();
    setTextColour(sad[Index], colours::ChosenInk);
}

void TopicListWindow::Form_MouseMove()
{
    for (int i = 0; i <= sad.size() - 1; ++i)
        setTextColour(sad[i], colours::Ink);
}

void TopicListWindow::mouseMoveEvent(QMouseEvent *)
{
    run([this] { Form_MouseMove(); });
}

} // namespace kolbix
