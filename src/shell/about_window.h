#pragma once

#include "shell/form_window.h"

namespace kolbix {

class ClickLabel;
class PictureBox;

// Form8: about the program and its authors. A fixed page: nothing on it reacts or changes.
class AboutWindow : public NotebookWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutWindow)

public:
    explicit AboutWindow(Program &program);

    // The feedback address, the end of the feedback paragraph.
    static const QString FeedbackAddress;

    ClickLabel *Label9 = nullptr;
    PictureBox *Image1 = nullptr;
    ClickLabel *Label1 = nullptr;
    QList<ClickLabel *> Label4;
    ClickLabel *Label2 = nullptr;
    ClickLabel *Label3 = nullptr;
    ClickLabel *Label10 = nullptr;
    ClickLabel *Label5 = nullptr;
    ClickLabel *Label7 = nullptr;
    ClickLabel *Label6 = nullptr;
    ClickLabel *Label8 = nullptr;
    ClickLabel *Label11 = nullptr;
    ClickLabel *Label12 = nullptr;

private:
    void setupPages();
};

} // namespace kolbix
