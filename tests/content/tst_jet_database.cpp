#include "content/db/database.h"
#include "content/runtime_error.h"
#include "support/error_of.h"
#include "support/jet_fixture.h"
#include "support/sqlite_fixture.h"
#include "support/test_program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolbix;
using db::Database;
using db::RecordSet;

namespace {

QString jet(const QString &name)
{
    return QDir(test::fixturesDir()).filePath(u"jet/"_qs + name);
}

// The sample handbook's db.mdb in a legacy form, "jet3" or "jet4".
QString legacyHandbook(const QString &format)
{
    return QDir(test::legacyHandbookDir(format)).filePath(QStringLiteral("db.mdb"));
}

// Every value of `field`, from the first record to the last; Null as "<null>".
QStringList column(RecordSet &rs, const QString &field)
{
    QStringList values;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QVariant value = rs.value(field);
        values << (value.isValid() ? value.toString() : QStringLiteral("<null>"));
    }
    return values;
}

// Opens the database at `path` and reads every value of every table; the error this ends in.
int errorReadingAll(const QString &path, QString *description)
{
    return test::errorOf(
        [&] {
            auto db = Database::openFile(path);
            for (const QString &table : db->tableNames()) {
                auto rs = db->openRecordSet(table);
                for (; !rs->eof(); rs->moveNext()) {
                    for (const QString &field : rs->fieldNames())
                        rs->value(field);
                }
            }
        },
        description);
}

// A legacy file as its pages lie, to find the structures a test damages.
class JetPages {
public:
    explicit JetPages(QByteArray bytes)
        : m_bytes(std::move(bytes))
        , m_jet3(m_bytes.size() > 0x14 && m_bytes[0x14] == 0)
    {
    }

    QByteArray &bytes() { return m_bytes; }
    bool jet3() const { return m_jet3; }
    qsizetype pageSize() const { return m_jet3 ? 2048 : 4096; }
    qsizetype pageCount() const { return m_bytes.size() / pageSize(); }
    qsizetype at(qsizetype page) const { return page * pageSize(); }
    int u16(qsizetype at) const { return quint8(m_bytes[at]) | quint8(m_bytes[at + 1]) << 8; }

    // The definitions of the user tables: every one but the catalogue's on page 2.
    QList<qsizetype> definitions() const
    {
        QList<qsizetype> pages;
        for (qsizetype page = 3; page < pageCount(); ++page) {
            if (m_bytes[at(page)] == 2)
                pages << page;
        }
        return pages;
    }

    // Data pages of the table defined on page `owner`, or long-value pages for "LVAL".
    QList<qsizetype> dataPages(const QByteArray &owner) const
    {
        QList<qsizetype> pages;
        for (qsizetype page = 1; page < pageCount(); ++page) {
            if (m_bytes[at(page)] == 1 && m_bytes.mid(at(page) + 4, 4) == owner)
                pages << page;
        }
        return pages;
    }

    QList<qsizetype> userDataPages() const
    {
        QList<qsizetype> pages;
        for (qsizetype definition : definitions())
            pages << dataPages(le32(quint32(definition)));
        return pages;
    }

    qsizetype rowCountAt(qsizetype page) const { return at(page) + (m_jet3 ? 8 : 12); }
    // Where row `row` of `page` begins and ends.
    std::pair<qsizetype, qsizetype> row(qsizetype page, int row) const
    {
        const qsizetype entry = rowCountAt(page) + 2 + 2 * row;
        const qsizetype end = row == 0 ? at(page + 1) : at(page) + (u16(entry - 2) & 0x1fff);
        return {at(page) + (u16(entry) & 0x1fff), end};
    }

    static QByteArray le32(quint32 value)
    {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char(value >> 8 * i);
        return bytes;
    }

private:
    QByteArray m_bytes;
    bool m_jet3;
};

