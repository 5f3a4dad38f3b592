#pragma once

#include "handbook/sections.h"
#include "handbook/tables.h"
#include "shell/form_window.h"

namespace kolbix {

class ClickLabel;
class DocumentView;
class PictureBox;

// Form6 (first aid) and Form7 (non-serious chemistry): a list of underlined topics on the left
// page and the chosen topic's document on the right.
class TopicListWindow : public NotebookWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TopicListWindow)

public:
    enum class Kind { FirstAid, NonSerious };

    TopicListWindow(Program &program, Kind kind);

    Kind kind() const { return m_kind; }

    ClickLabel *Label9 = nullptr;
    QList<ClickLabel *> sad;
    ClickLabel *Label1 = nullptr;
    // The document view, named "ppinf" on Form6 and "inf" on Form7.
    DocumentView *inf = nullptr;
    PictureBox *Image1 = nullptr;
    // The emergency numbers under the first-aid list; none on Form7.
    ClickLabel *Label2 = nullptr;

    void Form_Load() override;
    void sad_Click(int Index);
    void sad_MouseMove(int Index);
    void Form_MouseMove();
    // The topic on show for paper: its caption and its document.
    std::unique_ptr<QTextDocument> printout() const override;
    // A topic: clicked.
    void showPlace(const handbook::Place &place) override;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void setupPages();
    void setupTopics();
    handbook::Section section() const;

    const Kind m_kind;
    const handbook::Topic *m_topic = nullptr;
};

} // namespace kolbix
