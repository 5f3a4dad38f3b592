/*
 * Runs the program's search over a handbook folder and prints each hit as one tab-separated line.
 * The first argument is taken as the folder only when it is an existing directory, so a first
 * search word that names one is read as the folder. A database that cannot be opened is reported
 * and the index is built without it; the index's own left-out items are reported too. Matches are
 * set in bold with terminal escape codes only when standard output is a terminal.
 */
#include "commands.h"

#include "content/content_root.h"
#include "content/db/database.h"
#include "content/runtime_error.h"
#include "handbook/search_index.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <unistd.h>

namespace kolbix::tool {

namespace {

// The snippet with its matches in bold where the output is a terminal, else as it is.
QString marked(const handbook::Snippet &snippet, bool terminal)
{
    if (!terminal)
        return snippet.text;
    // Copies the plain text between marks and wraps each mark's span in bold-on and reset codes,
    // walking the marks in the order given; for "abc def" with the mark (4, 3) the result is "abc
    // " followed by a bold "def".
    QString text;
    qsizetype at = 0;
    for (const auto &[start, length] : snippet.marks) {
        text += snippet.text.mid(at, start - at) + QStringLiteral("\x1b[1m") +
                snippet.text.mid(start, length) + QStringLiteral("\x1b[0m");
        at = start + length;
    }
    return text + snippet.text.mid(at);
}

} // namespace

// Shared by search and web: a database that fails to open is reported as left out and nullptr is
// returned, so the caller goes on without it.
std::unique_ptr<db::Database> openHandbookDatabase(const ContentRoot &content, QTextStream &err)
{
    try {
        return db::Database::openFile(resolveCaseInsensitive(content.dir(), u"db.mdb"));
    } catch (const RuntimeError &error) {
        err << "kolbix-content: left out: " << error.description << '\n';
        return nullptr;
    }
}

int searchHandbook(const QStringList &arguments)
{
    QStringList words = arguments;
    QString folder = QCoreApplication::applicationDirPath();
    // main requires at least one argument here, so first() always has a word.
    if (QFileInfo(words.first()).isDir())
        folder = words.takeFirst();
    QTextStream err(stderr);
    if (words.isEmpty()) {
        err << "kolbix-content search: after the folder, give the words to search for\n";
        return 2;
    }

    const ContentRoot content(QFileInfo(folder).absoluteFilePath());
    const std::unique_ptr<db::Database> database = openHandbookDatabase(content, err);
    const handbook::SearchIndex index = handbook::SearchIndex::build(content, database.get());
    for (const QString &why : index.leftOut())
        err << "kolbix-content: left out of the search: " << why << '\n';

    const handbook::SearchIndex::Result result = index.search(words.join(u' '));
    if (result.partial)
        err << "kolbix-content search: no place holds every word; these hold the most of them\n";
    const bool terminal = isatty(STDOUT_FILENO);
    QTextStream out(stdout);
    for (const handbook::Hit &hit : result.hits)
        out << QString::fromUtf16(handbook::info(hit.place.section()).title) << '\t' << hit.location
            << '\t' << hit.title << '\t' << marked(hit.snippet, terminal) << '\n';
    // Exit status 1 when no hit was found, as the usage line states.
    return result.hits.isEmpty() ? 1 : 0;
}

} // namespace kolbix::tool
