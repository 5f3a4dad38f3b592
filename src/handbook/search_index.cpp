#include "handbook/search_index.h"

#include "content/runtime_error.h"
#include "handbook/folding.h"
#include "handbook/readers.h"
#include "handbook/tables.h"

#include <QJsonArray>

#include <algorithm>
#include <limits>
#include <tuple>
#include <unordered_map>

namespace kolbix::handbook {

// The words of every entry, each once, in sorted order so that the words a query word begins
// lie side by side; with each, where it occurs: (entry << 1) | 1 in names, | 0 in the body.
struct SearchIndex::Terms {
    std::vector<QString> words;
    std::vector<std::vector<quint32>> postings;
};

namespace {

// A query word: a code, found only whole, or the beginnings (keys) words are found by.
struct QueryWord {
    QString folded;
    bool code = false;
    QStringList keys;
    // The keys no other key begins, each found where it begins a word: their words do not
    // overlap, so no word is counted twice.
    QStringList beginnings;

    bool matches(QStringView term) const
    {
        return code ? term == folded
                    : std::any_of(beginnings.begin(), beginnings.end(),
                                  [&](const QString &key) { return term.startsWith(key); });
    }
    // `term`, which it matches, is this word in another form ("skābju" for "skābe",
    // "filtrēšana" for "filtrēt", "filtrē", which is the verb's root, for "filtrēt"), not a
    // longer word that begins alike ("skābeklis").
    bool isFormOf(QStringView term) const
    {
        if (code || keys.contains(term))
            return true;
        const QStringList termKeys = wordKeys(term);
        return termKeys.contains(folded) ||
               std::any_of(termKeys.begin(), termKeys.end(),
                           [&](const QString &key) { return keys.contains(key); });
    }
};

std::vector<QueryWord> parseQuery(QStringView query)
{
    std::vector<QueryWord> words;
    forEachTerm(fold(query), [&](QStringView term, qsizetype, qsizetype) {
        QueryWord word{term.toString(), isCode(term), wordKeys(term), {}};
        for (const QString &key : word.keys) {
            const bool within =
                std::any_of(word.keys.begin(), word.keys.end(), [&](const QString &other) {
                    return other.size() < key.size() && key.startsWith(other);
                });
            if (!within)
                word.beginnings.append(key);
        }
        words.push_back(std::move(word));
    });
    const auto stop = [](const QueryWord &word) { return isStopWord(word.folded); };
    if (!std::all_of(words.begin(), words.end(), stop))
        words.erase(std::remove_if(words.begin(), words.end(), stop), words.end());
    return words;
}

bool anyMatches(const std::vector<QueryWord> &words, QStringView term)
{
    return std::any_of(words.begin(), words.end(),
                       [&](const QueryWord &w) { return w.matches(term); });
}

// About two lines of the results list: some words before the first match and what follows.
constexpr qsizetype ContextBefore = 40;
constexpr qsizetype SnippetLength = 150;

// The part of `text` around `at`, cut at blanks, with every matching word in it marked.
Snippet snippetAt(const QString &text, const QString &folded, qsizetype at,
                  const std::vector<QueryWord> &words)
{
    qsizetype start = std::max<qsizetype>(0, at - ContextBefore);
    if (start > 0) {
        const qsizetype blank = text.indexOf(u' ', start);
        if (blank >= 0 && blank < at)
            start = blank + 1;
    }
    qsizetype end = std::min(text.size(), start + SnippetLength);
    if (end < text.size()) {
        const qsizetype blank = text.lastIndexOf(u' ', end);
        if (blank > at)
            end = blank;
    }

    Snippet snippet;
    const QString ellipsis = QStringLiteral("…");
    const qsizetype offset = start > 0 ? ellipsis.size() : 0;
    if (start > 0)
        snippet.text = ellipsis;
    QString part = text.mid(start, end - start);
    for (QChar &c : part)
        if (c == u'\n' || c == u'\t' || c == u'\r')
            c = u' ';
    snippet.text += part;
    if (end < text.size())
        snippet.text += ellipsis;
    forEachTerm(QStringView(folded).sliced(start, end - start),
                [&](QStringView term, qsizetype from, qsizetype length) {
                    if (anyMatches(words, term))
                        snippet.marks.append({offset + from, length});
                });
    return snippet;
}

// Where the first matching word of `folded` begins, or -1.
qsizetype firstMatch(const QString &folded, const std::vector<QueryWord> &words)
{
    qsizetype found = -1;
    forEachTerm(folded, [&](QStringView term, qsizetype from, qsizetype) {
        if (found < 0 && anyMatches(words, term))
            found = from;
    });
    return found;
}

// From the text that holds a match, the body first, then the names other than the title,
// which the hit shows anyway; for a match in the title alone, the body's beginning.
Snippet snippetOf(const QString &title, const QStringList &names, const QString &body,
                  const std::vector<QueryWord> &words)
{
    QStringList texts{body};
    for (const QString &name : names)
        if (name != title)
            texts.append(name);
    for (const QString &text : texts) {
        const QString folded = fold(text);
        if (const qsizetype at = firstMatch(folded, words); at >= 0)
            return snippetAt(text, folded, at, words);
    }
    const QString &text = body.isEmpty() ? title : body;
    return snippetAt(text, fold(text), 0, words);
}

} // namespace

SearchIndex::SearchIndex()
    : m_terms(std::make_unique<Terms>())
{
}

SearchIndex::~SearchIndex() = default;
SearchIndex::SearchIndex(SearchIndex &&) noexcept = default;
SearchIndex &SearchIndex::operator=(SearchIndex &&) noexcept = default;

qsizetype SearchIndex::size() const
{
    return qsizetype(m_entries.size());
}

const std::vector<QString> &SearchIndex::words() const
{
    return m_terms->words;
}

const std::vector<quint32> &SearchIndex::postings(qsizetype word) const
{
    return m_terms->postings[size_t(word)];
}

SearchIndex SearchIndex::build(const ContentRoot &content, db::Database *database)
{
    SearchIndex index;
    // In the order of the sections, which is the order of the hits.
    index.addVessels(database);
    index.addMethods(content);
    index.addRulesBook(database);
    index.addSymbols(content, database);
    index.addTopics(content, Section::FirstAid);
    index.addTopics(content, Section::NonSerious);

    std::unordered_map<QStringView, quint32, detail::ViewHash> ids;
    ids.reserve(4 * index.m_entries.size() + 1024);
    Terms unsorted;
    std::vector<size_t> lastRun; // where each word's last run of postings begins
    for (quint32 e = 0; e < index.m_entries.size(); ++e) {
        const Entry &entry = index.m_entries[e];
        quint32 position = 0;
        const auto addText = [&](const QString &text, bool inNames) {
            const quint32 header = e << 1 | quint32(inNames);
            forEachTerm(fold(text), [&](QStringView term, qsizetype, qsizetype) {
                auto it = ids.find(term);
                if (it == ids.end()) {
                    unsorted.words.push_back(term.toString());
                    unsorted.postings.emplace_back();
                    lastRun.push_back(0);
                    it = ids.emplace(QStringView(unsorted.words.back()), quint32(ids.size())).first;
                }
                std::vector<quint32> &postings = unsorted.postings[it->second];
                size_t &run = lastRun[it->second];
                if (postings.empty() || postings[run] != header) {
                    run = postings.size();
                    postings.push_back(header);
                    postings.push_back(0);
                }
                ++postings[run + 1];
                postings.push_back(position++);
            });
        };
        for (const QString &name : entry.names)
            addText(name, true);
        addText(entry.body, false);
    }

    std::vector<quint32> order(unsorted.words.size());
    for (quint32 i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](quint32 a, quint32 b) { return unsorted.words[a] < unsorted.words[b]; });
    index.m_terms->words.reserve(order.size());
    index.m_terms->postings.reserve(order.size());
    for (const quint32 i : order) {
        index.m_terms->words.push_back(std::move(unsorted.words[i]));
        index.m_terms->postings.push_back(std::move(unsorted.postings[i]));
    }
    return index;
}

