// The whole RTF reader on arbitrary bytes: parser, pictures and the QTextDocument built from
// them, laid out as the view would lay it out.
#include "content/rtf/rtf_reader.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>

#include <sanitizer/lsan_interface.h>

#include <cstdint>

namespace {

// Never destroyed: at exit Qt's own globals go first, and the application must not outlive them.
QGuiApplication *application = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto document = kolbix::rtf::readBytes(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    {
        // Laying out reaches fontconfig through Qt's font matching, which keeps what it finds
        // for the life of the process, and Qt 6.4 drops the patterns of the fallback fonts it
        // tries without freeing them. The reader's own allocations, made above, stay checked.
        __lsan::ScopedDisabler layout;
        document->setTextWidth(600);
        document->documentLayout()->documentSize();
    }
    return 0;
}
