#include "content/content_root.h"
#include "content/db/database.h"
#include "handbook/folding.h"
#include "handbook/search_index.h"
#include "handbook/tables.h"
#include "support/fixtures.h"

#include <QtTest>

#include <sqlite3.h>

using namespace kolbix;
using namespace kolbix::handbook;

namespace {

using Kind = Place::Kind;

SearchIndex indexOf(const QString &folder, bool withDatabase = true)
{
    std::unique_ptr<db::Database> database;
    if (withDatabase)
        database = db::Database::openFile(folder + QStringLiteral("/db.mdb"));
    return SearchIndex::build(ContentRoot(folder), database.get());
}

const Hit *findHit(const SearchIndex::Result &result, Section section, const QString &title)
{
    for (const Hit &hit : result.hits)
        if (hit.place.section() == section && hit.title == title)
            return &hit;
    return nullptr;
}

QString describe(const SearchIndex::Result &result)
{
    QStringList hits;
    for (const Hit &hit : result.hits)
        hits << QStringLiteral("%1 / %2").arg(QString::fromUtf16(info(hit.place.section()).title),
                                              hit.title);
    return hits.isEmpty() ? QStringLiteral("nothing") : hits.join(QStringLiteral("; "));
}

QList<Place> placesOf(const SearchIndex::Result &result)
{
    QList<Place> places;
    for (const Hit &hit : result.hits)
        places << hit.place;
    return places;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestSearchIndex : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_sample = indexOf(test::sampleHandbookDir()); }

