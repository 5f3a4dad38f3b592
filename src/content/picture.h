#pragma once

#include <QImage>
#include <QString>

namespace kolbix {

// Reads a GIF, JPEG or any picture Qt decodes, from `path`, afresh every time. Throws a
// RuntimeError naming the path when the file is missing, is a folder, or is not a readable
// picture.
QImage loadPicture(const QString &path);

} // namespace kolbix
