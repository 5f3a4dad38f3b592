/*
 * Drives the vessel catalogue window Form2 against a throwaway content root. Catalogue writes a
 * SQLite db.mdb with table trauki and one PNG for each picture field, and each PNG's size is set
 * by record and generation, so a shown picture's size tells which file it came from. Each test
 * opens the window through the program's guard, chooses entries by click or arrow keys, and
 * compares shown() with record(). Pictures are rewritten with a higher generation between clicks
 * to show whether the window read the record again. Failure tests break the database or a file and
 * check the error number, the single ending and which display steps already ran.
 */
#include "content/db/database.h"
#include "sections/catalogue/simple_combo_box.h"
#include "sections/catalogue/vessels_window.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/main_window.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/picture_viewer.h"
#include "shell/window_button.h"
#include "support/picture_fixture.h"
#include "support/sqlite_fixture.h"
#include "support/test_program.h"

#include <QtTest>

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace kolbix;

namespace {

// One record of table trauki; a null QVariant is Null.
struct Vessel {
    // QVariant lets a field hold SQL NULL (a null QVariant) apart from an empty string. picture
    // names a file under Bildes/Trauki and picture2 one under Bildes/P_Trauki, as writePictures
    // shows.
    QVariant name, rus, eng, apraksts, picture, picture2;
};

// Record i of a catalogue: distinct texts and picture files, named by position.
Vessel vessel(int i, const QString &name = {})
{
    // An empty name falls back to "Trauks i", so passing one name to several records makes equal
    // list entries. For example, vessel(2) gives texts ending in 2 and the files t2.png and
    // p2.png.
    return {name.isEmpty() ? QStringLiteral("Trauks %1").arg(i) : name,
            QStringLiteral("Сосуд %1").arg(i),
            QStringLiteral("Vessel %1").arg(i),
            QStringLiteral("Apraksts %1: ķīmijas trauks.").arg(i),
            QStringLiteral("t%1.png").arg(i),
            QStringLiteral("p%1.png").arg(i)};
}

// Records 0 to count-1 in order, so list entry i is table row i; a count of 0 gives an empty
// table.
std::vector<Vessel> catalogue(int count)
{
    std::vector<Vessel> result;
    for (int i = 0; i < count; ++i)
        result.push_back(vessel(i));
    return result;
}

// Every picture file has a size of its own, so a control's size tells which file it holds.
// A picture file written again (a later generation) gets another size.
QSize pictureSize(int record, int generation = 0)
{
    // No two (record, generation) pairs give the same size, because 7Δr+50Δg and 3Δr+40Δg are both
    // zero only when Δr=Δg=0. For example, record 2 gives 54 x 36 at generation 0 and 104 x 76 at
    // generation 1.
    return {40 + 7 * record + 50 * generation, 30 + 3 * record + 40 * generation};
}

QSize enlargedSize(int record, int generation = 0)
{
    // The same collision-free scheme for the enlarged picture: record 2 gives 118 x 90 at
    // generation 0 and 178 x 120 at generation 1.
    return {100 + 9 * record + 60 * generation, 80 + 5 * record + 30 * generation};
}

QString sqlValue(const QVariant &value)
{
    // A null value becomes the bare keyword NULL. Text is quoted with every single quote doubled,
    // so O'x becomes 'O''x'.
    if (value.isNull())
        return QStringLiteral("NULL");
    return u'\'' + value.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Counts this process's descriptors in /proc/self/fd that point at the file, which ties the check
// to Linux. Comparing canonical paths lets a path with relative parts or symlinks still match.
size_t openHandles(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    size_t count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo &fd :
         fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        count += fd.symLinkTarget() == target ? 1 : 0;
    return count;
}

// A content root holding db.mdb with `vessels` in table trauki, and the picture files they name.
struct Catalogue : test::TestProgram {
    // One script creates the table and inserts the records in vector order, so row order in trauki
    // matches rows and the list order.
    explicit Catalogue(const std::vector<Vessel> &vessels)
        : rows(vessels)
    {
        QString sql = QStringLiteral(
            "CREATE TABLE trauki (Nosaukums TEXT, rus TEXT, eng TEXT, apraksts TEXT, "
            "Picture TEXT, Picture2 TEXT);");
        for (const Vessel &v : vessels)
            sql += QStringLiteral("INSERT INTO trauki VALUES (%1, %2, %3, %4, %5, %6);")
                       .arg(sqlValue(v.name), sqlValue(v.rus), sqlValue(v.eng),
                            sqlValue(v.apraksts), sqlValue(v.picture), sqlValue(v.picture2));
        test::writeSqlite(database(), sql);
        // Generation-0 pictures are written for every record, so record(c, i) without a generation
        // matches a freshly built catalogue.
        for (int i = 0; i < int(vessels.size()); ++i)
            writePictures(i, 0);
    }

    // The file the window opens; the failure tests remove it or rename its table.
    QString database() const { return root() + QStringLiteral("/db.mdb"); }

    // A null or empty field writes no file, which makes the "picture empty" and "enlarged null"
    // faults fail the same way a missing file does. Calling this again with a higher generation
    // overwrites both files with pictures of new sizes.
    void writePictures(int record, int generation) const
    {
        const Vessel &v = rows[size_t(record)];
        if (!v.picture.isNull() && !v.picture.toString().isEmpty())
            write(QStringLiteral("Bildes/Trauki/") + v.picture.toString(),
                  test::png(pictureSize(record, generation)));
        if (!v.picture2.isNull() && !v.picture2.toString().isEmpty())
            write(QStringLiteral("Bildes/P_Trauki/") + v.picture2.toString(),
                  test::png(enlargedSize(record, generation)));
    }

    // Opens Form2 as the program does, the run-time error going to the recorder.
    VesselsWindow *open()
    {
        // When loading fails, no Form2 exists, so the find returns nullptr; the failure tests
        // compare open() against that.
        program.guard([this] { program.show(QStringLiteral("Form2")); });
        return program.find<VesselsWindow>(QStringLiteral("Form2"));
    }

    // Kept so writePictures and record() know each record's file names and texts after
    // construction.
    std::vector<Vessel> rows;
};

// What the window shows of a record: the names, the description and the pictures' sizes.
QStringList shown(const VesselsWindow *w)
{
    // Pict is compared by the control's own size, which follows its picture. pict2 is compared by
    // its picture's size, since its geometry stays 33 x 33 (see the first test).
    const auto size = [](QSize s) {
        return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
    };
    return {w->rus->text(), w->eng->text(), w->txt->toPlainText(), size(w->Pict->size()),
            size(w->pict2->pictureSize())};
}

// The expected counterpart of shown() for record i; generation must match the last writePictures
// call for that record.
QStringList record(const Catalogue &c, int i, int generation = 0)
{
    const auto size = [](QSize s) {
        return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
    };
    const Vessel &v = c.rows[size_t(i)];
    return {v.rus.toString(), v.eng.toString(), v.apraksts.toString(),
            size(pictureSize(i, generation)), size(enlargedSize(i, generation))};
}

// The combo's list entries in list order.
QStringList entries(const VesselsWindow *w)
{
    QStringList result;
    for (int i = 0; i < w->cmb->listCount(); ++i)
        result << w->cmb->list(i);
    return result;
}

// Positions are viewport coordinates of the combo's list box, where item rects are measured.
void clickAt(const VesselsWindow *w, QPoint pos)
{
    QTest::mouseClick(w->cmb->listBox()->viewport(), Qt::LeftButton, {}, pos);
}

// Clicks the centre of the row's visual rect, so the row must be scrolled into view first (the
// sample-handbook test does this).
void clickEntry(const VesselsWindow *w, int row)
{
    const QListWidget *list = w->cmb->listBox();
    clickAt(w, list->visualItemRect(list->item(row)).center());
}

} // namespace

class TestVesselsWindow : public QObject {
    Q_OBJECT

private slots:
    // One record and several records check the load path with and without later rows.
    void loadListsEveryRecordInOrderAndShowsTheFirst_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one record") << 1;
        QTest::newRow("five records") << 5;
    }
    // After loading, the text and display show record 0, yet listIndex stays -1: no entry counts
    // as chosen. The focus rests on the first window button.
    void loadListsEveryRecordInOrderAndShowsTheFirst()
    {
        QFETCH(int, count);
        Catalogue c(catalogue(count));
        VesselsWindow *w = c.open();
        QVERIFY(w);
        QVERIFY(c.errors.empty());

        QStringList names;
        for (const Vessel &v : c.rows)
            names << v.name.toString();
        QCOMPARE(entries(w), names);
        QCOMPARE(w->cmb->listIndex(), -1);
        QCOMPARE(w->cmb->text(), names[0]);
        QCOMPARE(shown(w), record(c, 0));
        QCOMPARE(w->Pict->pos(), QPoint(392, 104));
        QCOMPARE(w->pict2->geometry(), QRect(568, 216, 33, 33));
        QCOMPARE(w->focusWidget(), w->cmd(0));
    }