    void foldsCaseAndDiacritics_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("Latvian") << QStringLiteral("ĀČĒĢĪĶĻŅŠŪŽ āčēģīķļņšūž")
                                 << QStringLiteral("acegiklnsuz acegiklnsuz");
        QTest::newRow("other Latin")
            << QStringLiteral("Büchner Erlenmeyer ÕÄÖ") << QStringLiteral("buchner erlenmeyer oao");
        QTest::newRow("ё is е, й stays")
            << QStringLiteral("Ёмкость, йод") << QStringLiteral("емкость, йод");
        QTest::newRow("digits and signs")
            << QStringLiteral("R36/38, 100 °C") << QStringLiteral("r36/38, 100 °c");
    }
    void foldsCaseAndDiacritics()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(fold(text), folded);
    }

    // Each query finds the item named, in the tier named: in its title or names, or in its text.
    void findsOnTheSample_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<Section>("section");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("inTitle");
        const auto row = [](const char *name, const QString &query, Section section,
                            const QString &title, bool inTitle) {
            QTest::newRow(name) << query << section << title << inTitle;
        };
        const QString roundFlask = QStringLiteral("Apaļdibena kolba");
        row("name", QStringLiteral("kolba"), Section::Vessels, roundFlask, true);
        row("without diacritics", QStringLiteral("apaldibena kolba"), Section::Vessels, roundFlask,
            true);
        row("upper case", QStringLiteral("APAĻDIBENA"), Section::Vessels, roundFlask, true);
        row("locative", QStringLiteral("kolbā"), Section::Vessels, roundFlask, true);
        row("accusative", QStringLiteral("kolbu"), Section::Vessels, roundFlask, true);
        row("Russian name", QStringLiteral("Круглодонная колба"), Section::Vessels, roundFlask,
            true);
        row("Russian inflected", QStringLiteral("круглодонной"), Section::Vessels, roundFlask,
            true);
        row("English name", QStringLiteral("round-bottom flask"), Section::Vessels, roundFlask,
            true);
        row("English alone", QStringLiteral("burette"), Section::Vessels, QStringLiteral("Birete"),
            true);
        row("method", QStringLiteral("destilacija"), Section::Methods,
            QStringLiteral("Destilācija"), true);
        row("method inflected", QStringLiteral("šķīdināšanai"), Section::Methods,
            QStringLiteral("Šķīdināšana"), true);
        row("method without diacritics", QStringLiteral("SKIDINASANA"), Section::Methods,
            QStringLiteral("Šķīdināšana"), true);
        row("rules heading", QStringLiteral("vispārīgie noteikumi"), Section::RulesBook,
            QStringLiteral("1.–2. lpp."), true);
        row("R phrase", QStringLiteral("R45"), Section::Symbols,
            QStringLiteral("Iedarbības raksturojumi"), false);
        row("code in lower case", QStringLiteral("r45"), Section::Symbols,
            QStringLiteral("Iedarbības raksturojumi"), false);
        row("combined R phrase", QStringLiteral("R38"), Section::Symbols,
            QStringLiteral("Iedarbības apvienotie raksturojumi"), false);
        row("combined S phrase", QStringLiteral("S25"), Section::Symbols,
            QStringLiteral("Apvienotie drošības prasību apzīmējumi"), false);
        row("sign code", QStringLiteral("W001"), Section::Symbols,
            QStringLiteral("Brīdinājuma zīmes"), true);
        row("hazard statement", QStringLiteral("H314"), Section::Symbols,
            QStringLiteral("Iedarbības raksturojumi"), false);
        row("pictogram", QStringLiteral("ghs06"), Section::Symbols,
            QStringLiteral("Brīdinājuma zīmes"), true);
        row("group caption", QStringLiteral("aizlieguma zimes"), Section::Symbols,
            QStringLiteral("Aizlieguma zīmes"), true);
        row("first aid", QStringLiteral("apdegumi"), Section::FirstAid,
            QStringLiteral("Termiskie apdegumi"), true);
        row("first aid, several words", QStringLiteral("kimiskie apdegumi"), Section::FirstAid,
            QStringLiteral("Ķīmiskie apdegumi"), true);
        row("first-aid kit", QStringLiteral("aptieciņa"), Section::FirstAid,
            QStringLiteral("Aptieciņas saturs"), true);
        row("non-serious", QStringLiteral("postulati"), Section::NonSerious,
            QStringLiteral("Postulāti"), true);
    }
    void findsOnTheSample()
    {
        QFETCH(QString, query);
        QFETCH(Section, section);
        QFETCH(QString, title);
        QFETCH(bool, inTitle);
        const SearchIndex::Result result = m_sample.search(query);
        const Hit *hit = findHit(result, section, title);
        QVERIFY2(hit, qPrintable(describe(result)));
        QCOMPARE(hit->inTitle, inTitle);
        QCOMPARE(result.total, result.hits.size());
    }

    void findsNothing_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("unknown word") << QStringLiteral("zzzqqq");
        QTest::newRow("one word of two unknown") << QStringLiteral("kolba zzzqqq");
        QTest::newRow("the beginning of a code") << QStringLiteral("W00");
        QTest::newRow("the beginning of a GHS code") << QStringLiteral("GHS0");
        QTest::newRow("no words at all") << QStringLiteral(" – , ");
    }
    void findsNothing()
    {
        QFETCH(QString, query);
        const SearchIndex::Result result = m_sample.search(query);
        QVERIFY2(result.hits.isEmpty(), qPrintable(describe(result)));
        QCOMPARE(result.total, 0);
    }

    void inflectedFormsMeet()
    {
        const QList<Place> skabe = placesOf(m_sample.search(QStringLiteral("skābe")));
        QVERIFY(!skabe.isEmpty());
        for (const char16_t *form : {u"skābes", u"skābju", u"SKABE", u"skābēm"})
            QCOMPARE(placesOf(m_sample.search(QString::fromUtf16(form))), skabe);
    }

    void titlesComeFirstThenSections_data()
    {
        QTest::addColumn<QString>("query");
        for (const char *query : {"kolba", "skābe", "ūdens", "aizsargbrilles", "liesma"})
            QTest::newRow(query) << QString::fromUtf8(query);
    }
    void titlesComeFirstThenSections()
    {
        QFETCH(QString, query);
        const SearchIndex::Result result = m_sample.search(query);
        QVERIFY(result.hits.size() > 1);
        for (qsizetype i = 1; i < result.hits.size(); ++i) {
            const Hit &before = result.hits[i - 1];
            const Hit &after = result.hits[i];
            QVERIFY2(before.inTitle >= after.inTitle, qPrintable(describe(result)));
            if (before.inTitle == after.inTitle)
                QVERIFY2(before.place.section() <= after.place.section(),
                         qPrintable(describe(result)));
        }
    }

    // "skābe" also begins "skābeklis" and, without diacritics, "skabargas": the topics about
    // acids come before those that only mention oxygen or splinters.
    void theWordItselfBeforeLongerWords()
    {
        const QList<Place> hits = placesOf(m_sample.search(QStringLiteral("skabe")));
        const auto at = [&](const char16_t *document) {
            const std::span<const Topic> first = topics(Section::FirstAid);
            const auto topic = std::find_if(first.begin(), first.end(), [&](const Topic &t) {
                return QStringView(t.document).endsWith(QStringView(document));
            });
            return hits.indexOf(Place{Place::Kind::FirstAidTopic, int(topic - first.begin())});
        };
        const qsizetype acids = at(u"apdeg_kim.rtf"), oxygen = at(u"sok_stav.rtf"),
                        splinters = at(u"bruc_as.rtf");
        QVERIFY(acids >= 0 && oxygen >= 0 && splinters >= 0);
        QVERIFY(acids < oxygen);
        QVERIFY(acids < splinters);
    }

    void limitKeepsTheTotal()
    {
        const SearchIndex::Result all = m_sample.search(QStringLiteral("kolba"));
        const SearchIndex::Result three = m_sample.search(QStringLiteral("kolba"), 3);
        QVERIFY(all.total > 3);
        QCOMPARE(three.total, all.total);
        QCOMPARE(placesOf(three), placesOf(all).first(3));
    }

    // The snippet holds the match and marks the words found, whatever their form.
    void snippetsMarkWhatMatched_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("stem");
        QTest::newRow("Latvian") << QStringLiteral("kolbā") << QStringLiteral("kolb");
        QTest::newRow("Russian") << QStringLiteral("колбы") << QStringLiteral("колб");
        QTest::newRow("in documents")
            << QStringLiteral("filtrpapīrs") << QStringLiteral("filtrpapir");
    }
    void snippetsMarkWhatMatched()
    {
        QFETCH(QString, query);
        QFETCH(QString, stem);
        const SearchIndex::Result result = m_sample.search(query);
        QVERIFY(!result.hits.isEmpty());
        for (const Hit &hit : result.hits) {
            QVERIFY2(!hit.snippet.marks.isEmpty(),
                     qPrintable(hit.title + QStringLiteral(": ") + hit.snippet.text));
            for (const auto &[start, length] : hit.snippet.marks)
                QVERIFY2(fold(hit.snippet.text.mid(start, length)).startsWith(stem),
                         qPrintable(hit.snippet.text.mid(start, length)));
            QVERIFY(!hit.snippet.text.contains(u'\n'));
        }
    }

    // What cannot be read is left out and named; the rest, and the titles the program holds,
    // are still found.
    void leavesOutWhatCannotBeRead()
    {
        QTemporaryDir dir;
        test::copySampleHandbook(dir.path());
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("dati/dest.rtf"))));
        writeFile(dir.filePath(QStringLiteral("dati/titr.rtf")), "not a document");
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(qPrintable(dir.filePath(QStringLiteral("db.mdb"))), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "DROP TABLE trauki", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        const SearchIndex index = indexOf(dir.path());
        const QString leftOut = index.leftOut().join(u'\n');
        QCOMPARE(index.leftOut().size(), 3);
        QVERIFY2(leftOut.contains(QStringLiteral("dest.rtf")), qPrintable(leftOut));
        QVERIFY2(leftOut.contains(QStringLiteral("titr.rtf")), qPrintable(leftOut));
        QVERIFY2(leftOut.contains(QStringLiteral("trauki")), qPrintable(leftOut));

        QVERIFY(findHit(index.search(QStringLiteral("destilācija")), Section::Methods,
                        QStringLiteral("Destilācija")));
        QVERIFY(findHit(index.search(QStringLiteral("titrēšana")), Section::Methods,
                        QStringLiteral("Titrēšana")));
        QVERIFY(findHit(index.search(QStringLiteral("vispārīgie noteikumi")), Section::RulesBook,
                        QStringLiteral("1.–2. lpp.")));
        QVERIFY(!findHit(index.search(QStringLiteral("kolba")), Section::Vessels,
                         QStringLiteral("Apaļdibena kolba")));
    }

    void withoutADatabaseTheFixedTitlesRemain()
    {
        QTemporaryDir dir;
        const SearchIndex index = indexOf(dir.path(), false);
        QCOMPARE(index.leftOut().size(), 34); // every document
        QVERIFY(findHit(index.search(QStringLiteral("zimes")), Section::Symbols,
                        QStringLiteral("Ugunsdrošības zīmes")));
        QVERIFY(findHit(index.search(QStringLiteral("elektrotraumas")), Section::FirstAid,
                        QStringLiteral("Elektrotraumas")));
        QVERIFY(m_sample.size() > index.size());
    }

private:
    SearchIndex m_sample;
};

QTEST_MAIN(TestSearchIndex)
#include "tst_search_index.moc"
