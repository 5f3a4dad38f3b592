// The workbook reader on arbitrary bytes in a file, as import reads what a teacher hands it:
// either sheets or the numbered error that names the file, never a crash, a hang or a
// sheet of a million padding rows held in memory.
#include "input_file.h"

#include "content/runtime_error.h"
#include "content/workbook/workbook.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kolbix::fuzz::InputFile::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = kolbix::fuzz::InputFile::write(QStringLiteral("workbook.ods"), data, size);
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
