#include "content/db/database.h"
#include "content/rtf/code_pages.h"
#include "support/jet_fixture.h"
#include "support/sqlite_fixture.h"
#include "support/test_program.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolbix;

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(60'000)) {
        result.err = process.errorString();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QString tool()
{
    return QDir(test::sampleHandbookDir()).filePath(QStringLiteral("kolbix-content"));
}

QString sampleDatabase()
{
    return QDir(test::sampleHandbookDir()).filePath(QStringLiteral("db.mdb"));
}

QString legacyDatabase(const QString &format)
{
    return QDir(test::legacyHandbookDir(format)).filePath(QStringLiteral("db.mdb"));
}

Run dump(const QString &database, const QString &table)
{
    return run(tool(), {QStringLiteral("dump"), database, table});
}

// mdb-export in kolbix-content dump's form: tab-separated under a header line, escaped, Null as
// \N, dates in ISO order.
Run mdbExport(const QString &database, const QString &table)
{
    const QString date = QStringLiteral("%Y-%m-%d %H:%M:%S");
    return run(QStringLiteral("mdb-export"),
               {QStringLiteral("-d"), QStringLiteral("\t"), QStringLiteral("-Q"),
                QStringLiteral("-e"), QStringLiteral("-0"), QStringLiteral("\\N"),
                QStringLiteral("-D"), date, QStringLiteral("-T"), date, database, table});
}

// `text` as a Jet 3 file in code page 1257 holds it: what the code page lacks (the Russian
// names) is '?', as Access 97 stored it.
QString inCodePage1257(const QString &text)
{
    static const QString held = [] {
        const rtf::ByteDecoder decoder(1257);
        QString chars;
        for (int byte = 1; byte < 256; ++byte)
            chars += QChar(decoder.decode(static_cast<unsigned char>(byte)));
        return chars;
    }();
    QString result = text;
    for (QChar &ch : result) {
        if (!held.contains(ch) && ch != u'\n' && ch != u'\t')
            ch = u'?';
    }
    return result;
}

QStringList sampleTables()
{
    return db::Database::openFile(sampleDatabase())->tableNames();
}

// A table of every column type the writer knows, declared as kolbix-content convert declares
// them, with a row of values, a row of Nulls and a row at the types' edges.
const char *const everyType = R"(
    CREATE TABLE visi (l INTEGER, i SMALLINT, b TINYINT, yes BIT, s REAL, d DOUBLE, c CURRENCY,
                       t DATETIME, g GUID, bin VARBINARY(16), txt TEXT(50), m LONGTEXT,
                       o LONGBINARY);
    INSERT INTO visi VALUES (-7, -300, 200, 1, 0.1, 3.25, 12.5, '2024-03-01 12:30:00',
                             '{12345678-9ABC-DEF0-1234-56789ABCDEF0}', x'00ff10', 'Kolba ar ķīli',
                             'Ūdens', x'0102');
    INSERT INTO visi VALUES (NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                             NULL);
    INSERT INTO visi VALUES (2147483647, -32768, 255, 1, -1.5, 1e300, -0.0001,
                             '1999-12-31 23:59:59', '{00000000-0000-0000-0000-000000000001}', x'',
                             '', '', x'');
    CREATE TABLE garas (n INTEGER, m LONGTEXT);
)";

// Memos of every length the writer stores apart: in the row, in one long-value row, and in a
// chain of them over several pages.
QString memoOf(int row)
{
    switch (row) {
    case 0:
        return QStringLiteral("īss");
    case 1:
        return QStringLiteral("Šķīdums ").repeated(200);
    default:
        return QStringLiteral("Ā").repeated(3000) + QStringLiteral("ž").repeated(5000);
    }
}

QString writeEveryType(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("types.sqlite"));
    QString sql = QString::fromUtf8(everyType);
    for (int row = 0; row < 3; ++row)
        sql += QStringLiteral("INSERT INTO garas VALUES (%1, '%2');").arg(row).arg(memoOf(row));
    test::writeSqlite(path, sql);
    return path;
}

} // namespace

