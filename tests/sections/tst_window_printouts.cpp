/*
 * Checks printing from each section window against the sample handbook. The first test moves a
 * window to a Place, takes its printout document and writes it to PDF. It then expects the title
 * at the top of the first sheet and each expected text after it, in order, in the squeezed text of
 * all sheets. The expected texts come from the handbook readers and tables rather than from the
 * window. The second test presses Ctrl+P in each window and, through a zero-delay timer, records
 * which window owns the print dialog and cancels it.
 */
#include "content/booklet.h"
#include "content/db/database.h"
#include "handbook/readers.h"
#include "handbook/tables.h"
#include "shell/form_window.h"
#include "support/pdf_text.h"
#include "support/test_program.h"

#include <QPrintDialog>
#include <QTextDocument>
#include <QtTest>

using namespace kolbix;
using Kind = handbook::Place::Kind;

// Place must be a registered metatype to serve as a QTest data column.
Q_DECLARE_METATYPE(handbook::Place)

namespace {

// The sample db.mdb, opened here only to derive expected texts through the handbook readers.
std::unique_ptr<db::Database> sampleDatabase()
{
    return db::Database::openFile(test::sampleHandbookDir() + QStringLiteral("/db.mdb"));
}

// Lines of a named document under the sample content root, to match a printout of that document.
QStringList documentOf(QStringView document)
{
    return test::documentLines(ContentRoot(test::sampleHandbookDir()), document);
}

} // namespace

// Ctrl+P in each section window: the print dialog, and on paper what the window shows, with its
// text as the handbook layer reads it.
class TestWindowPrintouts : public QObject {
    Q_OBJECT

private slots:
    void printsWhatTheWindowShows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<handbook::Place>("place");
        QTest::addColumn<QString>("title");     // the first thing on paper
        QTest::addColumn<QStringList>("texts"); // after it, in order

        const auto database = sampleDatabase();
        // Index 3 matches Place{Kind::Vessel, 3}. The card prints the two names after their
        // prefixes and then the description.
        const handbook::Vessel vessel = handbook::readVessels(*database).at(3);
        QTest::newRow("a vessel's card")
            << "Form2" << handbook::Place{Kind::Vessel, 3} << vessel.name
            << QStringList{QStringLiteral("Krieviski: ") + vessel.russian,
                           QStringLiteral("Angliski: ") + vessel.english, vessel.description};

        const handbook::Method &method = handbook::Methods[7];
        QTest::newRow("a method") << "Form3" << handbook::Place{Kind::Method, 7}
                                  << QString::fromUtf16(method.title)
                                  << documentOf(method.document);

        // Every spread's left and right pages followed by the signature statement, although the
        // window is placed at spread 2: the whole book is printed.
        QStringList pages;
        for (const handbook::Spread &spread : handbook::readRulesBook(*database))
            pages << spread.left << spread.right;
        QTest::newRow("the rules book")
            << "Form4" << handbook::Place{Kind::Spread, 2} << "Darba drošības noteikumi"
            << pages + QStringList{booklet::SignatureStatement};

        const handbook::SymbolGroup &group = handbook::SymbolGroups[5];
        QStringList meanings;
        for (const handbook::Symbol &symbol : handbook::readSymbols(*database, group))
            meanings << symbol.meaning;
        QTest::newRow("a symbol group") << "Form5" << handbook::Place{Kind::SymbolGroup, 5}
                                        << QString::fromUtf16(group.caption) << meanings;
        // A symbol clicked in the group prints the group still.
        QTest::newRow("a symbol") << "Form5" << handbook::Place{Kind::Symbol, 5, 2}
                                  << QString::fromUtf16(group.caption) << meanings;

        const handbook::LetterCode &code = handbook::LetterCodes[2];
        QTest::newRow("a letter-code document")
            << "Form5" << handbook::Place{Kind::LetterCode, 2} << QString::fromUtf16(code.caption)
            << documentOf(code.document);

