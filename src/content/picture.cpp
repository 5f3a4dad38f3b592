#include "content/picture.h"

#include "content/runtime_error.h"

#include <QFileInfo>
#include <QImageReader>

namespace kolbix {

QImage loadPicture(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        throw RuntimeError(
            err::FileNotFound,
            QStringLiteral("File not found: '%1' names a folder, not a picture").arg(path));
    if (!info.exists())
        throw RuntimeError(err::FileNotFound, QStringLiteral("File not found: '%1'").arg(path));

    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        throw RuntimeError(
            err::InvalidPicture,
            QStringLiteral("Invalid picture: '%1' (%2)").arg(path, reader.errorString()));
    return image;
}

} // namespace kolbix
