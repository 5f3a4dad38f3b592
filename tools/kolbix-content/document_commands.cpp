/*
 * Prints the RTF file named by the first argument to standard output, as plain text or as HTML.
 */
#include "commands.h"

#include "content/rtf/rtf_reader.h"

#include <QTextStream>

namespace kolbix::tool {

int printText(const QStringList &arguments)
{
    QTextStream(stdout) << rtf::readFile(arguments.front())->toPlainText() << '\n';
    return 0;
}

int printHtml(const QStringList &arguments)
{
    QTextStream(stdout) << rtf::readFile(arguments.front())->toHtml() << '\n';
    return 0;
}

} // namespace kolbix::tool
