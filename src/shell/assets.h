#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace kolbix::assets {

// The program's own pictures are SVGs under :/assets, drawn at their logical size in pixels
// and rendered sharp for the screen's pixel ratio. Rendered pictures are kept for reuse.
QPixmap pixmap(const QString &name, QSize logicalSize);
QIcon icon(const QString &name);

// Pointing hand (index finger raised, hot spot at the finger tip): on everything clickable.
const QCursor &pointingHand();
// Open hand: over the surface of the windows that ask for it.
const QCursor &openHand();

} // namespace kolbix::assets
