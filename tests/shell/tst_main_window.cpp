#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/controls.h"
#include "shell/main_window.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/window_button.h"
#include "support/test_program.h"

#include <QtTest>

using namespace kolbix;

namespace {

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);

QPoint centreOf(const QWidget *control)
{
    return control->geometry().center();
}

// Records the order in which windows are shown and hidden.
class VisibilityLog : public QObject {
public:
    QStringList entries;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            entries << watched->objectName() + (event->type() == QEvent::Show
                                                    ? QStringLiteral(" shown")
                                                    : QStringLiteral(" hidden"));
        return false;
    }
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void startsWithBlackCaptionsAndFocusOnExit()
    {
        test::TestProgram t;
        t.program.show(QStringLiteral("Form1"));
        auto *form1 = t.program.find<MainWindow>(QStringLiteral("Form1"));
        QVERIFY(form1);
        QCOMPARE(form1->windowTitle(), QStringLiteral("Kolbix 1.1"));
        QCOMPARE(form1->size(), QSize(627, 433));
        QCOMPARE(form1->cmd(0), nullptr);
        QCOMPARE(form1->lbl.size(), 7);
        QStringList captions;
        for (const ClickLabel *caption : form1->lbl) {
            QCOMPARE(textColour(caption), Black);
            captions << caption->text();
        }
        QCOMPARE(captions, (QStringList{
                               QStringLiteral("TRAUKI UN IERĪCES"),
                               QStringLiteral("LABORATORIJAS DARBA METODES"),
                               QStringLiteral("DARBA DROŠĪBAS NOTEIKUMI"),
                               QStringLiteral("NOSACĪTIE APZĪMĒJUMI"),
                               QStringLiteral("PIRMĀ PALĪDZĪBA NELAIMES GADĪJUMOS"),
                               QStringLiteral("NENOPIETNĀ ĶĪMIJA"),
                               QStringLiteral("PAR..."),
                           }));
        QCOMPARE(form1->Label1->text(), QStringLiteral("LABORATORIJAS DARBU TEHNIKA "));
        // Entry 6 stands only 720 twips below entry 5.
        QCOMPARE(form1->bt[6]->y() - form1->bt[5]->y(), 48);
        QCOMPARE(form1->bt[1]->y() - form1->bt[0]->y(), 56);
        QCOMPARE(form1->Image2->size(), QSize(247 + 4, 185 + 4));

        QCOMPARE(form1->focusWidget(), form1->cmd(2));
        QTest::keyClick(form1->cmd(2), Qt::Key_Tab);
        QCOMPARE(form1->focusWidget(), form1->cmd(1));
        form1->cmd(2)->setFocus();
        QTest::keyClick(form1->cmd(2), Qt::Key_Return);
        QCOMPARE(t.endings, std::vector<int>{0});
        QTest::keyClick(form1->cmd(2), Qt::Key_Space);
        QCOMPARE(t.endings, (std::vector<int>{0, 0}));
    }

    void hoverWhitensOwnCaptionAndSurfaceBlackensAll()
    {
        test::TestProgram t;
        t.program.show(QStringLiteral("Form1"));
        auto *form1 = t.program.find<MainWindow>(QStringLiteral("Form1"));

        test::pointAt(form1, centreOf(form1->bt[3]));
        QCOMPARE(textColour(form1->lbl[3]), White);
        for (int i : {0, 1, 2, 4, 5, 6})
            QCOMPARE(textColour(form1->lbl[i]), Black);

        // Straight on to another picture: its handler does not clear the first caption.
        test::pointAt(form1, centreOf(form1->bt[4]));
        QCOMPARE(textColour(form1->lbl[3]), White);
        QCOMPARE(textColour(form1->lbl[4]), White);

        // Captions, the title, the photograph and the icon reach no handler.
        for (QWidget *control :
             {static_cast<QWidget *>(form1->lbl[3]), static_cast<QWidget *>(form1->Label1),
              static_cast<QWidget *>(form1->Image2), static_cast<QWidget *>(form1->I1)})
            test::pointAt(form1, centreOf(control));
        QCOMPARE(textColour(form1->lbl[3]), White);
        QCOMPARE(textColour(form1->lbl[4]), White);

        // The 120-twip gap between a picture and its caption is bare surface.
        const QPoint gap(form1->bt[3]->geometry().right() + 4, form1->bt[3]->y() + 10);
        QCOMPARE(form1->childAt(gap), nullptr);
        test::pointAt(form1, gap);
        for (const ClickLabel *caption : form1->lbl)
            QCOMPARE(textColour(caption), Black);
    }

    void menuPictureOpensItsSectionAndHidesTheMainWindow_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("focusOnBack");
        QTest::newRow("vessels") << 0 << "Form2"
                                 << "Kolbix 1.1   Trauki un ierīces" << true;
        QTest::newRow("methods") << 1 << "Form3"
                                 << "Kolbix 1.1   Laboratorijas darba metodes" << false;
        QTest::newRow("rules") << 2 << "Form4"
                               << "Kolbix 1.1   Darba drošības noteikumi" << false;
        QTest::newRow("symbols") << 3 << "Form5"
                                 << "Kolbix 1.1    Nosacītie apzīmējumi" << false;
        QTest::newRow("first aid") << 4 << "Form6"
                                   << "Kolbix 1.1   Pirmā palīdzība" << false;
        QTest::newRow("non-serious") << 5 << "Form7"
                                     << "Kolbix 1.1    Nenopietnā ķīmija" << true;
        QTest::newRow("about") << 6 << "Form8"
                               << "Kolbix 1.1    Par..." << false;
    }
    void menuPictureOpensItsSectionAndHidesTheMainWindow()
    {
        QFETCH(int, index);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(bool, focusOnBack);
        // Sections read their content at load: give them the sample handbook.
        test::TestProgram t(test::sampleHandbookDir());
        t.program.show(QStringLiteral("Form1"));
        auto *form1 = t.program.find<MainWindow>(QStringLiteral("Form1"));

        // A click on the caption opens nothing.
        QTest::mouseClick(form1->lbl[index], Qt::LeftButton);
        QCOMPARE(t.program.find(window), nullptr);

        QTest::mouseClick(form1->bt[index], Qt::LeftButton);
        auto *section = t.program.find<NotebookWindow>(window);
        QVERIFY(section);
        QVERIFY(section->isVisible());
        QVERIFY(form1->isHidden());
        QCOMPARE(section->windowTitle(), caption);
        QCOMPARE(section->size(), QSize(627, 433));
        QCOMPARE(section->focusWidget(), section->cmd(focusOnBack ? 0 : 2));
    }

    void backShowsMainWindowFirstThenHidesAndUnloads()
    {
        test::TestProgram t;
        t.program.show(QStringLiteral("Form1"));
        auto *form1 = t.program.find<MainWindow>(QStringLiteral("Form1"));
        form1->bt_MouseMove(6);
        form1->bt_Click(6);
        auto *form8 = t.program.find<NotebookWindow>(QStringLiteral("Form8"));
        QVERIFY(form8);

        VisibilityLog log;
        form1->installEventFilter(&log);
        form8->installEventFilter(&log);
        QTest::mouseClick(form8->cmd(0), Qt::LeftButton);
        QCOMPARE(log.entries,
                 (QStringList{QStringLiteral("Form1 shown"), QStringLiteral("Form8 hidden")}));
        QCOMPARE(t.program.find(QStringLiteral("Form8")), nullptr);
        QVERIFY(form1->isVisible());
        // The main window comes back as it was hidden: "PAR..." is still white.
        QCOMPARE(textColour(form1->lbl[6]), White);

        // Opening again loads a new window.
        QPointer<NotebookWindow> old(form8);
        test::TestProgram::flushDeletes();
        QVERIFY(old.isNull());
        form1->bt_Click(6);
        QVERIFY(t.program.find(QStringLiteral("Form8")));
        QVERIFY(t.endings.empty());
    }

    // Loaded, a window is placed in the centre of the screen; the main window, never loaded
    // again, comes back from a section where the user left it.
    void mainWindowComesBackWhereItWasLeft()
    {
        test::TestProgram t;
        t.program.show(QStringLiteral("Form1"));
        auto *form1 = t.program.find<MainWindow>(QStringLiteral("Form1"));
        QVERIFY(QTest::qWaitForWindowExposed(form1));
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY((form1->geometry().center() - centre).manhattanLength() <= 1);

        form1->move(form1->pos() + QPoint(60, 40));
        const QRect moved = form1->geometry();
        form1->bt_Click(6);
        auto *form8 = t.program.find<NotebookWindow>(QStringLiteral("Form8"));
        QVERIFY((form8->geometry().center() - centre).manhattanLength() <= 1);
        form8->cmd_Click(0);
        QVERIFY(form1->isVisible());
        QCOMPARE(form1->geometry(), moved);
    }

    void minimizeKeepsTheSectionAndTheMainWindowHidden()
    {
        test::TestProgram t;
        t.program.show(QStringLiteral("Form1"));
        auto *form1 = t.program.find<MainWindow>(QStringLiteral("Form1"));
        form1->bt_Click(6);
        auto *form8 = t.program.find<NotebookWindow>(QStringLiteral("Form8"));
        QTest::mouseClick(form8->cmd(1), Qt::LeftButton);
        QVERIFY(form8->windowState() & Qt::WindowMinimized);
        QCOMPARE(t.program.find(QStringLiteral("Form8")), form8);
        QVERIFY(form1->isHidden());

        form1->cmd_Click(1);
        QVERIFY(form1->windowState() & Qt::WindowMinimized);
    }

    void exitEndsAtOnceWithoutUnloading()
    {
        test::TestProgram t;
        t.program.show(QStringLiteral("Form1"));
        auto *form1 = t.program.find<MainWindow>(QStringLiteral("Form1"));
        form1->bt_Click(6);
        auto *form8 = t.program.find<NotebookWindow>(QStringLiteral("Form8"));
        QTest::mouseClick(form8->cmd(2), Qt::LeftButton);
        QCOMPARE(t.endings, std::vector<int>{0});
        QCOMPARE(t.program.find(QStringLiteral("Form8")), form8);
        QVERIFY(form8->isVisible());
        QVERIFY(form1->isHidden());
    }

    void systemCloseActsLikeBackOnASectionAndLikeExitOnTheMainWindow()
    {
        test::TestProgram t;
        t.program.show(QStringLiteral("Form1"));
        auto *form1 = t.program.find<MainWindow>(QStringLiteral("Form1"));
        form1->bt_Click(6);
        QVERIFY(t.program.find(QStringLiteral("Form8"))->close() == false);
        QCOMPARE(t.program.find(QStringLiteral("Form8")), nullptr);
        QVERIFY(form1->isVisible());
        QVERIFY(t.endings.empty());

        form1->close();
        QCOMPARE(t.endings, std::vector<int>{0});
        QCOMPARE(t.program.find(QStringLiteral("Form1")), form1);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
