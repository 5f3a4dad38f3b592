#include "app/windows.h"
#include "handbook/sections.h"
#include "shell/program.h"
#include "shell/zoom.h"

#include <QApplication>
#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kolbix"));
    QApplication::setApplicationName(QStringLiteral("Kolbix"));
    QApplication::setApplicationVersion(QStringLiteral("1.1"));

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Kolbix, darbs skolas ķīmijas laboratorijā"));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption zoomOption(
        QStringLiteral("zoom"),
        QStringLiteral("Logu mērogs procentos: 100, 125, 150, 200, 250 vai 300 (tiek atcerēts)."),
        QStringLiteral("procenti"));
    options.addOption(zoomOption);
    const QCommandLineOption testOption(QStringLiteral("test"),
                                        QStringLiteral("Sākt ar drošības testu."));
    options.addOption(testOption);
    options.process(app);

    kolbix::Program program(kolbix::ContentRoot::applicationDir());
    kolbix::registerWindows(program);

    int zoom = kolbix::zoom::remembered();
    if (options.isSet(zoomOption)) {
        bool number = false;
        zoom = options.value(zoomOption).toInt(&number);
        if (!number || std::ranges::find(kolbix::zoom::Steps, zoom) == kolbix::zoom::Steps.end()) {
            std::fprintf(stderr, "kolbix: --zoom takes one of 100, 125, 150, 200, 250, 300\n");
            return 2;
        }
        kolbix::zoom::remember(zoom);
    }
    QObject::connect(&program, &kolbix::Program::zoomChanged, &program, &kolbix::zoom::remember);
    program.setZoom(zoom);

    const QString first = options.isSet(testOption)
                              ? QString::fromUtf16(kolbix::handbook::SafetyTestWindow.window)
                              : QStringLiteral("Form1");
    program.guard([&] { program.show(first); });
    return QApplication::exec();
}
