/*
 * A notebook window for the laboratory methods: a list of the method titles, and beside it the
 * chosen method's title, its document, its picture and a small enlarged picture that opens the
 * viewer window. Form_Load fills the list in the order of handbook::Methods, so a list row equals
 * an array index, which cmb_Click and showPlace rely on. showMethod records the shown method in
 * m_method, which printout() reads, so a method must have been shown before a printout is asked
 * for.
 */
#include "sections/catalogue/methods_window.h"

#include "content/picture.h"
#include "handbook/printouts.h"
#include "handbook/sections.h"
#include "shell/assets.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/colours.h"
#include "shell/controls.h"
#include "shell/document_view.h"
#include "shell/picture_box.h"
#include "shell/twips.h"
#include "shell/window_button.h"

#include <QListWidget>
#include <QTextDocument>

namespace kolbix {

MethodsWindow::MethodsWindow(Program &program)
    : NotebookWindow(program, Frame{.caption = handbook::sectionCaption(handbook::Section::Methods),
                                    .icon = handbook::sectionIcon(handbook::Section::Methods),
                                    .tabIndex = {2, 1, 0},
                                    .surface = Surface::Arrow})
{
    setupPages();
}

void MethodsWindow::setupPages()
{
    Label9 = new ClickLabel(QStringLiteral("Laboratorijas darba metodes"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setGeometry(twRect(360, 480, 3975, 375));
    Label9->setFont(timesNewRoman(15.75, true));
    setTextColour(Label9, colours::Heading);
    Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    addLine({240, 840}, {4440, 840}, colours::Rule, 3);

    cmb = new ChoiceList(this);
    cmb->setObjectName(QStringLiteral("cmb"));
    cmb->setColours(colours::Heading, colours::Field);
    cmb->setGeometry(twRect(240, 1080, 4215, 2370));
    cmb->setFont(timesNewRoman(14.25, true));
    cmb->viewport()->setCursor(assets::pointingHand());
    cmb->setAccessibleName(QStringLiteral("Laboratorijas darba metodes"));
    connect(cmb, &ChoiceList::chosen, this, [this] { run([this] { cmb_Click(); }); });

    pict = new PictureBox(this);
    pict->setObjectName(QStringLiteral("pict"));
    pict->setGeometry(twRect(240, 3600, 3675, 2535));

    pict2 = new PictureBox(this);
    pict2->setObjectName(QStringLiteral("pict2"));
    pict2->setStretch(true);
    pict2->setGeometry(twRect(3960, 5640, 495, 495));
    pict2->setCursor(assets::pointingHand());
    connect(pict2, &PictureBox::clicked, this, [this] { run([this] { pict2_Click(); }); });
    // Alt+P is the keyboard way to the same viewer that clicking the enlarged picture opens.
    addKey(QKeySequence(Qt::ALT | Qt::Key_P), [this] { pict2_Click(); });

    // Starts with the first method's title, matching the method Form_Load shows.
    Label1 = new ClickLabel(QString::fromUtf16(handbook::Methods[0].title), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twRect(5040, 600, 4215, 375));
    Label1->setFont(timesNewRoman(14.25, false));
    setTextColour(Label1, colours::Heading);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    addLine({5040, 960}, {9240, 960}, colours::Rule, 2);

    inf = new DocumentView(this);
    inf->setObjectName(QStringLiteral("inf"));
    inf->setAccessibleName(QStringLiteral("Metodes apraksts"));
    inf->setGeometry(twRect(5040, 1080, 4215, 4935));

    // Tab goes from cmd(0) to the description and then to the list.
    setTabOrder(cmd(0), inf);
    setTabOrder(inf, cmb);
}

void MethodsWindow::Form_Load()
{
    for (const handbook::Method &method : handbook::Methods)
        cmb->addItem(QString::fromUtf16(method.title));
    // Shows the first method without selecting its row in the list.
    showMethod(handbook::Methods[0]);
}

void MethodsWindow::cmb_Click()
{
    const QList<QListWidgetItem *> chosen = cmb->selectedItems();
    if (chosen.isEmpty())
        return;
    // Only the first selected item counts; the bounds check keeps a row outside the 15 methods
    // from indexing the table.
    const int index = cmb->row(chosen.first());
    // The label takes the item's text, which Form_Load set to the method's title.
    Label1->setText(chosen.first()->text());
    if (index >= 0 && index < int(handbook::Methods.size()))
        showMethod(handbook::Methods[index]);
}

void MethodsWindow::showMethod(const handbook::Method &method)
{
    // One file after another: a file that fails leaves those before it on show.
    const ContentRoot &content = program().content();
    // Recorded before any file loads, so printout() follows the chosen method even when its files
    // fail.
    m_method = &method;
    inf->load(content.path(method.document));
    pict->setPicture(loadPicture(content.path(method.picture)));
    pict2->setPicture(loadPicture(content.path(method.enlarged)));
    const QString title = QString::fromUtf16(method.title);
    pict->setAccessibleName(title);
    pict2->setAccessibleName(QStringLiteral("Palielināts attēls: ") + title);
}

void MethodsWindow::showPlace(const handbook::Place &place)
{
    // Other kinds are ignored; the place's index is the list row, which is the Methods row.
    if (place.kind == handbook::Place::Kind::Method)
        cmb->choose(place.index);
}

std::unique_ptr<QTextDocument> MethodsWindow::printout() const
{
    // Uses the title, document and small picture, not the enlarged one.
    return handbook::printout::document(program().content(), QString::fromUtf16(m_method->title),
                                        m_method->document, m_method->picture);
}

void MethodsWindow::pict2_Click()
{
    // Opens modally the viewer named in the Methods row of the section table.
    program().showModal(QString::fromUtf16(handbook::info(handbook::Section::Methods).viewer));
}

} // namespace kolbix
