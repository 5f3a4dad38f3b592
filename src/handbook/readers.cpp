#include "handbook/readers.h"

#include "content/content_root.h"
#include "content/db/database.h"
#include "content/rtf/rtf_reader.h"

namespace kolbix::handbook {

namespace {

// Every record of `table`, in its stored order, made into a value by `read`.
template <class T, class Read>
QList<T> readTable(db::Database &database, const QString &table, Read read)
{
    QList<T> rows;
    const auto rs = database.openRecordSet(table);
    for (; !rs->eof(); rs->moveNext())
        rows.append(read(*rs));
    return rows;
}

QString textOf(const db::RecordSet &rs, const QString &field)
{
    return rs.value(field).toString();
}

} // namespace

QList<Vessel> readVessels(db::Database &database)
{
    return readTable<Vessel>(database, QStringLiteral("trauki"), readVessel);
}

Vessel readVessel(const db::RecordSet &record)
{
    return Vessel{
        textOf(record, QStringLiteral("Nosaukums")), textOf(record, QStringLiteral("rus")),
        textOf(record, QStringLiteral("eng")),       textOf(record, QStringLiteral("apraksts")),
        textOf(record, QStringLiteral("Picture")),   textOf(record, QStringLiteral("Picture2"))};
}

QList<Spread> readRulesBook(db::Database &database)
{
    return readTable<Spread>(database, QStringLiteral("noteikumi"), [](const db::RecordSet &rs) {
        return Spread{rs.value(QStringLiteral("ID")).toLongLong(), textOf(rs, QStringLiteral("L")),
                      textOf(rs, QStringLiteral("R")), textOf(rs, QStringLiteral("saturs"))};
    });
}

QList<Symbol> readSymbols(db::Database &database, const SymbolGroup &group)
{
    return readTable<
        Symbol>(database, QString::fromUtf16(group.table), [](const db::RecordSet &rs) {
        return Symbol{textOf(rs, QStringLiteral("simbols")), textOf(rs, QStringLiteral("nozime"))};
    });
}

QString readDocumentText(const ContentRoot &content, QStringView literal)
{
    return rtf::readText(content.path(literal));
}

} // namespace kolbix::handbook
