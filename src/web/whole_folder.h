#pragma once

#include <QString>

#include <functional>

namespace kolbix::web {

// Writes the folder `out` whole or not at all. `write` fills a new folder beside `out`, under a
// hidden temporary name; only when it returns does the new folder take the place of `out`.
// What `out` held before and the new folder does not hold stays in it, so that writing a site
// over an earlier one keeps a school's own files beside it; what both hold is the new folder's.
// When `write` throws, or the new folder cannot be put in place, `out` is left as it was, the
// temporary folder is removed and the exception goes on. Nothing outside `out` and the
// temporary folder is touched. A RuntimeError names a folder that cannot be made or renamed.
void writeWholeFolder(const QString &out, const std::function<void(const QString &folder)> &write);

} // namespace kolbix::web
