// Walks the sample handbook laid beside the executable and proves it complete and consistent:
// whatever the program opens by a fixed name, and whatever a database field names, is there and
// loads, and the data keep the promises the windows rely on without checking.
#include "content/content_root.h"
#include "content/db/database.h"
#include "content/picture.h"
#include "content/rtf/rtf_reader.h"
#include "content/runtime_error.h"
#include "support/test_program.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImageReader>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include <algorithm>

using namespace kolbix;
using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a new ContentRoot over the sample handbook folder each time it is called.
ContentRoot handbook()
{
    return ContentRoot(test::sampleHandbookDir());
}

// The sizes each picture folder's control is laid out for: thumbnails must not overlap their
// neighbours, enlarged pictures are worth enlarging.
struct Area {
    // Folder path in backslash form, compared case-insensitively against the folder each caller
    // passes.
    QStringView folder;
    // Inclusive upper bound on width and height.
    QSize largest;
    // Lower bound on the longer side. 0 accepts any size up to largest.
    int longerSideAtLeast;
};
// Thumbnails only have a ceiling. Enlarged pictures must reach 400 px on their longer side, and
// symbols must be exactly 32 on their longer side within 32x32.
constexpr Area pictureAreas[] = {
    {u"\\Bildes\\Trauki\\", {159, 158}, 0},  {u"\\Bildes\\P_Trauki\\", {600, 600}, 400},
    {u"\\Bildes\\Metodes\\", {245, 169}, 0}, {u"\\Bildes\\P_Metodes\\", {600, 600}, 400},
    {u"\\bildes\\zimes\\", {32, 32}, 32},
};

// Loads the picture at `path` as the program would, and checks that the file really is in the
// format its extension names and that it has the size its folder's control expects.
void checkPicture(const QString &path, QStringView folder)
{
    QImage image;
    try {
        // loadPicture reports failure by throwing RuntimeError. QFAIL here returns only from this
        // helper, so callers in a loop must check QTest::currentTestFailed themselves.
        image = loadPicture(path);
    } catch (const RuntimeError &error) {
        QFAIL(qPrintable(error.description));
    }
    // imageFormat inspects the file's content, not its name, so a renamed file is caught.
    const QByteArray format = QImageReader::imageFormat(path);
    // Any extension other than "gif" must hold a JPEG.
    const QByteArray expected = QFileInfo(path).suffix().toLower() == u"gif" ? "gif" : "jpeg";
    QVERIFY2(format == expected, qPrintable(u"%1 is %2"_s.arg(path, QString::fromLatin1(format))));

    const auto area =
        std::find_if(std::begin(pictureAreas), std::end(pictureAreas), [&](const Area &a) {
            return folder.compare(a.folder, Qt::CaseInsensitive) == 0;
        });
    // A folder missing from pictureAreas fails here, before area is dereferenced.
    QVERIFY(area != std::end(pictureAreas));
    QVERIFY2(image.width() <= area->largest.width() && image.height() <= area->largest.height() &&
                 qMax(image.width(), image.height()) >= area->longerSideAtLeast,
             qPrintable(u"%1 is %2x%3"_s.arg(path).arg(image.width()).arg(image.height())));
}

std::unique_ptr<db::Database> openHandbookDatabase()
{
    return db::Database::openFile(QDir(test::sampleHandbookDir()).filePath(u"db.mdb"_s));
}

// These tables are shared by three data functions, so adding one extends all three tests.
const QStringList symbolTables = {u"aizl_zim"_s, u"brid_zim"_s, u"rik_zim"_s, u"uguns_zim"_s,
                                  u"mazg_zim"_s, u"bal_tir"_s,  u"glud_zav"_s};

const QStringList contentsCaptions = {
    u"VIELU GLABĀŠANAS NOTEIKUMI"_s,
    u"DROŠĪBAS PASĀKUMI, STRĀDĀJOT AR KODĪGĀM UN INDĪGĀM VIELĀM"_s,
    u"DROŠĪBAS PASĀKUMI, STRĀDĀJOT AR VIEGLI UZLIESMOJOŠĀM VIELĀM"_s,
    u"DROŠĪBAS PASĀKUMI, STRĀDĀJOT AR SILDIERĪCĒM"_s,
};

} // namespace

