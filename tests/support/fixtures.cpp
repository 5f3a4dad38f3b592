#include "support/fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace kolbix::test {

TemporaryContent::TemporaryContent()
    : content(dir.path())
{
}

void TemporaryContent::write(const QString &relative, const QByteArray &bytes) const
{
    const QString path = content.dir() + u'/' + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test fixture %s", qPrintable(path));
}

QString fixturesDir()
{
    return QStringLiteral(KOLBIX_FIXTURES_DIR);
}

QString missingFixtures()
{
    if (QFileInfo(fixturesDir()).isDir())
        return {};
    return u"the conformance fixtures are not at %1 (set KOLBIX_FIXTURES_DIR to their folder)"_qs
        .arg(fixturesDir());
}

QString sampleHandbookDir()
{
    return QStringLiteral(KOLBIX_APP_DIR);
}

void copySampleHandbook(const QString &to)
{
    const QString from = sampleHandbookDir();
    for (const char16_t *file : {u"/db.mdb", u"/vardi.txt"})
        QFile::copy(from + QString::fromUtf16(file), to + QString::fromUtf16(file));
    for (const char16_t *folder : {u"dati", u"Bildes"}) {
        QDirIterator it(from + u'/' + QString::fromUtf16(folder), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = to + file.mid(from.size());
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(file, target);
        }
    }
}

} // namespace kolbix::test