// A file that passes for a Jet database in `dir`, read by a helper there made of the bash
// `script`; the helper is given the number of the socket it answers on.
QString withFakeHelper(const QTemporaryDir &dir, const QByteArray &script)
{
    QFile helper(dir.filePath(QStringLiteral("kolbix-jet")));
    if (!helper.open(QIODevice::WriteOnly))
        return {};
    helper.write("#!/bin/bash\n" + script + '\n');
    helper.close();
    helper.setPermissions(helper.permissions() | QFileDevice::ExeOwner);
    Database::setHelperDir(dir.path());

    QFile file(dir.filePath(QStringLiteral("db.mdb")));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\0'));
    return file.fileName();
}

} // namespace

// Legacy Jet files, read through the kolbix-jet helper. The expected values are those mdb-export
// shows for the same files.
class TestJetDatabase : public QObject {
    Q_OBJECT

private slots:
    void init() { Database::setHelperDir(QStringLiteral(KOLBIX_APP_DIR)); }

    void unicodeText()
    {
        KOLBIX_REQUIRE_FIXTURES();
        auto db = Database::openFile(jet(QStringLiteral("testUnicodeCompV2003.mdb")));
        QCOMPARE(db->tableNames(), QStringList{u"Table"_qs});
        auto rs = db->openRecordSet(QStringLiteral("table"));
        QCOMPARE(rs->fieldNames(), (QStringList{u"ID"_qs, u"Unicode"_qs}));
        const QStringList texts = column(*rs, QStringLiteral("Unicode"));
        QCOMPARE(texts.size(), 8);
        QCOMPARE(
            texts.mid(0, 5),
            (QStringList{
                u"only ascii chars"_qs, u"ääkkösiä"_qs, u"Мир"_qs,
                u"\u03F0\u03B1\u1F76 \u03C4\u1F79\u03C4' \u1F10\u03B3\u1F7C \u039A\u1F7B\u03F0\u03BB\u03C9\u03C0\u03B1"_qs,
                u"漢字仮名交じり文"_qs}));
        // The last text holds every character from 1 to 255, control characters included.
        QCOMPARE(texts[7].size(), 255);
        QCOMPARE(texts[7].front(), QChar(1));
        QCOMPARE(texts[7].back(), QChar(0xff));

        rs->findFirst(QStringLiteral("Unicode like '*МИР'"));
        QCOMPARE(rs->value(QStringLiteral("ID")), QVariant(qint64(3)));
        rs->findFirst(QStringLiteral("unicode like 'ÜMLAUT'"));
        QCOMPARE(rs->text(QStringLiteral("ID")), u"7"_qs);
    }

    void storedOrderOf512Rows()
    {
        KOLBIX_REQUIRE_FIXTURES();
        auto db = Database::openFile(jet(QStringLiteral("compIndexTestV2000.mdb")));
        auto rs = db->openRecordSet(QStringLiteral("Table1"));
        rs->moveLast();
        QCOMPARE(rs->recordCount(), 512);
        const QStringList agents = column(*rs, QStringLiteral("CD_AGENTE"));
        QCOMPARE(agents.mid(0, 5), (QStringList{u"19"_qs, u"27"_qs, u"35"_qs, u"43"_qs, u"60"_qs}));
        QCOMPARE(agents.mid(250, 3), (QStringList{u"3328"_qs, u"3336"_qs, u"3344"_qs}));
        QCOMPARE(agents.mid(508),
                 (QStringList{u"4812"_qs, u"4813"_qs, u"<null>"_qs, u"<null>"_qs}));
        QCOMPARE(column(*rs, QStringLiteral("DC_AGENTE")).mid(509),
                 (QStringList{u"def"_qs, u"ddd"_qs, u"efg"_qs}));
        rs->moveLast();
        QCOMPARE(test::errorOf([&] { rs->text(QStringLiteral("CD_AGENTE")); }),
                 err::InvalidUseOfNull);
    }

