#include "sections/catalogue/methods_window.h"

namespace kolbix {

MethodsWindow::MethodsWindow(Program &program)
    : NotebookWindow(program, Frame{.caption = QStringLiteral("Kolbix 1.1   Laboratorijas darba metodes"),
                                    .icon = QStringLiteral("menu_methods"),
                                    .tabIndex = {2, 1, 0},
                                    .surface = Surface::Arrow})
{
}

} // namespace kolbix
