/*
 * Runs the built kolbix-content tool as a separate process on copies of the sample handbook in one
 * temporary folder. It checks export, import of unchanged, re-saved and broken workbooks, picture
 * handling, and RTF documents re-saved by LibreOffice Writer. initTestCase must run first: it
 * fills m_original, m_exported and m_originalDumps, which every other test reads or compares
 * against. copyOfOriginal gives each test a fresh handbook. Broken and hand-made workbooks are
 * built in-process with workbook::read and workbook::writeOds and then fed to the tool's import.
 * Results are judged by table dumps, file bytes and the exact text the tool prints.
 */
#include "content/rtf/rtf_reader.h"
#include "content/runtime_error.h"
#include "content/workbook/workbook.h"
#include "support/picture_fixture.h"
#include "support/test_program.h"

#include <QtTest>

#include <QBuffer>
#include <QImageReader>
#include <QProcess>
#include <QTextBlock>
#include <QTextDocument>

#include <functional>

#include <quazip.h>
#include <quazipfile.h>

using namespace kolbix;
using namespace Qt::StringLiterals;
using workbook::Cell;
using workbook::Sheet;
using workbook::Workbook;

// Breaks an exported workbook in one way; the folder is the workbook's, for files beside it.
using Break = std::function<void(Workbook &, const QString &dir)>;
// Registering the type lets a std::function be a QTest data column, which brokenWorkbook_data
// needs.
Q_DECLARE_METATYPE(Break)
// The parts of a zip container, each a name and its bytes.
using Parts = QList<std::pair<QString, QByteArray>>;
Q_DECLARE_METATYPE(Parts)

namespace {

// The defaults are what tool returns when the process times out or crashes. Status -1 then fails
// any comparison with 0 or 1.
struct Run {
    int status = -1;
    QString out;
};

Run tool(const QStringList &arguments)
{
    QProcess process;
    // Only standard output is collected, and it is decoded as UTF-8 so that the Latvian messages
    // compare as written.
    process.start(test::sampleHandbookDir() + u"/kolbix-content"_s, arguments);
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

// Every table of the database as `kolbix-content dump` prints it.
QStringList dumps(const QString &database)
{
    QStringList result;
    // "tables" prints one table name per line. Each dump is prefixed with its table name, so a
    // mismatch shows which table differs. The order is the tool's own, and questionsAreOptional
    // relies on it.
    for (const QString &table : tool({u"tables"_s, database}).out.split(u'\n', Qt::SkipEmptyParts))
        result << table + u'\n' + tool({u"dump"_s, database, table}).out;
    return result;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // Returns an empty array for a file that can't be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// LibreOffice, headless, with a profile of its own so that it neither needs nor touches the
// user's. Converts `file` into `format` ("ods", "xlsx", "rtf") in `outDir`.
bool libreOffice(const QString &profile, const QString &format, const QStringList &files,
                 const QString &outDir)
{
    QProcess soffice;
    soffice.start(u"soffice"_s,
                  QStringList{u"-env:UserInstallation=file://"_s + profile, u"--headless"_s,
                              u"--convert-to"_s, format, u"--outdir"_s, outDir} +
                      files);
    return soffice.waitForFinished(300'000) && soffice.exitCode() == 0;
}

Sheet &sheetNamed(Workbook &book, const QString &name)
{
    for (Sheet &sheet : book.sheets)
        if (sheet.name == name)
            return sheet;
    // qFatal ends the whole test process, so a sheet renamed by the export stops every test. The
    // reference lets callers change the book in place.
    qFatal("no sheet %s", qPrintable(name));
}

// A photo as a phone keeps it: stored on its side, 1600 x 1200, with the EXIF orientation 6
// (turn 90 degrees clockwise to show). Its stored top half is reddish and its bottom half
// bluish, both in gradients, so that it has the many colours of a photo.
QByteArray sidewaysPhoto()
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           y < 600 ? qRgb(255, (x + y) % 120, 40) : qRgb(40, (x + y) % 120, 255));
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    image.save(&jpeg, "JPEG", 90);
    // An APP1 segment: "Exif", a big-endian TIFF header and one entry, Orientation = 6.
    const QByteArray exif =
        QByteArray("Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06"
                   "\0\0\0\0\0\0",
                   32);
    // The APP1 length is big-endian and counts its own two bytes. For the 32-byte payload that
    // gives 34, written as 0x00 0x22.
    QByteArray segment("\xff\xe1");
    segment.append(char((exif.size() + 2) >> 8)).append(char((exif.size() + 2) & 0xff));
    // The segment goes right after the 2-byte start-of-image marker, ahead of every segment Qt
    // wrote.
    return jpeg.data().left(2) + segment + exif + jpeg.data().mid(2);
}

// A JPEG whose header claims 10000 x 6000 pixels: too large to bring in, found before decoding.
QByteArray hugeJpegHeader()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    image.save(&jpeg, "JPEG");
    QByteArray bytes = jpeg.data();
    // frame is the offset of the first FF C0 marker. From it: +2 is the length, +4 the precision,
    // +5..6 the height and +7..8 the width.
    const qsizetype frame = bytes.indexOf("\xff\xc0");
    // The frame header: length (2), precision (1), height (2), width (2).
    bytes[frame + 5] = char(6000 >> 8);
    bytes[frame + 6] = char(6000 & 0xff);
    bytes[frame + 7] = char(10000 >> 8);
    bytes[frame + 8] = char(10000 & 0xff);
    return bytes;
}

// Writes `bytes` into the file `path`.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Succeeds only when every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Names `name` in the picture cell (row, column) of `sheet`, with `bytes` laid down as `file`
// (relative to the workbook's folder) first.
Break pictureNamed(const QString &sheet, std::size_t row, std::size_t column, const QString &name,
                   const QString &file, const QByteArray &bytes)
{
    // Captures by value so the Break can run later, inside brokenWorkbook. row and column count
    // from 0 with the header in row 0. So (1, 5) is reported as row 2, column F, and a file such
    // as "../arpus.png" lands in the parent of dir.
    return [=](Workbook &book, const QString &dir) {
        QVERIFY(writeFile(dir + u'/' + file, bytes));
        sheetNamed(book, sheet).rows[row][column] = name;
    };
}

// A zip container holding `parts`.
bool writeZip(const QString &path, const Parts &parts)
{
    QuaZip zip(path);
    // mdCreate makes a new archive at path.
    if (!zip.open(QuaZip::mdCreate))
        return false;
    // Each entry is closed before the next is opened. The first entry that fails to open or write
    // ends the function with false.
    for (const auto &[name, bytes] : parts) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) ||
            file.write(bytes) != bytes.size())
            return false;
        file.close();
    }
    zip.close();
    // Errors in writing the central directory show up only after close, so this check comes last.
    return zip.getZipError() == ZIP_OK;
}