    void nulls()
    {
        KOLBIX_REQUIRE_FIXTURES();
        // A table whose column data2 was deleted after rows were written.
        auto db = Database::openFile(jet(QStringLiteral("overflowTestV2000.mdb")));
        auto rs = db->openRecordSet(QStringLiteral("Table1"));
        QCOMPARE(rs->fieldNames().size(), 9);
        QCOMPARE(column(*rs, QStringLiteral("data1")),
                 (QStringList{u"row1col1"_qs, u"row2col1"_qs, u"row4col1"_qs, u"<null>"_qs,
                              u"row7col1"_qs, u"<null>"_qs, u"<null>"_qs}));
        QCOMPARE(column(*rs, QStringLiteral("data3")),
                 (QStringList{u"<null>"_qs, u"row2col3"_qs, u"row4col2"_qs, u"row6col2"_qs,
                              u"<null>"_qs, u"row3col3"_qs, u"row5col2"_qs}));
        QCOMPARE(column(*rs, QStringLiteral("data9")).count(u"<null>"_qs), 6);

        // Stored order is not the order of the names, and integers keep their sign.
        auto indexed = Database::openFile(jet(QStringLiteral("testIndexPropertiesV2000.mdb")));
        auto numbers = indexed->openRecordSet(QStringLiteral("TableIgnoreNulls2"));
        QCOMPARE(column(*numbers, QStringLiteral("row")).mid(9),
                 (QStringList{u"row10"_qs, u"row3"_qs}));
        QCOMPARE(column(*numbers, QStringLiteral("data2")),
                 (QStringList{u"13"_qs, u"49"_qs, u"<null>"_qs, u"0"_qs, u"<null>"_qs, u"9087"_qs,
                              u"-3462"_qs, u"0"_qs, u"-12"_qs, u"-5453"_qs, u"-45"_qs}));
        numbers->moveFirst();
        QCOMPARE(numbers->value(QStringLiteral("data2")).typeId(), QMetaType::LongLong);
    }

    void memoNumbersAndBinary()
    {
        KOLBIX_REQUIRE_FIXTURES();
        auto db = Database::openFile(jet(QStringLiteral("test2V2000.mdb")));
        auto rs = db->openRecordSet(QStringLiteral("MSP_PROJECTS"));
        QCOMPARE(rs->fieldNames().size(), 74);
        const QString author = rs->text(QStringLiteral("PROJ_PROP_AUTHOR"));
        QCOMPARE(author.size(), 348);
        QVERIFY(author.startsWith(u"Jon Iles this is a a vawesrasoih"));
        QCOMPARE(rs->value(QStringLiteral("PROJ_OPT_MINUTES_PER_WEEK")), QVariant(qint64(2400)));
        QCOMPARE(rs->value(QStringLiteral("PROJ_OPT_CURRENCY_DIGITS")), QVariant(qint64(2)));
        QCOMPARE(rs->value(QStringLiteral("PROJ_OPT_CALC_ACT_COSTS")), QVariant(true));
        QCOMPARE(rs->text(QStringLiteral("PROJ_OPT_MULT_CRITICAL_PATHS")), u"False"_qs);
        QCOMPARE(rs->value(QStringLiteral("PROJ_OPT_DEF_OVT_RATE")), QVariant(0.0));
        QCOMPARE(rs->text(QStringLiteral("PROJ_OPT_CURRENCY_SYMBOL")), u"£"_qs);
        QCOMPARE(rs->text(QStringLiteral("PROJ_INFO_CURRENT_DATE")), u"2006-02-03 08:00:00"_qs);
        QCOMPARE(rs->text(QStringLiteral("PROJ_DATA_SOURCE")), u"Z:\\temp\\Project1.mpd"_qs);
        QVERIFY(!rs->value(QStringLiteral("PROJ_PROP_CATEGORY")).isValid());
        const QByteArray ole = rs->value(QStringLiteral("RESERVED_BINARY_DATA")).toByteArray();
        QCOMPARE(ole.size(), 22970);
        QVERIFY(ole.startsWith(QByteArrayView("\x15\x1c\x2d\x00", 4)));
    }

