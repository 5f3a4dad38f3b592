#include "sections/rules/topic_list_window.h"

namespace kolbix {

namespace {

NotebookWindow::Frame frameOf(TopicListWindow::Kind kind)
{
    if (kind == TopicListWindow::Kind::FirstAid)
        return {.caption = QStringLiteral("Kolbix 1.1   Pirmā palīdzība"),
                .icon = QStringLiteral("menu_firstaid"),
                .tabIndex = {2, 1, 0}};
    return {.caption = QStringLiteral("Kolbix 1.1    Nenopietnā ķīmija"),
            .icon = QStringLiteral("menu_humour"),
            .tabIndex = {0, 1, 2}};
}

} // namespace

TopicListWindow::TopicListWindow(Program &program, Kind kind)
    : NotebookWindow(program, frameOf(kind))
    , m_kind(kind)
{
}

} // namespace kolbix
