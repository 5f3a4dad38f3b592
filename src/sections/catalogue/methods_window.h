#pragma once

#include "handbook/tables.h"
#include "shell/form_window.h"

namespace kolbix {

class ChoiceList;
class ClickLabel;
class DocumentView;
class PictureBox;

// Form3: the laboratory methods. A fixed list of fifteen; choosing one shows its title, its
// document, its picture and, in the small pict2, its enlarged picture.
class MethodsWindow : public NotebookWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MethodsWindow)

public:
    explicit MethodsWindow(Program &program);

    ClickLabel *Label9 = nullptr;
    ChoiceList *cmb = nullptr;
    PictureBox *pict = nullptr;
    PictureBox *pict2 = nullptr;
    ClickLabel *Label1 = nullptr;
    DocumentView *inf = nullptr;

    void Form_Load() override;
    void cmb_Click();
    void pict2_Click();
    // The method on show for paper: its title, its picture and its document.
    std::unique_ptr<QTextDocument> printout() const override;
    // A method: chosen in the list.
    void showPlace(const handbook::Place &place) override;

private:
    void setupPages();
    void showMethod(const handbook::Method &method);

    const handbook::Method *m_method = &handbook::Methods[0];
};

} // namespace kolbix
