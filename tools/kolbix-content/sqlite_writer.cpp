/*
 * Fills a SQLite file with tables inside one transaction. The constructor opens the file
 * read-write without creating it and starts the transaction; create() makes a table and prepares
 * its INSERT, insert() binds and runs that statement once per row, and finish() commits and
 * closes. Every SQLite failure goes through fail(), which throws with SQLite's own message.
 * Because m_insert is declared after m_db, it is finalized before the connection is closed when
 * the writer is destroyed.
 */
#include "sqlite_writer.h"

#include "content/runtime_error.h"

#include <sqlite3.h>

namespace kolbix::tool {

namespace {

QString quoted(const QString &identifier)
{
    // Doubles each quote inside the name and wraps it in quotes: a"b becomes "a""b".
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

void bind(sqlite3_stmt *statement, int index, const QVariant &value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, needed because the local byte arrays die at
    // the end of each case. Any type not listed, QString among them, is bound as UTF-8 text.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(statement, index);
        break;
    case QMetaType::Bool:
        sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                            SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

} // namespace

SqliteWriter::SqliteWriter(const QString &path, QString named)
    : m_named(std::move(named))
    , m_db(nullptr, &sqlite3_close)
    , m_insert(nullptr, &sqlite3_finalize)
{
    sqlite3 *db = nullptr;
    const int status = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The handle is kept even when opening fails, so that fail() can read its error message and
    // the deleter closes it.
    m_db.reset(db);
    if (status != SQLITE_OK)
        fail();
    run(QStringLiteral("BEGIN"));
}

SqliteWriter::~SqliteWriter() = default;

void SqliteWriter::create(const QString &table, const QList<std::pair<QString, QString>> &columns)
{
    // The previous table's statement is finalized before the next table is made.
    m_insert.reset();
    QStringList declared;
    for (const auto &[name, type] : columns)
        declared << (quoted(name) + u' ' + type).trimmed();
    run(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table), declared.join(u", ")));

    const QByteArray insert =
        QStringLiteral("INSERT INTO %1 VALUES (%2)")
            .arg(quoted(table), QStringList(columns.size(), QStringLiteral("?")).join(u", "))
            .toUtf8();
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare_v2(m_db.get(), insert.constData(), int(insert.size()), &prepared,
                           nullptr) != SQLITE_OK)
        fail();
    m_insert.reset(prepared);
}

void SqliteWriter::insert(const QVariantList &row)
{
    // SQLite numbers its parameters from 1.
    for (qsizetype i = 0; i < row.size(); ++i)
        bind(m_insert.get(), int(i) + 1, row[i]);
    if (sqlite3_step(m_insert.get()) != SQLITE_DONE)
        fail();
    // Reset lets the same statement run for the next row; each value is bound again then.
    sqlite3_reset(m_insert.get());
}

void SqliteWriter::finish()
{
    m_insert.reset();
    run(QStringLiteral("COMMIT"));
    // Ownership is released first so that the deleter does not close the connection a second time.
    if (sqlite3_close(m_db.release()) != SQLITE_OK)
        fail();
}

void SqliteWriter::run(const QString &sql)
{
    if (sqlite3_exec(m_db.get(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail();
}

void SqliteWriter::fail() const
{
    throw RuntimeError(err::PathFileAccessError,
                       QStringLiteral("Path/File access error: '%1' cannot be written (%2).")
                           .arg(m_named, QString::fromUtf8(sqlite3_errmsg(m_db.get()))));
}

} // namespace kolbix::tool
