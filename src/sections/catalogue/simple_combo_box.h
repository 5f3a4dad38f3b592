#pragma once

#include "shell/choice_list.h"

#include <QStringList>
#include <QWidget>

class QLineEdit;

namespace kolbix {

// A combo box whose list is always open below its text field. Choosing an entry, by a click
// on it or by the arrow keys, puts the entry's text into the text field and reports clicked(),
// also when the entry was already chosen. Typing in the text field changes nothing else, and
// a click below the last entry chooses nothing.
class SimpleComboBox : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SimpleComboBox)

public:
    explicit SimpleComboBox(QWidget *parent = nullptr);

    void addItems(const QStringList &texts);
    int listCount() const;
    QString list(int index) const;
    // The chosen entry, or -1 while none is.
    int listIndex() const;

    QString text() const;
    void setText(const QString &text);

    QLineEdit *textField() const { return m_edit; }
    ChoiceList *listBox() const { return m_list; }

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void choose(int row);

    QLineEdit *m_edit = nullptr;
    ChoiceList *m_list = nullptr;
};

} // namespace kolbix
