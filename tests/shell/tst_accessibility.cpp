/*
 * Checks what QAccessible exposes for each window's controls and that sections work with the
 * keyboard alone, using the sample handbook. controlsOf gathers a window's direct children plus
 * the direct children of its Panels. accessible() aborts the run when a control has no interface,
 * and press() performs the press action as a screen reader would. open() shows Form1, then the
 * target window, and waits until it is active, because the key clicks need the window to have the
 * keyboard. Tests then check labels, frames on symbol slots, scroll bars and the focus widget.
 */
#include "sections/rules/rules_book_window.h"
#include "sections/rules/topic_list_window.h"
#include "sections/symbols/symbols_window.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/document_view.h"
#include "shell/main_window.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/window_button.h"
#include "support/test_program.h"

#include <QAccessible>
#include <QScrollBar>
#include <QtTest>
#include <algorithm>

using namespace kolbix;

namespace {

// The controls of a window: its direct children and the controls on its panels.
QList<QWidget *> controlsOf(QWidget *window)
{
    // Only one level inside each Panel is collected; deeper widgets are not checked.
    QList<QWidget *> controls;
    for (QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        controls << control;
        if (qobject_cast<Panel *>(control))
            controls << control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    }
    return controls;
}

QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    // qFatal ends the whole run, because callers use the interface straight away.
    if (!interface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return interface;
}

QString nameOf(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}

void press(QObject *object)
{
    // The control must offer the press action; pressingActsAsAClick checks that it has the effect
    // of a click.
    QAccessibleActionInterface *actions = accessible(object)->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// Opens `name` from the main window, as a pupil would, and waits until it has the keyboard.
template <class W> W &open(test::TestProgram &t, const QString &name)
{
    t.program.show(QStringLiteral("Form1"));
    t.program.show(name);
    auto *window = t.program.find<W>(name);
    if (!window || !QTest::qWaitForWindowActive(window))
        qFatal("%s did not become active", qPrintable(name));
    return *window;
}

} // namespace

// What a screen reader finds in every window, and every section used with the keyboard alone.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasANameAndARole_data()
    {
        QTest::addColumn<QString>("window");
        for (const int i : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12})
            QTest::newRow(qPrintable(QStringLiteral("Form%1").arg(i)))
                << QStringLiteral("Form%1").arg(i);
    }

    void everyControlHasANameAndARole()
    {
        QFETCH(QString, window);
        test::TestProgram t(test::sampleHandbookDir());
        QWidget &form = t.program.load(window);
        for (QWidget *control : controlsOf(&form)) {
            // A symbol slot the group does not fill shows nothing, and is hidden.
            if (const auto *picture = qobject_cast<PictureBox *>(control);
                picture && picture->isHidden() && picture->picture().isNull())
                continue;
            QAccessibleInterface *interface = accessible(control);
            const QString what = window + u' ' + control->objectName() + u' ' +
                                 QString::fromLatin1(control->metaObject()->className());
            // NoRole and Client are both rejected, so every control must state a real role.
            QVERIFY2(interface->role() != QAccessible::NoRole &&
                         interface->role() != QAccessible::Client,
                     qPrintable(what));
            // A label is read by its text, which may be empty until the window fills it.
            if (const auto *label = qobject_cast<ClickLabel *>(control);
                label && interface->role() == QAccessible::StaticText) {
                QCOMPARE(interface->text(QAccessible::Name), label->text());
                continue;
            }
            QVERIFY2(!interface->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(what));
            // What reacts to a click is a button a screen reader can press.
            const bool clickable = (qobject_cast<ClickLabel *>(control) &&
                                    static_cast<ClickLabel *>(control)->isClickable()) ||
                                   (qobject_cast<PictureBox *>(control) &&
                                    static_cast<PictureBox *>(control)->isClickable());
            if (clickable) {
                QCOMPARE(interface->role(), QAccessible::Button);
                QVERIFY2(interface->actionInterface(), qPrintable(what));
            }
        }
    }

    void frameButtonsNamedInLatvian_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *name : {"Form2", "Form4", "Form7"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void frameButtonsNamedInLatvian()
    {
        QFETCH(QString, window);
        test::TestProgram t(test::sampleHandbookDir());
        auto &form = t.program.load<NotebookWindow>(window);
        const QStringList names{QStringLiteral("Atpakaļ"), QStringLiteral("Minimizēt"),
                                QStringLiteral("Aizvērt programmu")};
        // cmd(0), cmd(1) and cmd(2) must carry these names in this order and each be a Button.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(nameOf(form.cmd(i)), names[i]);
            QCOMPARE(accessible(form.cmd(i))->role(), QAccessible::Button);
        }
    }

    void picturesNamedByWhatTheyOpenOrShow()
    {
        test::TestProgram t(test::sampleHandbookDir());
        auto &form1 = t.program.load<MainWindow>(QStringLiteral("Form1"));
        // Each main-menu picture bt[i] is named by the label lbl[i] beside it; in Form5, bil[i] is
        // named by sad[i].
        for (int i = 0; i < form1.bt.size(); ++i)
            QCOMPARE(nameOf(form1.bt[i]), form1.lbl[i]->text());

        auto &form5 = t.program.load<SymbolsWindow>(QStringLiteral("Form5"));
        for (int i = 0; i < form5.bil.size(); ++i)
            QCOMPARE(nameOf(form5.bil[i]), form5.sad[i]->text());
        // A symbol is named by its meaning, the text a click on it shows.
        for (int i = 0; i < 3; ++i) {
            // zime_Click(i) puts slot i's meaning into noz, which the slot's name must then equal.
            form5.zime_Click(i);
            QCOMPARE(nameOf(form5.zime[i]), form5.noz->text());
        }
    }

    void pressingActsAsAClick()
    {
        test::TestProgram t(test::sampleHandbookDir());
        auto &form1 = t.program.load<MainWindow>(QStringLiteral("Form1"));
        // bt[3] opens Form5. bil[1] picks a group, zime[0] gets a one-pixel frame and a meaning,
        // and nav[1] in Form4 turns to page 3.
        press(form1.bt[3]);
        auto *form5 = t.program.find<SymbolsWindow>(QStringLiteral("Form5"));
        QVERIFY(form5 && form5->isVisible());
        press(form5->bil[1]);
        QCOMPARE(form5->Label1->text(), QStringLiteral("Brīdinājuma zīmes"));
        press(form5->zime[0]);
        QCOMPARE(form5->zime[0]->borderWidth(), 1);
        QVERIFY(!form5->noz->text().isEmpty());

        auto &form4 = t.program.load<RulesBookWindow>(QStringLiteral("Form4"));
        press(form4.nav[1]);
        QCOMPARE(form4.lpp[0]->text(), QStringLiteral("3"));
    }

    void mainMenuByDigits_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("opens");
        // Digit n, plain or with Alt, opens Form n+1, and the main window hides.
        QTest::newRow("1") << int(Qt::Key_1) << Qt::KeyboardModifiers() << QStringLiteral("Form2");
        QTest::newRow("4") << int(Qt::Key_4) << Qt::KeyboardModifiers() << QStringLiteral("Form5");
        QTest::newRow("Alt+2") << int(Qt::Key_2) << Qt::KeyboardModifiers(Qt::AltModifier)
                               << QStringLiteral("Form3");
        QTest::newRow("Alt+7") << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::AltModifier)
                               << QStringLiteral("Form8");
    }

    void mainMenuByDigits()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, opens);
        test::TestProgram t(test::sampleHandbookDir());
        t.program.show(QStringLiteral("Form1"));
        auto *form1 = t.program.find<MainWindow>(QStringLiteral("Form1"));
        QVERIFY(QTest::qWaitForWindowActive(form1));
        // The keys are no tab stops: the focus stays where the window puts it.
        QCOMPARE(form1->focusWidget(), form1->cmd(2));
        QTest::keyClick(form1, Qt::Key(key), modifiers);
        QVERIFY(t.program.find(opens) && t.program.find(opens)->isVisible());
        QVERIFY(form1->isHidden());
    }

    void symbolsByKeys()
    {
        test::TestProgram t(test::sampleHandbookDir());
        auto &form5 = open<SymbolsWindow>(t, QStringLiteral("Form5"));
        QCOMPARE(form5.focusWidget(), form5.cmd(2));

        // Alt+2 shows the letter codes; 2 clicks the second icon on that panel.
        QTest::keyClick(&form5, Qt::Key_2, Qt::AltModifier);
        // Alt+2 shows the second panel menu[1]; the plain 2 then chooses its second icon, whose
        // caption becomes the heading.
        QVERIFY(form5.menu[1]->isVisible());
        QTest::keyClick(&form5, Qt::Key_2);
        QCOMPARE(form5.Label1->text(), form5.ba[1]->text());
        QVERIFY(form5.bai->isVisible());
        // The symbols under the document cannot be chosen.
        QTest::keyClick(&form5, Qt::Key_Right);
        QCOMPARE(form5.noz->text(), QString());

        // Alt+3 and 1: washing, the first group of the household panel.
        QTest::keyClick(&form5, Qt::Key_3, Qt::AltModifier);
        QTest::keyClick(&form5, Qt::Key_1);
        QCOMPARE(form5.Label1->text(), QStringLiteral("Mazgāšana"));
        QVERIFY(form5.bai->isHidden());

        // The arrows walk the ring from slot to slot, round from the first to the last.
        const auto framed = [&] {
            QList<int> frames;
            for (int i = 0; i < form5.zime.size(); ++i)
                if (form5.zime[i]->borderWidth() > 0)
                    frames << i;
            return frames;
        };
        int filled = 0;
        // filled counts the visible slots from the start; more than two are needed so the wrap
        // from 0 to the last slot is a real jump.
        while (filled < form5.zime.size() && !form5.zime[filled]->isHidden())
            ++filled;
        QVERIFY(filled > 2);
        // Right frames slot 0 and Down moves to 1. Left returns to 0, and Up wraps to filled-1,
        // while the focus stays on cmd(2).
        QTest::keyClick(&form5, Qt::Key_Right);
        QCOMPARE(framed(), QList<int>{0});
        QTest::keyClick(&form5, Qt::Key_Down);
        QCOMPARE(framed(), QList<int>{1});
        QCOMPARE(form5.noz->text(), nameOf(form5.zime[1]));
        QTest::keyClick(&form5, Qt::Key_Left);
        QTest::keyClick(&form5, Qt::Key_Up);
        QCOMPARE(framed(), QList<int>{filled - 1});
        QCOMPARE(form5.focusWidget(), form5.cmd(2));
    }

    // While a letter-code document lies over the ring, the arrows read on in it, whether the
    // focus is on a window button or in the document, and leave the symbols alone.
    void arrowsReadOnInTheLetterCodes()
    {
        test::TestProgram t(test::sampleHandbookDir());
        auto &form5 = open<SymbolsWindow>(t, QStringLiteral("Form5"));
        QTest::keyClick(&form5, Qt::Key_2, Qt::AltModifier);
        QTest::keyClick(&form5, Qt::Key_1);
        QVERIFY(form5.bai->isVisible());
        QScrollBar *bar = form5.bai->verticalScrollBar();
        // QTRY waits until the document has a scroll range; the bar starts at the top.
        QTRY_VERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);

        for (int i = 0; i < 25; ++i)
            QTest::keyClick(&form5, Qt::Key_Down);
        const int down = bar->value();
        QVERIFY(down > 0);
        QTest::keyClick(&form5, Qt::Key_Up);
        QVERIFY(bar->value() < down);

        // With the focus inside the document, Down still scrolls it. No slot is framed and no
        // meaning is shown.
        form5.bai->setFocus(Qt::TabFocusReason);
        const int before = bar->value();
        QTest::keyClick(form5.bai, Qt::Key_Down);
        QVERIFY(bar->value() > before);
        QCOMPARE(form5.noz->text(), QString());
        QVERIFY(std::ranges::none_of(form5.zime,
                                     [](const PictureBox *s) { return s->borderWidth() > 0; }));
    }

    void rulesBookByKeys()
    {
        test::TestProgram t(test::sampleHandbookDir());
        auto &form4 = open<RulesBookWindow>(t, QStringLiteral("Form4"));
        // PageDown and Right each move forward one spread and Left moves back one: page 3, page 5,
        // then page 3 again.
        QTest::keyClick(&form4, Qt::Key_PageDown);
        QTest::keyClick(&form4, Qt::Key_Right);
        QCOMPARE(form4.lpp[0]->text(), QStringLiteral("5"));
        QTest::keyClick(&form4, Qt::Key_Left);
        QCOMPARE(form4.lpp[0]->text(), QStringLiteral("3"));

        // Alt+S shows Picture1 and a second Alt+S hides it.
        QTest::keyClick(&form4, Qt::Key_S, Qt::AltModifier);
        QVERIFY(form4.Picture1->isVisible());
        QTest::keyClick(&form4, Qt::Key_S, Qt::AltModifier);
        QVERIFY(form4.Picture1->isHidden());

        // A digit opens its contents entry, as a click on it does: from the start of the book.
        QTest::keyClick(&form4, Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(&form4, Qt::Key_4);
        const QString page = form4.lpp[0]->text();
        // sad_Click(3) runs after the key has already turned the page, so an unchanged page shows
        // that digit 4 and entry 3 both go to the same place from the start of the book.
        form4.sad_Click(3);
        QCOMPARE(form4.lpp[0]->text(), page);
        QVERIFY(form4.Picture1->isHidden());
        QVERIFY(page != QStringLiteral("1"));
    }

    // Digit n opens the nth topic from the top and 0 opens the tenth. The keys are pressed out of
    // order so that each press is checked by position alone.
    void topicsByDigitsInTheirOrderOnThePage()
    {
        test::TestProgram t(test::sampleHandbookDir());
        auto &form6 = open<TopicListWindow>(t, QStringLiteral("Form6"));
        // From the top: Aptieciņas saturs, Ārēja asiņošana, ..., Šoka stāvoklis, Termiskie
        // apdegumi.
        const QList<std::pair<Qt::Key, QString>> keys{
            {Qt::Key_2, QStringLiteral("Ārēja asiņošana")},
            {Qt::Key_9, QStringLiteral("Šoka stāvoklis")},
            {Qt::Key_0, QStringLiteral("Termiskie apdegumi")},
            {Qt::Key_1, QStringLiteral("Aptieciņas saturs")},
        };
        for (const auto &[key, title] : keys) {
            QTest::keyClick(&form6, key);
            QCOMPARE(form6.Label1->text(), title);
        }
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
