/*
 * Tests how RTF bytes read through rtf::readBytes are laid out as a QTextDocument. Each slot
 * builds a small RTF source, reads it, then checks one of four things: character formats at given
 * positions, block formats, tables found among the root frame's child frames, or images looked up
 * among the document's resources. The helpers build picture data from one red 4×2 image: PNG,
 * JPEG, a DIB made by cutting the BMP file header off, and a minimal Windows metafile assembled
 * from little-endian words. pict() wraps that data as hex in a \pict group. No state is shared;
 * every slot reads its own document.
 */
#include "content/rtf/rtf_reader.h"

#include <QtTest>

#include <QBuffer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QtEndian>

using namespace kolbix;

namespace {

std::unique_ptr<QTextDocument> read(QByteArrayView rtf)
{
    return rtf::readBytes(rtf);
}

// The format of the character at `position` (the one after the cursor's place).
QTextCharFormat formatAt(const QTextDocument &document, int position)
{
    // The const_cast is needed only because QTextCursor takes a non-const document; the cursor is
    // used for reading only.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    // A cursor's charFormat is that of the character before it, so the cursor goes one past
    // `position`; for example, position 0 puts the cursor at 1 and yields the first character's
    // format.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

std::vector<QTextTable *> tablesOf(const QTextDocument &document)
{
    std::vector<QTextTable *> tables;
    // Only direct children of the root frame are collected, so a table nested in a cell is not
    // counted; nestedTables relies on this when it expects one table.
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            tables.push_back(table);
    }
    return tables;
}

QString cellText(QTextTable *table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    // The selection runs from the cell's first to its last position, and toPlainText joins the
    // cell's paragraphs with '\n', giving "b1\nb2" for a cell of two paragraphs.
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selection().toPlainText();
}

std::vector<QTextImageFormat> imagesOf(const QTextDocument &document)
{
    std::vector<QTextImageFormat> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                images.push_back(it.fragment().charFormat().toImageFormat());
        }
    }
    return images;
}

