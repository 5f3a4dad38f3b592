/*
 * Runs the kolbix-content pdf command as a child process, on the sample handbook or on a temporary
 * copy of it, and reads the PDF back through the test support helpers as sheet text, word boxes
 * and pictures. expectedItems rebuilds each section's expected content from the same database and
 * handbook tables the tool reads. everyItemInOrder walks the squeezed text of all sheets with a
 * moving cursor, so it checks order as well as presence. The other slots remove or damage
 * pictures, point records outside the folder, build a seeded safety test or pass bad arguments,
 * then check the exit status, standard error and which files are left in the folders.
 */
#include "content/booklet.h"
#include "content/content_root.h"
#include "content/db/database.h"
#include "handbook/printouts.h"
#include "handbook/questions.h"
#include "handbook/readers.h"
#include "handbook/tables.h"
#include "support/pdf_text.h"
#include "support/test_program.h"

#include <QCollator>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <sqlite3.h>

using namespace kolbix;

namespace {

// What a book must hold, read through the handbook layer: items in print order, each a heading
// and the texts after it, in order.
struct Item {
    QString heading;
    // Each text is looked for after the heading and after the text before it; an empty heading
    // skips the sheet-placement checks.
    QStringList texts;
};

// Opens db.mdb in the content folder and builds one Item per entry of the named section. An
// unknown kind yields an empty list, which everyItemInOrder rejects with its isEmpty check.
QList<Item> expectedItems(const QString &kind, const ContentRoot &content)
{
    const std::unique_ptr<db::Database> database =
        db::Database::openFile(content.dir() + QStringLiteral("/db.mdb"));
    QList<Item> items;
    if (kind == u"rules") {
        // Rules spreads have no heading; the left and right page texts are the item's two texts,
        // in that order.
        for (const handbook::Spread &spread : handbook::readRulesBook(*database))
            items.append({{}, {spread.left, spread.right}});
    } else if (kind == u"vessels") {
        // The labels are part of the expected text, so the PDF must print each prefix directly
        // before the vessel's Russian and English names.
        for (const handbook::Vessel &vessel : handbook::readVessels(*database))
            items.append({vessel.name,
                          {QStringLiteral("Krieviski: ") + vessel.russian,
                           QStringLiteral("Angliski: ") + vessel.english, vessel.description}});
    } else if (kind == u"methods") {
        // Method texts come from the method's document, read line by line by the test helper, not
        // from the database.
        for (const handbook::Method &method : handbook::Methods)
            items.append(
                {QString::fromUtf16(method.title), test::documentLines(content, method.document)});
    } else if (kind == u"symbols") {
        // One item per group under its caption, even when the group has no symbols and the item
        // holds only the heading.
        for (const handbook::SymbolGroup &group : handbook::SymbolGroups) {
            Item item{QString::fromUtf16(group.caption), {}};
            for (const handbook::Symbol &symbol : handbook::readSymbols(*database, group))
                item.texts.append(symbol.meaning);
            items.append(item);
        }
    } else if (kind == u"first-aid") {
        // As the window lists them: alphabetically.
        QList<handbook::Topic> topics(handbook::FirstAidTopics.begin(),
                                      handbook::FirstAidTopics.end());
        // A plain code-unit comparison would put letters such as ā or š after z. The Latvian
        // collator keeps them beside their base letters, and the search below needs exactly the
        // order the window shows.
        QCollator latvian{QLocale(QLocale::Latvian)};
        std::ranges::sort(topics, [&](const handbook::Topic &a, const handbook::Topic &b) {
            return latvian.compare(QString::fromUtf16(a.caption), QString::fromUtf16(b.caption)) <
                   0;
        });
        for (const handbook::Topic &topic : topics)
            items.append(
                {QString::fromUtf16(topic.caption), test::documentLines(content, topic.document)});
    }
    // For the first-aid section, items follow that sorted order, not the order of FirstAidTopics.
    return items;
}

// Exit code and the whole standard error of one tool run; standard output is not kept.
struct Run {
    int status;
    QString err;
};

// Starts kolbix-content from the sample handbook folder, with "pdf" put before the given
// arguments. A run that takes longer than 120 s aborts the whole test binary through qFatal
// instead of failing one row.
Run pdf(const QStringList &arguments)
{
    QProcess tool;
    tool.start(test::sampleHandbookDir() + QStringLiteral("/kolbix-content"),
               QStringList{QStringLiteral("pdf")} + arguments);
    if (!tool.waitForFinished(120000))
        qFatal("kolbix-content pdf did not finish");
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardError())};
}

