#pragma once

#include <QString>
#include <QStringList>

namespace kolbix {

class ContentRoot;
namespace db {
class Database;
}

namespace web {

// Writes the handbook's web edition into one ZIM file for Kiwix: every file of the site, the
// start page as the main page, the metadata Kiwix shows in its library, and libzim's full-text
// and title indexes. The file appears under its name only once it is whole.
class ZimWriter {
public:
    ZimWriter(const ContentRoot &content, db::Database *database, QString out);

    // Throws a RuntimeError when the site cannot be written or the ZIM file cannot be made.
    void write();

    // What had to be left out of the site, as SiteWriter::leftOut() names it.
    const QStringList &leftOut() const { return m_leftOut; }

    // The MIME type a file of the site is served with, told by its name.
    static QString mimeType(const QString &fileName);
    // The text of a page's <title>, its character references resolved; empty when it has none.
    static QString pageTitle(const QByteArray &html);
    // What of a page Kiwix's full-text search indexes: the text of its content, without the
    // lists of links a section repeats on each of its pages.
    static QString pageText(const QString &html);

private:
    const ContentRoot &m_content;
    db::Database *m_database;
    QString m_out;
    QStringList m_leftOut;
};

} // namespace web
} // namespace kolbix
