#pragma once

#include "handbook/sections.h"

#include <QList>
#include <QString>
#include <QStringList>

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
    bool inTitle = false; // every word was found in the item's title or names
};

// One index over every text a pupil can see: the vessels' names in Latvian, Russian and
// English and their descriptions, the methods, the rules book's pages, the symbol groups and
// the symbols' meanings, the letter-code documents and the topics of first aid and of
// non-serious chemistry. Matching is described in folding.h: each query word finds the words
// it begins (codes only themselves), and an item is found when it holds every query word.
class SearchIndex {
public:
    struct Result {
        QList<Hit> hits;
        qsizetype total = 0; // hits there are, beyond the limit too
    };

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

    // The hits for `query`, at most `limit` of them (all when negative): first those found in
    // titles and names, then those found in texts, each part in the order of the sections.
    // Within a section, the items that hold the query words themselves, in any form, come
    // before those that hold only longer words beginning alike; otherwise items keep their
    // order.
    Result search(QStringView query, qsizetype limit = -1) const;

    // What the index holds, for an edition that runs the same search without this code (the
    // web edition's script): the items in the order of the hits, and every word of them,
    // folded and sorted, with where it occurs: (item << 1) | 1 in the names, | 0 in the body.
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
