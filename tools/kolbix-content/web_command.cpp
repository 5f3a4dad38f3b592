/*
 * Writes a handbook folder as a static web site. --force may stand anywhere; the last word is OUT
 * and an optional word before it the handbook folder. OUT must be empty unless forced and must not
 * hold the handbook. The site is written by web::writeWholeFolder, which hands the callback the
 * folder to fill; the exit status is 1 when any part of the handbook was left out.
 */
#include "commands.h"
#include "web/site_writer.h"
#include "web/whole_folder.h"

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

    // The site takes OUT's place when whole, and the earlier files it writes anew are removed:
    // those must never be the handbook's own.
    const QString site = QFileInfo(out).canonicalFilePath();
    // canonicalFilePath is empty when OUT does not exist yet, and then there is nothing to
    // compare. Otherwise the handbook's path relative to OUT decides: with OUT at /a/site, a
    // handbook at /a/book gives "../book" and passes, while /a/site/book gives "book" and OUT
    // itself gives ".", both refused.
    const QString handbook = QDir(site).relativeFilePath(QFileInfo(folder).canonicalFilePath());
    if (!site.isEmpty() && handbook != u".." && !handbook.startsWith(u"../")) {
        err << "kolbix-content web: " << out
            << " holds the handbook; give a folder of its own for the site\n";
        return 2;
    }

    const ContentRoot content(QFileInfo(folder).absoluteFilePath());
    const std::unique_ptr<db::Database> database = openHandbookDatabase(content, err);
    QStringList leftOut;
    web::writeWholeFolder(out, [&](const QString &into) {
        web::SiteWriter writer(content, database.get(), into);
        writer.write();
        // The list is copied out because the writer lives only inside the callback.
        leftOut = writer.leftOut();
    });
    for (const QString &why : leftOut)
        err << "kolbix-content: left out of the site: " << why << '\n';
    return leftOut.isEmpty() ? 0 : 1;
}

} // namespace kolbix::tool
