#pragma once

#include "shell/form_window.h"

namespace kolbix {

// Form3: the laboratory methods.
class MethodsWindow : public NotebookWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MethodsWindow)

public:
    explicit MethodsWindow(Program &program);
};

} // namespace kolbix
