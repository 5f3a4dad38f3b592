/*
 * Implements three database subcommands: listing a database's tables, dumping one table as
 * tab-separated text, and converting a whole database into a new SQLite file. All three open the
 * source with db::Database::openFile and take the source path as the first argument. Dumping
 * escapes each cell through cellText so that every record stays on one output line. Converting
 * passes every table through SqliteWriter, which creates the table, inserts its rows with one
 * prepared statement and commits everything in a single transaction before the file is renamed
 * into place.
 */
#include "commands.h"

#include "content/db/database.h"
#include "content/runtime_error.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextStream>

#include <memory>

#include <sqlite3.h>

namespace kolbix::tool {

namespace {

// One value on one line: tabs, line breaks and backslashes escaped, so that every row stays a
// line and Null (\N) cannot be confused with a text.
QString cellText(const QVariant &value)
{
    // An invalid QVariant stands for Null and prints as \N. Escaped text can never produce \N,
    // because every real backslash is doubled below.
    if (!value.isValid())
        return QStringLiteral("\\N");
    // Yes/No as SQLite keeps it and mdb-export prints it.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Bytes print as \x followed by lowercase hex, so the bytes 0x01 0xAB become \x01ab.
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("\\x") + QString::fromLatin1(value.toByteArray().toHex());
    QString text = value.toString();
    // The backslash must be doubled first. Done after the other replacements, it would also double
    // the backslashes they introduce, so a tab would come out as \\t.
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\t', QStringLiteral("\\t"));
    text.replace(u'\n', QStringLiteral("\\n"));
    text.replace(u'\r', QStringLiteral("\\r"));
    return text;
}

// Both callers pass the target the user named, so errors show that path and not the temporary
// file's path.
[[noreturn]] void cannotWrite(const QString &path, const QString &why)
{
    throw RuntimeError(
        err::PathFileAccessError,
        QStringLiteral("Path/File access error: '%1' cannot be written (%2).").arg(path, why));
}

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Quotes a SQLite identifier and doubles any quote inside it, so names with spaces or quotes still
// parse; a"b becomes "a""b".
QString quoted(const QString &identifier)
{
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Writes the tables of a database into a new SQLite file, failing with a RuntimeError that
// names the file.
class SqliteWriter {
public:
    // The file is opened without a create flag, so the path must already exist, as the temporary
    // file in convertDatabase does. The handle is stored before the status is checked, so even a
    // failed open is closed by the deleter and fail() can read its message.
    SqliteWriter(const QString &path, QString named)
        : m_named(std::move(named))
    {
        sqlite3 *db = nullptr;
        const int status = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        m_db.reset(db);
        if (status != SQLITE_OK)
            fail();
        // Everything copied stays inside one transaction until finish() commits it.
        run(QStringLiteral("BEGIN"));
    }

    void copy(db::RecordSet &rs)
    {
        const QStringList fields = rs.fieldNames();
        const QStringList types = rs.fieldTypes();
        QStringList columns;
        for (qsizetype i = 0; i < fields.size(); ++i)
            columns << (quoted(fields[i]) + u' ' + types.value(i)).trimmed();
        run(QStringLiteral("CREATE TABLE %1 (%2)")
                .arg(quoted(rs.tableName()), columns.join(u", ")));

        // One placeholder per field, so three fields give VALUES (?, ?, ?). The statement is
        // prepared once and reused for every row.
        const QByteArray insert =
            QStringLiteral("INSERT INTO %1 VALUES (%2)")
                .arg(quoted(rs.tableName()),
                     QStringList(fields.size(), QStringLiteral("?")).join(u", "))
                .toUtf8();
        sqlite3_stmt *prepared = nullptr;
        if (sqlite3_prepare_v2(m_db.get(), insert.constData(), int(insert.size()), &prepared,
                               nullptr) != SQLITE_OK)
            fail();
        const Statement statement(prepared, &sqlite3_finalize);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // SQLite numbers bind parameters from 1, hence i + 1.
            for (qsizetype i = 0; i < fields.size(); ++i)
                bind(statement.get(), int(i) + 1, rs.value(fields[i]));
            if (sqlite3_step(statement.get()) != SQLITE_DONE)
                fail();
            // Reset makes the statement ready for the next row. Old bindings need no clearing,
            // because every column is bound again for each row.
            sqlite3_reset(statement.get());
        }
    }

    void finish()
    {
        run(QStringLiteral("COMMIT"));
        // release() hands the handle to this explicit close, so the deleter does not close it a
        // second time.
        if (sqlite3_close(m_db.release()) != SQLITE_OK)
            fail();
    }

private:
    // Maps each QVariant type to the matching SQLite binding. Invalid values become NULL, and any
    // type not listed is bound as UTF-8 text. SQLITE_TRANSIENT makes SQLite copy the bytes, which
    // is needed because the local QByteArray dies at the end of the case.
    static void bind(sqlite3_stmt *statement, int index, const QVariant &value)
    {
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            sqlite3_bind_null(statement, index);
            break;
        case QMetaType::Bool:
            sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0);
            break;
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

    // Runs a statement that returns no rows; any status other than SQLITE_OK throws through
    // fail().
    void run(const QString &sql)
    {
        if (sqlite3_exec(m_db.get(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            fail();
    }

    // Reports the connection's last SQLite error message against the target name.
    [[noreturn]] void fail() const
    {
        cannotWrite(m_named, QString::fromUtf8(sqlite3_errmsg(m_db.get())));
    }

    // The path shown in errors, which differs from the temporary file actually written.
    QString m_named;
    Connection m_db{nullptr, &sqlite3_close};
};

} // namespace

int listTables(const QStringList &arguments)
{
    const auto db = db::Database::openFile(arguments[0]);
    QTextStream out(stdout);
    for (const QString &table : db->tableNames())
        out << table << '\n';
    return 0;
}

// The first line holds the field names. Each later line holds one record's escaped cells in the
// same field order, separated by tabs.
int dumpTable(const QStringList &arguments)
{
    const auto db = db::Database::openFile(arguments[0]);
    const auto rs = db->openRecordSet(arguments[1]);
    const QStringList fields = rs->fieldNames();
    QTextStream out(stdout);
    out << fields.join(u'\t') << '\n';
    for (; !rs->eof(); rs->moveNext()) {
        QStringList cells;
        for (const QString &field : fields)
            cells << cellText(rs->value(field));
        out << cells.join(u'\t') << '\n';
    }
    return 0;
}

int convertDatabase(const QStringList &arguments)
{
    const QString &target = arguments[1];
    const auto refuse = [&](const char *why) {
        QTextStream(stderr) << "kolbix-content: '" << target << "' " << why
                            << "; convert writes a new file only.\n";
        return 1;
    };
    // Refuses to overwrite, returning 1 before the source is even opened. isSymLink also catches a
    // dangling link, for which exists() is false.
    if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
        return refuse("already exists");

    const auto source = db::Database::openFile(arguments[0]);
    // Written under another name beside the target and renamed once whole, so that a failure
    // leaves no half-written database behind.
    QTemporaryFile part(target + QStringLiteral(".XXXXXX"));
    // Opening creates the temporary file. It is closed again so that SQLite can open the same path
    // itself.
    if (!part.open())
        cannotWrite(target, part.errorString());
    part.close();
    SqliteWriter writer(part.fileName(), target);
    for (const QString &table : source->tableNames())
        writer.copy(*source->openRecordSet(table));
    writer.finish();
    // QFile::rename does not replace an existing file, so a target that appeared during the
    // conversion makes this fail. The temporary file is then removed on destruction.
    if (!part.rename(target))
        return refuse("appeared while it was written");
    // Keeps the renamed file; otherwise the QTemporaryFile destructor would delete it.
    part.setAutoRemove(false);
    return 0;
}

} // namespace kolbix::tool
