/*
 * Checks the about window Form8, loaded on its own. It checks that every ClickLabel's word-wrapped
 * text fits its contents rectangle, and that three fixed headings keep their text, colour, face,
 * size, weight and alignment. The two Label4 paragraphs must stand in index order, the second
 * ending with FeedbackAddress.
 */
#include "shell/about_window.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/controls.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/window_button.h"
#include "support/test_program.h"

#include <QtTest>

using namespace kolbix;

class TestAboutWindow : public QObject {
    Q_OBJECT

private slots:
    // The texts are ours to choose; what they must do is fit the boxes the page gives them.
    void everyTextFitsItsLabel()
    {
        test::TestProgram t;
        auto &form8 = t.program.load<AboutWindow>(QStringLiteral("Form8"));
        const QList<ClickLabel *> labels = form8.findChildren<ClickLabel *>();
        // A label added or removed fails here before the fit check.
        QCOMPARE(labels.size(), 13);
        for (const ClickLabel *label : labels) {
            // boundingRect with word wrap, inside the contents rect, gives the space the text
            // needs; contains fails when it is wider or taller.
            const QRect needed = label->fontMetrics().boundingRect(
                label->contentsRect(), int(label->alignment()) | Qt::TextWordWrap, label->text());
            QVERIFY2(label->contentsRect().contains(needed),
                     qPrintable(QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                                    .arg(label->objectName(), label->text())
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(label->width())
                                    .arg(label->height())));
        }
    }

    // The two headings share their face and colour but not their alignment.
    void fixedTextsStandAsDesigned_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("centred");
        const QColor blue(0, 0, 192);
        const QColor purple(128, 0, 128);
        // Only Label9 is centred; Label10 shares its colour and face.
        QTest::newRow("program heading") << "Label9"
                                         << "Par programmu..." << blue << true;
        QTest::newRow("authors heading") << "Label10"
                                         << "Par autoriem..." << blue << false;
        QTest::newRow("program name") << "Label1"
                                      << "Kolbix 1.1" << purple << false;
    }
    void fixedTextsStandAsDesigned()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(bool, centred);
        test::TestProgram t;
        auto &form8 = t.program.load<AboutWindow>(QStringLiteral("Form8"));
        const auto *label = form8.findChild<ClickLabel *>(control);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(textColour(label), colour);
        QCOMPARE(label->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(label->font().pointSizeF(), 14.25);
        QVERIFY(label->font().bold());
        QCOMPARE(bool(label->alignment() & Qt::AlignHCenter), centred);
    }

    void paragraphsStandInIndexOrderAndFeedbackEndsWithTheAddress()
    {
        test::TestProgram t;
        auto &form8 = t.program.load<AboutWindow>(QStringLiteral("Form8"));
        QCOMPARE(form8.Label4.size(), 2);
        QVERIFY(form8.Label4[0]->text().startsWith(QStringLiteral("    Programma Kolbix 1.1 ir")));
        QVERIFY(form8.Label4[0]->text().endsWith(QStringLiteral("ar skolēniem. ")));
        QVERIFY(form8.Label4[1]->text().startsWith(QStringLiteral("    Atsauksmes")));
        QVERIFY(form8.Label4[1]->text().endsWith(QStringLiteral("e-pasta adresi ") +
                                                 AboutWindow::FeedbackAddress));
        // The first paragraph's bottom edge lies above the second's top, so the two do not
        // overlap.
        QVERIFY(form8.Label4[0]->geometry().bottom() < form8.Label4[1]->y());
    }
};

QTEST_MAIN(TestAboutWindow)
#include "tst_about_window.moc"
