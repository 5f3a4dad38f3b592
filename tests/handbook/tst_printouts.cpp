#include "content/booklet.h"
#include "content/content_root.h"
#include "handbook/printouts.h"
#include "handbook/tables.h"
#include "support/fixtures.h"
#include "support/pdf_text.h"

#include <QBuffer>
#include <QImage>
#include <QTextDocument>
#include <QtTest>

using namespace kolbix;

namespace {

// An RTF document of one paragraph with a picture of `size` pixels in it, set at `goal` twips.
QByteArray documentWithPicture(const QString &words, QSize size, QSize goal)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "{\\rtf1\\ansi\\ansicpg1257 " + words.toLatin1() +
           QStringLiteral(" {\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4 ")
               .arg(size.width())
               .arg(size.height())
               .arg(goal.width())
               .arg(goal.height())
               .toLatin1() +
           png.toHex() + "}\\par}";
}

} // namespace

// The printouts' own parts that the sample handbook does not reach: pictures inside documents.
class TestPrintouts : public QObject {
    Q_OBJECT

private slots:
    // Each document's own pictures are printed with it, at the size its RTF sets, though every
    // document calls its first picture by the same name; the method's picture comes above.
    void documentsPrintTheirOwnPictures()
    {
        test::TemporaryContent t;
        // Two methods' documents with pictures, the rest without; no method has its own picture.
        for (int i = 0; i < int(handbook::Methods.size()); ++i) {
            const QString file = QString::fromUtf16(handbook::Methods[i].document).mid(1);
            const QString words = QStringLiteral("Metode %1.").arg(i);
            t.write(QString(file).replace(u'\\', u'/'),
                    i == 0   ? documentWithPicture(words, QSize(40, 20), QSize(1440, 720))
                    : i == 1 ? documentWithPicture(words, QSize(10, 30), QSize(720, 1440))
                             : "{\\rtf1\\ansi " + words.toLatin1() + "\\par}");
        }
        QImage picture(QSize(300, 200), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        t.write(QStringLiteral("Bildes/Metodes/dest.gif"), png);

        const auto book = handbook::printout::book(handbook::printout::Book::Methods, t.content);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("metodes.pdf"));
        booklet::writePdf(*book, pdf);

        const QList<test::PdfPicture> pictures = test::pdfPictures(pdf);
        QCOMPARE(pictures.size(), 3);
        // pdfimages gives whole dots per inch, so a size is as near as 2 %.
        const auto near = [](QSizeF printed, QSizeF millimetres) {
            return qAbs(printed.width() - millimetres.width()) <= millimetres.width() / 50 &&
                   qAbs(printed.height() - millimetres.height()) <= millimetres.height() / 50;
        };
        QCOMPARE(pictures[0].dots, QSize(40, 20));
        QVERIFY(near(pictures[0].millimetres, QSizeF(25.4, 12.7)));
        // The second method's picture, as large as fits 120 × 80 mm, above its document's.
        QCOMPARE(pictures[1].dots, QSize(300, 200));
        QVERIFY(near(pictures[1].millimetres, QSizeF(120, 80)));
        QCOMPARE(pictures[2].dots, QSize(10, 30));
        QVERIFY(near(pictures[2].millimetres, QSizeF(12.7, 25.4)));
        QVERIFY(test::pdfSheets(pdf).at(1).startsWith(QStringLiteral("Destilācija Metode 1.")));
    }

    // A long list of codes, as paragraphs that hang their text: a paragraph moved to the next
    // sheet whole must not leave those after it unprinted.
    void longListsPrintWhole()
    {
        test::TemporaryContent t;
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1257 ";
        QStringList lines;
        for (int i = 0; i < 300; ++i) {
            // Every seventh text is long enough to wrap, so that some sheet's end would cut one.
            const QString text = QStringLiteral("Teksts %1.").arg(i).repeated(i % 7 == 0 ? 12 : 1);
            rtf += QStringLiteral("\\pard\\fi-700\\li700\\tx700 K%1\\tab %2\\par ")
                       .arg(i)
                       .arg(text)
                       .toLatin1();
            lines << QStringLiteral("K%1 %2").arg(i).arg(text);
        }
        t.write(QStringLiteral("dati/kodi.rtf"), rtf + "}");

        const auto printout =
            handbook::printout::document(t.content, QStringLiteral("Kodi"), u"\\dati\\kodi.rtf");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("kodi.pdf"));
        booklet::writePdf(*printout, pdf);
        const QStringList sheets = test::pdfSheets(pdf);
        QVERIFY(sheets.size() > 4);
        const QString all = test::squeezed(sheets.join(u' '));
        qsizetype from = 0;
        for (const QString &line : lines) {
            const qsizetype at = all.indexOf(test::squeezed(line), from);
            QVERIFY2(at >= 0, qPrintable(line.left(40)));
            from = at + 1;
        }

        // The codes stand in the margin, and the lines a long text wraps onto start where its
        // first line does after the tab: 700 twips, 35 points, in.
        QList<qreal> wrapped; // the left edges of the lines that do not begin with a code
        qreal margin = 1e9;
        for (const test::PdfSheet &sheet : test::pdfWords(pdf)) {
            qreal lineTop = -1;
            for (const test::PdfWord &word : sheet.words) {
                if (qAbs(word.box.top() - lineTop) <= 1)
                    continue;
                lineTop = word.box.top();
                margin = qMin(margin, word.box.left());
                if (!word.text.startsWith(u'K'))
                    wrapped.append(word.box.left());
            }
        }
        QVERIFY(wrapped.size() > 40);
        for (const qreal left : wrapped)
            QVERIFY2(
                qAbs(left - (margin + 35)) <= 1,
                qPrintable(QStringLiteral("a wrapped line starts at %1 pt, the margin at %2 pt")
                               .arg(left)
                               .arg(margin)));
    }
};

QTEST_MAIN(TestPrintouts)
#include "tst_printouts.moc"