QImage imageOf(const QTextDocument &document, const QTextImageFormat &format)
{
    // The format's name is the resource URL; a resource that is not a QImage gives a null image.
    return document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage redImage()
{
    // The tests check for exactly this size, and for red at the far pixel (3, 1).
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    return image;
}

// A device-independent bitmap: a BMP file without its file header.
QByteArray dib()
{
    // A BMP file begins with a 14-byte file header; what follows it, the info header and the
    // pixels, is the DIB form that \dibitmap carries.
    return encoded(redImage(), "BMP").mid(14);
}

void append16(QByteArray &bytes, quint16 value)
{
    char raw[2];
    // WMF and BMP fields are little-endian, so every word is written low byte first.
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

void append32(QByteArray &bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

// A Windows metafile with one record besides its end: a bitmap drawn by StretchDIB, or a line.
QByteArray wmf(bool withBitmap)
{
    QByteArray records;
    if (withBitmap) {
        QByteArray bitmap = dib();
        // WMF record sizes count 16-bit words, so the bitmap is padded to an even length before
        // its size is halved.
        if (bitmap.size() % 2)
            bitmap.append('\0');
        // 14 words cover the fixed fields written below: 2 for the size, 1 for the function, 2 for
        // the 32-bit value and 9 zero words. The bitmap's words are added to that.
        append32(records, quint32(14 + bitmap.size() / 2));
        append16(records, 0x0F43);
        append32(records, 0x00CC0020);
        for (int i = 0; i < 9; ++i)
            append16(records, 0);
        records.append(bitmap);
    } else {
        // 5 words: 2 for the size, 1 for the function and 2 for the point.
        append32(records, 5);
        append16(records, 0x0213); // LineTo
        append16(records, 100);
        append16(records, 100);
    }
    // The end record is 3 words, with function 0.
    append32(records, 3);
    append16(records, 0);
    QByteArray file;
    append16(file, 1);
    append16(file, 9);
    append16(file, 0x0300);
    // The header is 9 words (18 bytes), and the size field counts the whole file in words. For the
    // line, the records are 10 + 6 = 16 bytes, so the size is (18 + 16) / 2 = 17.
    append32(file, quint32((18 + records.size()) / 2));
    append16(file, 0);
    append32(file, 0);
    append16(file, 0);
    return file + records;
}

QByteArray pict(const char *words, const QByteArray &data)
{
    // The data goes in as hex after the control words and one space; pict("\\pngblip", png) gives
    // "{\pict\pngblip <hex>}".
    return "{\\pict" + QByteArray(words) + ' ' + data.toHex() + '}';
}

} // namespace

// How the reader lays a document out: character and paragraph formats, tables, pictures.
class TestRtfLayout : public QObject {
    Q_OBJECT

private slots:
    void characterFormats()
    {
        const auto document = read(
            R"({\rtf1{\fonttbl{\f0\fcharset186 Times New Roman Baltic;}{\f1{\*\fname Arial;}Arial CE;}})"
            R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;}\f0\fs20 a{\b b}{\i c}{\ul d})"
            R"({\uldb e}{\ulwave f}{\strike g}{\super h}{\sub i}{\cf1 j}{\highlight2 k}{\f1 l})"
            R"({\uld m}{\caps n}\b\i\fs40 o\plain p})");
        // Each letter carries one format, so index i is the i-th letter; a is 0 and p is 15.
        QCOMPARE(document->toPlainText(), QStringLiteral("abcdefghijklmnop"));
        const auto at = [&](int i) { return formatAt(*document, i); };
        QCOMPARE(at(0).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Times New Roman")});
        // \fs counts half-points: \fs20 is expected as 10 pt, and \fs40 at 'o' as 20 pt.
        QCOMPARE(at(0).fontPointSize(), 10.0);
        QCOMPARE(at(0).fontWeight(), int(QFont::Normal));
        QCOMPARE(at(1).fontWeight(), int(QFont::Bold));
        QVERIFY(at(2).fontItalic() && !at(1).fontItalic());
        QCOMPARE(at(3).underlineStyle(), QTextCharFormat::SingleUnderline);
        QCOMPARE(at(4).underlineStyle(), QTextCharFormat::SingleUnderline);
        QCOMPARE(at(5).underlineStyle(), QTextCharFormat::WaveUnderline);
        QVERIFY(at(6).fontStrikeOut());
        QCOMPARE(at(7).verticalAlignment(), QTextCharFormat::AlignSuperScript);
        QCOMPARE(at(8).verticalAlignment(), QTextCharFormat::AlignSubScript);
        QCOMPARE(at(9).foreground().color(), QColor(255, 0, 0));
        // 'i' lies outside any \cf group, so it must carry no foreground at all, not merely black.
        QVERIFY(!at(8).hasProperty(QTextFormat::ForegroundBrush));
        QCOMPARE(at(10).background().color(), QColor(0, 0, 255));
        // Font f1's table name is "Arial CE", but its \*\fname says Arial, and that is the family
        // expected.
        QCOMPARE(at(11).fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
        QCOMPARE(at(12).underlineStyle(), QTextCharFormat::DotLine);
        QCOMPARE(at(13).fontCapitalization(), QFont::AllUppercase);
        QCOMPARE(at(14).fontPointSize(), 20.0);
        // After \plain the size is expected back at 12 pt, although \fs40 was in force just
        // before.
        QCOMPARE(at(15).fontPointSize(), 12.0);
        QCOMPARE(at(15).fontWeight(), int(QFont::Normal));
        QVERIFY(!at(15).fontItalic());
        // \plain returns to the default font (\deff0)
        QCOMPARE(at(15).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Times New Roman")});
    }

    void paragraphFormats()
    {
        const auto document = read(
            R"({\rtf1\pard\qc\li1440\ri720\fi-360\sb240\sa120\sl360\slmult1\tx720\tqr\tx2880 a\par)"
            R"(\pard\qj\sl-300 b\par\pard c\line d\par{\pard\qr e\par}f})");
        QCOMPARE(document->blockCount(), 5);
        const QTextBlockFormat a = document->findBlockByNumber(0).blockFormat();
        QCOMPARE(a.alignment(), Qt::AlignHCenter);
        // Twips become pixels at 1440 per 96: \li1440 → 96, \ri720 → 48, \fi-360 → -24, \sb240 →
        // 16 and \sa120 → 8.
        QCOMPARE(a.leftMargin(), 96.0);
        QCOMPARE(a.rightMargin(), 48.0);
        QCOMPARE(a.textIndent(), -24.0);
        QCOMPARE(a.topMargin(), 16.0);
        QCOMPARE(a.bottomMargin(), 8.0);
        QCOMPARE(a.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
        // \sl360 with \slmult1 is 360/240 = 1.5 lines, so the height is proportional at 150.
        QCOMPARE(a.lineHeight(), 150.0);
        QCOMPARE(a.tabPositions().size(), 2);
        QCOMPARE(a.tabPositions().at(0).position, 48.0);
        QCOMPARE(a.tabPositions().at(1).type, QTextOption::RightTab);
        QCOMPARE(a.tabPositions().at(1).position, 192.0);
        const QTextBlockFormat b = document->findBlockByNumber(1).blockFormat();
        QCOMPARE(b.alignment(), Qt::AlignJustify);
        QCOMPARE(b.leftMargin(), 0.0);
        // A negative \sl is an exact height: -300 is 300 twips, so 20 px fixed.
        QCOMPARE(b.lineHeightType(), int(QTextBlockFormat::FixedHeight));
        QCOMPARE(b.lineHeight(), 20.0);
        QCOMPARE(document->findBlockByNumber(2).text(), QStringLiteral("c\u2028d"));
        QCOMPARE(document->findBlockByNumber(3).blockFormat().alignment(), Qt::AlignRight);
        // The paragraph format ends with its group, as the character format does.
        QCOMPARE(document->findBlockByNumber(4).blockFormat().alignment(), Qt::AlignLeft);
    }

    // A WordPad-style Latvian document: Baltic text, Symbol bullets with a hanging indent,
    // a Cyrillic run in a CYR font.
    void wordPadLatvianDocument()
    {
        // The fonts' character sets (186 and 204) pick how the \' bytes are decoded, and Symbol's
        // \'b7 is expected as '•'. The trailing "\r\n" and NUL must add no text.
        const auto document = read(
            R"({\rtf1\ansi\ansicpg1257\deff0\deflang1062{\fonttbl{\f0\fswiss\fcharset186{\*\fname Arial;}Arial Baltic;})"
            R"({\f1\fnil\fcharset2 Symbol;}{\f2\fswiss\fcharset204{\*\fname Arial;}Arial CYR;}})"
            "\r\n"
            R"({\*\generator Msftedit 5.41.21.2510;}\viewkind4\uc1\pard\b\f0\fs28 Darba dro\'f0\'eebas noteikumi\b0\fs20\par)"
            "\r\n"
            R"({\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-720\li720 Str\'e2d\'e2jot ar \'edimik\'e2lij\'e2m, lieto aizsargbrilles.\par)"
            "\r\n"
            R"({\pntext\f1\'b7\tab}P\'e7c darba nomazg\'e2 rokas.\par)"
            "\r\n"
            R"(\pard\f2\'d1\'ee\'eb\'fc\f0  (NaCl)\par)"
            "\r\n}\r\n\0");
        QCOMPARE(document->toPlainText(),
                 QStringLiteral("Darba drošības noteikumi\n"
                                "•\tStrādājot ar ķimikālijām, lieto aizsargbrilles.\n"
                                "•\tPēc darba nomazgā rokas.\n"
                                "Соль (NaCl)"));
        QCOMPARE(formatAt(*document, 0).fontWeight(), int(QFont::Bold));
        QCOMPARE(formatAt(*document, 0).fontPointSize(), 14.0);
        for (const int number : {1, 2}) {
            const QTextBlock item = document->findBlockByNumber(number);
            // \fi-720\li720 gives the hanging indent −48/48. The second item has no \pard before
            // it, so it keeps that indent.
            QCOMPARE(item.blockFormat().leftMargin(), 48.0);
            QCOMPARE(item.blockFormat().textIndent(), -48.0);
            // Position + 2 skips the bullet and the tab; after the bold title's \fs28 the text is
            // expected back at 10 pt.
            QCOMPARE(formatAt(*document, item.position() + 2).fontPointSize(), 10.0);
        }
        const QTextBlock cyrillic = document->findBlockByNumber(3);
        QCOMPARE(cyrillic.blockFormat().leftMargin(), 0.0);
        // As with "Arial CE", the CYR font is expected under its \*\fname family.
        QCOMPARE(formatAt(*document, cyrillic.position()).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Arial")});
    }

    void consecutiveRowsMakeOneTable()
    {
        const auto document = read(
            R"({\rtf1 before\par\trowd\trgaph108\cellx1440\cellx2880\pard\intbl a\cell b1\par b2\cell\row)"
            R"(\trowd\cellx1440\cellx2880\pard\intbl c\cell d\cell\row\pard after\par)"
            R"(\trowd\cellx1440 e\cell\row})");
        const auto tables = tablesOf(*document);
        // Rows in a row make one table; the "after" paragraph between rows ends it, so the last
        // row starts a second table.
        QCOMPARE(tables.size(), size_t(2));
        QCOMPARE(tables[0]->rows(), 2);
        QCOMPARE(tables[0]->columns(), 2);
        QCOMPARE(cellText(tables[0], 0, 0), QStringLiteral("a"));
        QCOMPARE(cellText(tables[0], 0, 1), QStringLiteral("b1\nb2"));
        QCOMPARE(cellText(tables[0], 1, 1), QStringLiteral("d"));
        const auto widths = tables[0]->format().columnWidthConstraints();
        QCOMPARE(widths.size(), 2);
        // \cellx1440 puts the first edge at 1440 twips, which is 96 px.
        QCOMPARE(widths[0].rawValue(), 96.0);
        QCOMPARE(tables[1]->rows(), 1);
        QCOMPARE(cellText(tables[1], 0, 0), QStringLiteral("e"));
        const QString text = document->toPlainText();
        QVERIFY2(text.indexOf(u"before") < text.indexOf(u"a") &&
                     text.indexOf(u"d") < text.indexOf(u"after"),
                 qPrintable(text));
    }

    // The last row's merged cell has the right edge of the cell it merges into, as some writers
    // give it, and so takes no column of its own.
    void mergedCellsAndUnevenEdges()
    {
        const auto document = read(
            R"({\rtf1\trowd\clmgf\cellx1440\clmrg\cellx2880\clvmgf\cellx4320\intbl wide\cell\cell tall\cell\row)"
            R"(\trowd\cellx720\cellx2880\clvmrg\cellx4320\intbl x\cell y\cell\cell\row)"
            R"(\trowd\cellx720\clmgf\cellx2880\clmrg\cellx2880\cellx4320\intbl p\cell q\cell\cell r\cell\row})");
        const auto tables = tablesOf(*document);
        QCOMPARE(tables.size(), size_t(1));
        QTextTable *table = tables[0];
        // The columns come from the distinct right edges of all rows together with 0. A repeated
        // edge, such as row 2's 2880, 2880, adds no column.
        QCOMPARE(table->columns(), 4); // edges 0, 720, 1440, 2880, 4320
        // \clmgf…\clmrg spans 0–2880, which covers the edges 720, 1440 and 2880: three columns.
        QCOMPARE(table->cellAt(0, 0).columnSpan(), 3);
        QCOMPARE(cellText(table, 0, 0), QStringLiteral("wide"));
        // \clvmgf on row 0 and \clvmrg on row 1 merge that column's cells downward into one cell
        // of two rows.
        QCOMPARE(table->cellAt(0, 3).rowSpan(), 2);
        QCOMPARE(cellText(table, 0, 3), QStringLiteral("tall"));
        QCOMPARE(cellText(table, 1, 0), QStringLiteral("x"));
        QCOMPARE(table->cellAt(1, 1).columnSpan(), 2);
        QCOMPARE(cellText(table, 1, 1), QStringLiteral("y"));
        // The merged cell's second edge repeats 2880, so 'q' spans only 720–2880, two columns, and
        // 'r' keeps its own column.
        QCOMPARE(table->cellAt(2, 1).columnSpan(), 2);
        QCOMPARE(cellText(table, 2, 1), QStringLiteral("q"));
        QCOMPARE(table->cellAt(2, 3).rowSpan(), 1);
        QCOMPARE(cellText(table, 2, 3), QStringLiteral("r"));
    }

    // A nested table's text lies in its outer cell, a line to each row with its cells apart.
    // Word writes a nested row's cells before the group of its definition; other writers put
    // them inside it, whose row definition must not replace the outer row's.
    void nestedTables_data()
    {
        QTest::addColumn<QByteArray>("nested");
        QTest::newRow("cells before the definition")
            << QByteArray(R"(\itap2 Anna\nestcell Ozols\nestcell{\*\nesttableprops\trowd)"
                          R"(\cellx500\cellx1000\nestrow}{\nonesttables\par})");
        QTest::newRow("cells inside the definition")
            << QByteArray(R"(\itap2{\*\nesttableprops\trowd\cellx500\cellx1000\itap2 Anna)"
                          R"(\nestcell Ozols\nestcell\nestrow})");
    }
    void nestedTables()
    {
        QFETCH(QByteArray, nested);
        const auto document = read(R"({\rtf1\trowd\cellx2400\cellx4800\pard\intbl )" + nested +
                                   R"(\itap1 left\cell right\cell\row})");
        const auto tables = tablesOf(*document);
        QCOMPARE(tables.size(), size_t(1));
        QTextTable *table = tables[0];
        QCOMPARE(table->rows(), 1);
        QCOMPARE(table->columns(), 2);
        // The outer row's second edge is 4800, so the second column is 2400 twips, or 160 px; a
        // nested \cellx must not change it.
        QCOMPARE(table->format().columnWidthConstraints().at(1).rawValue(), 160.0);
        QStringList lines = cellText(table, 0, 0).split(u'\n');
        // Spaces around the lines are not part of what is checked, so only the order and the tab
        // between cells count.
        for (QString &line : lines)
            line = line.trimmed();
        QCOMPARE(lines, (QStringList{QStringLiteral("Anna\tOzols"), QStringLiteral("left")}));
        QCOMPARE(cellText(table, 0, 1), QStringLiteral("right"));
    }

    void unfinishedAndHugeTables()
    {
        // The source ends inside a row with no closing brace; the text after the only defined cell
        // is still expected to give a second column.
        const auto unfinished = read(R"({\rtf1\trowd\cellx1440\intbl a\cell b)");
        QCOMPARE(tablesOf(*unfinished).size(), size_t(1));
        QCOMPARE(tablesOf(*unfinished)[0]->columns(), 2);

        QByteArray rows = "{\\rtf1";
        for (int r = 0; r < 2500; ++r)
            rows += "\\trowd\\cellx100\\cellx200 a\\cell b\\cell\\row";
        QByteArray wide = "{\\rtf1\\trowd";
        for (int c = 1; c <= 500; ++c)
            wide += "\\cellx" + QByteArray::number(c * 100);
        wide += QByteArray(" x\\cell").repeated(500) + "\\row}";
        const auto many = read(rows + '}');
        int total = 0;
        for (QTextTable *table : tablesOf(*many))
            total += table->rows();
        // The rows are counted across all tables, so the 2500 may be split among several tables.
        QCOMPARE(total, 2500);
        const auto broad = read(wide);
        // 500 cell edges are written; the column count is expected to be held at 64 or fewer.
        QVERIFY(tablesOf(*broad).at(0)->columns() <= 64);
    }

    void pictures_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("shown"); // the bitmap is shown, not an empty frame
        const QByteArray png = encoded(redImage(), "PNG");
        // Goal sizes are in twips: 1500 and 750 become 100 and 50 px.
        QTest::newRow("png at its goal size")
            << pict("\\pngblip\\picw4\\pich2\\picwgoal1500\\pichgoal750", png) << QSizeF(100, 50)
            << true;
        // Scaling applies to the goal: 100 × 50% = 50 and 50 × 200% = 100.
        QTest::newRow("png scaled")
            << pict("\\pngblip\\picwgoal1500\\pichgoal750\\picscalex50\\picscaley200", png)
            << QSizeF(50, 100) << true;
        QTest::newRow("png at its natural size") << pict("\\pngblip", png) << QSizeF(4, 2) << true;
        QTest::newRow("jpeg") << pict("\\jpegblip", encoded(redImage(), "JPEG")) << QSizeF(4, 2)
                              << true;
        // \bin is followed by a byte count and the raw bytes, with no hex.
        QTest::newRow("binary png")
            << "{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + ' ' + png + '}'
            << QSizeF(4, 2) << true;
        QTest::newRow("device-independent bitmap")
            << pict("\\dibitmap0\\picw4\\pich2", dib()) << QSizeF(4, 2) << true;
        // The displayed size comes from the goal, 60 × 30 twips = 4 × 2 px, and matches the bitmap
        // inside.
        QTest::newRow("metafile wrapping a bitmap")
            << pict("\\wmetafile8\\picw106\\pich53\\picwgoal60\\pichgoal30", wmf(true))
            << QSizeF(4, 2) << true;
        QTest::newRow("drawing keeps its size as an empty frame")
            << pict("\\wmetafile8\\picwgoal1500\\pichgoal750", wmf(false)) << QSizeF(100, 50)
            << false;
        // Only the PNG's natural 4 × 2 size is expected; the fallback's 100 × 50 must not appear.
        QTest::newRow("shape picture preferred to its fallback")
            << "{\\*\\shppict" + pict("\\pngblip", png) + "}{\\nonshppict" +
                   pict("\\wmetafile8\\picwgoal1500\\pichgoal750", wmf(false)) + '}'
            << QSizeF(4, 2) << true;
        QByteArray hugeDib = dib().left(40);
        // Offsets 4 and 8 of the info header are width and height; both are set to 100000 while
        // the data is cut to the 40-byte header.
        qToLittleEndian<qint32>(100000, hugeDib.data() + 4);
        qToLittleEndian<qint32>(100000, hugeDib.data() + 8);
        QTest::newRow("bitmap header claiming a huge size")
            << pict("\\dibitmap0\\picwgoal150\\pichgoal150", hugeDib) << QSizeF(10, 10) << false;
        QTest::newRow("garbage data")
            << pict("\\pngblip\\picwgoal150\\pichgoal150", "garbage") << QSizeF(10, 10) << false;
    }
    void pictures()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QSizeF, size);
        QFETCH(bool, shown);
        const auto document = read("{\\rtf1 a" + rtf + "b}");
        const auto images = imagesOf(*document);
        QCOMPARE(images.size(), size_t(1));
        QCOMPARE(QSizeF(images[0].width(), images[0].height()), size);
        const QImage image = imageOf(*document, images[0]);
        // Even a picture that is not shown must have an image resource, a transparent one checked
        // below.
        QVERIFY(!image.isNull());
        if (shown) {
            QCOMPARE(image.size(), QSize(4, 2));
            // The threshold is > 240 rather than 255 because JPEG is lossy.
            QVERIFY(QColor(image.pixel(3, 1)).red() > 240); // JPEG is lossy
        } else {
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        }
        // The picture leaves only its object replacement character, so no picture data may show up
        // as text.
        QCOMPARE(document->toPlainText().remove(QChar::ObjectReplacementCharacter),
                 QStringLiteral("ab"));
    }
};

// The .moc include is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRtfLayout)
#include "tst_rtf_layout.moc"
