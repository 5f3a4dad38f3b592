/*
 * Runs kolbix-content search as a child process with each row's words, optionally after a handbook
 * folder. It checks the exit status, the beginning of the first output line, three tabs on every
 * line, and whether standard error reports that no place holds all the words.
 */
#include "support/test_program.h"

#include <QProcess>
#include <QtTest>

using namespace kolbix;

// kolbix-content search, as its users run it: the hits a line, and the exit status telling
// found (0), nothing found (1) and bad use (2).
class TestSearchCommand : public QObject {
    Q_OBJECT

private slots:
    void exitStatusAndLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("firstLine"); // its beginning, tab-separated
        QTest::addColumn<bool>("partial");      // the standard error says no place holds all
        const QString sample = test::sampleHandbookDir();
        // Expected start of the first hit: section, source table and row, and title, each followed
        // by a tab.
        const QString roundFlask =
            QStringLiteral("Trauki un ierīces\ttrauki, row 1\tApaļdibena kolba\t");
        QTest::newRow("found") << QStringList{QStringLiteral("kolba")} << 0 << roundFlask << false;
        QTest::newRow("folder and words")
            << QStringList{sample, QStringLiteral("TITRESANA")} << 0
            << QStringLiteral("Laboratorijas darba metodes\t\\dati\\titr.rtf\tTitrēšana\t")
            << false;
        // One known and one unknown word still give hits, status 0, and the partial-match notice.
        QTest::newRow("some of the words")
            << QStringList{QStringLiteral("kolba"), QStringLiteral("zzzqqq")} << 0 << roundFlask
            << true;
        QTest::newRow("nothing found")
            << QStringList{QStringLiteral("zzzqqq")} << 1 << QString() << false;
        // Without words, even after a folder, the command is misuse and prints nothing to standard
        // output.
        QTest::newRow("no words") << QStringList{} << 2 << QString() << false;
        QTest::newRow("a folder and no words") << QStringList{sample} << 2 << QString() << false;
    }
    void exitStatusAndLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, firstLine);
        QFETCH(bool, partial);
        QProcess tool;
        tool.start(test::sampleHandbookDir() + QStringLiteral("/kolbix-content"),
                   QStringList{QStringLiteral("search")} + arguments);
        // A hang fails only this row, unlike the pdf tests, which abort the whole binary.
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), status);
        const QString out = QString::fromUtf8(tool.readAllStandardOutput());
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        QCOMPARE(err.contains(QStringLiteral("no place holds every word")), partial);
        if (firstLine.isEmpty())
            QVERIFY2(out.isEmpty(), qPrintable(out));
        else
            QVERIFY2(out.startsWith(firstLine), qPrintable(out.section(u'\n', 0, 0)));
        // Every line holds the four columns.
        for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts))
            QCOMPARE(line.count(u'\t'), 3);
    }
};

QTEST_MAIN(TestSearchCommand)
#include "tst_search_command.moc"
