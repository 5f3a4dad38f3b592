/*
 * Writes one section of a handbook as a PDF. The --seed and --count options are taken out wherever
 * they stand, and the remaining two or three words are read from the end: OUT.pdf, then the kind,
 * then an optional folder. The kind "test" builds a safety test from the folder's db.mdb with the
 * given seed and count; any other kind must name a printed book, for which the two options are
 * refused. Things a book had to leave out are reported on standard error, yet the exit status
 * stays 0.
 */
#include "commands.h"

#include "content/booklet.h"
#include "content/content_root.h"
#include "content/db/database.h"
#include "handbook/printouts.h"
#include "handbook/questions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>
#include <limits>
#include <optional>

namespace kolbix::tool {

namespace {

// Takes `--name N` out of `arguments`: nullopt when absent, -1 when N is not a whole number from
// `least` up.
std::optional<qint64> takeNumber(QStringList &arguments, QStringView name, qint64 least)
{
    const qsizetype at = arguments.indexOf(name);
    if (at < 0)
        return std::nullopt;
    bool number = false;
    const qint64 value = arguments.value(at + 1).toLongLong(&number);
    // Removes the option and its value, or the option alone when it is the last word; a missing
    // value reads as an empty string, which fails to parse and gives -1. Only the first occurrence
    // is taken.
    arguments.remove(at, std::min<qsizetype>(2, arguments.size() - at));
    return number && value >= least ? value : -1;
}

} // namespace

int writePdfBook(const QStringList &arguments)
{
    QStringList rest = arguments;
    const std::optional<qint64> seed = takeNumber(rest, u"--seed", 0);
    const std::optional<qint64> count = takeNumber(rest, u"--count", 1);
    // The seed is passed on as a quint32, so a larger one is refused instead of being cut down.
    if (rest.size() < 2 || rest.size() > 3 || seed == -1 || count == -1 ||
        seed.value_or(0) > std::numeric_limits<quint32>::max())
        return usage();
    const QString out = rest.takeLast();
    const QString kind = rest.takeLast();
    const QString folder = rest.isEmpty() ? QCoreApplication::applicationDirPath() : rest.first();
    const ContentRoot content(QFileInfo(folder).absoluteFilePath());
    if (kind == u"test") {
        const auto database =
            db::Database::openFile(resolveCaseInsensitive(content.dir(), u"db.mdb"));
        handbook::TestSettings settings;
        // The count is capped at 1000; with no --count the settings' own count is kept.
        settings.count = int(std::min<qint64>(count.value_or(settings.count), 1000));
        const handbook::SafetyTest test =
            handbook::buildTest(*database, settings, quint32(seed.value_or(handbook::newSeed())));
        booklet::writePdf(*handbook::printout::safetyTest(content, test), out);
        return 0;
    }
    const std::optional<handbook::printout::Book> book = handbook::printout::bookNamed(kind);
    // --seed and --count belong to the test only; given with a book they end in the usage text.
    if (!book || seed || count)
        return usage();
    QStringList leftOut;
    booklet::writePdf(*handbook::printout::book(*book, content, &leftOut), out);
    QTextStream err(stderr);
    for (const QString &why : leftOut)
        err << "kolbix-content: left out of the PDF: " << why << '\n';
    return 0;
}

} // namespace kolbix::tool