void SearchIndex::add(Entry entry)
{
    m_entries.push_back(std::move(entry));
}

void SearchIndex::addDocument(const ContentRoot &content, Place place, const char16_t *title,
                              const char16_t *document)
{
    // The title is the program's own: it is found even when the document cannot be read.
    QString text;
    try {
        text = readDocumentText(content, document);
    } catch (const RuntimeError &error) {
        m_leftOut.append(error.description);
    }
    const QString caption = QString::fromUtf16(title);
    add({place, caption, QString::fromUtf16(document), {caption}, std::move(text)});
}

template <class Read> void SearchIndex::readTable(db::Database *database, Read &&read)
{
    if (!database)
        return;
    try {
        read(*database);
    } catch (const RuntimeError &error) {
        m_leftOut.append(error.description);
    }
}

void SearchIndex::addVessels(db::Database *database)
{
    readTable(database, [this](db::Database &db) {
        const QList<Vessel> vessels = readVessels(db);
        for (int i = 0; i < vessels.size(); ++i) {
            const Vessel &v = vessels[i];
            add({{Place::Kind::Vessel, i},
                 v.name,
                 QStringLiteral("trauki, row %1").arg(i + 1),
                 {v.name, v.russian, v.english},
                 v.description});
        }
    });
}

void SearchIndex::addMethods(const ContentRoot &content)
{
    for (int i = 0; i < int(Methods.size()); ++i)
        addDocument(content, {Place::Kind::Method, i}, Methods[i].title, Methods[i].document);
}

