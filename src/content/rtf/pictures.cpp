#include "content/rtf/pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>

namespace kolbix::rtf {

namespace {

// Far beyond any picture in a handbook page; a header claiming more is damaged or hostile.
constexpr qint64 MaxPixels = 40'000'000;
constexpr double MaxSide = 8000;

quint32 u32(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

quint16 u16(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

// A device-independent bitmap (header, colours, pixels) made into a BMP file by putting the
// file header in front of it.
QByteArray bmpFromDib(const QByteArray &dib)
{
    if (dib.size() < 16)
        return {};
    const quint32 headerSize = u32(dib, 0);
    quint32 colors = 0;
    quint32 masks = 0;
    if (headerSize == 12) {
        const quint16 bits = u16(dib, 10);
        colors = bits <= 8 ? (1u << bits) * 3 : 0;
    } else if (headerSize >= 40 && dib.size() >= 40) {
        const quint16 bits = u16(dib, 14);
        const quint32 compression = u32(dib, 16);
        const quint32 used = u32(dib, 32);
        if (used > 0 && used <= 256)
            colors = used * 4;
        else if (bits <= 8)
            colors = (1u << bits) * 4;
        if (headerSize == 40 && (compression == 3 || compression == 6))
            masks = compression == 3 ? 12 : 16;
    } else {
        return {};
    }
    QByteArray bmp;
    bmp.reserve(dib.size() + 14);
    bmp.append("BM");
    const auto put32 = [&bmp](quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        bmp.append(bytes, 4);
    };
    put32(quint32(dib.size() + 14));
    put32(0);
    put32(14 + headerSize + colors + masks);
    bmp.append(dib);
    return bmp;
}

// The largest bitmap a Windows metafile draws, as a BMP file.
QByteArray bitmapInWmf(const QByteArray &wmf)
{
    qsizetype at = 0;
    if (wmf.size() >= 22 && u32(wmf, 0) == 0x9AC6CDD7)
        at = 22;
    if (wmf.size() < at + 18)
        return {};
    at += qsizetype(u16(wmf, at + 2)) * 2;
    QByteArray best;
    qint64 bestArea = 0;
    while (at + 6 <= wmf.size()) {
        const qint64 size = qint64(u32(wmf, at)) * 2;
        const quint16 function = u16(wmf, at + 4);
        if (size < 6 || at + size > wmf.size() || function == 0)
            break;
        qsizetype dib = 0;
        switch (function) {
        case 0x0F43:
            dib = 28;
            break; // StretchDIB
        case 0x0B41:
            dib = 26;
            break; // DIBStretchBlt
        case 0x0940:
            dib = 22;
            break; // DIBBitBlt
        case 0x0D33:
            dib = 24;
            break; // SetDIBToDevice
        default:
            break;
        }
        if (dib > 0 && dib + 40 <= size) {
            const QByteArray bmp = bmpFromDib(wmf.mid(at + dib, size - dib));
            if (bmp.size() >= 14 + 40) {
                const qint64 area = qAbs(qint64(qint32(u32(bmp, 18))) * qint32(u32(bmp, 22)));
                if (area > bestArea) {
                    bestArea = area;
                    best = bmp;
                }
            }
        }
        at += size;
    }
    return best;
}

// The largest bitmap an enhanced metafile draws, as a BMP file.
QByteArray bitmapInEmf(const QByteArray &emf)
{
    QByteArray best;
    qint64 bestArea = 0;
    qsizetype at = 0;
    while (at + 8 <= emf.size()) {
        const quint32 type = u32(emf, at);
        const qint64 size = u32(emf, at + 4);
        if (size < 8 || at + size > emf.size() || type == 14) // 14 ends the file
            break;
        qsizetype fields = 0;
        if (type == 80 || type == 81) // SetDIBitsToDevice, StretchDIBits
            fields = 48;
        else if (type == 76 || type == 77) // BitBlt, StretchBlt
            fields = 84;
        if (fields > 0 && fields + 16 <= size) {
            const qint64 infoAt = u32(emf, at + fields);
            const qint64 infoSize = u32(emf, at + fields + 4);
            const qint64 bitsAt = u32(emf, at + fields + 8);
            const qint64 bitsSize = u32(emf, at + fields + 12);
            if (infoSize >= 40 && infoAt + infoSize <= size && bitsAt + bitsSize <= size &&
                bitsSize > 0) {
                const QByteArray dib =
                    emf.mid(at + infoAt, infoSize) + emf.mid(at + bitsAt, bitsSize);
                const QByteArray bmp = bmpFromDib(dib);
                if (!bmp.isEmpty()) {
                    const qint64 area = qAbs(qint64(qint32(u32(dib, 4))) * qint32(u32(dib, 8)));
                    if (area > bestArea) {
                        bestArea = area;
                        best = bmp;
                    }
                }
            }
        }
        at += size;
    }
    return best;
}

QImage readImage(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPixels)
        return {};
    return reader.read();
}

} // namespace

PictureImage decodePicture(const Picture &picture)
{
    PictureImage result;
    switch (picture.kind) {
    case Picture::Dib:
        result.image = readImage(bmpFromDib(picture.data));
        break;
    case Picture::Wmf:
        result.image = readImage(bitmapInWmf(picture.data));
        break;
    case Picture::Emf:
        result.image = readImage(bitmapInEmf(picture.data));
        break;
    case Picture::Png:
    case Picture::Jpeg:
    case Picture::Unknown:
        result.image = readImage(picture.data);
        break;
    }

    const double scaleX = picture.scaleX > 0 ? picture.scaleX / 100.0 : 1.0;
    const double scaleY = picture.scaleY > 0 ? picture.scaleY / 100.0 : 1.0;
    QSizeF size;
    if (picture.goalWidth > 0 && picture.goalHeight > 0)
        size = QSizeF(picture.goalWidth / 15.0, picture.goalHeight / 15.0);
    else if (!result.image.isNull() && picture.kind != Picture::Wmf && picture.kind != Picture::Emf)
        size = result.image.size();
    else if (picture.width > 0 && picture.height > 0) // hundredths of a millimetre
        size = QSizeF(picture.width * 96 / 2540.0, picture.height * 96 / 2540.0);
    else if (!result.image.isNull())
        size = result.image.size();
    result.size = QSizeF(std::clamp(size.width() * scaleX, 1.0, MaxSide),
                         std::clamp(size.height() * scaleY, 1.0, MaxSide));
    return result;
}

} // namespace kolbix::rtf
