/*
 * Tests the rules-book section, Form4, opened from the main window's third button over a SQLite
 * file written as db.mdb in each test's content root. book() turns a list of IDs and contents keys
 * into SQL for the table noteikumi. Book writes that SQL, opens the section inside program.guard
 * and keeps the window. Its spread() reads back the two page numbers and the two page texts, and
 * the free spread() builds the same four strings for a given ID and record. The tests cover page
 * turning, the contents panel and its search, the hover highlight and cursors, and failures from a
 * missing table, an empty table or a NULL page.
 */
#include "content/db/database.h"
#include "sections/rules/rules_book_window.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/main_window.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/window_button.h"
#include "support/sqlite_fixture.h"
#include "support/test_program.h"

#include <QWindow>
#include <QtTest>

using namespace kolbix;

namespace {

// The section's form name, used both to find the open window and to check that Back removed it.
const QString Form4 = QStringLiteral("Form4");

// A book of `ids.size()` spreads; spread k has the pages "Lk"/"Rk" and the contents key `keys[k]`.
QString book(const QList<int> &ids, const QStringList &keys = {})
{
    // Row k gets the page texts 'Lk' and 'Rk', so a shown page tells the record's position, not
    // its ID; book({5, 2}) puts L0 beside ID 5 and L1 beside ID 2.
    QString sql =
        QStringLiteral("CREATE TABLE noteikumi (ID INTEGER, L TEXT, R TEXT, saturs TEXT);");
    for (int k = 0; k < ids.size(); ++k) {
        // A key past the end of the list, or a null QString, becomes SQL NULL; an empty but
        // non-null QString becomes '' instead, which the no-match search row uses as a present key
        // that holds no heading.
        const QString key = k < keys.size() && !keys[k].isNull()
                                ? QStringLiteral("'%1'").arg(keys[k])
                                : QStringLiteral("NULL");
        sql += QStringLiteral("INSERT INTO noteikumi VALUES (%1, 'L%2', 'R%2', %3);")
                   .arg(ids[k])
                   .arg(k)
                   .arg(key);
    }
    return sql;
}

// Owns the test program and the section window; window stays nullptr when opening failed, which
// failsToOpen checks.
struct Book {
    explicit Book(const QString &sql)
    {
        // The database is written before the button is clicked, because the section reads it while
        // opening.
        test::writeSqlite(t.root() + QStringLiteral("/db.mdb"), sql);
        t.program.show(QStringLiteral("Form1"));
        // The click runs inside guard, so an opening failure ends up in t.errors and t.endings
        // rather than leaving the constructor.
        t.program.guard([&] { t.program.find<MainWindow>(QStringLiteral("Form1"))->bt_Click(2); });
        window = t.program.find<RulesBookWindow>(Form4);
    }

    QStringList spread() const
    {
        // Same order as the free spread(): left page number, right page number, left page text,
        // right page text.
        return {window->lpp[0]->text(), window->lpp[1]->text(), window->LK[0]->text(),
                window->LK[1]->text()};
    }

    test::TestProgram t;
    RulesBookWindow *window = nullptr;
};

// The spread that ID number shows: pages 2n-1 and 2n with record's texts, so spread(2, 1) is {"3",
// "4", "L1", "R1"}; with IDs 1..n the tests pass record + 1 as number.
QStringList spread(int number, int record)
{
    return {QString::number(2 * number - 1), QString::number(2 * number),
            QStringLiteral("L%1").arg(record), QStringLiteral("R%1").arg(record)};
}

bool highlighted(const ClickLabel *entry)
{
    // An entry counts as highlighted while it fills its own background.
    return entry->autoFillBackground();
}

// Moves the pointer over `control` of `window`, as the window system reports it.
void pointAt(QWidget *window, const QWidget *control)
{
    // The move is sent to the window, not the control, so it arrives as a real pointer move does;
    // the control's centre is mapped into window coordinates.
    QTest::mouseMove(window, control->mapTo(window, control->rect().center()));
}

// A point of the contents panel that no entry covers: its left margin.
QPoint panelMargin(const RulesBookWindow *window)
{
    // Three pixels in from the left edge of the contents rect, at mid-height: inside the border
    // yet left of the entries, which sit 8 pixels in.
    const QRect inside = window->Picture1->contentsRect();
    return window->Picture1->mapTo(window, QPoint(inside.left() + 3, inside.center().y()));
}

} // namespace

