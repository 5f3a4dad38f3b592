#include "web/html.h"
#include "web/page_template.h"

#include <QtTest>

#include <stdexcept>

using namespace kolbix::web;

class TestHtml : public QObject {
    Q_OBJECT

private slots:
    // A text from the handbook, wherever it goes into a page.
    void textsAreEscapedWhereverTheyGo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("element") << QStringLiteral("<script>alert(1)</script>")
                                 << QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;");
        QTest::newRow("attribute") << QStringLiteral("\" onmouseover=\"alert(1)")
                                   << QStringLiteral("&quot; onmouseover=&quot;alert(1)");
        QTest::newRow("entity") << QStringLiteral("&amp; R&D")
                                << QStringLiteral("&amp;amp; R&amp;D");
        QTest::newRow("placeholder") << QStringLiteral("%1 %2") << QStringLiteral("%1 %2");
        QTest::newRow("plain") << QStringLiteral("Apaļdibena kolba")
                               << QStringLiteral("Apaļdibena kolba");
    }

    void textsAreEscapedWhereverTheyGo()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(Html::text(text).toString(), escaped);
        // As an argument, once and in one pass: a placeholder in a text is not filled later.
        QCOMPARE(Html::format(u"<p title=\"%1\">%2</p>", text, text).toString(),
                 QStringLiteral("<p title=\"%1\">%1</p>").arg(escaped));
        QCOMPARE(paragraphs(text).toString(), QStringLiteral("<p>%1</p>\n").arg(escaped));
    }

    void formatKeepsMarkupAndWritesNumbers()
    {
        const Html inner = Html::format(u"<b>%1</b>", QStringLiteral("a<b"));
        QCOMPARE(Html::format(u"%2 %1 %1 %3 100%", inner, 7, QStringView(u"&")).toString(),
                 QStringLiteral("7 <b>a&lt;b</b> <b>a&lt;b</b> &amp; 100%"));
        // A place with no argument is kept, as a percent sign in the program's own text is.
        QCOMPARE(Html::format(u"%1 %2", 5).toString(), QStringLiteral("5 %2"));
    }

    void paragraphsSplitAtBlankLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("lines") << QStringLiteral("a\nb") << QStringLiteral("<p>a<br>b</p>\n");
        QTest::newRow("blank line")
            << QStringLiteral("a\n\nb") << QStringLiteral("<p>a</p>\n<p>b</p>\n");
        QTest::newRow("blank line of spaces")
            << QStringLiteral(" a \n \t \n\nb\n") << QStringLiteral("<p>a</p>\n<p>b</p>\n");
        QTest::newRow("empty") << QString() << QString();
    }

    void paragraphsSplitAtBlankLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(paragraphs(text).toString(), html);
    }

    void templateFillsEachPlaceOnce()
    {
        const PageTemplate page(u"<title>{{title}}</title><main>{{body}}</main>{{title}}");
        QCOMPARE(page.fill({{u"title", Html::text(u"{{body}} & co")}, {u"body", Html(u"<p>x</p>")}})
                     .toString(),
                 QStringLiteral("<title>{{body}} &amp; co</title><main><p>x</p></main>"
                                "{{body}} &amp; co"));
    }

    void templateRefusesAPlaceWithoutAValueAndAValueWithoutAPlace()
    {
        const PageTemplate page(u"<title>{{title}}</title>");
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, page.fill({}));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 page.fill({{u"title", Html()}, {u"titel", Html()}}));
    }

    // The site's own frame: every place it has is one the site writer fills, and it begins and
    // ends as a page does.
    void theSitesFrameHasItsPlaces()
    {
        const PageTemplate page = PageTemplate::resource(QStringLiteral(":/web/page.html"));
        const QString html = page.fill({
                                           {u"title", Html(u"T")},
                                           {u"icon", Html(u"I")},
                                           {u"body-class", Html()},
                                           {u"back", Html()},
                                           {u"caption", Html(u"C")},
                                           {u"left", Html(u"L")},
                                           {u"right", Html(u"R")},
                                       })
                                 .toString();
        QVERIFY(html.startsWith(u"<!DOCTYPE html>\n<html lang=\"lv\">"));
        QVERIFY(html.endsWith(u"</body>\n</html>\n"));
        QVERIFY(html.contains(u"<title>T</title>"));
        QVERIFY(!html.contains(u"{{"));
    }
};

QTEST_GUILESS_MAIN(TestHtml)
#include "tst_html.moc"
