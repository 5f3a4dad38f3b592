#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

namespace kolbix::test {

// The bytes of a PNG picture of `size` filled with `colour`. The picture loader decodes by
// content, so a test may store it under any name the program asks for (".gif", ".jpg").
QByteArray png(QSize size, const QColor &colour = Qt::darkGreen);

} // namespace kolbix::test
