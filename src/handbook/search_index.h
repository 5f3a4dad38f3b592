#pragma once

#include "handbook/sections.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kolbix {

class ContentRoot;
namespace db {
class Database;
}

namespace handbook {

// A piece of an item's text around what was found, with the words that match marked.
struct Snippet {
    QString text;
    QList<std::pair<qsizetype, qsizetype>> marks; // start and length in text, in order
};

struct Hit {
    Place place;
    QString title;    // the item as its section names it: a vessel, a method, "9.–10. lpp." ...
    QString location; // where its text lies among the handbook's files, for its authors
    Snippet snippet;
    bool inTitle = false; // every query word the item holds was found in its title or names
};

// One index over every text a pupil can see: the vessels' names in Latvian, Russian and
// English and their descriptions, the methods, the rules book's pages, the symbol groups and
// the symbols' meanings, the letter-code documents and the topics of first aid and of
// non-serious chemistry. Matching is described in folding.h: each query word finds the words
// its keys begin (codes only themselves). An item is found when it holds every query word;
// when none does, the items that hold some of them are found instead, those that hold the most
// first.
//
// The web edition's script, src/web/site/meklesana.js, runs the same search on what toJson()
// gives; a change here is a change there.
class SearchIndex {
public:
    struct Result {
        QList<Hit> hits;
        qsizetype total = 0;  // hits there are, beyond the limit too
        bool partial = false; // no item holds every query word
    };

    // At most this many times of each query word in an item make it rank higher.
    static constexpr int FrequencyCap = 3;

    SearchIndex();
    ~SearchIndex();
    SearchIndex(SearchIndex &&) noexcept;
    SearchIndex &operator=(SearchIndex &&) noexcept;

    // Reads the handbook under `content`, with `database` its database or null when there is
    // none. A document or table that cannot be read is left out, and named in leftOut(); the
    // titles the program itself holds (methods, topics, groups) are indexed all the same.
    static SearchIndex build(const ContentRoot &content, db::Database *database);

    const QStringList &leftOut() const { return m_leftOut; }
    // The items indexed.
    qsizetype size() const;

    // The hits for `query`, at most `limit` of them (all when negative), the most relevant
    // first: those that hold more of the query words; of those, the ones whose title or names
    // hold them; then those holding more of the words in their own forms (not only longer
    // words beginning alike), those holding them more often (up to FrequencyCap times each),
    // and those holding them closer together; last, the order of the sections and their items.
    Result search(QStringView query, qsizetype limit = -1) const;
    // The words `query` is searched by, folded, each with its keys (see wordKeys()).
    static QList<std::pair<QString, QStringList>> queryWords(QStringView query);

    // What the index holds: the items in the order of the sections, and every word of them,
    // folded and sorted, with its postings. A word's postings are runs of numbers, one run for
    // each item and part of it the word occurs in: (item << 1) | 1 for the names, | 0 for the
    // body; then how many times it occurs there; then where, each time: the number of the
    // item's words before it, counting the names first and then the body.
    struct Entry {
        Place place;
        QString title;
        QString location;
        QStringList names; // matched as the title is: the names, a heading, a meaning
        QString body;
    };
    const std::vector<Entry> &entries() const { return m_entries; }
    const std::vector<QString> &words() const;
    const std::vector<quint32> &postings(qsizetype word) const;

    // The index and the tables of folding.h as one object for the web edition's script, with
    // each item's address given by `address`.
    QJsonObject toJson(const std::function<QString(const Place &)> &address) const;

private:
    struct Terms;

    void add(Entry entry);
    void addVessels(db::Database *database);
    void addMethods(const ContentRoot &content);
    void addRulesBook(db::Database *database);
    void addSymbols(const ContentRoot &content, db::Database *database);
    void addTopics(const ContentRoot &content, Section section);
    // An item the program names, with its document as the text.
    void addDocument(const ContentRoot &content, Place place, const char16_t *title,
                     const char16_t *document);
    template <class Read> void readTable(db::Database *database, Read &&read);

    std::vector<Entry> m_entries;
    std::unique_ptr<Terms> m_terms;
    QStringList m_leftOut;
};

} // namespace handbook
} // namespace kolbix
