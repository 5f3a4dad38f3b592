/*
 * Tests for the safety-test window. The Sample fixture loads the sample handbook, shows the main
 * window and presses Ctrl+T, then waits for the test window to become active. Its start helper
 * fills the name, class and test number by keyboard and presses Enter. Its answer helper then
 * steps through every question, picking the right answer or the one after it. start must run
 * before answer, and both look the window up again on each call. The slots check the start stage,
 * the questions built for a number against handbook::buildTest, the list of mistakes, a new
 * attempt, a handbook without questions and the printed certificate.
 */
#include "content/db/database.h"
#include "handbook/sections.h"
#include "sections/rules/rules_book_window.h"
#include "sections/test/test_window.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/controls.h"
#include "shell/picture_box.h"
#include "shell/window_button.h"
#include "support/sqlite_fixture.h"
#include "support/test_program.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTextDocument>
#include <QtTest>

using namespace kolbix;

namespace {

// Object name that program.find uses to look up the test window; every slot searches by it.
const QString Test = QStringLiteral("Form12");

// The sample handbook, with the test opened from the main window by Ctrl+T.
struct Sample : test::TestProgram {
    // The constructor cannot use QVERIFY, because it has no void function to return from. It
    // records in m_active whether the window became active, and start verifies that flag.
    Sample()
        : TestProgram(test::sampleHandbookDir())
    {
        program.show(QStringLiteral("Form1"));
        QWidget *main = program.find(QStringLiteral("Form1"));
        if (QTest::qWaitForWindowActive(main))
            QTest::keyClick(main, Qt::Key_T, Qt::ControlModifier);
        if (TestWindow *w = window())
            m_active = QTest::qWaitForWindowActive(w);
    }

    // Looked up on each call, so it yields null once the window has closed, as in the mistake-list
    // test.
    TestWindow *window() const { return program.find<TestWindow>(Test); }
    bool m_active = false;

