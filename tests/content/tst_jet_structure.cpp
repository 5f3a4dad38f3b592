/*
 * Tests the Jet structure checks on small hand-built byte images. The checks cover the row offset
 * tables and row extents of data pages, Jet 4 text decoding, usage maps against an eight-page
 * file, and property record blobs. le16 and le32 write little-endian values, and dataPage and
 * properties assemble pages and blobs from them. Each _data function pairs a fixture with the
 * expected verdict, and the slot of the same name fetches it and compares the result.
 */
#include "content/db/jet_helper/jet_structure.h"

#include <QtTest>

using namespace kolbix::jet;

namespace {

Bytes bytesOf(const QByteArray &array)
{
    // Reinterprets the array's chars as unsigned bytes over its full size, so embedded zero bytes
    // are kept.
    return Bytes(reinterpret_cast<const unsigned char *>(array.constData()),
                 std::size_t(array.size()));
}

QByteArray le16(int value)
{
    // Low byte first; >> binds tighter than &, so 0x8030 gives the bytes 0x30, 0x80.
    return QByteArray(1, char(value & 0xff)) + char(value >> 8 & 0xff);
}

QByteArray le32(int value)
{
    // Low half, then high half: 0x91 gives 91 00 00 00.
    return le16(value & 0xffff) + le16(value >> 16 & 0xffff);
}

// A 64-byte data page whose row offset table (after the 12-byte header of a Jet 4 page)
// holds `entries`.
QByteArray dataPage(const QList<int> &entries, int count = -1)
{
    QByteArray bytes(12, '\1');
    // A count larger than the entries claims rows whose offsets are not written, which is how the
    // table is made to run past the page.
    bytes += le16(count < 0 ? int(entries.size()) : count);
    for (int entry : entries)
        bytes += le16(entry);
    // Pads with zeros to the 64-byte page size that every rowExtent end below is measured against.
    return bytes.leftJustified(64, '\0');
}

// Property records: the names `names`, then one block of values for `owner`, each value a
// record of (name index, value).
QByteArray properties(const QList<QByteArray> &names, const QByteArray &owner,
                      const QList<QPair<int, QByteArray>> &values)
{
    QByteArray nameBlock;
    for (const QByteArray &name : names)
        nameBlock += le16(int(name.size())) + name;
    // The length counts its own 4 bytes and the 2-byte owner length, hence 6 plus the owner.
    QByteArray valueBlock = le32(6 + int(owner.size())) + le16(int(owner.size())) + owner;
    for (const auto &[index, value] : values)
        valueBlock += le16(8 + int(value.size())) + '\0' + '\4' + le16(index) +
                      le16(int(value.size())) + value;
    // Each block's 32-bit length again includes its own 6-byte header; the name block carries the
    // word 0x80, the value block 0.
    return QByteArray("MR2\0", 4) + le32(6 + int(nameBlock.size())) + le16(0x80) + nameBlock +
           le32(6 + int(valueBlock.size())) + le16(0) + valueBlock;
}

} // namespace

class TestJetStructure : public QObject {
    Q_OBJECT

private slots:
    void rowOffsets_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("consistent");

