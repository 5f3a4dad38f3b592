#pragma once

#include "shell/form_window.h"

namespace kolbix {

// Form8: about the program and its authors.
class AboutWindow : public NotebookWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutWindow)

public:
    explicit AboutWindow(Program &program);
};

} // namespace kolbix
