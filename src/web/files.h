#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

namespace kolbix::web {

// The bytes of one of the library's own files (":/web/...", ":/assets/..."). Throws a
// RuntimeError naming it when there is none.
QByteArray resource(const QString &path);

// Writes `bytes` as `name` in `dir`, replacing a file of that name. Throws a RuntimeError naming
// the file when it cannot be written whole.
void writeFile(const QDir &dir, const QString &name, const QByteArray &bytes);

} // namespace kolbix::web
