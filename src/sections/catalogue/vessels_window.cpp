#include "sections/catalogue/vessels_window.h"

namespace kolbix {

VesselsWindow::VesselsWindow(Program &program)
    : NotebookWindow(program, Frame{.caption = QStringLiteral("Kolbix 1.1   Trauki un ierīces"),
                                    .icon = QStringLiteral("menu_vessels"),
                                    .tabIndex = {0, 1, 2},
                                    .surface = Surface::Arrow})
{
}

} // namespace kolbix