// The sheets whose first row stays in view, as Calc reads the view settings of an .ods file:
// the set of settings is named by a qualified name, whose prefix must be declared.
QStringList frozenSheets(const QString &ods)
{
    QuaZip zip(ods);
    // Returns an empty list for anything that isn't a zip or has no settings.xml.
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(u"settings.xml"_s))
        return {};
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QXmlStreamNamespaceDeclarations declared; // the root's
    bool inView = false;
    QString sheet;
    QString mode;
    QStringList frozen;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The first start element is the root, so declared keeps only the root's namespace
        // declarations.
        if (declared.isEmpty())
            declared = xml.namespaceDeclarations();
        // Reads the attribute by its literal qualified name "config:name", so the config prefix
        // itself is not resolved.
        const QString name = xml.attributes().value(u"config:name"_s).toString();
        if (xml.name() == u"config-item-set") {
            // For a set named "ooo:view-settings", the prefix "ooo" must be declared on the root
            // with the office URI below. Every later set re-decides inView, so entries of other
            // sets are ignored.
            const auto prefix = std::ranges::find(declared, name.section(u':', 0, 0),
                                                  &QXmlStreamNamespaceDeclaration::prefix);
            inView = prefix != declared.end() &&
                     prefix->namespaceUri() == u"http://openoffice.org/2004/office" &&
                     name.section(u':', 1) == u"view-settings";
        } else if (inView && xml.name() == u"config-item-map-entry") {
            sheet = name;
        } else if (inView && xml.name() == u"config-item") {
            const QString value = xml.readElementText();
            // Within one entry, VerticalSplitMode must come before VerticalSplitPosition. A sheet
            // counts as frozen only for mode 2 with position 1.
            if (name == u"VerticalSplitMode")
                mode = value;
            else if (name == u"VerticalSplitPosition" && mode == u"2" && value == u"1")
                frozen << sheet;
        }
    }
    return frozen;
}

