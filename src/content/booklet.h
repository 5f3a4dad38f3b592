#pragma once

#include <QList>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;

namespace kolbix::booklet {

// The sheet a pupil signs at the end of the printed rules, which the teacher collects.
extern const QString SignatureStatement;
// The lines under the statement, one to fill in each.
extern const QStringList SignatureLines;

struct RulesPage {
    int number;
    QString text;
};

struct ContentsLine {
    QString caption;
    int page; // the page the section begins on; 0 when the book has no such section
};

// The rules book for paper: its title and contents, every page in order, each on a sheet of its
// own (a page that does not fit flows on to the next sheet), and the signature sheet last.
std::unique_ptr<QTextDocument> rulesBooklet(const QString &title,
                                            const QList<ContentsLine> &contents,
                                            const QList<RulesPage> &pages);

// Lines to fill in by hand, each in a paragraph of its own `spaceBefore` below the last: a label
// and a line of underscores after it, all the lines ending at the same place.
void insertFillInLines(QTextCursor &cursor, const QStringList &labels, qreal spaceBefore);

// The type every printed sheet is set in: Times New Roman of `pointSize`.
QTextCharFormat face(qreal pointSize, bool bold);

// Prints `document` on `device`, paginated for its pages, with no sheet numbers of the printer's:
// a printed page carries the number of the handbook's page. A paragraph or table that fits on a
// sheet is not cut across two: it starts the next sheet. The document is laid out for the
// device in the doing, so it is printed once.
void print(QTextDocument &document, QPagedPaintDevice &device);

// Writes `document` to a PDF file at `path`, A4, paginated, titled with the document's title.
// The file appears only once it is whole: it is written under another name and renamed at the
// end. Throws RuntimeError naming the file when it cannot be written.
void writePdf(QTextDocument &document, const QString &path);

} // namespace kolbix::booklet
