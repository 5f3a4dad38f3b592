/*
 * Tests SearchIndex, which builds from a content folder and an optional database and answers
 * queries with ranked hits. Text is folded, case and diacritics, and wordKeys turns each word into
 * keys, so that inflected forms, verbs and their verbal nouns meet. A result lists hits with a
 * place, a title, an in-title flag and a marked snippet, along with the total count and whether
 * only some query words were found. Most slots query m_sample, built once from the sample handbook
 * in initTestCase. Others build small indexes in temporary folders with their own database or
 * damaged files to check the ranking order and what is reported as left out. One slot compares
 * word keys with Hunspell's Latvian dictionary when it is installed.
 */
#include "content/content_root.h"
#include "content/db/database.h"
#include "handbook/folding.h"
#include "handbook/search_index.h"
#include "handbook/tables.h"
#include "support/fixtures.h"
#include "support/sqlite_fixture.h"

#include <QtTest>

#include <hunspell/hunspell.hxx>
#include <sqlite3.h>

using namespace kolbix;
using namespace kolbix::handbook;

namespace {

using Kind = Place::Kind;

// With withDatabase false the index is built with a null database. Either way the database is
// destroyed when this returns, while the index returned goes on being used.
SearchIndex indexOf(const QString &folder, bool withDatabase = true)
{
    // Each index built by these tests takes the database from the folder's "db.mdb", the same name
    // the sample and the temporary folders use.
    std::unique_ptr<db::Database> database;
    if (withDatabase)
        database = db::Database::openFile(folder + QStringLiteral("/db.mdb"));
    return SearchIndex::build(ContentRoot(folder), database.get());
}

// Returns the first hit with that section and title, or null. The pointer stays valid only while
// `result` lives.
const Hit *findHit(const SearchIndex::Result &result, Section section, const QString &title)
{
    for (const Hit &hit : result.hits)
        if (hit.place.section() == section && hit.title == title)
            return &hit;
    return nullptr;
}

// Lists each hit as "section title / hit title", or "nothing", for the messages of failed checks.
QString describe(const SearchIndex::Result &result)
{
    QStringList hits;
    for (const Hit &hit : result.hits)
        hits << QStringLiteral("%1 / %2").arg(QString::fromUtf16(info(hit.place.section()).title),
                                              hit.title);
    // The word "nothing" keeps a failure message readable when a search found no hit at all.
    return hits.isEmpty() ? QStringLiteral("nothing") : hits.join(QStringLiteral("; "));
}

QList<Place> placesOf(const SearchIndex::Result &result)
{
    QList<Place> places;
    for (const Hit &hit : result.hits)
        places << hit.place;
    return places;
}

// A failing QVERIFY or QCOMPARE here returns only from this helper. The calling slot goes on, with
// the failure already recorded.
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
    // Building the sample index once serves every slot, because the slots only search it and never
    // change it.
    void initTestCase() { m_sample = indexOf(test::sampleHandbookDir()); }

