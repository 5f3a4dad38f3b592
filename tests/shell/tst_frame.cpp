#include "shell/assets.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/form_window.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/window_button.h"
#include "support/test_program.h"

#include <QListWidget>
#include <QWindow>
#include <QtTest>

using namespace kolbix;

namespace {

// The cursors of the frame, told apart by shape, picture and hot spot.
enum class Pointer { Arrow, OpenHand, PointingHand, Other };

Pointer pointerOf(const QCursor &cursor)
{
    if (cursor.shape() == Qt::ArrowCursor)
        return Pointer::Arrow;
    const QImage picture = cursor.pixmap().toImage();
    // The hot spots are those of the frame table, not whatever the assets say.
    if (cursor.hotSpot() == QPoint(16, 14) && picture == assets::openHand().pixmap().toImage())
        return Pointer::OpenHand;
    if (cursor.hotSpot() == QPoint(12, 1) && picture == assets::pointingHand().pixmap().toImage())
        return Pointer::PointingHand;
    return Pointer::Other;
}

// The cursor the window shows once the pointer has really moved to `pos`.
Pointer pointerAt(QWidget *window, QPoint pos)
{
    QTest::mouseMove(window, pos);
    return pointerOf(window->windowHandle()->cursor());
}

// A point on the spiral binding, where no window puts a control.
constexpr QPoint Binding(313, 5);

struct ButtonLook {
    QString caption;
    QRect geometry;
    qreal pointSize;
    QString toolTip;
};

// The window buttons "<", "-", "x" as the frame table gives them, in pixels.
const std::array<ButtonLook, 3> Buttons{{
    {QStringLiteral("<"), QRect(568, 8, 17, 25), 9.75, QStringLiteral("Atpakaļ!")},
    {QStringLiteral("-"), QRect(584, 8, 17, 25), 15.75, QStringLiteral("Minimizēt!")},
    {QStringLiteral("x"), QRect(600, 8, 17, 25), 9.75, QStringLiteral("Iziet!")},
}};

} // namespace

Q_DECLARE_METATYPE(Pointer)

// The frame that the main window and the seven section windows share, window by window.
class TestFrame : public QObject {
    Q_OBJECT

private slots:
    void frame_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<Pointer>("surface");
        // The window buttons by index, in the order Tab visits them from the one with the focus.
        QTest::addColumn<QList<int>>("tabOrder");