// Hidden files are listed too, so a temporary or partial file left next to the output would break
// the comparisons that use this.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// kolbix-content pdf over the sample handbook, read back with poppler's tools: every item of
// each section in order with all its text, on the page, and the errors that leave no file.
class TestPdfCommand : public QObject {
    Q_OBJECT

private slots:
    // One row per section: the title the first sheet must begin with, whether each item opens a
    // sheet, and how many pictures the PDF must hold. Vessels and methods expect one picture per
    // entry, symbols one per symbol summed over every group, and rules and first aid none.
    void everyItemInOrder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("itemStartsSheet"); // else the items flow, each kept on one sheet
        QTest::addColumn<int>("pictures");
        const ContentRoot content(test::sampleHandbookDir());
        const auto database = db::Database::openFile(content.dir() + QStringLiteral("/db.mdb"));
        qsizetype symbols = 0;
        for (const handbook::SymbolGroup &group : handbook::SymbolGroups)
            symbols += handbook::readSymbols(*database, group).size();

        QTest::newRow("rules") << "rules"
                               << "Darba drošības noteikumi" << true << 0;
        QTest::newRow("vessels") << "vessels"
                                 << "Trauki un ierīces" << false
                                 << int(handbook::readVessels(*database).size());
        QTest::newRow("methods") << "methods"
                                 << "Laboratorijas darba metodes" << true
                                 << int(handbook::Methods.size());
        QTest::newRow("symbols") << "symbols"
                                 << "Nosacītie apzīmējumi" << true << int(symbols);
        QTest::newRow("first-aid") << "first-aid"
                                   << "Pirmā palīdzība" << true << 0;
    }
    // The tool writes into a temporary folder, and the checks below run on what poppler's tools
    // read back from the result.
    void everyItemInOrder()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(bool, itemStartsSheet);
        QFETCH(int, pictures);
        QTemporaryDir out;
        const QString file = out.filePath(kind + QStringLiteral(".pdf"));
        const Run run = pdf({test::sampleHandbookDir(), kind, file});
        QVERIFY2(run.status == 0, qPrintable(run.err));

        const QStringList sheets = test::pdfSheets(file);
        // The title must be followed by a space, so a longer heading that only starts with the
        // same words does not pass.
        QVERIFY2(sheets.first().startsWith(title + u' '), qPrintable(sheets.first().left(80)));

        // Each item's heading and texts, in order; where an item is found decides where the
        // next is looked for. The sheets are squeezed alike, and where each begins is kept.
        QString all;
        // Offset in all where each sheet's squeezed text begins; two sheets squeezing to 100 and
        // 80 characters give starts 0 and 100.
        QList<qsizetype> sheetStarts;
        for (const QString &sheet : sheets) {
            sheetStarts.append(all.size());
            all += test::squeezed(sheet);
        }
        // upper_bound finds the first start past at, and the sheet holding at is the one before
        // it. With starts {0, 100}, offsets 0 to 99 give sheet 0 and offsets from 100 give sheet
        // 1.
        const auto sheetAt = [&](qsizetype at) {
            return int(std::upper_bound(sheetStarts.begin(), sheetStarts.end(), at) -
                       sheetStarts.begin()) -
                   1;
        };
        // Expected items are read separately from the tool's run, straight from the sample
        // handbook.
        const QList<Item> items = expectedItems(kind, ContentRoot(test::sampleHandbookDir()));
        QVERIFY(!items.isEmpty());
        qsizetype from = 0;
        for (int i = 0; i < int(items.size()); ++i) {
            const Item &item = items[i];
            // Searching only from the end of the previous match makes a heading that is missing,
            // or printed earlier than its turn, fail here.
            const qsizetype start = all.indexOf(test::squeezed(item.heading), from);
            QVERIFY2(start >= 0, qPrintable(item.heading));
            // The cursor moves past the heading, so a text that repeats the heading's words cannot
            // match the heading itself.
            from = start + test::squeezed(item.heading).size();
            for (const QString &text : item.texts) {
                const qsizetype at = all.indexOf(test::squeezed(text), from);
                QVERIFY2(at >= 0,
                         qPrintable(QStringLiteral("%1: %2").arg(item.heading, text.left(80))));
                from = at + test::squeezed(text).size();
            }
            if (item.heading.isEmpty())
                continue;
            // In sections where each item opens a sheet, every heading after the first must start
            // exactly at a sheet's start offset. The first is left out because the section title
            // comes before it on sheet 0.
            if (itemStartsSheet && i > 0)
                QVERIFY2(sheetStarts.contains(start), qPrintable(item.heading));
            // In flowing sections, the heading and the last character of the item's last text
            // (from - 1) must fall on the same sheet, so an item split across a page break fails.
            if (!itemStartsSheet)
                QVERIFY2(sheetAt(start) == sheetAt(from - 1),
                         qPrintable(item.heading + QStringLiteral(" is cut")));
        }
        // The rules booklet must end with the signature statement on its final sheet.
        if (kind == u"rules")
            QVERIFY(sheets.last().contains(booklet::SignatureStatement));

        // Nothing runs off a sheet: every word lies within its 20 mm margins.
        constexpr qreal Margin = 20 / 25.4 * 72 - 1;
        for (const test::PdfSheet &sheet : test::pdfWords(file)) {
            // The sheet rectangle is shrunk by Margin on every side; on a sheet 595 pt wide, about
            // 484 pt remain across.
            const QRectF text =
                QRectF(QPointF(), sheet.size).adjusted(Margin, Margin, -Margin, -Margin);
            for (const test::PdfWord &word : sheet.words)
                QVERIFY2(text.contains(word.box), qPrintable(word.text));
        }

        // Every picture is there, at a size a reader sees on paper: neither a speck nor wider
        // than the text.
        const QList<test::PdfPicture> printed = test::pdfPictures(file);
        // An exact count: a picture printed twice or silently dropped changes it.
        QCOMPARE(printed.size(), pictures);
        for (const test::PdfPicture &picture : printed) {
            // A picture under 8 mm on either side counts as a speck.
            QVERIFY2(picture.millimetres.width() >= 8 && picture.millimetres.height() >= 8,
                     qPrintable(QStringLiteral("sheet %1").arg(picture.sheet)));
            // At most 170 mm wide and 100 mm high; the failure message gives the sheet the picture
            // is on.
            QVERIFY2(picture.millimetres.width() <= 170 && picture.millimetres.height() <= 100,
                     qPrintable(QStringLiteral("sheet %1").arg(picture.sheet)));
        }
    }

    // A picture that is missing or damaged leaves a line naming it, and the rest is printed.
    void aPictureThatCannotBeReadIsNamed()
    {
        // Works on a copy, so removing and overwriting files leaves the sample handbook untouched.
        QTemporaryDir handbook;
        test::copySampleHandbook(handbook.path());
        const QString pictures = handbook.filePath(QStringLiteral("Bildes/Metodes/"));
        // One method picture is removed and another cut to a bare GIF header, so both the missing
        // case and the unreadable case are exercised.
        QVERIFY(QFile::remove(pictures + QStringLiteral("dest.gif")));
        QFile damaged(pictures + QStringLiteral("titr.gif"));
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("GIF89a, but nothing more");
        damaged.close();

        const QString file = handbook.filePath(QStringLiteral("metodes.pdf"));
        const Run run = pdf({handbook.path(), QStringLiteral("methods"), file});
        // Exit status 0: a bad picture is reported in the PDF itself and does not fail the run.
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QString all = test::pdfSheets(file).join(u' ');
        for (const char *name : {"dest.gif", "titr.gif"})
            QVERIFY2(all.contains(QStringLiteral("[Attēls „%1” nav atrodams vai ir bojāts]")
                                      .arg(QLatin1StringView(name))),
                     name);
        // The count drops by exactly two, which relies on every method having one picture, as the
        // methods data row also expects.
        QCOMPARE(test::pdfPictures(file).size(), qsizetype(handbook::Methods.size() - 2));
    }

    // A handbook from elsewhere: pictures named outside its folder are left out as missing ones
    // are, and named; its texts stay text; nothing beside the PDF changes.
    void aHandbookFromElsewhereKeepsToItsFolder()
    {
        QTemporaryDir dir;
        // The handbook is nested inside dir, so the folder outside it can be reached by climbing
        // from the handbook's own files.
        const QString handbook = dir.filePath(QStringLiteral("rokasgramata"));
        QVERIFY(QDir().mkpath(handbook));
        test::copySampleHandbook(handbook);
        const QString secret = dir.filePath(QStringLiteral("outside/secret.gif"));
        QVERIFY(QDir().mkpath(QFileInfo(secret).path()));
        QVERIFY(QFile::copy(handbook + QStringLiteral("/Bildes/Metodes/dest.gif"), secret));
        const QString markup = QStringLiteral("<b>Kolba</b><script>alert(1)</script>");
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open((handbook + QStringLiteral("/db.mdb")).toUtf8().constData(), &db),
                 SQLITE_OK);
        // Row 1 gets a relative path with backslashes that climbs out of the handbook, together
        // with the markup as its name. Row 2 gets the absolute path of the same file. Both must be
        // refused.
        const QString sql =
            QStringLiteral("UPDATE trauki SET Picture = '..\\..\\..\\outside\\secret.gif', "
                           "Nosaukums = '%1' WHERE rowid = 1; "
                           "UPDATE trauki SET Picture = '%2' WHERE rowid = 2;")
                .arg(markup, secret);
        QCOMPARE(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        // The connection is closed before the database is opened again below and by the tool.
        sqlite3_close(db);
        // Read after the update, so the count includes both altered rows.
        const auto vessels =
            handbook::readVessels(*db::Database::openFile(handbook + QStringLiteral("/db.mdb")));

        const QString file = dir.filePath(QStringLiteral("trauki.pdf"));
        const Run run = pdf({handbook, QStringLiteral("vessels"), file});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // Each refused path is reported once on standard error, and the run still succeeds.
        QCOMPARE(run.err.count(QStringLiteral("outside the handbook folder")), 2);
        const QString all = test::pdfSheets(file).join(u' ');
        QCOMPARE(all.count(QStringLiteral("[Attēls „secret.gif” nav atrodams vai ir bojāts]")), 2);
        QVERIFY(all.contains(markup));
        // Two pictures fewer than vessels, which relies on every vessel having a picture before
        // the edit.
        QCOMPARE(test::pdfPictures(file).size(), vessels.size() - 2);
        // Besides the handbook and the outside folder, only the PDF was added to dir: no temporary
        // file, no copy.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("outside"), QStringLiteral("rokasgramata"),
                              QStringLiteral("trauki.pdf")}));
        // The outside folder still holds only secret.gif.
        QCOMPARE(QDir(QFileInfo(secret).path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("secret.gif")});
    }

    // A class's test: the header to fill in and the number, every question with its answers
    // lettered, and the key on a sheet of its own with the number again.
    void safetyTestWithItsKey()
    {
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("tests.pdf"));
        // Seed 2024 and count 12 fix the questions; the same values are passed to buildTest below.
        const Run run =
            pdf({test::sampleHandbookDir(), QStringLiteral("test"), file, QStringLiteral("--seed"),
                 QStringLiteral("2024"), QStringLiteral("--count"), QStringLiteral("12")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const auto database =
            db::Database::openFile(test::sampleHandbookDir() + QStringLiteral("/db.mdb"));
        // buildTest with the same count and seed must give the questions and right answers the
        // tool printed, so both sides depend on the same seeded choice.
        const handbook::SafetyTest expected = handbook::buildTest(*database, {.count = 12}, 2024);
        QCOMPARE(expected.questions.size(), 12);

        QStringList sheets = test::pdfSheets(file);
        // Index of the first sheet that opens the answer key. If none does, find_if returns end
        // and the index equals sheets.size(), which the next check rejects.
        const qsizetype key = std::ranges::find_if(sheets,
                                                   [](const QString &sheet) {
                                                       return sheet.startsWith(QStringLiteral(
                                                           "Atbilžu atslēga Testa numurs: 2024 "));
                                                   }) -
                              sheets.begin();
        // key > 0 requires at least one question sheet before the key.
        QVERIFY2(key > 0 && key < sheets.size(), qPrintable(sheets.last()));
        // The key must be the last sheet.
        QCOMPARE(key, sheets.size() - 1);
        // Every sheet before the key, squeezed as one string, so the question sheets can be
        // searched in order like the sections above.
        const QString paper = test::squeezed(sheets.mid(0, key).join(u' '));
        QVERIFY2(sheets.first().startsWith(QStringLiteral("Drošības tests Testa numurs: 2024 ")),
                 qPrintable(sheets.first().left(80)));
        // The name, class and date fields must each be followed by a blank line of underscores.
        for (const char16_t *line : {u"Vārds, uzvārds: ___", u"Klase: ___", u"Datums: ___"})
            QVERIFY(paper.contains(test::squeezed(QString::fromUtf16(line))));

        qsizetype from = 0;
        QString answerKey = test::squeezed(sheets.last());
        qsizetype keyFrom = 0;
        int pictures = 0;
        for (int i = 0; i < expected.questions.size(); ++i) {
            const handbook::Question &q = expected.questions[i];
            // Questions with a picture are counted for the final comparison.
            pictures += q.picture.isEmpty() ? 0 : 1;
            QStringList texts{QStringLiteral("%1. %2").arg(i + 1).arg(q.text)};
            for (int a = 0; a < q.answers.size(); ++a)
                texts << QStringLiteral("\u25A1 %1. %2")
                             .arg(handbook::printout::answerLetter(a))
                             .arg(q.answers[a]);
            for (const QString &text : texts) {
                const qsizetype at = paper.indexOf(test::squeezed(text), from);
                QVERIFY2(at >= 0, qPrintable(text));
                from = at + test::squeezed(text).size();
            }
            // The key line gives the question number, the letter of the right answer, an em dash
            // and that answer's text.
            const QString line = test::squeezed(QStringLiteral("%1. %2 — %3")
                                                    .arg(i + 1)
                                                    .arg(handbook::printout::answerLetter(q.right))
                                                    .arg(q.answers[q.right]));
            // keyFrom makes the key lines follow question order as well.
            const qsizetype at = answerKey.indexOf(line, keyFrom);
            QVERIFY2(at >= 0, qPrintable(line));
            keyFrom = at + line.size();
        }
        QCOMPARE(test::pdfPictures(file).size(), pictures);
    }

    void errors_data()
    {
        // The placeholders are replaced with errors' own temporary folders before the tool runs.
        QTest::addColumn<QStringList>("arguments"); // "{handbook}" and "{out}" stand for folders
        // 2 for misuse that prints the usage text, 1 for a run-time error.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err"); // a pattern

        // Usage must start standard error or begin a line of it.
        const QString usage = QStringLiteral("(^|\\n)Usage:\\n");
        QTest::newRow("unknown section")
            << QStringList{QStringLiteral("{handbook}"), QStringLiteral("recipes"),
                           QStringLiteral("{out}/x.pdf")}
            << 2 << usage;
        QTest::newRow("no output file") << QStringList{QStringLiteral("rules")} << 2 << usage;
        QTest::newRow("seed not a number")
            << QStringList{QStringLiteral("{handbook}"), QStringLiteral("test"),
                           QStringLiteral("{out}/x.pdf"), QStringLiteral("--seed"),
                           QStringLiteral("abc")}
            << 2 << usage;
        // A count of zero questions counts as misuse.
        QTest::newRow("no questions")
            << QStringList{QStringLiteral("test"), QStringLiteral("{out}/x.pdf"),
                           QStringLiteral("--count"), QStringLiteral("0")}
            << 2 << usage;
        // --seed is accepted only for the test printout.
        QTest::newRow("a seed for a section")
            << QStringList{QStringLiteral("{handbook}"), QStringLiteral("rules"),
                           QStringLiteral("{out}/x.pdf"), QStringLiteral("--seed"),
                           QStringLiteral("7")}
            << 2 << usage;
        QTest::newRow("no handbook")
            << QStringList{QStringLiteral("{out}/nowhere"), QStringLiteral("vessels"),
                           QStringLiteral("{out}/x.pdf")}
            << 1 << QStringLiteral("Run-time error '\\d+': .*nowhere/db\\.mdb");
        QTest::newRow("a document missing")
            << QStringList{QStringLiteral("{handbook}"), QStringLiteral("first-aid"),
                           QStringLiteral("{out}/x.pdf")}
            << 1 << QStringLiteral("Run-time error '53': .*bruc\\.rtf");
        QTest::newRow("output folder missing")
            << QStringList{QStringLiteral("{handbook}"), QStringLiteral("symbols"),
                           QStringLiteral("{out}/no such folder/x.pdf")}
            << 1 << QStringLiteral("Run-time error '75': .*no such folder/x\\.pdf");
    }
    void errors()
    {
        // Each row gets a fresh handbook copy and output folder, so rows do not share files.
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, err);
        QTemporaryDir handbook;
        test::copySampleHandbook(handbook.path());
        // The file is removed for every row, but only the "a document missing" row reads it.
        QVERIFY(QFile::remove(handbook.filePath(QStringLiteral("dati/bruc.rtf"))));
        QTemporaryDir out;
        // A file of the same name from before stays as it was.
        QFile earlier(out.filePath(QStringLiteral("x.pdf")));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("the handout of last year");
        earlier.close();

        arguments.replaceInStrings(QStringLiteral("{handbook}"), handbook.path());
        // Every occurrence inside each argument is replaced, so "{out}/x.pdf" becomes a path in
        // out.
        arguments.replaceInStrings(QStringLiteral("{out}"), out.path());
        const Run run = pdf(arguments);
        QCOMPARE(run.status, status);
        // The row's pattern is searched anywhere in standard error, not matched whole.
        QVERIFY2(QRegularExpression(err).match(run.err).hasMatch(), qPrintable(run.err));
        // After a failure, out still holds only the earlier x.pdf, and its bytes are the same.
        QCOMPARE(filesIn(out.path()), QStringList{QStringLiteral("x.pdf")});
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("the handout of last year"));
    }

    // The section is written over an earlier file of the same name, and nothing else is left.
    void replacesAnEarlierFileWhole()
    {
        // The earlier file has the same name as the output, so the run must replace it.
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("noteikumi.pdf"));
        QFile earlier(file);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("the handout of last year");
        earlier.close();
        const Run run = pdf({QStringLiteral("rules"), file});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // Only the new PDF is left: no temporary or backup copy beside it.
        QCOMPARE(filesIn(out.path()), QStringList{QStringLiteral("noteikumi.pdf")});
        // The file now reads as a rules PDF that ends with the signature statement.
        QVERIFY(test::pdfSheets(file).last().contains(booklet::SignatureStatement));
    }
};

QTEST_MAIN(TestPdfCommand)
#include "tst_pdf_command.moc"
