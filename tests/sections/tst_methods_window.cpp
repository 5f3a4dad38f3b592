#include "sections/catalogue/methods_window.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/document_view.h"
#include "shell/main_window.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/picture_viewer.h"
#include "shell/window_button.h"
#include "support/picture_fixture.h"
#include "support/test_program.h"

#include <QtTest>

#include <QListWidget>
#include <QScrollBar>

using namespace kolbix;

namespace {

// The fifteen methods as the handbook names their files: the document's base name, and the
// one the picture and the enlarged picture share. In eight rows the two differ.
struct Row {
    const char16_t *title;
    const char *document;
    const char *picture;
};
const std::array<Row, 15> Rows{{
    {u"Aizbāžņu lietošana", "aizb_liet", "aizb_liet"},
    {u"Destilācija", "dest", "dest"},
    {u"Ekstrakcija", "ekst", "ekstr"},
    {u"Filtrēšana", "filtr", "filtr"},
    {u"Gāzu iegūšana", "gaz_ieg", "gaz_ieg"},
    {u"Iztvaicēšana un ietvaicēšana", "iztv_ietv", "iztvaic"},
    {u"Kristalizēšana", "krist", "krist"},
    {u"Ķīmisko trauku mazgāšana", "kim_trauk", "mazg"},
    {u"Sildīšana un karsēšana", "sild_kars", "kars"},
    {u"Smalcināšana", "smalc", "smalc"},
    {u"Sublimēšana", "sublim", "subl"},
    {u"Svēršana", "sversh", "sver"},
    {u"Šķīdināšana", "skidr", "skid"},
    {u"Titrēšana", "titr", "titr"},
    {u"Žāvēšana", "zaves", "zhav"},
}};

QString title(int row)
{
    return QString::fromUtf16(Rows[size_t(row)].title);
}

QLatin1StringView documentName(int row)
{
    return QLatin1StringView(Rows[size_t(row)].document);
}
QLatin1StringView pictureName(int row)
{
    return QLatin1StringView(Rows[size_t(row)].picture);
}

QString documentFile(int row)
{
    return QStringLiteral("dati/%1.rtf").arg(documentName(row));
}
QString pictureFile(int row)
{
    return QStringLiteral("Bildes/Metodes/%1.gif").arg(pictureName(row));
}
QString enlargedFile(int row)
{
    return QStringLiteral("Bildes/P_Metodes/%1.jpg").arg(pictureName(row));
}

// Every file has content of its own, so what a control shows tells which file it read; a file
// written again (a later generation) shows differently.
QString documentText(int row, int generation)
{
    return QStringLiteral("Dokuments %1, %2").arg(documentName(row)).arg(generation);
}
QSize pictureSize(int row, int generation)
{
    return {20 + 5 * row + 40 * generation, 30 + 3 * row};
}
QSize enlargedSize(int row, int generation)
{
    return {100 + 7 * row + 50 * generation, 60 + 2 * row};
}

QString size(QSize s)
{
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

// A content root holding the files of every method.
struct Methods : test::TestProgram {
    Methods()
    {
        for (int row = 0; row < int(Rows.size()); ++row)
            writeRow(row, 0);
    }

    void writeRow(int row, int generation) const
    {
        const QString rtf = QStringLiteral("{\\rtf1\\ansi %1}").arg(documentText(row, generation));
        write(documentFile(row), rtf.toUtf8());
        write(pictureFile(row), test::png(pictureSize(row, generation)));
        write(enlargedFile(row), test::png(enlargedSize(row, generation)));
    }

    // Opens Form3 as the main menu does, the run-time error going to the recorder.
    MethodsWindow *open()
    {
        program.guard([this] { program.show(QStringLiteral("Form3")); });
        return program.find<MethodsWindow>(QStringLiteral("Form3"));
    }
};

// What the window shows: the title, the document, and the sizes of the two pictures.
QStringList shown(const MethodsWindow *w)
{
    return {w->Label1->text(), w->inf->toPlainText(), size(w->pict->size()),
            size(w->pict2->pictureSize())};
}

QStringList expected(int row, int generation = 0)
{
    return {title(row), documentText(row, generation), size(pictureSize(row, generation)),
            size(enlargedSize(row, generation))};
}

void clickEntry(const MethodsWindow *w, int row)
{
    w->cmb->scrollToItem(w->cmb->item(row));
    QTest::mouseClick(w->cmb->viewport(), Qt::LeftButton, {},
                      w->cmb->visualItemRect(w->cmb->item(row)).center());
}

QString firstError(const test::TestProgram &t)
{
    return t.errors.empty() ? QString() : t.errors[0].description;
}

// Opens the viewer from pict2 and returns the size of the picture it shows.
QSize viewerPicture(Program &program, PictureBox *thumbnail)
{
    QSize picture;
    QTimer::singleShot(0, &program, [&] {
        if (auto *viewer = program.find<PictureViewer>(QStringLiteral("Form10"))) {
            if (viewer->isVisible() && viewer->windowModality() == Qt::ApplicationModal)
                picture = viewer->Image1->size();
            viewer->close();
        }
    });
    QTest::mouseClick(thumbnail, Qt::LeftButton);
    return picture;
}

} // namespace

class TestMethodsWindow : public QObject {
    Q_OBJECT

private slots:
    void openingShowsTheFirstMethodWithNothingChosen()
    {
        Methods m;
        MethodsWindow *w = m.open();
        QVERIFY2(w, qPrintable(firstError(m)));

        QStringList titles;
        for (int row = 0; row < int(Rows.size()); ++row)
            titles << title(row);
        QStringList entries;
        for (int i = 0; i < w->cmb->count(); ++i)
            entries << w->cmb->item(i)->text();
        QCOMPARE(entries, titles);
        QVERIFY(w->cmb->selectedItems().isEmpty());
        QCOMPARE(shown(w), expected(0));
        QCOMPARE(w->pict->pos(), QPoint(16, 240));
        QCOMPARE(w->pict2->geometry(), QRect(264, 376, 33, 33));

        // Row 0 is on show although no entry is chosen: choosing it reads its files again.
        m.writeRow(0, 1);
        clickEntry(w, 0);
        QCOMPARE(shown(w), expected(0, 1));
        QVERIFY(m.errors.empty());
    }

