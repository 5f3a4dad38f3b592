#pragma once

#include <QString>

namespace kolbix {

// The program's version, "1.1", as the build gives it.
QString version();

} // namespace kolbix
