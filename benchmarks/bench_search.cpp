// The search: building the index of the sample handbook, a query with its hits shown in the
// search window, and both over a generated catalogue of 10,000 vessels; beside each query,
// grep -ril for the same word over the same texts written out a file an item.
#include "bench.h"

#include "app/windows.h"
#include "content/db/database.h"
#include "handbook/readers.h"
#include "handbook/search_index.h"
#include "shell/program.h"
#include "shell/search_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

using namespace kolbix;
using namespace kolbix::bench;

namespace {

[[noreturn]] void fail(const QString &why)
{
    std::fprintf(stderr, "bench_search: %s\n", qUtf8Printable(why));
    std::exit(1);
}

// The words a pupil would look for: a name, an inflected word, a code, two words at once.
const QStringList Queries{QStringLiteral("kolba"), QStringLiteral("skābju"), QStringLiteral("R45"),
                          QStringLiteral("aizsargbrilles cimdi")};

std::unique_ptr<db::Database> openDatabase(const QString &folder)
{
    return db::Database::openFile(folder + QStringLiteral("/db.mdb"));
}

void writeText(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        fail(QStringLiteral("cannot write %1").arg(path));
}

// Every text of the handbook in `folder`, a file an item, as a plain store would keep them.
void writeTexts(const QString &folder, const QString &to)
{
    const ContentRoot content(folder);
    const auto database = openDatabase(folder);
    int n = 0;
    const auto next = [&] { return QStringLiteral("%1/%2.txt").arg(to).arg(++n); };
    for (const handbook::Vessel &v : handbook::readVessels(*database))
        writeText(next(), QStringList{v.name, v.russian, v.english, v.description}.join(u'\n'));
    for (const handbook::Spread &s : handbook::readRulesBook(*database))
        writeText(next(), s.heading + u'\n' + s.left + u'\n' + s.right);
    for (const handbook::SymbolGroup &group : handbook::SymbolGroups)
        for (const handbook::Symbol &symbol : handbook::readSymbols(*database, group))
            writeText(next(), symbol.meaning);
    QDir dati(ContentRoot(folder).path(u"\\dati"));
    for (const QString &document : dati.entryList({QStringLiteral("*.rtf")}, QDir::Files))
        writeText(next(),
                  handbook::readDocumentText(content, QStringLiteral("\\dati\\") + document));
}

// grep -ril for the first word of each query over `texts`, all the queries in turn.
Figure grepFigure(const QString &name, const QString &texts, int runs)
{
    const QString grep = QStandardPaths::findExecutable(QStringLiteral("grep"));
    if (grep.isEmpty())
        fail(QStringLiteral("grep is not installed"));
    int query = 0;
    return measure(name, runs, [&] {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(grep, {QStringLiteral("-ril"),
                             Queries[query++ % Queries.size()].section(u' ', 0, 0), texts});
        if (!process.waitForFinished(60000))
            fail(QStringLiteral("grep did not finish"));
    });
}

// A catalogue of `count` vessels with names and descriptions of the sample's own words.
void writeCatalogue(const QString &path, int count)
{
    const QStringList words =
        QStringLiteral(
            "kolba mēģene piltuve stikla trauks ar šauru kaklu lodveida dibenu sildīšanai "
            "destilācijā titrēšanā skābes sārmi šķīdumu pagatavošanai aizsargbrilles cimdi "
            "nedrīkst karsēt tiešā liesmā uzmanīgi novieto statīvā mēra tilpumu precīzi "
            "porcelāna bļodiņa iztvaicēšanai plāna siena izturīga pret karstumu")
            .split(u' ');
    const QStringList russian = QStringLiteral("колба пробирка воронка стакан чашка").split(u' ');
    const QStringList english = QStringLiteral("flask tube funnel beaker dish").split(u' ');
    QRandomGenerator random(20);
    const auto pick = [&](const QStringList &from) { return from[random.bounded(from.size())]; };

    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        fail(QStringLiteral("cannot create %1").arg(path));
    sqlite3_exec(db,
                 "CREATE TABLE trauki (Nosaukums TEXT, rus TEXT, eng TEXT, apraksts TEXT, "
                 "Picture TEXT, Picture2 TEXT); BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO trauki VALUES (?, ?, ?, ?, 'a.gif', 'a.jpg')", -1, &insert,
                       nullptr);
    for (int i = 0; i < count; ++i) {
        QStringList description;
        for (int w = 0; w < 60; ++w)
            description << pick(words);
        const QByteArray fields[] = {
            (pick(words) + u' ' + pick(words) + u' ' + QString::number(i)).toUtf8(),
            (pick(russian) + u' ' + QString::number(i)).toUtf8(),
            (pick(english) + u' ' + QString::number(i)).toUtf8(),
            description.join(u' ').toUtf8(),
        };
        for (int f = 0; f < 4; ++f)
            sqlite3_bind_text(insert, f + 1, fields[f].constData(), int(fields[f].size()),
                              SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void sample(QTemporaryDir &scratch)
{
    const QString folder = QStringLiteral(KOLBIX_APP_DIR);
    Figure index = measure(QStringLiteral("search: index of the sample handbook"), 20, [&] {
        const auto database = openDatabase(folder);
        handbook::SearchIndex::build(ContentRoot(folder), database.get());
    });
    index.aimMs = 30;
    print(index);

    // A query as the user makes it: the words set in the field, the hits listed and painted.
    Program program{ContentRoot(folder)};
    registerWindows(program);
    program.setErrorReporter([](const RuntimeError &error) { fail(error.description); });
    program.show(SearchWindow::name());
    auto *window = program.find<SearchWindow>(SearchWindow::name());
    int query = 0;
    Figure shown = measure(QStringLiteral("search: a query on the sample, hits shown"), 200, [&] {
        window->txt->setText(Queries[query++ % Queries.size()]);
        window->lst->viewport()->repaint();
    });
    shown.aimMs = 2;

    const QString texts = scratch.filePath(QStringLiteral("sample"));
    QDir().mkpath(texts);
    writeTexts(folder, texts);
    const Figure grep = grepFigure(QStringLiteral("grep -ril over the sample's texts"), texts, 20);
    shown.peer = QStringLiteral("grep -ril");
    shown.ratio = shown.medianMs / grep.medianMs;
    print(shown);
    print(grep);
}

void catalogue(QTemporaryDir &scratch)
{
    const QString folder = scratch.filePath(QStringLiteral("catalogue"));
    QDir().mkpath(folder);
    writeCatalogue(folder + QStringLiteral("/db.mdb"), 10000);

    // The index of the run before is freed untimed: building one frees none.
    handbook::SearchIndex index;
    Figure build = measureStep(
        QStringLiteral("search: index of 10,000 vessels"), 5,
        [&] {
            const auto database = openDatabase(folder);
            index = handbook::SearchIndex::build(ContentRoot(folder), database.get());
        },
        [&] { index = handbook::SearchIndex(); });
    build.aimMs = 300;
    build.peakRssMb = peakRssMb();
    print(build);

    {
        const auto database = openDatabase(folder);
        index = handbook::SearchIndex::build(ContentRoot(folder), database.get());
    }

    int query = 0;
    Figure search = measure(QStringLiteral("search: a query on 10,000 vessels"), 50, [&] {
        index.search(Queries[query++ % Queries.size()], SearchWindow::MaxShown);
    });
    search.aimMs = 8;

    const QString texts = scratch.filePath(QStringLiteral("catalogue-texts"));
    QDir().mkpath(texts);
    const auto database = openDatabase(folder);
    int n = 0;
    for (const handbook::Vessel &v : handbook::readVessels(*database))
        writeText(QStringLiteral("%1/%2.txt").arg(texts).arg(++n),
                  QStringList{v.name, v.russian, v.english, v.description}.join(u'\n'));
    const Figure grep =
        grepFigure(QStringLiteral("grep -ril over 10,000 vessels' texts"), texts, 5);
    search.peer = QStringLiteral("grep -ril");
    search.ratio = search.medianMs / grep.medianMs;
    print(search);
    print(grep);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kolbix::bench::announce(6);
    QTemporaryDir scratch;
    sample(scratch);
    catalogue(scratch);
    return 0;
}
