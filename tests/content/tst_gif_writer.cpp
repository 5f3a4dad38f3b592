// The GIF writer the handbook's pictures are made with: a drawing must come back as the same
// picture, its transparent parts still transparent, however many colours it had.
#include "gif_writer.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using kolbix::handbook::writeGif;

class TestGifWriter : public QObject {
    Q_OBJECT

private slots:
    void opacityDecidesTransparency_data();
    void opacityDecidesTransparency();
    void fewColoursStayExact();
    void manyColoursStayClose();
    void unwritablePathIsReported();

private:
    QImage roundTrip(const QImage &image)
    {
        const QString path = m_dir.filePath(u"picture.gif"_s);
        const QString error = writeGif(image, path);
        if (!error.isEmpty())
            qWarning("%s", qPrintable(error));
        QImageReader reader(path);
        if (reader.format() != "gif")
            return {};
        return reader.read().convertToFormat(QImage::Format_ARGB32);
    }

    QTemporaryDir m_dir;
};

void TestGifWriter::opacityDecidesTransparency_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("clear") << 0 << true;
    QTest::newRow("just under half") << 127 << true;
    QTest::newRow("half") << 128 << false;
    QTest::newRow("opaque") << 255 << false;
}

void TestGifWriter::opacityDecidesTransparency()
{
    QFETCH(int, alpha);
    QFETCH(bool, transparent);
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(qRgb(200, 30, 40));
    image.setPixel(1, 1, qRgba(20, 90, 160, alpha));
    const QImage back = roundTrip(image);
    QCOMPARE(back.size(), image.size());
    QCOMPARE(qAlpha(back.pixel(1, 1)), transparent ? 0 : 255);
    if (!transparent)
        QCOMPARE(back.pixel(1, 1), qRgb(20, 90, 160));
    QCOMPARE(back.pixel(0, 0), qRgb(200, 30, 40));
}

void TestGifWriter::fewColoursStayExact()
{
    const QRgb colours[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(43, 93, 138),
                            qRgb(227, 242, 253), qRgb(244, 162, 97)};
    QImage image(50, 20, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[(x / 10 + y) % 5]);
    QCOMPARE(roundTrip(image), image.convertToFormat(QImage::Format_ARGB32));
}

void TestGifWriter::manyColoursStayClose()
{
    // 4096 colours, far more than a palette holds: each must come back near what it was.
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
    const QImage back = roundTrip(image);
    QCOMPARE(back.size(), image.size());
    int worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb a = image.pixel(x, y), b = back.pixel(x, y);
            worst = std::max({worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                              qAbs(qBlue(a) - qBlue(b))});
        }
    QVERIFY2(worst <= 24, qPrintable(u"a colour moved by %1"_s.arg(worst)));
}

void TestGifWriter::unwritablePathIsReported()
{
    const QString path = m_dir.filePath(u"missing/picture.gif"_s);
    const QString error = writeGif(QImage(2, 2, QImage::Format_RGB32), path);
    QVERIFY2(error.contains(path), qPrintable(error));
}

QTEST_MAIN(TestGifWriter)
#include "tst_gif_writer.moc"
