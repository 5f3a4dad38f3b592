#include "support/sqlite_fixture.h"
#include "support/test_program.h"

#include <QtTest>

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>

using namespace kolbix;

namespace {

// Copies the folder `from` into `to`, all but the executables: a handbook as a user would lay
// it out.
bool copyHandbook(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        if (file.isExecutable())
            continue;
        const QString target = to + u'/' + QDir(from).relativeFilePath(file.filePath());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file.filePath(), target))
            return false;
    }
    return true;
}

// Arguments as a row writes them.
QStringList words(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *word : list)
        result << QString::fromUtf8(word);
    return result;
}

} // namespace

// The built kolbix-content run as a user runs it: its arguments, exit status and output. Each
// row names its arguments and what the tool must answer; "{root}" in any of them stands for
// the folder the fixtures below are in, "{app}" for the program's own folder.
class TestContentTool : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        const QDir root(m_root.path());
        QFile document(root.filePath(QStringLiteral("doc.rtf")));
        QVERIFY(document.open(QIODevice::WriteOnly));
        document.write(
            "{\\rtf1\\ansi\\ansicpg1257 Labdien, {\\b pasaul\\'e7}!\\par Otr\\'e2 rinda}");
        document.close();

        // Values that would break a tab-separated line, and a text that reads like Null.
        test::writeSqlite(
            root.filePath(QStringLiteral("values.mdb")),
            QStringLiteral("CREATE TABLE v (nr INTEGER, teksts TEXT);"
                           "INSERT INTO v VALUES (1, 'a' || char(9) || 'b');"
                           "INSERT INTO v VALUES (2, 'rinda' || char(10) || 'nākamā');"
                           "INSERT INTO v VALUES (3, 'C:\\dati');"
                           "INSERT INTO v VALUES (4, NULL);"
                           "INSERT INTO v VALUES (5, '\\N');"));

        QVERIFY(copyHandbook(test::sampleHandbookDir(), root.filePath(QStringLiteral("whole"))));
        QVERIFY(copyHandbook(test::sampleHandbookDir(), root.filePath(QStringLiteral("broken"))));
        // A document the methods window opens by its fixed name.
        QVERIFY(QFile::remove(root.filePath(QStringLiteral("broken/dati/krist.rtf"))));
        QVERIFY(QFile(root.filePath(QStringLiteral("not a folder"))).open(QIODevice::WriteOnly));
    }

    void answers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        // Patterns the whole standard output and standard error must match.
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        const QString usage = QStringLiteral("^Usage:\\n(  kolbix-content .*\\n      .*\\n)+$");
        QTest::newRow("no command") << QStringList() << 2 << "^$" << usage;
        QTest::newRow("unknown command") << words({"tidy"}) << 2 << "^$" << usage;
        QTest::newRow("too few arguments")
            << words({"dump", "{root}/values.mdb"}) << 2 << "^$" << usage;
        QTest::newRow("too many arguments")
            << words({"text", "{root}/doc.rtf", "{root}/doc.rtf"}) << 2 << "^$" << usage;
        QTest::newRow("check, too many arguments")
            << words({"check", "{root}/whole", "{root}/broken"}) << 2 << "^$" << usage;

        QTest::newRow("dump escapes what would break a line")
            << words({"dump", "{root}/values.mdb", "v"}) << 0
            << "^nr\\tteksts\\n"
               "1\\ta\\\\tb\\n"
               "2\\trinda\\\\nnākamā\\n"
               "3\\tC:\\\\\\\\dati\\n"
               "4\\t\\\\N\\n"
               "5\\t\\\\\\\\N\\n$"
            << "^$";
        QTest::newRow("dump, no such table")
            << words({"dump", "{root}/values.mdb", "nav"}) << 1 << "^$"
            << "^kolbix-content: Run-time error '3078': .*nav.*\\n$";

        QTest::newRow("convert") << words({"convert", "{root}/values.mdb", "{root}/copy.mdb"}) << 0
                                 << "^$"
                                 << "^$";
        QTest::newRow("convert, never over a file")
            << words({"convert", "{root}/values.mdb", "{root}/doc.rtf"}) << 1 << "^$"
            << "^kolbix-content: '{root}/doc.rtf' already exists; convert writes a new file "
               "only\\.\\n$";
        QTest::newRow("convert, no such database")
            << words({"convert", "{root}/nav.mdb", "{root}/new.mdb"}) << 1 << "^$"
            << "^kolbix-content: Run-time error '3024': .*nav\\.mdb.*\\n$";
        QTest::newRow("convert, too few arguments")
            << words({"convert", "{root}/values.mdb"}) << 2 << "^$" << usage;

        QTest::newRow("text") << words({"text", "{root}/doc.rtf"}) << 0
                              << "^Labdien, pasaulē!\\nOtrā rinda\\n$"
                              << "^$";
        QTest::newRow("html")
            << words({"html", "{root}/doc.rtf"}) << 0
            << "^<!DOCTYPE HTML.*Labdien, </span><span "
               "style=\"[^\"]*font-weight:700;[^\"]*\">pasaulē</span><span[^>]*>!</span>"
               ".*Otrā rinda.*</html>\\n$"
            << "^$";
        QTest::newRow("text, no such file")
            << words({"text", "{root}/nav.rtf"}) << 1 << "^$"
            << "^kolbix-content: Run-time error '53': .*nav\\.rtf.*\\n$";

        QTest::newRow("check, whole") << words({"check", "{root}/whole"}) << 0
                                      << "^Handbook: {root}/whole\\n.*The handbook is whole.*\\n$"
                                      << "^$";
        QTest::newRow("check, a document missing")
            << words({"check", "{root}/broken"}) << 1
            << "^Handbook: {root}/broken\\n.*problem: .*krist\\.rtf.*\\n1 problem, .*\\n$"
            << "^$";
        QTest::newRow("check, not a folder")
            << words({"check", "{root}/not a folder"}) << 2
            << "^Handbook: {root}/not a folder\\n.*could not be checked.*\\n$"
            << "^$";
        QTest::newRow("check, the folder given by --handbook")
            << words({"check", "--handbook", "{root}/broken"}) << 1
            << "^Handbook: {root}/broken\\n.*krist\\.rtf.*\\n$"
            << "^$";
        QTest::newRow("--handbook before the command")
            << words({"--handbook", "{root}/whole", "check"}) << 0
            << "^Handbook: {root}/whole\\n.*The handbook is whole.*\\n$"
            << "^$";
        QTest::newRow("--handbook and a folder too")
            << words({"check", "--handbook", "{root}/whole", "{root}/broken"}) << 2 << "^$"
            << usage;
        QTest::newRow("--handbook for a command that takes no folder")
            << words({"tables", "--handbook", "{root}/whole", "{root}/values.mdb"}) << 2 << "^$"
            << usage;
        // Run from another folder: the program's own folder is the one checked.
        QTest::newRow("check, by default the program's folder")
            << words({"check"}) << 0 << "^Handbook: {app}\\n.*The handbook is whole.*\\n$"
            << "^$";
    }
    void answers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        for (QString &argument : arguments)
            argument.replace(QStringLiteral("{root}"), m_root.path());

        QProcess tool;
        tool.setWorkingDirectory(m_root.path());
        tool.start(test::sampleHandbookDir() + QStringLiteral("/kolbix-content"), arguments);
        QVERIFY2(tool.waitForFinished(60'000), qPrintable(tool.errorString()));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        const QString stdOut = QString::fromUtf8(tool.readAllStandardOutput());
        // Qt's own notes about the session it runs in are no answer of the tool's.
        const QString stdErr =
            QString::fromUtf8(tool.readAllStandardError())
                .remove(QRegularExpression(QStringLiteral("^QStandardPaths: .*\\n"),
                                           QRegularExpression::MultilineOption));
        QCOMPARE(tool.exitCode(), status);
        QVERIFY2(matches(out, stdOut), qPrintable(stdOut));
        QVERIFY2(matches(err, stdErr), qPrintable(stdErr));
    }

private:
    // Whether `text` matches `pattern` whole, with the placeholders standing for their folders.
    bool matches(QString pattern, const QString &text) const
    {
        pattern.replace(QStringLiteral("{root}"), QRegularExpression::escape(m_root.path()));
        pattern.replace(QStringLiteral("{app}"),
                        QRegularExpression::escape(QDir(test::sampleHandbookDir()).absolutePath()));
        const QRegularExpression expression(pattern,
                                            QRegularExpression::DotMatchesEverythingOption);
        return expression.isValid() && expression.match(text).hasMatch();
    }

    QTemporaryDir m_root;
};

QTEST_MAIN(TestContentTool)
#include "tst_content_tool.moc"
