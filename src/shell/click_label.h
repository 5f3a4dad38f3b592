#pragma once

#include <QLabel>
#include <QMetaMethod>

namespace kolbix {

// A label that reports clicks and pointer moves; its text is always plain text.
class ClickLabel : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClickLabel)

public:
    explicit ClickLabel(QWidget *parent = nullptr);
    explicit ClickLabel(const QString &text, QWidget *parent = nullptr);

    void enableMouseMove() { setMouseTracking(true); }
    // Whether the window listens to its clicks.
    bool isClickable() const
    {
        return isSignalConnected(QMetaMethod::fromSignal(&ClickLabel::clicked));
    }

signals:
    void clicked();
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

// A label named `name` on `parent`: its text in `font`, aligned to the top as `alignment` says.
ClickLabel *addLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font,
                     Qt::Alignment alignment);
// The same at `geometry`, its text in `colour`.
ClickLabel *addLabel(QWidget *parent, const QString &name, const QString &text, QRect geometry,
                     const QFont &font, const QColor &colour, Qt::Alignment alignment);

} // namespace kolbix
