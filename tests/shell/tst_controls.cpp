#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/window_button.h"

#include <QtTest>

using namespace kolbix;

namespace {

const QColor Page(40, 160, 90);

// A window of a colour of its own, for controls that should let it show through.
class ColouredPage : public QWidget {
public:
    ColouredPage()
    {
        QPalette palette;
        palette.setColor(QPalette::Window, Page);
        setPalette(palette);
        setAutoFillBackground(true);
        resize(60, 40);
    }
};

} // namespace

class TestControls : public QObject {
    Q_OBJECT

private slots:
    // A framed picture with transparent parts: the frame is drawn, and the window shows through
    // the picture, as it does around an unframed one.
    void framedPictureDrawsTheFrameOnly_data()
    {
        QTest::addColumn<int>("border");
        QTest::newRow("unframed") << 0;
        QTest::newRow("thin frame") << 1;
        QTest::newRow("photograph frame") << 2;
    }
    void framedPictureDrawsTheFrameOnly()
    {
        QFETCH(int, border);
        ColouredPage page;
        auto *box = new PictureBox(&page);
        box->move(10, 5);
        QImage picture(12, 12, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        picture.setPixelColor(6, 6, Qt::blue);
        box->setPicture(picture);
        box->setBorderWidth(border);
        QCOMPARE(box->size(), QSize(12 + 2 * border, 12 + 2 * border));

        const QImage shown = page.grab().toImage();
        const QPoint inside(10 + border, 5 + border);
        QCOMPARE(shown.pixelColor(inside), Page);
        QCOMPARE(shown.pixelColor(inside + QPoint(6, 6)), QColor(Qt::blue));
        for (int k = 0; k < border; ++k) {
            QCOMPARE(shown.pixelColor(10 + k, 5 + 8), QColor(Qt::black));
            QCOMPARE(shown.pixelColor(10 + 8, 5 + 12 + 2 * border - 1 - k), QColor(Qt::black));
        }
        QCOMPARE(shown.pixelColor(9, 5 + 8), Page);
    }

    // Texts read from the database that happen to look like markup show as they are.
    void labelShowsMarkupAsText()
    {
        const QString name = QStringLiteral("<b>Колба</b> &amp; <i>Flask</i>");
        ClickLabel label(name);
        QLabel plain(name);
        plain.setTextFormat(Qt::PlainText);
        for (QLabel *l : {static_cast<QLabel *>(&label), &plain})
            l->resize(300, 30);
        QCOMPARE(label.grab().toImage(), plain.grab().toImage());

        QLabel rich(name);
        rich.setTextFormat(Qt::RichText);
        rich.resize(300, 30);
        QVERIFY(label.grab().toImage() != rich.grab().toImage());
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
