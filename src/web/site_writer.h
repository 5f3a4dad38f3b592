#pragma once

#include "handbook/readers.h"
#include "handbook/sections.h"
#include "web/html.h"
#include "web/page_template.h"

#include <QDir>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace kolbix {

class ContentRoot;
namespace db {
class Database;
}
namespace handbook {
class SearchIndex;
}

namespace web {

// Writes the handbook under a content root as a static web site: a page for every place a
// pupil can reach in the program, the pictures as they are, the documents as HTML by the
// program's own reader, the look and scripts, and the search index. What cannot be read is
// left out of the site (and named in leftOut()) as the search leaves it out, so that one
// damaged file does not cost the school the whole site; so is a picture or document whose
// name leads outside the handbook folder. Every text from the handbook is escaped (see Html).
// It writes into `out` as it goes: writeWholeFolder() makes the site appear only when whole.
class SiteWriter {
public:
    SiteWriter(const ContentRoot &content, db::Database *database, const QString &out);

    // Throws a RuntimeError when the site's own folder cannot be written.
    void write();

    const QStringList &leftOut() const { return m_leftOut; }

    // The page that shows `place`, relative to the site's folder.
    static QString pageOf(const handbook::Place &place);

private:
    struct Page;
    struct ContentsLine;

    void writeStart();
    void writeVessels();
    void writeMethods();
    void writeRulesBook();
    void writeRulesContents(const QList<handbook::Spread> &spreads,
                            const QList<ContentsLine> &contents);
    void writeSpread(const QList<handbook::Spread> &spreads, int i);
    void writeRulesBooklet(const QList<handbook::Spread> &spreads,
                           const QList<ContentsLine> &contents);
    void writeSymbols();
    void writeTopics(handbook::Section section);
    void writeAbout();
    void writeSearch();
    void writeTests();
    void writeStatement();
    void writeSearchIndex(const handbook::SearchIndex &index);
    void writeLook();

    void writePage(const Page &page);
    // Names what the site goes without, once however many pages miss it.
    void leaveOut(const QString &why);
    void writeFile(const QString &name, const QByteArray &bytes);
    // Copies the picture at `literal` + `field` into the site and gives its <img>, or nothing
    // when there is none or it cannot be read.
    Html picture(QStringView literal, QStringView field, const QString &alt);
    // The picture, with a link to its enlarged form when there is one, as a figure.
    Html thumbnail(QStringView literal, QStringView field, QStringView enlarged,
                   QStringView enlargedField, const QString &alt);
    // The site's address of the copied picture, or an empty text.
    QString copyPicture(QStringView literal, QStringView field);
    // The document at `literal` as HTML; with `phoneLinks`, telephone numbers can be called.
    Html document(QStringView literal, bool phoneLinks);
    // The path of a picture or document the handbook names, or nothing (and it is named in
    // leftOut()) when the name leads outside the handbook folder.
    std::optional<QString> contentPath(QStringView literal, QStringView field, const QString &kind);
    template <class Read> bool readTable(Read &&read);

    const ContentRoot &m_content;
    db::Database *m_database;
    QDir m_out;
    PageTemplate m_frame;
    QSet<QString> m_copied;
    QStringList m_leftOut;
};

} // namespace web
} // namespace kolbix
