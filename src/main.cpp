/*
 * Starts the program: it reads the command line, settles which folder the handbook is read from,
 * checks the zoom, and shows either the main window or the safety test first. An argument error is
 * printed to stderr and ends the program with status 2 before any window is shown.
 */
#include "app/windows.h"
#include "content/version.h"
#include "handbook/sections.h"
#include "shell/program.h"
#include "shell/zoom.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // These names are what Qt's settings and standard paths are kept under.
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
    const QCommandLineOption testOption(QStringLiteral("test"),
                                        QStringLiteral("Sākt ar drošības testu."));
    options.addOption(testOption);
    const QCommandLineOption handbookOption(
        QStringLiteral("handbook"),
        QStringLiteral("Mape ar rokasgrāmatu (db.mdb, dati un Bildes), ja ne programmas mape."),
        QStringLiteral("mape"));
    options.addOption(handbookOption);
    // Handles --help and --version itself by printing and exiting, and exits on an unknown option.
    options.process(app);

    kolbix::ContentRoot content = kolbix::ContentRoot::applicationDir();
    if (options.isSet(handbookOption)) {
        const QFileInfo folder(options.value(handbookOption));
        if (!folder.isDir()) {
            std::fprintf(stderr, "kolbix: --handbook: no folder %s\n",
                         qPrintable(folder.filePath()));
            return 2;
        }
        // The database is looked up in the current folder first, so the school's folder is
        // made the current one as well.
        content = kolbix::ContentRoot(folder.absoluteFilePath());
        QDir::setCurrent(folder.absoluteFilePath());
    }
    kolbix::Program program(content);
    kolbix::registerWindows(program);

    std::optional<int> zoom;
    if (options.isSet(zoomOption)) {
        bool number = false;
        // Example: --zoom 150 passes; 140 is a number not in Steps and "abc" leaves number false,
        // so both end with status 2.
        zoom = options.value(zoomOption).toInt(&number);
        if (!number || std::ranges::find(kolbix::zoom::Steps, *zoom) == kolbix::zoom::Steps.end()) {
            std::fprintf(stderr, "kolbix: --zoom takes one of 100, 125, 150, 200, 250, 300\n");
            return 2;
        }
    }
    // Without --zoom the optional stays empty and startZoom gets nullopt.
    program.startZoom(zoom);

    // --test opens the safety test's window by its name instead of Form1.
    const QString first = options.isSet(testOption)
                              ? QString::fromUtf16(kolbix::handbook::SafetyTestWindow.window)
                              : QStringLiteral("Form1");
    program.guard([&] { program.show(first); });
    // Runs the event loop; its return value is the program's exit status.
    return QApplication::exec();
}
