#include "sections/symbols/symbols_window.h"

namespace kolbix {

SymbolsWindow::SymbolsWindow(Program &program)
    : NotebookWindow(program, Frame{.caption = QStringLiteral("Kolbix 1.1    Nosacītie apzīmējumi"),
                                    .icon = QStringLiteral("menu_symbols"),
                                    .tabIndex = {2, 1, 0},
                                    .surface = Surface::OpenHand})
{
}

} // namespace kolbix
