#pragma once

#include "shell/zoom.h"

#include <QImage>
#include <QMetaMethod>
#include <QPixmap>
#include <QWidget>

namespace kolbix {

// A picture control. Stretched, it scales its picture to its own fixed size; otherwise it
// takes the picture's natural size (plus its border) and keeps its top-left corner. Under a
// zoom, a picture read from the content is scaled smoothly, and the program's own pictures are
// drawn from their SVG at the size they are shown.
class PictureBox : public QWidget, public Zoomable {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PictureBox)

public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setStretch(bool stretch) { m_stretch = stretch; }
    bool stretch() const { return m_stretch; }
    // A fixed single border of `width` pixels on each side.
    void setBorderWidth(int width);
    int borderWidth() const { return m_border; }
    void enableMouseMove() { setMouseTracking(true); }
    // Whether the window listens to its clicks.
    bool isClickable() const
    {
        return isSignalConnected(QMetaMethod::fromSignal(&PictureBox::clicked));
    }

    void setPicture(const QImage &picture);
    void setPicture(const QPixmap &picture);
    // One of the program's own pictures, `size` pixels at 100 %.
    void setAsset(const QString &name, QSize size);
    const QPixmap &picture() const { return m_picture; }
    // The picture's size in device-independent pixels, at 100 %.
    QSize pictureSize() const;
    void clear();

    void setZoom(qreal factor) override;

signals:
    void clicked();
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // Takes the picture's size at the zoom, unless stretched, and draws it for that size.
    void fitToPicture();

    QPixmap m_picture;
    QPixmap m_shown; // the picture as drawn at the zoom
    QString m_asset;
    qreal m_zoom = 1.0;
    QRect m_design; // the geometry at 100 %, once a zoom has been applied
    bool m_stretch = false;
    int m_border = 0;
    bool m_pressed = false;
};

} // namespace kolbix
