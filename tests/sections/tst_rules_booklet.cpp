#include "content/booklet.h"
#include "content/db/database.h"
#include "handbook/readers.h"
#include "handbook/tables.h"
#include "sections/rules/rules_book_window.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/window_button.h"
#include "support/pdf_text.h"
#include "support/test_program.h"

#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

using namespace kolbix;

namespace {

QString numberedLines(int page, int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Lappuses %1 rinda %2.").arg(page).arg(i);
    return lines.join(u'\n');
}

} // namespace

// The rules book on paper: contents, every page in order and whole, the signature sheet last.
class TestBooklet : public QObject {
    Q_OBJECT

private slots:
    void everyPageInOrderThenTheSignatureSheet()
    {
        const QList<booklet::RulesPage> pages{
            {1, numberedLines(1, 3)},
            {2, numberedLines(2, 4)},
            // Longer than a sheet: it goes on over the next one, cut nowhere.
            {3, numberedLines(3, 90)},
            {4, numberedLines(4, 2)},
        };
        const auto document = booklet::rulesBooklet(
            QStringLiteral("Darba drošības noteikumi"),
            {{QStringLiteral("VIELU GLABĀŠANAS NOTEIKUMI"), 3}, {QStringLiteral("CITI"), 0}},
            pages);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("noteikumi.pdf"));
        booklet::writePdf(*document, pdf);
        const QStringList sheets = test::pdfSheets(pdf);

        QVERIFY(sheets.size() >= 1 + 4 + 1 + 1);
        QVERIFY(sheets[0].startsWith(QStringLiteral("Darba drošības noteikumi Saturs")));
        QVERIFY(sheets[0].contains(QStringLiteral("VIELU GLABĀŠANAS NOTEIKUMI 3. lpp.")));
        // A section the book lacks is listed without a page.
        QVERIFY2(sheets[0].endsWith(QStringLiteral("CITI")), qPrintable(sheets[0]));

        // Each page starts a sheet with its number, and every line follows in order.
        int sheet = 1;
        for (const booklet::RulesPage &page : pages) {
            QVERIFY2(sheets[sheet].startsWith(QString::number(page.number) + u' '),
                     qPrintable(sheets[sheet].left(80)));
            QString rest = page.text.simplified();
            QString printed = sheets[sheet].mid(QString::number(page.number).size() + 1);
            while (rest.startsWith(printed) && rest.size() > printed.size()) {
                rest = rest.mid(printed.size()).trimmed();
                printed = sheets[++sheet];
            }
            QCOMPARE(printed, rest);
            ++sheet;
        }
        QVERIFY(sheet > 1 + 4); // the long page took more than one sheet

        QCOMPARE(sheet, sheets.size() - 1);
        const QString signature = sheets.last();
        QVERIFY(signature.contains(booklet::SignatureStatement));
        QCOMPARE(booklet::SignatureStatement,
                 QStringLiteral("Ar darba drošības noteikumiem ķīmijas laboratorijā esmu "
                                "iepazinies(-usies) un apņemos tos ievērot"));
        for (const QString &line : booklet::SignatureLines)
            QVERIFY2(signature.contains(line + QStringLiteral(": ___")), qPrintable(line));
        // The lines to fill in end together, to within an underscore (about 6 points).
        QList<qreal> ends;
        const QList<test::PdfSheet> words = test::pdfWords(pdf);
        for (const test::PdfWord &word : words.last().words)
            if (word.text.endsWith(QStringLiteral("___")))
                ends.append(word.box.right());
        QCOMPARE(ends.size(), booklet::SignatureLines.size());
        const auto [shortest, longest] = std::minmax_element(ends.begin(), ends.end());
        QVERIFY2(*longest - *shortest < 6,
                 qPrintable(QStringLiteral("%1 to %2 pt").arg(*shortest).arg(*longest)));
    }

    void theSampleRulesBookPrintsWhole()
    {
        test::TestProgram t(test::sampleHandbookDir());
        auto &form4 = t.program.load<RulesBookWindow>(QStringLiteral("Form4"));
        form4.nav_Click(1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("noteikumi.pdf"));
        booklet::writePdf(*form4.booklet(), pdf);
        // The spread on show stays as it was.
        QCOMPARE(form4.lpp[0]->text(), QStringLiteral("3"));

        const QStringList sheets = test::pdfSheets(pdf);
        const QString all = sheets.join(u' ');
        // The contents name a page for each of the four sections.
        for (const char16_t *heading : handbook::ContentsHeadings) {
            const QString caption = QString::fromUtf16(heading);
            QVERIFY2(QRegularExpression(QRegularExpression::escape(caption) +
                                        QStringLiteral(" \\d+\\. lpp\\."))
                         .match(sheets[0])
                         .hasMatch(),
                     qPrintable(caption));
        }
        // Every page's text is printed, in the book's order.
        const auto database = db::Database::open(t.program.content().dir());
        qsizetype from = 0;
        for (const handbook::Spread &spread : handbook::readRulesBook(*database)) {
            for (const QString &page : {spread.left, spread.right}) {
                const QString text = page.simplified();
                const qsizetype at = all.indexOf(text, from);
                QVERIFY2(at >= 0, qPrintable(text.left(60)));
                from = at + text.size();
            }
        }
        QVERIFY(sheets.last().contains(booklet::SignatureStatement));
    }
};

QTEST_MAIN(TestBooklet)
#include "tst_rules_booklet.moc"
