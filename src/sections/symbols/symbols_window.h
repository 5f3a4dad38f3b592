#pragma once

#include "shell/form_window.h"

namespace kolbix {

// Form5: the conventional symbols.
class SymbolsWindow : public NotebookWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SymbolsWindow)

public:
    explicit SymbolsWindow(Program &program);
};

} // namespace kolbix
