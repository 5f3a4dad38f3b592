#pragma once

#include "shell/form_window.h"

namespace kolbix {

class ClickLabel;
class PictureBox;

// Form1: the opening spread of the notebook. The left page is the title page, the right page
// the menu of the seven sections.
class MainWindow : public NotebookWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    explicit MainWindow(Program &program);

    // The section window each menu entry opens, and its picture.
    struct MenuEntry {
        const char16_t *window;
        const char16_t *icon;
        const char16_t *caption;
        int top;
    };
    static const std::array<MenuEntry, 7> Menu;

    PictureBox *Image2 = nullptr;
    ClickLabel *Label1 = nullptr;
    PictureBox *I1 = nullptr;
    ClickLabel *Label2 = nullptr;
    QList<PictureBox *> bt;
    QList<ClickLabel *> lbl;

    void bt_Click(int Index);
    void bt_MouseMove(int Index);
    void Form_MouseMove();
    void openInstead(const QString &window) override;

protected:
    void systemClose() override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void setupTitlePage();
    void setupMenu();
};

} // namespace kolbix
