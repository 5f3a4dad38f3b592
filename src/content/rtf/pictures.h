#pragma once

#include "content/rtf/parser.h"

#include <QImage>
#include <QSizeF>

namespace kolbix::rtf {

// A document's picture as the view shows it: the decoded bitmap, or a null image where the
// picture is a drawing the reader cannot render (its frame is kept), and the size it takes
// on the page in pixels.
struct PictureImage {
    QImage image;
    QSizeF size;
};

PictureImage decodePicture(const Picture &picture);

} // namespace kolbix::rtf
