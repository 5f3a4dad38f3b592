#pragma once

#include "handbook/readers.h"
#include "handbook/sections.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kolbix {

namespace db {
class Database;
}

namespace handbook {

// The safety test: questions a pupil answers before working in the laboratory, built from the
// handbook itself.
//
// Written questions come from the optional table "jautajumi", one question a row:
//   jautajums       the question;
//   atbilde1 ... atbilde5
//                   its answers, two to five, in the first fields; the right one begins with
//                   RightMark, which is not shown;
//   paskaidrojums   what the pupil reads after a wrong answer;
//   vieta           the place in the handbook that teaches it: a word for the section, then the
//                   place: "noteikumi 7" (the rules book's spread of ID 7), "metode Filtrēšana",
//                   "palīdzība Ķīmiskie apdegumi", "zīmes Brīdinājuma zīmes",
//                   "kodi Drošības prasību apzīmējumi", "trauks Mērcilindrs",
//                   "nenopietnā Postulāti"; names in any letter case;
//   attels          optional: a picture shown with the question, a file under "\Bildes\"
//                   ("Trauki\mercil.gif").
// Generated questions come from the symbol tables (a sign or GHS pictogram, its meaning asked,
// the wrong answers from signs of the same kind) and from the vessels (a picture, its name
// asked).
inline constexpr const char16_t *QuestionTable = u"jautajumi";
inline constexpr int MaxAnswers = 5;
inline constexpr char16_t RightMark = u'*';
inline constexpr const char16_t *QuestionPictures = u"\\Bildes\\";

// A row of "jautajumi" as it is stored; a Null is an empty text.
struct QuestionRow {
    QString question;
    std::array<QString, MaxAnswers> answers;
    QString explanation;
    QString place;
    QString picture;
};
// Every row, in stored order; none when the handbook has no such table.
QList<QuestionRow> readQuestionRows(db::Database &database);

// What the test is built from besides its written questions.
struct TestSources {
    QList<Spread> rulesBook;
    QList<Vessel> vessels;
    // The chemistry signs: the first four symbol groups.
    std::array<QList<Symbol>, 4> signs;
};
TestSources readTestSources(db::Database &database);

// The place `text` (a "vieta" field) names in the handbook, if it names one.
std::optional<Place> placeNamed(QStringView text, const TestSources &sources);

// Where `place` lies, said so that a pupil finds it: "Darba drošības noteikumi, 13.–14. lpp.",
// "Pirmā palīdzība: Brūces".
QString placeCaption(const Place &place, const TestSources &sources);

// A section of the rules book: from a spread whose "saturs" holds a heading to the next one.
struct RulesSection {
    QString heading;
    int firstSpread = 0; // its position in the rules book
};
QList<RulesSection> rulesSections(const QList<Spread> &rulesBook);
// The section the spread at `spread` lies in, or -1 before the first heading.
int rulesSectionOf(const QList<RulesSection> &sections, int spread);

struct Question {
    QString text;
    QStringList answers;
    int right = 0; // the right answer's position in answers
    QString explanation;
    Place place;
    QString where;         // the place, as a pupil would look for it
    QString picture;       // a content literal, or empty
    int rulesSection = -1; // the rules section it asks about, or -1
    bool generated = false;
};

// What is wrong with a written question's row, said once for the test, the check and the
// workbook's import.
struct QuestionFault {
    enum class Kind {
        NoQuestion,          // "jautajums" is empty
        AnswerMissing,       // the answer `number` is empty, but a later one is not
        TooFewAnswers,       // only `number` answers
        NoRightAnswer,       //
        SeveralRightAnswers, // `number` answers are marked right
        NoExplanation,       // "paskaidrojums" is empty
        UnknownPlace,        // "vieta" names no place in the handbook
        PictureOutside,      // "attels" leads out of the handbook's folder
    };
    Kind kind;
    int number = 0;

    // The question is still asked, only without its explanation or picture.
    bool keepsQuestion() const
    {
        return kind == Kind::NoExplanation || kind == Kind::PictureOutside;
    }
    // The field of the row at fault.
    QString field() const;
};
QList<QuestionFault> questionFaults(const QuestionRow &row, const TestSources &sources);

// The written questions that can be asked: a row with a fault that is not kept is left out
// (check names it).
QList<Question> writtenQuestions(const QList<QuestionRow> &rows, const TestSources &sources);
// Every generated question, each with every possible wrong answer; a test keeps a few.
QList<Question> generatedQuestions(const TestSources &sources);
// How many answers a generated question shows.
inline constexpr int GeneratedAnswers = 4;

// The test's fixed settings.
struct TestSettings {
    int count = 20;        // questions, at least one from each rules section that has any
    int passPercent = 100; // the share of right answers that passes
    bool generated = true; // generated questions are mixed in, a quarter of the test
};

// A small generator that gives the same numbers for a seed on every platform (the standard
// library's distributions do not), and that other editions can follow in a few lines.
class TestRandom {
public:
    explicit TestRandom(quint32 seed)
        : m_state(seed)
    {
    }
    quint32 next();
    // A number in [0, n).
    int below(int n) { return int(next() % quint32(n)); }
    template <class List> void shuffle(List &list)
    {
        for (qsizetype i = list.size() - 1; i > 0; --i)
            list.swapItemsAt(i, below(int(i + 1)));
    }

private:
    quint32 m_state;
};

struct SafetyTest {
    quint32 seed = 0;
    QList<Question> questions;
};

// The test for `seed`: the questions chosen and ordered, and each one's answers ordered, all
// from the seed alone, so that the same seed gives the same test.
SafetyTest buildTest(const QList<Question> &written, const QList<Question> &generated,
                     int rulesSectionCount, const TestSettings &settings, quint32 seed);

// The test for `seed` from the handbook in `database`.
SafetyTest buildTest(db::Database &database, const TestSettings &settings, quint32 seed);

// A new seed, short enough to read out and type again.
quint32 newSeed();

struct Score {
    int right = 0;
    int total = 0;
    bool passed = false;
    QList<int> wrong; // the positions of the questions answered wrongly or not at all
};
// `chosen` holds the position of the answer chosen for each question, -1 for none.
Score score(const SafetyTest &test, const QList<int> &chosen, int passPercent);

} // namespace handbook
} // namespace kolbix
