// For targets whose code under test reads a file by name: each input is written into one file
// in a temporary folder of the target's own, in place of the one before.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace kolbix::fuzz {

class InputFile {
public:
    // Called from LLVMFuzzerInitialize.
    static void start(int *argc, char ***argv)
    {
        // Never destroyed: at exit Qt's own globals go first, and the application must not
        // outlive them.
        new QCoreApplication(*argc, *argv);
        folder = new QTemporaryDir;
    }

    static QString folderPath() { return folder->path(); }

    // Writes `data` into the file `name` and returns its path.
    static QString write(const QString &name, const uint8_t *data, size_t size)
    {
        const QString path = folder->filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
        return path;
    }

private:
    static inline QTemporaryDir *folder = nullptr;
};

} // namespace kolbix::fuzz