// The sample handbook in its legacy forms, written by the project's own Jet writer and read by
// libmdb's tools, by the program's reader and by kolbix-content.
class TestLegacyHandbook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { db::Database::setHelperDir(test::sampleHandbookDir()); }

    void sameTables_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("table");
        for (const char *format : {"jet3", "jet4"}) {
            for (const QString &table : sampleTables())
                QTest::addRow("%s %s", format, qPrintable(table)) << format << table;
        }
    }

    // mdb-export reading the legacy file gives the rows of the SQLite handbook, which proves
    // the writer; kolbix-content dump gives them too, which proves the reader.
    void sameTables()
    {
        QFETCH(QString, format);
        QFETCH(QString, table);
        const Run sample = dump(sampleDatabase(), table);
        QCOMPARE(sample.exitCode, 0);
        const QString expected = format == u"jet3" ? inCodePage1257(sample.out) : sample.out;

        const Run exported = mdbExport(legacyDatabase(format), table);
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        QCOMPARE(exported.out, expected);
        const Run dumped = dump(legacyDatabase(format), table);
        QVERIFY2(dumped.exitCode == 0, qPrintable(dumped.err));
        QCOMPARE(dumped.out, expected);
    }

    void folderIsWhole_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("version");
        QTest::newRow("jet3") << "jet3"
                              << "JET3";
        QTest::newRow("jet4") << "jet4"
                              << "JET4";
    }

    void folderIsWhole()
    {
        QFETCH(QString, format);
        QFETCH(QString, version);
        QCOMPARE(run(QStringLiteral("mdb-ver"), {legacyDatabase(format)}).out.trimmed(), version);
        QCOMPARE(db::Database::openFile(legacyDatabase(format))->tableNames(), sampleTables());
        const Run check = run(tool(), {QStringLiteral("check"), test::legacyHandbookDir(format)});
        QVERIFY2(check.exitCode == 0, qPrintable(check.out + check.err));
    }

    // Jet 3 keeps text in the code page its header names; the Latvian letters come back.
    void jet3LatvianLetters()
    {
        const auto sample = db::Database::openFile(sampleDatabase());
        const auto legacy = db::Database::openFile(legacyDatabase(QStringLiteral("jet3")));
        const QString latvian = QStringLiteral("āčēģīķļņšūžĀČĒĢĪĶĻŅŠŪŽ");
        QString seen;
        for (const QString &table : {QStringLiteral("noteikumi"), QStringLiteral("aizl_zim")}) {
            const auto expected = sample->openRecordSet(table);
            const auto actual = legacy->openRecordSet(table);
            for (; !expected->eof(); expected->moveNext(), actual->moveNext()) {
                for (const QString &field : expected->fieldNames()) {
                    const QVariant value = expected->value(field);
                    if (value.typeId() == QMetaType::QString)
                        QCOMPARE(actual->value(field), QVariant(inCodePage1257(value.toString())));
                    else
                        QCOMPARE(actual->value(field), value);
                    for (QChar ch : value.toString()) {
                        if (latvian.contains(ch) && !seen.contains(ch))
                            seen += ch;
                    }
                }
            }
        }
        QVERIFY2(seen.size() >= 8, qPrintable(seen));
    }

    void everyColumnType_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("jet3") << QStringList{u"--jet3"_qs};
        QTest::newRow("jet4") << QStringList{u"--jet4"_qs};
        QTest::newRow("jet4 uncompressed") << QStringList{u"--jet4"_qs, u"--uncompressed"_qs};
    }

    void everyColumnType()
    {
        QFETCH(QStringList, options);
        QTemporaryDir dir;
        const QString mdb = dir.filePath(QStringLiteral("types.mdb"));
        const QString failure = test::writeJet(writeEveryType(dir), mdb, options);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        const auto db = db::Database::openFile(mdb);
        const auto rs = db->openRecordSet(QStringLiteral("visi"));
        QCOMPARE(rs->fieldTypes(), (QStringList{u"INTEGER"_qs, u"SMALLINT"_qs, u"TINYINT"_qs,
                                                u"BIT"_qs, u"REAL"_qs, u"DOUBLE"_qs, u"CURRENCY"_qs,
                                                u"DATETIME"_qs, u"GUID"_qs, u"VARBINARY(16)"_qs,
                                                u"TEXT(50)"_qs, u"LONGTEXT"_qs, u"LONGBINARY"_qs}));
        const QList<QVariantList> rows{
            {qint64(-7), qint64(-300), qint64(200), true, 0.1, 3.25, 12.5,
             u"2024-03-01 12:30:00"_qs, u"{12345678-9ABC-DEF0-1234-56789ABCDEF0}"_qs,
             QByteArray("\x00\xff\x10", 3), u"Kolba ar ķīli"_qs, u"Ūdens"_qs,
             QByteArray("\x01\x02")},
            {QVariant(), QVariant(), QVariant(), false, QVariant(), QVariant(), QVariant(),
             QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
            {qint64(2147483647), qint64(-32768), qint64(255), true, -1.5, 1e300, -0.0001,
             u"1999-12-31 23:59:59"_qs, u"{00000000-0000-0000-0000-000000000001}"_qs,
             QByteArray(""), u""_qs, u""_qs, QByteArray("")},
        };
        const QStringList fields = rs->fieldNames();
        for (const QVariantList &row : rows) {
            QVERIFY(!rs->eof());
            for (qsizetype f = 0; f < fields.size(); ++f) {
                QVERIFY2(rs->value(fields[f]) == row[f] &&
                             rs->value(fields[f]).typeId() == row[f].typeId(),
                         qPrintable(fields[f] + u": "_qs + rs->value(fields[f]).toString()));
            }
            rs->moveNext();
        }
        QVERIFY(rs->eof());

        // libmdb names every type as Access does...
        QStringList schema;
        const QRegularExpression column(QStringLiteral("^\\s*\\[(\\w+)\\]\\s+(.*?),?\\s*$"));
        for (const QString &line :
             run(QStringLiteral("mdb-schema"), {mdb, QStringLiteral("access")}).out.split(u'\n')) {
            if (const QRegularExpressionMatch match = column.match(line); match.hasMatch())
                schema << match.captured(1) + u' ' + match.captured(2);
        }
        QCOMPARE(schema.mid(0, 13),
                 (QStringList{u"l Long Integer"_qs, u"i Integer"_qs, u"b Byte"_qs,
                              u"yes Boolean NOT NULL"_qs, u"s Single"_qs, u"d Double"_qs,
                              u"c Currency"_qs, u"t DateTime"_qs, u"g Replication ID"_qs,
                              u"bin Binary"_qs, u"txt Text (50)"_qs, u"m Memo/Hyperlink (255)"_qs,
                              u"o OLE (255)"_qs}));
        // ... and reads every value but Binary ones, which it leaves out, and writes a GUID
        // without its last dash.
        const QStringList exported = mdbExport(mdb, QStringLiteral("visi")).out.split(u'\n');
        QCOMPARE(exported.value(1),
                 u"-7\t-300\t200\t1\t0.1\t3.25\t12.5000\t2024-03-01 12:30:00\t"
                 u"{12345678-9ABC-DEF0-123456789ABCDEF0}\t\\N\tKolba ar ķīli\tŪdens\t\x01\x02"_qs);
        QCOMPARE(exported.value(2),
                 u"\\N\t\\N\t\\N\t0\t\\N\t\\N\t\\N\t\\N\t\\N\t\\N\t\\N\t\\N\t\\N"_qs);

        const auto memos = db->openRecordSet(QStringLiteral("garas"));
        for (int row = 0; row < 3; ++row, memos->moveNext())
            QCOMPARE(memos->text(QStringLiteral("m")), memoOf(row));
        const QStringList exportedMemos = mdbExport(mdb, QStringLiteral("garas")).out.split(u'\n');
        for (int row = 0; row < 3; ++row)
            QCOMPARE(exportedMemos.value(row + 1), QString::number(row) + u'\t' + memoOf(row));
    }

    // A legacy handbook converted to SQLite reads as the handbook it was written from.
    void convertRoundTrip_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("jet3") << "jet3";
        QTest::newRow("jet4") << "jet4";
    }

    void convertRoundTrip()
    {
        QFETCH(QString, format);
        QTemporaryDir dir;
        const QString converted = dir.filePath(QStringLiteral("new.mdb"));
        const Run convert =
            run(tool(), {QStringLiteral("convert"), legacyDatabase(format), converted});
        QVERIFY2(convert.exitCode == 0, qPrintable(convert.err));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"new.mdb"_qs});
        QCOMPARE(db::Database::openFile(converted)->tableNames(), sampleTables());
        for (const QString &table : sampleTables()) {
            const QString expected = dump(sampleDatabase(), table).out;
            QCOMPARE(dump(converted, table).out,
                     format == u"jet3" ? inCodePage1257(expected) : expected);
        }
    }

    // Every column type, Null and stored row order survive SQLite → Jet → SQLite, declared
    // types included.
    void convertKeepsTypes()
    {
        QTemporaryDir dir;
        const QString original = writeEveryType(dir);
        const QString legacy = dir.filePath(QStringLiteral("old.mdb"));
        const QString converted = dir.filePath(QStringLiteral("new.mdb"));
        const QString failure = test::writeJet(original, legacy);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(run(tool(), {QStringLiteral("convert"), legacy, converted}).exitCode, 0);
        for (const QString &table : {QStringLiteral("visi"), QStringLiteral("garas")}) {
            QCOMPARE(dump(converted, table).out, dump(original, table).out);
            QCOMPARE(db::Database::openFile(converted)->openRecordSet(table)->fieldTypes(),
                     db::Database::openFile(original)->openRecordSet(table)->fieldTypes());
        }
    }

    // A file that cannot be read whole leaves nothing behind, not even part of the tables.
    void convertLeavesNothingOnFailure()
    {
        QTemporaryDir dir;
        const QString damaged = dir.filePath(QStringLiteral("old.mdb"));
        QVERIFY(QFile::copy(legacyDatabase(u"jet4"_qs), damaged));
        QFile file(damaged);
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The last table written says it holds one row more than it does: the tables before
        // it are read and written before the failure.
        const QByteArray bytes = file.readAll();
        qint64 lastDefinition = -1;
        for (qint64 page = 3; page * 4096 < bytes.size(); ++page) {
            if (bytes[page * 4096] == 2)
                lastDefinition = page;
        }
        QVERIFY(lastDefinition > 0);
        QVERIFY(file.seek(lastDefinition * 4096 + 16));
        QCOMPARE(file.write(QByteArray(1, char(bytes[lastDefinition * 4096 + 16] + 1))), 1);
        file.close();
        const QString target = dir.filePath(QStringLiteral("new.mdb"));
        const Run convert = run(tool(), {QStringLiteral("convert"), damaged, target});
        QCOMPARE(convert.exitCode, 1);
        QVERIFY2(convert.err.contains(u"3343") && convert.err.contains(damaged),
                 qPrintable(convert.err));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"old.mdb"_qs});
    }
};

QTEST_GUILESS_MAIN(TestLegacyHandbook)
#include "tst_legacy_handbook.moc"