    // One reader serves every table of an open file, in any order and more than once.
    void severalTables()
    {
        KOLBIX_REQUIRE_FIXTURES();
        auto db = Database::openFile(jet(QStringLiteral("testIndexPropertiesV2000.mdb")));
        const QList<QPair<QString, int>> reads{{u"TableIgnoreNulls1"_qs, 10},
                                               {u"TableIgnoreNulls2"_qs, 11},
                                               {u"TableIgnoreNulls1"_qs, 10}};
        for (const auto &[table, count] : reads) {
            auto rs = db->openRecordSet(table);
            rs->moveLast();
            QCOMPARE(rs->recordCount(), count);
        }
    }

    void emptyDatabase()
    {
        KOLBIX_REQUIRE_FIXTURES();
        auto db = Database::openFile(jet(QStringLiteral("emptyJet4.mdb")));
        QVERIFY(db->tableNames().isEmpty());
        QCOMPARE(test::errorOf([&] { db->openRecordSet(QStringLiteral("Table1")); }),
                 err::TableNotFound);
    }

    void damaged_data()
    {
        QTest::addColumn<QString>("path");
        KOLBIX_FIXTURE_ROWS();

        const QDir dir(jet(QStringLiteral("damaged")));
        const QStringList files = dir.entryList({u"*.mdb"_qs}, QDir::Files, QDir::Name);
        QVERIFY(files.size() >= 10);
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << dir.filePath(file);
    }

    void damaged()
    {
        KOLBIX_REQUIRE_FIXTURES();
        QFETCH(QString, path);

        QString description;
        QCOMPARE(errorReadingAll(path, &description), err::UnrecognizedDatabaseFormat);
        QVERIFY2(description.contains(path), qPrintable(description));
    }

    // One structure of an intact file damaged at a time, each in a way libmdb itself reads
    // without complaint: the values would come back wrong instead of refused.
    void damagedStructure_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mentioned");
        KOLBIX_FIXTURE_ROWS();

