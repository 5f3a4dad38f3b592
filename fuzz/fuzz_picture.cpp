// The picture loader on arbitrary bytes in a file, as the windows read pictures: either a
// picture or the numbered invalid-picture error, never a crash or a hang.
#include "input_file.h"

#include "content/picture.h"
#include "content/runtime_error.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kolbix::fuzz::InputFile::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = kolbix::fuzz::InputFile::write(QStringLiteral("picture.gif"), data, size);
    try {
        if (kolbix::loadPicture(path).isNull())
            std::abort();
    } catch (const kolbix::RuntimeError &error) {
        if (error.number != kolbix::err::InvalidPicture || !error.description.contains(path))
            std::abort();
    }
    return 0;
}
