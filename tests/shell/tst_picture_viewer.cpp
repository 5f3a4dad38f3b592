#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/picture_viewer.h"
#include "shell/window_button.h"
#include "support/test_program.h"

#include <QtTest>

#include <QWindow>

using namespace kolbix;

namespace {

// A serving window: its thumbnail pict2, stretched as in the sections, holding a picture.
class ServingWindow : public FormWindow {
public:
    explicit ServingWindow(Program &program)
        : FormWindow(program)
    {
        pict2 = new PictureBox(this);
        pict2->setObjectName(QStringLiteral("pict2"));
        pict2->setStretch(true);
        pict2->setGeometry(10, 10, 33, 33);
    }
    PictureBox *pict2;
};

QImage picture(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixelColor(size.width() - 1, size.height() - 1, Qt::white);
    return image;
}

// Opens `viewer` modally, records what it shows once it is on screen, and closes it by the
// window system, as its close box does.
struct ModalVisit {
    bool visible = false;
    bool modal = false;
    QSize clientSize;
    QSize pictureSize;
    QPoint picturePos;
    QImage shown;
    QColor background;
    Qt::WindowFlags flags;
    QString title;
    const QWindow *above = nullptr;

    void run(Program &program, const QString &viewer)
    {
        QTimer::singleShot(0, &program, [&] {
            auto *window = program.find<PictureViewer>(viewer);
            if (!window)
                return;
            visible = window->isVisible();
            modal = window->windowModality() == Qt::ApplicationModal;
            clientSize = window->size();
            pictureSize = window->Image1->size();
            picturePos = window->Image1->pos();
            shown = window->Image1->picture().toImage();
            background = window->palette().color(QPalette::Window);
            flags = window->windowFlags();
            title = window->windowTitle();
            above = window->windowHandle()->transientParent();
            window->close();
        });
        program.showModal(viewer);
    }
};

} // namespace

class TestPictureViewer : public QObject {
    Q_OBJECT

private slots:
    void showsThePictureWholeInAClientAreaFittedToIt_data()
    {
        QTest::addColumn<QString>("viewer");
        QTest::addColumn<QString>("serving");
        QTest::addColumn<QSize>("size");
        QTest::newRow("Form9, 400 x 300") << "Form9"
                                          << "Form2" << QSize(400, 300);
        QTest::newRow("Form10, 400 x 300") << "Form10"
                                           << "Form3" << QSize(400, 300);
        QTest::newRow("taller than wide") << "Form9"
                                          << "Form2" << QSize(150, 520);
        QTest::newRow("larger than the screen") << "Form10"
                                                << "Form3" << QSize(3000, 2000);
    }
    void showsThePictureWholeInAClientAreaFittedToIt()
    {
        QFETCH(QString, viewer);
        QFETCH(QString, serving);
        QFETCH(QSize, size);
        test::TestProgram t;
        t.program.registerWindow(serving, [](Program &p) { return new ServingWindow(p); });
        auto &form = t.program.load<ServingWindow>(serving);
        form.show();
        const QImage enlarged = picture(size, Qt::darkCyan);
        form.pict2->setPicture(enlarged);

        ModalVisit visit;
        visit.run(t.program, viewer);

        QVERIFY(visit.visible);
        QVERIFY(visit.modal);
        QCOMPARE(visit.pictureSize, size);
        QCOMPARE(visit.picturePos, QPoint(0, 0));
        QCOMPARE(visit.clientSize, size);
        QCOMPARE(visit.shown, enlarged);
        QCOMPARE(visit.background, QColor(0, 0, 0));
        QCOMPARE(visit.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
                 Qt::WindowFlags());
        QVERIFY(visit.flags.testFlags(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                      Qt::WindowTitleHint));
        QVERIFY(visit.title.trimmed().isEmpty());
        QVERIFY(!visit.title.isEmpty()); // an empty title would show the application's name
        QCOMPARE(visit.above, form.windowHandle());
        QVERIFY(t.errors.empty());
        // Closing unloads the viewer; the serving window stays as it was.
        QCOMPARE(t.program.find(viewer), nullptr);
        QCOMPARE(t.program.find(serving), &form);
        QVERIFY(form.isVisible());
        QCOMPARE(form.pict2->size(), QSize(33, 33));
    }

    void everyOpeningCopiesWhatTheThumbnailHoldsThen()
    {
        test::TestProgram t;
        t.program.registerWindow(QStringLiteral("Form2"),
                                 [](Program &p) { return new ServingWindow(p); });
        auto &form = t.program.load<ServingWindow>(QStringLiteral("Form2"));
        form.show();

        form.pict2->setPicture(picture(QSize(200, 100), Qt::red));
        ModalVisit first;
        first.run(t.program, QStringLiteral("Form9"));

        const QImage second = picture(QSize(90, 310), Qt::blue);
        form.pict2->setPicture(second);
        ModalVisit again;
        again.run(t.program, QStringLiteral("Form9"));

        QCOMPARE(first.clientSize, QSize(200, 100));
        QCOMPARE(again.clientSize, QSize(90, 310));
        QCOMPARE(again.shown, second);
    }

    void aServingWindowWithoutThumbnailIsARunTimeError()
    {
        test::TestProgram t;
        t.program.registerWindow(QStringLiteral("Form3"),
                                 [](Program &p) { return new FormWindow(p); });
        t.program.guard([&] { t.program.showModal(QStringLiteral("Form10")); });
        QCOMPARE(t.errors.size(), size_t(1));
        QVERIFY(t.errors[0].description.contains(QStringLiteral("pict2")));
        QCOMPARE(t.program.find(QStringLiteral("Form10")), nullptr);
    }
};

QTEST_MAIN(TestPictureViewer)
#include "tst_picture_viewer.moc"