    void eachEntryShowsTheFilesOfItsOwnRow_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(Rows.size()); ++row)
            QTest::newRow(qUtf8Printable(title(row))) << row;
    }
    void eachEntryShowsTheFilesOfItsOwnRow()
    {
        QFETCH(int, row);
        Methods m;
        MethodsWindow *w = m.open();
        QVERIFY2(w, qPrintable(firstError(m)));

        clickEntry(w, row);
        QVERIFY2(m.errors.empty(), qPrintable(firstError(m)));
        QCOMPARE(shown(w), expected(row));
        // pict takes each picture's own size at its fixed corner; pict2 scales into its square.
        QCOMPARE(w->pict->pos(), QPoint(16, 240));
        QCOMPARE(w->pict2->size(), QSize(33, 33));
    }

    // The list reports a choice at every click on an entry, the chosen one too, and nothing
    // takes the choice away.
    void everyClickOnAnEntryReadsItsRowAndKeepsTheChoice()
    {
        Methods m;
        MethodsWindow *w = m.open();
        QVERIFY(w);
        clickEntry(w, 3);
        m.writeRow(3, 1);
        clickEntry(w, 3);
        QCOMPARE(shown(w), expected(3, 1));

        // A control click keeps the choice, as any other click.
        m.writeRow(3, 2);
        QTest::mouseClick(w->cmb->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          w->cmb->visualItemRect(w->cmb->item(3)).center());
        QCOMPARE(shown(w), expected(3, 2));
        QVERIFY(w->cmb->item(3)->isSelected());

        // Nor does the keyboard take it away.
        QTest::keyClick(w->cmb, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(w->cmb->item(3)->isSelected());
        QVERIFY(m.errors.empty());
    }

    void aClickUnderTheLastEntryChangesNothing()
    {
        Methods m;
        MethodsWindow *w = m.open();
        QVERIFY(w);
        clickEntry(w, 14);
        const QPoint below = w->cmb->visualItemRect(w->cmb->item(14)).bottomLeft() + QPoint(10, 2);
        // The setup installs fonts-liberation2, whose Liberation Serif stands in for Times New
        // Roman with its metrics: the fifteen entries then leave room under the last one.
        QCOMPARE(QFontInfo(w->cmb->font()).family(), QStringLiteral("Liberation Serif"));
        QVERIFY(w->cmb->viewport()->rect().contains(below));
        QCOMPARE(w->cmb->indexAt(below).row(), -1);
        m.writeRow(14, 1);
        QTest::mouseClick(w->cmb->viewport(), Qt::LeftButton, {}, below);
        QVERIFY(w->cmb->item(14)->isSelected());
        QCOMPARE(shown(w), expected(14));
        QVERIFY(m.errors.empty());
    }

    void arrowKeysLoadEveryEntryPassed()
    {
        Methods m;
        MethodsWindow *w = m.open();
        QVERIFY(w);
        // New content everywhere: each row the keys pass must be read afresh to show it.
        for (int row = 0; row < int(Rows.size()); ++row)
            m.writeRow(row, 1);

        // The keyboard reaches the list by the tab key, with nothing chosen; the first arrow
        // down then chooses the first entry.
        QApplication::setActiveWindow(w);
        w->cmb->setFocus(Qt::TabFocusReason);
        QVERIFY(w->cmb->hasFocus());
        const QList<std::pair<Qt::Key, int>> steps{{Qt::Key_Down, 0}, {Qt::Key_Down, 1},
                                                   {Qt::Key_Down, 2}, {Qt::Key_Down, 3},
                                                   {Qt::Key_Up, 2},   {Qt::Key_Up, 1}};
        for (const auto &[key, row] : steps) {
            // Each step's row is written once more, so only a load at this very step shows it.
            m.writeRow(row, 2);
            QTest::keyClick(w->cmb, key);
            QCOMPARE(w->cmb->currentRow(), row);
            QCOMPARE(shown(w), expected(row, 2));
        }
        QVERIFY(m.errors.empty());
    }

    // The loads run one after another: a file that fails ends the program with those before
    // it already on show, and those after it not read.
    void aFailingFileLeavesTheEarlierLoadsOfItsRowDone_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<int>("done");
        QTest::newRow("document") << "document" << 1;
        QTest::newRow("picture") << "picture" << 2;
        QTest::newRow("only the enlarged picture") << "enlarged" << 3;
    }
    void aFailingFileLeavesTheEarlierLoadsOfItsRowDone()
    {
        QFETCH(QString, missing);
        QFETCH(int, done);
        const int row = 7;
        Methods m;
        const QString file = missing == u"document"  ? documentFile(row)
                             : missing == u"picture" ? pictureFile(row)
                                                     : enlargedFile(row);
        QVERIFY(QFile::remove(m.root() + u'/' + file));
        MethodsWindow *w = m.open();
        QVERIFY(w);

        clickEntry(w, row);
        QCOMPARE(m.endings, std::vector<int>{1});
        QCOMPARE(m.errors.size(), size_t(1));
        QCOMPARE(m.errors[0].number, 53);
        QVERIFY2(m.errors[0].description.contains(QFileInfo(file).fileName()),
                 qPrintable(m.errors[0].description));
        QStringList after = expected(row);
        const QStringList before = expected(0);
        for (int i = done; i < after.size(); ++i)
            after[i] = before[i];
        QCOMPARE(shown(w), after);
    }

    void aFailingFirstRowEndsTheProgramBeforeTheWindowShows_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("document") << documentFile(0);
        QTest::newRow("picture") << pictureFile(0);
        QTest::newRow("enlarged picture") << enlargedFile(0);
    }
    void aFailingFirstRowEndsTheProgramBeforeTheWindowShows()
    {
        QFETCH(QString, file);
        Methods m;
        QVERIFY(QFile::remove(m.root() + u'/' + file));
        m.program.show(QStringLiteral("Form1"));
        auto *form1 = m.program.find<MainWindow>(QStringLiteral("Form1"));

        QTest::mouseClick(form1->bt[1], Qt::LeftButton);
        QCOMPARE(m.endings, std::vector<int>{1});
        QCOMPARE(m.errors.size(), size_t(1));
        QCOMPARE(m.errors[0].number, 53);
        QVERIFY2(m.errors[0].description.contains(QFileInfo(file).fileName()),
                 qPrintable(m.errors[0].description));
        QCOMPARE(m.program.find(QStringLiteral("Form3")), nullptr);
        QVERIFY(form1->isVisible());
    }

    void reopeningAfterBackStartsAtTheFirstRowWithNothingChosen()
    {
        Methods m;
        m.program.show(QStringLiteral("Form1"));
        auto *form1 = m.program.find<MainWindow>(QStringLiteral("Form1"));
        form1->bt_Click(1);
        auto *w = m.program.find<MethodsWindow>(QStringLiteral("Form3"));
        QVERIFY(w);
        clickEntry(w, 14);
        QVERIFY(w->cmb->verticalScrollBar()->value() > 0);
        QCOMPARE(shown(w), expected(14));

        QTest::mouseClick(w->cmd(0), Qt::LeftButton);
        test::TestProgram::flushDeletes();
        QVERIFY(form1->isVisible());
        form1->bt_Click(1);
        w = m.program.find<MethodsWindow>(QStringLiteral("Form3"));
        QVERIFY(w);
        QCOMPARE(shown(w), expected(0));
        QVERIFY(w->cmb->selectedItems().isEmpty());
        QCOMPARE(w->cmb->verticalScrollBar()->value(), 0);
        QVERIFY(m.errors.empty());
    }

    void theThumbnailOpensTheViewerOnTheEnlargedPictureOfTheRowShown()
    {
        Methods m;
        MethodsWindow *w = m.open();
        QVERIFY(w);
        QCOMPARE(viewerPicture(m.program, w->pict2), enlargedSize(0, 0));

        clickEntry(w, 5);
        QCOMPARE(viewerPicture(m.program, w->pict2), enlargedSize(5, 0));
        QCOMPARE(m.program.find(QStringLiteral("Form10")), nullptr);
        QCOMPARE(shown(w), expected(5));
        QVERIFY(m.errors.empty());
    }

    void everyMethodOfTheSampleHandbookShowsWhole()
    {
        test::TestProgram t(test::sampleHandbookDir());
        t.program.guard([&] { t.program.show(QStringLiteral("Form3")); });
        auto *w = t.program.find<MethodsWindow>(QStringLiteral("Form3"));
        QVERIFY2(w, qPrintable(firstError(t)));
        for (int row = 0; row < w->cmb->count(); ++row) {
            clickEntry(w, row);
            QVERIFY2(t.errors.empty(), qPrintable(firstError(t)));
            QCOMPARE(w->Label1->text(), title(row));
            QVERIFY2(!w->inf->toPlainText().trimmed().isEmpty(), qPrintable(title(row)));
            QVERIFY(!w->pict->picture().isNull());
            QVERIFY(!w->pict2->picture().isNull());
        }
    }
};

QTEST_MAIN(TestMethodsWindow)
#include "tst_methods_window.moc"
