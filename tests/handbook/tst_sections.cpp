/*
 * Checks that every handbook section has distinct facts (window, page name, icon) and a caption of
 * the right form. It also checks that the in-memory heading search, contentsSpread, picks the same
 * spread as a recordset find driven by contentsCriterion. Both tests run over a table of spreads
 * built from a list of headings, where a spread's position in the list and its ID differ by one.
 */
#include "content/db/database.h"
#include "handbook/readers.h"
#include "handbook/sections.h"
#include "support/sqlite_fixture.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolbix;
using handbook::Section;

namespace {

// Numbers the spreads from 1 in list order and leaves the two page strings empty; {"", "X"} gives
// spread 1 with no heading and spread 2 headed "X".
QList<handbook::Spread> spreads(const QStringList &headings)
{
    QList<handbook::Spread> list;
    for (const QString &heading : headings)
        list.append({list.size() + 1, QString(), QString(), heading});
    return list;
}

} // namespace

class TestSections : public QObject {
    Q_OBJECT

private slots:
    // Every window, printout and web page reads these: two sections sharing a window or a page
    // name, or a caption that does not end in its title, would show one section as another.
    void eachSectionHasItsOwnFacts()
    {
        QSet<QString> windows, slugs, icons;
        for (const Section section : handbook::AllSections) {
            const QString title = handbook::sectionTitle(section);
            QVERIFY2(handbook::sectionCaption(section).startsWith(QStringLiteral("Kolbix ")),
                     qPrintable(title));
            QVERIFY2(handbook::sectionCaption(section).endsWith(QStringLiteral("   ") + title),
                     qPrintable(title));
            // Viewer windows go into the same set as section windows, so the count of 9 covers
            // both and catches a viewer that reuses any other window's name.
            windows.insert(handbook::sectionWindow(section));
            if (const char16_t *viewer = handbook::info(section).viewer)
                windows.insert(QString::fromUtf16(viewer));
            slugs.insert(handbook::sectionSlug(section));
            icons.insert(handbook::sectionIcon(section));
            QVERIFY2(QRegularExpression(QStringLiteral("^[a-z]+$"))
                         .match(handbook::sectionSlug(section))
                         .hasMatch(),
                     qPrintable(title));
        }
        QCOMPARE(windows.size(), 9);
        QVERIFY(!windows.contains(QStringLiteral("Form1")));
        // The set sizes equal the section count only when no two sections share a page name or an
        // icon.
        QCOMPARE(slugs.size(), int(handbook::AllSections.size()));
        QCOMPARE(icons.size(), int(handbook::AllSections.size()));
    }

    void contentsSpread_data()
    {
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QString>("heading");
        // expected is the zero-based position in headings of the spread found, or -1 when there is
        // none.
        QTest::addColumn<int>("expected");

        const QString storage = QStringLiteral("VIELU GLABĀŠANAS NOTEIKUMI");
        QTest::newRow("as written") << QStringList{QString(), storage, QString()} << storage << 1;
        // Letter case is ignored for every letter, the Latvian ones included.
        QTest::newRow("other letter case")
            << QStringList{QStringLiteral("vielu glabāšanas noteikumi")} << storage << 0;
        QTest::newRow("within a longer heading")
            << QStringList{QString(), QStringLiteral("1. VIELU GLABĀŠANAS NOTEIKUMI SKOLĀ")}
            << storage << 1;
        QTest::newRow("the first of two")
            << QStringList{QString(), storage, storage} << storage << 1;
        QTest::newRow("none") << QStringList{QStringLiteral("VIELU GLABĀŠANA")} << storage << -1;
        QTest::newRow("no spreads") << QStringList{} << storage << -1;
    }

    // The printouts and the web edition find a heading's spread as the rules window's find
    // does, so every edition opens the same spread.
    void contentsSpread()
    {
        QFETCH(QStringList, headings);
        QFETCH(QString, heading);
        QFETCH(int, expected);

        QCOMPARE(int(handbook::contentsSpread(spreads(headings), heading)), expected);

        QTemporaryDir dir;
        // ID is the heading's position plus one, so a found record's ID is expected + 1.
        QString sql =
            QStringLiteral("CREATE TABLE noteikumi (ID INTEGER, L TEXT, R TEXT, saturs TEXT);");
        for (int i = 0; i < headings.size(); ++i)
            sql += QStringLiteral("INSERT INTO noteikumi VALUES (%1, '', '', '%2');")
                       .arg(i + 1)
                       .arg(headings[i]);
        const QString file = dir.filePath(QStringLiteral("db.mdb"));
        test::writeSqlite(file, sql);
        const auto database = db::Database::openFile(file);
        const auto rs = database->openRecordSet(QStringLiteral("noteikumi"));
        // With no headings the table holds no records, so only the in-memory search is checked.
        if (headings.isEmpty())
            return;
        rs->moveFirst();
        // The search starts at the first record, so when the heading appears twice the earlier row
        // wins, as in "the first of two".
        rs->findFirst(handbook::contentsCriterion(heading));
        QCOMPARE(rs->noMatch(), expected < 0);
        // For "the first of two", expected 1 means the record with ID 2.
        if (expected >= 0)
            QCOMPARE(rs->value(QStringLiteral("ID")).toLongLong(), expected + 1);
    }
};

QTEST_GUILESS_MAIN(TestSections)
#include "tst_sections.moc"
