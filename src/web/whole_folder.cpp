#include "web/whole_folder.h"

#include "content/runtime_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <utility>

namespace kolbix::web {

namespace {

RuntimeError cannotWrite(const QString &path)
{
    return RuntimeError{err::PathFileAccessError,
                        QStringLiteral("Path/File access error: ") + path};
}

// A new empty folder beside `out` whose name no other entry has.
QString newFolderBeside(const QFileInfo &out, QStringView kind)
{
    QDir parent = out.absoluteDir();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral(".%1.%2-%3")
                                 .arg(out.fileName(), kind)
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        if (parent.mkdir(name))
            return parent.filePath(name);
    }
    throw RuntimeError{err::PathNotFound, QStringLiteral("Path not found: ") + out.absolutePath()};
}

// The entries moved from an old folder into the new one, to be moved back if the new one
// cannot be put in place.
using Moves = QList<std::pair<QString, QString>>;

// Moves into `fresh` what `old` holds and `fresh` does not, going into the folders both hold.
void keepOwnEntries(const QString &old, const QString &fresh, Moves &moves)
{
    const QFileInfoList entries = QDir(old).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                          QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString target = fresh + u'/' + entry.fileName();
        const QFileInfo there(target);
        if (!there.exists() && !there.isSymLink()) {
            if (!QFile::rename(entry.filePath(), target))
                throw cannotWrite(entry.filePath());
            moves.append({entry.filePath(), target});
        } else if (entry.isDir() && !entry.isSymLink() && there.isDir() && !there.isSymLink()) {
            keepOwnEntries(entry.filePath(), target, moves);
        }
    }
}

void moveBack(const Moves &moves)
{
    for (qsizetype i = moves.size() - 1; i >= 0; --i)
        QFile::rename(moves[i].second, moves[i].first);
}

} // namespace

void writeWholeFolder(const QString &out, const std::function<void(const QString &folder)> &write)
{
    QFileInfo target(out);
    // A link to a folder stands for the folder: the site goes where it leads, as it always has.
    if (target.isSymLink() && target.isDir())
        target = QFileInfo(target.canonicalFilePath());
    if (target.exists() && !target.isDir())
        throw RuntimeError{err::PathNotFound, QStringLiteral("Path not found: ") + out};
    if (!QDir().mkpath(target.absolutePath()))
        throw RuntimeError{err::PathNotFound, QStringLiteral("Path not found: ") + out};

    const QString fresh = newFolderBeside(target, u"new");
    Moves moves;
    try {
        write(fresh);
        const QString path = target.absoluteFilePath();
        if (!target.exists()) {
            if (!QDir().rename(fresh, path))
                throw cannotWrite(path);
            return;
        }
        QFile::setPermissions(fresh, QFile::permissions(path));
        keepOwnEntries(path, fresh, moves);
        // The earlier folder steps aside and comes back if the new one cannot take its name.
        const QString old = newFolderBeside(target, u"old");
        QDir().rmdir(old);
        if (!QDir().rename(path, old))
            throw cannotWrite(path);
        if (!QDir().rename(fresh, path)) {
            QDir().rename(old, path);
            throw cannotWrite(path);
        }
        // What is left there was the earlier site's and has been written anew.
        QDir(old).removeRecursively();
    } catch (...) {
        moveBack(moves);
        QDir(fresh).removeRecursively();
        throw;
    }
}

} // namespace kolbix::web
