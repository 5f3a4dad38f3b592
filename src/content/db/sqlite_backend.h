#pragma once

#include "content/db/table.h"

#include <memory>

namespace kolbix::db {

// Opens a SQLite 3 file read-only. A file SQLite refuses is error 3343 naming it.
std::unique_ptr<Backend> openSqlite(const QString &path);

} // namespace kolbix::db