void SearchIndex::addRulesBook(db::Database *database)
{
    readTable(database, [this](db::Database &db) {
        const QList<Spread> spreads = readRulesBook(db);
        for (int i = 0; i < spreads.size(); ++i) {
            const Spread &s = spreads[i];
            add({{Place::Kind::Spread, i},
                 spreadPages(s.id),
                 QStringLiteral("noteikumi, row %1").arg(i + 1),
                 {s.heading},
                 s.left + u'\n' + s.right});
        }
    });
}

void SearchIndex::addSymbols(const ContentRoot &content, db::Database *database)
{
    for (int g = 0; g < int(SymbolGroups.size()); ++g) {
        const SymbolGroup &group = SymbolGroups[g];
        const QString caption = QString::fromUtf16(group.caption);
        const QString table = QString::fromUtf16(group.table);
        add({{Place::Kind::SymbolGroup, g}, caption, table, {caption}, {}});
        readTable(database, [&](db::Database &db) {
            const QList<Symbol> symbols = readSymbols(db, group);
            // A symbol past the ring's last slot cannot be shown.
            for (int s = 0; s < std::min<int>(symbols.size(), SymbolSlots); ++s)
                add({{Place::Kind::Symbol, g, s},
                     caption,
                     QStringLiteral("%1, row %2").arg(table).arg(s + 1),
                     {symbols[s].meaning},
                     {}});
        });
    }
    for (int d = 0; d < int(LetterCodes.size()); ++d) {
        addDocument(content, {Place::Kind::LetterCode, d}, LetterCodes[d].caption,
                    LetterCodes[d].document);
    }
}

void SearchIndex::addTopics(const ContentRoot &content, Section section)
{
    const auto kind =
        section == Section::FirstAid ? Place::Kind::FirstAidTopic : Place::Kind::NonSeriousTopic;
    const std::span<const Topic> table = topics(section);
    for (int i = 0; i < int(table.size()); ++i) {
        addDocument(content, {kind, i}, table[i].caption, table[i].document);
    }
}