// What a reader of the document sees: each paragraph's text with its bold and italic runs.
QStringList paragraphsAndRuns(const QTextDocument &document)
{
    QStringList result;
    // Writer numbers the handbook's old-style numbered lists on as one list, so a second list
    // in a document begins at 5 where it began at 1; the number is Writer's, the reader shows
    // what the file says, so only the label's form is compared.
    static const QRegularExpression number(u"^\\d+\\.\t"_s);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // "5.\tGlāzes" becomes "#.\tGlāzes", so a list Writer numbers on compares equal to one
        // starting at 1.
        QString line = block.text().replace(number, u"#.\t"_s);
        QString runs;
        bool bold = false;
        bool italic = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // DemiBold (600) or heavier counts as bold.
            const bool b = fragment.charFormat().fontWeight() >= QFont::DemiBold;
            const bool i = fragment.charFormat().fontItalic();
            // A run is recorded only when its bold and italic state differs from the last recorded
            // one, starting from plain. Whitespace-only fragments are skipped. Example: "Sāk "
            // plain, "Svarīgi" bold, " tālāk" plain gives " [b]Svarīgi []tālāk".
            if (fragment.text().trimmed().isEmpty() || (b == bold && i == italic))
                continue;
            bold = b;
            italic = i;
            // Each run is trimmed and cut to its first 20 characters.
            runs += u" [%1%2]%3"_s.arg(b ? u"b"_s : u""_s, i ? u"i"_s : u""_s,
                                       fragment.text().trimmed().left(20));
        }
        result << line + runs;
    }
    // Empty paragraphs at the end are how a word processor ends a file, not the document's.
    while (!result.isEmpty() && result.last().trimmed().isEmpty())
        result.removeLast();
    return result;
}

} // namespace