    void foldsCaseAndDiacritics_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        // Latvian long vowels and softened consonants lose their marks and capitals become small
        // letters. For example "Ā" becomes "a" and "Ž" becomes "z".
        QTest::newRow("Latvian") << QStringLiteral("ĀČĒĢĪĶĻŅŠŪŽ āčēģīķļņšūž")
                                 << QStringLiteral("acegiklnsuz acegiklnsuz");
        QTest::newRow("other Latin")
            << QStringLiteral("Büchner Erlenmeyer ÕÄÖ") << QStringLiteral("buchner erlenmeyer oao");
        // In Cyrillic, ё becomes е but й keeps its mark. Digits, slashes, punctuation and the
        // degree sign are left as they are.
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
        // inTitle tells whether the hit matched the item's title or names, which include the
        // Russian and English vessel names, rather than its text.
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
        // Phrase and statement codes such as R45 or H314 match only inside the text of a symbols
        // page, never its title.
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
        // H314 sits in the same section as the R phrases, under the title "Iedarbības
        // raksturojumi".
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
        // A verb finds its noun, and a noun its verb.
        row("verb, its noun in the title", QStringLiteral("filtrēt"), Section::Methods,
            QStringLiteral("Filtrēšana"), true);
        row("past, its noun in the title", QStringLiteral("filtreja"), Section::Methods,
            QStringLiteral("Filtrēšana"), true);
        row("verb and a noun", QStringLiteral("karsēt mēģeni"), Section::Methods,
            QStringLiteral("Sildīšana un karsēšana"), false);
        row("noun, its verb in a meaning", QStringLiteral("smēķēšana"), Section::Symbols,
            QStringLiteral("Aizlieguma zīmes"), true);
        row("reflexive", QStringLiteral("saindēties"), Section::FirstAid,
            QStringLiteral("Saindēšanās"), true);
        row("verb in -ēt, noun in -ācija", QStringLiteral("destilēt"), Section::Methods,
            QStringLiteral("Destilācija"), true);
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
        // Without a limit every hit is returned, so the total equals the number of hits.
        QCOMPARE(result.total, result.hits.size());
    }

    void findsNothing_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("unknown word") << QStringLiteral("zzzqqq");
        QTest::newRow("two unknown words") << QStringLiteral("zzzqqq qqqzzz");
        // A code matches only whole: "W00" and "GHS0" are beginnings of real codes and find
        // nothing.
        QTest::newRow("the beginning of a code") << QStringLiteral("W00");
        QTest::newRow("the beginning of a GHS code") << QStringLiteral("GHS0");
        // A query of dashes, commas and spaces has no words and finds nothing.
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
        // The same places in the same order show that each form yields the same keys as "skābe",
        // so matching and ranking do not change.
        for (const char16_t *form : {u"skābes", u"skābju", u"SKABE", u"skābēm"})
            QCOMPARE(placesOf(m_sample.search(QString::fromUtf16(form))), skabe);
    }

    // Verb forms and verbal nouns in every case meet, and -ēt meets -ācija; words that only
    // begin alike do not.
    void verbsMeetTheirNouns_data()
    {
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("meet");
        // Each row names two words and whether any of their keys must be shared. The row name
        // joins both words, so a failure shows which pair broke.
        const auto row = [](const char *one, const char *other, bool meet) {
            QTest::newRow(QByteArray(one) + " / " + other)
                << QString::fromUtf8(one) << QString::fromUtf8(other) << meet;
        };
        row("filtrēt", "Filtrēšana", true);
        row("filtrēja", "filtrēšanai", true);
        row("karsējot", "karsēšanu", true);
        row("karsēts", "karsēt", true);
        row("smekesana", "nesmēķēt", true);
        row("saindēties", "saindēšanās", true);
        row("saindējās", "saindēšanos", true);
        row("destilēt", "destilācija", true);
        row("destilācijas", "destilēts", true);
        row("filtrācijā", "filtrēšanas", true);
        row("mazgāt", "mazgāšanā", true);
        row("tīrīt", "tīrīšanai", true);
        row("lietot", "lietošanas", true);
        row("svērt", "svēršana", true);
        row("dzert", "nedzert", true);
        row("kolba", "kolbās", true);
        // The false rows are pairs that only begin alike or differ by a letter: karsēt against
        // karsts, skābe against skābeklis, vieta against viela, and R45 against R4.
        row("karsēt", "karsts", false);
        row("skābe", "skābeklis", false);
        row("ķīmija", "ķīmiskie", false);
        row("vieta", "viela", false);
        row("degt", "deguns", false);
        row("R45", "R4", false);
    }
    void verbsMeetTheirNouns()
    {
        QFETCH(QString, one);
        QFETCH(QString, other);
        QFETCH(bool, meet);
        // The words are folded before they are keyed, just as the index folds them, so "smekesana"
        // and "nesmēķēt" are compared on the same terms.
        const QStringList keys = wordKeys(fold(one));
        const QStringList otherKeys = wordKeys(fold(other));
        const bool met = std::any_of(keys.begin(), keys.end(),
                                     [&](const QString &key) { return otherKeys.contains(key); });
        QVERIFY2(met == meet,
                 qPrintable(keys.join(u' ') + QStringLiteral(" / ") + otherKeys.join(u' ')));
        // Every form is found by the keys of the other: each is a form of the other word.
        if (meet) {
            const QString folded = fold(other);
            // The second check makes sure that some key of the first word begins the other word's
            // folded form, so a match is not a coincidence of keys alone.
            QVERIFY(std::any_of(keys.begin(), keys.end(),
                                [&](const QString &key) { return folded.startsWith(key); }));
        }
    }

    // The Latvian dictionary knows which verb each verbal noun of the sample comes from; the
    // search joins them all, but for the short verbs of the first conjugation whose root the
    // noun changes (degt, degšana; vemt, vemšana; apgāzt, apgāšanās), which it leaves apart
    // rather than let two letters find every word they begin.
    void verbalNounsMeetTheirVerbsAsTheDictionarySays()
    {
        const QByteArray dictionary = "/usr/share/hunspell/lv_LV";
        // The test is skipped when the dictionary files are not installed at this fixed path.
        if (!QFileInfo::exists(QString::fromLatin1(dictionary + ".dic")))
            QSKIP("Hunspell's Latvian dictionary (hunspell-lv) is not installed");
        Hunspell hunspell((dictionary + ".aff").constData(), (dictionary + ".dic").constData());
        const QStringList apart{QStringLiteral("degt"), QStringLiteral("vemt"),
                                QStringLiteral("virt"), QStringLiteral("sūkt"),
                                QStringLiteral("dzīt"), QStringLiteral("apgāzt")};

        QSet<QString> nouns;
        // Collects every lowercased word containing "šan" from the names and text of every entry
        // of the sample. These are taken as the verbal nouns to check.
        static const QRegularExpression word(QStringLiteral("\\w*šan\\w*"),
                                             QRegularExpression::UseUnicodePropertiesOption);
        for (const SearchIndex::Entry &entry : m_sample.entries())
            for (const QString &text : entry.names + QStringList{entry.body})
                for (const auto &match : word.globalMatch(text.toLower()))
                    nouns.insert(match.captured());
        int checked = 0;
        QStringList notMet;
        for (const QString &noun : nouns) {
            QStringList verbs;
            // Hunspell returns the stems the dictionary knows for the noun. Only stems ending in
            // "t" or "ties" are kept, which takes the infinitives, and the verbs the search keeps
            // apart are dropped.
            for (const std::string &stem : hunspell.stem(noun.toStdString()))
                if (const QString verb = QString::fromStdString(stem);
                    (verb.endsWith(u't') || verb.endsWith(QStringLiteral("ties"))) &&
                    !apart.contains(verb))
                    verbs << verb;
            if (verbs.isEmpty())
                continue;
            ++checked;
            const QStringList keys = wordKeys(fold(noun));
            const bool met = std::any_of(verbs.begin(), verbs.end(), [&](const QString &verb) {
                const QStringList verbKeys = wordKeys(fold(verb));
                return std::any_of(keys.begin(), keys.end(),
                                   [&](const QString &key) { return verbKeys.contains(key); });
            });
            if (!met)
                notMet << noun + QStringLiteral(" (") + verbs.join(u'/') + u')';
        }
        // Requiring more than 50 checked nouns stops the test from passing when the dictionary
        // yields almost no verbs.
        QVERIFY2(checked > 50, qPrintable(QString::number(checked)));
        // Every noun that meets none of its verbs is listed with those verbs, so one failure names
        // them all.
        QVERIFY2(notMet.isEmpty(), qPrintable(notMet.join(QStringLiteral(", "))));
    }

    // Questions as pupils type them, in a hurry and often without Latvian letters: the place
    // that answers each comes among the first three.
    void pupilsQuestions_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<Section>("section");
        QTest::addColumn<QString>("title");
        // The query text itself names the row. Queries come without Latvian letters and with a
        // capital in the middle, as pupils may type them.
        const auto row = [](const char *query, Section section, const char *title) {
            QTest::newRow(query) << QString::fromUtf8(query) << section << QString::fromUtf8(title);
        };
        row("skābe acīs", Section::FirstAid, "Ķīmiskie apdegumi");
        row("ko darit ja skabe iekluvusi acis", Section::FirstAid, "Ķīmiskie apdegumi");
        row("kā filtrēt", Section::Methods, "Filtrēšana");
        row("ka karset megeni", Section::Methods, "Sildīšana un karsēšana");
        row("apdedzinaju roku ar karstu udeni", Section::FirstAid, "Termiskie apdegumi");
        row("saindēšanās ar gāzi", Section::FirstAid, "Saindēšanās");
        row("ja kads saindejas", Section::FirstAid, "Saindēšanās");
        row("ka apturet asinosanu", Section::FirstAid, "Ārēja asiņošana");
        row("stikla škemba bruce", Section::FirstAid, "Brūces ar svešķermeņiem");
        row("strava sita", Section::FirstAid, "Elektrotraumas");
        row("kas ir aptiecina", Section::FirstAid, "Aptieciņas saturs");
        row("ka svert vielu", Section::Methods, "Svēršana");
        row("ka destilet udeni", Section::Methods, "Destilācija");
        row("ka izskidinat sali", Section::Methods, "Šķīdināšana");
        row("ka mazgat traukus", Section::Methods, "Ķīmisko trauku mazgāšana");
        row("ka zavet nogulsnes", Section::Methods, "Žāvēšana");
        row("ka iegut gazi", Section::Methods, "Gāzu iegūšana");
        row("titret", Section::Methods, "Titrēšana");
        row("kolba ar saurU kaklu", Section::Vessels, "Mērkolba");
        row("ar ko tur megeni", Section::Vessels, "Mēģeņu turētājs");
        row("smēķēt aizliegts", Section::Symbols, "Aizlieguma zīmes");
        row("ko nozime r45", Section::Symbols, "Iedarbības raksturojumi");
        row("kur drikst est", Section::Symbols, "Aizlieguma zīmes");
    }
    void pupilsQuestions()
    {
        QFETCH(QString, query);
        QFETCH(Section, section);
        QFETCH(QString, title);
        // A limit of 3 passes only if the place that answers comes among the first three hits.
        const SearchIndex::Result result = m_sample.search(query, 3);
        QVERIFY2(findHit(result, section, title), qPrintable(describe(result)));
    }

    // A title that holds the words comes first, whatever the query.
    void titlesComeFirst_data()
    {
        QTest::addColumn<QString>("query");
        for (const char *query : {"kolba", "skābe", "ūdens", "aizsargbrilles", "liesma"})
            QTest::newRow(query) << QString::fromUtf8(query);
    }
    void titlesComeFirst()
    {
        QFETCH(QString, query);
        const SearchIndex::Result result = m_sample.search(query);
        QVERIFY(result.hits.size() > 1);
        QVERIFY(result.hits.first().inTitle);
        for (qsizetype i = 1; i < result.hits.size(); ++i)
            QVERIFY2(result.hits[i - 1].inTitle >= result.hits[i].inTitle,
                     qPrintable(describe(result)));
    }

    // Each rule of the ranking decides where the ones before it tie: the title, the words'
    // own forms, how often (up to a cap), how close together, and last the order of the items.
    void ranksByRelevance()
    {
        QTemporaryDir dir;
        // Thirty filler words put between two query words make them far apart.
        const QString far = QStringLiteral(" vārds").repeated(30) + u' ';
        const auto vessel = [](const QString &name, const QString &description) {
            return QStringLiteral("('%1', '', '', '%2', 'a.gif', 'a.jpg')").arg(name, description);
        };
        // Vessels built to test one rule each. "Tālais" and "Otrs tālais" are the same in all but
        // their order. "Līdzīgais" holds skābe only as the start of a longer word. "Vienīgais"
        // holds only kolba.
        const QStringList vessels{
            vessel(QStringLiteral("Tālais"),
                   QStringLiteral("kolba") + far + QStringLiteral("skābe")),
            vessel(QStringLiteral("Tuvais"), QStringLiteral("Skābe kolbā.")),
            vessel(QStringLiteral("Skābes kolba"), QStringLiteral("Stikla trauks.")),
            vessel(QStringLiteral("Biežais"), QStringLiteral("skābe, skābe, skābe un kolba")),
            vessel(QStringLiteral("Pārāk biežais"),
                   QStringLiteral("skābe ").repeated(6) + far + QStringLiteral("kolba")),
            vessel(QStringLiteral("Līdzīgais"), QStringLiteral("skābeklis kolbā")),
            vessel(QStringLiteral("Vienīgais"), QStringLiteral("kolba")),
            vessel(QStringLiteral("Otrs tālais"),
                   QStringLiteral("kolba") + far + QStringLiteral("skābe")),
        };
        // The database holds only the "trauki" table, so the index gets its vessels from this
        // fixture; the sample handbook is not used here.
        test::writeSqlite(dir.filePath(QStringLiteral("db.mdb")),
                          QStringLiteral("CREATE TABLE trauki (Nosaukums TEXT, rus TEXT, eng "
                                         "TEXT, apraksts TEXT, Picture TEXT, Picture2 TEXT);"
                                         "INSERT INTO trauki VALUES ") +
                              vessels.join(u',') + u';');
        const SearchIndex index = indexOf(dir.path());
        const auto titles = [](const SearchIndex::Result &result) {
            QStringList list;
            for (const Hit &hit : result.hits)
                list << hit.title;
            return list;
        };

        const SearchIndex::Result both = index.search(QStringLiteral("skabe kolba"));
        // "Skābes kolba" is first by its title. "Biežais" comes before "Pārāk biežais" because the
        // count is capped and then closeness decides. Both come before "Tuvais", which has one
        // skābe. The two far items keep their order, and "Līdzīgais", with no form of skābe
        // itself, is last. "Vienīgais" lacks skābe and is left out.
        QCOMPARE(titles(both),
                 QStringList({QStringLiteral("Skābes kolba"), QStringLiteral("Biežais"),
                              QStringLiteral("Pārāk biežais"), QStringLiteral("Tuvais"),
                              QStringLiteral("Tālais"), QStringLiteral("Otrs tālais"),
                              QStringLiteral("Līdzīgais")}));
        QVERIFY(both.hits.first().inTitle);
        QVERIFY(!both.partial);

        // No place holds all three: those holding two come before the one holding one.
        const SearchIndex::Result most = index.search(QStringLiteral("skabe kolba zzzqqq"));
        QVERIFY(most.partial);
        // With a third word nobody holds, every place holding two query words comes first, in the
        // same order as before, and "Vienīgais", holding one word, comes last.
        QCOMPARE(titles(most), titles(both) << QStringLiteral("Vienīgais"));
    }

    // When no place holds every word, the places holding any are found, and the result says so.
    void placesHoldingMostWhenNoneHoldsAll()
    {
        const SearchIndex::Result kolba = m_sample.search(QStringLiteral("kolba"));
        const SearchIndex::Result partial = m_sample.search(QStringLiteral("kolba zzzqqq"));
        QVERIFY(!kolba.partial);
        QVERIFY(partial.partial);
        QCOMPARE(placesOf(partial), placesOf(kolba));
        QCOMPARE(partial.total, kolba.total);
        // When no word is found at all, the result is empty and not marked partial.
        QVERIFY(!m_sample.search(QStringLiteral("zzzqqq qqqzzz")).partial);
    }

    // "skābe" also begins "skābeklis" and, without diacritics, "skabargas": the topics about
    // acids come before those that only mention oxygen or splinters.
    void theWordItselfBeforeLongerWords()
    {
        const QList<Place> hits = placesOf(m_sample.search(QStringLiteral("skabe")));
        // Finds the first-aid topic whose document path ends with the given file name and returns
        // its position among the hits, or -1 when the topic is absent or not hit.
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
        // The total is still the count of every match, although only three hits are returned.
        QVERIFY(all.total > 3);
        QCOMPARE(three.total, all.total);
        QCOMPARE(placesOf(three), placesOf(all).first(3));
    }

    // The snippet holds the match and marks the words found, whatever their form.
    void snippetsMarkWhatMatched_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("stem");
        // Each row gives a query and a folded stem. Every marked stretch of every snippet must
        // fold to a word that begins with that stem, so "kolbā" marks "kolba" and "kolbu" alike.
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
            // Each mark is a start offset and a length within the snippet text.
            for (const auto &[start, length] : hit.snippet.marks)
                QVERIFY2(fold(hit.snippet.text.mid(start, length)).startsWith(stem),
                         qPrintable(hit.snippet.text.mid(start, length)));
            // Snippets must not break across lines.
            QVERIFY(!hit.snippet.text.contains(u'\n'));
        }
    }

    // What cannot be read is left out and named; the rest, and the titles the program holds,
    // are still found.
    void leavesOutWhatCannotBeRead()
    {
        QTemporaryDir dir;
        test::copySampleHandbook(dir.path());
        // Three failures are set up: a document removed, a document that is not RTF, and the
        // vessels table dropped from the database.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("dati/dest.rtf"))));
        writeFile(dir.filePath(QStringLiteral("dati/titr.rtf")), "not a document");
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(qPrintable(dir.filePath(QStringLiteral("db.mdb"))), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "DROP TABLE trauki", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        const SearchIndex index = indexOf(dir.path());
        const QString leftOut = index.leftOut().join(u'\n');
        // Each failure is named once in leftOut, by its file name or its table.
        QCOMPARE(index.leftOut().size(), 3);
        QVERIFY2(leftOut.contains(QStringLiteral("dest.rtf")), qPrintable(leftOut));
        QVERIFY2(leftOut.contains(QStringLiteral("titr.rtf")), qPrintable(leftOut));
        QVERIFY2(leftOut.contains(QStringLiteral("trauki")), qPrintable(leftOut));

        // The methods whose documents failed are still found by their titles, and the rules
        // heading still comes from the database. The vessel's title, read only from the dropped
        // table, is gone.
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
        // An empty folder has no documents and no database, so all 34 documents are left out.
        QCOMPARE(index.leftOut().size(), 34); // every document
        // The symbol groups' and first-aid topics' titles are still searchable with no content at
        // all.
        QVERIFY(findHit(index.search(QStringLiteral("zimes")), Section::Symbols,
                        QStringLiteral("Ugunsdrošības zīmes")));
        QVERIFY(findHit(index.search(QStringLiteral("elektrotraumas")), Section::FirstAid,
                        QStringLiteral("Elektrotraumas")));
        // The sample index holds more entries than the empty one, which has only the fixed titles.
        QVERIFY(m_sample.size() > index.size());
    }

private:
    // Built once in initTestCase and only searched afterwards.
    SearchIndex m_sample;
};

QTEST_MAIN(TestSearchIndex)
#include "tst_search_index.moc"
