/*
 * Builds a throwaway handbook with seven symbol tables, one solid-coloured picture per row and
 * four RTF documents, then opens the symbols window (Form5) and drives it through clicks, direct
 * handler calls and pointer moves. Checks read the window's public widgets: which ring slots show
 * which rows (told apart by picture colour), which slot is framed, the meaning text, caption
 * colours and highlights, which panel is shown and whether the document view covers the ring. Each
 * test builds its own Handbook, so nothing carries over between tests except the palette set once
 * in initTestCase. Failure cases change the database or files before or after opening, then check
 * the error recorded by the test program.
 */
#include "sections/symbols/symbols_window.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/controls.h"
#include "shell/document_view.h"
#include "shell/main_window.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/window_button.h"
#include "support/sqlite_fixture.h"
#include "support/test_program.h"

#include <QtTest>

using namespace kolbix;

namespace {

// Colours a caption's text must have: white for the selected caption, black for all the others.
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
// The system's button-text colour of these tests, told apart from black.
const QColor ButtonText(0, 96, 0);

// A caption counts as highlighted when it fills its own background; this is the only highlight
// marker the tests read.
bool highlighted(const ClickLabel *caption)
{
    return caption->autoFillBackground();
}

// The colour a picture of the fixture is filled with: its group and row.
QColor symbolColour(int group, int row)
{
    // Red depends only on the group and green only on the row, so every (group, row) pair the
    // tests use gets its own colour; for example, group 1 row 2 gives (50, 20, 200).
    return QColor(20 + 30 * group, 10 * row, 200);
}

// Any pixel would do, because writePicture fills the whole image with one colour; the top-left one
// is read.
QColor pictureColour(const PictureBox *slot)
{
    return slot->picture().toImage().pixelColor(0, 0);
}

// The group and row are put into the text, so each row's meaning is unique: meaning(0, 7) differs
// from meaning(0, 0).
QString meaning(int group, int row)
{
    return QStringLiteral("Nozīme %1.%2 ļoti gara, lai rindotos").arg(group).arg(row);
}

// The table each symbol group reads, written out here rather than taken from the window, so
// that a group reading another group's table fails.
const std::array<const char *, 7> groupTables{"aizl_zim", "brid_zim", "rik_zim", "uguns_zim",
                                              "mazg_zim", "bal_tir",  "glud_zav"};

// Window coordinates of the control's centre, as used by childAt and test::pointAt.
QPoint centreIn(const QWidget *window, const QWidget *control)
{
    return control->mapTo(window, control->rect().center());
}

// A handbook with the seven symbol tables, `rows[g]` rows in group g's table (none for -1),
// each row's picture a 32 x 32 square of symbolColour(g, r) in Bildes/zimes/gGrR.png, and the
// four letter-code documents.
struct Handbook {
    // By default the prohibition table aizl_zim has 3 rows, which is what verifyInitialState is
    // given by most tests.
    explicit Handbook(std::array<int, 7> rows = {3, 2, 1, 1, 1, 1, 1})
    {
        // Every statement goes into one string and is written with a single writeSqlite call.
        QString sql;
        for (int g = 0; g < 7; ++g) {
            // A count of -1 leaves the table out entirely, which is how the missing-table failure
            // is produced.
            if (rows[g] < 0)
                continue;
            sql += QStringLiteral("CREATE TABLE %1 (simbols TEXT, nozime TEXT);")
                       .arg(QLatin1String(groupTables[g]));
            for (int r = 0; r < rows[g]; ++r) {
                // Row r of group g uses the picture gGrR.png; for example, group 1 row 0 gives
                // g1r0.png, stored in the simbols column.
                const QString file = QStringLiteral("g%1r%2.png").arg(g).arg(r);
                // Rows go into a freshly created table, so row r gets SQLite rowid r + 1; tests
                // rely on this when they UPDATE "WHERE rowid = 2" to change slot 1.
                sql += QStringLiteral("INSERT INTO %1 VALUES ('%2', '%3');")
                           .arg(QLatin1String(groupTables[g]), file, meaning(g, r));
                writePicture(file, QSize(32, 32), symbolColour(g, r));
            }
        }
        writeDatabase(sql);
        // Each document's RTF text is "Document " followed by its own name, so a test can tell
        // which file the view loaded.
        const std::array<const char *, 4> documents{"ied_rak", "iapv_rak", "dr_pr", "adr_pr"};
        for (int d = 0; d < 4; ++d)
            t.write(QStringLiteral("dati/%1.rtf").arg(QLatin1String(documents[d])),
                    QByteArray("{\\rtf1\\ansi Document ") + documents[d] + "}");
    }

    void writeDatabase(const QString &sql) const
    {
        // Later calls from the tests pass only DROP, DELETE or UPDATE statements, which act on
        // tables the constructor created.
        test::writeSqlite(t.root() + QStringLiteral("/db.mdb"), sql);
    }

