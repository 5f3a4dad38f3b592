/*
 * Builds a ZIM file from a handbook folder. The last argument is the output file, and an optional
 * first argument is the handbook folder, defaulting to the executable's folder. It exits with 2
 * when the folder is missing, 1 when the writer left anything out and 0 otherwise.
 */
#include "commands.h"
#include "web/zim_writer.h"

#include "content/content_root.h"
#include "content/db/database.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace kolbix::tool {

int writeZimFile(const QStringList &arguments)
{
    QStringList rest = arguments;
    const QString out = rest.takeLast();
    const QString folder = rest.isEmpty() ? QCoreApplication::applicationDirPath() : rest.first();
    QTextStream err(stderr);
    if (!QFileInfo(folder).isDir()) {
        err << "kolbix-content zim: no handbook folder " << folder << '\n';
        return 2;
    }
    const ContentRoot content(QFileInfo(folder).absoluteFilePath());
    // The database pointer is passed through even if opening fails, and the writer is given
    // whatever came back.
    const std::unique_ptr<db::Database> database = openHandbookDatabase(content, err);
    web::ZimWriter writer(content, database.get(), out);
    writer.write();
    for (const QString &why : writer.leftOut())
        err << "kolbix-content: left out of the ZIM file: " << why << '\n';
    return writer.leftOut().isEmpty() ? 0 : 1;
}

} // namespace kolbix::tool
