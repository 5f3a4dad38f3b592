// Writes what the web edition's search script is checked against: the sample handbook's index
// as the site carries it, and for each query its words with their keys and every hit, as the
// program itself finds them.
#include "content/content_root.h"
#include "content/db/database.h"
#include "content/runtime_error.h"
#include "handbook/search_index.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using namespace kolbix;
using namespace kolbix::handbook;

namespace {

// Words with and without diacritics, inflected verbs and nouns, codes, words no place holds
// together, words nothing holds, Russian and English, and no words at all.
const char *const Queries[] = {
    "kolba",
    "apaļdibena kolba",
    "APALDIBENA",
    "kolbā",
    "skabe",
    "skābju",
    "skābe acīs",
    "destilācijas",
    "destilēt",
    "filtrēt",
    "filtrēja",
    "kā filtrēt",
    "karsēt mēģeni",
    "karsējot",
    "smēķēšana",
    "nesmēķēt",
    "saindēties",
    "saindēšanās",
    "saindejas",
    "mazgāt",
    "svērt",
    "izšķīdināt",
    "колба",
    "круглодонной",
    "flask",
    "round-bottom flask",
    "R45",
    "r45 s26",
    "R36/38",
    "r36 /38",
    "H314",
    "GHS06 P280",
    "W00",
    "ūdens vārīšana",
    "kolba zzzqqq",
    "skābe kolba aizsargbrilles",
    "ko darit ja skabe iekluvusi acis",
    "apdegums ar karstu udeni",
    "ka",
    "zzzxq",
    " – , ",
};

QJsonObject snippetJson(const Snippet &snippet)
{
    QJsonArray marks;
    for (const auto &[start, length] : snippet.marks)
        marks.append(QJsonArray{qint64(start), qint64(length)});
    return {{QStringLiteral("text"), snippet.text}, {QStringLiteral("marks"), marks}};
}

QString address(const Place &place)
{
    return QStringLiteral("%1/%2/%3").arg(int(place.kind)).arg(place.index).arg(place.slot);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: search_golden HANDBOOK-FOLDER OUTPUT\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    std::unique_ptr<db::Database> database;
    try {
        database = db::Database::openFile(folder + QStringLiteral("/db.mdb"));
    } catch (const RuntimeError &error) {
        std::fprintf(stderr, "search_golden: %s\n", qUtf8Printable(error.description));
        return 1;
    }
    const SearchIndex index = SearchIndex::build(ContentRoot(folder), database.get());

    QJsonArray queries;
    for (const char *text : Queries) {
        const QString query = QString::fromUtf8(text);
        QJsonArray words;
        for (const auto &[folded, keys] : SearchIndex::queryWords(query))
            words.append(QJsonObject{{QStringLiteral("folded"), folded},
                                     {QStringLiteral("keys"), QJsonArray::fromStringList(keys)}});
        const SearchIndex::Result result = index.search(query);
        QJsonArray hits;
        for (const Hit &hit : result.hits)
            hits.append(QJsonObject{
                {QStringLiteral("section"), QString::fromUtf16(info(hit.place.section()).title)},
                {QStringLiteral("title"), hit.title},
                {QStringLiteral("url"), address(hit.place)},
                {QStringLiteral("snippet"), snippetJson(hit.snippet)},
                {QStringLiteral("inTitle"), hit.inTitle},
            });
        queries.append(QJsonObject{
            {QStringLiteral("query"), query},
            {QStringLiteral("words"), words},
            {QStringLiteral("hits"), hits},
            {QStringLiteral("total"), result.total},
            {QStringLiteral("partial"), result.partial},
        });
    }

    const QJsonObject golden{{QStringLiteral("index"), index.toJson(address)},
                             {QStringLiteral("queries"), queries}};
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(golden).toJson()) < 0) {
        std::fprintf(stderr, "search_golden: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
