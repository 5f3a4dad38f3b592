#pragma once

#include "content/db/database.h"
#include "shell/form_window.h"

#include <memory>
#include <optional>

namespace kolbix {

class ClickLabel;
class DocumentView;
class Panel;
class PictureBox;

// Form5: the conventional symbols. The left page holds three category tabs over three group
// panels; the right page holds the symbol grid, a ring of twenty slots around the meaning of
// the symbol clicked, which a letter-code document covers while it is shown.
//
// The slot of a symbol is its row's position in the record set: the fill walks the rows from
// the first and a click walks there again, so nothing but the picture is kept per symbol.
class SymbolsWindow : public NotebookWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SymbolsWindow)

public:
    explicit SymbolsWindow(Program &program);

    ClickLabel *Label9 = nullptr;
    QList<ClickLabel *> vr;
    QList<Panel *> menu;
    QList<PictureBox *> bil;
    QList<ClickLabel *> sad;
    QList<PictureBox *> bapz;
    QList<ClickLabel *> ba;
    ClickLabel *Label1 = nullptr;
    ClickLabel *noz = nullptr;
    QList<PictureBox *> zime;
    DocumentView *bai = nullptr;

    // The record set the window shows, null until loaded.
    const db::RecordSet *recordSet() const { return rs.get(); }

    void Form_Load() override;
    void Form_Unload() override;

    void vr_Click(int Index);
    void bil_Click(int Index);
    void bapz_Click(int Index);
    void zime_Click(int Index);
    void bil_MouseMove(int Index);
    void bapz_MouseMove(int Index);
    void menu_MouseMove(int Index);
    void Form_MouseMove();

    // Fills slots 0 to n - 1 with the pictures of the record set's n rows.
    void ShowSmb();
    // Turns every slot's frame off.
    void ram();
    // Shows exactly the slots the record set fills.
    void ShowZime();

    // What the right page shows, for paper: the letter-code document if one is open, else the
    // symbol group with every symbol and its meaning.
    std::unique_ptr<QTextDocument> printout() const override;

    // A symbol group or one symbol in it, a letter-code document: its category's tab, then
    // its icon and the symbol's slot, clicked.
    void showPlace(const handbook::Place &place) override;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::RecordSet> rs;

    void setupTitles();
    void setupTabs();
    void setupGroups();
    void setupRing();
    void setupKeys();
    // Clicks the icon of the group at `place` (from 0, top down) on the panel in view.
    void chooseGroupOnPanel(int place);
    // Clicks the symbol `step` slots on from the framed one, round the ring.
    void stepThroughSymbols(int step);
    // An arrow key: through the symbols, or through the letter-code document while it is shown.
    void arrowKey(Qt::Orientation direction, int step);
    // Every caption, sad then ba, in black.
    void blackenCaptions();

    int m_group = 0;
    std::optional<int> m_letterCode;
};

} // namespace kolbix
