// Printing over the sample handbook: what Ctrl+P costs a window before the print dialog opens
// (the printout built, every file read afresh), and what kolbix-content pdf takes for each whole
// section, built and written.

#include "bench.h"

#include "app/windows.h"
#include "content/booklet.h"
#include "handbook/printouts.h"
#include "shell/form_window.h"
#include "shell/program.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextDocument>

using namespace kolbix;
using Kind = handbook::Place::Kind;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kolbix::bench::announce(11);
    const ContentRoot content(QStringLiteral(KOLBIX_APP_DIR));
    Program program(content);
    registerWindows(program);
    program.setErrorReporter(
        [](const RuntimeError &error) { qFatal("%s", qUtf8Printable(Program::errorText(error))); });

    struct Shown {
        const char *name;
        const char16_t *window;
        handbook::Place place;
        bool oneFrame; // a single card or document; the rules book is a whole book
    };
    const Shown shown[] = {
        {"a vessel's card", u"Form2", {Kind::Vessel, 0}, true},
        {"a method", u"Form3", {Kind::Method, 4}, true},
        {"the warning signs", u"Form5", {Kind::SymbolGroup, 1}, true},
        {"a letter-code document", u"Form5", {Kind::LetterCode, 0}, true},
        {"a first-aid topic", u"Form6", {Kind::FirstAidTopic, 9}, true},
        {"the rules booklet", u"Form4", {Kind::Spread, 0}, false},
    };
    for (const Shown &s : shown) {
        auto &window = program.load<NotebookWindow>(QString::fromUtf16(s.window));
        window.showPlace(s.place);
        bench::Figure figure =
            bench::measure(QStringLiteral("print: Ctrl+P builds %1").arg(QLatin1StringView(s.name)),
                           50, [&] { window.printout(); });
        if (s.oneFrame)
            figure.aimMs = bench::OneFrameMs;
        bench::print(figure);
    }

    QTemporaryDir out;
    for (const char *name : {"rules", "vessels", "methods", "symbols", "first-aid"}) {
        const QString kind = QLatin1StringView(name);
        const auto book = *handbook::printout::bookNamed(kind);
        const QString file = out.filePath(kind + QStringLiteral(".pdf"));
        bench::Figure figure =
            bench::measure(QStringLiteral("print: pdf %1, built and written").arg(kind), 5, [&] {
                booklet::writePdf(*handbook::printout::book(book, content), file);
            });
        figure.peakRssMb = bench::peakRssMb();
        bench::print(figure);
    }
    return 0;
}
