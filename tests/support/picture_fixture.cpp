#include "support/picture_fixture.h"

#include <QBuffer>
#include <QImage>

namespace kolbix::test {

QByteArray png(QSize size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        qFatal("cannot encode a %dx%d test picture", size.width(), size.height());
    return bytes;
}

} // namespace kolbix::test
