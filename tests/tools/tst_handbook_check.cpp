#include "content/db/database.h"
#include "handbook_check.h"
#include "support/test_program.h"

#include <QtTest>

#include <sqlite3.h>

using namespace kolbix;
using namespace kolbix::tool;

namespace {

void sql(const QString &database, const QString &statement)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(database.toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(db);
}

QStringList spellingHints(const CheckResult &result)
{
    QStringList hints;
    for (const Finding &f : result.findings)
        if (f.kind == Finding::Kind::Hint && f.section == u"Spelling")
            hints << f.what;
    return hints;
}

void writeFile(const QString &path, const QByteArray &data,
               QIODevice::OpenMode mode = QIODevice::Truncate)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | mode));
    file.write(data);
}

} // namespace

class TestHandbookCheck : public QObject {
    Q_OBJECT

private slots:
    void sampleHandbookIsWhole()
    {
        const CheckResult result = checkHandbook(test::sampleHandbookDir(), programFixedFiles());
        QStringList problems;
        for (const Finding &f : result.findings)
            if (f.kind == Finding::Kind::Problem)
                problems << f.what;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QCOMPARE(result.exitStatus(), 0);
        QCOMPARE(result.format, QStringLiteral("SQLite 3"));
        const QStringList spelling = spellingHints(result);
        QVERIFY2(spelling.isEmpty(), qPrintable(spelling.join(u'\n')));
    }

