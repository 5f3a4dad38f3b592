#include "sections/test/test_window.h"

#include "content/db/database.h"
#include "content/picture.h"
#include "handbook/printouts.h"
#include "shell/assets.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/colours.h"
#include "shell/controls.h"
#include "shell/picture_box.h"
#include "shell/printing.h"
#include "shell/twips.h"
#include "shell/window_button.h"
#include "shell/zoom.h"

#include <QAccessible>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTextDocument>

namespace kolbix {

namespace {

// The layout, in twips: left, top, width, height.
constexpr QRect Heading = twRect(240, 480, 4215, 375);
constexpr QRect Intro = twRect(240, 1200, 4215, 1800);
constexpr QRect Help = twRect(5040, 1200, 4215, 4800);
constexpr QRect NameCaption = twRect(240, 3120, 4215, 300);
constexpr QRect NameField = twRect(240, 3420, 4215, 375);
constexpr QRect FormCaption = twRect(240, 3960, 1800, 300);
constexpr QRect FormField = twRect(240, 4260, 1800, 375);
constexpr QRect NumberCaption = twRect(2280, 3960, 2175, 300);
constexpr QRect NumberField = twRect(2280, 4260, 2175, 375);
constexpr QRect Missing = twRect(240, 4800, 4215, 300);
constexpr QRect StartButton = twRect(240, 5400, 2175, 435);

constexpr QRect QuestionText = twRect(240, 1080, 4215, 1560);
constexpr QRect Picture = twRect(1260, 2760, 2160, 2160);
constexpr QRect Count = twRect(240, 5640, 4215, 300);
constexpr QRect PageHeading = twRect(5040, 600, 4215, 375);
constexpr QRect Answers = twRect(5040, 1080, 4215, 4440);
constexpr int AnswerRow = 870; // each answer's row in the group, from its top
constexpr QRect AnswerButton = twRect(0, 60, 300, 300);
constexpr QRect AnswerText = twRect(330, 0, 3855, 840);
constexpr QRect NextButton = twRect(7200, 5640, 2040, 435);

constexpr QRect ScoreBox = twRect(240, 1200, 4215, 1200);
constexpr QRect Facts = twRect(240, 2520, 4215, 1500);
constexpr QRect AgainButton = twRect(240, 5400, 2775, 435);
constexpr QRect Mistakes = twRect(5040, 1080, 4215, 4935);

// The answers' group: its answers are placed in it, and it lays them out again at a zoom as the
// window does its own controls.
class AnswerGroup : public QGroupBox, public Zoomable {
public:
    using QGroupBox::QGroupBox;

