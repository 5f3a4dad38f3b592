#pragma once

#include <QImage>
#include <QString>

namespace kolbix::handbook {

// Writes `image` as a GIF89a file: its colours reduced to a palette of at most 255 by median
// cut, with one more index, marked transparent, for every pixel less than half opaque. Returns
// an error message, empty on success.
QString writeGif(const QImage &image, const QString &path);

} // namespace kolbix::handbook