    // Types the name and class and the test number, and presses Enter, all by keyboard.
    void start(const QString &name, const QString &form, quint32 seed) const
    {
        TestWindow *w = window();
        // A failed check here ends only this helper and not the calling slot.
        QVERIFY(w && m_active);
        // Qt Test types ASCII only: Latvian letters go in as an input method would put them.
        const auto type = [](const QString &text) {
            // Types into whichever line edit holds focus. After each Tab that is the next field:
            // name first, then class.
            auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(field);
            field->insert(text);
        };
        type(name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        type(form);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Two Tabs from the name field must land on the number field, or the seed would go into
        // the wrong place.
        QCOMPARE(QApplication::focusWidget(), w->txtNr);
        // Selects the whole field so the typed seed replaces any number the window already put
        // there.
        w->txtNr->selectAll();
        QTest::keyClicks(w->txtNr, QString::number(seed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // Answers every question by its digit and Enter: right, except at the positions in `wrong`.
    void answer(const QList<int> &wrong) const
    {
        TestWindow *w = window();
        // The count comes from the window's own test, so the loop follows whatever number of
        // questions it built.
        const int total = int(w->test().questions.size());
        for (int i = 0; i < total; ++i) {
            QCOMPARE(w->current(), i);
            // The counter shows answered and remaining questions. For example, at i = 3 of 20 it
            // reads 3 and 17.
            QCOMPARE(w->lblSkaits->text(),
                     QStringLiteral("Atbildēti: %1, atlikuši: %2").arg(i).arg(total - i));
            const handbook::Question &question = w->test().questions[i];
            const int right = question.right;
            // A wrong answer is the next index, wrapping round. With 4 answers, right 2 gives 3
            // and right 3 gives 0, so it differs from the right one whenever there are at least
            // two answers.
            const int chosen =
                wrong.contains(i) ? (right + 1) % int(question.answers.size()) : right;
            // Digit keys choose answers from 1, so chosen 0 presses Key_1.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_1 + chosen));
            QVERIFY(w->opt[chosen]->isChecked());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    }
};

} // namespace

class TestTestWindow : public QObject {
    Q_OBJECT

private slots:
    void opensFromEveryWindowWithCtrlT_data()
    {
        // Each row names the window to start from, by object name.
        QTest::addColumn<QString>("from");
        QTest::newRow("main window") << QStringLiteral("Form1");
        QTest::newRow("rules book") << QStringLiteral("Form4");
        QTest::newRow("search") << QStringLiteral("Form11");
    }
    void opensFromEveryWindowWithCtrlT()
    {
        QFETCH(QString, from);
        // A plain TestProgram is used because the starting window varies, while Sample always
        // starts from Form1.
        test::TestProgram t(test::sampleHandbookDir());
        t.program.show(from);
        QVERIFY(QTest::qWaitForWindowActive(t.program.find(from)));
        QTest::keyClick(t.program.find(from), Qt::Key_T, Qt::ControlModifier);
        auto *window = t.program.find<TestWindow>(Test);
        QVERIFY(window && QTest::qWaitForWindowActive(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Kolbix 1.1    Drošības tests"));
        QCOMPARE(window->stage(), TestWindow::Stage::Start);
        QCOMPARE(QApplication::focusWidget(), window->txtVards);
        // The main window is only hidden; a section window goes, as "<" would take it.
        if (from == u"Form1")
            QVERIFY(!t.program.find(from)->isVisible());
        else
            QVERIFY(!t.program.find(from));
        QVERIFY(t.errors.empty());
    }

    // Enter after the name alone must not start the test. It moves focus to the class field and
    // shows the prompt in Label7.
    void startsOnlyWithNameAndClass()
    {
        Sample t;
        TestWindow *w = t.window();
        QTest::keyClicks(w->txtVards, QStringLiteral("Anna Ozola"));
        QTest::keyClick(w->txtVards, Qt::Key_Return);
        QCOMPARE(w->stage(), TestWindow::Stage::Start);
        QCOMPARE(QApplication::focusWidget(), w->txtKlase);
        QCOMPARE(w->Label7->text(), QStringLiteral("Ieraksti savu vārdu un klasi."));
        // A digit typed into a field is text, not an answer.
        QTest::keyClicks(w->txtKlase, QStringLiteral("8b"));
        QCOMPARE(w->txtKlase->text(), QStringLiteral("8b"));
        QTest::keyClick(w->txtKlase, Qt::Key_Return);
        // Only with both fields filled does Enter reach the first question.
        QCOMPARE(w->stage(), TestWindow::Stage::Question);
    }

    // The window asks the test the handbook layer builds for the number typed, and a screen
    // reader meets each question's answers as a radio group named by the question.
    void asksTheTestOfItsNumber()
    {
        Sample t;
        t.start(QStringLiteral("Anna Ozola"), QStringLiteral("8b"), 4242);
        TestWindow *w = t.window();
        // The handbook database is opened separately to rebuild, with the same settings and seed,
        // the test the window should have made.
        const auto database =
            db::Database::openFile(test::sampleHandbookDir() + QStringLiteral("/db.mdb"));
        const handbook::SafetyTest expected =
            handbook::buildTest(*database, TestWindow::settings(), 4242);
        // The typed number becomes the seed, and the sample handbook yields 20 questions.
        QCOMPARE(w->test().seed, 4242u);
        QCOMPARE(w->test().questions.size(), 20);
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(w->test().questions[i].text, expected.questions[i].text);
            QCOMPARE(w->test().questions[i].answers, expected.questions[i].answers);
        }

        const handbook::Question &first = w->test().questions[0];
        QCOMPARE(w->Label9->text(), QStringLiteral("1. jautājums no 20"));
        QCOMPARE(w->lblJaut->text(), first.text);
        QCOMPARE(w->fraAtb->accessibleName(), first.text);
        // Radio buttons past the answer count must be hidden. isVisibleTo(w) judges visibility
        // relative to the window itself.
        for (int i = 0; i < w->opt.size(); ++i) {
            QCOMPARE(w->opt[i]->isVisibleTo(w), i < first.answers.size());
            if (i < first.answers.size()) {
                QAccessibleInterface *button = QAccessible::queryAccessibleInterface(w->opt[i]);
                QCOMPARE(button->role(), QAccessible::RadioButton);
                QCOMPARE(button->text(QAccessible::Name), first.answers[i]);
                // In the accessibility tree each button's parent is the group box, named by the
                // question text.
                QCOMPARE(button->parent()->text(QAccessible::Name), first.text);
            }
        }
        // Nothing chosen, Enter does not go on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w->current(), 0);
    }

    void failListsTheMistakesThatLeadToTheirPlaces()
    {
        Sample t;
        // Seed 777, answered wrong at positions 2 and 11, gives 18 of 20, which must fail.
        t.start(QStringLiteral("Jānis Bērziņš"), QStringLiteral("9a"), 777);
        TestWindow *w = t.window();
        // A copy is kept because opening a mistake's place closes the window and its test.
        const handbook::SafetyTest test = w->test();
        t.answer({2, 11});
        QCOMPARE(w->stage(), TestWindow::Stage::Result);
        QCOMPARE(w->score().right, 18);
        QVERIFY(!w->score().passed);
        QVERIFY(w->lblRez->text().startsWith(QStringLiteral("Pareizi 18 no 20.\nTests nav")));
        QVERIFY(w->lblDati->text().contains(QStringLiteral("Testa numurs: 777")));
        QCOMPARE(w->lst->count(), 2);
        for (int row = 0; row < 2; ++row) {
            // Rows follow question order, and positions are shown counted from 1. Row 0 is
            // question 2, shown as "3.", and row 1 is question 11, shown as "12.".
            const handbook::Question &q = test.questions[row == 0 ? 2 : 11];
            const QString item = w->lst->item(row)->text();
            QVERIFY2(item.startsWith(QStringLiteral("%1. %2\n").arg(row == 0 ? 3 : 12).arg(q.text)),
                     qPrintable(item));
            QVERIFY(item.contains(QStringLiteral("Tava atbilde: ") +
                                  q.answers[(q.right + 1) % q.answers.size()]));
            QVERIFY(item.contains(QStringLiteral("Pareizi: ") + q.answers[q.right]));
            QVERIFY(item.contains(q.explanation));
            QVERIFY(item.contains(q.where));
        }
        QCOMPARE(QApplication::focusWidget(), w->lst);
        // No certificate is offered after a failure.
        QVERIFY(!w->printout());

        // Down and Enter open the second mistake's place, and the test is gone.
        QTest::keyClick(w->lst, Qt::Key_Down);
        QTest::keyClick(w->lst, Qt::Key_Return);
        const handbook::Place place = test.questions[11].place;
        // The section window expected to open is the one handbook::info gives for the place's
        // section.
        const QString section = QString::fromUtf16(handbook::info(place.section()).window);
        QVERIFY(!t.program.find(Test));
        QVERIFY(t.program.find(section) && t.program.find(section)->isVisible());
        QVERIFY(t.errors.empty());
    }

    void aFailOffersANewAttemptWithANewNumber()
    {
        Sample t;
        // One wrong answer at position 0 is enough to fail and offer the new attempt.
        t.start(QStringLiteral("Jānis"), QStringLiteral("9a"), 31337);
        t.answer({0});
        TestWindow *w = t.window();
        QCOMPARE(w->cmdJauns->text(), QStringLiteral("Jauns mēģinājums"));
        QTest::keyClick(w->lst, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->cmdJauns);
        QTest::keyClick(w->cmdJauns, Qt::Key_Space);
        QCOMPARE(w->stage(), TestWindow::Stage::Question);
        QCOMPARE(w->current(), 0);
        // The new attempt draws a different seed and writes it into the number field.
        QVERIFY(w->test().seed != 31337u);
        QCOMPARE(w->txtNr->text(), QString::number(w->test().seed));
        // The second attempt is answered all right, and the name typed for the first attempt still
        // appears in the result.
        t.answer({});
        QVERIFY(w->score().passed);
        QVERIFY(w->lblDati->text().contains(QStringLiteral("Jānis")));
    }

    // A handbook of another school may have no questions and nothing to make them from.
    void aHandbookWithoutQuestionsSaysSo()
    {
        // A TestProgram without the sample directory. Its root receives only empty tables below,
        // so there is nothing to build questions from.
        test::TestProgram t;
        QString tables = QStringLiteral("CREATE TABLE noteikumi (ID INTEGER, L TEXT, R TEXT, "
                                        "saturs TEXT); CREATE TABLE trauki (Nosaukums TEXT, rus "
                                        "TEXT, eng TEXT, apraksts TEXT, Picture TEXT, Picture2 "
                                        "TEXT);");
        // Adds the four sign tables, each with the same two columns.
        for (const char *table : {"aizl_zim", "brid_zim", "rik_zim", "uguns_zim"})
            tables += QStringLiteral("CREATE TABLE %1 (simbols TEXT, nozime TEXT);")
                          .arg(QLatin1StringView(table));
        test::writeSqlite(t.root() + QStringLiteral("/db.mdb"), tables);
        // The window is loaded without being shown, and the start handler is called directly
        // instead of by keyboard.
        auto &w = t.program.load<TestWindow>(Test);
        w.txtVards->setText(QStringLiteral("Anna"));
        w.txtKlase->setText(QStringLiteral("8b"));
        w.cmdSakt_Click();
        QCOMPARE(w.stage(), TestWindow::Stage::Start);
        QCOMPARE(w.Label7->text(), QStringLiteral("Šajā rokasgrāmatā nav jautājumu."));
        QVERIFY(t.errors.empty());
    }

    void aPassPrintsTheCertificate()
    {
        Sample t;
        // Seed 2026 with every answer right, so the certificate must be offered and printable.
        t.start(QStringLiteral("Līga Kalniņa"), QStringLiteral("7c"), 2026);
        t.answer({});
        TestWindow *w = t.window();
        QVERIFY(w->score().passed);
        QCOMPARE(w->Label1->text(), QStringLiteral("Visas atbildes pareizas"));
        QCOMPARE(w->cmdJauns->text(), QStringLiteral("Drukāt apliecību"));
        const std::unique_ptr<QTextDocument> certificate = w->printout();
        QVERIFY(certificate);
        const QString text = certificate->toPlainText();
        // The date line uses today's date in dd.MM.yyyy. form, trailing dot included. On failure
        // the message shows the missing line and the whole certificate.
        for (const QString &expected :
             {QStringLiteral("Apliecība"), QStringLiteral("Vārds, uzvārds: Līga Kalniņa"),
              QStringLiteral("Klase: 7c"),
              QStringLiteral("Datums: ") +
                  QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy.")),
              QStringLiteral("Rezultāts: 20 no 20 pareizi"), QStringLiteral("Testa numurs: 2026"),
              QStringLiteral("Skolēna paraksts: ___"), QStringLiteral("Skolotāja paraksts: ___")})
            QVERIFY2(text.contains(expected), qPrintable(expected + u'\n' + text));
    }
};

QTEST_MAIN(TestTestWindow)
#include "tst_test_window.moc"
