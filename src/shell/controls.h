#pragma once

#include "shell/zoom.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMetaMethod>
#include <QPushButton>
#include <QWidget>

class QAbstractScrollArea;

namespace kolbix {

// Times New Roman, the face of the windows' own texts.
QFont timesNewRoman(qreal pointSize, bool bold);

// A label's text colour, changed only when it differs, so that the hover handlers, which run
// on every pointer move, repaint nothing that stays the same.
QColor textColour(const QWidget *label);
void setTextColour(QWidget *label, const QColor &colour);

// Colours the page of a list or text box through its viewport. A palette of the box's own
// would be a new one at every opening of its window, and the style keeps the pictures of
// the box's scroll bars under the palette they were drawn with, so every opening would add
// to that store until it is full. Text colours go to the items or the text's format instead.
void setPageColour(QAbstractScrollArea *area, const QColor &colour);

// A list whose entries and page have colours of their own, kept off the list's palette for
// the reason setPageColour gives.
class ColouredList : public QListWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColouredList)

public:
    explicit ColouredList(QWidget *parent = nullptr);
    void setColours(const QColor &text, const QColor &page);

protected:
    void initViewItemOption(QStyleOptionViewItem *option) const override;

private:
    QColor m_text;
};

// A list whose entry is chosen by a press on it, also the entry already chosen, or by the
// arrow keys; a press beside the entries, a drag or the space bar chooses nothing, and nothing
// takes the choice away again. A list that gets the focus with nothing chosen keeps nothing
// current, so that the first arrow key chooses the first entry instead of skipping it.
class ChoiceList : public ColouredList {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChoiceList)

public:
    explicit ChoiceList(QWidget *parent = nullptr);

    // What a press on entry `row` does.
    void choose(int row);

signals:
    void chosen(int row);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// Controls receive the mouse over their own area and never pass it on to the window beneath
// them (only the bare surface reaches a window's Form_MouseMove). Each control class below
// sets that up; enableMouseMove() turns on move reports for a control that has a handler.
// A double click is one click followed by a double click, which no handler takes: it clicks
// once.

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
