#pragma once

#include "handbook/questions.h"
#include "handbook/readers.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QDate;
class QTextDocument;

namespace kolbix {

class ContentRoot;

namespace handbook::printout {

// The handbook on paper: what a window prints with Ctrl+P and what kolbix-content pdf writes,
// built here alone so that the two cannot differ. Each builder reads its files afresh and
// returns a document ready for booklet::print() or booklet::writePdf(), its title set.
// Pictures are set at a size in millimetres whatever the printer's resolution, keeping their
// proportions; a picture that is missing or cannot be read leaves a line of text naming it in
// its place. A document or table that cannot be read throws the RuntimeError that names it.

// A handbook document under its title, with the picture at `picture` (a content literal) above
// it when one is given: a method, a first-aid or non-serious topic, a letter-code document.
std::unique_ptr<QTextDocument> document(const ContentRoot &content, const QString &title,
                                        QStringView document, QStringView picture = {});

// A vessel's card: its Latvian, Russian and English names, its picture and its description,
// kept on one sheet.
std::unique_ptr<QTextDocument> vesselCard(const ContentRoot &content, const Vessel &vessel);

// A symbol group: its caption, then every symbol's picture beside its meaning, in slot order.
std::unique_ptr<QTextDocument> symbolGroup(const ContentRoot &content, const SymbolGroup &group,
                                           const QList<Symbol> &symbols);

// The rules book as a booklet: contents, every page in order, the signature sheet last.
std::unique_ptr<QTextDocument> rulesBook(const QList<Spread> &spreads);

// The safety test on paper for a class: a header to fill in (name, class, date) with the test's
// number (its seed), every question with its picture and its answers lettered, each with a box
// to tick, and the answer key for the teacher on a sheet of its own, with the number again.
std::unique_ptr<QTextDocument> safetyTest(const ContentRoot &content, const SafetyTest &test);

// The letter of the answer at `index`: A, B, C ...
QChar answerLetter(int index);

// What a pupil who passed the safety test takes to the teacher: the name, class, date, score and
// the test's number, with lines for the pupil's and the teacher's signatures.
std::unique_ptr<QTextDocument> certificate(const QString &name, const QString &form,
                                           const QDate &date, const Score &score, quint32 seed);

// A whole section for handing out.
enum class Book {
    Rules,    // the rules booklet
    Vessels,  // every vessel's card, in the list's order
    Methods,  // every method with its picture, in the menu's order
    Symbols,  // every symbol group with its symbols and meanings
    FirstAid, // every first-aid topic, in the order the window lists them
};

// The book kolbix-content names `name` ("rules", "vessels", "methods", "symbols",
// "first-aid"), if any.
std::optional<Book> bookNamed(QStringView name);

// The whole of `book` from the handbook under `content`, whose database is its db.mdb. A book
// is handed out from a handbook that may come from elsewhere, so it keeps to the handbook's
// folder: a picture or document whose name leads outside it is treated as missing. Each
// picture left out, for whatever reason, is named in `leftOut` when it is given.
std::unique_ptr<QTextDocument> book(Book book, const ContentRoot &content,
                                    QStringList *leftOut = nullptr);

} // namespace handbook::printout
} // namespace kolbix
