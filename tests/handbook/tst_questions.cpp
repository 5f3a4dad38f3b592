/*
 * Tests the safety-test builder against a small SQLite database shaped like the handbook's own.
 * The database holds rules spreads, vessels, sign tables and a question table. Each slot builds a
 * Fixture, then calls buildTest, readTestSources, readQuestionRows, writtenQuestions,
 * generatedQuestions, placeNamed or score and checks what comes back. Questions are of two kinds:
 * written ones, read from the rows of "jautajumi", and generated ones, made from the vessels and
 * signs. The slots check that a seed gives the same test each time and that every rules section is
 * asked. They also check that generated questions take wrong answers from their own kind, that
 * malformed rows are dropped, that place names are parsed and that scores are counted.
 */
#include "content/db/database.h"
#include "handbook/questions.h"
#include "support/sqlite_fixture.h"

#include <QtTest>

using namespace kolbix;
using namespace kolbix::handbook;

// Registers Place with the meta-type system so that placesAreNamed_data can use it as a QTest
// column.
Q_DECLARE_METATYPE(kolbix::handbook::Place)

namespace {

using Kind = Place::Kind;

// A rules book of four spreads in three sections (the first two spreads make one), three
// vessels, and signs of two kinds in the warning group.
const QString Handbook = QStringLiteral(R"(
CREATE TABLE noteikumi (ID INTEGER, L TEXT, R TEXT, saturs TEXT);
INSERT INTO noteikumi VALUES (1, 'a', 'b', 'VISPĀRĪGIE'), (2, 'c', 'd', NULL),
  (3, 'e', 'f', 'GLABĀŠANA'), (4, 'g', 'h', 'SILDĪŠANA');
CREATE TABLE trauki (Nosaukums TEXT, rus TEXT, eng TEXT, apraksts TEXT, Picture TEXT,
  Picture2 TEXT);
INSERT INTO trauki VALUES ('Kolba', 'к', 'f', 'Stikla trauks. Tā kakls ir šaurs.', 'k.gif', ''),
  ('Mēģene', 'п', 't', 'Šaura caurule.', 'm.gif', ''), ('Piltuve', 'в', 'f', 'Konuss.', 'p.gif', ''),
  ('Statīvs', 'ш', 's', 'Turētājs.', '', '');
CREATE TABLE aizl_zim (simbols TEXT, nozime TEXT);
INSERT INTO aizl_zim VALUES ('p002.gif', 'P002 Smēķēt aizliegts'),
  ('p003.gif', 'P003 Atklāta uguns aizliegta: aizliegts lietot liesmu'),
  ('p022.gif', 'P022 Ēst un dzert aizliegts');
CREATE TABLE brid_zim (simbols TEXT, nozime TEXT);
INSERT INTO brid_zim VALUES ('w021.gif', 'W021 Uzliesmojošas vielas'),
  ('w023.gif', 'W023 Kodīgas vielas'), ('w017.gif', 'W017 Karsta virsma'),
  ('w016.gif', 'W016 Toksiskas vielas'), ('w003.gif', 'W003 Radioaktīvas vielas'),
  ('w012.gif', 'W012 Elektriskās strāvas bīstamība'),
  ('ghs02.gif', 'GHS02 Liesma. Uzliesmojoši šķidrumi. Signālvārds: Bīstami'),
  ('ghs05.gif', 'GHS05 Korozija. Kodīgs metāliem un ādai. Signālvārds: Bīstami'),
  ('ghs06.gif', 'GHS06 Galvaskauss. Akūta toksicitāte. Signālvārds: Bīstami');
CREATE TABLE rik_zim (simbols TEXT, nozime TEXT);
CREATE TABLE uguns_zim (simbols TEXT, nozime TEXT);
INSERT INTO uguns_zim VALUES ('f001.gif', 'F001 Ugunsdzēsības aparāts'),
  ('f_bulta.gif', 'Virziena bulta: tur');
CREATE TABLE jautajumi (jautajums TEXT, atbilde1 TEXT, atbilde2 TEXT, atbilde3 TEXT,
  atbilde4 TEXT, atbilde5 TEXT, paskaidrojums TEXT, vieta TEXT, attels TEXT);
)");

// Rows of "jautajumi": eight good questions about each of the three rules sections, then
// others about the rest of the handbook.
QString questionRows()
{
    QStringList rows;
    // Row i is about places[i % 4], so each of the four spreads gets eight rows. "NOTEIKUMI 3" is
    // in capitals so that the reader must match the place's first word whatever its case.
    const QStringList places{QStringLiteral("noteikumi 1"), QStringLiteral("noteikumi 2"),
                             QStringLiteral("NOTEIKUMI 3"), QStringLiteral("noteikumi 4")};
    // Each row has three answers, the second marked right with '*'. For i = 7 the row is "J7
    // noteikumi 4?" with answers a7, r7 and c7, and r7 is the right one.
    for (int i = 0; i < 32; ++i)
        rows << QStringLiteral("('J%1 %2?', 'a%1', '*r%1', 'c%1', NULL, NULL, 'p%1', '%2', NULL)")
                    .arg(i)
                    .arg(places[i % 4]);
    // One question about a method, with five answers and a picture path, which raises the table to
    // 33 rows.
    rows << QStringLiteral("('Metode?', '*x', 'y', 'z', 'w', 'v', 'p', 'metode Filtrēšana', "
                           "'Trauki\\k.gif')");
    return QStringLiteral("INSERT INTO jautajumi VALUES ") + rows.join(u',') + u';';
}

// The temporary directory is declared before the database, so the database is destroyed first and
// is closed before its directory is removed.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;

