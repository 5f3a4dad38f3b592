#pragma once

#include <QList>
#include <QString>

class QTextStream;

namespace kolbix::tool {

// One thing wrong with a handbook folder, said so that the person who installs or edits it
// can put it right: which part of the handbook, what is wrong and where, and what to do.
struct Finding {
    enum class Kind { Problem, Hint };
    Kind kind = Kind::Problem;
    QString section;
    QString what;
    QString fix;
};

// A file the program opens by a fixed name, in the folder's own backslash spelling.
struct FixedFile {
    enum class Kind { Document, Picture };
    Kind kind;
    QString section;
    QString literal;
};

// A field of a table the program reads.
struct FieldRule {
    const char16_t *name;
    bool notNull;
    const char16_t *pictureFolder; // the folder a picture-name field's file lies in
    bool latvianText = false;      // shown to pupils, so its spelling is checked
    bool whole = false;            // a whole number
};

struct TableRule {
    const char16_t *name;
    const char16_t *section;
    QList<FieldRule> fields;
    int maxRows; // 0: no limit
    // A handbook may go without it; its rows are checked by their own rules (the questions).
    bool optional = false;
};

// The tables the program reads, in the order the handbook keeps them.
const QList<TableRule> &handbookTables();

struct CheckResult {
    QString folder;
    QString database; // the database the program would open, or empty
    QString format;   // "SQLite 3", "Jet 4" ...
    QList<Finding> findings;
    bool checked = true; // false when the folder could not be checked at all

    qsizetype problems() const;
    // 0: whole, 1: has problems, 2: could not be checked.
    int exitStatus() const;
};

// Checks the handbook in `folder` the way the program uses it: the database, its tables, fields
// and rows, every picture a row names, every document and picture the program opens by a fixed
// name, and files that nothing uses. `database`, when given, is checked in place of the
// folder's db.mdb (a database about to replace it).
CheckResult checkHandbook(const QString &folder, const QList<FixedFile> &fixedFiles,
                          const QString &database = {});

// The files the program's windows open by fixed names.
QList<FixedFile> programFixedFiles();

void printReport(const CheckResult &result, QTextStream &out);

} // namespace kolbix::tool