SearchIndex::Result SearchIndex::search(QStringView query, qsizetype limit) const
{
    Result result;
    const std::vector<QueryWord> words = parseQuery(query);
    if (words.empty())
        return result;

    // For each entry: how many of the query words it holds, how many in its names, how many in
    // a form of the word itself, and how often (each word up to FrequencyCap times).
    const size_t n = m_entries.size();
    std::vector<quint16> found(n), named(n), formed(n), often(n);
    std::vector<quint32> times(n);
    std::vector<int> foundBy(n, -1), namedBy(n, -1), formedBy(n, -1);
    const std::vector<QString> &terms = m_terms->words;
    std::vector<std::pair<int, size_t>> matched; // query word, term
    for (int w = 0; w < int(words.size()); ++w) {
        const QueryWord &word = words[w];
        for (const QString &key : word.code ? QStringList{word.folded} : word.beginnings) {
            for (auto it = std::lower_bound(terms.begin(), terms.end(), key);
                 it != terms.end() && (word.code ? *it == key : it->startsWith(key)); ++it) {
                const size_t t = size_t(it - terms.begin());
                matched.emplace_back(w, t);
                const bool form = word.isFormOf(*it);
                const std::vector<quint32> &postings = m_terms->postings[t];
                for (size_t p = 0; p < postings.size(); p += 2 + postings[p + 1]) {
                    const quint32 e = postings[p] >> 1;
                    if (foundBy[e] != w) {
                        foundBy[e] = w;
                        ++found[e];
                        times[e] = 0;
                    }
                    if (form && formedBy[e] != w) {
                        formedBy[e] = w;
                        ++formed[e];
                    }
                    if ((postings[p] & 1) && namedBy[e] != w) {
                        namedBy[e] = w;
                        ++named[e];
                    }
                    const quint32 before = std::min<quint32>(times[e], FrequencyCap);
                    times[e] += postings[p + 1];
                    often[e] += quint16(std::min<quint32>(times[e], FrequencyCap) - before);
                }
            }
        }
    }

    // The entries that hold every word; when there are none, those that hold any.
    const auto all = quint16(words.size());
    const quint16 least = std::find(found.begin(), found.end(), all) != found.end() ? all : 1;
    std::vector<quint32> ranked;
    for (quint32 e = 0; e < n; ++e)
        if (found[e] >= least)
            ranked.push_back(e);
    result.partial = least < all && !ranked.empty();

    // How close together an entry holds its words: the fewest words from the first to the last
    // in a stretch that holds each of them.
    std::vector<quint32> span(n);
    if (words.size() > 1) {
        // Each entry's places of the words, laid out entry by entry without sorting them all:
        // first how many each entry has, then the places themselves.
        const quint16 spanned = std::max<quint16>(least, 2);
        const auto forEachRun = [&](auto &&f) {
            for (const auto &[w, t] : matched) {
                const std::vector<quint32> &postings = m_terms->postings[t];
                for (size_t p = 0; p < postings.size(); p += 2 + postings[p + 1])
                    if (const quint32 e = postings[p] >> 1; found[e] >= spanned)
                        f(e, w, &postings[p + 2], postings[p + 1]);
            }
        };
        std::vector<quint32> start(n + 1);
        forEachRun([&](quint32 e, int, const quint32 *, quint32 count) { start[e + 1] += count; });
        for (size_t e = 0; e < n; ++e)
            start[e + 1] += start[e];
        std::vector<std::pair<quint32, int>> places(start[n]); // position, word
        std::vector<quint32> filled(start.begin(), start.end() - 1);
        forEachRun([&](quint32 e, int w, const quint32 *positions, quint32 count) {
            for (quint32 i = 0; i < count; ++i)
                places[filled[e]++] = {positions[i], w};
        });

        std::vector<int> inWindow(words.size());
        for (quint32 e = 0; e < n; ++e) {
            if (start[e] == start[e + 1])
                continue;
            const auto first = places.begin() + start[e], end = places.begin() + start[e + 1];
            std::sort(first, end);
            // A window over the entry's places, widened until it holds every word the entry
            // holds and narrowed while it still does.
            std::fill(inWindow.begin(), inWindow.end(), 0);
            int held = 0;
            quint32 best = std::numeric_limits<quint32>::max();
            for (auto from = first, to = first; to != end; ++to) {
                if (inWindow[size_t(to->second)]++ == 0)
                    ++held;
                while (held == found[e]) {
                    best = std::min(best, to->first - from->first);
                    if (--inWindow[size_t((from++)->second)] == 0)
                        --held;
                }
            }
            span[e] = best;
        }
    }

    const auto inTitle = [&](quint32 e) { return named[e] == found[e]; };
    std::sort(ranked.begin(), ranked.end(), [&](quint32 a, quint32 b) {
        const auto key = [&](quint32 e) {
            return std::tuple(-int(found[e]), !inTitle(e), -int(formed[e]), -int(often[e]), span[e],
                              e);
        };
        return key(a) < key(b);
    });

    result.total = qsizetype(ranked.size());
    const size_t shown = limit < 0 ? ranked.size() : std::min(ranked.size(), size_t(limit));
    for (size_t r = 0; r < shown; ++r) {
        const quint32 e = ranked[r];
        const Entry &entry = m_entries[e];
        result.hits.append({entry.place, entry.title, entry.location,
                            snippetOf(entry.title, entry.names, entry.body, words), inTitle(e)});
    }
    return result;
}

