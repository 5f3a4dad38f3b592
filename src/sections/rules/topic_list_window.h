#pragma once

#include "shell/form_window.h"

namespace kolbix {

// Form6 (first aid) and Form7 (non-serious chemistry): a list of topics on the left page and
// the chosen topic's document on the right.
class TopicListWindow : public NotebookWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TopicListWindow)

public:
    enum class Kind { FirstAid, NonSerious };

    TopicListWindow(Program &program, Kind kind);

    Kind kind() const { return m_kind; }

private:
    const Kind m_kind;
};

} // namespace kolbix
