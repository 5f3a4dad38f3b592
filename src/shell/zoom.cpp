#include "shell/zoom.h"

#include "shell/assets.h"
#include "shell/panel.h"

#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace kolbix::zoom {

namespace {

int g_percent = 100;

const char *const DesignGeometry = "kolbixDesignGeometry";
const char *const DesignFont = "kolbixDesignFont";

// The geometry and the font a control was laid out with at 100 %, kept on the control the first
// time it is scaled.
template <class T> T design(QWidget *control, const char *name, const T &current)
{
    const QVariant kept = control->property(name);
    if (kept.isValid())
        return kept.value<T>();
    control->setProperty(name, QVariant::fromValue(current));
    return current;
}

void scaleFont(QWidget *widget)
{
    QFont font = design(widget, DesignFont, widget->font());
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor());
    widget->setFont(font);
}

void relayoutControl(QWidget *control)
{
    if (control->testAttribute(Qt::WA_SetCursor))
        control->setCursor(assets::rescaled(control->cursor()));
    if (auto *zoomable = dynamic_cast<Zoomable *>(control)) {
        zoomable->setZoom(factor());
        return;
    }
    const QRect geometry = design(control, DesignGeometry, control->geometry());
    control->setGeometry(
        QRect(scaledPosition(control, geometry.topLeft()), scaled(geometry.size())));
    if (control->testAttribute(Qt::WA_SetFont))
        scaleFont(control);
    // A panel's controls are the window's too.
    if (qobject_cast<Panel *>(control)) {
        for (QWidget *inner : control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            relayoutControl(inner);
    }
}

} // namespace

int percent()
{
    return g_percent;
}

qreal factor()
{
    return g_percent / 100.0;
}

void setPercent(int percent)
{
    g_percent = percent;
}

int scaled(int length, qreal by)
{
    return qRound(length * by);
}

QPoint scaled(QPoint point, qreal by)
{
    return {scaled(point.x(), by), scaled(point.y(), by)};
}

QSize scaled(QSize size, qreal by)
{
    return {scaled(size.width(), by), scaled(size.height(), by)};
}

QRect scaled(QRect rect, qreal by)
{
    return {scaled(rect.topLeft(), by), scaled(rect.size(), by)};
}

int remembered()
{
    const int kept = QSettings().value(QStringLiteral("zoom"), 100).toInt();
    return std::ranges::find(Steps, kept) == Steps.end() ? 100 : kept;
}

void remember(int percent)
{
    QSettings().setValue(QStringLiteral("zoom"), percent);
}

QPoint scaledPosition(const QWidget *control, QPoint design, qreal by)
{
    const auto *panel = qobject_cast<const Panel *>(control->parentWidget());
    const int frame = panel ? panel->frameWidth() : 0;
    const QPoint inside(frame, frame);
    return scaled(design - inside, by) + inside;
}

void relayout(QWidget *window)
{
    if (window->testAttribute(Qt::WA_SetCursor))
        window->setCursor(assets::rescaled(window->cursor()));
    for (QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        relayoutControl(control);
    // Controls without a font of their own take the window's.
    scaleFont(window);
}

} // namespace kolbix::zoom