    explicit Fixture(const QString &extra = QString())
    {
        const QString path = dir.filePath(QStringLiteral("db.mdb"));
        // SQL in `extra` runs after the standard rows, so a row it inserts becomes the 34th row of
        // "jautajumi".
        test::writeSqlite(path, Handbook + questionRows() + extra);
        database = db::Database::openFile(path);
    }
};

// One line per question, giving its text, its answers in order and the index of the right one.
// Equal lists mean the same questions, in the same order, with the same answer order.
QStringList describe(const SafetyTest &test)
{
    QStringList lines;
    for (const Question &q : test.questions)
        lines << q.text + u'|' + q.answers.join(u'/') + u'|' + QString::number(q.right);
    return lines;
}

} // namespace

class TestQuestions : public QObject {
    Q_OBJECT

private slots:
    // Seed 4711 gives 20 questions by default, and the seed it was built with is kept in the test.
    void sameSeedSameTest()
    {
        Fixture fixture;
        const SafetyTest first = buildTest(*fixture.database, {}, 4711);
        QCOMPARE(first.seed, 4711u);
        QCOMPARE(first.questions.size(), 20);
        QCOMPARE(describe(buildTest(*fixture.database, {}, 4711)), describe(first));
        // Other seeds choose or order differently, questions and answers both.
        QSet<QString> orders{describe(first).join(u'\n')};
        QSet<QString> answerOrders;
        for (quint32 seed = 1; seed <= 10; ++seed) {
            const SafetyTest other = buildTest(*fixture.database, {}, seed);
            orders.insert(describe(other).join(u'\n'));
            for (const Question &q : other.questions)
                if (q.text == u"Metode?")
                    answerOrders.insert(q.answers.join(u'/'));
        }
        // The set starts with seed 4711's test and takes ten more, so 11 means that no two of the
        // eleven tests are the same.
        QCOMPARE(orders.size(), 11);
        // The answer order is compared only on the one question whose answers differ in more than
        // their numbers. A seed whose test leaves that question out adds nothing to the set.
        QVERIFY(answerOrders.size() > 1);
    }

    // The generator's numbers are fixed for a seed, so that another edition given the seed
    // builds the same test: these are mulberry32's for seed 1.
    void generatorIsFixed()
    {
        TestRandom random(1);
        QCOMPARE(random.next(), 2693262067u);
        QCOMPARE(random.next(), 11749833u);
        QCOMPARE(random.next(), 2265367787u);
    }

