#pragma once

#include "handbook/search_index.h"
#include "shell/form_window.h"

class QLineEdit;
class QListWidget;

namespace kolbix {

class ClickLabel;

// The search: a word or a few, typed on the left page, find every place of the handbook that
// holds them (or, when none holds them all, the places that hold most of them), listed on the
// right page the most relevant first, with a piece of the text around each find.
// Enter or a click opens the section at that place, through the clicks that would lead there.
// Ctrl+F opens it from any window of the handbook.
class SearchWindow : public NotebookWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchWindow)

public:
    // The name the program addresses the window by.
    static QString name() { return QStringLiteral("Form11"); }
    // The most hits the list shows; the count says how many more there are.
    static constexpr qsizetype MaxShown = 100;

    explicit SearchWindow(Program &program);
    ~SearchWindow() override;

    ClickLabel *Label9 = nullptr;
    QLineEdit *txt = nullptr;
    ClickLabel *Label2 = nullptr; // how many were found
    ClickLabel *Label3 = nullptr; // how to search
    ClickLabel *Label1 = nullptr;
    QListWidget *lst = nullptr;
    ClickLabel *Label4 = nullptr; // nothing found
    ClickLabel *Label5 = nullptr; // no place holds every word

    // Reads and indexes the handbook afresh.
    void Form_Load() override;
    // Shows the hits for the words in txt.
    void txt_Change();
    // Opens the hit that is current in lst.
    void lst_Click();
    // The place each entry of lst stands for.
    const QList<handbook::Place> &places() const { return m_places; }

    void openSearch() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupQuery();
    void setupResults();

    handbook::SearchIndex m_index;
    QList<handbook::Place> m_places;
};

} // namespace kolbix
