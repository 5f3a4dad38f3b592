#include <QSvgRenderer>
#include <QtTest>

// A missing or broken picture shows as nothing at all on screen, so every picture the windows
// ask for must load from the resources at the size the windows lay it out.
class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void loadsAtItsSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");

        QTest::newRow("notebook") << QStringLiteral("notebook") << QSize(628, 439);
        QTest::newRow("photo_lab") << QStringLiteral("photo_lab") << QSize(247, 185);
        QTest::newRow("telephone") << QStringLiteral("telephone") << QSize(17, 26);
        QTest::newRow("cartoon") << QStringLiteral("cartoon") << QSize(262, 171);
        for (const char *name :
             {"program",         "menu_vessels",  "menu_methods",      "menu_rules",
              "menu_symbols",    "menu_firstaid", "menu_humour",       "menu_about",
              "cursor_point",    "cursor_hand",   "group_prohibition", "group_warning",
              "group_mandatory", "group_fire",    "group_washing",     "group_bleaching",
              "group_ironing",   "code_r",        "code_r_combined",   "code_s",
              "code_s_combined"})
            QTest::newRow(name) << QString::fromLatin1(name) << QSize(32, 32);
    }

    void loadsAtItsSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);

        QSvgRenderer renderer(QStringLiteral(":/assets/%1.svg").arg(name));
        QVERIFY2(renderer.isValid(), qPrintable(name));
        QCOMPARE(renderer.defaultSize(), size);
        QCOMPARE(renderer.viewBoxF(), QRectF(QPointF(0, 0), size));
    }
};

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
