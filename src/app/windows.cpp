#include "app/windows.h"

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

void registerWindows(Program &program)
{
    program.registerWindow(QStringLiteral("Form1"), [](Program &p) { return new MainWindow(p); });
    program.registerWindow(QStringLiteral("Form2"),
                           [](Program &p) { return new VesselsWindow(p); });
    program.registerWindow(QStringLiteral("Form3"),
                           [](Program &p) { return new MethodsWindow(p); });
    program.registerWindow(QStringLiteral("Form4"),
                           [](Program &p) { return new RulesBookWindow(p); });
    program.registerWindow(QStringLiteral("Form5"),
                           [](Program &p) { return new SymbolsWindow(p); });
    program.registerWindow(QStringLiteral("Form6"), [](Program &p) {
        return new TopicListWindow(p, TopicListWindow::Kind::FirstAid);
    });
    program.registerWindow(QStringLiteral("Form7"), [](Program &p) {
        return new TopicListWindow(p, TopicListWindow::Kind::NonSerious);
    });
    program.registerWindow(QStringLiteral("Form8"), [](Program &p) { return new AboutWindow(p); });
    program.registerWindow(QStringLiteral("Form9"), [](Program &p) {
        return new PictureViewer(p, QStringLiteral("Form2"), QStringLiteral("menu_vessels"));
    });
    program.registerWindow(QStringLiteral("Form10"), [](Program &p) {
        return new PictureViewer(p, QStringLiteral("Form3"), QStringLiteral("menu_methods"));
    });
    program.registerWindow(SearchWindow::name(), [](Program &p) { return new SearchWindow(p); });
    program.registerWindow(QString::fromUtf16(handbook::SafetyTestWindow.window),
                           [](Program &p) { return new TestWindow(p); });
}

} // namespace kolbix
