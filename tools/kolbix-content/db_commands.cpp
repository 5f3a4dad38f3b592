#include "commands.h"
#include "sqlite_writer.h"

#include "content/db/database.h"
#include "content/runtime_error.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextStream>

#include <memory>

namespace kolbix::tool {

namespace {

// One value on one line: tabs, line breaks and backslashes escaped, so that every row stays a
// line and Null (\N) cannot be confused with a text.
QString cellText(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("\\N");
    // Yes/No as SQLite keeps it and mdb-export prints it.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("\\x") + QString::fromLatin1(value.toByteArray().toHex());
    QString text = value.toString();
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\t', QStringLiteral("\\t"));
    text.replace(u'\n', QStringLiteral("\\n"));
    text.replace(u'\r', QStringLiteral("\\r"));
    return text;
}

[[noreturn]] void cannotWrite(const QString &path, const QString &why)
{
    throw RuntimeError(
        err::PathFileAccessError,
        QStringLiteral("Path/File access error: '%1' cannot be written (%2).").arg(path, why));
}

} // namespace

int listTables(const QStringList &arguments)
{
    const auto db = db::Database::openFile(arguments[0]);
    QTextStream out(stdout);
    for (const QString &table : db->tableNames())
        out << table << '\n';
    return 0;
}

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
    if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
        return refuse("already exists");

    const auto source = db::Database::openFile(arguments[0]);
    // Written under another name beside the target and renamed once whole, so that a failure
    // leaves no half-written database behind.
    QTemporaryFile part(target + QStringLiteral(".XXXXXX"));
    if (!part.open())
        cannotWrite(target, part.errorString());
    part.close();
    SqliteWriter writer(part.fileName(), target);
    for (const QString &table : source->tableNames()) {
        const auto rs = source->openRecordSet(table);
        const QStringList fields = rs->fieldNames();
        const QStringList types = rs->fieldTypes();
        QList<std::pair<QString, QString>> columns;
        for (qsizetype i = 0; i < fields.size(); ++i)
            columns.append({fields[i], types.value(i)});
        writer.create(rs->tableName(), columns);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QVariantList row;
            for (const QString &field : fields)
                row << rs->value(field);
            writer.insert(row);
        }
    }
    writer.finish();
    if (!part.rename(target))
        return refuse("appeared while it was written");
    part.setAutoRemove(false);
    return 0;
}

} // namespace kolbix::tool
