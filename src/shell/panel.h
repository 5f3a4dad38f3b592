#pragma once

#include <QFrame>

namespace kolbix {

// A panel that holds controls and can be shown and hidden: grey, with the sunken single border
// of a picture box. Its children are placed relative to the inside of the border.
class Panel : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Panel)

public:
    explicit Panel(QWidget *parent = nullptr);

    void enableMouseMove() { setMouseTracking(true); }
    // Places `control`, a child of the panel, at `geometry` relative to the panel's inside.
    void place(QWidget *control, QRect geometry);

signals:
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};

} // namespace kolbix