class TestSampleHandbook : public QObject {
    Q_OBJECT

private slots:
    void fixedDocuments_data();
    void fixedDocuments();
    void fixedPictures_data();
    void fixedPictures();
    void databasePictures_data();
    void databasePictures();
    void notNullFields_data();
    void notNullFields();
    void symbolTablesFitTheGrid_data();
    void symbolTablesFitTheGrid();
    void rulesBookIsNumberedInOrder();
    void rulesPagesFitTheirPage();
    void codeListsHangTheirText_data();
    void codeListsHangTheirText();
    void contentsCaptionsFindTheirSection_data();
    void contentsCaptionsFindTheirSection();
};

// Paths are in backslash form and resolved against the handbook by ContentRoot::path.
void TestSampleHandbook::fixedDocuments_data()
{
    QTest::addColumn<QString>("path");
    const char16_t *const documents[] = {
        // the laboratory methods
        u"\\dati\\aizb_liet.rtf",
        u"\\dati\\dest.rtf",
        u"\\dati\\ekst.rtf",
        u"\\dati\\filtr.rtf",
        u"\\dati\\gaz_ieg.rtf",
        u"\\dati\\iztv_ietv.rtf",
        u"\\dati\\krist.rtf",
        u"\\dati\\kim_trauk.rtf",
        u"\\dati\\sild_kars.rtf",
        u"\\dati\\smalc.rtf",
        u"\\dati\\sublim.rtf",
        u"\\dati\\sversh.rtf",
        u"\\dati\\skidr.rtf",
        u"\\dati\\titr.rtf",
        u"\\dati\\zaves.rtf",
        // first aid
        u"\\dati\\sok_stav.rtf",
        u"\\dati\\asin_arej.rtf",
        u"\\dati\\bruc.rtf",
        u"\\dati\\bruc_as.rtf",
        u"\\dati\\spradz.rtf",
        u"\\dati\\apdeg_term.rtf",
        u"\\dati\\apdeg_kim.rtf",
        u"\\dati\\elekrt.rtf",
        u"\\dati\\saind.rtf",
        u"\\dati\\apt_sat.rtf",
        // non-serious chemistry
        u"\\dati\\izdz_not.rtf",
        u"\\dati\\post.rtf",
        u"\\dati\\tir_lik.rtf",
        u"\\dati\\sint_lik.rtf",
        u"\\dati\\cit_lik.rtf",
        // the letter codes
        u"\\dati\\ied_rak.rtf",
        u"\\dati\\iapv_rak.rtf",
        u"\\dati\\dr_pr.rtf",
        u"\\dati\\adr_pr.rtf",
    };
    for (const char16_t *document : documents) {
        const QString path = QString::fromUtf16(document);
        QTest::newRow(qPrintable(path)) << path;
    }
}

// Only checks that the file opens and starts with "{\rtf". Parsing the content is left to other
// tests.
void TestSampleHandbook::fixedDocuments()
{
    QFETCH(QString, path);
    QFile file(handbook().path(path));
    QVERIFY2(file.open(QIODevice::ReadOnly),
             qPrintable(file.fileName() + u": "_s + file.errorString()));
    QVERIFY2(file.read(5) == "{\\rtf", qPrintable(file.fileName() + u" is not RTF"_s));
}

// Each method has a .gif thumbnail and a .jpg enlargement, checked against different areas.
void TestSampleHandbook::fixedPictures_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    const char16_t *const methods[] = {u"aizb_liet", u"dest",  u"ekstr", u"filtr", u"gaz_ieg",
                                       u"iztvaic",   u"krist", u"mazg",  u"kars",  u"smalc",
                                       u"subl",      u"sver",  u"skid",  u"titr",  u"zhav"};
    for (const char16_t *method : methods) {
        const QString base = QString::fromUtf16(method);
        QTest::newRow(qPrintable(base + u".gif"_s)) << u"\\Bildes\\Metodes\\"_s << base + u".gif"_s;
        QTest::newRow(qPrintable(base + u".jpg"_s))
            << u"\\Bildes\\P_Metodes\\"_s << base + u".jpg"_s;
    }
}

void TestSampleHandbook::fixedPictures()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    // The folder string both locates the file and selects its entry in pictureAreas.
    checkPicture(handbook().path(folder, name), folder);
}

