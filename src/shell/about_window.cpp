#include "shell/about_window.h"

namespace kolbix {

AboutWindow::AboutWindow(Program &program)
    : NotebookWindow(program, Frame{.caption = QStringLiteral("Kolbix 1.1    Par..."),
                                    .icon = QStringLiteral("menu_about"),
                                    .tabIndex = {2, 1, 0},
                                    .surface = Surface::Arrow})
{
}

} // namespace kolbix