QList<std::pair<QString, QStringList>> SearchIndex::queryWords(QStringView query)
{
    QList<std::pair<QString, QStringList>> list;
    for (const QueryWord &word : parseQuery(query))
        list.append({word.folded, word.keys});
    return list;
}

QJsonObject SearchIndex::toJson(const std::function<QString(const Place &)> &address) const
{
    QJsonArray endings;
    for (const char16_t *ending : stemEndings())
        endings.append(QString::fromUtf16(ending));
    QJsonArray verbs;
    for (const VerbEnding &verb : verbEndings())
        verbs.append(QJsonArray{verb.ending, QJsonArray::fromStringList(verb.roots)});
    QJsonArray stops;
    for (const char16_t *word : stopWords())
        stops.append(QString::fromUtf16(word));
    QJsonArray sections;
    for (int s = 0; s <= int(Section::About); ++s)
        sections.append(QString::fromUtf16(info(Section(s)).title));

    QJsonArray items;
    for (const Entry &entry : m_entries)
        items.append(QJsonArray{int(entry.place.section()), entry.title, address(entry.place),
                                QJsonArray::fromStringList(entry.names), entry.body});
    QJsonArray words;
    QJsonArray postings;
    for (size_t w = 0; w < m_terms->words.size(); ++w) {
        words.append(m_terms->words[w]);
        QJsonArray runs;
        for (const quint32 number : m_terms->postings[w])
            runs.append(qint64(number));
        postings.append(runs);
    }
    return {
        {QStringLiteral("folds"), foldTable()},
        {QStringLiteral("endings"), endings},
        {QStringLiteral("shortestStem"), int(ShortestStem)},
        {QStringLiteral("verbEndings"), verbs},
        {QStringLiteral("negation"), QString::fromUtf16(Negation)},
        {QStringLiteral("stopWords"), stops},
        {QStringLiteral("frequencyCap"), FrequencyCap},
        {QStringLiteral("contextBefore"), int(ContextBefore)},
        {QStringLiteral("snippetLength"), int(SnippetLength)},
        {QStringLiteral("sections"), sections},
        {QStringLiteral("items"), items},
        {QStringLiteral("words"), words},
        {QStringLiteral("postings"), postings},
    };
}

} // namespace kolbix::handbook
