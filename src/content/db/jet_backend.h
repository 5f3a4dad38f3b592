#pragma once

#include "content/db/table.h"

#include <memory>

namespace kolbix::db {

// Opens a legacy Jet 3/4 file through the helper executable at `helper`, which reads it with
// libmdb in a process of its own: started here, it lists the tables, then reads each table
// asked for until the backend is destroyed. Each answer has a time limit and the process a
// memory limit. A file the helper cannot read completely is error 3343 naming it.
std::unique_ptr<Backend> openJet(const QString &path, const QString &helper);

} // namespace kolbix::db
