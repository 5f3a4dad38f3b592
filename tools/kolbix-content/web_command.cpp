#include "commands.h"
#include "web/site_writer.h"

#include "content/content_root.h"
#include "content/db/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace kolbix::tool {

int writeWebSite(const QStringList &arguments)
{
    QStringList rest = arguments;
    const bool force = rest.removeAll(QStringLiteral("--force")) > 0;
    QTextStream err(stderr);
    if (rest.isEmpty() || rest.size() > 2) {
        err << "kolbix-content web: give the folder to write the site into\n";
        return 2;
    }
    const QString out = rest.takeLast();
    const QString folder = rest.isEmpty() ? QCoreApplication::applicationDirPath() : rest.first();
    if (!QFileInfo(folder).isDir()) {
        err << "kolbix-content web: no handbook folder " << folder << '\n';
        return 2;
    }
    const QDir target(out);
    if (!force && target.exists() &&
        !target.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        err << "kolbix-content web: " << out
            << " is not empty; give --force to write the site over what it holds\n";
        return 2;
    }

    const ContentRoot content(QFileInfo(folder).absoluteFilePath());
    const std::unique_ptr<db::Database> database = openHandbookDatabase(content, err);
    web::SiteWriter writer(content, database.get(), out);
    writer.write();
    for (const QString &why : writer.leftOut())
        err << "kolbix-content: left out of the site: " << why << '\n';
    return writer.leftOut().isEmpty() ? 0 : 1;
}

} // namespace kolbix::tool
