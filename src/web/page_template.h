#pragma once

#include "web/html.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace kolbix::web {

// Markup with named places, {{name}}, to fill: the frame every page of the site wears.
class PageTemplate {
public:
    // The template in the library's resources at `path`. Throws a RuntimeError when there is none.
    static PageTemplate resource(const QString &path);
    explicit PageTemplate(Html markup);

    using Value = std::pair<QStringView, Html>;
    // The markup with every place replaced by its value in one pass, so that a value's own
    // braces stay as they are. Throws std::invalid_argument naming a place that has no value,
    // or a value that has no place: either is a mistake in the program, not in the handbook.
    Html fill(std::initializer_list<Value> values) const;

private:
    Html m_markup;
};

} // namespace kolbix::web
