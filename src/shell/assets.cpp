#include "shell/assets.h"

#include "shell/zoom.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QScreen>
#include <QSvgRenderer>

namespace kolbix::assets {

namespace {

qreal screenRatio()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

QPixmap render(const QString &name, QSize logicalSize, qreal ratio)
{
    const QString key = QStringLiteral("kolbix/%1/%2x%3@%4")
                            .arg(name)
                            .arg(logicalSize.width())
                            .arg(logicalSize.height())
                            .arg(ratio);
    QPixmap result;
    if (QPixmapCache::find(key, &result))
        return result;
    QSvgRenderer renderer(QStringLiteral(":/assets/%1.svg").arg(name));
    result = QPixmap(logicalSize * ratio);
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        renderer.render(&painter);
    }
    result.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, result);
    return result;
}

struct CursorLook {
    QString name;
    QPoint hotSpot;
};

const CursorLook PointingHand{QStringLiteral("cursor_point"), {12, 1}};
const CursorLook OpenHand{QStringLiteral("cursor_hand"), {16, 14}};

// The cursors made so far, by their picture, so that a control's cursor can be told apart
// and drawn again at another zoom.
QHash<qint64, const CursorLook *> &madeCursors()
{
    static QHash<qint64, const CursorLook *> made;
    return made;
}

QCursor cursor(const CursorLook &look)
{
    const QPixmap picture = render(look.name, zoom::scaled(QSize(32, 32)), screenRatio());
    madeCursors().insert(picture.cacheKey(), &look);
    const QPoint hotSpot = zoom::scaled(look.hotSpot);
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}

} // namespace

QPixmap pixmap(const QString &name, QSize logicalSize)
{
    return render(name, logicalSize, screenRatio());
}

QIcon icon(const QString &name)
{
    QIcon result;
    for (const int size : {16, 32, 48, 64})
        result.addPixmap(render(name, QSize(size, size), 1.0));
    return result;
}

QCursor pointingHand()
{
    return cursor(PointingHand);
}

QCursor openHand()
{
    return cursor(OpenHand);
}

QCursor rescaled(const QCursor &current)
{
    if (current.shape() != Qt::BitmapCursor)
        return current;
    const CursorLook *look = madeCursors().value(current.pixmap().cacheKey());
    return look ? cursor(*look) : current;
}

} // namespace kolbix::assets
