#include "sections/catalogue/methods_window.h"
#include "sections/rules/rules_book_window.h"
#include "sections/symbols/symbols_window.h"
#include "sections/test/test_window.h"
#include "shell/assets.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/document_view.h"
#include "shell/main_window.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/search_window.h"
#include "shell/window_button.h"
#include "shell/zoom.h"
#include "support/test_program.h"

#include <QAbstractTextDocumentLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTextBlock>
#include <QtTest>

using namespace kolbix;

namespace {

// A length of the layout tables, in twips, as it stands on the screen at `percent`.
int at(int percent, int twips)
{
    return qRound(qRound(twips / 15.0) * percent / 100.0);
}

QRect at(int percent, int left, int top, int width, int height)
{
    return {at(percent, left), at(percent, top), at(percent, width), at(percent, height)};
}

// Inside a panel, the panel's frame of 2 pixels keeps its width.
QRect insidePanel(QRect rect)
{
    return rect.translated(2, 2);
}

using ControlOf = std::function<QWidget *(Program &)>;

// The geometry of every control of `window`, panels' controls included, by address.
std::map<const QWidget *, QRect> layoutOf(const QWidget *window)
{
    std::map<const QWidget *, QRect> layout;
    for (const QWidget *control : window->findChildren<QWidget *>())
        layout[control] = control->geometry();
    layout[window] = QRect(QPoint(), window->size());
    return layout;
}

} // namespace

Q_DECLARE_METATYPE(ControlOf)

// The zoom for the projector: every window at once, each length of the layout multiplied,
// fonts, pictures and cursors with them, and the choice kept across runs.
class TestZoom : public QObject {
    Q_OBJECT

private slots:
    void init() { zoom::setPercent(100); }

    void geometryAt150FollowsTheTables_data()
    {
        QTest::addColumn<ControlOf>("control");
        QTest::addColumn<QRect>("expected");

        const auto form = [](const char *name) {
            return [name](Program &p) -> QWidget * { return &p.load(QString::fromLatin1(name)); };
        };
        QTest::newRow("Form1 client area")
            << ControlOf(form("Form1")) << QRect(0, 0, qRound(627 * 1.5), qRound(433 * 1.5));
        QTest::newRow("Form1 lbl(3)") << ControlOf([](Program &p) -> QWidget * {
            return p.load<MainWindow>(QStringLiteral("Form1")).lbl[3];
        }) << at(150, 5760, 3120, 3255, 615);
        QTest::newRow("Form1 bt(6), a 32-pixel picture") << ControlOf([](Program &p) -> QWidget * {
            return p.load<MainWindow>(QStringLiteral("Form1")).bt[6];
        }) << QRect(at(150, 5160), at(150, 5520), 48, 48);
        QTest::newRow("Form3 x") << ControlOf([](Program &p) -> QWidget * {
            return p.load<NotebookWindow>(QStringLiteral("Form3")).cmd(2);
        }) << at(150, 9000, 120, 255, 375);
        QTest::newRow("Form3 inf") << ControlOf([](Program &p) -> QWidget * {
            return p.load<MethodsWindow>(QStringLiteral("Form3")).inf;
        }) << at(150, 5040, 1080, 4215, 4935);
        QTest::newRow("Form4 LK(1)") << ControlOf([](Program &p) -> QWidget * {
            return p.load<RulesBookWindow>(QStringLiteral("Form4")).LK[1];
        }) << at(150, 5040, 600, 4215, 5415);
        QTest::newRow("Form4 Picture1") << ControlOf([](Program &p) -> QWidget * {
            return p.load<RulesBookWindow>(QStringLiteral("Form4")).Picture1;
        }) << at(150, 360, 480, 3975, 2295);
        QTest::newRow("Form4 sad(2), inside the panel") << ControlOf([](Program &p) -> QWidget * {
            return p.load<RulesBookWindow>(QStringLiteral("Form4")).sad[2];
        }) << insidePanel(at(150, 120, 1080, 3735, 495));
        QTest::newRow("Form5 noz") << ControlOf([](Program &p) -> QWidget * {
            return p.load<SymbolsWindow>(QStringLiteral("Form5")).noz;
        }) << at(150, 5760, 2400, 2775, 3015);
        QTest::newRow("Form5 vr(2)") << ControlOf([](Program &p) -> QWidget * {
            return p.load<SymbolsWindow>(QStringLiteral("Form5")).vr[2];
        }) << at(150, 240, 2520, 3735, 375);
        QTest::newRow("Form12 fraAtb") << ControlOf([](Program &p) -> QWidget * {
            return p.load<TestWindow>(QStringLiteral("Form12")).fraAtb;
        }) << at(150, 5040, 1080, 4215, 4440);
        QTest::newRow("Form12 opt(2), inside the answers")
            << ControlOf([](Program &p) -> QWidget * {
                   return p.load<TestWindow>(QStringLiteral("Form12")).opt[2];
               })
            << at(150, 0, 1800, 300, 300);
    }