        const QList<int> backFirst{0, 1, 2}, exitFirst{2, 1, 0};
        QTest::newRow("Form1") << "Form1"
                               << "Kolbix 1.1"
                               << "program" << Pointer::OpenHand << QList<int>{2, 1};
        QTest::newRow("Form2") << "Form2"
                               << "Kolbix 1.1   Trauki un ierīces"
                               << "menu_vessels" << Pointer::Arrow << backFirst;
        QTest::newRow("Form3") << "Form3"
                               << "Kolbix 1.1   Laboratorijas darba metodes"
                               << "menu_methods" << Pointer::Arrow << exitFirst;
        QTest::newRow("Form4") << "Form4"
                               << "Kolbix 1.1   Darba drošības noteikumi"
                               << "menu_rules" << Pointer::OpenHand << exitFirst;
        QTest::newRow("Form5") << "Form5"
                               << "Kolbix 1.1    Nosacītie apzīmējumi"
                               << "menu_symbols" << Pointer::OpenHand << exitFirst;
        QTest::newRow("Form6") << "Form6"
                               << "Kolbix 1.1   Pirmā palīdzība"
                               << "menu_firstaid" << Pointer::Arrow << exitFirst;
        QTest::newRow("Form7") << "Form7"
                               << "Kolbix 1.1    Nenopietnā ķīmija"
                               << "menu_humour" << Pointer::Arrow << backFirst;
        QTest::newRow("Form8") << "Form8"
                               << "Kolbix 1.1    Par..."
                               << "menu_about" << Pointer::Arrow << exitFirst;
    }
    void frame()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, icon);
        QFETCH(Pointer, surface);
        QFETCH(QList<int>, tabOrder);

        test::TestProgram t(test::sampleHandbookDir());
        t.program.show(window);
        auto *w = t.program.find<NotebookWindow>(window);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));

        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->windowIcon().pixmap(32).toImage(), assets::icon(icon).pixmap(32).toImage());
        // A title bar and a fixed border, nothing else asked of the window system.
        QCOMPARE(w->windowFlags(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::MSWindowsFixedSizeDialogHint);
        QCOMPARE(w->minimumSize(), QSize(627, 433));
        QCOMPARE(w->maximumSize(), QSize(627, 433));

        // The first move into a window only tells Qt which control the pointer is over (a move
        // to where the pointer already is tells nothing); the cursor changes as the pointer
        // passes from one control to another.
        for (const QPoint nudge : {QPoint(0, 0), QPoint(1, 1)})
            QTest::mouseMove(w, Buttons[2].geometry.center() + nudge);
        QCOMPARE(w->childAt(Binding), nullptr);
        QCOMPARE(pointerAt(w, Binding), surface);

        const bool back = tabOrder.contains(0);
        QCOMPARE(w->cmd(0) != nullptr, back);
        const QColor buttonText = QApplication::palette().color(QPalette::ButtonText);
        for (int i = back ? 0 : 1; i < 3; ++i) {
            const ButtonLook &look = Buttons[i];
            WindowButton *button = w->cmd(i);
            QCOMPARE(button->text(), look.caption);
            QCOMPARE(button->geometry(), look.geometry);
            QCOMPARE(button->font().family(), QStringLiteral("Arial Black"));
            QCOMPARE(button->font().pointSizeF(), look.pointSize);
            QVERIFY(button->font().bold());
            QCOMPARE(button->toolTip(), look.toolTip);
            QCOMPARE(pointerAt(w, look.geometry.center()), Pointer::PointingHand);

            // A grey face inside the bevel, and the caption in the system's button-text colour.
            const QImage face = button->grab().toImage();
            QCOMPARE(face.pixelColor(2, face.height() / 2), QColor(192, 192, 192));
            int captionPixels = 0;
            for (int y = 0; y < face.height(); ++y)
                for (int x = 0; x < face.width(); ++x)
                    captionPixels += face.pixelColor(x, y) == buttonText;
            QVERIFY2(captionPixels > 3, qPrintable(look.caption));
        }

        // The button with tab index 0 has the focus at opening; Tab goes on by tab index.
        QCOMPARE(w->focusWidget(), w->cmd(tabOrder[0]));
        for (int k = 1; k < tabOrder.size(); ++k) {
            QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
            QCOMPARE(w->focusWidget(), w->cmd(tabOrder[k]));
        }
    }

    void focusFrameOnlyFromTheKeyboard_data()
    {
        QTest::addColumn<int>("percent");
        QTest::newRow("100 %") << 100;
        QTest::newRow("150 %") << 150;
    }

    // The dashed frame round a list shows where the keyboard took the focus, never after a
    // click on it, at any zoom.
    void focusFrameOnlyFromTheKeyboard()
    {
        QFETCH(int, percent);
        test::TestProgram t(test::sampleHandbookDir());
        t.program.setZoom(percent);
        t.program.show(QStringLiteral("Form3"));
        auto *w = t.program.find<NotebookWindow>(QStringLiteral("Form3"));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QApplication::setActiveWindow(w);
        auto *list = w->findChild<QListWidget *>();
        QVERIFY(list);
        // The pixels of the frame's colour in a band round the list.
        const auto framePixels = [&] {
            const QImage image = w->grab().toImage();
            const QRect inner = list->geometry();
            const QRect band = inner.adjusted(-3, -3, 3, 3);
            int pixels = 0;
            for (int y = band.top(); y <= band.bottom(); ++y)
                for (int x = band.left(); x <= band.right(); ++x)
                    pixels += !inner.contains(x, y) && image.pixelColor(x, y) == QColor(0, 0, 192);
            return pixels;
        };
        QCOMPARE(framePixels(), 0);

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(list->hasFocus());
        QCOMPARE(framePixels(), 0);

        // Round the tab order and back to the list by the keyboard.
        for (int i = 0; i < 10 && (i == 0 || !list->hasFocus()); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(list->hasFocus());
        QVERIFY(framePixels() > 20);
        t.program.setZoom(100);
    }
};

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
