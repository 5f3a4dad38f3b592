#pragma once

#include <QString>

namespace kolbix::test {

// Creates the SQLite database `path` by running the statements in `sql`: the handbook
// database of a test, written with the same library that reads it.
void writeSqlite(const QString &path, const QString &sql);

} // namespace kolbix::test
