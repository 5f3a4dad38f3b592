/*
 * Tests for the two topic-list windows, Form6 and Form7. The Topics fixture writes a tiny RTF file
 * for every topic of both windows. Each file holds its document name and a generation number, so
 * the text shown proves which file was read and which write of it. Helpers map a window and a
 * label index to the caption, file and expected text, and white() reports which topic labels are
 * highlighted by colour. The slots cover the initial topic, each topic's document, screen order,
 * pointer highlighting, missing documents with error 53 and a program ending, reopening after
 * back, and the real sample handbook.
 */
#include "sections/rules/topic_list_window.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/controls.h"
#include "shell/document_view.h"
#include "shell/main_window.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/window_button.h"
#include "support/test_program.h"

#include <QtTest>

#include <span>

using namespace kolbix;

namespace {

// Topic labels are expected in one of these two colours. White marks the highlighted topic, and
// any other colour is reported as -1.
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);

// The topics as the handbook names their documents, by index of their label.
struct Topic {
    const char16_t *caption;
    const char *document;
};
// Indexed like the sad labels of Form6. The order is not the on-screen order.
const std::array<Topic, 10> FirstAid{{
    {u"Šoka stāvoklis", "sok_stav"},
    {u"Ārēja asiņošana", "asin_arej"},
    {u"Brūces", "bruc"},
    {u"Brūces ar svešķermeņiem", "bruc_as"},
    {u"Sprādzienā gūtās traumas", "spradz"},
    {u"Termiskie apdegumi", "apdeg_term"},
    {u"Ķīmiskie apdegumi", "apdeg_kim"},
    {u"Elektrotraumas", "elekrt"},
    {u"Saindēšanās", "saind"},
    {u"Aptieciņas saturs", "apt_sat"},
}};
// Indexed like the sad labels of Form7.
const std::array<Topic, 5> NonSerious{{
    {u"Izdzīvošanas noteikumi", "izdz_not"},
    {u"Postulāti", "post"},
    {u"Tīrības likumi", "tir_lik"},
    {u"Sintēzes likumi", "sint_lik"},
    {u"Citi likumi", "cit_lik"},
}};

std::span<const Topic> topicsOf(const QString &window)
{
    // Any window other than Form6 gets the Form7 list.
    if (window == u"Form6")
        return FirstAid;
    return NonSerious;
}

QString caption(const QString &window, int index)
{
    // The index is not range-checked, so callers must stay within the window's topic count.
    return QString::fromUtf16(topicsOf(window)[size_t(index)].caption);
}

QLatin1StringView documentName(const QString &window, int index)
{
    return QLatin1StringView(topicsOf(window)[size_t(index)].document);
}

QString documentFile(const QString &window, int index)
{
    // For example, Form6 index 7 gives "dati/elekrt.rtf".
    return QStringLiteral("dati/%1.rtf").arg(documentName(window, index));
}

// Every document says its own name, and a document written again (a later generation) says so.
QString documentText(const QString &window, int index, int generation = 0)
{
    // For example, Form7 index 1 gives "Dokuments post, 0", and after one rewrite "Dokuments post,
    // 1".
    return QStringLiteral("Dokuments %1, %2").arg(documentName(window, index)).arg(generation);
}

// The topic on show at opening.
int initialTopic(const QString &window)
{
    // Form6 opens on its last topic, index 9, and Form7 opens on index 0.
    return window == u"Form6" ? 9 : 0;
}

// A content root holding the document of every topic of both windows.
struct Topics : test::TestProgram {
    // Writes all 15 documents, 10 for Form6 and 5 for Form7, at generation 0.
    Topics()
    {
        for (const QString &window : {QStringLiteral("Form6"), QStringLiteral("Form7")})
            for (int i = 0; i < int(topicsOf(window).size()); ++i)
                writeDocument(window, i, 0);
    }

    void writeDocument(const QString &window, int index, int generation) const
    {
        // The RTF carries only the text, so the view's plain text equals documentText exactly.
        const QString rtf =
            QStringLiteral("{\\rtf1\\ansi %1}").arg(documentText(window, index, generation));
        write(documentFile(window, index), rtf.toUtf8());
    }

    TopicListWindow *open(const QString &window)
    {
        program.guard([&] { program.show(window); });
        // Yields null when showing ended the program before the window existed, which the
        // missing-initial-document test expects.
        return program.find<TopicListWindow>(window);
    }
};

