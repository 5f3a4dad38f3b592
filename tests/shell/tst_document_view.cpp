/*
 * Checks the widget that shows a handbook's RTF documents, plus one scroll-bar property it shares
 * with the coloured list. Each test builds files on disk through the test program helper, loads
 * them into a DocumentView, and inspects the resulting text, document resources, scroll bar and
 * cursor. Loading is expected to replace the view's whole document state, while a failed load
 * throws a RuntimeError and leaves the previous content untouched. Several checks grab the painted
 * widget and compare pixel colours, so they depend on real rendering at the given geometry.
 */
#include "content/runtime_error.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/document_view.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/window_button.h"
#include "support/test_program.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

#include <functional>

using namespace kolbix;

class TestDocumentView : public QObject {
    Q_OBJECT

private slots:
    void looksAsDesigned()
    {
        DocumentView view;
        QVERIFY(view.isReadOnly());
        QVERIFY(view.textInteractionFlags() & Qt::TextSelectableByMouse);
        view.resize(200, 100);
        // The centre of an empty 200 by 100 view shows only the background, which must be this
        // grey.
        QCOMPARE(view.grab().toImage().pixelColor(100, 50), QColor(192, 192, 192));
    }

    // The style keeps its scroll-bar pictures under the palette they were drawn with: views
    // opened one after another must share it, or every opening adds to that store.
    void scrollBarsShareThePaletteOfEveryOpening_data()
    {
        // The column holds a factory rather than a widget, so each row can build two separate
        // scroll areas under two unrelated parents.
        QTest::addColumn<std::function<QAbstractScrollArea *(QWidget *)>>("make");
        QTest::newRow("document view") << std::function(
            [](QWidget *parent) -> QAbstractScrollArea * { return new DocumentView(parent); });
        QTest::newRow("coloured list")
            << std::function([](QWidget *parent) -> QAbstractScrollArea * {
                   auto *list = new ColouredList(parent);
                   list->setColours(Qt::blue, Qt::gray);
                   return list;
               });
    }

    void scrollBarsShareThePaletteOfEveryOpening()
    {
        QFETCH(std::function<QAbstractScrollArea *(QWidget *)>, make);
        QWidget first;
        QWidget second;
        const QScrollBar *a = make(&first)->verticalScrollBar();
        const QScrollBar *b = make(&second)->verticalScrollBar();
        // Equal cache keys mean the two palettes share the same contents, not just equal colours,
        // so the style's stored scroll-bar pictures are reused.
        QCOMPARE(a->palette().cacheKey(), b->palette().cacheKey());
    }

    void loadReplacesTheWholeContentAndClearEmptiesIt()
    {
        test::TestProgram t;
        // The \par control word splits the text into two blocks, which plain text joins with one
        // newline.
        t.write(QStringLiteral("dati/a.rtf"), "{\\rtf1 first\\par second}");
        t.write(QStringLiteral("dati/b.rtf"), "{\\rtf1 other}");
        DocumentView view;
        view.load(t.root() + QStringLiteral("/dati/a.rtf"));
        QCOMPARE(view.toPlainText(), QStringLiteral("first\nsecond"));
        view.load(t.root() + QStringLiteral("/dati/b.rtf"));
        QCOMPARE(view.toPlainText(), QStringLiteral("other"));
        // Reloading the same path after rewriting the file must show the new text, so load has to
        // read the file again each time.
        t.write(QStringLiteral("dati/b.rtf"), "{\\rtf1 changed}");
        view.load(t.root() + QStringLiteral("/dati/b.rtf"));
        QCOMPARE(view.toPlainText(), QStringLiteral("changed"));
        view.clear();
        QCOMPARE(view.toPlainText(), QString());
    }

    void failedLoadNamesTheFileAndKeepsTheContent()
    {
        test::TestProgram t;
        t.write(QStringLiteral("a.rtf"), "{\\rtf1 kept}");
        DocumentView view;
        view.show();
        view.load(t.root() + QStringLiteral("/a.rtf"));
        const QString missing = t.root() + QStringLiteral("/missing.rtf");
        try {
            view.load(missing);
            QFAIL("no error");
        } catch (const RuntimeError &error) {
            // The error must carry number 53 and the full path of the missing file.
            QCOMPARE(error.number, 53);
            QVERIFY(error.description.contains(missing));
        }
        QCOMPARE(view.toPlainText(), QStringLiteral("kept"));
        // The kept document is one short line, so the scroll bar must still be hidden after the
        // failed load.
        QVERIFY(!view.verticalScrollBar()->isVisible());
    }

