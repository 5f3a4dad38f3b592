#pragma once

#include <QPushButton>

namespace kolbix {

// A window button ("<", "-", "x"): graphical style, grey face, raised bevel, no theme.
// Enter and the space bar press it when it has the focus.
class WindowButton : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowButton)

public:
    WindowButton(const QString &caption, qreal pointSize, const QString &toolTip,
                 QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kolbix
