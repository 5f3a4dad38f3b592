#include "app/windows.h"

#include "handbook/sections.h"
#include "sections/catalogue/methods_window.h"
#include "sections/catalogue/vessels_window.h"
#include "sections/rules/rules_book_window.h"
#include "sections/rules/topic_list_window.h"
#include "sections/symbols/symbols_window.h"
#include "sections/test/test_window.h"
#include "shell/about_window.h"
#include "shell/main_window.h"
#include "shell/picture_viewer.h"
#include "shell/program.h"
#include "shell/search_window.h"

namespace kolbix {

namespace {

using handbook::Section;

FormWindow *createSection(Section section, Program &p)
{
    switch (section) {
    case Section::Vessels:
        return new VesselsWindow(p);
    case Section::Methods:
        return new MethodsWindow(p);
    case Section::RulesBook:
        return new RulesBookWindow(p);
    case Section::Symbols:
        return new SymbolsWindow(p);
    case Section::FirstAid:
        return new TopicListWindow(p, TopicListWindow::Kind::FirstAid);
    case Section::NonSerious:
        return new TopicListWindow(p, TopicListWindow::Kind::NonSerious);
    case Section::About:
        return new AboutWindow(p);
    }
    return nullptr;
}

} // namespace

void registerWindows(Program &program)
{
    program.registerWindow(QStringLiteral("Form1"), [](Program &p) { return new MainWindow(p); });
    for (const Section section : handbook::AllSections) {
        const handbook::SectionInfo &facts = handbook::info(section);
        program.registerWindow(QString::fromUtf16(facts.window),
                               [section](Program &p) { return createSection(section, p); });
        if (facts.viewer)
            program.registerWindow(QString::fromUtf16(facts.viewer), [section](Program &p) {
                return new PictureViewer(p, handbook::sectionWindow(section),
                                         handbook::sectionIcon(section));
            });
    }
    program.registerWindow(SearchWindow::name(), [](Program &p) { return new SearchWindow(p); });
    program.registerWindow(QString::fromUtf16(handbook::SafetyTestWindow.window),
                           [](Program &p) { return new TestWindow(p); });
}

} // namespace kolbix
