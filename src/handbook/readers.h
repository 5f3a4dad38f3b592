#pragma once

#include "handbook/tables.h"

#include <QList>
#include <QString>

namespace kolbix {

class ContentRoot;
namespace db {
class Database;
class RecordSet;
} // namespace db

namespace handbook {

// Readers of the handbook's content as plain values, for those who read the whole handbook
// at once (its check, its search, its other editions) rather than record by record as the
// windows do. Each reads afresh and throws the RuntimeError the database or the file gives;
// a Null is read as an empty text.

// A record of "trauki".
struct Vessel {
    QString name;
    QString russian;
    QString english;
    QString description;
    QString picture;  // in VesselPictures
    QString enlarged; // in EnlargedVesselPictures
};
QList<Vessel> readVessels(db::Database &database);
// The vessel of `record`'s current record.
Vessel readVessel(const db::RecordSet &record);

// A record of "noteikumi": one spread of the rules book.
struct Spread {
    qint64 id = 0; // gives the pages 2 id - 1 and 2 id
    QString left;
    QString right;
    QString heading; // "saturs": the heading of a section that begins here, if any
};
QList<Spread> readRulesBook(db::Database &database);

// A row of a symbol table; its position is its slot.
struct Symbol {
    QString picture; // in SymbolPictures
    QString meaning;
};
QList<Symbol> readSymbols(db::Database &database, const SymbolGroup &group);

// The words of the document at `literal` under `content`.
QString readDocumentText(const ContentRoot &content, QStringView literal);

} // namespace handbook
} // namespace kolbix