        // The table ends at 12 + 2 + 2 * 2 = 18; row 0 spans 48 to 64 and row 1 spans 32 to 48.
        QTest::newRow("rows from the end") << dataPage({48, 32}) << true;
        // The top bit is a flag and is masked off, so the row still starts at 48.
        QTest::newRow("deleted row in its place") << dataPage({48 | 0x8000, 32}) << true;
        QTest::newRow("empty page") << dataPage({}) << true;
        // 15 lies inside the header and offset table, which end at 16.
        QTest::newRow("row in the offset table") << dataPage({15}) << false;
        // Each later row must lie below the one before; here row 1 would run from 48 over row 0.
        QTest::newRow("rows overlapping") << dataPage({32, 48}) << false;
        QTest::newRow("row past the page") << dataPage({65}) << false;
        // Thirty entries need 14 + 60 = 74 bytes, more than the 64-byte page.
        QTest::newRow("table past the page") << dataPage({}, 30) << false;
    }

    void rowOffsets()
    {
        QFETCH(QByteArray, page);
        QFETCH(bool, consistent);
        QCOMPARE(rowOffsetsConsistent(bytesOf(page), 12), consistent);
        // Row 0 has an extent only on a consistent page whose count at offset 12 is at least one.
        QCOMPARE(rowExtent(bytesOf(page), 12, 0).has_value(),
                 consistent && u16(bytesOf(page), 12) > 0);
    }

    void rowExtents()
    {
        const QByteArray twoRows = dataPage({48 | 0x8000, 32});
        const std::optional<RowExtent> first = rowExtent(bytesOf(twoRows), 12, 0);
        QVERIFY(first);
        QCOMPARE(first->start, 48u);
        // The first row runs to the end of the page, and each later row runs to the start of the
        // one before it.
        QCOMPARE(first->end, 64u);
        QCOMPARE(first->flags, deletedRow);
        const std::optional<RowExtent> second = rowExtent(bytesOf(twoRows), 12, 1);
        QVERIFY(second);
        QCOMPARE(second->start, 32u);
        QCOMPARE(second->end, 48u);
        QCOMPARE(second->flags, 0u);
        // Index 2 equals the row count, so it names no row.
        QVERIFY(!rowExtent(bytesOf(twoRows), 12, 2));
    }

    void text_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("text");

        QTest::newRow("UTF-16") << QByteArray("A\0\xe4\0", 4) << true << u"Aä"_qs;
        QTest::newRow("compressed") << QByteArray("\xff\xfe"
                                                  "ab")
                                    << true << u"ab"_qs;
        // A zero byte switches to two-byte characters: 1c 04 is U+041C, and the next zero switches
        // back.
        QTest::newRow("compressed with a run of two-byte characters")
            << QByteArray("\xff\xfe"
                          "a\0\x1c\x04\0b",
                          8)
            << true << u"aМb"_qs;
        // Text may end inside a two-byte run.
        QTest::newRow("compressed, ending in two-byte characters")
            << QByteArray("\xff\xfe\0\x1c\x04", 5) << true << u"М"_qs;
        QTest::newRow("surrogate pair")
            << QByteArray("\x3d\xd8\x00\xde", 4) << true << u"\U0001F600"_qs;
        QTest::newRow("odd length") << QByteArray("A\0B", 3) << false << QString();
        QTest::newRow("half a surrogate pair") << QByteArray("\x3d\xd8"
                                                             "A\0",
                                                             4)
                                               << false << QString();
        // The high surrogate ends its run, so the low surrogate after 'a' is unpaired.
        QTest::newRow("pair parted by a one-byte run")
            << QByteArray("\xff\xfe\0\x3d\xd8\0a\0\x01\xdc", 10) << false << QString();
        // The run holds a single byte where a two-byte character needs two.
        QTest::newRow("two-byte character cut short")
            << QByteArray("\xff\xfe\0\x1c", 4) << false << QString();
    }

    void text()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QFETCH(QString, text);

        const std::optional<std::string> decoded = jet4Text(bytesOf(bytes));
        QCOMPARE(decoded.has_value(), valid);
        if (valid)
            QCOMPARE(QString::fromStdString(*decoded), text);
    }

    // Maps over a file of 8 pages of 64 bytes: page 2 holds data, pages 3 and 4 bitmaps (of
    // 480 pages each), 3 of pages 1 to 7 and 4 of page 8, one past the end.
    void usageMaps_data()
    {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<bool>("sound");

        // Kind byte 0, a 32-bit first page, then one bit per page counted from it.
        const auto inlineMap = [](int first, const QByteArray &bits) {
            return QByteArray(1, '\0') + le32(first) + bits;
        };
        // Kind byte 1, then one 32-bit bitmap page number per part; 0 means the part has no
        // bitmap.
        const auto listed = [](const QList<int> &pages) {
            QByteArray map(1, '\1');
            for (int page : pages)
                map += le32(page);
            return map;
        };
        // 0xfe sets bits 1 to 7, so with a first page of 0 it names pages 1 to 7.
        QTest::newRow("inline, pages 1 to 7") << inlineMap(0, "\xfe") << true;
        // 0x07 sets bits 0 to 2 above page 5, naming pages 5 to 7.
        QTest::newRow("inline, from page 5 on, pages 5 to 7") << inlineMap(5, "\x07") << true;
        QTest::newRow("inline, naming no page") << inlineMap(0x7fffffff, QByteArray(4, 0)) << true;
        QTest::newRow("inline, page 8") << inlineMap(0, QByteArray("\0\1", 2)) << false;
        // Bit 3 above page 5 is page 8, one past the eight pages.
        QTest::newRow("inline, from page 5 on, page 8") << inlineMap(5, "\x08") << false;
        QTest::newRow("inline, cut short") << QByteArray(4, '\0') << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("unknown kind") << QByteArray(1, '\2') + le32(0) + '\1' << false;
        QTest::newRow("listed, pages 1 to 7") << listed({3}) << true;
        QTest::newRow("listed, with a part without pages") << listed({3, 0}) << true;
        QTest::newRow("listed, nothing") << listed({0}) << true;
        QTest::newRow("listed, bitmap naming page 8") << listed({4}) << false;
        // The second bitmap stands for pages 480 on.
        QTest::newRow("listed, second bitmap") << listed({0, 3}) << false;
        QTest::newRow("listed, bitmap past the end") << listed({8}) << false;
        // Page 2 begins with 1, not the 5 that the bitmap pages 3 and 4 begin with.
        QTest::newRow("listed, page that is no bitmap") << listed({2}) << false;
        // A 2-byte page number is too short for the 4 bytes a listed entry needs.
        QTest::newRow("listed, cut short") << QByteArray(1, '\1') + le16(3) << false;
    }

    void usageMaps()
    {
        QFETCH(QByteArray, map);
        QFETCH(bool, sound);
        QByteArray file(8 * 64, '\0');
        file[2 * 64] = 1;
        // The bits start at offset 4 of the page: 0xfe names pages 1 to 7.
        file.replace(3 * 64, 5, QByteArray("\5\1\0\0\xfe", 5));
        // The byte 0x01 at offset 5 sets bit 8, naming page 8.
        file.replace(4 * 64, 6, QByteArray("\5\1\0\0\0\1", 6));
        QCOMPARE(usageMapSound(bytesOf(map), bytesOf(file), 64), sound);
    }

    void propertyRecords_data()
    {
        QTest::addColumn<QByteArray>("blob");
        QTest::addColumn<bool>("wellFormed");

        const QByteArray names = QByteArray("F\0o\0r\0m\0a\0t\0", 12);
        const QByteArray whole = properties({names}, "T", {{0, "x"}});
        QTest::newRow("whole") << whole << true;
        // An empty blob holds no records and still counts as well formed.
        QTest::newRow("none") << QByteArray() << true;
        QTest::newRow("unknown mark") << QByteArray("XYZ\0", 4) + whole.mid(4) << false;
        QTest::newRow("block longer than the records")
            << whole.left(4) + le32(0x91) + whole.mid(8) << false;
        QTest::newRow("records cut short") << whole.chopped(1) << false;
        // Index 1 needs a second name, but only one is given.
        QTest::newRow("value naming no name") << properties({names}, "T", {{1, "x"}}) << false;
        QTest::newRow("values before any name") << properties({}, "T", {{0, "x"}}) << false;
    }

    void propertyRecords()
    {
        QFETCH(QByteArray, blob);
        QFETCH(bool, wellFormed);
        QCOMPARE(propertiesWellFormed(bytesOf(blob)), wellFormed);
    }
};

QTEST_GUILESS_MAIN(TestJetStructure)
#include "tst_jet_structure.moc"
