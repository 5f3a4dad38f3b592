#include "commands.h"

#include "content/booklet.h"
#include "content/content_root.h"
#include "handbook/printouts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextDocument>
#include <QTextStream>

namespace kolbix::tool {

int writePdfBook(const QStringList &arguments)
{
    QStringList rest = arguments;
    const QString out = rest.takeLast();
    const std::optional<handbook::printout::Book> book =
        handbook::printout::bookNamed(rest.takeLast());
    if (!book)
        return usage();
    const QString folder = rest.isEmpty() ? QCoreApplication::applicationDirPath() : rest.first();
    const ContentRoot content(QFileInfo(folder).absoluteFilePath());
    QStringList leftOut;
    booklet::writePdf(*handbook::printout::book(*book, content, &leftOut), out);
    QTextStream err(stderr);
    for (const QString &why : leftOut)
        err << "kolbix-content: left out of the PDF: " << why << '\n';
    return 0;
}

} // namespace kolbix::tool