    void findsEachKindOfProblem_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("expected"); // a piece of the problem's text
        QTest::newRow("no database") << "rm db.mdb"
                                     << "no db.mdb";
        QTest::newRow("not a database") << "text db.mdb"
                                        << "cannot be read";
        QTest::newRow("missing table") << "sql DROP TABLE brid_zim"
                                       << "no table 'brid_zim'";
        QTest::newRow("missing field") << "sql ALTER TABLE trauki DROP COLUMN eng"
                                       << "no field 'eng'";
        QTest::newRow("null in a not-null field")
            << "sql CREATE TABLE t AS SELECT * FROM trauki; DROP TABLE trauki; "
               "ALTER TABLE t RENAME TO trauki; UPDATE trauki SET rus = NULL WHERE rowid = 3"
            << "row 3, field 'rus' is empty";
        QTest::newRow("empty picture field")
            << "sql UPDATE aizl_zim SET simbols = '' WHERE rowid = 2"
            << "field 'simbols' names no picture";
        QTest::newRow("picture named but missing")
            << "sql UPDATE trauki SET Picture = 'nav.gif' WHERE rowid = 1"
            << "nav.gif";
        QTest::newRow("ids out of order") << "sql UPDATE noteikumi SET ID = 7 WHERE ID = 2"
                                          << "has ID 7";
        QTest::newRow("contents heading missing")
            << "sql UPDATE noteikumi SET saturs = NULL WHERE saturs LIKE '%SILDIER%'"
            << "SILDIERĪCĒM";
        QTest::newRow("too many symbols") << "sql INSERT INTO uguns_zim SELECT * FROM aizl_zim; "
                                             "INSERT INTO uguns_zim SELECT * FROM aizl_zim"
                                          << "room for 20";
        QTest::newRow("question without a right answer")
            << "sql UPDATE jautajumi SET atbilde1 = 'a', atbilde2 = 'b', atbilde3 = '', "
               "atbilde4 = '', atbilde5 = '' WHERE rowid = 4"
            << "row 4: no answer is marked right";
        QTest::newRow("question with two right answers")
            << "sql UPDATE jautajumi SET atbilde1 = '*a', atbilde2 = '*b', atbilde3 = 'c', "
               "atbilde4 = 'd', atbilde5 = '' WHERE rowid = 5"
            << "row 5: 2 answers are marked right";
        QTest::newRow("question with one answer")
            << "sql UPDATE jautajumi SET atbilde1 = '*a', atbilde2 = '', atbilde3 = '', "
               "atbilde4 = '', atbilde5 = '' WHERE rowid = 6"
            << "row 6: it has 1 answers";
        QTest::newRow("answers with a gap")
            << "sql UPDATE jautajumi SET atbilde1 = '*a', atbilde2 = '', atbilde3 = 'c' "
               "WHERE rowid = 6"
            << "row 6: the answer 'atbilde2' is empty";
        QTest::newRow("question's place missing")
            << "sql UPDATE jautajumi SET vieta = 'noteikumi 99' WHERE rowid = 7"
            << "row 7: the place \"noteikumi 99\"";
        QTest::newRow("question's place unknown")
            << "sql UPDATE jautajumi SET vieta = 'metode Vārīšana' WHERE rowid = 7"
            << "\"metode Vārīšana\" in 'vieta' is not in the handbook";
        QTest::newRow("question's picture missing")
            << "sql UPDATE jautajumi SET attels = 'Trauki\\nav.gif' WHERE rowid = 8"
            << "nav.gif' (named by table 'jautajumi', row 8, field 'attels')";
        QTest::newRow("question's picture outside")
            << "sql UPDATE jautajumi SET attels = '..\\..\\x.gif' WHERE rowid = 8"
            << "row 8: the picture '..\\..\\x.gif' lies outside";
        QTest::newRow("question without explanation")
            << "sql UPDATE jautajumi SET paskaidrojums = '' WHERE rowid = 9"
            << "row 9: the explanation 'paskaidrojums' is empty";
        QTest::newRow("missing document") << "rm dati/dest.rtf"
                                          << "dest.rtf";
        QTest::newRow("document not RTF") << "text dati/bruc.rtf"
                                          << "bruc.rtf";
        QTest::newRow("picture not a picture") << "text Bildes/Metodes/dest.gif"
                                               << "dest.gif";
        // A handbook from elsewhere: names that lead out of its folder, each named where it is.
        QTest::newRow("picture climbing out")
            << "sql UPDATE trauki SET Picture2 = '..\\..\\..\\outside\\secret.gif' WHERE rowid = 2"
            << "table 'trauki', row 2, field 'Picture2' names the picture "
               "'..\\..\\..\\outside\\secret.gif', which lies outside the handbook folder";
        QTest::newRow("picture by an absolute name")
            << "sql UPDATE brid_zim SET simbols = '/etc/passwd' WHERE rowid = 1"
            << "table 'brid_zim', row 1, field 'simbols' names the picture '/etc/passwd', which "
               "lies outside";
        QTest::newRow("picture by a drive letter")
            << "sql UPDATE trauki SET Picture = 'C:\\kolba.gif' WHERE rowid = 4"
            << "table 'trauki', row 4, field 'Picture' names the picture 'C:\\kolba.gif'";
        QTest::newRow("document linked outside") << "link dati/dest.rtf"
                                                 << "dest.rtf leads outside the handbook folder";
    }
    void findsEachKindOfProblem()
    {
        QFETCH(QString, damage);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        test::copySampleHandbook(dir.path());
        const QString verb = damage.section(u' ', 0, 0);
        const QString rest = damage.section(u' ', 1);
        const QString target = dir.filePath(rest);
        if (verb == u"rm") {
            QVERIFY(QFile::remove(target));
        } else if (verb == u"link") {
            // To a good document, so that only where it lies is wrong.
            const QString outside = elsewhere.filePath(QStringLiteral("dest.rtf"));
            QVERIFY(QFile::rename(target, outside));
            QVERIFY(QFile::link(outside, target));
        } else if (verb == u"text") {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("just some text\n");
        } else {
            sql(dir.filePath(QStringLiteral("db.mdb")), rest);
        }

        const CheckResult result = checkHandbook(dir.path(), programFixedFiles());
        QCOMPARE(result.exitStatus(), 1);
        QStringList problems;
        for (const Finding &f : result.findings)
            if (f.kind == Finding::Kind::Problem)
                problems << f.what;
        QVERIFY2(problems.filter(expected).size() >= 1, qPrintable(problems.join(u'\n')));
    }

    void unusedFileIsAHintNotAProblem()
    {
        QTemporaryDir dir;
        test::copySampleHandbook(dir.path());
        QFile extra(dir.filePath(QStringLiteral("Bildes/Trauki/vecs.gif")));
        QVERIFY(extra.open(QIODevice::WriteOnly));
        extra.close();
        const CheckResult result = checkHandbook(dir.path(), programFixedFiles());
        QCOMPARE(result.exitStatus(), 0);
        QCOMPARE(result.findings.size(), 1);
        QCOMPARE(result.findings[0].kind, Finding::Kind::Hint);
        QVERIFY(result.findings[0].what.contains(QStringLiteral("vecs.gif")));
    }

    // The test's questions are optional, but a rules section the test cannot ask about is worth
    // a word.
    void questionsAreOptionalAndRulesSectionsCovered_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("hint"); // empty: the handbook is whole without one
        QTest::newRow("no questions") << "DROP TABLE jautajumi"
                                      << "";
        QTest::newRow("a section without a question")
            << "DELETE FROM jautajumi WHERE vieta IN ('noteikumi 12', 'noteikumi 13', "
               "'noteikumi 14')"
            << "No question asks about the rules section \"DROŠĪBAS PASĀKUMI, STRĀDĀJOT AR "
               "SILDIERĪCĒM\"";
    }
    void questionsAreOptionalAndRulesSectionsCovered()
    {
        QFETCH(QString, damage);
        QFETCH(QString, hint);
        QTemporaryDir dir;
        test::copySampleHandbook(dir.path());
        sql(dir.filePath(QStringLiteral("db.mdb")), damage);
        const CheckResult result = checkHandbook(dir.path(), programFixedFiles());
        QCOMPARE(result.exitStatus(), 0);
        QStringList hints;
        for (const Finding &f : result.findings)
            if (f.section == u"Safety test")
                hints << f.what;
        QCOMPARE(hints.size(), hint.isEmpty() ? 0 : 1);
        if (!hint.isEmpty())
            QVERIFY2(hints[0].startsWith(hint), qPrintable(hints[0]));
    }

    // Slips in what a pupil reads are hints that name the place; names in other languages, and
    // terms the handbook's word list holds, are not slips.
    void spellingSlipsAreHintsWithTheirPlace_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("expected"); // the hint's text from the place on; empty: no hint
        QTest::newRow("vessel description")
            << "sql UPDATE trauki SET apraksts = 'Stikla kolbba ar šauru kaklu.' WHERE rowid = 2"
            << "table 'trauki', row 2, field 'apraksts': kolbba";
        QTest::newRow("rules page")
            << "sql UPDATE noteikumi SET R = 'Sildītājus neatstāj bez uzraudzbas.' WHERE ID = 3"
            << "table 'noteikumi', row 3, field 'R': uzraudzbas";
        QTest::newRow("symbol meaning")
            << "sql UPDATE glud_zav SET nozime = 'Negludint' WHERE rowid = 1"
            << "table 'glud_zav', row 1, field 'nozime': Negludint";
        QTest::newRow("document") << "rtf dati/dest.rtf {\\rtf1\\ansi Kolbbu silda lni.\\par}"
                                  << "dest.rtf': Kolbbu, lni";
        QTest::newRow("English name")
            << "sql UPDATE trauki SET eng = 'Roundd flask' WHERE rowid = 2"
            << "";
        QTest::newRow("term in the word list")
            << "words kolbba\nsql UPDATE trauki SET apraksts = 'Stikla kolbba.' WHERE rowid = 2"
            << "";
    }
    void spellingSlipsAreHintsWithTheirPlace()
    {
        QFETCH(QString, damage);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        test::copySampleHandbook(dir.path());
        for (const QString &step : damage.split(u'\n')) {
            const QString verb = step.section(u' ', 0, 0);
            const QString rest = step.section(u' ', 1);
            if (verb == u"sql")
                sql(dir.filePath(QStringLiteral("db.mdb")), rest);
            else if (verb == u"rtf")
                writeFile(dir.filePath(rest.section(u' ', 0, 0)), rest.section(u' ', 1).toLatin1());
            else
                writeFile(dir.filePath(QStringLiteral("vardi.txt")), '\n' + rest.toUtf8(),
                          QIODevice::Append);
        }

        const CheckResult result = checkHandbook(dir.path(), programFixedFiles());
        QCOMPARE(result.exitStatus(), 0);
        const QStringList hints = spellingHints(result);
        if (expected.isEmpty()) {
            QVERIFY2(hints.isEmpty(), qPrintable(hints.join(u'\n')));
            return;
        }
        QCOMPARE(hints.size(), 1);
        QVERIFY2(hints[0].endsWith(expected), qPrintable(hints[0]));
    }

    void readsALegacyDatabase()
    {
        KOLBIX_REQUIRE_FIXTURES();
        // A legacy Access 2000 file, read through the same helper process the windows use; it
        // holds none of the handbook's tables.
        db::Database::setHelperDir(test::sampleHandbookDir());
        QTemporaryDir dir;
        QVERIFY(QFile::copy(test::fixturesDir() + QStringLiteral("/jet/test2V2000.mdb"),
                            dir.filePath(QStringLiteral("db.mdb"))));
        const CheckResult result = checkHandbook(dir.path(), {});
        QCOMPARE(result.format, QStringLiteral("Jet 4 (Access 2000)"));
        QCOMPARE(result.exitStatus(), 1);
        QVERIFY(std::any_of(result.findings.begin(), result.findings.end(), [](const Finding &f) {
            return f.what.contains(QStringLiteral("no table 'trauki'"));
        }));
    }

    void aFolderThatIsNotThereCannotBeChecked()
    {
        const CheckResult result =
            checkHandbook(QStringLiteral("/nonexistent/handbook"), programFixedFiles());
        QCOMPARE(result.exitStatus(), 2);
    }
};

QTEST_MAIN(TestHandbookCheck)
#include "tst_handbook_check.moc"
