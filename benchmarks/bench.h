#pragma once

// The shared shape of every benchmark: run a piece of work many times, and print one figure
// a line as JSON, which ./bench gathers into its table:
//   {"name": "...", "median_ms": 1.2, "min_ms": 1.0, "max_ms": 2.0, "aim_ms": 16.7,
//    "peer": "unrtf --html", "ratio": 0.2, "peak_rss_mb": 40}
// Keys without a value are left out. Before them, announce() says how many figures follow.

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace kolbix::bench {

struct Figure {
    QString name;
    // False for a figure of memory alone: it has no times.
    bool timed = true;
    double medianMs = 0;
    double minMs = 0;
    double maxMs = 0;
    std::optional<double> aimMs;
    QString peer;
    std::optional<double> ratio;
    std::optional<double> peakRssMb;
};

// Times `step` `runs` times (after one warm-up), running `reset` untimed after each: for an
// action whose undoing must not count, such as opening a window that is then closed.
template <class Step, class Reset>
Figure measureStep(const QString &name, int runs, Step &&step, Reset &&reset)
{
    step();
    reset();
    std::vector<double> times;
    times.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        reset();
    }
    std::sort(times.begin(), times.end());
    Figure figure;
    figure.name = name;
    figure.medianMs = times[times.size() / 2];
    figure.minMs = times.front();
    figure.maxMs = times.back();
    return figure;
}

// Times `work` `runs` times (after one warm-up run) and returns the figure.
template <class F> Figure measure(const QString &name, int runs, F &&work)
{
    return measureStep(name, runs, std::forward<F>(work), [] {});
}

// `text` as a JSON string.
inline QString jsonString(QString text)
{
    text.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + text + u'"';
}

// Said before the first figure: how many this benchmark prints. ./bench fails a benchmark that
// prints another number, such as one that ended early with status 0.
inline void announce(int figures)
{
    std::printf("{\"figures\": %d}\n", figures);
    std::fflush(stdout);
}

inline void print(const Figure &f)
{
    QString line = QStringLiteral("{\"name\": %1").arg(jsonString(f.name));
    if (f.timed)
        line += QStringLiteral(", \"median_ms\": %1, \"min_ms\": %2, \"max_ms\": %3")
                    .arg(f.medianMs, 0, 'f', 3)
                    .arg(f.minMs, 0, 'f', 3)
                    .arg(f.maxMs, 0, 'f', 3);
    if (f.aimMs)
        line += QStringLiteral(", \"aim_ms\": %1").arg(*f.aimMs, 0, 'f', 1);
    if (!f.peer.isEmpty())
        line += QStringLiteral(", \"peer\": %1").arg(jsonString(f.peer));
    if (f.ratio)
        line += QStringLiteral(", \"ratio\": %1").arg(*f.ratio, 0, 'f', 3);
    if (f.peakRssMb)
        line += QStringLiteral(", \"peak_rss_mb\": %1").arg(*f.peakRssMb, 0, 'f', 1);
    line += u'}';
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

// The process's peak resident memory so far, its resident memory now, and the heap it has in
// use now, in MiB.
double peakRssMb();
double currentRssMb();
double heapInUseMb();

// The aim every handler is held to: one frame of a 60 Hz screen.
inline constexpr double OneFrameMs = 16.7;

} // namespace kolbix::bench