void TestSampleHandbook::databasePictures_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("folder");
    QTest::newRow("vessel") << u"trauki"_s << u"Picture"_s << u"\\Bildes\\Trauki\\"_s;
    QTest::newRow("vessel enlarged") << u"trauki"_s << u"Picture2"_s << u"\\Bildes\\P_Trauki\\"_s;
    for (const QString &table : symbolTables)
        QTest::newRow(qPrintable(table)) << table << u"simbols"_s << u"\\bildes\\zimes\\"_s;
}

void TestSampleHandbook::databasePictures()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, folder);
    const auto database = openHandbookDatabase();
    const auto rs = database->openRecordSet(table);
    int records = 0;
    // records is a zero-based index in messages and the total once the loop ends.
    for (; !rs->eof(); rs->moveNext(), ++records) {
        const QString name = rs->value(field).toString();
        QVERIFY2(!name.isEmpty(),
                 qPrintable(u"%1 record %2 names no picture"_s.arg(table).arg(records)));
        checkPicture(handbook().path(folder, name), folder);
        // Stops at the first bad picture, because a QFAIL inside checkPicture does not leave this
        // loop.
        if (QTest::currentTestFailed())
            return;
    }
    // An empty table fails, so the test cannot pass without checking anything.
    QVERIFY(records > 0);
}

void TestSampleHandbook::notNullFields_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("trauki") << u"trauki"_s
                            << QStringList{u"Nosaukums"_s, u"rus"_s, u"eng"_s, u"apraksts"_s};
    QTest::newRow("noteikumi") << u"noteikumi"_s << QStringList{u"ID"_s, u"L"_s, u"R"_s};
    for (const QString &table : symbolTables)
        QTest::newRow(qPrintable(table)) << table << QStringList{u"nozime"_s};
}

void TestSampleHandbook::notNullFields()
{
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    const auto database = openHandbookDatabase();
    const auto rs = database->openRecordSet(table);
    QVERIFY2(!rs->eof(), qPrintable(table + u" is empty"_s));
    // trimmed() makes whitespace-only values count as empty. The record number in messages is
    // zero-based.
    for (int record = 0; !rs->eof(); rs->moveNext(), ++record)
        for (const QString &field : fields)
            QVERIFY2(!rs->value(field).toString().trimmed().isEmpty(),
                     qPrintable(u"%1.%2 is empty in record %3"_s.arg(table, field).arg(record)));
}

void TestSampleHandbook::symbolTablesFitTheGrid_data()
{
    QTest::addColumn<QString>("table");
    for (const QString &table : symbolTables)
        QTest::newRow(qPrintable(table)) << table;
}

void TestSampleHandbook::symbolTablesFitTheGrid()
{
    // The symbol grid has twenty slots, and an empty table fails at load.
    QFETCH(QString, table);
    const auto database = openHandbookDatabase();
    const auto rs = database->openRecordSet(table);
    QVERIFY2(!rs->eof(), qPrintable(table + u" is empty"_s));
    // recordCount is read only after moving to the last record, so the count is taken with every
    // record reached.
    rs->moveLast();
    QVERIFY2(rs->recordCount() <= 20,
             qPrintable(u"%1 holds %2 symbols"_s.arg(table).arg(rs->recordCount())));
}

void TestSampleHandbook::rulesBookIsNumberedInOrder()
{
    // The page numbers come from ID while the pages turn in stored order: the two must agree.
    const auto database = openHandbookDatabase();
    const auto rs = database->openRecordSet(u"noteikumi"_s);
    // The n-th stored record must have ID n: for example, the third must be 3, and a gap or
    // reordering fails at the first mismatch.
    qint64 expected = 1;
    for (; !rs->eof(); rs->moveNext(), ++expected)
        QCOMPARE(rs->value(u"ID"_s).toLongLong(), expected);
    // After the loop, expected is one past the record count.
    QVERIFY2(expected - 1 >= 12, "the rules book has fewer than 12 spreads");
}

