#include "content/runtime_error.h"
#include "web/whole_folder.h"

#include <QtTest>

using namespace kolbix;
using web::writeWholeFolder;

namespace {

void put(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Every entry under `dir` with its bytes, folders marked with a slash.
QMap<QString, QByteArray> tree(const QString &dir)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(dir).relativeFilePath(info.filePath());
        entries.insert(info.isDir() ? name + u'/' : name,
                       info.isDir() ? QByteArray() : read(info.filePath()));
    }
    return entries;
}

void writeSite(const QString &folder)
{
    put(folder + QStringLiteral("/index.html"), "new");
    put(folder + QStringLiteral("/Bildes/a.gif"), "new a");
}

} // namespace

class TestWholeFolder : public QObject {
    Q_OBJECT

private slots:
    void aNewFolderAppearsWhole()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("deep/site"));
        writeWholeFolder(out, [&](const QString &folder) {
            QVERIFY(!QFileInfo::exists(out)); // not before it is whole
            QCOMPARE(QFileInfo(folder).dir(), QFileInfo(out).dir());
            writeSite(folder);
        });
        QCOMPARE(tree(dir.path()),
                 (QMap<QString, QByteArray>{{QStringLiteral("deep/"), {}},
                                            {QStringLiteral("deep/site/"), {}},
                                            {QStringLiteral("deep/site/index.html"), "new"},
                                            {QStringLiteral("deep/site/Bildes/"), {}},
                                            {QStringLiteral("deep/site/Bildes/a.gif"), "new a"}}));
    }

    // Writing over an earlier site: the new files win, the school's own stay, nothing else is
    // left beside the folder.
    void writingOverKeepsWhatTheSiteDoesNotWrite()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("site"));
        put(out + QStringLiteral("/index.html"), "old");
        put(out + QStringLiteral("/Bildes/a.gif"), "old a");
        put(out + QStringLiteral("/Bildes/own.gif"), "own");
        put(out + QStringLiteral("/.htaccess"), "own");
        put(dir.filePath(QStringLiteral("beside.txt")), "beside");
        QFile::setPermissions(out, QFile::permissions(out) | QFile::ReadOther | QFile::ExeOther);

        writeWholeFolder(out, writeSite);
        QCOMPARE(tree(dir.path()),
                 (QMap<QString, QByteArray>{{QStringLiteral("beside.txt"), "beside"},
                                            {QStringLiteral("site/"), {}},
                                            {QStringLiteral("site/index.html"), "new"},
                                            {QStringLiteral("site/.htaccess"), "own"},
                                            {QStringLiteral("site/Bildes/"), {}},
                                            {QStringLiteral("site/Bildes/a.gif"), "new a"},
                                            {QStringLiteral("site/Bildes/own.gif"), "own"}}));
        // A web server reads the folder as it could before.
        QVERIFY(QFile::permissions(out) & QFile::ReadOther);
    }

    void aFailedRunLeavesTheEarlierSiteUntouched()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("site"));
        put(out + QStringLiteral("/index.html"), "old");
        put(out + QStringLiteral("/own.txt"), "own");
        const auto before = tree(dir.path());
        QVERIFY_THROWS_EXCEPTION(RuntimeError, writeWholeFolder(out, [](const QString &folder) {
                                     writeSite(folder);
                                     throw RuntimeError{err::PathFileAccessError, folder};
                                 }));
        QCOMPARE(tree(dir.path()), before);
    }

    // A link to a folder stands for that folder; the link stays as it was.
    void aLinkedFolderIsWrittenWhereItLeads()
    {
        QTemporaryDir dir;
        const QString real = dir.filePath(QStringLiteral("real"));
        put(real + QStringLiteral("/own.txt"), "own");
        QVERIFY(QFile::link(real, dir.filePath(QStringLiteral("link"))));
        writeWholeFolder(dir.filePath(QStringLiteral("link")), writeSite);
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("link"))).isSymLink());
        QCOMPARE(read(real + QStringLiteral("/index.html")), "new");
        QCOMPARE(read(real + QStringLiteral("/own.txt")), "own");
    }

    void aFileInTheWayIsAnError()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("site"));
        put(out, "a file");
        QVERIFY_THROWS_EXCEPTION(RuntimeError, writeWholeFolder(out, writeSite));
        QCOMPARE(read(out), "a file");
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("site")});
    }
};

QTEST_GUILESS_MAIN(TestWholeFolder)
#include "tst_whole_folder.moc"
