#include "content/db/database.h"
#include "content/runtime_error.h"
#include "support/error_of.h"
#include "support/sqlite_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolbix;
using db::Database;
using db::RecordSet;

namespace {

#define QCOMPARE_ERROR(call, number, mentioned)                                                    \
    do {                                                                                           \
        QString description;                                                                       \
        QCOMPARE(test::errorOf([&] { call; }, &description), number);                              \
        QVERIFY2(description.contains(mentioned), qPrintable(description));                        \
    } while (false)

// A record set's state in one word: the value of `n` on the current record, or BOF / EOF.
QString stateOf(const RecordSet &rs)
{
    if (rs.bof() && rs.eof())
        return QStringLiteral("BOF EOF");
    if (rs.bof() || rs.eof()) {
        // Standing on no record, a read is refused.
        if (test::errorOf([&] { rs.value(QStringLiteral("n")); }) != err::NoCurrentRecord)
            return QStringLiteral("read without a current record");
        return rs.bof() ? QStringLiteral("BOF") : QStringLiteral("EOF");
    }
    return rs.text(QStringLiteral("n"));
}

// Runs a script of moves: F first, L last, N next, P previous, M<count> relative.
void runMoves(RecordSet &rs, const QString &script)
{
    for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
        switch (step.front().unicode()) {
        case 'F':
            rs.moveFirst();
            break;
        case 'L':
            rs.moveLast();
            break;
        case 'N':
            rs.moveNext();
            break;
        case 'P':
            rs.movePrevious();
            break;
        case 'M':
            rs.move(step.mid(1).toLongLong());
            break;
        default:
            QFAIL("unknown step");
        }
    }
}

} // namespace

class TestDatabase : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString file(const QString &name) const { return m_dir.filePath(name); }

    // A fresh database at `name` holding `sql`.
    QString database(const QString &name, const QString &sql) const
    {
        const QString path = file(name);
        QFile::remove(path);
        test::writeSqlite(path, sql);
        return path;
    }

