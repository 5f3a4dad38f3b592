#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace kolbix::db {

class RecordSet;

// The handbook database "db.mdb", opened read-only. A SQLite 3 file is read directly; a legacy
// Jet 3/4 file is read by the kolbix-jet helper process, so that a damaged file can never hang
// or crash the program. Every failure is a RuntimeError naming the file, table or field.
class Database {
public:
    // Looks for "db.mdb" in the current directory, then in `applicationDir`.
    static std::unique_ptr<Database> open(const QString &applicationDir);
    // Opens the database at `path` itself (tools and tests).
    static std::unique_ptr<Database> openFile(const QString &path);

    virtual ~Database();

    const QString &path() const;

    // A dynaset over the whole table, in the table's stored order, standing on its first record.
    std::unique_ptr<RecordSet> openRecordSet(const QString &table);
    QStringList tableNames() const;

    // Ends the database and every record set opened on it.
    void close();

private:
    Database();
    struct State;
    std::shared_ptr<State> m_state;
    friend class RecordSet;
};

class RecordSet {
public:
    ~RecordSet();

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Moves by `rows` from the current record.
    void move(qint64 rows);

    bool bof() const;
    bool eof() const;

    // The records visited so far: after moveLast(), the number of records.
    qint64 recordCount() const;

    // Finds the first record, in stored order, matching `criterion`: a field, the word like and
    // a quoted pattern ("saturs like '*VISPĀRĪGIE*'"); '*' matches any run, '?' one character,
    // letter case is ignored. noMatch() tells whether one was found.
    void findFirst(const QString &criterion);
    bool noMatch() const;

    // The field's value on the current record; a null QVariant for Null.
    QVariant value(const QString &field) const;
    // The field's value as text; Null is error 94.
    QString text(const QString &field) const;

    QStringList fieldNames() const;

    void close();
};

} // namespace kolbix::db