    void geometryAt150FollowsTheTables()
    {
        QFETCH(ControlOf, control);
        QFETCH(QRect, expected);
        // Laid out at 150 % when loaded, and laid out again from 100 % when changed with the
        // window open: both must come to the same.
        for (const bool loadedFirst : {false, true}) {
            test::TestProgram t(test::sampleHandbookDir());
            if (loadedFirst)
                control(t.program);
            t.program.setZoom(150);
            QCOMPARE(t.program.zoom(), 150);
            QCOMPARE(control(t.program)->geometry(), expected);
        }
    }

    void fontsPicturesAndCursorsScale()
    {
        test::TestProgram t(test::sampleHandbookDir());
        t.program.setZoom(150);
        auto &form1 = t.program.load<MainWindow>(QStringLiteral("Form1"));
        QCOMPARE(form1.lbl[0]->font().pointSizeF(), 18.0);
        QCOMPARE(form1.cmd(1)->font().pointSizeF(), 15.75 * 1.5);
        // The photograph with its border of 2 pixels, which keeps its width.
        QCOMPARE(form1.Image2->size(), QSize(qRound(247 * 1.5) + 4, qRound(185 * 1.5) + 4));
        QCOMPARE(form1.cursor().hotSpot(), QPoint(24, 21));
        QCOMPARE(form1.cursor().pixmap().deviceIndependentSize().toSize(), QSize(48, 48));
        QCOMPARE(form1.bt[0]->cursor().hotSpot(), QPoint(18, 2));

        // A content picture takes its natural size at the zoom; the enlarged one stays in its box.
        auto &form3 = t.program.load<MethodsWindow>(QStringLiteral("Form3"));
        QCOMPARE(form3.pict->size(), zoom::scaled(form3.pict->pictureSize(), 1.5));
        QCOMPARE(form3.pict2->size(), QSize(at(150, 495), at(150, 495)));
    }

    void documentsAreLaidOutLarger()
    {
        test::TestProgram t(test::sampleHandbookDir());
        t.program.show(QStringLiteral("Form3"));
        auto &form3 = t.program.load<MethodsWindow>(QStringLiteral("Form3"));
        QVERIFY(QTest::qWaitForWindowExposed(&form3));
        // The document's heading, a paragraph of one line: its height follows the resolution.
        const auto heading = [&] {
            QTextDocument *document = form3.inf->document();
            return document->documentLayout()->blockBoundingRect(document->firstBlock()).height();
        };
        const qreal before = heading();
        QVERIFY(before > 0);
        t.program.setZoom(200);
        QVERIFY2(heading() > 1.8 * before && heading() < 2.2 * before,
                 qPrintable(QStringLiteral("%1 at 100 %, %2 at 200 %").arg(before).arg(heading())));
        t.program.resetZoom();
        QCOMPARE(heading(), before);
    }

