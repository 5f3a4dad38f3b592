// The picture loader on arbitrary bytes in a file, as the windows read pictures: either a
// picture or the numbered invalid-picture error, never a crash or a hang.
#include "content/picture.h"
#include "content/runtime_error.h"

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
    const QString path = folder->filePath(QStringLiteral("picture.gif"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    try {
        if (kolbix::loadPicture(path).isNull())
            std::abort();
    } catch (const kolbix::RuntimeError &error) {
        if (error.number != kolbix::err::InvalidPicture || !error.description.contains(path))
            std::abort();
    }
    return 0;
}
