#include "content/runtime_error.h"
#include "shell/document_view.h"
#include "support/test_program.h"

#include <QtTest>

using namespace kolbix;

class TestDocumentView : public QObject {
    Q_OBJECT

private slots:
    void looksAsDesigned() {
        DocumentView view;
        QVERIFY(view.isReadOnly());
        QVERIFY(view.textInteractionFlags() & Qt::TextSelectableByMouse);
        QCOMPARE(view.palette().color(QPalette::Base), QColor(192, 192, 192));
    }

    void loadReplacesTheWholeContentAndClearEmptiesIt() {
        test::TestProgram t;
        t.write(QStringLiteral("dati/a.rtf"), "{\\rtf1 first\\par second}");
        t.write(QStringLiteral("dati/b.rtf"), "{\\rtf1 other}");
        DocumentView view;
        view.load(t.root() + QStringLiteral("/dati/a.rtf"));
        QCOMPARE(view.toPlainText(), QStringLiteral("first\nsecond"));
        view.load(t.root() + QStringLiteral("/dati/b.rtf"));
        QCOMPARE(view.toPlainText(), QStringLiteral("other"));
        t.write(QStringLiteral("dati/b.rtf"), "{\\rtf1 changed}");
        view.load(t.root() + QStringLiteral("/dati/b.rtf"));
        QCOMPARE(view.toPlainText(), QStringLiteral("changed"));
        view.clear();
        QCOMPARE(view.toPlainText(), QString());
    }

    void failedLoadNamesTheFileAndKeepsTheContent() {
        test::TestProgram t;
        t.write(QStringLiteral("a.rtf"), "{\\rtf1 kept}");
        DocumentView view;
        view.load(t.root() + QStringLiteral("/a.rtf"));
        const QString missing = t.root() + QStringLiteral("/missing.rtf");
        try {
            view.load(missing);
            QFAIL("no error");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.number, 53);
            QVERIFY(error.description.contains(missing));
        }
        QCOMPARE(view.toPlainText(), QStringLiteral("kept"));
    }
};

QTEST_MAIN(TestDocumentView)
#include "tst_document_view.moc"
