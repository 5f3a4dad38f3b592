#include "commands.h"

#include "content/db/database.h"

#include <QTextStream>

namespace kolbix::tool {

namespace {

// One value on one line: tabs, line breaks and backslashes escaped, so that every row stays a
// line and Null (\N) cannot be confused with a text.
QString cellText(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("\\N");
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("\\x") + QString::fromLatin1(value.toByteArray().toHex());
    QString text = value.toString();
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\t', QStringLiteral("\\t"));
    text.replace(u'\n', QStringLiteral("\\n"));
    text.replace(u'\r', QStringLiteral("\\r"));
    return text;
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

} // namespace kolbix::tool
