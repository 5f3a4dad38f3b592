#pragma once

#include <QListWidget>

namespace kolbix {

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

} // namespace kolbix
