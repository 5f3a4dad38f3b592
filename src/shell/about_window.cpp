#include "shell/about_window.h"

#include "handbook/about.h"
#include "handbook/sections.h"
#include "shell/assets.h"
#include "shell/click_label.h"
#include "shell/colours.h"
#include "shell/controls.h"
#include "shell/picture_box.h"
#include "shell/twips.h"

#include <optional>

namespace kolbix {

namespace {

struct Text {
    ClickLabel *AboutWindow::*control;
    const char16_t *name;
    int left, top, width, height;
    qreal pointSize;
    bool bold;
    std::optional<QColor> colour; // none: the default label text colour
    Qt::Alignment alignment;
    QString text;
};

} // namespace

const QString AboutWindow::FeedbackAddress =
    QString::fromUtf16(handbook::AboutTexts.feedbackAddress);

AboutWindow::AboutWindow(Program &program)
    : NotebookWindow(program, Frame{.caption = handbook::sectionCaption(handbook::Section::About),
                                    .icon = handbook::sectionIcon(handbook::Section::About),
                                    .tabIndex = {2, 1, 0},
                                    .surface = Surface::Arrow})
{
    setupPages();
}

void AboutWindow::setupPages()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    const handbook::About &about = handbook::AboutTexts;
    // Label4(0) and Label4(1), with no member of their own, go into the array in table order.
    const std::array<Text, 13> texts{{
        {&AboutWindow::Label9, u"Label9", 1080, 480, 2415, 375, 14.25, true, colours::Heading,
         centred, QString::fromUtf16(about.heading)},
        {&AboutWindow::Label1, u"Label1", 1440, 960, 2415, 375, 14.25, true, colours::Name, left,
         QString::fromUtf16(about.program)},
        // The description needs eight lines in this face, one more than its box was drawn
        // for: the box is a line taller and the feedback paragraph starts that much lower, so
        // that the last line is neither cut off nor drawn into the next paragraph.
        {nullptr, u"Label4", 240, 1440, 4215, 2265, 12, true, colours::Ink, left,
         QString::fromUtf16(about.description)},
        {nullptr, u"Label4", 240, 3720, 4215, 1215, 12, true, colours::Ink, left,
         QString::fromUtf16(about.feedback) + FeedbackAddress},
        {&AboutWindow::Label2, u"Label2", 120, 5160, 4455, 375, 12, true, colours::Ink, centred,
         QString::fromUtf16(about.copyright)},
        {&AboutWindow::Label3, u"Label3", 240, 5520, 4335, 615, 12, true, colours::Ink, left,
         QString::fromUtf16(about.licence)},
        {&AboutWindow::Label10, u"Label10", 6000, 480, 2415, 375, 14.25, true, colours::Heading,
         left, QString::fromUtf16(about.authorsHeading)},
        {&AboutWindow::Label5, u"Label5", 6960, 960, 2175, 375, 14.25, true, colours::Name, left,
         QString::fromUtf16(handbook::Authors[0].name)},
        {&AboutWindow::Label7, u"Label7", 5040, 1320, 4095, 1095, 14.25, false, std::nullopt, left,
         QString::fromUtf16(handbook::Authors[0].details)},
        {&AboutWindow::Label6, u"Label6", 6960, 2520, 2175, 375, 14.25, true, colours::Name, left,
         QString::fromUtf16(handbook::Authors[1].name)},
        {&AboutWindow::Label8, u"Label8", 5040, 2880, 3975, 1335, 14.25, false, std::nullopt, left,
         QString::fromUtf16(handbook::Authors[1].details)},
        {&AboutWindow::Label11, u"Label11", 6960, 4440, 2175, 375, 14.25, true, colours::Name, left,
         QString::fromUtf16(handbook::Authors[2].name)},
        {&AboutWindow::Label12, u"Label12", 5040, 4800, 3735, 1335, 14.25, false, std::nullopt,
         left, QString::fromUtf16(handbook::Authors[2].details)},
    }};
    for (const Text &text : texts) {
        auto *label = new ClickLabel(text.text, this);
        label->setObjectName(QString::fromUtf16(text.name));
        label->setGeometry(twRect(text.left, text.top, text.width, text.height));
        label->setFont(timesNewRoman(text.pointSize, text.bold));
        if (text.colour)
            setTextColour(label, *text.colour);
        label->setAlignment(text.alignment);
        label->setWordWrap(true);
        if (text.control)
            this->*text.control = label;
        else
            Label4.append(label);
    }

    Image1 = new PictureBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(tw(720), tw(720));
    Image1->setAsset(QStringLiteral("program"), QSize(32, 32));
    Image1->setAccessibleName(QStringLiteral("Kolbix"));

    addLine({240, 5040}, {4440, 5040}, colours::Rule, 4);
}

} // namespace kolbix
