#include "shell/picture_viewer.h"

#include "shell/assets.h"
#include "shell/picture_box.h"
#include "shell/window_manager.h"
#include "shell/zoom.h"

#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace kolbix {

PictureViewer::PictureViewer(Program &program, QString serving, const QString &icon)
    : FormWindow(program)
    , m_serving(std::move(serving))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The title bar shows no text. The platform puts the application's name into an empty
    // title, but leaves a blank as it is.
    setWindowTitle(QStringLiteral(" "));
    setWindowIcon(assets::icon(icon));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    Image1 = new PictureBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(0, 0);

    // Escape closes the viewer as its close box does.
    addKey(QKeySequence(Qt::Key_Escape), [this] { close(); });
}

void PictureViewer::Form_Load()
{
    FormWindow &serving = program().load(m_serving);
    const auto *pict2 = serving.findChild<PictureBox *>(QStringLiteral("pict2"));
    if (!pict2)
        throw RuntimeError(err::SubscriptOutOfRange,
                           QStringLiteral("%1 has no picture pict2").arg(m_serving));
    Image1->setPicture(pict2->picture());
    Image1->setAccessibleName(pict2->accessibleName());
    resizeToZoom();

    // Stay above the window that opened the viewer.
    winId();
    serving.winId();
    windowHandle()->setTransientParent(serving.windowHandle());
}

void PictureViewer::resizeToZoom()
{
    // Enlarged with the windows, but no further than the screen holds; never smaller than the
    // picture's own size.
    qreal factor = zoom::factor();
    const QSize picture = Image1->pictureSize();
    if (const QScreen *screen = this->screen(); screen && !picture.isEmpty()) {
        const QSize room =
            screen->availableGeometry().size().shrunkBy(windowManager::expectedFrame(this));
        factor = std::min({factor, qreal(room.width()) / picture.width(),
                           qreal(room.height()) / picture.height()});
    }
    Image1->setZoom(std::max(factor, 1.0));
    // The client area fits the picture exactly, so that none of it hides under the frame.
    setFixedSize(Image1->size());
}

} // namespace kolbix
