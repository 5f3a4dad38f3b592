// The workbook reader on arbitrary bytes in a file, as import reads what a teacher hands it:
// either sheets or the numbered error that names the file, never a crash, a hang or a
// sheet of a million padding rows held in memory.
#include "content/runtime_error.h"
#include "content/workbook/workbook.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Never destroyed: at exit Qt's own globals go first, and the application must not outlive them.
QCoreApplication *application = nullptr;
std::unique_ptr<QTemporaryDir> folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    application = new QCoreApplication(*argc, *argv);
    folder = std::make_unique<QTemporaryDir>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = folder->filePath(QStringLiteral("workbook.ods"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    try {
        for (const kolbix::workbook::Sheet &sheet : kolbix::workbook::read(path).sheets)
            for (const auto &row : sheet.rows)
                if (row.size() > 1 << 14)
                    std::abort();
    } catch (const kolbix::RuntimeError &error) {
        if (error.number != kolbix::err::InvalidFileFormat || !error.description.contains(path))
            std::abort();
    }
    return 0;
}
