#pragma once

#include "shell/form_window.h"

namespace kolbix {

// Form2: the catalogue of laboratory vessels and devices.
class VesselsWindow : public NotebookWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VesselsWindow)

public:
    explicit VesselsWindow(Program &program);
};

} // namespace kolbix
