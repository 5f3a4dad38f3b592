#include "zip_container.h"

#include "content/runtime_error.h"

#include <QFileInfo>

#include <quazip.h>
#include <quazipfile.h>

namespace kolbix::workbook {

namespace {
// A sheet of tens of thousands of rows stays well below this; a member that claims more is
// a zip bomb or damage, not a handbook.
constexpr qint64 LargestMember = qint64(256) * 1024 * 1024;
} // namespace

ZipReader::ZipReader(const QString &path)
    : m_path(path)
    , m_zip(std::make_unique<QuaZip>(path))
{
    if (!QFileInfo(path).isFile())
        throw RuntimeError(err::FileNotFound,
                           QStringLiteral("File not found: '%1' does not exist.").arg(path));
    if (!m_zip->open(QuaZip::mdUnzip))
        damaged(QStringLiteral("it is not a spreadsheet saved as .ods or .xlsx"));
}

ZipReader::~ZipReader() = default;

bool ZipReader::contains(const QString &name) const
{
    return m_zip->setCurrentFile(name, QuaZip::csSensitive);
}

QByteArray ZipReader::read(const QString &name) const
{
    if (!m_zip->setCurrentFile(name, QuaZip::csSensitive))
        damaged(QStringLiteral("it has no part '%1'").arg(name));
    QuaZipFileInfo64 info;
    if (!m_zip->getCurrentFileInfo(&info) || qint64(info.uncompressedSize) > LargestMember)
        damaged(QStringLiteral("its part '%1' is too large").arg(name));
    QuaZipFile file(m_zip.get());
    if (!file.open(QIODevice::ReadOnly))
        damaged(QStringLiteral("its part '%1' cannot be unpacked").arg(name));
    QByteArray bytes = file.read(LargestMember + 1);
    if (bytes.size() > LargestMember)
        damaged(QStringLiteral("its part '%1' is too large").arg(name));
    file.close();
    if (file.getZipError() != UNZ_OK)
        damaged(QStringLiteral("its part '%1' is damaged").arg(name));
    return bytes;
}

void ZipReader::damaged(const QString &why) const
{
    throw RuntimeError(err::InvalidFileFormat,
                       QStringLiteral("Bad file format: '%1' cannot be read as a workbook (%2).")
                           .arg(m_path, why));
}

} // namespace kolbix::workbook