    // The second row asks for exactly as many questions as there are rules sections. The third
    // turns generated questions off, so only written rows can fill the test.
    void everyRulesSectionIsAsked_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("generated");
        QTest::newRow("default") << 20 << true;
        QTest::newRow("as many as sections") << 3 << true;
        QTest::newRow("written only") << 5 << false;
    }
    void everyRulesSectionIsAsked()
    {
        QFETCH(int, count);
        QFETCH(bool, generated);
        Fixture fixture;
        for (quint32 seed = 0; seed < 40; ++seed) {
            const SafetyTest test =
                buildTest(*fixture.database, {.count = count, .generated = generated}, seed);
            // The sections are checked over 40 seeds, because one lucky draw could cover them all
            // by chance.
            QCOMPARE(test.questions.size(), count);
            QSet<int> sections;
            QSet<QString> texts;
            for (const Question &q : test.questions) {
                sections.insert(q.rulesSection);
                texts.insert(q.text + q.answers.value(q.right));
                QVERIFY(generated || !q.generated);
                // A written question's right answer must survive the shuffle. For "J7 noteikumi
                // 4?", mid(1) gives "7 noteikumi 4?", its first word is "7", and the answer at
                // `right` must be "r7".
                if (!q.generated && q.text.startsWith(u'J'))
                    QCOMPARE(q.answers.value(q.right),
                             QStringLiteral("r") + q.text.mid(1).section(u' ', 0, 0));
            }
            QVERIFY2(sections.contains(0) && sections.contains(1) && sections.contains(2),
                     qPrintable(QStringLiteral("seed %1").arg(seed)));
            // The key is the text together with the right answer, so that two different rows with
            // the same text do not count as one.
            QCOMPARE(texts.size(), count); // no question twice
        }
    }

    void generatedQuestionsTakeWrongAnswersFromTheirKind()
    {
        Fixture fixture;
        const TestSources sources = readTestSources(*fixture.database);
        const QList<Question> questions = generatedQuestions(sources);
        const QStringList ghs{QStringLiteral("Uzliesmojoši šķidrumi"),
                              QStringLiteral("Kodīgs metāliem un ādai"),
                              QStringLiteral("Akūta toksicitāte")};
        int signs = 0;
        int vessels = 0;
        for (const Question &q : questions) {
            QVERIFY(q.generated);
            // removeDuplicates works on a copy and returns how many it removed; zero means every
            // answer differs.
            QCOMPARE(QStringList(q.answers).removeDuplicates(), 0);
            if (q.place.kind == Kind::Vessel) {
                ++vessels;
                QCOMPARE(q.answers.size(), 4);
                // Vessel questions come in table order. The first takes k.gif and the third p.gif,
                // and the table path is put before the picture file name. Statīvs has no picture
                // and yields no question.
                QCOMPARE(q.picture, QStringLiteral("\\Bildes\\Trauki\\%1.gif")
                                        .arg(QStringLiteral("kmp").at(vessels - 1)));
                continue;
            }
            ++signs;
            QCOMPARE(q.place.kind, Kind::Symbol);
            const bool isGhs = q.picture.contains(u"ghs");
            for (const QString &answer : q.answers)
                QCOMPARE(ghs.contains(answer), isGhs);
        }
        // The arrow has no code and F001 no other fire sign to be mistaken for.
        QCOMPARE(vessels, 3);
        // All three prohibition signs and all nine warning signs yield a question.
        QCOMPARE(signs, 3 + 9);
        const Question &p003 = questions[1];
        // The right answer is the meaning's text between the code and the colon. The whole meaning
        // becomes the explanation.
        QCOMPARE(p003.answers.value(p003.right), QStringLiteral("Atklāta uguns aizliegta"));
        // P003 is item 1 of symbol group 0, the prohibition table.
        QCOMPARE(p003.place, (Place{Kind::Symbol, 0, 1}));
        QCOMPARE(p003.explanation,
                 QStringLiteral("P003 Atklāta uguns aizliegta: aizliegts lietot liesmu"));

        // In a test a generated question shows four answers, the right one among them.
        int shown = 0;
        for (quint32 seed = 0; seed < 20; ++seed) {
            for (const Question &q : buildTest(*fixture.database, {}, seed).questions) {
                // Symbol group 1, item 0, is W021 in the warning table.
                if (q.place != Place{Kind::Symbol, 1, 0})
                    continue;
                ++shown;
                // The warning group offers more wrong answers than a test shows, so buildTest cuts
                // each generated question down to GeneratedAnswers answers and keeps the right
                // one.
                QCOMPARE(q.answers.size(), GeneratedAnswers);
                QCOMPARE(q.answers.value(q.right), QStringLiteral("Uzliesmojošas vielas"));
            }
        }
        QVERIFY(shown > 0);
    }

    // Each row is added to the 33 good ones and fails one check: no right answer, two right
    // answers, a single answer, a gap before a later answer, a spread ID missing from "noteikumi",
    // or a method the handbook does not list.
    void brokenRowsAreLeftOut_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("no right answer") << QStringLiteral("('Q', 'a', 'b', NULL, NULL, NULL, "
                                                           "'p', 'noteikumi 1', NULL)");
        QTest::newRow("two right answers") << QStringLiteral("('Q', '*a', '*b', NULL, NULL, NULL, "
                                                             "'p', 'noteikumi 1', NULL)");
        QTest::newRow("one answer") << QStringLiteral("('Q', '*a', NULL, NULL, NULL, NULL, 'p', "
                                                      "'noteikumi 1', NULL)");
        QTest::newRow("gap") << QStringLiteral("('Q', '*a', NULL, 'c', NULL, NULL, 'p', "
                                               "'noteikumi 1', NULL)");
        QTest::newRow("missing spread") << QStringLiteral("('Q', '*a', 'b', NULL, NULL, NULL, "
                                                          "'p', 'noteikumi 9', NULL)");
        QTest::newRow("unknown method") << QStringLiteral("('Q', '*a', 'b', NULL, NULL, NULL, "
                                                          "'p', 'metode Vārīšana', NULL)");
    }
    void brokenRowsAreLeftOut()
    {
        QFETCH(QString, row);
        Fixture fixture(QStringLiteral("INSERT INTO jautajumi VALUES ") + row + u';');
        const TestSources sources = readTestSources(*fixture.database);
        const QList<QuestionRow> rows = readQuestionRows(*fixture.database);
        // readQuestionRows returns every row, the broken one included; only writtenQuestions drops
        // it.
        QCOMPARE(rows.size(), 34);
        QCOMPARE(writtenQuestions(rows, sources).size(), 33);
    }

    void placesAreNamed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<Place>("place");
        // Spreads are found by their ID. ID 3 is the third row of "noteikumi", index 2.
        QTest::newRow("spread by id")
            << QStringLiteral("noteikumi 3") << true << Place{Kind::Spread, 2};
        // The extra spaces and capitals around the method's name must still match it.
        QTest::newRow("method") << QStringLiteral("metode  ŠĶĪDINĀŠANA ") << true
                                << Place{Kind::Method, 12};
        QTest::newRow("first aid") << QStringLiteral("palīdzība Ķīmiskie apdegumi") << true
                                   << Place{Kind::FirstAidTopic, 6};
        QTest::newRow("symbol group")
            << QStringLiteral("zīmes Rīkojuma zīmes") << true << Place{Kind::SymbolGroup, 2};
        QTest::newRow("letter codes") << QStringLiteral("kodi Drošības prasību apzīmējumi") << true
                                      << Place{Kind::LetterCode, 2};
        // Vessels are matched by name whatever the case. Mēģene is the second row of "trauki".
        QTest::newRow("vessel") << QStringLiteral("trauks mēģene") << true
                                << Place{Kind::Vessel, 1};
        // The negative rows are a spread ID beyond the table, a spread that is not a number, an
        // unknown first word, and a first word with no name after it.
        QTest::newRow("no spread") << QStringLiteral("noteikumi 5") << false << Place{};
        QTest::newRow("not a number") << QStringLiteral("noteikumi trīs") << false << Place{};
        QTest::newRow("unknown word") << QStringLiteral("grāmata 1") << false << Place{};
        QTest::newRow("word alone") << QStringLiteral("metode") << false << Place{};
    }
    void placesAreNamed()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        QFETCH(Place, place);
        Fixture fixture;
        const std::optional<Place> named = placeNamed(text, readTestSources(*fixture.database));
        QCOMPARE(named.has_value(), found);
        if (found)
            QCOMPARE(*named, place);
    }

    void scoring_data()
    {
        QTest::addColumn<QList<int>>("wrongAt");
        QTest::addColumn<int>("passPercent");
        QTest::addColumn<bool>("passed");
        QTest::newRow("all right") << QList<int>{} << 100 << true;
        QTest::newRow("one wrong at 100 %") << QList<int>{3} << 100 << false;
        QTest::newRow("one wrong at 95 %") << QList<int>{3} << 95 << true;
        // Each row gives the indices of the wrong answers among 20 questions. One wrong is 95 %,
        // enough at 95 but not at 100. Two wrong is 90 %, too few at 95.
        QTest::newRow("two wrong at 95 %") << QList<int>{0, 19} << 95 << false;
    }
    void scoring()
    {
        QFETCH(QList<int>, wrongAt);
        QFETCH(int, passPercent);
        QFETCH(bool, passed);
        Fixture fixture;
        const SafetyTest test = buildTest(*fixture.database, {}, 99);
        QList<int> chosen;
        for (int i = 0; i < test.questions.size(); ++i)
            chosen << (wrongAt.contains(i)
                           ? (test.questions[i].right + 1) % int(test.questions[i].answers.size())
                           : test.questions[i].right);
        const Score result = score(test, chosen, passPercent);
        QCOMPARE(result.total, 20);
        QCOMPARE(result.right, 20 - wrongAt.size());
        QCOMPARE(result.wrong, wrongAt);
        QCOMPARE(result.passed, passed);
        // A question left unanswered counts as wrong.
        QCOMPARE(score(test, chosen.first(19), passPercent).wrong.last(), 19);
    }
};

// The questions run without a GUI, so a plain core application is enough.
QTEST_GUILESS_MAIN(TestQuestions)
#include "tst_questions.moc"
