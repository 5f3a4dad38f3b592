#include "gif_writer.h"

#include <gif_lib.h>

#include <QFile>
#include <QHash>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace kolbix::handbook {

namespace {

struct Colour {
    int rgb[3];
    qint64 count;
};

// A box of the median cut: a run of `colours`, split along its widest channel.
struct Box {
    std::vector<Colour>::iterator begin, end;

    int widestChannel(int *range) const
    {
        int best = 0;
        *range = -1;
        for (int c = 0; c < 3; ++c) {
            const auto [lo, hi] = std::minmax_element(
                begin, end, [c](const Colour &a, const Colour &b) { return a.rgb[c] < b.rgb[c]; });
            if (hi->rgb[c] - lo->rgb[c] > *range) {
                *range = hi->rgb[c] - lo->rgb[c];
                best = c;
            }
        }
        return best;
    }

    QRgb average() const
    {
        qint64 sum[3] = {0, 0, 0};
        qint64 n = 0;
        for (auto it = begin; it != end; ++it) {
            for (int c = 0; c < 3; ++c)
                sum[c] += qint64(it->rgb[c]) * it->count;
            n += it->count;
        }
        return qRgb(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n),
                    int((sum[2] + n / 2) / n));
    }
};

std::vector<QRgb> medianCut(std::vector<Colour> colours, int maxColours)
{
    std::vector<Box> boxes{{colours.begin(), colours.end()}};
    while (int(boxes.size()) < maxColours) {
        // Split the box with the widest spread; boxes of one colour cannot split.
        int bestBox = -1, bestRange = 0, bestChannel = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            int range = 0;
            const int channel = boxes[i].widestChannel(&range);
            if (range > bestRange) {
                bestRange = range;
                bestBox = i;
                bestChannel = channel;
            }
        }
        if (bestBox < 0)
            break;
        Box &box = boxes[bestBox];
        std::sort(box.begin, box.end, [c = bestChannel](const Colour &a, const Colour &b) {
            return a.rgb[c] < b.rgb[c];
        });
        // Split at the weighted median, keeping at least one colour on each side.
        qint64 total = 0;
        for (auto it = box.begin; it != box.end; ++it)
            total += it->count;
        qint64 seen = 0;
        auto split = box.begin;
        while (split + 1 != box.end && seen + split->count <= total / 2)
            seen += (split++)->count;
        if (split == box.begin)
            ++split;
        const Box upper{split, box.end};
        box.end = split;
        boxes.push_back(upper);
    }
    std::vector<QRgb> palette;
    for (const Box &box : boxes)
        palette.push_back(box.average());
    return palette;
}

int nearest(const std::vector<QRgb> &palette, QRgb colour)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < int(palette.size()); ++i) {
        const int dr = qRed(palette[i]) - qRed(colour);
        const int dg = qGreen(palette[i]) - qGreen(colour);
        const int db = qBlue(palette[i]) - qBlue(colour);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

struct GifCloser {
    void operator()(GifFileType *gif) const { EGifCloseFile(gif, nullptr); }
};

} // namespace

QString writeGif(const QImage &source, const QString &path)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    auto opaque = [](QRgb pixel) { return qAlpha(pixel) >= 128; };

    QHash<QRgb, qint64> histogram;
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (opaque(line[x]))
                ++histogram[line[x] | 0xff000000u];
    }
    std::vector<Colour> colours;
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        colours.push_back({{qRed(it.key()), qGreen(it.key()), qBlue(it.key())}, it.value()});

    std::vector<QRgb> palette = colours.empty() ? std::vector<QRgb>{qRgb(255, 255, 255)}
                                                : medianCut(std::move(colours), 255);
    const int transparent = int(palette.size());
    palette.push_back(qRgb(255, 255, 255));

    int bits = 1;
    while ((1 << bits) < int(palette.size()))
        ++bits;
    std::vector<GifColorType> entries(std::size_t(1) << bits, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        entries[i] = {GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                      GifByteType(qBlue(palette[i]))};

    QHash<QRgb, int> indexOf;
    std::vector<GifByteType> pixels(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            int index = transparent;
            if (opaque(line[x])) {
                const QRgb colour = line[x] | 0xff000000u;
                auto found = indexOf.constFind(colour);
                if (found == indexOf.cend())
                    found = indexOf.insert(colour, nearest(palette, colour));
                index = found.value();
            }
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = GifByteType(index);
        }
    }

    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(
        EGifOpenFileName(QFile::encodeName(path).constData(), false, &error));
    if (!gif)
        return QStringLiteral("cannot create %1: %2")
            .arg(path, QString::fromUtf8(GifErrorString(error)));
    auto failed = [&] {
        return QStringLiteral("cannot write %1: %2")
            .arg(path, QString::fromUtf8(GifErrorString(gif->Error)));
    };

    EGifSetGifVersion(gif.get(), true);
    std::unique_ptr<ColorMapObject, decltype(&GifFreeMapObject)> map(
        GifMakeMapObject(1 << bits, entries.data()), &GifFreeMapObject);
    if (EGifPutScreenDesc(gif.get(), width, height, bits, 0, map.get()) == GIF_ERROR)
        return failed();

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR)
        return failed();

    if (EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR)
        return failed();
    for (int y = 0; y < height; ++y)
        if (EGifPutLine(gif.get(), pixels.data() + std::size_t(y) * std::size_t(width), width) ==
            GIF_ERROR)
            return failed();

    int closeError = 0;
    if (EGifCloseFile(gif.release(), &closeError) == GIF_ERROR)
        return QStringLiteral("cannot finish %1: %2")
            .arg(path, QString::fromUtf8(GifErrorString(closeError)));
    // giflib creates the file readable by its owner alone; the handbook is read by everyone.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::ReadOther);
    return {};
}

} // namespace kolbix::handbook
