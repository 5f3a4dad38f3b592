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

    // Names a handbook from elsewhere may hold. The folder beside the handbook has a name that
    // begins like the handbook's own, so that a check by text alone would let it in.
    void pathInsideKeepsToTheRoot_data()
    {
        QTest::addColumn<QStringList>("links"); // "link -> target", both under the test's folder
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("inside");

        const QStringList none;
        QTest::newRow("plain") << none << QStringLiteral("kolba.gif") << true;
        QTest::newRow("missing, inside") << none << QStringLiteral("nav.gif") << true;
        QTest::newRow("climbing") << none << QStringLiteral("..\\..\\..\\outside\\secret.gif")
                                  << false;
        QTest::newRow("climbing with slashes")
            << none << QStringLiteral("../../../outside/secret.gif") << false;
        QTest::newRow("climbing to a look-alike folder")
            << none << QStringLiteral("..\\..\\..\\hb2\\x.gif") << false;
        QTest::newRow("climbing, then back in")
            << none << QStringLiteral("..\\Trauki\\kolba.gif") << true;
        QTest::newRow("absolute") << none << QStringLiteral("/outside/secret.gif") << false;
        QTest::newRow("rooted backslash")
            << none << QStringLiteral("\\outside\\secret.gif") << false;
        QTest::newRow("drive letter") << none << QStringLiteral("C:\\outside\\secret.gif") << false;
        QTest::newRow("drive-relative") << none << QStringLiteral("c:secret.gif") << false;
        QTest::newRow("link to a file outside")
            << QStringList{QStringLiteral("hb/Bildes/Trauki/link.gif -> outside/secret.gif")}
            << QStringLiteral("link.gif") << false;
        QTest::newRow("missing file under a linked folder outside")
            << QStringList{QStringLiteral("hb/Bildes/Trauki/sub -> outside")}
            << QStringLiteral("sub\\nav.gif") << false;
        QTest::newRow("climbing from a linked folder")
            << QStringList{QStringLiteral("hb/Bildes/Trauki/sub -> outside/deep")}
            << QStringLiteral("sub\\..\\secret.gif") << false;
        QTest::newRow("link that leads nowhere")
            << QStringList{QStringLiteral("hb/Bildes/Trauki/gone.gif -> nowhere.gif")}
            << QStringLiteral("gone.gif") << false;
        QTest::newRow("link inside")
            << QStringList{QStringLiteral(
                   "hb/Bildes/Trauki/same.gif -> hb/Bildes/Trauki/kolba.gif")}
            << QStringLiteral("same.gif") << true;
    }

    void pathInsideKeepsToTheRoot()
    {
        QFETCH(QStringList, links);
        QFETCH(QString, field);
        QFETCH(bool, inside);
        QTemporaryDir dir;
        create(dir.path(), QStringLiteral("hb/Bildes/Trauki/kolba.gif"));
        create(dir.path(), QStringLiteral("outside/secret.gif"));
        create(dir.path(), QStringLiteral("outside/deep/"));
        create(dir.path(), QStringLiteral("hb2/x.gif"));
        for (const QString &link : links) {
            const QStringList ends = link.split(QStringLiteral(" -> "));
            QVERIFY(QFile::link(dir.filePath(ends[1]), dir.filePath(ends[0])));
        }
        // The handbook's own folder is reached through a link too, as a school's shared folder
        // may be: that alone must not put its files outside.
        QVERIFY(
            QFile::link(dir.filePath(QStringLiteral("hb")), dir.filePath(QStringLiteral("via"))));
        for (const QString &root :
             {dir.filePath(QStringLiteral("hb")), dir.filePath(QStringLiteral("via"))}) {
            const ContentRoot content(root);
            const std::optional<QString> path = content.pathInside(u"\\Bildes\\Trauki\\", field);
            QCOMPARE(path.has_value(), inside);
            if (inside)
                QCOMPARE(*path, content.path(u"\\Bildes\\Trauki\\", field));
        }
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