    // entry is the list index expected afterwards. The first Down from no choice reaches 0. Six
    // Downs stop at the last entry, 3, and two Ups then reach 1.
    void choosingAnEntryShowsTheRecordAtItsPosition_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<int>("downs");
        QTest::addColumn<int>("ups");
        QTest::addColumn<int>("entry");
        QTest::newRow("click, second of three equal names") << false << 0 << 0 << 1;
        QTest::newRow("click, third of three equal names") << false << 0 << 0 << 2;
        QTest::newRow("click, last entry") << false << 0 << 0 << 3;
        QTest::newRow("arrow down from no choice") << true << 1 << 0 << 0;
        QTest::newRow("arrow down to an equal name") << true << 2 << 0 << 1;
        QTest::newRow("arrow down past the end, then up") << true << 6 << 2 << 1;
    }
    void choosingAnEntryShowsTheRecordAtItsPosition()
    {
        QFETCH(bool, byKeys);
        QFETCH(int, downs);
        QFETCH(int, ups);
        QFETCH(int, entry);
        const QString kolba = QStringLiteral("Kolba");
        // Three equal names catch a window that finds the record by name: that lookup would always
        // find record 0, while entries 1 and 2 must show records 1 and 2.
        Catalogue c({vessel(0, kolba), vessel(1, kolba), vessel(2, kolba), vessel(3)});
        VesselsWindow *w = c.open();
        QVERIFY(w);

        if (byKeys) {
            w->cmb->setFocus();
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(w->cmb->textField(), Qt::Key_Down);
            for (int i = 0; i < ups; ++i)
                QTest::keyClick(w->cmb->textField(), Qt::Key_Up);
        } else {
            clickEntry(w, entry);
        }
        QCOMPARE(w->cmb->listIndex(), entry);
        QCOMPARE(w->cmb->text(), c.rows[size_t(entry)].name.toString());
        QCOMPARE(shown(w), record(c, entry));
        QVERIFY(c.errors.empty());
    }

    void choosingTheShownEntryReadsItAgain()
    {
        Catalogue c(catalogue(2));
        VesselsWindow *w = c.open();
        QVERIFY(w);

        // Right after loading the first record is shown, though no entry is chosen.
        c.writePictures(0, 1);
        clickEntry(w, 0);
        QCOMPARE(shown(w), record(c, 0, 1));

        // The chosen entry once more.
        c.writePictures(0, 2);
        clickEntry(w, 0);
        QCOMPARE(shown(w), record(c, 0, 2));
        QVERIFY(c.errors.empty());
    }

    // A click below the last item hits no item. It must neither choose an entry nor re-read the
    // chosen one, which is why the display stays at generation 0 after the pictures are rewritten.
    void aClickBelowTheLastEntryChangesNothing()
    {
        Catalogue c(catalogue(2));
        VesselsWindow *w = c.open();
        QVERIFY(w);
        const QListWidget *list = w->cmb->listBox();
        // Sixty pixels below item 1's centre; the QVERIFY makes sure the point still lies in the
        // viewport, so the click reaches the list.
        const QPoint below = list->visualItemRect(list->item(1)).center() + QPoint(0, 60);
        QVERIFY(list->viewport()->rect().contains(below));

        clickAt(w, below);
        QCOMPARE(w->cmb->listIndex(), -1);

        clickEntry(w, 1);
        c.writePictures(1, 1);
        clickAt(w, below);
        QCOMPARE(w->cmb->listIndex(), 1);
        QVERIFY(list->item(1)->isSelected());
        QCOMPARE(shown(w), record(c, 1));
        QVERIFY(c.errors.empty());
    }

    // Typing a name that matches record 2 neither chooses it nor changes the display, and editing
    // the description leaves the other fields alone. A later click still shows record 1 in full.
    void typingChangesNothingElse()
    {
        Catalogue c(catalogue(3));
        VesselsWindow *w = c.open();
        QVERIFY(w);

        w->cmb->setFocus();
        w->cmb->textField()->selectAll();
        QTest::keyClicks(w->cmb->textField(), QStringLiteral("Trauks 2"));
        QCOMPARE(w->cmb->text(), QStringLiteral("Trauks 2"));
        QCOMPARE(w->cmb->listIndex(), -1);
        QCOMPARE(shown(w), record(c, 0));

        QTest::keyClicks(w->txt, QStringLiteral(" piezime"));
        QVERIFY(w->txt->toPlainText().contains(QStringLiteral("piezime")));
        QCOMPARE(w->rus->text(), c.rows[0].rus.toString());
        clickEntry(w, 1);
        QCOMPARE(shown(w), record(c, 1));
    }

    // Each visit goes through Form1's first button. The database must be open exactly once while
    // Form2 is up, even when minimized, and closed once Back destroys the window. The second visit
    // starts again at no choice and record 0, although entry 2 was chosen before.
    void eachVisitOpensTheDatabaseOnceAndStartsAtTheFirstRecord()
    {
        Catalogue c(catalogue(3));
        c.program.show(QStringLiteral("Form1"));
        auto *form1 = c.program.find<MainWindow>(QStringLiteral("Form1"));

        for (int visit = 0; visit < 2; ++visit) {
            form1->bt_Click(0);
            auto *w = c.program.find<VesselsWindow>(QStringLiteral("Form2"));
            QVERIFY(w);
            QCOMPARE(openHandles(c.database()), size_t(1));
            QCOMPARE(w->cmb->listIndex(), -1);
            QCOMPARE(w->cmb->text(), QStringLiteral("Trauks 0"));
            QCOMPARE(shown(w), record(c, 0));

            clickEntry(w, 2);
            w->showMinimized();
            QCOMPARE(openHandles(c.database()), size_t(1));
            QTest::mouseClick(w->cmd(0), Qt::LeftButton);
            QCOMPARE(c.program.find(QStringLiteral("Form2")), nullptr);
            QCOMPARE(openHandles(c.database()), size_t(0));
            test::TestProgram::flushDeletes();
        }
        QVERIFY(c.errors.empty());
    }

    // number is the expected error number; named must appear in its description. A null name in
    // the last record fails at load, so loading reads every name. Faults in the first record fail
    // at load because record 0 is displayed then.
    void loadFailuresEndTheProgramBeforeTheWindowShows_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("named");
        QTest::newRow("no db.mdb") << "no database" << 3024 << "db.mdb";
        QTest::newRow("no table trauki") << "no table" << 3078 << "trauki";
        QTest::newRow("no records") << "empty" << 3021 << "trauki";
        QTest::newRow("null name in the last record") << "name" << 94 << "Nosaukums";
        QTest::newRow("null Russian name in the first record") << "rus" << 94 << "rus";
        QTest::newRow("missing picture of the first record") << "picture" << 53 << "t0.png";
    }
    // The window never appears, exactly one error is recorded, and the program ends once with code
    // 1.
    void loadFailuresEndTheProgramBeforeTheWindowShows()
    {
        QFETCH(QString, fault);
        QFETCH(int, number);
        QFETCH(QString, named);
        std::vector<Vessel> rows = catalogue(3);
        if (fault == u"empty")
            rows.clear();
        if (fault == u"name")
            rows[2].name = QVariant();
        if (fault == u"rus")
            rows[0].rus = QVariant();
        Catalogue c(rows);
        if (fault == u"no database")
            QVERIFY(QFile::remove(c.database()));
        if (fault == u"no table")
            test::writeSqlite(c.database(), QStringLiteral("ALTER TABLE trauki RENAME TO citi;"));
        if (fault == u"picture")
            QVERIFY(QFile::remove(c.root() + QStringLiteral("/Bildes/Trauki/t0.png")));

        QCOMPARE(c.open(), nullptr);
        QCOMPARE(c.errors.size(), size_t(1));
        QCOMPARE(c.errors[0].number, number);
        QVERIFY2(c.errors[0].description.contains(named), qPrintable(c.errors[0].description));
        QCOMPARE(c.endings, std::vector<int>{1});
    }

    // done counts how many of the five shown values (Russian name, English name, description,
    // thumbnail, enlarged picture) were already replaced by record 1 before the failure. For
    // example, done 3 for a missing picture means names and description come from record 1 and
    // both pictures still from record 0.
    void aFailureWhileShowingLeavesTheEarlierStepsDone_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("done");
        QTest::newRow("null Russian name") << "rus" << 94 << 0;
        QTest::newRow("null English name") << "eng" << 94 << 1;
        QTest::newRow("null description") << "apraksts" << 94 << 2;
        QTest::newRow("missing picture") << "picture file" << 53 << 3;
        QTest::newRow("empty picture field") << "picture empty" << 53 << 3;
        QTest::newRow("only the enlarged picture missing") << "enlarged file" << 53 << 4;
        QTest::newRow("null enlarged picture field") << "enlarged null" << 53 << 4;
    }
    // Record 0 shows fine on load; choosing entry 1 triggers the failure during display.
    void aFailureWhileShowingLeavesTheEarlierStepsDone()
    {
        QFETCH(QString, fault);
        QFETCH(int, number);
        QFETCH(int, done);
        std::vector<Vessel> rows = catalogue(2);
        Vessel &second = rows[1];
        if (fault == u"rus")
            second.rus = QVariant();
        if (fault == u"eng")
            second.eng = QVariant();
        if (fault == u"apraksts")
            second.apraksts = QVariant();
        if (fault == u"picture empty")
            second.picture = QString();
        if (fault == u"enlarged null")
            second.picture2 = QVariant();
        Catalogue c(rows);
        if (fault == u"picture file")
            QVERIFY(QFile::remove(c.root() + QStringLiteral("/Bildes/Trauki/t1.png")));
        if (fault == u"enlarged file")
            QVERIFY(QFile::remove(c.root() + QStringLiteral("/Bildes/P_Trauki/p1.png")));
        VesselsWindow *w = c.open();
        QVERIFY(w);

        clickEntry(w, 1);
        QCOMPARE(c.errors.size(), size_t(1));
        QCOMPARE(c.errors[0].number, number);
        QCOMPARE(c.endings, std::vector<int>{1});
        const QStringList now = shown(w);
        const QStringList before = record(c, 0);
        QStringList after = record(c, 1);
        // Values from index done on keep record 0's, because the failing step stopped the display
        // there.
        for (int i = done; i < after.size(); ++i)
            after[i] = before[i];
        QCOMPARE(now, after);
    }

    // The viewer is modal, so mouseClick returns only after it closes. The zero-delay timer runs
    // inside the viewer's event loop, records its picture size, window size and modality, then
    // closes it. Both sizes must equal the enlarged picture of record 2.
    void theThumbnailOpensTheViewerOnTheEnlargedPictureShown()
    {
        Catalogue c(catalogue(3));
        VesselsWindow *w = c.open();
        QVERIFY(w);
        clickEntry(w, 2);

        QSize picture, client;
        bool modal = false;
        QTimer::singleShot(0, w, [&] {
            if (auto *viewer = c.program.find<PictureViewer>(QStringLiteral("Form9"))) {
                picture = viewer->Image1->size();
                client = viewer->size();
                modal = viewer->isVisible() && viewer->windowModality() == Qt::ApplicationModal;
                viewer->close();
            }
        });
        QTest::mouseClick(w->pict2, Qt::LeftButton);

        QVERIFY(modal);
        QCOMPARE(picture, enlargedSize(2));
        QCOMPARE(client, enlargedSize(2));
        // Once closed, Form9 no longer exists, and the chosen entry and display stay unchanged.
        QCOMPARE(c.program.find(QStringLiteral("Form9")), nullptr);
        QCOMPARE(w->cmb->listIndex(), 2);
        QCOMPARE(shown(w), record(c, 2));
        QVERIFY(c.errors.empty());
    }

    // Walks every entry of the real sample handbook. Each entry must show both names, a
    // description and both pictures with no error.
    void everyVesselOfTheSampleHandbookShowsWhole()
    {
        test::TestProgram t(test::sampleHandbookDir());
        t.program.guard([&] { t.program.show(QStringLiteral("Form2")); });
        auto *w = t.program.find<VesselsWindow>(QStringLiteral("Form2"));
        QVERIFY(w);
        QVERIFY(w->cmb->listCount() > 0);
        for (int i = 0; i < w->cmb->listCount(); ++i) {
            // Scrolled first, because clickEntry clicks the item's visual rect, which must be
            // inside the viewport.
            w->cmb->listBox()->scrollToItem(w->cmb->listBox()->item(i));
            clickEntry(w, i);
            QVERIFY2(t.errors.empty(),
                     qPrintable(t.errors.empty() ? QString() : t.errors[0].description));
            QCOMPARE(w->cmb->listIndex(), i);
            for (const QLabel *name : {w->rus, w->eng})
                QVERIFY2(!name->text().trimmed().isEmpty(), qPrintable(w->cmb->list(i)));
            QVERIFY(!w->txt->toPlainText().trimmed().isEmpty());
            QVERIFY(!w->Pict->picture().isNull());
            QVERIFY(!w->pict2->picture().isNull());
        }
    }
};

QTEST_MAIN(TestVesselsWindow)
#include "tst_vessels_window.moc"
