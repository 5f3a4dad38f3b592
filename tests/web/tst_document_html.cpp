#include "web/document_html.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

using namespace kolbix::web;

namespace {

// A paragraph as Qt writes one that hangs its text 48 px in after a code and a tab.
QString hangingParagraph(const QString &runs)
{
    return QStringLiteral("<p style=\" margin-top:0px; margin-bottom:0px; margin-left:48px; "
                          "margin-right:0px; -qt-block-indent:0; text-indent:-48px;\">") +
           runs + QStringLiteral("</span></p>");
}

} // namespace

class TestDocumentHtml : public QObject {
    Q_OBJECT

private slots:
    void hangingRuns_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        const QString bold = QStringLiteral(" font-weight:700;");
        const QString plain = QStringLiteral(" font-weight:400;");
        QTest::newRow("code and statement in two spans")
            << hangingParagraph(QStringLiteral("<span style=\"%1\">H200</span>"
                                               "<span style=\"%2\">\tNestabili sprāgstvielas.")
                                    .arg(bold, plain))
            << hangingParagraph(QStringLiteral("<span style=\"%1 display:inline-block; "
                                               "min-width:48px; text-indent:0;\">H200</span>"
                                               "<span style=\"%2\">Nestabili sprāgstvielas.")
                                    .arg(bold, plain));
        QTest::newRow("code and statement alike, one span")
            << hangingParagraph(QStringLiteral("<span style=\"%1\">S1\tGlabāt.").arg(plain))
            << hangingParagraph(QStringLiteral("<span style=\"%1 display:inline-block; "
                                               "min-width:48px; text-indent:0;\">S1</span>"
                                               "<span style=\"%1\">Glabāt.")
                                    .arg(plain));
        const QString notHanging =
            QStringLiteral("<p style=\" margin-left:48px; text-indent:-24px;\">"
                           "<span style=\"%1\">H200\tx</span></p>")
                .arg(bold);
        QTest::newRow("indent unlike the margin") << notHanging << notHanging;
        const QString noTab =
            hangingParagraph(QStringLiteral("<span style=\"%1\">H200 x").arg(bold));
        QTest::newRow("no tab") << noTab << noTab;
    }

    void hangingRuns()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QCOMPARE(::kolbix::web::hangingRuns(html), expected);
    }

    void callable_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        QTest::newRow("emergency") << QStringLiteral("<p>Zvani 112.</p>")
                                   << QStringLiteral("<p>Zvani <a href=\"tel:112\">112</a>.</p>");
        QTest::newRow("eight digits") << QStringLiteral("<span>tālr. 67042473, 26000000</span>")
                                      << QStringLiteral("<span>tālr. <a href=\"tel:67042473\">"
                                                        "67042473</a>, <a href=\"tel:26000000\">"
                                                        "26000000</a></span>");
        QTest::newRow("part of a longer number")
            << QStringLiteral("<p>1123 670424731</p>") << QStringLiteral("<p>1123 670424731</p>");
        QTest::newRow("decimal or date") << QStringLiteral("<p>0.112 g, 112,5 ml, 112/3</p>")
                                         << QStringLiteral("<p>0.112 g, 112,5 ml, 112/3</p>");
        QTest::newRow("in a tag") << QStringLiteral("<p style=\"margin:112px\">x</p>")
                                  << QStringLiteral("<p style=\"margin:112px\">x</p>");
        QTest::newRow("in a link already")
            << QStringLiteral("<a href=\"x\">112</a> 113")
            << QStringLiteral("<a href=\"x\">112</a> <a href=\"tel:113\">113</a>");
    }

    void callable()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QCOMPARE(::kolbix::web::callable(html), expected);
    }

    void bodyAndPictures()
    {
        const QString html =
            QStringLiteral("<html><head><title>x</title></head><body style=\" font-size:9pt;\">\n"
                           "<p><img src=\"rtf-picture:1\" width=\"4\" /><img src=\"a.png\" />"
                           "<img src=\"rtf-picture:2\" /></p></body></html>");
        QStringList asked;
        const QString body = withPictureFiles(bodyOf(html), [&](QStringView name) {
            asked.append(name.toString());
            return QStringLiteral("dokumenti/d-%1.png").arg(asked.size());
        });
        QCOMPARE(asked,
                 (QStringList{QStringLiteral("rtf-picture:1"), QStringLiteral("rtf-picture:2")}));
        QCOMPARE(body,
                 QStringLiteral("\n<p><img alt=\"\" src=\"dokumenti/d-1.png\" width=\"4\" />"
                                "<img src=\"a.png\" /><img alt=\"\" src=\"dokumenti/d-2.png\" />"
                                "</p>"));
        QCOMPARE(bodyOf(QStringLiteral("<p>no body</p>")), QString());
    }

    // A document's font names reach the page inside a style attribute, where a name could close
    // Qt's quotes and add rules of its own.
    void fontNamesCannotAddStyleRules_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("kept");
        QTest::newRow("both quotes") << QStringLiteral("x'\"; background:url(http://e/a.png)")
                                     << QStringLiteral("x backgroundurlhttp//e/a.png");
        QTest::newRow("closing the attribute") << QStringLiteral("x\" onmouseover=\"alert(1)")
                                               << QStringLiteral("x onmouseover=alert1");
        QTest::newRow("ordinary") << QStringLiteral("Times New Roman")
                                  << QStringLiteral("Times New Roman");
    }

    void fontNamesCannotAddStyleRules()
    {
        QFETCH(QString, family);
        QFETCH(QString, kept);
        QTextDocument document;
        QTextCharFormat format;
        format.setFontFamilies({family});
        QTextCursor(&document).insertText(QStringLiteral("teksts"), format);
        tameFontNames(document);
        const QString body = bodyOf(document.toHtml());
        QVERIFY2(body.contains(QStringLiteral("font-family:'%1';").arg(kept)), qPrintable(body));
        QVERIFY(!body.contains(u"url("));
        QVERIFY(!body.contains(u"onmouseover=\""));
    }
};

QTEST_MAIN(TestDocumentHtml)
#include "tst_document_html.moc"
