// The handbook database on arbitrary bytes in a file: open it, open every table and read every
// field of every record, as the windows do. Each step either works or throws a numbered error;
// nothing crashes or hangs.
#include "input_file.h"

#include "content/db/database.h"
#include "content/runtime_error.h"

#include <cstdint>
#include <cstdlib>

using kolbix::RuntimeError;
using kolbix::db::Database;

namespace {

void readTable(Database &database, const QString &table)
{
    const auto records = database.openRecordSet(table);
    const QStringList fields = records->fieldNames();
    qint64 visited = 0;
    for (records->moveFirst(); !records->eof(); records->moveNext()) {
        ++visited;
        for (const QString &field : fields) {
            const QVariant value = records->value(field);
            try {
                if (records->text(field) != value.toString())
                    std::abort();
            } catch (const RuntimeError &error) {
                if (error.number != kolbix::err::InvalidUseOfNull || value.isValid())
                    std::abort();
            }
        }
    }
    records->moveLast();
    if (records->recordCount() != visited)
        std::abort();
    if (!fields.isEmpty())
        records->findFirst(QStringLiteral("[%1] like '*a*'").arg(fields.first()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kolbix::fuzz::InputFile::start(argc, argv);
    // No legacy helper lies there: a Jet signature ends in the numbered error at once.
    Database::setHelperDir(kolbix::fuzz::InputFile::folderPath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = kolbix::fuzz::InputFile::write(QStringLiteral("db.mdb"), data, size);
    try {
        const auto database = Database::openFile(path);
        for (const QString &table : database->tableNames()) {
            try {
                readTable(*database, table);
            } catch (const RuntimeError &) {
                // A damaged table is reported; the other tables are still read.
            }
        }
    } catch (const RuntimeError &) {
    }
    return 0;
}