class TestRulesBook : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheFirstSpreadWithTheContentsHidden()
    {
        Book b(book({1, 2, 3}));
        QVERIFY(b.window);
        QVERIFY(b.window->isVisible());
        QCOMPARE(b.spread(), spread(1, 0));
        QVERIFY(b.window->Picture1->isHidden());
        for (const ClickLabel *entry : b.window->sad)
            QVERIFY(!highlighted(entry));
        QCOMPARE(b.window->focusWidget(), b.window->cmd(2));
        QCOMPARE(b.window->cmd(3)->text(), QStringLiteral("Saturs"));
        QCOMPARE(b.window->nav[0]->toolTip(), QStringLiteral("Atpakaļ"));
        QCOMPARE(b.window->nav[1]->toolTip(), QStringLiteral("Uz priekšu"));
    }

    void turningStaysWithinTheBook_data()
    {
        QTest::addColumn<int>("spreads");
        QTest::addColumn<QString>("turns"); // b = back, f = forward
        QTest::addColumn<int>("record");
        QTest::newRow("back on the first") << 3 << "b" << 0;
        QTest::newRow("forward") << 3 << "f" << 1;
        // Five forward turns on three spreads stop at the last record, 2; a turn past either end
        // changes nothing.
        QTest::newRow("forward past the last") << 3 << "fffff" << 2;
        QTest::newRow("back from the end") << 3 << "ffffb" << 1;
        // Traced: ff reaches record 2, four backs stop at record 0, and the final f gives record
        // 1.
        QTest::newRow("back past the first") << 3 << "ffbbbbf" << 1;
        // A single-record book stays on record 0 whichever way it is turned.
        QTest::newRow("one record forward") << 1 << "ff" << 0;
        QTest::newRow("one record back") << 1 << "bb" << 0;
        QTest::newRow("one record both") << 1 << "fbfb" << 0;
    }
    void turningStaysWithinTheBook()
    {
        QFETCH(int, spreads);
        QFETCH(QString, turns);
        QFETCH(int, record);
        QList<int> ids;
        for (int k = 1; k <= spreads; ++k)
            ids << k;
        Book b(book(ids));
        for (const QChar turn : turns)
            QTest::mouseClick(b.window->nav[turn == u'f' ? 1 : 0], Qt::LeftButton);
        // IDs run 1..spreads, so record r shows ID r + 1, pages 2r + 1 and 2r + 2.
        QCOMPARE(b.spread(), spread(record + 1, record));
        QVERIFY(b.t.errors.empty());
    }

    void pageNumbersComeFromTheId()
    {
        // ID 5 gives pages 9 and 10 on the first spread, and the second record, ID 2, gives 3 and
        // 4: the numbers follow the ID, not the position.
        Book b(book({5, 2}));
        QCOMPARE(b.spread(), (QStringList{QStringLiteral("9"), QStringLiteral("10"),
                                          QStringLiteral("L0"), QStringLiteral("R0")}));
        b.window->nav_Click(1);
        QCOMPARE(b.spread(), spread(2, 1));
    }

    void doubleClickTurnsOneSpread()
    {
        Book b(book({1, 2, 3}));
        // What the window system delivers: press, release, double click, release.
        ClickLabel *corner = b.window->nav[1];
        const QPoint at = corner->rect().center();
        QTest::mousePress(corner, Qt::LeftButton, {}, at);
        QTest::mouseRelease(corner, Qt::LeftButton, {}, at);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, corner->mapToGlobal(at),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(corner, &doubleClick);
        QTest::mouseRelease(corner, Qt::LeftButton, {}, at);
        // The four events together turn exactly one spread, record 0 to record 1; the double click
        // does not add a second turn.
        QCOMPARE(b.spread(), spread(2, 1));
    }

    void satursTogglesAndAnEntryJumpsAndHides()
    {
        // Only record 1 carries a key, the heading that entry 0 searches for.
        Book b(book({1, 2, 3}, {QString(), QStringLiteral("VIELU GLABĀŠANAS NOTEIKUMI")}));
        QTest::mouseClick(b.window->cmd(3), Qt::LeftButton);
        QVERIFY(b.window->Picture1->isVisible());
        QCOMPARE(b.spread(), spread(1, 0));
        QTest::mouseClick(b.window->cmd(3), Qt::LeftButton);
        QVERIFY(b.window->Picture1->isHidden());

        // Calling the handler directly opens the panel just as the mouse click does.
        b.window->cmd_Click(3);
        QTest::mouseClick(b.window->sad[0], Qt::LeftButton);
        // Choosing an entry jumps to the record holding its heading and hides the panel.
        QCOMPARE(b.spread(), spread(2, 1));
        QVERIFY(b.window->Picture1->isHidden());
        b.window->cmd_Click(3);
        QVERIFY(b.window->Picture1->isVisible());
    }

    void contentsSearchFindsTheFirstMatchFromTheStart_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("record");
        const QString storing = QStringLiteral("VIELU GLABĀŠANAS NOTEIKUMI");
        const QString heating = QStringLiteral("DROŠĪBAS PASĀKUMI, STRĀDĀJOT AR SILDIERĪCĒM");
        // Four records with IDs 1..4; by the rows' expectations, entry 0 searches for the storing
        // heading and entry 3 for the heating heading.
        QTest::newRow("exact") << QStringList{QString(), QString(), heating, QString()} << 3 << 2;
        // A key holding the heading with text before and after still matches.
        QTest::newRow("within other text")
            << QStringList{QString(), QStringLiteral("3. ") + storing + QStringLiteral(" (sākums)"),
                           QString(), QString()}
            << 0 << 1;
        // With the heading at records 2 and 3, the first from the start, record 2, wins.
        QTest::newRow("several: the first")
            << QStringList{QString(), QString(), storing, storing} << 0 << 2;
        // Case is ignored, in lower case as in mixed case.
        QTest::newRow("lower case heading")
            << QStringList{QString(), QString(), QString(),
                           QStringLiteral("vielu glabāšanas noteikumi")}
            << 0 << 3;
        QTest::newRow("mixed case heading")
            << QStringList{QString(), QStringLiteral("Drošības pasākumi, strādājot ar sildierīcēm"),
                           QString(), QString()}
            << 3 << 1;
        // Neither key holds entry 0's heading, so the window ends on record 0 although it started
        // on record 3.
        QTest::newRow("no match stays on the first spread")
            << QStringList{QString(), QStringLiteral(""), heating, QString()} << 0 << 0;
    }
    void contentsSearchFindsTheFirstMatchFromTheStart()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, entry);
        QFETCH(int, record);
        Book b(book({1, 2, 3, 4}, keys));
        // Start from a later spread: the search still runs from the first record.
        b.window->nav_Click(1);
        b.window->nav_Click(1);
        b.window->nav_Click(1);
        b.window->sad_Click(entry);
        QCOMPARE(b.spread(), spread(record + 1, record));
        QVERIFY(b.t.errors.empty());
    }

    // The highlight follows real pointer moves, as the window system delivers them.
    void highlightStaysUntilAnotherEntryIsHovered()
    {
        Book b(book({1}));
        QVERIFY(QTest::qWaitForWindowExposed(b.window));
        QTest::mouseClick(b.window->cmd(3), Qt::LeftButton);
        pointAt(b.window, b.window->sad[2]);
        QVERIFY(highlighted(b.window->sad[2]));
        // Nothing resets it: not the panel, not the page, not hiding and showing the panel.
        QTest::mouseMove(b.window, panelMargin(b.window));
        QTest::mouseMove(b.window, QPoint(200, 300));
        QTest::mouseClick(b.window->cmd(3), Qt::LeftButton);
        QTest::mouseClick(b.window->cmd(3), Qt::LeftButton);
        QVERIFY(highlighted(b.window->sad[2]));
        pointAt(b.window, b.window->sad[0]);
        QVERIFY(highlighted(b.window->sad[0]));
        QVERIFY(!highlighted(b.window->sad[2]));
    }

    // The contents panel is a picture box: the arrow over it whatever the window's surface
    // shows, the pointing hand over its entries, and the entries inside its border.
    void contentsPanelHasTheArrowAndItsEntriesInsideItsBorder()
    {
        Book b(book({1}));
        QVERIFY(QTest::qWaitForWindowExposed(b.window));
        QTest::mouseClick(b.window->cmd(3), Qt::LeftButton);
        const QRect inside = b.window->Picture1->contentsRect();
        // A contents rect smaller than the widget's rect shows the panel has a border.
        QVERIFY(inside != b.window->Picture1->rect());
        for (const ClickLabel *entry : b.window->sad) {
            QVERIFY(inside.contains(entry->geometry()));
            QCOMPARE(entry->x() - inside.x(), 8);
        }
        QCOMPARE(b.window->sad[0]->y() - inside.y(), 8);

        const auto cursorAt = [&](QPoint pos) {
            QTest::mouseMove(b.window, pos);
            return b.window->windowHandle()->cursor();
        };
        // Away from the panel the window's own cursor, hot spot (16, 14), is in force, while the
        // panel margin must still give the plain arrow.
        QCOMPARE(cursorAt(QPoint(200, 300)).hotSpot(), QPoint(16, 14));
        QCOMPARE(cursorAt(panelMargin(b.window)).shape(), Qt::ArrowCursor);
        const QCursor entry =
            cursorAt(b.window->sad[1]->geometry().center() + b.window->Picture1->pos());
        QCOMPARE(entry.shape(), Qt::BitmapCursor);
        QCOMPARE(entry.hotSpot(), QPoint(12, 1));
    }

    void nullRightPageFailsAfterTheEarlierFieldsChanged()
    {
        Book b(QStringLiteral("CREATE TABLE noteikumi (ID INTEGER, L TEXT, R TEXT, saturs TEXT);"
                              "INSERT INTO noteikumi VALUES (1, 'L0', 'R0', NULL);"
                              "INSERT INTO noteikumi VALUES (2, 'L1', NULL, NULL);"));
        QTest::mouseClick(b.window->nav[1], Qt::LeftButton);
        // Only one error is raised and the program ends once; the failure names the field 'R'.
        QCOMPARE(b.t.errors.size(), size_t(1));
        QCOMPARE(b.t.errors[0].number, 94);
        QVERIFY(b.t.errors[0].description.contains(QStringLiteral("'R'")));
        QCOMPARE(b.t.endings, std::vector<int>{1});
        // Page numbers and left page already show record 1 when reading R fails; the right page
        // keeps R0 from record 0.
        QCOMPARE(b.spread(), (QStringList{QStringLiteral("3"), QStringLiteral("4"),
                                          QStringLiteral("L1"), QStringLiteral("R0")}));
    }

    void failsToOpen_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("number");
        QTest::newRow("no table") << QStringLiteral("CREATE TABLE trauki (Nosaukums TEXT);")
                                  << 3078;
        // book({}) yields only the CREATE TABLE statement: the table exists but has no rows.
        QTest::newRow("empty table") << book({}) << 3021;
    }
    void failsToOpen()
    {
        QFETCH(QString, sql);
        QFETCH(int, number);
        Book b(sql);
        QCOMPARE(b.window, nullptr);
        QCOMPARE(b.t.errors.size(), size_t(1));
        QCOMPARE(b.t.errors[0].number, number);
        // The main window is still on screen: the section failed before it was shown.
        QVERIFY(b.t.program.find(QStringLiteral("Form1"))->isVisible());
    }

    void backClosesTheDatabaseAndReopeningStartsAfresh()
    {
        Book b(book({1, 2, 3}, {QString(), QStringLiteral("VIELU GLABĀŠANAS NOTEIKUMI")}));
        b.window->nav_Click(1);
        b.window->cmd_Click(3);
        // State that reopening must not keep: spread 2, panel open, entry 1 highlighted.
        b.window->sad_MouseMove(1);
        // The record set is kept so that, after Back, a call on it can show the database was
        // closed.
        const db::RecordSet *rs = b.window->recordSet();
        b.window->cmd_Click(0);
        QCOMPARE(b.t.program.find(Form4), nullptr);
        // The unload closed the database, and with it the record set.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, rs->recordCount());
        test::TestProgram::flushDeletes();

        // Reopening builds the section afresh: first page, panel hidden, and no highlight left
        // from sad_MouseMove(1).
        b.t.program.find<MainWindow>(QStringLiteral("Form1"))->bt_Click(2);
        auto *again = b.t.program.find<RulesBookWindow>(Form4);
        QVERIFY(again);
        QCOMPARE(again->lpp[0]->text(), QStringLiteral("1"));
        QVERIFY(again->Picture1->isHidden());
        QVERIFY(!highlighted(again->sad[1]));
    }
};

QTEST_MAIN(TestRulesBook)
#include "tst_rules_book.moc"