void TestSampleHandbook::rulesPagesFitTheirPage()
{
    // A page does not scroll: what does not fit is cut off. The page is 281 x 361 pixels of
    // 12 pt bold Times New Roman, wrapped at word boundaries.
    QFont font(u"Times New Roman"_s, 12);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const QRect page(0, 0, 281, 361);
    const auto database = openHandbookDatabase();
    const auto rs = database->openRecordSet(u"noteikumi"_s);
    for (; !rs->eof(); rs->moveNext()) {
        for (const QString &side : {u"L"_s, u"R"_s}) {
            const QString text = rs->text(side);
            // boundingRect wraps at word boundaries inside the page rectangle. A single word wider
            // than the page still overflows the width, so both dimensions are checked.
            const QRect used = metrics.boundingRect(page, Qt::AlignLeft | Qt::TextWordWrap, text);
            QVERIFY2(used.height() <= page.height() && used.width() <= page.width(),
                     qPrintable(u"spread %1, page %2 needs %3 px: %4"_s.arg(rs->text(u"ID"_s), side)
                                    .arg(used.height())
                                    .arg(text.left(40))));
        }
    }
}

void TestSampleHandbook::codeListsHangTheirText_data()
{
    QTest::addColumn<QString>("path");
    // Only these two documents are checked, and each must hold more than 90 hanging paragraphs.
    for (const char16_t *document : {u"\\dati\\ied_rak.rtf", u"\\dati\\dr_pr.rtf"})
        QTest::newRow(qPrintable(QString::fromUtf16(document))) << QString::fromUtf16(document);
}

// The long lists of codes are paragraphs that hang the text at a tab after the code: a code
// wider than its indent would push its text to the next tab stop, out of line with the rest.
void TestSampleHandbook::codeListsHangTheirText()
{
    QFETCH(QString, path);
    const std::unique_ptr<QTextDocument> document = rtf::readFile(handbook().path(path));
    // The document must be laid out at the view's width before line positions mean anything.
    document->setTextWidth(255); // the view's width inside its frame
    // Calling documentSize() forces layout, so each block's layout() has lines for cursorToX.
    document->documentLayout()->documentSize();
    int hanging = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const qsizetype tab = block.text().indexOf(u'\t');
        // Only paragraphs with a negative first-line indent (hanging) that contain a tab are
        // checked.
        if (block.blockFormat().textIndent() >= 0 || tab < 0)
            continue;
        ++hanging;
        // cursorToX just past the tab is where the hung text starts. For example, with a left
        // margin of 40 and an indent of -40, the code starts at 0 and the tab must land at 40 ±
        // 0.5.
        const qreal x = block.layout()->lineAt(0).cursorToX(int(tab + 1));
        QVERIFY2(qAbs(x - block.blockFormat().leftMargin()) < 0.5,
                 qPrintable(u"%1: the text after %2 starts at %3 px, not at %4"_s.arg(path)
                                .arg(block.text().left(tab))
                                .arg(x)
                                .arg(block.blockFormat().leftMargin())));
    }
    // A floor of 91 keeps the test from passing when the reader drops the indents and nothing is
    // checked.
    QVERIFY2(hanging > 90,
             qPrintable(u"%1: only %2 codes hang their text"_s.arg(path).arg(hanging)));
}

void TestSampleHandbook::contentsCaptionsFindTheirSection_data()
{
    QTest::addColumn<QString>("caption");
    for (const QString &caption : contentsCaptions)
        QTest::newRow(qPrintable(caption)) << caption;
}

void TestSampleHandbook::contentsCaptionsFindTheirSection()
{
    // The rules book's contents entry searches exactly so, and shows the spread it lands on.
    QFETCH(QString, caption);
    const auto database = openHandbookDatabase();
    const auto rs = database->openRecordSet(u"noteikumi"_s);
    rs->moveFirst();
    // The search starts from the first record and takes the first spread whose saturs contains the
    // caption anywhere.
    rs->findFirst(u"saturs like '*"_s + caption + u"*'"_s);
    QVERIFY2(!rs->noMatch(), qPrintable(caption));
    // The matched spread's left page must open with the caption, so the search lands on the start
    // of the section rather than on a later mention.
    QVERIFY2(rs->text(u"L"_s).startsWith(caption),
             qPrintable(u"spread %1 does not begin the section"_s.arg(rs->text(u"ID"_s))));
}

QTEST_MAIN(TestSampleHandbook)
#include "tst_sample_handbook.moc"