private slots:
    void moves_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("state");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<int>("error");

        // Three records, n = 1, 2, 3.
        QTest::newRow("fresh") << 3 << ""
                               << "1" << 1LL << 0;
        QTest::newRow("last") << 3 << "L"
                              << "3" << 3LL << 0;
        QTest::newRow("last then first") << 3 << "L F"
                                         << "1" << 3LL << 0;
        QTest::newRow("next counts") << 3 << "N"
                                     << "2" << 2LL << 0;
        QTest::newRow("next past the end") << 3 << "N N N"
                                           << "EOF" << 3LL << 0;
        QTest::newRow("next at EOF") << 3 << "N N N N"
                                     << "" << 0LL << err::NoCurrentRecord;
        QTest::newRow("previous from EOF") << 3 << "N N N P"
                                           << "3" << 3LL << 0;
        QTest::newRow("previous past the start") << 3 << "P"
                                                 << "BOF" << 1LL << 0;
        QTest::newRow("previous at BOF") << 3 << "P P"
                                         << "" << 0LL << err::NoCurrentRecord;
        QTest::newRow("next from BOF") << 3 << "P N"
                                       << "1" << 1LL << 0;
        QTest::newRow("move 0 stays") << 3 << "N M0"
                                      << "2" << 2LL << 0;
        QTest::newRow("move forward") << 3 << "M2"
                                      << "3" << 3LL << 0;
        QTest::newRow("relative moves add up") << 3 << "F M1 M1"
                                               << "3" << 3LL << 0;
        QTest::newRow("move back") << 3 << "L M-2"
                                   << "1" << 3LL << 0;
        QTest::newRow("move past the end") << 3 << "M5"
                                           << "EOF" << 3LL << 0;
        QTest::newRow("move before the start") << 3 << "N M-5"
                                               << "BOF" << 2LL << 0;
        QTest::newRow("huge moves") << 3 << "M9223372036854775807 M-9223372036854775807"
                                    << "BOF" << 3LL << 0;
        QTest::newRow("move forward from BOF") << 3 << "P M1"
                                               << "1" << 1LL << 0;
        QTest::newRow("move 0 at BOF") << 3 << "P M0"
                                       << "" << 0LL << err::NoCurrentRecord;
        QTest::newRow("move on at EOF") << 3 << "M3 M1"
                                        << "" << 0LL << err::NoCurrentRecord;
        QTest::newRow("move back at BOF") << 3 << "P M-1"
                                          << "" << 0LL << err::NoCurrentRecord;

        QTest::newRow("one: fresh") << 1 << ""
                                    << "1" << 1LL << 0;
        QTest::newRow("one: last") << 1 << "L"
                                   << "1" << 1LL << 0;
        QTest::newRow("one: next") << 1 << "N"
                                   << "EOF" << 1LL << 0;
        QTest::newRow("one: next and back") << 1 << "N P"
                                            << "1" << 1LL << 0;
        QTest::newRow("one: previous and back") << 1 << "P N"
                                                << "1" << 1LL << 0;

        QTest::newRow("empty: fresh") << 0 << ""
                                      << "BOF EOF" << 0LL << 0;
        QTest::newRow("empty: last") << 0 << "L"
                                     << "" << 0LL << err::NoCurrentRecord;
        QTest::newRow("empty: first") << 0 << "F"
                                      << "" << 0LL << err::NoCurrentRecord;
        QTest::newRow("empty: next") << 0 << "N"
                                     << "" << 0LL << err::NoCurrentRecord;
        QTest::newRow("empty: previous") << 0 << "P"
                                         << "" << 0LL << err::NoCurrentRecord;
        QTest::newRow("empty: move") << 0 << "M1"
                                     << "" << 0LL << err::NoCurrentRecord;
    }

    void moves()
    {
        QFETCH(int, rows);
        QFETCH(QString, script);
        QFETCH(QString, state);
        QFETCH(qint64, count);
        QFETCH(int, error);

        QString sql = QStringLiteral("CREATE TABLE t (n INTEGER);");
        for (int n = 1; n <= rows; ++n)
            sql += QStringLiteral("INSERT INTO t VALUES (%1);").arg(n);
        auto db = Database::openFile(database(QStringLiteral("moves.db"), sql));
        auto rs = db->openRecordSet(QStringLiteral("t"));

        QString description;
        QCOMPARE(test::errorOf([&] { runMoves(*rs, script); }, &description), error);
        if (error) {
            QVERIFY2(description.contains(u"'t'"), qPrintable(description));
            return;
        }
        QCOMPARE(stateOf(*rs), state);
        QCOMPARE(rs->recordCount(), count);
    }

    void storedOrder_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("order");

        // An index that covers every column must not decide the order.
        QTest::newRow("covering index") << "CREATE TABLE t (n TEXT); CREATE INDEX byName ON t (n);"
                                           "INSERT INTO t VALUES ('c'), ('a'), ('b');"
                                        << QStringList{u"c"_qs, u"a"_qs, u"b"_qs};
        QTest::newRow("rowid") << "CREATE TABLE t (n TEXT);"
                                  "INSERT INTO t (rowid, n) VALUES (3, 'z'), (1, 'x'), (2, 'y');"
                               << QStringList{u"x"_qs, u"y"_qs, u"z"_qs};
        QTest::newRow("without rowid: primary key")
            << "CREATE TABLE t (k INTEGER, j INTEGER, n TEXT, PRIMARY KEY (j, k)) WITHOUT ROWID;"
               "CREATE INDEX byName ON t (n);"
               "INSERT INTO t VALUES (1, 2, 'd'), (2, 1, 'b'), (1, 1, 'a'), (2, 2, 'c');"
            << QStringList{u"a"_qs, u"b"_qs, u"d"_qs, u"c"_qs};
    }

    void storedOrder()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, order);

        auto db = Database::openFile(database(QStringLiteral("order.db"), sql));
        auto rs = db->openRecordSet(QStringLiteral("t"));
        QStringList read;
        for (; !rs->eof(); rs->moveNext())
            read << rs->text(QStringLiteral("n"));
        QCOMPARE(read, order);
    }

    void values()
    {
        auto db = Database::openFile(
            database(QStringLiteral("values.db"),
                     QStringLiteral(
                         "CREATE TABLE trauki (Nosaukums TEXT, rus TEXT, ID INTEGER, "
                         "svars REAL, Picture TEXT, dati BLOB);"
                         "INSERT INTO trauki VALUES ('Kolba', 'Колба', 5, 2.5, NULL, x'00ff');"
                         "INSERT INTO trauki VALUES ('Ķīmiskā glāze', '', -7, NULL, '', NULL);")));
        auto rs = db->openRecordSet(QStringLiteral("trauki"));
        QCOMPARE(rs->fieldNames(), (QStringList{u"Nosaukums"_qs, u"rus"_qs, u"ID"_qs, u"svars"_qs,
                                                u"Picture"_qs, u"dati"_qs}));
        QCOMPARE(rs->value(QStringLiteral("Nosaukums")), QVariant(u"Kolba"_qs));
        QCOMPARE(rs->text(QStringLiteral("rus")), u"Колба"_qs);
        QCOMPARE(rs->value(QStringLiteral("ID")), QVariant(qint64(5)));
        QCOMPARE(rs->text(QStringLiteral("ID")), u"5"_qs);
        QCOMPARE(rs->value(QStringLiteral("svars")), QVariant(2.5));
        QCOMPARE(rs->value(QStringLiteral("dati")), QVariant(QByteArray("\x00\xff", 2)));
        // Field names are matched whatever their letter case.
        QCOMPARE(rs->text(QStringLiteral("NOSAUKUMS")), u"Kolba"_qs);

        // A null is not an empty text: the value tells them apart, and only the null is refused
        // as text.
        QVERIFY(!rs->value(QStringLiteral("Picture")).isValid());
        QCOMPARE_ERROR(rs->text(QStringLiteral("Picture")), err::InvalidUseOfNull, u"'Picture'");
        rs->moveNext();
        QCOMPARE(rs->text(QStringLiteral("Nosaukums")), u"Ķīmiskā glāze"_qs);
        QCOMPARE(rs->value(QStringLiteral("ID")), QVariant(qint64(-7)));
        QVERIFY(rs->value(QStringLiteral("Picture")).isValid());
        QCOMPARE(rs->text(QStringLiteral("Picture")), QString());
        QCOMPARE(rs->text(QStringLiteral("rus")), QString());
        QCOMPARE_ERROR(rs->text(QStringLiteral("svars")), err::InvalidUseOfNull, u"'trauki'");

        QCOMPARE_ERROR(rs->value(QStringLiteral("nav")), err::ItemNotFound, u"'nav'");
        // An unknown field is reported before the missing record.
        rs->moveNext();
        QCOMPARE_ERROR(rs->value(QStringLiteral("nav")), err::ItemNotFound, u"'trauki'");
        QCOMPARE_ERROR(rs->value(QStringLiteral("rus")), err::NoCurrentRecord, u"'trauki'");
    }

    void find_data()
    {
        QTest::addColumn<QString>("criterion");
        // The record found (its `n`), or "no match".
        QTest::addColumn<QString>("found");
        QTest::addColumn<qint64>("count");

        QTest::newRow("first of several, any case") << "saturs like '*VIELU GLABĀŠANAS NOTEIKUMI*'"
                                                    << "4" << 4LL;
        QTest::newRow("Latvian letters fold") << "saturs like '*ŠĶĪDUMI*'"
                                              << "6" << 6LL;
        QTest::newRow("Cyrillic letters fold") << "saturs like '*ПРАВИЛА работы*'"
                                               << "7" << 7LL;
        QTest::newRow("full case folding") << "saturs like '*STRASSE'"
                                           << "8" << 8LL;
        QTest::newRow("double quotes, keyword and field in any case")
            << "  SATURS Like \"*glabāšanas*\"  "
            << "4" << 4LL;
        QTest::newRow("bracketed field") << "[saturs] like 'ievads'"
                                         << "3" << 3LL;
        QTest::newRow("pattern covers the whole text") << "saturs like 'ievad'"
                                                       << "no match" << 12LL;
        QTest::newRow("? is one character") << "saturs like 'ievad?'"
                                            << "3" << 3LL;
        QTest::newRow("? is one code point") << "saturs like 'nots ? beigas'"
                                             << "9" << 9LL;
        QTest::newRow("# is one digit") << "saturs like 'lpp. ##'"
                                        << "10" << 10LL;
        QTest::newRow("# is not a letter") << "saturs like 'lpp. #'"
                                           << "no match" << 12LL;
        QTest::newRow("list") << "saturs like '[a-j]evads'"
                              << "3" << 3LL;
        QTest::newRow("list negated") << "saturs like '[!a-j]*'"
                                      << "4" << 4LL;
        QTest::newRow("bracketed star is a star") << "saturs like 'a[*]b'"
                                                  << "11" << 11LL;
        QTest::newRow("bare star is any run") << "saturs like 'a*b'"
                                              << "11" << 11LL;
        QTest::newRow("doubled quote") << "saturs like '*O''Brien*'"
                                       << "12" << 12LL;
        QTest::newRow("null and empty never match") << "saturs like '*'"
                                                    << "3" << 3LL;
        QTest::newRow("empty pattern matches nothing") << "saturs like ''"
                                                       << "no match" << 12LL;
        QTest::newRow("stars backtrack") << "saturs like '*n*n*i'"
                                         << "4" << 4LL;
        QTest::newRow("no match") << "saturs like '*nav tādas nodaļas*'"
                                  << "no match" << 12LL;
    }

    void find()
    {
        QFETCH(QString, criterion);
        QFETCH(QString, found);
        QFETCH(qint64, count);

        auto db = Database::openFile(
            database(QStringLiteral("find.db"),
                     QStringLiteral(
                         "CREATE TABLE noteikumi (n INTEGER, saturs TEXT);"
                         "INSERT INTO noteikumi VALUES (1, NULL), (2, ''), (3, 'ievads'),"
                         "(4, 'Vielu glabāšanas noteikumi'), (5, 'VIELU GLABĀŠANAS NOTEIKUMI II'),"
                         "(6, 'šķīdumi'), (7, 'Правила работы'), (8, 'Lielā straße'),"
                         "(9, 'nots 𝄞 beigas'), (10, 'lpp. 12'), (11, 'a*b'), (12, 'O''Brien')")));
        auto rs = db->openRecordSet(QStringLiteral("noteikumi"));
        rs->moveNext();
        rs->findFirst(criterion);
        QCOMPARE(rs->noMatch(), found == u"no match");
        // Where nothing matches, the record stays where it was.
        QCOMPARE(rs->text(QStringLiteral("n")), found == u"no match" ? u"2"_qs : found);
        QCOMPARE(rs->recordCount(), count);
    }

    void findRefused_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("mentioned");

        QTest::newRow("other operator")
            << "saturs = 'x'" << err::SyntaxErrorInExpression << "saturs = 'x'";
        QTest::newRow("unquoted pattern") << "saturs like x" << err::SyntaxErrorInExpression << "";
        QTest::newRow("open quote") << "saturs like 'x" << err::SyntaxErrorInExpression << "";
        QTest::newRow("no field") << "like 'x'" << err::SyntaxErrorInExpression << "";
        QTest::newRow("likes is not like")
            << "saturs likes 'x'" << err::SyntaxErrorInExpression << "";
        QTest::newRow("more after the pattern")
            << "saturs like 'x' and ID = 1" << err::SyntaxErrorInExpression << "";
        QTest::newRow("open list") << "saturs like '[ab'" << err::SyntaxErrorInExpression << "";
        QTest::newRow("empty") << "" << err::SyntaxErrorInExpression << "";
        QTest::newRow("unknown field")
            << "virsraksts like 'x'" << err::UnknownFieldInExpression << "'virsraksts'";
    }

    void findRefused()
    {
        QFETCH(QString, criterion);
        QFETCH(int, error);
        QFETCH(QString, mentioned);

        auto db = Database::openFile(
            database(QStringLiteral("refused.db"),
                     QStringLiteral("CREATE TABLE t (saturs TEXT); INSERT INTO t VALUES ('x');")));
        auto rs = db->openRecordSet(QStringLiteral("t"));
        QCOMPARE_ERROR(rs->findFirst(criterion), error, mentioned);
    }

    void findLongText()
    {
        // Many stars over a long text that almost matches must still end at once.
        const QString text = QString(20000, u'a');
        auto db = Database::openFile(
            database(QStringLiteral("long.db"),
                     QStringLiteral("CREATE TABLE t (saturs TEXT); INSERT INTO t VALUES ('%1');")
                         .arg(text)));
        auto rs = db->openRecordSet(QStringLiteral("t"));
        rs->findFirst(QStringLiteral("saturs like '*a*a*a*a*a*a*a*a*b'"));
        QVERIFY(rs->noMatch());
        rs->findFirst(QStringLiteral("saturs like '*a*a*a*a*a*a*a*a*'"));
        QVERIFY(!rs->noMatch());
    }

    void tables()
    {
        auto db = Database::openFile(database(
            QStringLiteral("tables.db"),
            QStringLiteral("CREATE TABLE trauki (id INTEGER PRIMARY KEY AUTOINCREMENT, x TEXT);"
                           "CREATE TABLE \"we\"\"ird\" (x TEXT); INSERT INTO \"we\"\"ird\" "
                           "VALUES ('quoted');"
                           "CREATE VIEW skats AS SELECT x FROM trauki;"
                           "CREATE TABLE aizl_zim (simbols TEXT, nozime TEXT);")));
        // sqlite_sequence, views and indexes are not tables of the handbook.
        QCOMPARE(db->tableNames(), (QStringList{u"trauki"_qs, u"we\"ird"_qs, u"aizl_zim"_qs}));
        QCOMPARE(db->openRecordSet(QStringLiteral("we\"ird"))->text(QStringLiteral("x")),
                 u"quoted"_qs);
        QVERIFY(db->openRecordSet(QStringLiteral("AIZL_ZIM"))->eof());
        QCOMPARE_ERROR(db->openRecordSet(QStringLiteral("noteikumi")), err::TableNotFound,
                       u"'noteikumi'");
        QCOMPARE_ERROR(db->openRecordSet(QStringLiteral("skats")), err::TableNotFound, db->path());
        QCOMPARE_ERROR(db->openRecordSet(QStringLiteral("trauki; DROP TABLE trauki")),
                       err::TableNotFound, u"DROP");
    }

    void close()
    {
        auto db = Database::openFile(
            database(QStringLiteral("close.db"),
                     QStringLiteral("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1), (2);")));
        auto first = db->openRecordSet(QStringLiteral("t"));
        auto second = db->openRecordSet(QStringLiteral("t"));
        // Record sets over one table move on their own.
        second->moveNext();
        QCOMPARE(first->text(QStringLiteral("n")), u"1"_qs);

        first->close();
        QCOMPARE_ERROR(first->moveNext(), err::ObjectInvalid, u"'t'");
        QCOMPARE(second->text(QStringLiteral("n")), u"2"_qs);

        db->close();
        QCOMPARE_ERROR(second->text(QStringLiteral("n")), err::ObjectInvalid, u"'t'");
        QCOMPARE_ERROR(second->recordCount(), err::ObjectInvalid, u"'t'");
        QCOMPARE_ERROR(db->openRecordSet(QStringLiteral("t")), err::ObjectInvalid, db->path());
        QCOMPARE_ERROR(db->tableNames(), err::ObjectInvalid, db->path());
        db->close();

        // A record set that outlives its database is ended with it.
        auto again = Database::openFile(file(QStringLiteral("close.db")));
        auto orphan = again->openRecordSet(QStringLiteral("t"));
        again.reset();
        QCOMPARE_ERROR(orphan->eof(), err::ObjectInvalid, u"'t'");
    }

    void notADatabase_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mentioned");

        QTest::newRow("empty file") << QByteArray() << "empty";
        QTest::newRow("text") << QByteArray("Trauki un ierīces\n") << "neither";
        QTest::newRow("ACE") << QByteArray("\x00\x01\x00\x00Standard ACE DB\x00\x02", 21) << "ACE";
        QTest::newRow("damaged SQLite")
            << QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x5a') << "format";
    }

    void notADatabase()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mentioned);

        QFile out(file(QStringLiteral("bad.mdb")));
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        QString description;
        QCOMPARE(test::errorOf([&] { Database::openFile(out.fileName()); }, &description),
                 err::UnrecognizedDatabaseFormat);
        QVERIFY2(description.contains(out.fileName()), qPrintable(description));
        QVERIFY2(description.contains(mentioned), qPrintable(description));
    }

    void lookup()
    {
        QTemporaryDir app;
        QTemporaryDir elsewhere;
        const QString cwd = QDir::currentPath();
        auto restore = qScopeGuard([&] { QDir::setCurrent(cwd); });
        QVERIFY(QDir::setCurrent(elsewhere.path()));

        QCOMPARE_ERROR(Database::open(app.path()), err::CouldNotFindFile, app.path());
        QCOMPARE_ERROR(Database::open(app.path()), err::CouldNotFindFile, elsewhere.path());

        // Found in the application's folder when the current one has none, in any letter case.
        test::writeSqlite(app.filePath(QStringLiteral("DB.MDB")),
                          QStringLiteral("CREATE TABLE app (x TEXT);"));
        QCOMPARE(Database::open(app.path())->tableNames(), QStringList{u"app"_qs});

        // The current folder comes first.
        test::writeSqlite(elsewhere.filePath(QStringLiteral("db.mdb")),
                          QStringLiteral("CREATE TABLE here (x TEXT);"));
        QCOMPARE(Database::open(app.path())->tableNames(), QStringList{u"here"_qs});

        QCOMPARE_ERROR(Database::openFile(app.filePath(QStringLiteral("nav.mdb"))),
                       err::CouldNotFindFile, u"nav.mdb");
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
