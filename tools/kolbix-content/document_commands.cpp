#include "commands.h"

#include "content/rtf/rtf_reader.h"

#include <QTextStream>

namespace kolbix::tool {

int printText(const QStringList &arguments) {
    QTextStream(stdout) << rtf::readFile(arguments.front())->toPlainText() << '\n';
    return 0;
}

int printHtml(const QStringList &arguments) {
    QTextStream(stdout) << rtf::readFile(arguments.front())->toHtml() << '\n';
    return 0;
namespace {

int printDocument(const QStringList &arguments, QString (*render)(const QTextDocument &)) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.size() != 1) {
        err << "expected one argument: the RTF file\n";
        return 2;
    }
    out << render(*rtf::readFile(arguments.front()));
    return 0;
}

int printHtml(const QStringList &arguments) {
    QTextStream(stdout) << rtf::readFile(arguments.front())->toHtml() << '\n';
    return 0;
}

} // namespace kolbix::tool