    void setZoom(qreal factor) override
    {
        if (m_design.isNull())
            m_design = geometry();
        setGeometry(zoom::scaled(m_design, factor));
        zoom::relayout(this);
    }

private:
    QRect m_design;
};

QLineEdit *addField(QWidget *parent, const QString &name, const QString &accessibleName,
                    QRect geometry)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setAttribute(Qt::WA_NoMousePropagation);
    field->setGeometry(geometry);
    field->setFont(timesNewRoman(12, true));
    field->setAccessibleName(accessibleName);
    return field;
}

WindowButton *addCommand(QWidget *parent, const QString &name, const QString &caption,
                         QRect geometry)
{
    auto *button = new WindowButton(caption, 9.75, QString(), parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

// "18 no 20 pareizi", as a pupil reads the score.
QString scoreText(const handbook::Score &score)
{
    return QStringLiteral("Pareizi %1 no %2").arg(score.right).arg(score.total);
}

} // namespace

TestWindow::TestWindow(Program &program)
    : NotebookWindow(program,
                     Frame{.caption = QString::fromUtf16(handbook::SafetyTestWindow.caption),
                           .icon = QString::fromUtf16(handbook::SafetyTestWindow.icon),
                           .tabIndex = {5, 6, 7}})
{
    Label9 = addLabel(this, QStringLiteral("Label9"),
                      QString::fromUtf16(handbook::SafetyTestWindow.title), Heading,
                      timesNewRoman(15.75, true), colours::Heading, Qt::AlignHCenter);
    addLine({240, 960}, {4440, 960}, colours::Rule, 3);
    Label1 = addLabel(this, QStringLiteral("Label1"), QStringLiteral("Kā notiek tests"),
                      PageHeading, timesNewRoman(14.25, false), colours::Heading, Qt::AlignHCenter);
    addLine({5040, 960}, {9240, 960}, colours::Rule, 2);
    setupStart();
    setupQuestion();
    setupResult();
    setTabOrder(txtVards, txtKlase);
    setTabOrder(txtKlase, txtNr);
    setTabOrder(txtNr, cmdSakt);
    setTabOrder(cmdSakt, fraAtb);
    setTabOrder(fraAtb, cmdTalak);
    setTabOrder(cmdTalak, lst);
    setTabOrder(lst, cmdJauns);
    setTabOrder(cmdJauns, cmd(0));
    // The digits choose the answers from the top, wherever the focus is but in a field.
    for (int i = 0; i < handbook::MaxAnswers; ++i)
        addKey(QKeySequence(Qt::Key_1 + i), [this, i] {
            if (m_stage == Stage::Question && i < opt.size() && opt[i]->isVisible())
                opt_Click(i);
        });
    showStage(Stage::Start);
    txtVards->setFocus();
}

TestWindow::~TestWindow() = default;

void TestWindow::setupStart()
{
    const handbook::TestSettings rules = settings();
    Label3 = addLabel(
        this, QStringLiteral("Label3"),
        QStringLiteral("Tests pārbauda, vai zini, kā droši strādāt ķīmijas laboratorijā. Tajā ir "
                       "%1 jautājumu, katram ir viena pareiza atbilde. Tests ir nokārtots, ja "
                       "pareizi ir %2 % atbilžu.")
            .arg(rules.count)
            .arg(rules.passPercent),
        Intro, timesNewRoman(12, false), colours::Ink, Qt::AlignLeft);
    Label3->setWordWrap(true);

    const QFont caption = timesNewRoman(12, false);
    Label4 = addLabel(this, QStringLiteral("Label4"), QStringLiteral("Vārds, uzvārds"), NameCaption,
                      caption, colours::Ink, Qt::AlignLeft);
    txtVards =
        addField(this, QStringLiteral("txtVards"), QStringLiteral("Vārds, uzvārds"), NameField);
    Label5 = addLabel(this, QStringLiteral("Label5"), QStringLiteral("Klase"), FormCaption, caption,
                      colours::Ink, Qt::AlignLeft);
    txtKlase = addField(this, QStringLiteral("txtKlase"), QStringLiteral("Klase"), FormField);
    Label6 = addLabel(this, QStringLiteral("Label6"), QStringLiteral("Testa numurs"), NumberCaption,
                      caption, colours::Ink, Qt::AlignLeft);
    txtNr = addField(this, QStringLiteral("txtNr"), QStringLiteral("Testa numurs"), NumberField);
    txtNr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{1,9}")), txtNr));
    txtNr->setText(QString::number(handbook::newSeed()));
    Label2 = addLabel(
        this, QStringLiteral("Label2"),
        QStringLiteral("Ieraksti savu vārdu, uzvārdu un klasi un spied „Sākt testu” vai Enter.\n\n"
                       "Jautājumi rādīti pa vienam. Atbildi izvēlas ar klikšķi, ar cipariem vai ar "
                       "bultiņām un atstarpi; Enter vai „Tālāk” pāriet pie nākamā jautājuma.\n\n"
                       "Beigās redzams rezultāts un katra kļūda ar pareizo atbildi. Klikšķis vai "
                       "Enter uz kļūdas atver vietu rokasgrāmatā, kur par to lasīt.\n\n"
                       "Tests ar to pašu numuru ir tas pats tests: skolotājs to var dot vēlreiz."),
        Help, caption, colours::Ink, Qt::AlignLeft);
    Label2->setWordWrap(true);
    Label7 = addLabel(this, QStringLiteral("Label7"), QString(), Missing, caption, colours::Numbers,
                      Qt::AlignLeft);
    cmdSakt =
        addCommand(this, QStringLiteral("cmdSakt"), QStringLiteral("Sākt testu"), StartButton);
    connect(cmdSakt, &QPushButton::clicked, this, [this] { run([this] { cmdSakt_Click(); }); });
    for (QLineEdit *field : {txtVards, txtKlase, txtNr})
        field->installEventFilter(this);
}

void TestWindow::setupQuestion()
{
    lblJaut = addLabel(this, QStringLiteral("lblJaut"), QString(), QuestionText,
                       timesNewRoman(13.5, true), colours::Ink, Qt::AlignLeft);
    lblJaut->setWordWrap(true);
    Image1 = new PictureBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setStretch(true);
    Image1->setGeometry(Picture);
    lblSkaits = addLabel(this, QStringLiteral("lblSkaits"), QString(), Count,
                         timesNewRoman(12, true), colours::Heading, Qt::AlignLeft);

    fraAtb = new AnswerGroup(this);
    fraAtb->setObjectName(QStringLiteral("fraAtb"));
    fraAtb->setAttribute(Qt::WA_NoMousePropagation);
    fraAtb->setFlat(true);
    fraAtb->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0; padding: 0; }"));
    fraAtb->setGeometry(Answers);
    fraAtb->setFocusPolicy(Qt::NoFocus);
    fraAtb->setAccessibleName(QStringLiteral("Atbildes")); // until a question names it
    for (int i = 0; i < handbook::MaxAnswers; ++i) {
        auto *button = new QRadioButton(fraAtb);
        button->setObjectName(QStringLiteral("opt"));
        button->setAttribute(Qt::WA_NoMousePropagation);
        button->setGeometry(AnswerButton.translated(0, tw(i * AnswerRow)));
        button->setCursor(assets::pointingHand());
        button->installEventFilter(this);
        connect(button, &QRadioButton::clicked, this, [this, i] { run([&] { opt_Click(i); }); });
        opt.append(button);
        ClickLabel *text = addLabel(fraAtb, QStringLiteral("lblAtb"), QString(),
                                    AnswerText.translated(0, tw(i * AnswerRow)),
                                    timesNewRoman(12, false), colours::Ink, Qt::AlignLeft);
        text->setWordWrap(true);
        text->setCursor(assets::pointingHand());
        connect(text, &ClickLabel::clicked, this, [this, i] { run([&] { opt_Click(i); }); });
        lblAtb.append(text);
    }
    cmdTalak = addCommand(this, QStringLiteral("cmdTalak"), QStringLiteral("Tālāk"), NextButton);
    connect(cmdTalak, &QPushButton::clicked, this, [this] { run([this] { cmdTalak_Click(); }); });
}

void TestWindow::setupResult()
{
    lblRez = addLabel(this, QStringLiteral("lblRez"), QString(), ScoreBox,
                      timesNewRoman(14.25, true), colours::Heading, Qt::AlignLeft);
    lblRez->setWordWrap(true);
    lblDati = addLabel(this, QStringLiteral("lblDati"), QString(), Facts, timesNewRoman(12, false),
                       colours::Ink, Qt::AlignLeft);
    lblDati->setWordWrap(true);

    auto *list = new ColouredList(this);
    list->setColours(colours::Ink, colours::Field);
    lst = list;
    lst->setObjectName(QStringLiteral("lst"));
    lst->setAttribute(Qt::WA_NoMousePropagation);
    lst->setGeometry(Mistakes);
    lst->setFont(timesNewRoman(11.25, false));
    lst->setWordWrap(true);
    lst->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lst->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lst->setSpacing(2);
    lst->setAccessibleName(QStringLiteral("Kļūdas"));
    lst->setCursor(assets::pointingHand());
    lst->installEventFilter(this);
    connect(lst, &QListWidget::itemClicked, this, [this] { run([this] { lst_Click(); }); });

    cmdJauns = addCommand(this, QStringLiteral("cmdJauns"), QStringLiteral("Jauns mēģinājums"),
                          AgainButton);
    connect(cmdJauns, &QPushButton::clicked, this, [this] { run([this] { cmdJauns_Click(); }); });
}

void TestWindow::showStage(Stage stage)
{
    m_stage = stage;
    for (QWidget *control : std::initializer_list<QWidget *>{
             Label3, Label2, Label4, txtVards, Label5, txtKlase, Label6, txtNr, Label7, cmdSakt})
        control->setVisible(stage == Stage::Start);
    for (QWidget *control :
         std::initializer_list<QWidget *>{lblJaut, Image1, lblSkaits, fraAtb, cmdTalak})
        control->setVisible(stage == Stage::Question);
    for (QWidget *control : std::initializer_list<QWidget *>{lblRez, lblDati, lst, cmdJauns})
        control->setVisible(stage == Stage::Result);
}

void TestWindow::Form_Load()
{
    const std::unique_ptr<db::Database> database = db::Database::open(program().content().dir());
    const handbook::TestSources sources = handbook::readTestSources(*database);
    m_written = handbook::writtenQuestions(handbook::readQuestionRows(*database), sources);
    m_generated = handbook::generatedQuestions(sources);
    m_rulesSections = int(handbook::rulesSections(sources.rulesBook).size());
    database->close();
}

void TestWindow::cmdSakt_Click()
{
    m_name = txtVards->text().simplified();
    m_form = txtKlase->text().simplified();
    QLineEdit *empty = m_name.isEmpty() ? txtVards : m_form.isEmpty() ? txtKlase : nullptr;
    if (empty) {
        Label7->setText(QStringLiteral("Ieraksti savu vārdu un klasi."));
        empty->setFocus();
        return;
    }
    if (txtNr->text().isEmpty())
        txtNr->setText(QString::number(handbook::newSeed()));
    startTest(txtNr->text().toUInt());
}

void TestWindow::startTest(quint32 seed)
{
    m_test = handbook::buildTest(m_written, m_generated, m_rulesSections, settings(), seed);
    if (m_test.questions.isEmpty()) {
        showStage(Stage::Start);
        Label7->setText(QStringLiteral("Šajā rokasgrāmatā nav jautājumu."));
        return;
    }
    m_chosen = QList<int>(m_test.questions.size(), -1);
    m_current = 0;
    m_score = {};
    showStage(Stage::Question);
    showQuestion();
}

void TestWindow::showQuestion()
{
    const handbook::Question &question = m_test.questions[m_current];
    const int total = int(m_test.questions.size());
    Label9->setText(QStringLiteral("%1. jautājums no %2").arg(m_current + 1).arg(total));
    Label1->setText(QStringLiteral("Atbildes"));
    lblJaut->setText(question.text);
    lblSkaits->setText(
        QStringLiteral("Atbildēti: %1, atlikuši: %2").arg(m_current).arg(total - m_current));
    if (question.picture.isEmpty()) {
        Image1->clear();
        Image1->hide();
    } else {
        Image1->setPicture(loadPicture(program().content().path(question.picture)));
        Image1->setAccessibleName(QStringLiteral("Jautājuma attēls"));
        Image1->show();
    }
    // The group is named by its question, so a screen reader says what the answers answer.
    fraAtb->setAccessibleName(question.text);
    for (QRadioButton *button : opt)
        button->setAutoExclusive(false);
    for (int i = 0; i < opt.size(); ++i) {
        const bool shown = i < question.answers.size();
        const QString answer = shown ? question.answers[i] : QString();
        opt[i]->setChecked(false);
        opt[i]->setVisible(shown);
        opt[i]->setAccessibleName(answer);
        lblAtb[i]->setText(shown ? QStringLiteral("%1. %2").arg(i + 1).arg(answer) : QString());
        lblAtb[i]->setVisible(shown);
    }
    for (QRadioButton *button : opt)
        button->setAutoExclusive(true);
    cmdTalak->setText(m_current + 1 < total ? QStringLiteral("Tālāk")
                                            : QStringLiteral("Beigt testu"));
    opt[0]->setFocus();
}

void TestWindow::opt_Click(int Index)
{
    if (m_stage != Stage::Question || Index < 0 ||
        Index >= m_test.questions[m_current].answers.size())
        return;
    m_chosen[m_current] = Index;
    opt[Index]->setChecked(true);
    opt[Index]->setFocus();
}

void TestWindow::cmdTalak_Click()
{
    if (m_stage != Stage::Question || m_chosen.value(m_current, -1) < 0)
        return;
    if (++m_current < m_test.questions.size()) {
        showQuestion();
        return;
    }
    showResult();
}

void TestWindow::showResult()
{
    m_score = handbook::score(m_test, m_chosen, settings().passPercent);
    showStage(Stage::Result);
    Label9->setText(QStringLiteral("Rezultāts"));
    const QString verdict = m_score.passed
                                ? QStringLiteral("Tests nokārtots! Apliecību izdrukā ar Ctrl+P.")
                                : QStringLiteral("Tests nav nokārtots. Izlasi savas kļūdas un "
                                                 "mēģini vēlreiz.");
    lblRez->setText(scoreText(m_score) + QStringLiteral(".\n") + verdict);
    lblDati->setText(QStringLiteral("Vārds, uzvārds: %1\nKlase: %2\nTesta numurs: %3")
                         .arg(m_name, m_form)
                         .arg(m_test.seed));
    Label1->setText(m_score.wrong.isEmpty() ? QStringLiteral("Visas atbildes pareizas")
                                            : QStringLiteral("Kļūdas"));
    lst->clear();
    for (const int i : m_score.wrong) {
        const handbook::Question &question = m_test.questions[i];
        auto *item = new QListWidgetItem(
            QStringLiteral("%1. %2\nTava atbilde: %3\nPareizi: %4\n%5\nLasi: %6")
                .arg(i + 1)
                .arg(question.text, question.answers.value(m_chosen[i]),
                     question.answers.value(question.right), question.explanation, question.where));
        lst->addItem(item);
    }
    cmdJauns->setText(m_score.passed ? QStringLiteral("Drukāt apliecību")
                                     : QStringLiteral("Jauns mēģinājums"));
    cmdJauns->setAccessibleDescription(lblRez->text());
    lst->setAccessibleDescription(lblRez->text());
    if (m_score.wrong.isEmpty()) {
        cmdJauns->setFocus();
    } else {
        lst->setCurrentRow(0);
        lst->setFocus();
    }
    // The result is said at once, whatever has the focus.
    QAccessibleEvent announce(lblRez, QAccessible::Alert);
    QAccessible::updateAccessibility(&announce);
}

void TestWindow::lst_Click()
{
    const int row = lst->currentRow();
    if (m_stage != Stage::Result || row < 0 || row >= m_score.wrong.size())
        return;
    const handbook::Place place = m_test.questions[m_score.wrong[row]].place;
    const QString window = QString::fromUtf16(handbook::info(place.section()).window);
    program().show(window);
    program().find<NotebookWindow>(window)->showPlace(place);
    hide();
    program().unload(objectName());
}

void TestWindow::cmdJauns_Click()
{
    if (m_stage != Stage::Result)
        return;
    if (m_score.passed) {
        if (const std::unique_ptr<QTextDocument> document = printout())
            printWithDialog(this, *document);
        return;
    }
    const quint32 seed = handbook::newSeed();
    txtNr->setText(QString::number(seed));
    startTest(seed);
}

std::unique_ptr<QTextDocument> TestWindow::printout() const
{
    if (m_stage != Stage::Result || !m_score.passed)
        return nullptr;
    return handbook::printout::certificate(m_name, m_form, QDate::currentDate(), m_score,
                                           m_test.seed);
}

bool TestWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (m_stage == Stage::Start && qobject_cast<QLineEdit *>(watched))
        run([this] { cmdSakt_Click(); });
    else if (m_stage == Stage::Question && qobject_cast<QRadioButton *>(watched))
        run([this] { cmdTalak_Click(); });
    else if (m_stage == Stage::Result && watched == lst)
        run([this] { lst_Click(); });
    else
        return false;
    return true;
}

} // namespace kolbix
