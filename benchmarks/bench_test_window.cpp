// The safety test over the sample handbook: "Sākt testu" until the first of its 20 questions is
// painted, the test built afresh from a new seed each time; and the next question shown.

#include "bench.h"

#include "app/windows.h"
#include "handbook/sections.h"
#include "sections/test/test_window.h"
#include "shell/program.h"

#include <QApplication>
#include <QLineEdit>

using namespace kolbix;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::announce(2);
    Program program(ContentRoot(QStringLiteral(KOLBIX_APP_DIR)));
    registerWindows(program);
    program.setErrorReporter(
        [](const RuntimeError &error) { qFatal("%s", qUtf8Printable(Program::errorText(error))); });
    const QString name = QString::fromUtf16(handbook::SafetyTestWindow.window);
    program.show(name);
    auto *window = program.find<TestWindow>(name);
    window->txtVards->setText(QStringLiteral("Anna"));
    window->txtKlase->setText(QStringLiteral("8b"));
    // Until the window system has exposed the window, a repaint draws nothing.
    QCoreApplication::processEvents();

    quint32 seed = 0;
    bench::Figure start = bench::measureStep(
        QStringLiteral("safety test: a test of %1 questions built and the first shown")
            .arg(TestWindow::settings().count),
        200,
        [&] {
            window->txtNr->setText(QString::number(++seed));
            program.guard([&] { window->cmdSakt_Click(); });
            window->repaint();
        },
        [&] {
            // Back to the start, as a new window would be.
            program.unload(name);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            program.show(name);
            window = program.find<TestWindow>(name);
            window->txtVards->setText(QStringLiteral("Anna"));
            window->txtKlase->setText(QStringLiteral("8b"));
            QCoreApplication::processEvents();
        });
    start.aimMs = 16.0;
    start.peakRssMb = bench::peakRssMb();
    bench::print(start);

    bench::Figure next = bench::measure(QStringLiteral("safety test: the next question"), 200, [&] {
        program.guard([&] {
            if (window->current() + 1 >= window->test().questions.size())
                window->cmdSakt_Click();
            window->opt_Click(0);
            window->cmdTalak_Click();
        });
        window->repaint();
    });
    next.aimMs = bench::OneFrameMs;
    bench::print(next);
    return 0;
}
