#pragma once

#include "handbook/questions.h"
#include "shell/form_window.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace kolbix {

class ClickLabel;
class PictureBox;
class WindowButton;

// Form12: the safety test. The pupil types a name and a class and answers the questions one at
// a time; the result lists every wrong answer with the right one, its explanation and the place
// in the handbook that teaches it. A pass prints a certificate with Ctrl+P; a fail offers a new
// attempt with a new test number (seed). Nothing is kept after the window closes.
class TestWindow : public NotebookWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TestWindow)

public:
    enum class Stage { Start, Question, Result };

    explicit TestWindow(Program &program);
    ~TestWindow() override;

    // The left page's heading, over every stage.
    ClickLabel *Label9 = nullptr;
    // The start: what the test is, the pupil's name and class, the test's number.
    ClickLabel *Label3 = nullptr;
    ClickLabel *Label2 = nullptr; // how the test goes, on the right page
    ClickLabel *Label4 = nullptr;
    QLineEdit *txtVards = nullptr;
    ClickLabel *Label5 = nullptr;
    QLineEdit *txtKlase = nullptr;
    ClickLabel *Label6 = nullptr;
    QLineEdit *txtNr = nullptr;
    ClickLabel *Label7 = nullptr; // what is missing before the test can start
    WindowButton *cmdSakt = nullptr;
    // A question: its text and picture, how many are answered and left, its answers.
    ClickLabel *lblJaut = nullptr;
    PictureBox *Image1 = nullptr;
    ClickLabel *lblSkaits = nullptr;
    ClickLabel *Label1 = nullptr; // the right page's heading
    QGroupBox *fraAtb = nullptr;
    QList<QRadioButton *> opt;
    QList<ClickLabel *> lblAtb;
    WindowButton *cmdTalak = nullptr;
    // The result.
    ClickLabel *lblRez = nullptr;
    ClickLabel *lblDati = nullptr;
    QListWidget *lst = nullptr; // the wrong answers
    WindowButton *cmdJauns = nullptr;

    // Reads the questions from the handbook.
    void Form_Load() override;
    // Starts the test of the number in txtNr for the name and class typed.
    void cmdSakt_Click();
    // Chooses answer `Index` of the question on show.
    void opt_Click(int Index);
    // Goes on to the next question, or to the result after the last.
    void cmdTalak_Click();
    // Opens the place in the handbook that teaches the wrong answer current in lst.
    void lst_Click();
    // Starts again with a new test number.
    void cmdJauns_Click();

    Stage stage() const { return m_stage; }
    const handbook::SafetyTest &test() const { return m_test; }
    int current() const { return m_current; }
    const handbook::Score &score() const { return m_score; }
    static handbook::TestSettings settings() { return {}; }

    // The certificate, after a pass; nothing before.
    std::unique_ptr<QTextDocument> printout() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupStart();
    void setupQuestion();
    void setupResult();
    void showStage(Stage stage);
    void showQuestion();
    void showResult();
    void startTest(quint32 seed);

    QList<handbook::Question> m_written;
    QList<handbook::Question> m_generated;
    int m_rulesSections = 0;

    Stage m_stage = Stage::Start;
    handbook::SafetyTest m_test;
    QList<int> m_chosen;
    int m_current = 0;
    handbook::Score m_score;
    QString m_name;
    QString m_form;
};

} // namespace kolbix
