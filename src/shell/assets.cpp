#include "shell/assets.h"

#include <QGuiApplication>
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
    const QString key =
        QStringLiteral("kolbix/%1/%2x%3@%4").arg(name).arg(logicalSize.width()).arg(logicalSize.height()).arg(ratio);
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

QCursor cursor(const QString &name, int hotX, int hotY)
{
    const QPixmap picture = render(name, QSize(32, 32), screenRatio());
    return QCursor(picture, hotX, hotY);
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

const QCursor &pointingHand()
{
    static const QCursor cursor_ = cursor(QStringLiteral("cursor_point"), 12, 1);
    return cursor_;
}

const QCursor &openHand()
{
    static const QCursor cursor_ = cursor(QStringLiteral("cursor_hand"), 16, 14);
    return cursor_;
}

} // namespace kolbix::assets