// export and import through the built kolbix-content, on copies of the sample handbook.
class TestWorkbook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_original = m_dir.filePath(u"original"_s);
        QVERIFY(QDir().mkpath(m_original));
        test::copySampleHandbook(m_original);
        m_exported = m_dir.filePath(u"handbook.ods"_s);
        // The export is made once. Every later test imports this file or a variant of it.
        QCOMPARE(tool({u"export"_s, m_original, m_exported}).status, 0);
        m_originalDumps = dumps(m_original + u"/db.mdb"_s);
        // Dumps of the original database, the reference that every import must reproduce.
        QCOMPARE(m_originalDumps.size(), 10); // with the optional questions
    }

    void exportedWorkbook()
    {
        // Reads the file in-process, without the tool.
        const Workbook book = workbook::read(m_exported);
        QStringList names;
        for (const Sheet &sheet : book.sheets)
            names << sheet.name;
        QCOMPARE(names, (QStringList{u"Lasi mani"_s, u"trauki"_s, u"noteikumi"_s, u"aizl_zim"_s,
                                     u"brid_zim"_s, u"rik_zim"_s, u"uguns_zim"_s, u"mazg_zim"_s,
                                     u"bal_tir"_s, u"glud_zav"_s, u"jautajumi"_s}));
        // Index 2 is "noteikumi" in the order checked just above.
        const Sheet &rules = book.sheets[2];
        QCOMPARE(rules.cell(0, 0), Cell(u"ID"_s));
        QCOMPARE(rules.cell(1, 0), Cell(1.0)); // a number, not a text
        // Multi-line text stays one cell with its line breaks.
        QVERIFY(rules.cell(1, 1).toString().contains(u'\n'));
        // Every sheet, the "Lasi mani" one included, must keep its first row in view.
        QCOMPARE(frozenSheets(m_exported), names);
    }

    // Exported, perhaps saved again by LibreOffice Calc, and brought back unedited: every table
    // dumps as the original did, the original is kept as db.mdb.bak and the check finds the
    // handbook whole without counting the backup.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("option");
        QTest::newRow("as exported") << QString() << false;
        QTest::newRow("as exported, the folder given by --handbook") << QString() << true;
        QTest::newRow("saved again by LibreOffice Calc as .ods") << u"ods"_s << false;
        QTest::newRow("saved again by LibreOffice Calc as .xlsx") << u"xlsx"_s << false;
    }
    void roundTrip()
    {
        QFETCH(QString, format);
        QFETCH(bool, option);
        // Each row imports into its own fresh copy, so the backup and dumps belong to that row
        // alone.
        const QString handbook = copyOfOriginal();
        QString file = m_exported;
        if (!format.isEmpty()) {
            const QString out = m_dir.filePath(u"saved-"_s + format);
            QVERIFY(libreOffice(profile(), format, {m_exported}, out));
            // LibreOffice names its output after the input, so handbook.ods becomes
            // handbook.<format> in out.
            file = out + u"/handbook."_s + format;
        }
        const Run run = option ? tool({u"import"_s, file, u"--handbook"_s, handbook})
                               : tool({u"import"_s, file, handbook});
        QVERIFY2(run.status == 0, qPrintable(run.out));
        QCOMPARE(dumps(handbook + u"/db.mdb"_s), m_originalDumps);
        // The backup must hold the database bytes exactly as they were before the import.
        QCOMPARE(bytesOf(handbook + u"/db.mdb.bak"_s), bytesOf(m_original + u"/db.mdb"_s));
        const Run check = tool({u"check"_s, handbook});
        QCOMPARE(check.status, 0);
        // The check's output must not mention the backup.
        QVERIFY2(!check.out.contains(u"db.mdb.bak"_s), qPrintable(check.out));
    }

    // A legacy Jet db.mdb is replaced by a SQLite one, and its backup keeps it as it was.
    void legacyDatabaseReplaced()
    {
        const QString handbook = copyOfOriginal();
        // KOLBIX_BUILD_DIR is set at build time; the Jet database is taken from that folder.
        const QString jet = QStringLiteral(KOLBIX_BUILD_DIR) + u"/handbook-jet4/db.mdb"_s;
        QVERIFY(QFile::remove(handbook + u"/db.mdb"_s));
        QVERIFY(QFile::copy(jet, handbook + u"/db.mdb"_s));
        const Run run = tool({u"import"_s, m_exported, handbook});
        QVERIFY2(run.status == 0, qPrintable(run.out));
        // "SQLite format 3" is how an SQLite database file begins.
        QVERIFY(bytesOf(handbook + u"/db.mdb"_s).startsWith("SQLite format 3"));
        QCOMPARE(bytesOf(handbook + u"/db.mdb.bak"_s), bytesOf(jet));
        QCOMPARE(dumps(handbook + u"/db.mdb"_s), m_originalDumps);
    }

    // The safety test's questions are the one sheet a handbook may go without.
    void questionsAreOptional()
    {
        const QString handbook = copyOfOriginal();
        const QString dir = m_dir.filePath(u"no-questions"_s);
        QVERIFY(QDir().mkpath(dir));
        Workbook book = workbook::read(m_exported);
        // removeIf returns the count removed. 1 shows the sheet existed exactly once before being
        // dropped.
        QCOMPARE(book.sheets.removeIf([](const Sheet &s) { return s.name == u"jautajumi"; }), 1);
        const QString file = dir + u"/handbook.ods"_s;
        workbook::writeOds(book, file);
        const Run run = tool({u"import"_s, file, handbook});
        QVERIFY2(run.status == 0, qPrintable(run.out));
        const QStringList imported = dumps(handbook + u"/db.mdb"_s);
        // The questions table is dumped last, so the expected result is the original dumps without
        // their last entry: 9 of the 10.
        QCOMPARE(imported, m_originalDumps.first(m_originalDumps.size() - 1));
    }

    // Each workbook is broken in one way; the import names it and changes nothing.
    void brokenWorkbook_data()
    {
        QTest::addColumn<Break>("breakIt");
        QTest::addColumn<QString>("message");

        // Row and column here count from 0 with the header in row 0, so rows[3][1] is reported as
        // row 4, column B, along with the column's header.
        QTest::newRow("an empty required cell")
            << Break([](Workbook &b, const QString &) {
                   sheetNamed(b, u"trauki"_s).rows[3][1] = Cell();
               })
            << u"Lapa „trauki”, 4. rinda, kolonna B „rus”: šūna ir tukša, bet šajā kolonnā tai "
               u"jābūt aizpildītai. Ieraksti tajā vērtību.\n"_s;
        QTest::newRow("text in ID")
            << Break([](Workbook &b, const QString &) {
                   sheetNamed(b, u"noteikumi"_s).rows[2][0] = u"otrais"_s;
               })
            << u"Lapa „noteikumi”, 3. rinda, kolonna A „ID”: „otrais” nav vesels skaitlis. "
               u"Ieraksti šūnā veselu skaitli, piemēram, 2.\n"_s;
        QTest::newRow("spreads out of order")
            << Break([](Workbook &b, const QString &) {
                   // IDs must run 1, 2, 3 with no gaps. 5 in the second data row is reported
                   // against the expected 2.
                   sheetNamed(b, u"noteikumi"_s).rows[2][0] = 5.0;
               })
            << u"Lapa „noteikumi”, 3. rinda, kolonna A „ID”: atvēruma numuram šeit jābūt 2, "
               u"bet tas ir 5. Numurē atvērumus pēc kārtas no 1 bez izlaidumiem.\n"_s;
        QTest::newRow("a missing sheet")
            << Break([](Workbook &b, const QString &) { b.sheets.removeAt(5); })
            << u"Lapa „rik_zim”: darbgrāmatā šīs lapas nav. Pievieno to atpakaļ no "
               u"eksportētās darbgrāmatas; lapu nosaukumus nemaini.\n"_s;
        QTest::newRow("an unknown sheet")
            << Break([](Workbook &b, const QString &) {
                   Sheet notes;
                   notes.name = u"Piezīmes"_s;
                   notes.rows.push_back({Cell(u"x"_s)});
                   b.sheets.append(notes);
               })
            << u"Lapa „Piezīmes”: rokasgrāmatā tādas lapas nav. Izdzēs lapu vai pārdēvē to par "
               u"kādu no šīm: trauki, noteikumi, aizl_zim, brid_zim, rik_zim, uguns_zim, "
               u"mazg_zim, bal_tir, glud_zav, jautajumi.\n"_s;
        QTest::newRow("an unknown column")
            << Break([](Workbook &b, const QString &) {
                   // The six existing headers fill A to F, so the added one is reported in column
                   // G.
                   sheetNamed(b, u"trauki"_s).rows[0].push_back(u"piezīmes"_s);
               })
            << u"Lapa „trauki”, 1. rinda, kolonna G „piezīmes”: tādas kolonnas šajā lapā nav. "
               u"Izdzēs kolonnu vai izlabo tās nosaukumu uz kādu no šiem: Nosaukums, rus, eng, "
               u"apraksts, Picture, Picture2.\n"_s;
        QTest::newRow("a missing column")
            << Break([](Workbook &b, const QString &) {
                   // Keeping one cell per row drops the "nozime" column, header included. The
                   // missing column is reported against row 1.
                   for (auto &row : sheetNamed(b, u"aizl_zim"_s).rows)
                       row.resize(1);
               })
            << u"Lapa „aizl_zim”, 1. rinda: trūkst kolonnas „nozime”. Ieraksti virsrakstu "
               u"„nozime” pirmās rindas tukšā šūnā un aizpildi kolonnu.\n"_s;
        QTest::newRow("21 symbols in a group")
            << Break([](Workbook &b, const QString &) {
                   auto &rows = sheetNamed(b, u"aizl_zim"_s).rows;
                   // Copies the first data row until there are 22 rows: the header plus 21
                   // symbols. The 21st is reported in row 22.
                   while (rows.size() < 22)
                       rows.push_back(rows[1]);
               })
            << u"Lapa „aizl_zim”, 22. rinda: zīmju lokā ir vieta tikai 20 zīmēm, bet šī ir 21. "
               u"zīme. Pārvieto liekās rindas uz citu lapu vai izdzēs tās.\n"_s;
        QTest::newRow("a question with two right answers")
            << Break([](Workbook &b, const QString &) {
                   // Two answers start with *, and the last two answer cells are emptied. The
                   // message counts 2 where exactly one is allowed.
                   auto &row = sheetNamed(b, u"jautajumi"_s).rows[1];
                   row[1] = u"*a"_s;
                   row[2] = u"*b"_s;
                   row[3] = u"c"_s;
                   row[4] = row[5] = Cell();
               })
            << u"Lapa „jautajumi”, 2. rinda, kolonna B „atbilde1”: 2 atbildes atzīmētas kā "
               u"pareizās, bet pareizajai jābūt tieši vienai. Atstāj zvaigznīti * tikai pareizās "
               u"atbildes sākumā.\n"_s;
        QTest::newRow("a question's place not in the handbook")
            << Break([](Workbook &b, const QString &) {
                   sheetNamed(b, u"jautajumi"_s).rows[3][7] = u"metode Vārīšana"_s;
               })
            << u"Lapa „jautajumi”, 4. rinda, kolonna H „vieta”: vieta „metode Vārīšana” "
               u"rokasgrāmatā nav atrodama. Ieraksti sadaļas vārdu un vietu, piemēram, "
               u"„noteikumi 7”, „metode Filtrēšana”, „palīdzība Ķīmiskie apdegumi”, „zīmes "
               u"Brīdinājuma zīmes”, „kodi Drošības prasību apzīmējumi”, „trauks Mērcilindrs”.\n"_s;
        QTest::newRow("a contents heading removed")
            << Break([](Workbook &b, const QString &) {
                   // Column D holds the contents headings. The size check skips rows too short to
                   // have one.
                   for (auto &row : sheetNamed(b, u"noteikumi"_s).rows)
                       if (row.size() > 3 && row[3].toString().contains(u"SILDIERĪCĒM"_s))
                           row[3] = Cell();
               })
            << u"Lapa „noteikumi”: nevienā kolonnas „saturs” šūnā nav satura rādītāja virsraksta "
               u"„DROŠĪBAS PASĀKUMI, STRĀDĀJOT AR SILDIERĪCĒM”, tāpēc satura rādītājs to atvērtu "
               u"pirmajā atvērumā. Ieraksti virsrakstu tā atvēruma rindā, kur sākas šī nodaļa.\n"_s;
        QTest::newRow("a missing picture")
            << Break([](Workbook &b, const QString &) {
                   sheetNamed(b, u"trauki"_s).rows[2][4] = u"nav_tada.jpg"_s;
               })
            << u"Lapa „trauki”, 3. rinda, kolonna E „Picture”: attēls „nav_tada.jpg” nav ne "
               u"mapē Bildes\\Trauki, ne blakus darbgrāmatai. Ieliec attēlu blakus "
               u"darbgrāmatai vai izlabo tā nosaukumu šūnā.\n"_s;
        // The bytes begin like a JPEG but hold text, so only decoding can find them broken.
        QTest::newRow("a damaged picture")
            << pictureNamed(u"brid_zim"_s, 1, 0, u"bojats.jpg"_s, u"bojats.jpg"_s,
                            QByteArray("\xff\xd8\xff\xe0 not a picture at all", 26))
            << u"Lapa „brid_zim”, 2. rinda, kolonna A „simbols”: attēlu „bojats.jpg” nevar "
               u"nolasīt: tas ir bojāts vai nav PNG, JPEG vai GIF attēls. Atver to attēlu "
               u"programmā un saglabā vēlreiz kā JPEG vai PNG.\n"_s;
        QTest::newRow("a picture too large")
            << pictureNamed(u"trauki"_s, 1, 5, u"liels.jpg"_s, u"liels.jpg"_s, hugeJpegHeader())
            << u"Lapa „trauki”, 2. rinda, kolonna F „Picture2”: attēls „liels.jpg” ir pārāk "
               u"liels (10000 × 6000 punktu, vairāk nekā 50 megapikseļu). Samazini to attēlu "
               u"programmā un saglabā vēlreiz.\n"_s;
        QTest::newRow("a picture outside the workbook's folder")
            << pictureNamed(u"trauki"_s, 1, 4, u"../arpus.png"_s, u"../arpus.png"_s,
                            test::png({20, 20}))
            << u"Lapa „trauki”, 2. rinda, kolonna E „Picture”: attēla nosaukums „../arpus.png” "
               u"norāda ārpus darbgrāmatas mapes. Ieliec attēlu blakus darbgrāmatai un ieraksti "
               u"šūnā tikai faila nosaukumu.\n"_s;
        QTest::newRow("a link leading out of the workbook's folder")
            << Break([](Workbook &b, const QString &dir) {
                   // A link inside the folder that points outside gets the same message as "../"
                   // in the name.
                   QVERIFY(writeFile(dir + u"/../arpus.png"_s, test::png({20, 20})));
                   QVERIFY(QFile::link(dir + u"/../arpus.png"_s, dir + u"/saite.png"_s));
                   sheetNamed(b, u"trauki"_s).rows[1][4] = u"saite.png"_s;
               })
            << u"Lapa „trauki”, 2. rinda, kolonna E „Picture”: attēla nosaukums „saite.png” "
               u"norāda ārpus darbgrāmatas mapes. Ieliec attēlu blakus darbgrāmatai un ieraksti "
               u"šūnā tikai faila nosaukumu.\n"_s;
    }
    void notAWorkbook()
    {
        const QString handbook = copyOfOriginal();
        const QString file = m_dir.filePath(u"teksts.ods"_s);
        // Plain text under an .ods name.
        QVERIFY(writeFile(file, "Nosaukums;rus;eng\n"));
        const Run run = tool({u"import"_s, file, handbook});
        QCOMPARE(run.status, 1);
        // The message wraps the reader's own error in parentheses between a fixed start and end,
        // so only those ends are compared.
        QVERIFY2(run.out.startsWith(u"Darbgrāmatu %1 nevar nolasīt ("_s.arg(file)) &&
                     run.out.endsWith(u"). Saglabā to LibreOffice Calc vai Excel kā .ods vai "
                                      u".xlsx un ieved vēlreiz.\n"_s),
                 qPrintable(run.out));
        // A refused file must leave no backup behind.
        QVERIFY(!QFileInfo::exists(handbook + u"/db.mdb.bak"_s));
    }

    // Files that ask for millions of cells in a few bytes are refused as damaged, quickly and
    // without the memory they ask for.
    void hostileWorkbook_data()
    {
        QTest::addColumn<Parts>("parts");
        // 1,000,000 rows of 100 cells each is 100 million cells, declared in under a kilobyte of
        // XML.
        QTest::newRow("a row repeated a million times")
            << Parts{{u"content.xml"_s,
                      "<office:document-content "
                      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
                      "<office:spreadsheet><table:table table:name=\"trauki\">"
                      "<table:table-row table:number-rows-repeated=\"1000000\">"
                      "<table:table-cell table:number-columns-repeated=\"100\" "
                      "office:value-type=\"string\"><text:p>x</text:p></table:table-cell>"
                      "</table:table-row></table:table></office:spreadsheet></office:body>"
                      "</office:document-content>"}};
        QByteArray far = "<worksheet><sheetData>";
        // One cell every thousandth row, from 1000 to 1,000,000, each in XFD, the last Excel
        // column. Filling the grid would mean 1,000,000 × 16,384 cells.
        for (int row = 1; row <= 1000; ++row)
            far += "<row r=\"" + QByteArray::number(row * 1000) + "\"><c r=\"XFD" +
                   QByteArray::number(row * 1000) +
                   "\" t=\"inlineStr\"><is><t>x</t></is></c></row>";
        far += "</sheetData></worksheet>";
        QTest::newRow("cells at the far corner of an Excel sheet")
            << Parts{{u"xl/workbook.xml"_s,
                      "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships\"><sheets><sheet name=\"trauki\" r:id=\"rId1\"/></sheets>"
                      "</workbook>"},
                     {u"xl/_rels/workbook.xml.rels"_s,
                      "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
                      "</Relationships>"},
                     {u"xl/worksheets/sheet1.xml"_s, far}};
    }
    void hostileWorkbook()
    {
        QFETCH(Parts, parts);
        // m_copies is shared with the other numbered folders, so every name is unique.
        const QString file = m_dir.filePath(u"hostile-%1.ods"_s.arg(++m_copies));
        QVERIFY(writeZip(file, parts));
        try {
            // Only RuntimeError is caught. Any other exception escapes and fails the test.
            workbook::read(file);
            QFAIL("the workbook was read");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.number, err::InvalidFileFormat);
            QVERIFY2(error.description.contains(u"too many cells"_s),
                     qPrintable(error.description));
        }
    }

    void brokenWorkbook()
    {
        QFETCH(Break, breakIt);
        QFETCH(QString, message);
        const QString handbook = copyOfOriginal();
        // Each row writes into its own folder, so pictures a Break lays beside the workbook are
        // found there.
        const QString dir = m_dir.filePath(u"broken-%1"_s.arg(++m_copies));
        QVERIFY(QDir().mkpath(dir));
        Workbook book = workbook::read(m_exported);
        breakIt(book, dir);
        const QString file = dir + u"/handbook.ods"_s;
        workbook::writeOds(book, file);
        const QByteArray before = bytesOf(handbook + u"/db.mdb"_s);

        const Run run = tool({u"import"_s, file, handbook});
        QCOMPARE(run.status, 1);
        // The tool prints each problem, then a blank line, then a summary with the count.
        QCOMPARE(run.out, message + u"\nDarbgrāmatā 1 problēma. Nekas netika mainīts; izlabo "
                                    u"tās un ieved darbgrāmatu vēlreiz.\n"_s);
        // The database must keep its exact bytes, no backup may appear, and the folder's only
        // files must be the ones copySampleHandbook put there.
        QCOMPARE(bytesOf(handbook + u"/db.mdb"_s), before);
        QVERIFY(!QFileInfo::exists(handbook + u"/db.mdb.bak"_s));
        QCOMPARE(QDir(handbook).entryList(QDir::Files), (QStringList{u"db.mdb"_s, u"vardi.txt"_s}));
    }

    // A new vessel whose photo lies beside the workbook, and a symbol drawn with transparency.
    void picturesBroughtIn()
    {
        const QString handbook = copyOfOriginal();
        const QString dir = m_dir.filePath(u"photos"_s);
        QVERIFY(QDir().mkpath(dir));
        // An upper-case extension, a space and a long vowel in the name. The dumps below expect
        // "kolbas_foto_a.jpg".
        QVERIFY(writeFile(dir + u"/Kolbas foto Ā.JPG"_s, sidewaysPhoto()));
        QImage drawing(64, 64, QImage::Format_ARGB32);
        drawing.fill(Qt::transparent);
        // An opaque diagonal from (8, 8) to (55, 55). The corners stay fully transparent.
        for (int i = 8; i < 56; ++i)
            drawing.setPixel(i, i, qRgb(200, 0, 0));
        QVERIFY(drawing.save(dir + u"/jauna zīme.png"_s));

        Workbook book = workbook::read(m_exported);
        // The photo is named in both picture columns; both dumps end with the same stored name.
        sheetNamed(book, u"trauki"_s)
            .rows.push_back({u"Jauna kolba"_s, u"Новая колба"_s, u"New flask"_s,
                             u"Skolas jaunā kolba."_s, u"Kolbas foto Ā.JPG"_s,
                             u"Kolbas foto Ā.JPG"_s});
        sheetNamed(book, u"aizl_zim"_s).rows.push_back({u"jauna zīme.png"_s, u"Jauna zīme"_s});
        const QString file = dir + u"/handbook.ods"_s;
        workbook::writeOds(book, file);

        const Run run = tool({u"import"_s, file, handbook});
        QVERIFY2(run.status == 0, qPrintable(run.out));

        const QString vessels = tool({u"dump"_s, handbook + u"/db.mdb"_s, u"trauki"_s}).out;
        QVERIFY2(vessels.endsWith(u"\tkolbas_foto_a.jpg\tkolbas_foto_a.jpg\n"_s),
                 qPrintable(vessels));
        QVERIFY(tool({u"dump"_s, handbook + u"/db.mdb"_s, u"aizl_zim"_s})
                    .out.endsWith(u"jauna_zime.gif\tJauna zīme\n"_s));

        // Upright: the stored top (red) is now on the right, the bottom (blue) on the left.
        QImageReader small(handbook + u"/Bildes/Trauki/kolbas_foto_a.jpg"_s);
        QCOMPARE(small.format(), "jpeg");
        const QImage picture = small.read();
        // With orientation 6 applied, the 1600 x 1200 photo stands 1200 wide and 1600 high. At
        // height 158 that gives 158 × 0.75 = 118.5, so the width is 119 ± 1 for rounding.
        QCOMPARE(picture.height(), 158);
        QVERIFY2(qAbs(picture.width() - 119) <= 1, qPrintable(QString::number(picture.width())));
        QVERIFY(qBlue(picture.pixel(10, 80)) > 200 && qRed(picture.pixel(10, 80)) < 100);
        QVERIFY(qRed(picture.pixel(picture.width() - 10, 80)) > 200);
        const QImage enlarged(handbook + u"/Bildes/P_Trauki/kolbas_foto_a.jpg"_s);
        // 737 × 0.75 = 552.75, so the enlarged copy is 553 ± 1 wide.
        QCOMPARE(enlarged.height(), 737);
        QVERIFY(qAbs(enlarged.width() - 553) <= 1);

        QImageReader symbol(handbook + u"/Bildes/zimes/jauna_zime.gif"_s);
        QCOMPARE(symbol.format(), "gif");
        const QImage sign = symbol.read();
        // The PNG comes out as a GIF, halved from 64 to 32 pixels.
        QCOMPARE(sign.size(), QSize(32, 32));
        // The bottom-left corner lies away from the diagonal, so it must stay transparent in the
        // GIF.
        QCOMPARE(qAlpha(sign.pixel(0, 31)), 0);
    }

    // Each sample document saved again as RTF by LibreOffice Writer reads as the original:
    // the same paragraphs, texts and bold and italic runs.
    void documentsSavedByWriter_data()
    {
        QTest::addColumn<QString>("name");
        // All documents are converted in one LibreOffice call here, once for all rows, rather than
        // once per row.
        const QString saved = m_dir.filePath(u"writer"_s);
        QStringList documents;
        for (const QString &name :
             QDir(m_original + u"/dati"_s).entryList({u"*.rtf"_s}, QDir::Files)) {
            documents << m_original + u"/dati/"_s + name;
            QTest::newRow(qPrintable(name)) << name;
        }
        // Guards against a sample folder that was not copied whole.
        QVERIFY(documents.size() >= 30);
        // The filter name selects Writer's RTF export. Outputs keep their names, so each row finds
        // writer/<name>.
        QVERIFY(libreOffice(profile(), u"rtf:Rich Text Format"_s, documents, saved));
    }
    void documentsSavedByWriter()
    {
        QFETCH(QString, name);
        const auto original = rtf::readFile(m_original + u"/dati/"_s + name);
        const auto saved = rtf::readFile(m_dir.filePath(u"writer/"_s + name));
        // The original is passed through the same normalising as the copy saved by Writer.
        QCOMPARE(paragraphsAndRuns(*saved), paragraphsAndRuns(*original));
    }

private:
    QString copyOfOriginal()
    {
        // Each call gives a new numbered folder, so no test sees another's import, backup or
        // pictures.
        const QString to = m_dir.filePath(u"handbook-%1"_s.arg(++m_copies));
        QDir().mkpath(to);
        test::copySampleHandbook(to);
        return to;
    }
    // One profile in the temporary folder serves every LibreOffice run and goes away with it.
    QString profile() const { return m_dir.filePath(u"libreoffice-profile"_s); }

    QTemporaryDir m_dir;
    QString m_original;
    QString m_exported;
    QStringList m_originalDumps;
    // Numbers every copied handbook, broken workbook folder and hostile file made during the run.
    int m_copies = 0;
};

QTEST_MAIN(TestWorkbook)
#include "tst_workbook.moc"
