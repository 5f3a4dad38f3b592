// The symbols window over the sample handbook: what a click costs, from the handler to the
// repainted window. Nothing is cached between clicks, so every run reads the table, the
// pictures or the document from disk again.

#include "bench.h"

#include "app/windows.h"
#include "sections/symbols/symbols_window.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/program.h"
#include "shell/window_button.h"

#include <QApplication>

#include <array>

using namespace kolbix;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kolbix::bench::announce(6);
    Program program(ContentRoot(QStringLiteral(KOLBIX_APP_DIR)));
    registerWindows(program);
    program.setErrorReporter(
        [](const RuntimeError &error) { qFatal("%s", qUtf8Printable(Program::errorText(error))); });
    program.show(QStringLiteral("Form5"));
    auto *form5 = program.find<SymbolsWindow>(QStringLiteral("Form5"));
    // Until the window system has exposed the window, a repaint draws nothing.
    QCoreApplication::processEvents();

    // The group with the most symbols is the dearest to show.
    int largest = 0;
    qsizetype most = 0;
    for (int g = 0; g < form5->bil.size(); ++g) {
        form5->bil_Click(g);
        if (form5->recordSet()->recordCount() > most) {
            most = form5->recordSet()->recordCount();
            largest = g;
        }
    }

    const double frameMs = 1000.0 / 60.0;
    const auto report = [&](const QString &name, auto &&click) {
        bench::Figure figure = bench::measure(name, 200, [&] {
            program.guard(click);
            form5->repaint();
        });
        figure.aimMs = frameMs;
        figure.peakRssMb = bench::peakRssMb();
        bench::print(figure);
    };
    report(QStringLiteral("symbols: group click, %1 symbols").arg(most),
           [&] { form5->bil_Click(largest); });
    // Between the first and the last slot, so that the meaning and the frame change each time.
    int clicks = 0;
    report(QStringLiteral("symbols: slot click"),
           [&] { form5->zime_Click(clicks++ % 2 == 0 ? 0 : int(most) - 1); });
    // Each letter-code group shows one document; the lists of statements make them the longest
    // documents of the handbook, and each must still open within a frame.
    const std::array<const char *, 4> documents{"ied_rak", "iapv_rak", "dr_pr", "adr_pr"};
    for (int g = 0; g < int(documents.size()); ++g)
        report(QStringLiteral("symbols: letter-code click, %1").arg(QLatin1String(documents[g])),
               [&] { form5->bapz_Click(g); });
    return 0;
}