    // A numbered step's wrapped lines start under its text, after the number and its tab, at
    // every zoom: Qt would scale the tab stop but not the hanging indent.
    void hangingIndentsHoldAtEveryZoom_data()
    {
        QTest::addColumn<int>("percent");
        for (const int percent : {100, 150, 300})
            QTest::addRow("%d %%", percent) << percent;
    }
    void hangingIndentsHoldAtEveryZoom()
    {
        QFETCH(int, percent);
        test::TestProgram t(test::sampleHandbookDir());
        t.program.show(QStringLiteral("Form3"));
        auto &form3 = t.program.load<MethodsWindow>(QStringLiteral("Form3"));
        QVERIFY(QTest::qWaitForWindowExposed(&form3));
        t.program.setZoom(percent);
        QTextDocument *document = form3.inf->document();
        document->documentLayout()->documentSize();
        int wrapped = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const qsizetype tab = block.text().indexOf(u'\t');
            QTextLayout *layout = block.layout();
            if (block.blockFormat().textIndent() >= 0 || tab < 0 || layout->lineCount() < 2)
                continue;
            ++wrapped;
            const qreal text = layout->lineAt(0).cursorToX(int(tab + 1));
            QVERIFY2(qAbs(layout->lineAt(1).x() - text) < 1,
                     qPrintable(QStringLiteral("%1: the next line at %2, the text at %3")
                                    .arg(block.text().left(20))
                                    .arg(layout->lineAt(1).x())
                                    .arg(text)));
        }
        QVERIFY(wrapped > 0);
    }

    void searchHitsDrawnLarger()
    {
        test::TestProgram t(test::sampleHandbookDir());
        t.program.show(QStringLiteral("Form11"));
        auto *search = t.program.find<SearchWindow>(QStringLiteral("Form11"));
        QVERIFY(search && QTest::qWaitForWindowExposed(search));
        search->txt->setText(QStringLiteral("kolba"));
        QVERIFY(search->lst->count() > 0);
        const auto rowHeight = [&] {
            return search->lst->visualItemRect(search->lst->item(0)).height();
        };
        QTRY_VERIFY(rowHeight() > 0);
        const int before = rowHeight();
        // The list lays its rows out again by itself, once the zoom has reached it.
        t.program.setZoom(200);
        QTRY_VERIFY2(
            rowHeight() > 1.8 * before && rowHeight() < 2.2 * before,
            qPrintable(QStringLiteral("%1 at 100 %, %2 at 200 %").arg(before).arg(rowHeight())));
        t.program.resetZoom();
        QTRY_COMPARE(rowHeight(), before);
    }

    void changeWithSectionOpenKeepsItsState()
    {
        test::TestProgram t(test::sampleHandbookDir());
        t.program.show(QStringLiteral("Form1"));
        auto &form1 = t.program.load<MainWindow>(QStringLiteral("Form1"));
        form1.bt_Click(3);
        auto *form5 = t.program.find<SymbolsWindow>(QStringLiteral("Form5"));
        QVERIFY(form5 && QTest::qWaitForWindowActive(form5));
        form5->zime_Click(2);
        const QString meaning = form5->noz->text();
        const auto atHundred = layoutOf(form5);
        const QSize slot = form5->zime[2]->size();

        // From the section's own keys, and every window follows.
        QTest::keyClick(form5, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(t.program.zoom(), 125);
        QTest::keyClick(form5, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(t.program.zoom(), 150);
        QTest::keyClick(form5, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(t.program.zoom(), 200);
        QCOMPARE(form1.size(), zoom::scaled(QSize(627, 433), 2.0));
        QCOMPARE(form5->size(), zoom::scaled(QSize(627, 433), 2.0));
        QCOMPARE(form5->zime[2]->borderWidth(), 1);
        QCOMPARE(form5->zime[2]->size(), (slot - QSize(2, 2)) * 2 + QSize(2, 2));
        QCOMPARE(form5->noz->text(), meaning);
        QVERIFY(!form5->zime[2]->isHidden());

        // The test screen is 1920 x 1080: at 250 % the window would not fit.
        QTest::keyClick(form5, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(t.program.zoom(), 200);
        QTest::keyClick(form5, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(t.program.zoom(), 150);

        // Back at 100 %, every control stands exactly where it stood.
        QTest::keyClick(form5, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(t.program.zoom(), 100);
        QVERIFY(layoutOf(form5) == atHundred);
    }

    void largestStepTheScreenHolds()
    {
        test::TestProgram t;
        t.program.setZoom(300);
        QCOMPARE(t.program.zoom(), 200);
        t.program.setZoom(125);
        QCOMPARE(t.program.zoom(), 125);
    }

    // A zoom given for one run (--zoom, for a projector) is not kept for the next pupil; a
    // change by the keys is.
    void aZoomForOneRunIsNotKept()
    {
        zoom::remember(125);
        {
            test::TestProgram t;
            t.program.startZoom(150);
            QCOMPARE(t.program.zoom(), 150);
            QCOMPARE(zoom::remembered(), 125);
            t.program.zoomIn();
            QCOMPARE(zoom::remembered(), 200);
        }
        {
            test::TestProgram t;
            t.program.startZoom(std::nullopt);
            QCOMPARE(t.program.zoom(), 200);
            t.program.setZoom(100);
        }
        QSettings().remove(QStringLiteral("zoom"));
    }

    // Steps in and out keep the window's centre where it was, to the half pixel an even size
    // cannot place, and exactly once back at 100 %: no pixel creeps in.
    void zoomKeepsTheCentre()
    {
        test::TestProgram t;
        t.program.show(QStringLiteral("Form1"));
        auto *w = t.program.find<MainWindow>(QStringLiteral("Form1"));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QPointF centre = QRectF(w->geometry()).center();
        for (int trip = 0; trip < 6; ++trip) {
            t.program.zoomIn();
            QCOMPARE(w->width(), 784);
            QVERIFY(qAbs(QRectF(w->geometry()).center().x() - centre.x()) <= 0.5);
            QVERIFY(qAbs(QRectF(w->geometry()).center().y() - centre.y()) <= 0.5);
            t.program.zoomOut();
        }
        QCOMPARE(w->size(), QSize(627, 433));
        QCOMPARE(QRectF(w->geometry()).center(), centre);
    }

    void keptInTheSettings()
    {
        zoom::remember(150);
        QCOMPARE(zoom::remembered(), 150);
        QCOMPARE(QSettings().value(QStringLiteral("zoom")).toInt(), 150);
        // A value that is no step, edited by hand or left by another version, is not taken.
        QSettings().setValue(QStringLiteral("zoom"), 130);
        QCOMPARE(zoom::remembered(), 100);
        QSettings().remove(QStringLiteral("zoom"));
        QCOMPARE(zoom::remembered(), 100);
    }
};

int main(int argc, char *argv[])
{
    // A screen of 1920 x 1080 (the offscreen platform's own is 800 x 800), and settings in a
    // folder of the test's own.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1920, "height": 1080,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QApplication app(argc, argv);
    TestZoom test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zoom.moc"
