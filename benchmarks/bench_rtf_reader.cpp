// Building the document of a 1 MB and a 10 MB RTF file with tables, pictures and Latvian text,
// side by side with unrtf --html on the same files.

#include "bench.h"

#include "content/rtf/rtf_reader.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace kolbix;

namespace {

// A handbook-like document grown to `size` bytes: Latvian paragraphs in the Baltic code page
// with bullets and a Cyrillic run, a table every few paragraphs, a picture now and then.
QByteArray document(qsizetype size)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray picture =
        "{\\pict\\pngblip\\picw64\\pich48\\picwgoal960\\pichgoal720 " + png.toHex() + "}\\par\r\n";

    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1257\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset186 Arial "
        "Baltic;}{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\fswiss\\fcharset204 Arial CYR;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}\\uc1\\pard\\f0\\fs20\r\n";
    for (int n = 0; rtf.size() < size; ++n) {
        rtf +=
            "\\pard\\b Darba dro\\'f0\\'eebas noteikumi " + QByteArray::number(n) + "\\b0\\par\r\n";
        rtf +=
            "{\\pntext\\f1\\'b7\\tab}\\fi-360\\li720 Str\\'e2d\\'e2jot ar \\'edimik\\'e2lij\\'e2m, "
            "lieto {\\cf1 aizsargbrilles} un cimdus; \\f2\\'d1\\'ee\\'eb\\'fc\\f0  "
            "(N\\u257?Cl) ir s\\'e2ls.\\par\r\n";
        rtf += "\\pard\\qj Pirms darba s\\'e2kuma p\\'e2rbauda trauku t\\'eer\\'eebu un "
               "apar\\'e2tu der\\'eegumu; {\\i vielas} sver uz tehniskaj\\'e2m "
               "sv\\'e2r\\'e2m.\\par\r\n";
        if (n % 4 == 0) {
            for (int row = 0; row < 4; ++row) {
                rtf += "\\trowd\\trgaph108\\clbrdrt\\brdrs\\cellx2000\\clbrdrt\\brdrs\\cellx5000"
                       "\\clbrdrt\\brdrs\\cellx8000\\pard\\intbl Viela " +
                       QByteArray::number(row) + "\\cell H\\'e2O\\cell 100 \\'b0C\\cell\\row\r\n";
            }
            rtf += "\\pard\\par\r\n";
        }
        if (n % 25 == 0)
            rtf += picture;
    }
    return rtf + '}';
}

[[noreturn]] void fail(const QString &why)
{
    std::fprintf(stderr, "bench_rtf_reader: %s\n", qUtf8Printable(why));
    std::exit(1);
}

// Builds the document of a generated file of `megabytes` MB, then runs unrtf on the same file.
void compare(QTemporaryDir &dir, int megabytes, int runs, std::optional<double> aimMs)
{
    const QString path = dir.filePath(QStringLiteral("document-%1.rtf").arg(megabytes));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(document(qsizetype(megabytes) << 20)) < 0)
        fail(QStringLiteral("cannot write %1").arg(path));
    file.close();

    bench::Figure reader =
        bench::measure(QStringLiteral("rtf: %1 MB document built").arg(megabytes), runs,
                       [&] { rtf::readFile(path); });
    reader.aimMs = aimMs;

    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        fail(QStringLiteral("unrtf is not installed (scripts/setup installs it)"));
    const bench::Figure peer =
        bench::measure(QStringLiteral("unrtf --html, same %1 MB document").arg(megabytes), 3, [&] {
            QProcess process;
            process.setWorkingDirectory(dir.path()); // unrtf writes the pictures it finds there
            process.setStandardOutputFile(QProcess::nullDevice());
            process.setStandardErrorFile(QProcess::nullDevice());
            process.start(unrtf, {QStringLiteral("--html"), path});
            if (!process.waitForFinished(120000) || process.exitCode() != 0)
                fail(QStringLiteral("unrtf failed"));
        });
    reader.peer = QStringLiteral("unrtf --html");
    reader.ratio = reader.medianMs / peer.medianMs;
    reader.peakRssMb = bench::peakRssMb();
    bench::print(reader);
    bench::print(peer);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    kolbix::bench::announce(4);
    QTemporaryDir dir;
    compare(dir, 1, 10, 100);
    // How the cost grows with the document: no aim, the peer alongside.
    compare(dir, 10, 3, std::nullopt);
    return 0;
}
