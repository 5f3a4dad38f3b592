#include "app/windows.h"
#include "content/version.h"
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
    QApplication::setApplicationVersion(kolbix::version());

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Kolbix, darbs skolas ķīmijas laboratorijā"));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption zoomOption(
        QStringLiteral("zoom"),
        QStringLiteral(
            "Logu mērogs procentos: 100, 125, 150, 200, 250 vai 300 (tikai šai reizei)."),
        QStringLiteral("procenti"));
    options.addOption(zoomOption);
    options.process(app);

    kolbix::Program program(kolbix::ContentRoot::applicationDir());
    kolbix::registerWindows(program);

    std::optional<int> zoom;
    if (options.isSet(zoomOption)) {
        bool number = false;
        zoom = options.value(zoomOption).toInt(&number);
        if (!number || std::ranges::find(kolbix::zoom::Steps, *zoom) == kolbix::zoom::Steps.end()) {
            std::fprintf(stderr, "kolbix: --zoom takes one of 100, 125, 150, 200, 250, 300\n");
            return 2;
        }
    }
    program.startZoom(zoom);

    program.guard([&] { program.show(QStringLiteral("Form1")); });
    return QApplication::exec();
}
