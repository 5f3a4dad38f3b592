// Start-up: from process start to the main window's first paint, as a whole process on the
// offscreen platform, next to a bare Qt window timed the same way in the same run.
#include "bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <optional>

using namespace kolbix::bench;

namespace {

struct Run {
    double ms;
    double rssMb;
};

std::optional<Run> startOnce(const QString &program, const QString &workingDir)
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    if (!process.waitForFinished(30000))
        return std::nullopt;
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const QByteArray out = process.readAllStandardOutput().trimmed();
    if (!out.startsWith("painted "))
        return std::nullopt;
    return Run{ms, out.mid(8).toDouble() / 1024.0};
}

// Times `runs` starts of each program, taking turns so that a busy moment of the machine
// falls on both alike.
std::optional<std::vector<Figure>> startUps(const QStringList &names, const QStringList &programs,
                                            const QString &dir, int runs)
{
    std::vector<std::vector<double>> times(programs.size());
    std::vector<double> rss(programs.size(), 0.0);
    for (int i = 0; i < runs; ++i) {
        for (qsizetype p = 0; p < programs.size(); ++p) {
            const auto run = startOnce(programs[p], dir);
            if (!run) {
                std::fprintf(stderr, "%s did not reach its first paint\n", qPrintable(programs[p]));
                return std::nullopt;
            }
            times[p].push_back(run->ms);
            rss[p] = std::max(rss[p], run->rssMb);
        }
    }
    std::vector<Figure> figures;
    for (qsizetype p = 0; p < programs.size(); ++p) {
        std::sort(times[p].begin(), times[p].end());
        Figure figure;
        figure.name = names[p];
        figure.medianMs = times[p][times[p].size() / 2];
        figure.minMs = times[p].front();
        figure.maxMs = times[p].back();
        figure.peakRssMb = rss[p];
        figures.push_back(figure);
    }
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    kolbix::bench::announce(2);
    const QString probes = QCoreApplication::applicationDirPath() + QStringLiteral("/probes");
    const QString appDir = QStringLiteral(KOLBIX_APP_DIR);
    constexpr int Runs = 20;

    auto figures = startUps(
        {QStringLiteral("start-up: bare Qt window to first paint"),
         QStringLiteral("start-up: main window to first paint")},
        {probes + QStringLiteral("/bare_window_probe"), probes + QStringLiteral("/startup_probe")},
        appDir, Runs);
    if (!figures)
        return 1;
    const Figure &bare = (*figures)[0];
    Figure &kolbix = (*figures)[1];
    kolbix.aimMs = 100;
    kolbix.peer = QStringLiteral("bare Qt window");
    kolbix.ratio = kolbix.medianMs / bare.medianMs;
    print(bare);
    print(kolbix);
    return 0;
}
