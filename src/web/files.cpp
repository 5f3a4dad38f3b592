#include "web/files.h"

#include "content/runtime_error.h"

#include <QFile>

namespace kolbix::web {

QByteArray resource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError{err::FileNotFound, QStringLiteral("File not found: ") + path};
    return file.readAll();
}

void writeFile(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw RuntimeError{err::PathFileAccessError,
                           QStringLiteral("Path/File access error: ") + file.fileName()};
}

} // namespace kolbix::web
