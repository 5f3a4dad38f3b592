#include "content/content_root.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kolbix {

ContentRoot::ContentRoot(QString dir)
    : m_dir(std::move(dir))
{
}

ContentRoot ContentRoot::applicationDir()
{
    return ContentRoot(QCoreApplication::applicationDirPath());
}

QString ContentRoot::path(QStringView literal, QStringView field) const
{
    QString relative;
    relative.reserve(literal.size() + field.size());
    relative.append(literal).append(field);
    return resolveCaseInsensitive(m_dir, relative);
}

std::optional<QString> ContentRoot::pathInside(QStringView literal, QStringView field) const
{
    // "C:\x.gif" or "\\server\x.gif" names a place of its own, not one under the literal's
    // folder, though joined after it the file system would read it as one.
    const bool absolute = field.startsWith(u'\\') || field.startsWith(u'/') ||
                          (field.size() >= 2 && field[1] == u':' && field[0].isLetter());
    if (absolute)
        return std::nullopt;
    QString joined = path(literal, field);
    if (!liesInside(m_dir, joined))
        return std::nullopt;
    return joined;
}

bool liesInside(const QString &root, const QString &path)
{
    const auto under = [](const QString &folder, const QString &inner) {
        return inner == folder || inner.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
    };
    // QFileInfo::absoluteFilePath() would clean the path, and ".." after a link climbs from
    // where the link leads: the system's reading, not the cleaned one, decides where a file is.
    const auto absolute = [](const QString &p) {
        return QDir::isAbsolutePath(p) ? p : QDir::currentPath() + u'/' + p;
    };
    const QString base = QDir::cleanPath(absolute(root));
    if (!under(base, QDir::cleanPath(absolute(path))))
        return false;
    QString existing = absolute(path);
    while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
        const qsizetype slash = existing.lastIndexOf(u'/');
        if (slash <= 0)
            return true;
        existing.truncate(slash);
    }
    const QString real = QFileInfo(existing).canonicalFilePath();
    const QString realBase = QFileInfo(base).canonicalFilePath();
    // A link that leads nowhere cannot be followed: it is outside as far as anyone can tell.
    return !real.isEmpty() && !realBase.isEmpty() && under(realBase, real);
}

namespace {

// The entry of `dir` named `name` in any letter case; an exact match wins.
QString findEntry(const QString &dir, const QString &name)
{
    if (QFileInfo::exists(dir + u'/' + name))
        return name;
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString resolveCaseInsensitive(const QString &base, QStringView relative)
{
    QString result = base;
    bool onDisk = QFileInfo(base).isDir();
    qsizetype start = 0;
    while (start <= relative.size()) {
        qsizetype end = start;
        while (end < relative.size() && relative[end] != u'\\' && relative[end] != u'/')
            ++end;
        const QString component = relative.mid(start, end - start).toString();
        const bool last = end >= relative.size();
        if (component.isEmpty()) {
            // A leading separator, a doubled one, or a trailing one (the folder itself).
            if (last && !result.endsWith(u'/'))
                result += u'/';
        } else {
            QString name = component;
            if (onDisk && component != u"." && component != u"..") {
                const QString found = findEntry(result, component);
                if (found.isEmpty())
                    onDisk = false;
                else
                    name = found;
            }
            if (!result.endsWith(u'/'))
                result += u'/';
            result += name;
            if (onDisk && !last)
                onDisk = QFileInfo(result).isDir();
        }
        start = end + 1;
    }
    return result;
}

} // namespace kolbix