// The topic labels shown white, by index.
QList<int> white(const TopicListWindow *w)
{
    // For example, label 3 white and the rest black gives {3}. Any label in a third colour adds
    // -1, so an unexpected colour fails each comparison.
    QList<int> result;
    for (int i = 0; i < w->sad.size(); ++i) {
        const QColor colour = textColour(w->sad[i]);
        if (colour == White)
            result << i;
        else if (colour != Black)
            result << -1;
    }
    return result;
}

QPoint centreOf(const QWidget *control)
{
    return control->geometry().center();
}

QString firstError(const test::TestProgram &t)
{
    // Returns an empty string when there is no error; used only to make failure messages readable.
    return t.errors.empty() ? QString() : t.errors[0].description;
}

void addWindows()
{
    // Shared data for slots that run once per window.
    QTest::addColumn<QString>("window");
    QTest::newRow("first aid") << "Form6";
    QTest::newRow("non-serious chemistry") << "Form7";
}

} // namespace

class TestTopicListWindow : public QObject {
    Q_OBJECT

private slots:
    void openingShowsTheInitialTopicWithNoneHighlighted_data() { addWindows(); }
    void openingShowsTheInitialTopicWithNoneHighlighted()
    {
        QFETCH(QString, window);
        Topics t;
        TopicListWindow *w = t.open(window);
        QVERIFY2(w, qPrintable(firstError(t)));
        const int initial = initialTopic(window);
        QCOMPARE(w->sad.size(), int(topicsOf(window).size()));
        QCOMPARE(w->Label1->text(), caption(window, initial));
        QCOMPARE(w->inf->toPlainText(), documentText(window, initial));
        QCOMPARE(white(w), QList<int>());

        // The topic on show, clicked, is read again.
        t.writeDocument(window, initial, 1);
        QTest::mouseClick(w->sad[initial], Qt::LeftButton);
        QCOMPARE(w->inf->toPlainText(), documentText(window, initial, 1));
        QVERIFY(t.errors.empty());
    }

