#include "sections/rules/rules_book_window.h"

namespace kolbix {

RulesBookWindow::RulesBookWindow(Program &program)
    : NotebookWindow(program, Frame{.caption = QStringLiteral("Kolbix 1.1   Darba drošības noteikumi"),
                                    .icon = QStringLiteral("menu_rules"),
                                    .tabIndex = {2, 1, 0},
                                    .surface = Surface::OpenHand})
{
}

} // namespace kolbix
