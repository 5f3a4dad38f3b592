#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace kolbix::tool {

// Writes tables into a new SQLite file in one transaction, failing with a RuntimeError (75)
// that names `named`, the file the user asked for.
class SqliteWriter {
public:
    SqliteWriter(const QString &path, QString named);
    ~SqliteWriter();
    Q_DISABLE_COPY_MOVE(SqliteWriter)

    // Creates `table` with `columns`, each a name and its declaration ("TEXT NOT NULL"), and
    // makes it the table insert() fills.
    void create(const QString &table, const QList<std::pair<QString, QString>> &columns);
    // A row of the table last created, a value for each column: a null QVariant for Null, a
    // bool, a whole number, a double, a QByteArray or text.
    void insert(const QVariantList &row);
    void finish();

private:
    void run(const QString &sql);
    [[noreturn]] void fail() const;

    QString m_named;
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> m_db;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> m_insert;
};

} // namespace kolbix::tool