    // The view reads every document into the one it owns: nothing of the document before may
    // stay behind, neither its default font, nor its pictures, nor where it was scrolled to
    // or where its cursor stood.
    void loadLeavesNothingOfThePreviousDocument()
    {
        // A 4 by 2 red PNG made in memory and embedded as hex in a \pict\pngblip group gives the
        // first document an image resource.
        QImage image(4, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        QByteArray lines;
        for (int i = 0; i < 200; ++i)
            lines += "line\\par ";
        test::TestProgram t;
        // The font table with \deff0 gives this document a default font unlike a fresh
        // QTextDocument's, and 200 lines make it taller than the 300-pixel view.
        t.write(QStringLiteral("long.rtf"),
                "{\\rtf1\\deff0{\\fonttbl{\\f0 Courier New;}}{\\pict\\pngblip " + png.toHex() +
                    "}\\par " + lines + "}");
        t.write(QStringLiteral("plain.rtf"), "{\\rtf1 " + lines + "}");
        const QTextDocument fresh;

        QWidget window;
        auto *view = new DocumentView(&window);
        view->setGeometry(0, 0, 280, 300);
        window.show();
        view->load(t.root() + QStringLiteral("/long.rtf"));
        // The test expects the first embedded picture to be stored under this URL.
        const QUrl picture(QStringLiteral("rtf-picture:1"));
        QVERIFY(view->document()->resource(QTextDocument::ImageResource, picture).isValid());
        QVERIFY(view->document()->defaultFont() != fresh.defaultFont());
        QVERIFY(view->verticalScrollBar()->isVisible());
        // Scrolling to the bottom first means a value of 0 after the next load proves the scroll
        // position was reset.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());

        view->load(t.root() + QStringLiteral("/plain.rtf"));
        QCOMPARE(view->document()->defaultFont(), fresh.defaultFont());
        QVERIFY(!view->document()->resource(QTextDocument::ImageResource, picture).isValid());
        QCOMPARE(view->verticalScrollBar()->value(), 0);
        QCOMPARE(view->textCursor().position(), 0);
    }

    // The scroll bar shows exactly when the document is longer than the view, whichever was
    // shown before, and also for a document loaded while the view was hidden.
    void scrollBarShowsForALongDocumentOnly_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("hiddenAtFirst");
        QTest::newRow("short, shown") << QStringLiteral("short") << false;
        QTest::newRow("long, shown") << QStringLiteral("long") << false;
        QTest::newRow("short, loaded while hidden") << QStringLiteral("short") << true;
        QTest::newRow("long, loaded while hidden") << QStringLiteral("long") << true;
    }

    void scrollBarShowsForALongDocumentOnly()
    {
        QFETCH(QString, first);
        QFETCH(bool, hiddenAtFirst);
        QByteArray lines;
        for (int i = 0; i < 200; ++i)
            lines += "line\\par ";
        test::TestProgram t;
        t.write(QStringLiteral("long.rtf"), "{\\rtf1 " + lines + "}");
        t.write(QStringLiteral("short.rtf"), "{\\rtf1 line}");
        QWidget window;
        auto *view = new DocumentView(&window);
        view->setGeometry(0, 0, 280, 300);
        // When hiddenAtFirst is set, the first load happens before any show; the show inside the
        // loop changes nothing once the window is visible.
        if (!hiddenAtFirst)
            window.show();
        for (const QString &name :
             {first, QStringLiteral("long"), QStringLiteral("short"), QStringLiteral("long")}) {
            view->load(t.root() + u'/' + name + QStringLiteral(".rtf"));
            window.show();
            QCOMPARE(view->verticalScrollBar()->isVisible(), name == u"long");
            // Laid out for the width it is shown at: the last line can be scrolled into view.
            const QRectF last = view->document()->documentLayout()->blockBoundingRect(
                view->document()->lastBlock());
            // A last block no wider than the viewport shows the text was laid out for the width
            // the view is shown at.
            QVERIFY(last.right() <= view->viewport()->width());
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
            // At the maximum scroll value, the bottom of the last block must fall inside the
            // viewport, so no line stays out of reach.
            QVERIFY(last.bottom() - view->verticalScrollBar()->value() <=
                    view->viewport()->height());
        }
    }
};

QTEST_MAIN(TestDocumentView)
#include "tst_document_view.moc"
