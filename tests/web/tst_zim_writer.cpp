#include "web/zim_writer.h"

#include <QTest>

using kolbix::web::ZimWriter;

// What Kiwix indexes of a page and how it names and types it, from pages shaped as the site
// writer writes them.
class TestZimWriter : public QObject {
    Q_OBJECT

private slots:
    void pageText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        const QString frame = QStringLiteral(
            "<html><head><title>T</title></head><body><header class=\"frame\"><form>"
            "<label>Meklēt rokasgrāmatā</label></form></header>\n<main id=\"saturs\">%1</main>\n"
            "<footer class=\"frame\"><a href=\"x.html\">Piekļūstamības paziņojums</a></footer>"
            "</body></html>");
        QTest::newRow("only the notebook, not the frame or the footer")
            << frame.arg(QStringLiteral("<div class=\"page\"><h2>Mērkolba</h2><p>Trauks.</p>"
                                        "</div>"))
            << QStringLiteral("Mērkolba Trauks.");
        QTest::newRow("a section's list of links is left out")
            << frame.arg(QStringLiteral("<h1>Trauki</h1><nav aria-label=\"Trauki\"><ul><li><a "
                                        "href=\"a.html\">Birete</a></li></ul></nav>\n<p>Kolba"
                                        "</p><nav><a href=\"b.html\">Saturs</a></nav>"))
            << QStringLiteral("Trauki Kolba");
        QTest::newRow("a code and its statement are two words")
            << frame.arg(QStringLiteral("<p><span style=\"font-weight:700\">H314</span><span "
                                        "style=\"\">Izraisa smagus ādas apdegumus</span></p>"))
            << QStringLiteral("H314 Izraisa smagus ādas apdegumus");
        QTest::newRow("a formula's subscripts stay in the word")
            << frame.arg(QStringLiteral("<p>H<span style=\"vertical-align:sub\">2</span>SO<span "
                                        "style=\"vertical-align:sub\">4</span> ir skābe</p>"))
            << QStringLiteral("H2SO4 ir skābe");
        QTest::newRow("character references")
            << frame.arg(QStringLiteral("<p>R36/38 &amp; S26 &lt;5 &quot;ā&quot;</p>"))
            << QStringLiteral("R36/38 & S26 <5 \"ā\"");
        QTest::newRow("no notebook")
            << QStringLiteral("<html><body><p>x</p></body></html>") << QString();
    }

    void pageText()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(ZimWriter::pageText(html), text);
    }

    void pageTitle_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << QByteArray("<head><title>Mērkolba · Kolbix</title>")
                               << QStringLiteral("Mērkolba · Kolbix");
        QTest::newRow("references")
            << QByteArray("<TITLE>Skābes &amp; sārmi</TITLE>") << QStringLiteral("Skābes & sārmi");
        QTest::newRow("none") << QByteArray("<head></head>") << QString();
    }

    void pageTitle()
    {
        QFETCH(QByteArray, html);
        QFETCH(QString, title);
        QCOMPARE(ZimWriter::pageTitle(html), title);
    }

    void mimeType_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type");
        QTest::newRow("page") << QStringLiteral("index.html") << QStringLiteral("text/html");
        QTest::newRow("picture, capitals")
            << QStringLiteral("Bildes/P_Trauki/KOLBA.JPG") << QStringLiteral("image/jpeg");
        QTest::newRow("drawing") << QStringLiteral("izskats/program.svg")
                                 << QStringLiteral("image/svg+xml");
        QTest::newRow("manifest") << QStringLiteral("kolbix.webmanifest")
                                  << QStringLiteral("application/manifest+json");
        QTest::newRow("unknown") << QStringLiteral("dati/x.bin")
                                 << QStringLiteral("application/octet-stream");
    }

    void mimeType()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        QCOMPARE(ZimWriter::mimeType(file), type);
    }
};

QTEST_MAIN(TestZimWriter)
#include "tst_zim_writer.moc"