    // Writing over an existing file changes a symbol's picture after the window is open, as the
    // reload test does.
    void writePicture(const QString &file, QSize size, const QColor &colour) const
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        // The folder may not exist yet on the first picture, so it is created before saving.
        QDir().mkpath(t.root() + QStringLiteral("/Bildes/zimes"));
        QVERIFY(picture.save(t.root() + QStringLiteral("/Bildes/zimes/") + file, "PNG"));
    }

    SymbolsWindow *open()
    {
        // find can return null when loading fails, which is why opensOnTheProhibitionSigns checks
        // the pointer.
        t.program.show(QStringLiteral("Form5"));
        return t.program.find<SymbolsWindow>(QStringLiteral("Form5"));
    }

    // Holds the temporary root, the program under test and the errors and endings it records.
    test::TestProgram t;
};

// The slots shown, by index.
QList<int> shownSlots(const SymbolsWindow *form5)
{
    QList<int> shown;
    for (int i = 0; i < form5->zime.size(); ++i) {
        // isVisible also needs every ancestor to be shown, so this is meaningful only while the
        // window is open.
        if (form5->zime[i]->isVisible())
            shown << i;
    }
    return shown;
}

QList<int> framedSlots(const SymbolsWindow *form5)
{
    QList<int> framed;
    for (int i = 0; i < form5->zime.size(); ++i) {
        // A frame is any border wider than zero; a clicked slot gets a width of 1.
        if (form5->zime[i]->borderWidth() > 0)
            framed << i;
    }
    return framed;
}

QList<int> range(int count)
{
    // For example, range(3) gives {0, 1, 2}, which is the list of slots a 3-row group must show.
    QList<int> result;
    for (int i = 0; i < count; ++i)
        result << i;
    return result;
}

// Every slot up to `count` shows row i of `group`.
void verifyRing(const SymbolsWindow *form5, int group, int count)
{
    // Comparing against the full list also requires every slot at or past count to be hidden;
    // after going from 12 rows to 5, slots 5 to 11 must be hidden.
    QCOMPARE(shownSlots(form5), range(count));
    for (int i = 0; i < count; ++i)
        QCOMPARE(pictureColour(form5->zime[i]), symbolColour(group, i));
}

QList<ClickLabel *> captions(const SymbolsWindow *form5)
{
    // The seven symbol-group captions come first, then the four letter-code captions, so index 10
    // is ba[3].
    return form5->sad + form5->ba;
}

// Only `selected` among the captions of both kinds is white.
void verifySelection(const SymbolsWindow *form5, const ClickLabel *selected)
{
    // The check covers both lists, so selecting a letter-code caption must also turn every group
    // caption black.
    for (const ClickLabel *caption : captions(form5))
        QCOMPARE(textColour(caption), caption == selected ? White : Black);
    // The title label repeats the selected caption's text.
    QCOMPARE(form5->Label1->text(), selected->text());
}

// The state of a freshly opened window: chemistry tab and panel, first group selected, its rows in
// the ring, nothing framed, no meaning, no document, no highlight.
void verifyInitialState(const SymbolsWindow *form5, int aizlRows)
{
    QVERIFY(form5->isVisible());
    QCOMPARE(form5->windowTitle(), QStringLiteral("Kolbix 1.1    Nosacītie apzīmējumi"));
    QCOMPARE(textColour(form5->vr[0]), White);
    // Before any tab is clicked, the unselected tabs keep the palette's ButtonText colour rather
    // than black.
    QCOMPARE(textColour(form5->vr[1]), ButtonText);
    QCOMPARE(textColour(form5->vr[2]), ButtonText);
    QVERIFY(form5->menu[0]->isVisible());
    QVERIFY(form5->menu[1]->isHidden());
    QVERIFY(form5->menu[2]->isHidden());
    verifySelection(form5, form5->sad[0]);
    QCOMPARE(form5->Label1->text(), QStringLiteral("Aizlieguma zīmes"));
    verifyRing(form5, 0, aizlRows);
    QVERIFY(framedSlots(form5).isEmpty());
    QCOMPARE(form5->noz->text(), QString());
    QCOMPARE(textColour(form5->noz), ButtonText);
    QVERIFY(form5->bai->isHidden());
    QVERIFY(form5->bai->toPlainText().isEmpty());
    for (const ClickLabel *caption : captions(form5))
        QVERIFY(!highlighted(caption));
    // Focus starts on command button 2.
    QCOMPARE(form5->focusWidget(), form5->cmd(2));
}

} // namespace

class TestSymbolsWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Giving ButtonText a green shade lets the tests tell "palette default" apart from "set to
        // black"; with the stock palette the two could match.
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::ButtonText, ButtonText);
        QApplication::setPalette(palette);
    }

    void opensOnTheProhibitionSigns()
    {
        // Default handbook: three prohibition rows.
        Handbook h;
        SymbolsWindow *form5 = h.open();
        QVERIFY(form5);
        verifyInitialState(form5, 3);
        QStringList groups;
        for (const ClickLabel *caption : captions(form5))
            groups << caption->text();
        // Eleven captions: seven symbol groups, then four letter-code groups.
        QCOMPARE(groups, (QStringList{
                             QStringLiteral("Aizlieguma zīmes"),
                             QStringLiteral("Brīdinājuma zīmes"),
                             QStringLiteral("Rīkojuma zīmes"),
                             QStringLiteral("Ugunsdrošības zīmes"),
                             QStringLiteral("Mazgāšana"),
                             QStringLiteral("Balināšana un tīrīšana"),
                             QStringLiteral("Gludināšana un žāvēšana"),
                             QStringLiteral("Iedarbības raksturojumi"),
                             QStringLiteral("Iedarbības apvienotie raksturojumi"),
                             QStringLiteral("Drošības prasību apzīmējumi"),
                             QStringLiteral("Apvienotie drošības prasību apzīmējumi"),
                         }));
        // Every caption shows whole in its box, however many lines it takes.
        for (const ClickLabel *caption : captions(form5))
            QVERIFY2(caption->heightForWidth(caption->width()) <= caption->height(),
                     qPrintable(caption->text()));
        // Symbol groups 0 to 3 on the chemistry panel, 4 to 6 on the household panel.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(form5->bil[i]->parentWidget(), form5->menu[i < 4 ? 0 : 2]);
        // Every letter-code icon sits on the middle panel.
        for (const PictureBox *icon : form5->bapz)
            QCOMPARE(icon->parentWidget(), form5->menu[1]);
    }

    void tabShowsOnlyItsPanelAndChangesNothingElse_data()
    {
        QTest::addColumn<int>("tab");
        // Tab 0 is already selected when the window opens, so clicking it must change nothing.
        QTest::newRow("chemistry, already selected") << 0;
        QTest::newRow("letter codes") << 1;
        QTest::newRow("household") << 2;
    }
    void tabShowsOnlyItsPanelAndChangesNothingElse()
    {
        QFETCH(int, tab);
        Handbook h;
        SymbolsWindow *form5 = h.open();
        // A frame on slot 1 and a highlight on caption 0 are set up first, so the test can show
        // that a tab click leaves them alone.
        form5->zime_Click(1);
        form5->bil_MouseMove(0);

        // A real mouse click, so the tab's click handler is reached through event delivery.
        QTest::mouseClick(form5->vr[tab], Qt::LeftButton);
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(form5->menu[k]->isVisible(), k == tab);
            // From the first tab click on, an unselected tab is black.
            QCOMPARE(textColour(form5->vr[k]), k == tab ? White : Black);
        }
        // Selection, highlight, ring, frame, meaning and hidden document are all as they were
        // before the tab click.
        verifySelection(form5, form5->sad[0]);
        QVERIFY(highlighted(form5->sad[0]));
        verifyRing(form5, 0, 3);
        QCOMPARE(framedSlots(form5), QList<int>{1});
        QCOMPARE(form5->noz->text(), meaning(0, 1));
        QVERIFY(form5->bai->isHidden());
    }

    void slotsStandInTheRingFromTheTopDown_data()
    {
        // Twenty is the most the ring holds: a 21-row table fails with SubscriptOutOfRange after
        // filling 20 slots.
        QTest::addColumn<int>("rows");
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
        QTest::newRow("twenty") << 20;
    }
    void slotsStandInTheRingFromTheTopDown()
    {
        QFETCH(int, rows);
        // Only the prohibition table's size varies; the other groups keep one row.
        Handbook h({rows, 1, 1, 1, 1, 1, 1});
        SymbolsWindow *form5 = h.open();
        verifyRing(form5, 0, rows);
        // Even twenty rows open without any error.
        QVERIFY(h.t.errors.empty());

        // Slot 0 stands just left of the ring's top centre, at (6600, 1560) twips.
        QCOMPARE(form5->zime[0]->geometry(), QRect(440, 104, 32, 32));
        // Pairs on one row, mirrored about x = 7140 twips; the ring mirrored about y = 3780.
        for (int pair = 0; pair < 10; ++pair) {
            // With 15 twips per pixel, 7140 twips is x = 476. The sum of 952 places each pair
            // symmetrically about that line: slot 0 at x 440 puts slot 1 at 952 - 32 - 440 = 480.
            const QRect left = form5->zime[2 * pair]->geometry();
            const QRect right = form5->zime[2 * pair + 1]->geometry();
            QCOMPARE(left.y(), right.y());
            QCOMPARE(left.x() + 32 + right.x(), 2 * 476);
            QVERIFY(left.x() < right.x());
            // Pair p is the vertical mirror of pair 9 - p about y = 252 (3780 twips); slot 0 at y
            // 104 puts slot 18 at 504 - 32 - 104 = 368.
            const QRect opposite = form5->zime[2 * (9 - pair)]->geometry();
            QCOMPARE(left.y() + 32 + opposite.y(), 2 * 252);
            // Each pair stands strictly lower than the pair before it.
            if (pair > 0)
                QVERIFY(left.y() > form5->zime[2 * pair - 2]->y());
        }
        // The ring keeps off the binding and the page's edge.
        for (const PictureBox *slot : form5->zime)
            QVERIFY(slot->x() >= 330 && slot->geometry().right() < 627);
    }

    void largePictureGrowsItsSlotRightAndDown()
    {
        // Slot 1's picture is replaced by a 45 x 40 image before opening, while slot 0 keeps the
        // 32 x 32 default.
        Handbook h({2, 1, 1, 1, 1, 1, 1});
        h.writePicture(QStringLiteral("g0r1.png"), QSize(45, 40), symbolColour(0, 1));
        SymbolsWindow *form5 = h.open();
        // The slot keeps its top-left corner (480, 104) and takes the picture's size, growing only
        // to the right and downwards.
        QCOMPARE(form5->zime[1]->geometry(), QRect(480, 104, 45, 40));
        QCOMPARE(form5->zime[0]->geometry(), QRect(440, 104, 32, 32));
        // A frame keeps the corner and wraps the picture.
        form5->zime_Click(1);
        // The 1-pixel frame adds one pixel on each side: 45 + 2 = 47 and 40 + 2 = 42, with the
        // corner unchanged.
        QCOMPARE(form5->zime[1]->geometry(), QRect(480, 104, 47, 42));
    }

    void shorterGroupLeavesNoEarlierSymbolShown()
    {
        // Twelve rows and then five, so slots 5 to 11 must be hidden once group 1 is chosen.
        Handbook h({12, 5, 1, 1, 1, 1, 1});
        SymbolsWindow *form5 = h.open();
        verifyRing(form5, 0, 12);
        // Slot 9 is framed, so the test can show that a group change clears the frame and the
        // meaning.
        form5->zime_Click(9);

        // The first switch uses a real click and the way back calls the handler directly, so both
        // paths are covered.
        QTest::mouseClick(form5->bil[1], Qt::LeftButton);
        verifyRing(form5, 1, 5);
        QVERIFY(framedSlots(form5).isEmpty());
        QCOMPARE(form5->noz->text(), QString());
        verifySelection(form5, form5->sad[1]);

        form5->bil_Click(0);
        verifyRing(form5, 0, 12);
        QVERIFY(h.t.errors.empty());
    }

    void slotClickShowsItsRowsMeaningAndFramesItAlone()
    {
        Handbook h({12, 1, 1, 1, 1, 1, 1});
        SymbolsWindow *form5 = h.open();
        QTest::mouseClick(form5->zime[7], Qt::LeftButton);
        QCOMPARE(form5->noz->text(), meaning(0, 7));
        QCOMPARE(framedSlots(form5), QList<int>{7});
        QCOMPARE(form5->zime[7]->borderWidth(), 1);

        // A second click on the framed slot keeps the frame and the meaning; it does not toggle
        // them off.
        QTest::mouseClick(form5->zime[7], Qt::LeftButton);
        QCOMPARE(form5->noz->text(), meaning(0, 7));
        QCOMPARE(framedSlots(form5), QList<int>{7});

        QTest::mouseClick(form5->zime[0], Qt::LeftButton);
        QCOMPARE(form5->noz->text(), meaning(0, 0));
        QCOMPARE(framedSlots(form5), QList<int>{0});
        // Moving the frame to slot 0 returns slot 7 to its unframed 32 x 32 size.
        QCOMPARE(form5->zime[7]->size(), QSize(32, 32));
        QVERIFY(h.t.errors.empty());
    }

    // Each group shows the rows of its own table, told apart by their count and colours.
    void groupClickShowsItsOwnTable_data()
    {
        QTest::addColumn<int>("group");
        for (int g = 0; g < 7; ++g)
            QTest::newRow(groupTables[g]) << g;
    }
    void groupClickShowsItsOwnTable()
    {
        QFETCH(int, group);
        // Group g gets g + 1 rows, so the row count identifies which table was read; group 3
        // should show 4 rows.
        Handbook h({1, 2, 3, 4, 5, 6, 7});
        SymbolsWindow *form5 = h.open();
        // The panel holding the group's icon is shown first: groups 0 to 3 are on panel 0, groups
        // 4 to 6 on panel 2.
        form5->vr_Click(group < 4 ? 0 : 2);
        QTest::mouseClick(form5->bil[group], Qt::LeftButton);
        verifyRing(form5, group, group + 1);
        QVERIFY(h.t.errors.empty());
    }

    void groupClickReadsTableAndPicturesAgainEvenForTheGroupShown()
    {
        Handbook h;
        SymbolsWindow *form5 = h.open();
        form5->zime_Click(2);

        // After opening, the row with rowid 1 is removed and the one with rowid 3 gets a new
        // meaning, so the ring can only change if the table is read again.
        h.writeDatabase(QStringLiteral("DELETE FROM aizl_zim WHERE rowid = 1;"
                                       "UPDATE aizl_zim SET nozime = 'Jauna' WHERE rowid = 3;"));
        h.writePicture(QStringLiteral("g0r1.png"), QSize(32, 32), Qt::red);
        // Clicking the group already shown reloads it. Old row 1, now repainted red, becomes slot
        // 0; old row 2 becomes slot 1, and its meaning is "Jauna".
        QTest::mouseClick(form5->bil[0], Qt::LeftButton);
        QCOMPARE(shownSlots(form5), (QList<int>{0, 1}));
        QCOMPARE(pictureColour(form5->zime[0]), QColor(Qt::red));
        QCOMPARE(pictureColour(form5->zime[1]), symbolColour(0, 2));
        // The reload also clears the frame on slot 2 and the meaning text.
        QVERIFY(framedSlots(form5).isEmpty());
        QCOMPARE(form5->noz->text(), QString());
        form5->zime_Click(1);
        QCOMPARE(form5->noz->text(), QStringLiteral("Jauna"));
    }

    void letterCodeDocumentCoversTheRing_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("document");
        // Each letter-code group maps to one RTF file in dati/.
        QTest::newRow("R") << 0 << "ied_rak";
        QTest::newRow("R combined") << 1 << "iapv_rak";
        QTest::newRow("S") << 2 << "dr_pr";
        QTest::newRow("S combined") << 3 << "adr_pr";
    }
    void letterCodeDocumentCoversTheRing()
    {
        QFETCH(int, group);
        QFETCH(QString, document);
        Handbook h;
        SymbolsWindow *form5 = h.open();
        // The ring gets a framed slot and the letter-code tab is shown before the document opens
        // over them.
        form5->zime_Click(2);
        form5->vr_Click(1);

        QTest::mouseClick(form5->bapz[group], Qt::LeftButton);
        QVERIFY(h.t.errors.empty());
        verifySelection(form5, form5->ba[group]);
        QVERIFY(form5->bai->isVisible());
        QVERIFY(form5->bai->toPlainText().contains(QStringLiteral("Document ") + document));
        // The ring keeps its state underneath, out of reach of the pointer.
        verifyRing(form5, 0, 3);
        QCOMPARE(framedSlots(form5), QList<int>{2});
        QCOMPARE(form5->noz->text(), meaning(0, 2));
        for (const QWidget *covered :
             {static_cast<QWidget *>(form5->zime[0]), static_cast<QWidget *>(form5->zime[2]),
              static_cast<QWidget *>(form5->noz)}) {
            // childAt may return a child of the document view rather than the view itself, so
            // either is accepted as covering.
            const QWidget *top = form5->childAt(centreIn(form5, covered));
            QVERIFY(top == form5->bai || form5->bai->isAncestorOf(top));
        }
        // The title label stays above the document view and can still be reached.
        QCOMPARE(form5->childAt(centreIn(form5, form5->Label1)), form5->Label1);

        // Tabs leave the document shown; the chemistry panel then has no white caption.
        form5->vr_Click(0);
        QVERIFY(form5->bai->isVisible());
        for (const ClickLabel *caption : form5->sad)
            QCOMPARE(textColour(caption), Black);

        // Choosing a symbol group hides the document, and the ring can be reached again
        // underneath.
        QTest::mouseClick(form5->bil[1], Qt::LeftButton);
        QVERIFY(form5->bai->isHidden());
        verifySelection(form5, form5->sad[1]);
        verifyRing(form5, 1, 2);
        QVERIFY(framedSlots(form5).isEmpty());
        QCOMPARE(form5->noz->text(), QString());
        QCOMPARE(form5->childAt(centreIn(form5, form5->zime[0])), form5->zime[0]);
    }

    void letterCodeClickReloadsTheDocument()
    {
        Handbook h;
        SymbolsWindow *form5 = h.open();
        form5->bapz_Click(0);
        // The file is rewritten after its first load; going through another document and back must
        // show the new text.
        h.t.write(QStringLiteral("dati/ied_rak.rtf"), "{\\rtf1\\ansi Rewritten}");
        form5->bapz_Click(2);
        form5->bapz_Click(0);
        QVERIFY(form5->bai->toPlainText().contains(QStringLiteral("Rewritten")));
        // "dr_pr" appears only in the dr_pr document's text, so this shows the view was replaced,
        // not appended to.
        QVERIFY(!form5->bai->toPlainText().contains(QStringLiteral("dr_pr")));
    }

    void iconsHighlightCaptionsUntilAPanelOrTheSurfaceIsPointedAt()
    {
        Handbook h;
        SymbolsWindow *form5 = h.open();
        // Indices into captions(): 0 to 6 are group captions and 7 to 10 are letter-code captions.
        const auto highlights = [&] {
            QList<int> on;
            const QList<ClickLabel *> all = captions(form5);
            for (int i = 0; i < all.size(); ++i) {
                if (highlighted(all[i]))
                    on << i;
            }
            return on;
        };
        test::pointAt(form5, centreIn(form5, form5->bil[1]));
        QCOMPARE(highlights(), QList<int>{1});
        // Straight on to another icon: both stay highlighted.
        test::pointAt(form5, centreIn(form5, form5->bil[3]));
        // Moving from one icon to another adds a highlight and does not clear the earlier one.
        QCOMPARE(highlights(), (QList<int>{1, 3}));
        // Captions, tabs, titles, the meaning and the slots reach no handler.
        for (const QWidget *control :
             {static_cast<QWidget *>(form5->sad[1]), static_cast<QWidget *>(form5->vr[2]),
              static_cast<QWidget *>(form5->Label1), static_cast<QWidget *>(form5->Label9),
              static_cast<QWidget *>(form5->noz), static_cast<QWidget *>(form5->zime[0]),
              static_cast<QWidget *>(form5->cmd(0))})
            test::pointAt(form5, centreIn(form5, control));
        // None of these controls clears the highlights.
        QCOMPARE(highlights(), (QList<int>{1, 3}));

        // The panel's bare surface between an icon and its caption clears every highlight.
        const QPoint gap = form5->bil[1]->mapTo(form5, QPoint(36, 10));
        QCOMPARE(form5->childAt(gap), form5->menu[0]);
        test::pointAt(form5, gap);
        QVERIFY(highlights().isEmpty());

        // On the letter-code panel; a rule under the title is the window's surface.
        form5->vr_Click(1);
        test::pointAt(form5, centreIn(form5, form5->bapz[3]));
        // Pointing at bapz[3] highlights caption index 10, which is ba[3].
        QCOMPARE(highlights(), QList<int>{10});
        const QPoint rule(150, 64);
        // No child widget lies at (150, 64), so the pointer is on the window's own surface.
        QCOMPARE(form5->childAt(rule), nullptr);
        test::pointAt(form5, rule);
        QVERIFY(highlights().isEmpty());
    }

    void selectedCaptionHighlightedShowsWhiteOnLightGrey()
    {
        Handbook h;
        SymbolsWindow *form5 = h.open();
        ClickLabel *caption = form5->sad[0];
        // The panel is grabbed over the caption's geometry, which is in panel 0's coordinates only
        // if the caption is a child of panel 0.
        const auto look = [&] { return form5->menu[0]->grab(caption->geometry()).toImage(); };
        // Sampled 2 pixels from the right edge at mid-height.
        const QPoint background(caption->width() - 2, caption->height() / 2);
        // Without a highlight, the selected caption's background is mid grey (192).
        QCOMPARE(look().pixelColor(background), QColor(192, 192, 192));

        form5->bil_MouseMove(0);
        const QImage highlight = look();
        // When highlighted, it turns light grey (224), and the selected caption's text must still
        // be white somewhere.
        QCOMPARE(highlight.pixelColor(background), QColor(224, 224, 224));
        bool whiteText = false;
        // Both loops stop at the first white pixel.
        for (int x = 0; x < highlight.width() && !whiteText; ++x) {
            for (int y = 0; y < highlight.height() && !whiteText; ++y)
                whiteText = highlight.pixelColor(x, y) == White;
        }
        QVERIFY(whiteText);
    }

    void backUnloadsAndReopeningStartsAfresh()
    {
        Handbook h;
        h.t.program.show(QStringLiteral("Form1"));
        auto *form1 = h.t.program.find<MainWindow>(QStringLiteral("Form1"));
        // Main-window button 3 opens the symbols window.
        form1->bt_Click(3);
        auto *form5 = h.t.program.find<SymbolsWindow>(QStringLiteral("Form5"));
        QVERIFY(form5);
        // The window is moved far from its initial state on every axis, so the reopen below must
        // reset all of them.
        form5->vr_Click(2);
        form5->bil_Click(4);
        form5->zime_Click(0);
        form5->bapz_Click(1);
        form5->bil_MouseMove(5);

        // Command button 0 goes back: Form1 shows again and Form5 is no longer found.
        QTest::mouseClick(form5->cmd(0), Qt::LeftButton);
        QVERIFY(form1->isVisible());
        QCOMPARE(h.t.program.find(QStringLiteral("Form5")), nullptr);
        // Unloading closed the database, and with it the record set.
        try {
            // form5 still points at the unloaded window here and is not used after flushDeletes;
            // the window found afterwards is a new one.
            form5->recordSet()->recordCount();
            QFAIL("the record set is still open");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.number, err::ObjectInvalid);
        }
        test::TestProgram::flushDeletes();

        form1->bt_Click(3);
        form5 = h.t.program.find<SymbolsWindow>(QStringLiteral("Form5"));
        // A fresh load starts from the initial state, with none of the earlier changes kept.
        verifyInitialState(form5, 3);
        QVERIFY(h.t.errors.empty());
    }

    void loadFailureLeavesTheWindowUnshown_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("removeDatabase");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("named");
        // Each case gives the expected error number and a name the description must contain.
        QTest::newRow("no database") << QString() << true << err::CouldNotFindFile << "db.mdb";
        QTest::newRow("no prohibition table")
            << "DROP TABLE aizl_zim;" << false << err::TableNotFound << "aizl_zim";
        QTest::newRow("empty prohibition table")
            << "DELETE FROM aizl_zim;" << false << err::NoCurrentRecord << "aizl_zim";
        // rowid 2 is row 1, so slot 0 loads before the missing picture stops the load.
        QTest::newRow("missing picture")
            << "UPDATE aizl_zim SET simbols = 'nav.gif' WHERE rowid = 2;" << false
            << err::FileNotFound << "nav.gif";
    }
    void loadFailureLeavesTheWindowUnshown()
    {
        QFETCH(QString, sql);
        QFETCH(bool, removeDatabase);
        QFETCH(int, number);
        QFETCH(QString, named);
        Handbook h;
        if (removeDatabase)
            QVERIFY(QFile::remove(h.t.root() + QStringLiteral("/db.mdb")));
        else
            h.writeDatabase(sql);
        h.t.program.show(QStringLiteral("Form1"));
        // The click runs inside guard, so the error is recorded in t.errors and the test can check
        // it afterwards.
        h.t.program.guard(
            [&] { h.t.program.find<MainWindow>(QStringLiteral("Form1"))->bt_Click(3); });
        QCOMPARE(h.t.errors.size(), 1u);
        QCOMPARE(h.t.errors[0].number, number);
        QVERIFY2(h.t.errors[0].description.contains(named), qPrintable(h.t.errors[0].description));
        // Exactly one ending of 1 is recorded, Form5 is not left loaded, and Form1 remains
        // visible.
        QCOMPARE(h.t.endings, std::vector<int>{1});
        QCOMPARE(h.t.program.find(QStringLiteral("Form5")), nullptr);
        QVERIFY(h.t.program.find(QStringLiteral("Form1"))->isVisible());
    }

    void groupClickFailure_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("named");
        // Slots before the failure hold the new group's pictures already.
        QTest::addColumn<int>("filled");
        QString rows;
        // Added to the two rows Handbook writes, this makes 21 rows. All 19 extra rows reuse
        // g0r0.png, so slots 2 to 19 show symbolColour(0, 0).
        for (int r = 2; r <= 20; ++r)
            rows += QStringLiteral("INSERT INTO brid_zim VALUES ('g0r0.png', 'x');");
        QTest::newRow("21 rows") << 2 << rows << err::SubscriptOutOfRange << "brid_zim" << 20;
        QTest::newRow("missing table") << -1 << QString() << err::TableNotFound << "brid_zim" << -1;
        QTest::newRow("empty table") << 0 << QString() << err::NoCurrentRecord << "brid_zim" << 0;
        // The name, with its capitals and trailing space, must appear unchanged in the
        // description; slot 0 loads first.
        QTest::newRow("missing picture")
            << 2 << "UPDATE brid_zim SET simbols = 'G1R1.PNG ' WHERE rowid = 2;"
            << err::FileNotFound << "G1R1.PNG " << 1;
        // A NULL picture name fails with FileNotFound, and the description names the zimes folder.
        QTest::newRow("null picture name")
            << 2 << "UPDATE brid_zim SET simbols = NULL WHERE rowid = 2;" << err::FileNotFound
            << "zimes" << 1;
    }
    void groupClickFailure()
    {
        QFETCH(int, rows);
        QFETCH(QString, sql);
        QFETCH(int, number);
        QFETCH(QString, named);
        QFETCH(int, filled);
        Handbook h({3, rows, 1, 1, 1, 1, 1});
        if (!sql.isEmpty())
            h.writeDatabase(sql);
        SymbolsWindow *form5 = h.open();
        // The first document is shown first, so the missing-table case can show that the document
        // and the ba[0] selection survive.
        form5->bapz_Click(0);

        QTest::mouseClick(form5->bil[1], Qt::LeftButton);
        QCOMPARE(h.t.errors.size(), 1u);
        QCOMPARE(h.t.errors[0].number, number);
        QVERIFY2(h.t.errors[0].description.contains(named), qPrintable(h.t.errors[0].description));
        QCOMPARE(h.t.endings, std::vector<int>{1});
        if (filled < 0) {
            // The table never opened: the title, the selection and the document stay.
            verifySelection(form5, form5->ba[0]);
            QVERIFY(form5->bai->isVisible());
        } else {
            verifySelection(form5, form5->sad[1]);
            QVERIFY(form5->bai->isHidden());
            // For example, slot 1 shows symbolColour(1, 1), while slot 5 comes from g0r0.png and
            // shows symbolColour(0, 0).
            for (int i = 0; i < filled; ++i)
                QCOMPARE(pictureColour(form5->zime[i]), symbolColour(i < 2 ? 1 : 0, i < 2 ? i : 0));
        }
    }

    void meaningNullFailsButEmptyTextEmptiesIt()
    {
        Handbook h;
        // rowid 2 is slot 1 (NULL meaning) and rowid 3 is slot 2 (empty meaning).
        h.writeDatabase(QStringLiteral("UPDATE aizl_zim SET nozime = NULL WHERE rowid = 2;"
                                       "UPDATE aizl_zim SET nozime = '' WHERE rowid = 3;"));
        SymbolsWindow *form5 = h.open();
        // Slot 0 is clicked first, so the empty meaning of slot 2 is seen to replace earlier text,
        // not just to leave the label blank.
        form5->zime_Click(0);
        form5->zime_Click(2);
        QCOMPARE(form5->noz->text(), QString());
        QCOMPARE(framedSlots(form5), QList<int>{2});
        QVERIFY(h.t.errors.empty());

        // Only a NULL meaning fails, with InvalidUseOfNull naming the nozime field.
        QTest::mouseClick(form5->zime[1], Qt::LeftButton);
        QCOMPARE(h.t.errors.size(), 1u);
        QCOMPARE(h.t.errors[0].number, err::InvalidUseOfNull);
        QVERIFY(h.t.errors[0].description.contains(QStringLiteral("nozime")));
    }

    // A symbol table without meanings opens: each slot is named by its picture's name, and
    // only a click on a symbol fails, naming the field.
    void tableWithoutMeaningsFailsOnlyAtTheClick()
    {
        Handbook h;
        // The table is recreated with only the simbols column, so every read of nozime must fail.
        h.writeDatabase(QStringLiteral("DROP TABLE aizl_zim; CREATE TABLE aizl_zim (simbols TEXT);"
                                       "INSERT INTO aizl_zim VALUES ('g0r0.png'), ('g0r1.png');"));
        SymbolsWindow *form5 = h.open();
        QVERIFY(form5);
        QVERIFY(h.t.errors.empty());
        // Each slot is named after its picture's file name.
        QCOMPARE(form5->zime[0]->accessibleName(), QStringLiteral("g0r0.png"));
        QCOMPARE(form5->zime[1]->accessibleName(), QStringLiteral("g0r1.png"));

        QTest::mouseClick(form5->zime[1], Qt::LeftButton);
        QCOMPARE(h.t.errors.size(), 1u);
        // The missing field gives ItemNotFound, not the InvalidUseOfNull of a NULL value.
        QCOMPARE(h.t.errors[0].number, err::ItemNotFound);
        QVERIFY(h.t.errors[0].description.contains(QStringLiteral("nozime")));
    }

    void missingDocumentFailsAfterShowingTheEmptyView()
    {
        Handbook h;
        SymbolsWindow *form5 = h.open();
        // ied_rak is shown first, so the empty view afterwards shows the earlier text was cleared.
        form5->bapz_Click(0);
        QVERIFY(QFile::remove(h.t.root() + QStringLiteral("/dati/dr_pr.rtf")));
        QTest::mouseClick(form5->bapz[2], Qt::LeftButton);
        QCOMPARE(h.t.errors.size(), 1u);
        QCOMPARE(h.t.errors[0].number, err::FileNotFound);
        QVERIFY(h.t.errors[0].description.contains(QStringLiteral("dr_pr.rtf")));
        // Even though loading failed, the caption is selected, the view is shown and it is empty.
        verifySelection(form5, form5->ba[2]);
        QVERIFY(form5->bai->isVisible());
        QVERIFY(form5->bai->toPlainText().isEmpty());
    }
};

// The class is declared in this .cpp file, so its moc output is included here; QTEST_MAIN creates
// the application and runs every private slot.
QTEST_MAIN(TestSymbolsWindow)
#include "tst_symbols_window.moc"
