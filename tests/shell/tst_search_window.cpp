#include "sections/catalogue/methods_window.h"
#include "sections/catalogue/simple_combo_box.h"
#include "sections/catalogue/vessels_window.h"
#include "sections/rules/rules_book_window.h"
#include "sections/rules/topic_list_window.h"
#include "sections/symbols/symbols_window.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/controls.h"
#include "shell/document_view.h"
#include "shell/main_window.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/search_window.h"
#include "shell/window_button.h"
#include "support/test_program.h"

#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include <functional>

using namespace kolbix;
using Kind = handbook::Place::Kind;

namespace {

const QColor White(255, 255, 255);
const QString Search = QStringLiteral("Form11");

SearchWindow *searchWindow(const test::TestProgram &t)
{
    return t.program.find<SearchWindow>(Search);
}

// Presses Ctrl+F in `window`, active as the user's window is.
void pressFind(QWidget *window)
{
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
}

// Types `text` into `field` a key at a time, Latvian letters too.
void type(QWidget *field, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Makes the hit of `kind` whose place line ends in `title` current in the list.
void chooseHit(SearchWindow *w, Kind kind, const QString &title)
{
    for (int row = 0; row < w->lst->count(); ++row) {
        if (w->places()[row].kind == kind && w->lst->item(row)->text().endsWith(title)) {
            w->lst->setCurrentRow(row);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no hit '%1' among %2 hits").arg(title).arg(w->lst->count())));
}

bool framed(const PictureBox *slot)
{
    return slot->borderWidth() > 0;
}

} // namespace

class TestSearchWindow : public QObject {
    Q_OBJECT

private slots:
    void ctrlFOpensItFromAnyWindow_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("main window") << QStringLiteral("Form1");
        QTest::newRow("vessels") << QStringLiteral("Form2");
        QTest::newRow("methods") << QStringLiteral("Form3");
        QTest::newRow("rules book") << QStringLiteral("Form4");
        QTest::newRow("symbols") << QStringLiteral("Form5");
        QTest::newRow("first aid") << QStringLiteral("Form6");
        QTest::newRow("about") << QStringLiteral("Form8");
    }
    void ctrlFOpensItFromAnyWindow()
    {
        QFETCH(QString, from);
        test::TestProgram t(test::sampleHandbookDir());
        t.program.show(QStringLiteral("Form1"));
        if (from != QStringLiteral("Form1")) {
            t.program.find<MainWindow>(QStringLiteral("Form1"))->bt_Click(from.mid(4).toInt() - 2);
        }
        pressFind(t.program.find(from));

        SearchWindow *w = searchWindow(t);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Kolbix 1.1    Meklēšana"));
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(QApplication::focusWidget(), w->txt);
        // The search takes the window's place: the main window is hidden, a section unloaded.
        QVERIFY(!t.program.find(QStringLiteral("Form1"))->isVisible());
        if (from != QStringLiteral("Form1")) {
            test::TestProgram::flushDeletes();
            QCOMPARE(t.program.find(from), nullptr);
        }
        // Ctrl+F in the search window itself selects the words typed.
        type(w->txt, QStringLiteral("kolba"));
        QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(w->txt->selectedText(), QStringLiteral("kolba"));
        QVERIFY(t.errors.empty());
    }

    void frameButtonsActAsOnASection()
    {
        test::TestProgram t(test::sampleHandbookDir());
        t.program.show(QStringLiteral("Form1"));
        t.program.show(Search);
        SearchWindow *w = searchWindow(t);
        QCOMPARE(w->cmd(0)->text(), QStringLiteral("<"));

        w->cmd_Click(1);
        QVERIFY(w->isMinimized());
        w->cmd_Click(0);
        test::TestProgram::flushDeletes();
        QVERIFY(t.program.find(QStringLiteral("Form1"))->isVisible());
        QCOMPARE(searchWindow(t), nullptr);

        t.program.show(Search);
        searchWindow(t)->cmd_Click(2);
        QCOMPARE(t.endings, std::vector<int>{0});
    }

    void resultsFollowTheTyping()
    {
        test::TestProgram t(test::sampleHandbookDir());
        t.program.show(Search);
        SearchWindow *w = searchWindow(t);
        QCOMPARE(w->lst->count(), 0);
        QVERIFY(!w->Label4->isVisible());

        type(w->txt, QStringLiteral("apaldibena"));
        QVERIFY(w->lst->count() > 0);
        QCOMPARE(w->lst->item(0)->text(), QStringLiteral("Trauki un ierīces · Apaļdibena kolba"));
        QCOMPARE(w->lst->currentRow(), 0);
        QVERIFY(w->Label2->text().startsWith(QStringLiteral("Atrast")));

        // The most relevant first, whatever the section: the vessels named so, then the rest.
        QTest::keyClick(w->txt, Qt::Key_A, Qt::ControlModifier);
        type(w->txt, QStringLiteral("kolba"));
        QVERIFY(w->lst->count() > 1);
        QCOMPARE(w->places().first().kind, Kind::Vessel);
        QVERIFY(!w->Label5->isVisible());

        // A word no place holds with the others: the places holding most of them, said so.
        type(w->txt, QStringLiteral(" zzzqqq"));
        QVERIFY(w->lst->count() > 0);
        QVERIFY(w->Label5->isVisible());
        QVERIFY(w->Label5->text().startsWith(QStringLiteral("Nevienā vietā nav visu")));
        QVERIFY(!w->Label4->isVisible());

        QTest::keyClick(w->txt, Qt::Key_A, Qt::ControlModifier);
        type(w->txt, QStringLiteral("zzzqqq"));
        QCOMPARE(w->lst->count(), 0);
        QVERIFY(w->Label4->isVisible());
        QVERIFY(!w->Label5->isVisible());
        QVERIFY(w->Label4->text().startsWith(QStringLiteral("Nekas netika atrasts")));
        QVERIFY(w->Label2->text().isEmpty());
    }

    // The arrow keys in the field walk the hits; the words stay in the field.
    void arrowKeysWalkTheHits()
    {
        test::TestProgram t(test::sampleHandbookDir());
        t.program.show(Search);
        SearchWindow *w = searchWindow(t);
        type(w->txt, QStringLiteral("kolba"));
        QTest::keyClick(w->txt, Qt::Key_Down);
        QTest::keyClick(w->txt, Qt::Key_Down);
        QCOMPARE(w->lst->currentRow(), 2);
        QTest::keyClick(w->txt, Qt::Key_Up);
        QCOMPARE(w->lst->currentRow(), 1);
        QCOMPARE(w->txt->text(), QStringLiteral("kolba"));
    }

    // Enter opens the chosen hit at its place, through the section's own handlers, and the
    // search window is gone.
    void eachKindOfHitOpensAtItsPlace_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("window");
        QTest::addColumn<std::function<void(NotebookWindow *, const handbook::Place &)>>("check");

        QTest::newRow("vessel")
            << QStringLiteral("flask conical") << Kind::Vessel << QStringLiteral("Konusveida kolba")
            << QStringLiteral("Form2")
            << std::function([](NotebookWindow *window, const handbook::Place &place) {
                   auto *w = qobject_cast<VesselsWindow *>(window);
                   QCOMPARE(w->cmb->listIndex(), place.index);
                   QCOMPARE(w->cmb->text(), QStringLiteral("Konusveida kolba"));
                   QVERIFY(w->eng->text().startsWith(QStringLiteral("Conical flask")));
               });
        QTest::newRow("method")
            << QStringLiteral("titrēšana") << Kind::Method << QStringLiteral("Titrēšana")
            << QStringLiteral("Form3")
            << std::function([](NotebookWindow *window, const handbook::Place &place) {
                   auto *w = qobject_cast<MethodsWindow *>(window);
                   QCOMPARE(place.index, 13);
                   QCOMPARE(w->cmb->currentRow(), 13);
                   QCOMPARE(w->Label1->text(), QStringLiteral("Titrēšana"));
                   QVERIFY(w->inf->toPlainText().contains(QStringLiteral("itr")));
               });
        QTest::newRow("rules spread")
            << QStringLiteral("vielu glabāšanas noteikumi") << Kind::Spread
            << QStringLiteral("lpp.") << QStringLiteral("Form4")
            << std::function([](NotebookWindow *window, const handbook::Place &place) {
                   auto *w = qobject_cast<RulesBookWindow *>(window);
                   QVERIFY(place.index > 0);
                   QCOMPARE(w->lpp[1]->text().toInt(), 2 * (place.index + 1));
                   QVERIFY((w->LK[0]->text() + w->LK[1]->text())
                               .contains(QStringLiteral("VIELU GLABĀŠANAS NOTEIKUMI")));
               });
        QTest::newRow("symbol group")
            << QStringLiteral("mazgāšana") << Kind::SymbolGroup << QStringLiteral("Mazgāšana")
            << QStringLiteral("Form5")
            << std::function([](NotebookWindow *window, const handbook::Place &) {
                   auto *w = qobject_cast<SymbolsWindow *>(window);
                   QVERIFY(w->menu[2]->isVisible());
                   QCOMPARE(textColour(w->vr[2]), White);
                   QCOMPARE(w->Label1->text(), QStringLiteral("Mazgāšana"));
                   QCOMPARE(textColour(w->sad[4]), White);
                   QVERIFY(w->zime[0]->isVisible());
                   QVERIFY(w->noz->text().isEmpty());
               });
        QTest::newRow("symbol") << QStringLiteral("W012") << Kind::Symbol
                                << QStringLiteral("Brīdinājuma zīmes") << QStringLiteral("Form5")
                                << std::function([](NotebookWindow *window,
                                                    const handbook::Place &place) {
                                       auto *w = qobject_cast<SymbolsWindow *>(window);
                                       QCOMPARE(place.index, 1);
                                       QVERIFY(place.slot > 0);
                                       QCOMPARE(w->Label1->text(),
                                                QStringLiteral("Brīdinājuma zīmes"));
                                       QVERIFY(w->noz->text().startsWith(QStringLiteral("W012")));
                                       for (int slot = 0; slot < w->zime.size(); ++slot)
                                           QCOMPARE(framed(w->zime[slot]), slot == place.slot);
                                       QVERIFY(!w->bai->isVisible());
                                   });
        QTest::newRow("letter codes")
            << QStringLiteral("R45") << Kind::LetterCode
            << QStringLiteral("Iedarbības raksturojumi") << QStringLiteral("Form5")
            << std::function([](NotebookWindow *window, const handbook::Place &) {
                   auto *w = qobject_cast<SymbolsWindow *>(window);
                   QVERIFY(w->menu[1]->isVisible());
                   QCOMPARE(textColour(w->ba[0]), White);
                   QVERIFY(w->bai->isVisible());
                   QVERIFY(w->bai->toPlainText().contains(QStringLiteral("R45")));
               });
        QTest::newRow("first aid")
            << QStringLiteral("elektrotraumas") << Kind::FirstAidTopic
            << QStringLiteral("Elektrotraumas") << QStringLiteral("Form6")
            << std::function([](NotebookWindow *window, const handbook::Place &place) {
                   auto *w = qobject_cast<TopicListWindow *>(window);
                   QCOMPARE(place.index, 7);
                   QCOMPARE(w->Label1->text(), QStringLiteral("Elektrotraumas"));
                   QVERIFY(!w->inf->toPlainText().isEmpty());
               });
        QTest::newRow("non-serious")
            << QStringLiteral("postulati") << Kind::NonSeriousTopic << QStringLiteral("Postulāti")
            << QStringLiteral("Form7")
            << std::function([](NotebookWindow *window, const handbook::Place &) {
                   auto *w = qobject_cast<TopicListWindow *>(window);
                   QCOMPARE(w->Label1->text(), QStringLiteral("Postulāti"));
                   QVERIFY(!w->inf->toPlainText().isEmpty());
               });
    }
    void eachKindOfHitOpensAtItsPlace()
    {
        QFETCH(QString, query);
        QFETCH(Kind, kind);
        QFETCH(QString, title);
        QFETCH(QString, window);
        using Check = std::function<void(NotebookWindow *, const handbook::Place &)>;
        QFETCH(Check, check);

        test::TestProgram t(test::sampleHandbookDir());
        t.program.show(QStringLiteral("Form1"));
        pressFind(t.program.find(QStringLiteral("Form1")));
        SearchWindow *w = searchWindow(t);
        type(w->txt, query);
        chooseHit(w, kind, title);
        const handbook::Place place = w->places()[w->lst->currentRow()];
        QTest::keyClick(w->txt, Qt::Key_Return);

        auto *section = t.program.find<NotebookWindow>(window);
        QVERIFY(section);
        QVERIFY(section->isVisible());
        check(section, place);
        test::TestProgram::flushDeletes();
        QCOMPARE(searchWindow(t), nullptr);
        QVERIFY(!t.program.find(QStringLiteral("Form1"))->isVisible());
        QVERIFY(t.errors.empty());
        // "<" on the section leads back to the main window, as ever.
        section->cmd_Click(0);
        QVERIFY(t.program.find(QStringLiteral("Form1"))->isVisible());
    }

    void aClickOpensTheHit()
    {
        test::TestProgram t(test::sampleHandbookDir());
        t.program.show(Search);
        SearchWindow *w = searchWindow(t);
        type(w->txt, QStringLiteral("destilācija"));
        chooseHit(w, Kind::Method, QStringLiteral("Destilācija"));
        const QRect hit = w->lst->visualItemRect(w->lst->currentItem());
        QTest::mouseClick(w->lst->viewport(), Qt::LeftButton, {}, hit.center());
        auto *methods = t.program.find<MethodsWindow>(QStringLiteral("Form3"));
        QVERIFY(methods);
        QCOMPARE(methods->Label1->text(), QStringLiteral("Destilācija"));
    }

    // A document the index left out is still reachable by its title; opening it gives the
    // error its section gives.
    void aMissingDocumentFailsAsItsSectionDoes()
    {
        test::TestProgram t;
        test::copySampleHandbook(t.root());
        QVERIFY(QFile::remove(t.root() + QStringLiteral("/dati/dest.rtf")));
        t.program.show(Search);
        SearchWindow *w = searchWindow(t);
        type(w->txt, QStringLiteral("destilācija"));
        QVERIFY(t.errors.empty());
        chooseHit(w, Kind::Method, QStringLiteral("Destilācija"));
        QTest::keyClick(w->txt, Qt::Key_Enter);
        QCOMPARE(t.errors.size(), size_t(1));
        QCOMPARE(t.errors[0].number, 53);
        QVERIFY(t.errors[0].description.contains(QStringLiteral("dest.rtf")));
        QCOMPARE(t.endings, std::vector<int>{1});
    }
};

QTEST_MAIN(TestSearchWindow)
#include "tst_search_window.moc"