        // The table's one row fills page 60 from byte 3744 to the end.
        constexpr qint64 row = 60 * 4096 + 3744;
        // Its null mask marks the empty memo PROJ_POOL_ATTACHED_TO as present.
        QTest::newRow("memo without its header")
            << row + 345 << QByteArray("\xb9")
            << "'PROJ_POOL_ATTACHED_TO' in table 'MSP_PROJECTS' is shorter than its header";
        // The memo PROJ_PROP_AUTHOR lies on page 59; now it points at the table's data page.
        QTest::newRow("memo on a data page")
            << row + 167 << QByteArray("\x3c")
            << "'PROJ_PROP_AUTHOR' in table 'MSP_PROJECTS' points to a page that holds no memo";
        // The table of variable-length offsets ends PROJ_NAME ("Project1" in UTF-16) one byte
        // short.
        QTest::newRow("text of odd length")
            << row + 336 << QByteArray("\xa1")
            << "'PROJ_NAME' in table 'MSP_PROJECTS' is not valid text";
        // The '1' of "Project1" turns into half of a surrogate pair.
        QTest::newRow("text with half a character")
            << row + 160 << QByteArray("\x00\xd8", 2)
            << "'PROJ_NAME' in table 'MSP_PROJECTS' is not valid text";
    }

    void damagedStructure()
    {
        KOLBIX_REQUIRE_FIXTURES();
        QFETCH(qint64, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mentioned);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("db.mdb"));
        QVERIFY(QFile::copy(jet(QStringLiteral("test2V2000.mdb")), path));
        QFile file(path);
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(offset));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();

        auto db = Database::openFile(path);
        QString description;
        QCOMPARE(
            test::errorOf([&] { db->openRecordSet(QStringLiteral("MSP_PROJECTS")); }, &description),
            err::UnrecognizedDatabaseFormat);
        QVERIFY2(description.contains(path), qPrintable(description));
        QVERIFY2(description.contains(mentioned), qPrintable(description));
    }

    // The sample handbook's legacy files, each damaged at one structure the reader relies on.
    // libmdb would read most of them without a word, or loop, or crash.
    void damagedHandbook_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("mentioned");

        const QList<std::pair<const char *, const char *>> damages{
            {"cut short", "the map of the pages of its catalogue"},
            {"cut to its header page", "catalogue"},
            {"row offset into the offset table", "row offsets of a data page"},
            // libmdb stops at such a row by itself, leaving the table short.
            {"column count of a row", "rows, but only"},
            {"count of a row's variable-length values", "row of table"},
            {"unknown column type", "the definition of table"},
            {"column name with a dot", "the definition of table"},
            {"one row more than stored", "rows, but only"},
            {"long-value page without its mark", "holds no memo or OLE values"},
            {"catalogue properties without their mark", "the properties of"},
            {"catalogue entry past the end", "the columns of table"},
            {"usage map past the rows of its page", "the map of the pages of table"},
        };
        for (const char *format : {"jet3", "jet4"}) {
            for (const auto &[damage, mentioned] : damages)
                QTest::addRow("%s %s", format, damage) << format << damage << mentioned;
        }
        // Jet 3 text is single bytes, any of which reads as some character.
        QTest::newRow("jet4 text with half a character") << "jet4"
                                                         << "text with half a character"
                                                         << "is not valid text";
    }

    void damagedHandbook()
    {
        QFETCH(QString, format);
        QFETCH(QString, damage);
        QFETCH(QString, mentioned);

        QFile intact(legacyHandbook(format));
        QVERIFY(intact.open(QIODevice::ReadOnly));
        JetPages file(intact.readAll());
        QByteArray &bytes = file.bytes();
        const qsizetype dataPage = file.userDataPages().value(0);
        const auto [rowStart, rowEnd] = file.row(dataPage, 0);
        const int width = file.jet3() ? 1 : 2;
        const qsizetype definition = file.definitions().value(0);
        const qsizetype firstColumn = file.at(definition) + (file.jet3() ? 43 : 63);
        if (damage == u"cut short") {
            bytes.resize(bytes.size() / 2);
        } else if (damage == u"cut to its header page") {
            bytes.resize(file.pageSize());
        } else if (damage == u"row offset into the offset table") {
            bytes[file.rowCountAt(dataPage) + 2] = char(file.jet3() ? 8 : 12);
            bytes[file.rowCountAt(dataPage) + 3] = 0;
        } else if (damage == u"column count of a row") {
            bytes[rowStart] = char(0xfe);
        } else if (damage == u"count of a row's variable-length values") {
            const int mask = (int(quint8(bytes[rowStart])) + 7) / 8;
            bytes[rowEnd - mask - width] = char(0xfe);
        } else if (damage == u"unknown column type") {
            bytes[firstColumn] = char(0x42);
        } else if (damage == u"column name with a dot") {
            const int columns = file.u16(file.at(definition) + (file.jet3() ? 25 : 45));
            bytes[firstColumn + columns * (file.jet3() ? 18 : 25) + width] = '.';
        } else if (damage == u"one row more than stored") {
            bytes[file.at(definition) + (file.jet3() ? 12 : 16)] += 1;
        } else if (damage == u"long-value page without its mark") {
            const qsizetype lval = file.dataPages("LVAL").value(0);
            QVERIFY(lval > 0);
            bytes[file.at(lval) + 4] = 'X';
        } else if (damage == u"catalogue properties without their mark") {
            const qsizetype mark =
                bytes.indexOf(file.jet3() ? QByteArray("KKD\0", 4) : QByteArray("MR2\0", 4));
            QVERIFY(mark > 0);
            bytes[mark] = 'X';
        } else if (damage == u"text with half a character") {
            // A Russian name, which Jet 4 keeps as plain UCS-2 (fewer bytes than compressed),
            // its first character turned into the first half of a surrogate pair.
            const QString name = Database::openFile(test::sampleHandbookDir() + u"/db.mdb"_qs)
                                     ->openRecordSet(QStringLiteral("trauki"))
                                     ->text(QStringLiteral("rus"));
            const qsizetype at = bytes.indexOf(
                QByteArray(reinterpret_cast<const char *>(name.utf16()), name.size() * 2));
            QVERIFY(at > 0);
            bytes[at + 1] = char(0xd8);
        } else if (damage == u"usage map past the rows of its page") {
            // A table's usage map is a row that its definition points to (page << 8 | row).
            // One past the rows of its page, the row lies between two unused entries of the
            // offset table: a row of no bytes, which libmdb took for a map and followed.
            const qsizetype pointer = file.at(definition) + (file.jet3() ? 35 : 55);
            const qsizetype mapPage = file.u16(pointer + 1) | quint8(bytes[pointer + 3]) << 16;
            const int rows = file.u16(file.rowCountAt(mapPage));
            QCOMPARE(file.u16(file.rowCountAt(mapPage) + 2 + 2 * rows), 0);
            QCOMPARE(file.u16(file.rowCountAt(mapPage) + 4 + 2 * rows), 0);
            bytes[pointer] = char(rows + 1);
        } else if (damage == u"catalogue entry past the end") {
            // The catalogue's second row is the first user table's; its first column, Id, is
            // the page of the table's definition.
            const qsizetype catalogue = file.dataPages(JetPages::le32(2)).value(0);
            const qsizetype entry = file.row(catalogue, 1).first + width;
            bytes.replace(entry, 4, JetPages::le32(0x00fffff0));
        }

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("db.mdb"));
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(bytes);
        damaged.close();
        QString description;
        QCOMPARE(errorReadingAll(path, &description), err::UnrecognizedDatabaseFormat);
        QVERIFY2(description.contains(path), qPrintable(description));
        QVERIFY2(description.contains(mentioned), qPrintable(description));
    }

    // Whichever page of the file is lost, reading it ends in the error: every page of the
    // files the writer makes holds something the tables need.
    void pageZeroed_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<qsizetype>("page");
        for (const char *format : {"jet3", "jet4"}) {
            const qsizetype pages = QFileInfo(legacyHandbook(QString::fromLatin1(format))).size() /
                                    (format == std::string_view("jet3") ? 2048 : 4096);
            for (qsizetype page = 0; page < pages; ++page)
                QTest::addRow("%s page %lld", format, qlonglong(page)) << format << page;
        }
    }

    void pageZeroed()
    {
        QFETCH(QString, format);
        QFETCH(qsizetype, page);
        QFile intact(legacyHandbook(format));
        QVERIFY(intact.open(QIODevice::ReadOnly));
        JetPages file(intact.readAll());
        file.bytes().replace(file.at(page), file.pageSize(), QByteArray(file.pageSize(), '\0'));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("db.mdb"));
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(file.bytes());
        damaged.close();
        QString description;
        QCOMPARE(errorReadingAll(path, &description), err::UnrecognizedDatabaseFormat);
        QVERIFY2(description.contains(path), qPrintable(description));
    }

    // A memo over three long-value pages whose middle piece points back to its first: the
    // reader stops at the memo's length.
    void longValueChainThatLoops()
    {
        QTemporaryDir dir;
        const QString sqlite = dir.filePath(QStringLiteral("long.sqlite"));
        test::writeSqlite(sqlite, QStringLiteral("CREATE TABLE t (m LONGTEXT);"
                                                 "INSERT INTO t VALUES ('%1');")
                                      .arg(QStringLiteral("Ā").repeated(6000)));
        const QString path = dir.filePath(QStringLiteral("db.mdb"));
        const QString failure = test::writeJet(sqlite, path);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        JetPages pages(file.readAll());
        // The pieces are written last first: the last long-value page holds the beginning.
        const QList<qsizetype> lval = pages.dataPages("LVAL");
        QCOMPARE(lval.size(), 3);
        QVERIFY(file.seek(pages.row(lval[1], 0).first));
        file.write(JetPages::le32(quint32(lval.last() << 8)));
        file.close();

        QString description;
        QCOMPARE(errorReadingAll(path, &description), err::UnrecognizedDatabaseFormat);
        QVERIFY2(description.contains(path), qPrintable(description));
        QVERIFY2(description.contains(u"do not add up"), qPrintable(description));
    }

    void helperFailures_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("mentioned");

        QTest::newRow("hangs") << QByteArray("exec sleep 60") << "longer than 10 seconds";
        QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << "fail";
        QTest::newRow("answers nonsense") << QByteArray("printf 'nonsense' >&$1") << "no answer";
        QTest::newRow("stops halfway")
            << QByteArray("printf 'KJE3T\\005\\000\\000\\000Ta' >&$1") << "incomplete";
        QTest::newRow("says why") << QByteArray(
                                         "printf 'KJE3E\\007\\000\\000\\000broken!' >&$1; exit 1")
                                  << "broken!";
        QTest::newRow("talks only on stdout")
            << QByteArray("printf 'KJE3D\\010\\000\\000\\000\\0\\0\\0\\0\\0\\0\\0\\0'")
            << "no answer";
    }

    void helperFailures()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, mentioned);

        QTemporaryDir dir;
        const QString path = withFakeHelper(dir, script);
        QString description;
        QCOMPARE(test::errorOf([&] { Database::openFile(path); }, &description),
                 err::UnrecognizedDatabaseFormat);
        QVERIFY2(description.contains(path), qPrintable(description));
        QVERIFY2(description.contains(mentioned), qPrintable(description));
    }

    // A reader that failed has ended; the next table asked for starts a new one, which lists
    // the tables again before it answers.
    void helperStartsAgainAfterFailure()
    {
        QTemporaryDir dir;
        const QString path = withFakeHelper(
            dir,
            "runs=$(cat \"$0.runs\" 2>/dev/null || echo 0); echo $((runs + 1)) > \"$0.runs\"\n"
            "printf 'KJE3T\\001\\000\\000\\000AD\\010\\000\\000\\000\\001\\000\\000\\000\\000\\000"
            "\\000\\000' >&$1\n"
            "head -c 5 <&$1 >/dev/null\n"
            "if [ \"$runs\" = 0 ]; then printf 'E\\004\\000\\000\\000gone' >&$1; exit 1; fi\n"
            "printf "
            "'C\\003\\000\\000\\000tx\\000R\\011\\000\\000\\000\\001\\004\\000\\000\\000textD"
            "\\010\\000\\000\\000\\001\\000\\000\\000\\000\\000\\000\\000' >&$1\n"
            "cat <&$1 >/dev/null");
        auto db = Database::openFile(path);
        QString description;
        QCOMPARE(test::errorOf([&] { db->openRecordSet(QStringLiteral("A")); }, &description),
                 err::UnrecognizedDatabaseFormat);
        QVERIFY2(description.contains(u"gone"), qPrintable(description));
        auto rs = db->openRecordSet(QStringLiteral("A"));
        QCOMPARE(rs->text(QStringLiteral("x")), u"text"_qs);
    }

    void helperMissing()
    {
        QTemporaryDir empty;
        Database::setHelperDir(empty.path());
        QString description;
        QCOMPARE(
            test::errorOf([&] { Database::openFile(legacyHandbook(u"jet4"_qs)); }, &description),
            err::FileNotFound);
        QVERIFY2(description.contains(u"kolbix-jet"), qPrintable(description));
    }
};

QTEST_GUILESS_MAIN(TestJetDatabase)
#include "tst_jet_database.moc"
