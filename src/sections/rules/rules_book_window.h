#pragma once

#include "shell/form_window.h"

namespace kolbix {

// Form4: the work-safety rules, read as a book.
class RulesBookWindow : public NotebookWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RulesBookWindow)

public:
    explicit RulesBookWindow(Program &program);
};

} // namespace kolbix