    void eachTopicShowsTheDocumentOfItsIndex_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("index");
        for (const QString &window : {QStringLiteral("Form6"), QStringLiteral("Form7")})
            for (int i = 0; i < int(topicsOf(window).size()); ++i)
                QTest::addRow("%s %d %s", qPrintable(window), i, qUtf8Printable(caption(window, i)))
                    << window << i;
    }
    void eachTopicShowsTheDocumentOfItsIndex()
    {
        QFETCH(QString, window);
        QFETCH(int, index);
        Topics t;
        TopicListWindow *w = t.open(window);
        QVERIFY(w);
        QCOMPARE(w->sad[index]->text(), caption(window, index));

        QTest::mouseClick(w->sad[index], Qt::LeftButton);
        QVERIFY2(t.errors.empty(), qPrintable(firstError(t)));
        QCOMPARE(w->Label1->text(), caption(window, index));
        QCOMPARE(w->inf->toPlainText(), documentText(window, index));
    }

    // On screen the first-aid topics stand alphabetically, which is not their index order;
    // the non-serious ones descend as a staircase, each further right.
    void topicsStandInTheirScreenOrder()
    {
        Topics t;
        const TopicListWindow *form6 = t.open(QStringLiteral("Form6"));
        QVERIFY(form6);
        // Labels sorted top to bottom. fromTheTop collects their indices in that order.
        QList<const ClickLabel *> labels(form6->sad.cbegin(), form6->sad.cend());
        std::sort(labels.begin(), labels.end(),
                  [](const ClickLabel *a, const ClickLabel *b) { return a->y() < b->y(); });
        QList<int> fromTheTop;
        for (const ClickLabel *label : labels) {
            fromTheTop << int(form6->sad.indexOf(label));
            // One under another at a pitch of 360 twips.
            QCOMPARE(label->y(), labels[0]->y() + 24 * int(fromTheTop.size() - 1));
            QCOMPARE(label->x(), labels[0]->x());
        }
        QCOMPARE(fromTheTop, (QList<int>{9, 1, 2, 3, 7, 6, 8, 4, 0, 5}));

        const TopicListWindow *form7 = t.open(QStringLiteral("Form7"));
        QVERIFY(form7);
        // Each label must lie right of the previous one and start below its bottom edge.
        for (int i = 1; i < form7->sad.size(); ++i) {
            QVERIFY(form7->sad[i]->x() > form7->sad[i - 1]->x());
            QVERIFY(form7->sad[i]->y() > form7->sad[i - 1]->geometry().bottom());
        }
    }

    // Down the first-aid list, the topic under the pointer alone is white, and the surface
    // between two topics turns them all black.
    void hoverFollowsThePointerDownTheList()
    {
        Topics t;
        TopicListWindow *w = t.open(QStringLiteral("Form6"));
        QVERIFY(w);
        // A vertical sweep 10 pixels into the label column, from 10 above topic 9 at the top to 10
        // below topic 5 at the bottom.
        const int x = w->sad[9]->x() + 10;
        const int top = w->sad[9]->y() - 10;
        const int bottom = w->sad[5]->geometry().bottom() + 10;
        QList<int> passed;
        int gaps = 0;
        bool onTopic = false;
        // Each pixel row is visited. passed records a topic only on entering it, so it lists each
        // topic once, and gaps counts each change from topic to bare surface once.
        for (int y = top; y <= bottom; ++y) {
            test::pointAt(w, QPoint(x, y));
            auto *under = qobject_cast<ClickLabel *>(w->childAt(x, y));
            const int index = under ? int(w->sad.indexOf(under)) : -1;
            if (index >= 0) {
                QCOMPARE(white(w), QList<int>{index});
                if (!onTopic)
                    passed << index;
            } else {
                QVERIFY2(!w->childAt(x, y), "only topics and bare surface lie down the list");
                QCOMPARE(white(w), QList<int>());
                gaps += onTopic ? 1 : 0;
            }
            onTopic = index >= 0;
        }
        QCOMPARE(passed, (QList<int>{9, 1, 2, 3, 7, 6, 8, 4, 0, 5}));
        // Nine gaps between the ten topics, and the surface under the last.
        QCOMPARE(gaps, 10);
        QVERIFY(t.errors.empty());
    }

    // A pointer that goes from a topic straight onto another control passes no bare surface:
    // the highlight stays until it reaches the surface or another topic.
    void highlightStaysUntilTheSurfaceOrAnotherTopic_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::newRow("first aid, document view") << "Form6"
                                                  << "ppinf";
        QTest::newRow("first aid, title") << "Form6"
                                          << "Label1";
        QTest::newRow("first aid, heading") << "Form6"
                                            << "Label9";
        QTest::newRow("first aid, emergency numbers") << "Form6"
                                                      << "Label2";
        QTest::newRow("first aid, telephone") << "Form6"
                                              << "Image1";
        QTest::newRow("first aid, window button") << "Form6"
                                                  << "x";
        QTest::newRow("non-serious, document view") << "Form7"
                                                    << "inf";
        QTest::newRow("non-serious, cartoon") << "Form7"
                                              << "Image1";
    }
    void highlightStaysUntilTheSurfaceOrAnotherTopic()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        Topics t;
        TopicListWindow *w = t.open(window);
        QVERIFY(w);
        // Row "x" is looked up as cmd(2) instead of by object name.
        QWidget *other = control == u"x" ? w->cmd(2) : w->findChild<QWidget *>(control);
        QVERIFY(other);

        // The pointer jumps from topic 3 straight to the control's centre, never crossing bare
        // surface, so topic 3 must stay white.
        test::pointAt(w, centreOf(w->sad[3]));
        QCOMPARE(white(w), QList<int>{3});
        test::pointAt(w, centreOf(other));
        QCOMPARE(white(w), QList<int>{3});

        // Straight onto another topic: that one alone is white.
        test::pointAt(w, centreOf(w->sad[1]));
        QCOMPARE(white(w), QList<int>{1});

        // The rule under the heading is painted on the surface, which the pointer reaches there.
        const QPoint rule(centreOf(w->Label9).x(), 88);
        QCOMPARE(w->childAt(rule), nullptr);
        test::pointAt(w, rule);
        QCOMPARE(white(w), QList<int>());
        QVERIFY(t.errors.empty());
    }

    void aMissingDocumentBlanksTheViewAndRetitlesBeforeTheError_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("index");
        // Neither index is the initial topic, so the window opens before the missing file is met.
        QTest::newRow("first aid, Elektrotraumas") << "Form6" << 7;
        QTest::newRow("non-serious, Sintēzes likumi") << "Form7" << 3;
    }
    void aMissingDocumentBlanksTheViewAndRetitlesBeforeTheError()
    {
        QFETCH(QString, window);
        QFETCH(int, index);
        Topics t;
        // The document is removed before opening, so only the click meets the missing file.
        QVERIFY(QFile::remove(t.root() + u'/' + documentFile(window, index)));
        TopicListWindow *w = t.open(window);
        QVERIFY(w);

        QTest::mouseClick(w->sad[index], Qt::LeftButton);
        // One ending with code 1 and one error, number 53, naming the file. The view is blank, and
        // the title has already changed to the clicked topic.
        QCOMPARE(t.endings, std::vector<int>{1});
        QCOMPARE(t.errors.size(), size_t(1));
        QCOMPARE(t.errors[0].number, 53);
        const QString file = QFileInfo(documentFile(window, index)).fileName();
        QVERIFY2(t.errors[0].description.contains(file), qPrintable(t.errors[0].description));
        QCOMPARE(w->inf->toPlainText(), QString());
        QCOMPARE(w->Label1->text(), caption(window, index));
    }

    void aMissingInitialDocumentEndsTheProgramBeforeTheWindowShows_data() { addWindows(); }
    void aMissingInitialDocumentEndsTheProgramBeforeTheWindowShows()
    {
        QFETCH(QString, window);
        Topics t;
        const QString file = documentFile(window, initialTopic(window));
        // Removing the initial topic's file means opening itself must fail.
        QVERIFY(QFile::remove(t.root() + u'/' + file));

        QCOMPARE(t.open(window), nullptr);
        QCOMPARE(t.endings, std::vector<int>{1});
        QCOMPARE(t.errors.size(), size_t(1));
        QCOMPARE(t.errors[0].number, 53);
        QVERIFY2(t.errors[0].description.contains(QFileInfo(file).fileName()),
                 qPrintable(t.errors[0].description));
    }

    void reopeningAfterBackShowsTheInitialTopicAgain_data() { addWindows(); }
    void reopeningAfterBackShowsTheInitialTopicAgain()
    {
        QFETCH(QString, window);
        Topics t;
        t.program.show(QStringLiteral("Form1"));
        auto *form1 = t.program.find<MainWindow>(QStringLiteral("Form1"));
        // Main-window button 4 opens Form6, and button 5 opens Form7.
        const int entry = window == u"Form6" ? 4 : 5;
        form1->bt_Click(entry);
        auto *w = t.program.find<TopicListWindow>(window);
        QVERIFY(w);
        // Topic 2 is shown and left white by moving onto the document view, so reopening must
        // reset both the topic and the highlight.
        QTest::mouseClick(w->sad[2], Qt::LeftButton);
        test::pointAt(w, centreOf(w->sad[2]));
        test::pointAt(w, centreOf(w->inf));
        QCOMPARE(white(w), QList<int>{2});

        // cmd(0) goes back. flushDeletes runs the deferred deletions so the old window is gone
        // before it is looked up again.
        QTest::mouseClick(w->cmd(0), Qt::LeftButton);
        test::TestProgram::flushDeletes();
        QVERIFY(form1->isVisible());
        form1->bt_Click(entry);
        w = t.program.find<TopicListWindow>(window);
        QVERIFY(w);
        const int initial = initialTopic(window);
        QCOMPARE(w->Label1->text(), caption(window, initial));
        QCOMPARE(w->inf->toPlainText(), documentText(window, initial));
        QCOMPARE(white(w), QList<int>());
        QVERIFY(t.errors.empty());
    }

    void everyTopicOfTheSampleHandbookShowsItsDocument_data() { addWindows(); }
    void everyTopicOfTheSampleHandbookShowsItsDocument()
    {
        QFETCH(QString, window);
        // The real sample handbook is used. Its texts are not known here, so each document is only
        // checked to be non-empty.
        test::TestProgram t(test::sampleHandbookDir());
        t.program.guard([&] { t.program.show(window); });
        auto *w = t.program.find<TopicListWindow>(window);
        QVERIFY2(w, qPrintable(firstError(t)));
        for (int i = 0; i < w->sad.size(); ++i) {
            QTest::mouseClick(w->sad[i], Qt::LeftButton);
            QVERIFY2(t.errors.empty(), qPrintable(firstError(t)));
            QCOMPARE(w->Label1->text(), caption(window, i));
            QVERIFY2(!w->inf->toPlainText().trimmed().isEmpty(),
                     qUtf8Printable(caption(window, i)));
        }
    }
};

QTEST_MAIN(TestTopicListWindow)
#include "tst_topic_list_window.moc"
