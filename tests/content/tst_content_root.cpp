#include "content/content_root.h"
#include "content/picture.h"
#include "content/runtime_error.h"
#include "support/picture_fixture.h"

#include <QtTest>

using namespace kolbix;

namespace {

// Creates `relative` (forward slashes) under `root`: a folder when it ends in '/', else a file
// holding `bytes`.
void create(const QString &root, const QString &relative, const QByteArray &bytes = {})
{
    const QString path = root + u'/' + relative;
    if (relative.endsWith(u'/')) {
        QVERIFY(QDir().mkpath(path));
        return;
    }
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestContentRoot : public QObject {
    Q_OBJECT

private slots:
    void pathFindsComponentsInAnyCase_data()
    {
        QTest::addColumn<QStringList>("onDisk");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");

        QTest::newRow("document") << QStringList{QStringLiteral("dati/post.rtf")}
                                  << "\\dati\\post.rtf"
                                  << ""
                                  << "dati/post.rtf";
        QTest::newRow("small b finds Bildes")
            << QStringList{QStringLiteral("Bildes/zimes/x.gif")} << "\\bildes\\zimes\\"
            << "x.gif"
            << "Bildes/zimes/x.gif";
        QTest::newRow("field in another case")
            << QStringList{QStringLiteral("Bildes/Trauki/Kolba.GIF")} << "\\Bildes\\Trauki\\"
            << "kolba.gif"
            << "Bildes/Trauki/Kolba.GIF";
        QTest::newRow("exact match preferred")
            << QStringList{QStringLiteral("Bildes/a.gif"), QStringLiteral("Bildes/A.gif"),
                           QStringLiteral("Bildes/A.GIF")}
            << "\\Bildes\\"
            << "A.gif"
            << "Bildes/A.gif";
        QTest::newRow("exact folder preferred")
            << QStringList{QStringLiteral("DATI/x.rtf"), QStringLiteral("dati/x.rtf")}
            << "\\dati\\x.rtf"
            << ""
            << "dati/x.rtf";
        QTest::newRow("missing file kept as written")
            << QStringList{QStringLiteral("Bildes/Metodes/")} << "\\bildes\\metodes\\"
            << "Nav.gif"
            << "Bildes/Metodes/Nav.gif";
        QTest::newRow("missing folder kept as written, and all after it")
            << QStringList{QStringLiteral("Bildes/Metodes/x.jpg")} << "\\bildes\\P_Metodes\\"
            << "X.jpg"
            << "Bildes/P_Metodes/X.jpg";
        QTest::newRow("field kept unchanged: no trimming")
            << QStringList{QStringLiteral("Bildes/Trauki/a.gif")} << "\\Bildes\\Trauki\\"
            << " a.gif "
            << "Bildes/Trauki/ a.gif ";
        QTest::newRow("no separator added at the join")
            << QStringList{QStringLiteral("Bildes/Traukia.gif")} << "\\Bildes\\Trauki"
            << "a.gif"
            << "Bildes/Traukia.gif";
        QTest::newRow("backslashes inside the field")
            << QStringList{QStringLiteral("Bildes/Trauki/sub/a.gif")} << "\\Bildes\\Trauki\\"
            << "SUB\\A.GIF"
            << "Bildes/Trauki/sub/a.gif";
        QTest::newRow("a file is not a folder")
            << QStringList{QStringLiteral("dati")} << "\\Dati\\x.rtf"
            << ""
            << "dati/x.rtf";
        QTest::newRow("empty field names the folder")
            << QStringList{QStringLiteral("Bildes/Trauki/")} << "\\bildes\\trauki\\"
            << ""
            << "Bildes/Trauki/";
        QTest::newRow("latvian letters in another case")
            << QStringList{QStringLiteral("dati/Ķīmija.rtf")} << "\\dati\\ķĪMIJA.rtf"
            << ""
            << "dati/Ķīmija.rtf";
    }
    void pathFindsComponentsInAnyCase()
    {
        QFETCH(QStringList, onDisk);
        QFETCH(QString, literal);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        for (const QString &entry : onDisk)
            create(dir.path(), entry);

        QCOMPARE(ContentRoot(dir.path()).path(literal, field), dir.path() + u'/' + expected);
    }

    void pathReadsTheFolderAfreshEveryTime()
    {
        QTemporaryDir dir;
        const ContentRoot root(dir.path());
        QCOMPARE(root.path(u"\\Dati\\x.rtf"), dir.path() + QStringLiteral("/Dati/x.rtf"));
        create(dir.path(), QStringLiteral("dati/X.rtf"));
        QCOMPARE(root.path(u"\\Dati\\x.rtf"), dir.path() + QStringLiteral("/dati/X.rtf"));
    }

    void loadPictureDecidesByContent()
    {
        QTemporaryDir dir;
        // A PNG under a .gif name: the reader looks at the bytes, not the extension.
        create(dir.path(), QStringLiteral("Bildes/a.gif"), test::png(QSize(17, 26), Qt::red));
        const QImage image = loadPicture(ContentRoot(dir.path()).path(u"\\bildes\\A.GIF"));
        QCOMPARE(image.size(), QSize(17, 26));
        QCOMPARE(image.pixelColor(3, 3), QColor(Qt::red));
    }

    void loadPictureFailsNamingThePath_data()
    {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("named");

        QTest::newRow("missing file") << "\\Bildes\\Trauki\\"
                                      << "nav.gif" << err::FileNotFound << "Bildes/Trauki/nav.gif";
        QTest::newRow("missing folder") << "\\Bildes\\Nav\\"
                                        << "a.gif" << err::FileNotFound << "Bildes/Nav/a.gif";
        QTest::newRow("empty field names the folder")
            << "\\Bildes\\Trauki\\"
            << "" << err::FileNotFound << "Bildes/Trauki/";
        QTest::newRow("not a picture")
            << "\\Bildes\\Trauki\\"
            << "teksts.gif" << err::InvalidPicture << "Bildes/Trauki/teksts.gif";
        QTest::newRow("empty file")
            << "\\Bildes\\Trauki\\"
            << "tukss.jpg" << err::InvalidPicture << "Bildes/Trauki/tukss.jpg";
        QTest::newRow("truncated picture")
            << "\\Bildes\\Trauki\\"
            << "puse.gif" << err::InvalidPicture << "Bildes/Trauki/puse.gif";
    }
    void loadPictureFailsNamingThePath()
    {
        QFETCH(QString, literal);
        QFETCH(QString, field);
        QFETCH(int, number);
        QFETCH(QString, named);
        QTemporaryDir dir;
        create(dir.path(), QStringLiteral("Bildes/Trauki/a.gif"), test::png(QSize(4, 4)));
        create(dir.path(), QStringLiteral("Bildes/Trauki/teksts.gif"), "{\\rtf1 not a picture}");
        create(dir.path(), QStringLiteral("Bildes/Trauki/tukss.jpg"));
        create(dir.path(), QStringLiteral("Bildes/Trauki/puse.gif"),
               test::png(QSize(40, 40)).left(30));

        const QString path = ContentRoot(dir.path()).path(literal, field);
        try {
            loadPicture(path);
            QFAIL("the load did not fail");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.number, number);
            QVERIFY2(error.description.contains(dir.path() + u'/' + named),
                     qPrintable(error.description));
        }
    }
};

QTEST_MAIN(TestContentRoot)
#include "tst_content_root.moc"