        const handbook::Topic &firstAid = handbook::FirstAidTopics[3];
        QTest::newRow("a first-aid topic")
            << "Form6" << handbook::Place{Kind::FirstAidTopic, 3}
            << QString::fromUtf16(firstAid.caption) << documentOf(firstAid.document);
        const handbook::Topic &humour = handbook::NonSeriousTopics[2];
        QTest::newRow("a non-serious topic")
            << "Form7" << handbook::Place{Kind::NonSeriousTopic, 2}
            << QString::fromUtf16(humour.caption) << documentOf(humour.document);
    }
    void printsWhatTheWindowShows()
    {
        QFETCH(QString, window);
        QFETCH(handbook::Place, place);
        QFETCH(QString, title);
        QFETCH(QStringList, texts);
        // An empty text is found anywhere: each must hold something to look for.
        QVERIFY(!test::squeezed(title).isEmpty());
        QVERIFY(!texts.isEmpty());
        for (const QString &text : std::as_const(texts))
            QVERIFY2(!test::squeezed(text).isEmpty(), qPrintable(texts.join(u'|').left(200)));
        // The window is loaded without being shown; showPlace sets what it displays before
        // printout() is taken.
        test::TestProgram t(test::sampleHandbookDir());
        auto &form = t.program.load<NotebookWindow>(window);
        form.showPlace(place);
        const std::unique_ptr<QTextDocument> printout = form.printout();
        QVERIFY(printout);
        QCOMPARE(printout->metaInformation(QTextDocument::DocumentTitle), title);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("printout.pdf"));
        booklet::writePdf(*printout, pdf);
        const QStringList sheets = test::pdfSheets(pdf);
        QVERIFY2(sheets.first().startsWith(title), qPrintable(sheets.first().left(80)));
        const QString all = test::squeezed(sheets.join(u' '));
        // The search starts after the title and moves past each match, so the texts must appear in
        // the given order. A repeated text cannot match an earlier occurrence.
        qsizetype from = test::squeezed(title).size();
        for (const QString &text : texts) {
            const qsizetype at = all.indexOf(test::squeezed(text), from);
            QVERIFY2(at >= 0, qPrintable(text.left(80)));
            from = at + test::squeezed(text).size();
        }
        QVERIFY(t.errors.empty());
    }

    // Ctrl+P opens the print dialog over a section window and nowhere else; cancelled, it prints
    // nothing and leaves the focus where it was.
    void ctrlPOpensThePrintDialog_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("prints");
        QTest::newRow("main window") << "Form1" << false;
        // Only the section windows Form2 to Form7 print; Form1 and Form8 must open no dialog.
        for (const char *name : {"Form2", "Form3", "Form4", "Form5", "Form6", "Form7"})
            QTest::newRow(name) << name << true;
        QTest::newRow("about") << "Form8" << false;
    }
    void ctrlPOpensThePrintDialog()
    {
        QFETCH(QString, window);
        QFETCH(bool, prints);
        test::TestProgram t(test::sampleHandbookDir());
        t.program.show(QStringLiteral("Form1"));
        t.program.show(window);
        QWidget *form = t.program.find<QWidget>(window);
        QVERIFY(form && QTest::qWaitForWindowActive(form));
        QWidget *focus = form->focusWidget();

        QString opened;
        // The dialog is modal, so keyClick returns only after it closes. The timer runs inside its
        // event loop, reads the parent window's name and rejects it. With no dialog, opened stays
        // empty.
        QTimer::singleShot(0, this, [&] {
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                opened = dialog->parentWidget()->objectName();
                dialog->reject();
            }
        });
        QTest::keyClick(form, Qt::Key_P, Qt::ControlModifier);
        // Lets the timer fire when no modal loop ran, so it cannot trigger in a later test.
        QCoreApplication::processEvents();
        QCOMPARE(opened, prints ? window : QString());
        QCOMPARE(form->focusWidget(), focus);
        QVERIFY(t.errors.empty());
    }
};

QTEST_MAIN(TestWindowPrintouts)
#include "tst_window_printouts.moc"
