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
