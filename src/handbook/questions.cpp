/*
 * Reads the safety test's questions from the database and builds a test from them. Written rows
 * from the question table are checked by questionFaults; a row whose faults all keep the question
 * becomes a Question, with the right answer's mark stripped and its place resolved by placeNamed
 * and captioned by placeCaption. generatedQuestions adds questions for signs that have a code and
 * a picture and for vessels with a picture, taking the wrong answers from their neighbours in the
 * same list. buildTest draws everything from one TestRandom started at the seed: it picks
 * questions, shuffles them and reorders each question's answers, and score marks a pupil's choices
 * against the result.
 */
#include "handbook/questions.h"

#include "content/db/database.h"
#include "handbook/folding.h"
#include "handbook/tables.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace kolbix::handbook {

namespace {

QString textOf(const db::RecordSet &rs, const QString &field)
{
    return rs.value(field).toString();
}

// Blanks around either name and letter case are ignored, so " Metode" matches "metode".
bool sameName(QStringView a, QStringView b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A linear scan that returns the first match, so of two rows with the same name only the first can
// be found; nullopt when none matches.
template <class Table, class Name>
std::optional<int> indexNamed(const Table &table, QStringView name, Name nameOf)
{
    for (int i = 0; i < int(std::size(table)); ++i)
        if (sameName(nameOf(table[i]), name))
            return i;
    return std::nullopt;
}

// The code a symbol's meaning begins with ("W021", "GHS02"), or empty.
QStringView codeOf(QStringView meaning)
{
    // A meaning with no blank gives indexOf -1, and left(-1) then yields the whole meaning, so a
    // bare code is still tested.
    const QStringView first = meaning.left(meaning.indexOf(u' '));
    return isCode(first) ? first : QStringView();
}

// The code's leading letters: "GHS02" gives "GHS", "W021" gives "W"; an empty code gives an empty
// result.
QStringView codeLetters(QStringView code)
{
    qsizetype n = 0;
    while (n < code.size() && code[n].isLetter())
        ++n;
    return code.left(n);
}

// What a sign means, in a few words: its meaning without its code and without the comment after
// the first full stop or colon. A GHS pictogram's first sentence names the picture, so its
// meaning is the second.
QString signAnswer(QStringView meaning)
{
    const QStringView code = codeOf(meaning);
    // The code is a prefix of the meaning, so mid(code.size()) drops exactly it.
    QStringView text = meaning.mid(code.size()).trimmed();
    // A full stop or colon counts only when whitespace follows, so a stop at the very end is left
    // for the loop below.
    static const QRegularExpression stop(QStringLiteral("[.:]\\s"));
    // For example "GHS02 Flame. Flammable gas." becomes "Flammable gas." here and "Flammable gas"
    // after the trailing stop is chopped; "W021 Flammable material. Keep away." stops at the first
    // ". " and gives "Flammable material".
    if (codeLetters(code) == u"GHS") {
        const QRegularExpressionMatch first = stop.match(text);
        if (first.hasMatch())
            text = text.mid(first.capturedEnd()).trimmed();
    }
    const QRegularExpressionMatch end = stop.match(text);
    if (end.hasMatch())
        text = text.left(end.capturedStart());
    while (text.endsWith(u'.'))
        text.chop(1);
    return text.toString();
}

QString firstSentence(const QString &text)
{
    // Cuts after the first full stop followed by a blank, keeping the stop: "A flask. Used to
    // heat." gives "A flask."; text with no such stop is returned whole.
    const qsizetype end = text.indexOf(QStringLiteral(". "));
    return end < 0 ? text : text.left(end + 1);
}

} // namespace

// Returns no rows when the question table is absent, its name compared without case. The answer
// and picture columns are read only when the table has them, so a table with fewer answer columns
// than MaxAnswers leaves the rest empty.
QList<QuestionRow> readQuestionRows(db::Database &database)
{
    QList<QuestionRow> rows;
    const QString table = QString::fromUtf16(QuestionTable);
    if (!database.tableNames().contains(table, Qt::CaseInsensitive))
        return rows;
    const auto rs = database.openRecordSet(table);
    const QStringList fields = rs->fieldNames();
    const auto optional = [&](const QString &field) {
        return fields.contains(field, Qt::CaseInsensitive) ? textOf(*rs, field) : QString();
    };
    for (; !rs->eof(); rs->moveNext()) {
        QuestionRow row;
        row.question = textOf(*rs, QStringLiteral("jautajums"));
        for (int i = 0; i < MaxAnswers; ++i)
            row.answers[i] = optional(QStringLiteral("atbilde%1").arg(i + 1));
        row.explanation = textOf(*rs, QStringLiteral("paskaidrojums"));
        row.place = textOf(*rs, QStringLiteral("vieta"));
        row.picture = optional(QStringLiteral("attels"));
        rows.append(row);
    }
    return rows;
}

TestSources readTestSources(db::Database &database)
{
    // Each entry of signs holds the symbols of the SymbolGroups group at the same index, which
    // generatedQuestions and Place::Kind::Symbol rely on.
    TestSources sources{readRulesBook(database), readVessels(database), {}};
    for (size_t group = 0; group < sources.signs.size(); ++group)
        sources.signs[group] = readSymbols(database, SymbolGroups[group]);
    return sources;
}

// The text is a word naming the kind of place, a blank, then the name; text with no blank names no
// place, nor does an unknown word.
std::optional<Place> placeNamed(QStringView text, const TestSources &sources)
{
    text = text.trimmed();
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return std::nullopt;
    const QStringView word = text.left(blank);
    const QStringView name = text.mid(blank + 1).trimmed();
    const auto place = [](Place::Kind kind, std::optional<int> index) -> std::optional<Place> {
        if (!index)
            return std::nullopt;
        return Place{kind, *index};
    };
    const auto caption = [](const auto &row) { return QStringView(row.caption); };
    // For the rules book the name must be a number equal to a spread's id; the Place holds that
    // spread's position in rulesBook, not the id, so "noteikumi 12" gives the index of the spread
    // whose id is 12.
    if (sameName(word, u"noteikumi")) {
        bool number = false;
        const qint64 id = name.toLongLong(&number);
        for (int i = 0; number && i < sources.rulesBook.size(); ++i)
            if (sources.rulesBook[i].id == id)
                return Place{Place::Kind::Spread, i};
        return std::nullopt;
    }
    if (sameName(word, u"metode"))
        return place(Place::Kind::Method, indexNamed(Methods, name, [](const Method &m) {
                         return QStringView(m.title);
                     }));
    if (sameName(word, u"palīdzība"))
        return place(Place::Kind::FirstAidTopic, indexNamed(FirstAidTopics, name, caption));
    if (sameName(word, u"nenopietnā"))
        return place(Place::Kind::NonSeriousTopic, indexNamed(NonSeriousTopics, name, caption));
    if (sameName(word, u"zīmes"))
        return place(Place::Kind::SymbolGroup, indexNamed(SymbolGroups, name, caption));
    if (sameName(word, u"kodi"))
        return place(Place::Kind::LetterCode, indexNamed(LetterCodes, name, caption));
    if (sameName(word, u"trauks"))
        return place(Place::Kind::Vessel, indexNamed(sources.vessels, name, [](const Vessel &v) {
                         return QStringView(v.name);
                     }));
    return std::nullopt;
}

// A spread is captioned with the section and its pages from the spread's id; the other kinds give
// the section, a colon and the item's name.
QString placeCaption(const Place &place, const TestSources &sources)
{
    QString section = sectionTitle(place.section());
    const auto in = [&](const QString &name) { return section + QStringLiteral(": ") + name; };
    switch (place.kind) {
    // value() gives a default Spread when the index is out of range, so a stale index still yields
    // a caption.
    case Place::Kind::Spread:
        return section + QStringLiteral(", ") +
               spreadPages(sources.rulesBook.value(place.index).id);
    case Place::Kind::Method:
        return in(QString::fromUtf16(Methods[place.index].title));
    case Place::Kind::FirstAidTopic:
        return in(QString::fromUtf16(FirstAidTopics[place.index].caption));
    case Place::Kind::NonSeriousTopic:
        return in(QString::fromUtf16(NonSeriousTopics[place.index].caption));
    case Place::Kind::SymbolGroup:
    // A symbol's place holds its group in index, so it is captioned by the group.
    case Place::Kind::Symbol:
        return in(QString::fromUtf16(SymbolGroups[place.index].caption));
    case Place::Kind::LetterCode:
        return in(QString::fromUtf16(LetterCodes[place.index].caption));
    case Place::Kind::Vessel:
        return in(sources.vessels.value(place.index).name);
    }
    return section;
}

// A section starts at each spread with a non-blank heading and records that spread's index;
// spreads before the first heading belong to no section.
QList<RulesSection> rulesSections(const QList<Spread> &rulesBook)
{
    QList<RulesSection> sections;
    for (int i = 0; i < rulesBook.size(); ++i)
        if (!rulesBook[i].heading.trimmed().isEmpty())
            sections.append({rulesBook[i].heading.trimmed(), i});
    return sections;
}

// The last section that starts at or before `spread`, found by relying on the ascending order
// rulesSections produces. With first spreads 0, 4 and 9, spread 6 gives 1; a spread before the
// first section gives -1.
int rulesSectionOf(const QList<RulesSection> &sections, int spread)
{
    int section = -1;
    for (int i = 0; i < sections.size() && sections[i].firstSpread <= spread; ++i)
        section = i;
    return section;
}

namespace {

// True when any part of the path, split at either slash, is exactly "..": "a/../b" leads out,
// "a..b" does not.
bool leadsOut(const QString &picture)
{
    return picture.split(QRegularExpression(QStringLiteral("[\\\\/]"))).contains(u"..");
}

} // namespace

// The column a fault is reported against; faults about how many answers there are or how they are
// marked point at atbilde1.
QString QuestionFault::field() const
{
    switch (kind) {
    case Kind::NoQuestion:
        return QStringLiteral("jautajums");
    case Kind::AnswerMissing:
        return QStringLiteral("atbilde%1").arg(number);
    case Kind::TooFewAnswers:
    case Kind::NoRightAnswer:
    case Kind::SeveralRightAnswers:
        return QStringLiteral("atbilde1");
    case Kind::NoExplanation:
        return QStringLiteral("paskaidrojums");
    case Kind::UnknownPlace:
        return QStringLiteral("vieta");
    case Kind::PictureOutside:
        return QStringLiteral("attels");
    }
    return {};
}

QList<QuestionFault> questionFaults(const QuestionRow &row, const TestSources &sources)
{
    using Kind = QuestionFault::Kind;
    QList<QuestionFault> faults;
    if (row.question.trimmed().isEmpty())
        faults.append({Kind::NoQuestion});
    int filled = 0;
    int right = 0;
    // At most one AnswerMissing per row, naming the first gap: with answers "x", "", "y", "z", the
    // gap is found at i = 2 and reported as number 2, and at i = 3 the last fault is already
    // AnswerMissing, so nothing more is added.
    for (int i = 0; i < MaxAnswers; ++i) {
        const QString answer = row.answers[i].trimmed();
        if (answer.isEmpty())
            continue;
        if (filled != i && (faults.isEmpty() || faults.last().kind != Kind::AnswerMissing))
            faults.append({Kind::AnswerMissing, filled + 1});
        ++filled;
        // Counts answers that begin with RightMark; the count goes into SeveralRightAnswers when
        // more than one is marked.
        right += answer.startsWith(RightMark);
    }
    if (filled < 2)
        faults.append({Kind::TooFewAnswers, filled});
    if (right == 0)
        faults.append({Kind::NoRightAnswer});
    else if (right > 1)
        faults.append({Kind::SeveralRightAnswers, right});
    if (row.explanation.trimmed().isEmpty())
        faults.append({Kind::NoExplanation});
    if (!placeNamed(row.place, sources))
        faults.append({Kind::UnknownPlace});
    if (leadsOut(row.picture.trimmed()))
        faults.append({Kind::PictureOutside});
    return faults;
}

QList<Question> writtenQuestions(const QList<QuestionRow> &rows, const TestSources &sources)
{
    const QList<RulesSection> sections = rulesSections(sources.rulesBook);
    QList<Question> questions;
    for (const QuestionRow &row : rows) {
        // A row is dropped unless every fault it has still keeps the question.
        if (!std::ranges::all_of(questionFaults(row, sources), &QuestionFault::keepsQuestion))
            continue;
        Question question;
        question.text = row.question.trimmed();
        for (const QString &stored : row.answers) {
            QString answer = stored.trimmed();
            if (answer.isEmpty())
                continue;
            if (answer.startsWith(RightMark)) {
                // The right index counts only non-blank answers, so with answers "x", "", "*y"
                // marked on the third, right is 1; if several are marked the last one wins.
                question.right = int(question.answers.size());
                answer = answer.mid(1).trimmed();
            }
            question.answers.append(answer);
        }
        const Place place = *placeNamed(row.place, sources);
        question.explanation = row.explanation.trimmed();
        question.place = place;
        question.where = placeCaption(place, sources);
        const QString picture = row.picture.trimmed();
        // A picture whose path leads out is left off rather than joined to QuestionPictures.
        if (!picture.isEmpty() && !leadsOut(picture))
            question.picture = QString::fromUtf16(QuestionPictures) + picture;
        if (place.kind == Place::Kind::Spread)
            question.rulesSection = rulesSectionOf(sections, place.index);
        questions.append(question);
    }
    return questions;
}

QList<Question> generatedQuestions(const TestSources &sources)
{
    QList<Question> questions;
    for (int group = 0; group < int(sources.signs.size()); ++group) {
        const QList<Symbol> &symbols = sources.signs[group];
        for (int slot = 0; slot < symbols.size(); ++slot) {
            const Symbol &symbol = symbols[slot];
            // Only a sign whose meaning starts with a code and which has a picture yields a
            // question.
            const QStringView letters = codeLetters(codeOf(symbol.meaning));
            if (letters.isEmpty() || symbol.picture.isEmpty())
                continue;
            Question question;
            const bool ghs = letters == u"GHS";
            question.text = ghs ? QStringLiteral("Ko nozīmē šī bīstamības piktogramma?")
                                : QStringLiteral("Ko nozīmē šī zīme?");
            // The sign's own answer goes first; the wrong ones are the other signs in the same
            // group with the same code letters, each answer taken once whatever its case.
            question.answers.append(signAnswer(symbol.meaning));
            for (const Symbol &other : symbols) {
                const QString answer = signAnswer(other.meaning);
                if (codeLetters(codeOf(other.meaning)) == letters &&
                    !question.answers.contains(answer, Qt::CaseInsensitive))
                    question.answers.append(answer);
            }
            // A sign with no different answer among its kind is skipped, as is a vessel below when
            // every other vessel shares its name.
            if (question.answers.size() < 2)
                continue;
            question.explanation = symbol.meaning;
            question.place = Place{Place::Kind::Symbol, group, slot};
            question.where = placeCaption(question.place, sources);
            question.picture = QString::fromUtf16(SymbolPictures) + symbol.picture;
            question.generated = true;
            questions.append(question);
        }
    }
    const QList<Vessel> &vessels = sources.vessels;
    for (int i = 0; i < vessels.size(); ++i) {
        if (vessels[i].picture.isEmpty())
            continue;
        Question question;
        question.text = QStringLiteral("Kā sauc šo trauku vai ierīci?");
        question.answers.append(vessels[i].name);
        for (const Vessel &other : vessels)
            if (!question.answers.contains(other.name, Qt::CaseInsensitive))
                question.answers.append(other.name);
        if (question.answers.size() < 2)
            continue;
        question.explanation = firstSentence(vessels[i].description);
        question.place = Place{Place::Kind::Vessel, i};
        question.where = placeCaption(question.place, sources);
        question.picture = QString::fromUtf16(VesselPictures) + vessels[i].picture;
        question.generated = true;
        questions.append(question);
    }
    return questions;
}

// The state advances by a fixed step on each call, wrapping as a quint32, and the returned value
// is mixed from it, so a given seed always yields the same sequence.
quint32 TestRandom::next()
{
    // mulberry32
    quint32 t = m_state += 0x6D2B79F5u;
    t = (t ^ (t >> 15)) * (t | 1u);
    t ^= t + (t ^ (t >> 7)) * (t | 61u);
    return t ^ (t >> 14);
}

SafetyTest buildTest(const QList<Question> &written, const QList<Question> &generated,
                     int rulesSectionCount, const TestSettings &settings, quint32 seed)
{
    TestRandom random(seed);
    QList<int> writtenOrder(written.size());
    std::iota(writtenOrder.begin(), writtenOrder.end(), 0);
    // The shuffles draw from one sequence in a fixed order: written, generated, chosen, then each
    // question's answers; changing that order or adding a draw changes every test built from a
    // given seed.
    random.shuffle(writtenOrder);
    QList<int> generatedOrder(settings.generated ? generated.size() : 0);
    std::iota(generatedOrder.begin(), generatedOrder.end(), 0);
    random.shuffle(generatedOrder);

    // Each rules section first, by the first of its questions in the shuffled order; then the
    // written and the generated ones to make up the count, each kind filling in where the other
    // runs short.
    QList<const Question *> chosen;
    QList<bool> taken(written.size());
    // For each section, the first untaken written question in shuffled order that belongs to it; a
    // section with no questions gets none.
    for (int section = 0; section < rulesSectionCount; ++section) {
        for (int i : writtenOrder) {
            if (!taken[i] && written[i].rulesSection == section) {
                taken[i] = true;
                chosen.append(&written[i]);
                break;
            }
        }
    }
    const int count = std::max(settings.count, 0);
    // A quarter of the count goes to generated questions, capped by how many there are: count 20
    // with 30 generated wants 5, so written questions fill up to 15; with only 3 generated,
    // written fill up to 17. A negative count is treated as zero.
    const int generatedWanted =
        std::min(int(generatedOrder.size()), settings.generated ? count / 4 : 0);
    for (int i : writtenOrder) {
        if (chosen.size() >= count - generatedWanted)
            break;
        if (!taken[i]) {
            taken[i] = true;
            chosen.append(&written[i]);
        }
    }
    // Generated questions also fill any places the written ones could not.
    for (int i : generatedOrder) {
        if (chosen.size() >= count)
            break;
        chosen.append(&generated[i]);
    }
    // Trims only when the section picks alone exceed the count; they were added first, so they are
    // kept ahead of the others.
    chosen.resize(std::min(int(chosen.size()), count));
    random.shuffle(chosen);

    SafetyTest test;
    test.seed = seed;
    for (const Question *source : chosen) {
        Question question = *source;
        QList<int> order(question.answers.size());
        std::iota(order.begin(), order.end(), 0);
        // Keeps the right answer and GeneratedAnswers - 1 wrong ones drawn at random; order starts
        // as 0, 1, 2 ..., so removing position `right` removes that answer.
        if (question.generated && order.size() > GeneratedAnswers) {
            // The right answer and wrong ones picked at random.
            QList<int> wrong = order.mid(0);
            wrong.removeAt(question.right);
            random.shuffle(wrong);
            order = wrong.first(GeneratedAnswers - 1);
            order.append(question.right);
        }
        random.shuffle(order);
        QStringList answers;
        for (int i : order)
            answers.append(question.answers[i]);
        // The right index follows its answer: answers A, B, C with right 0 and order 2, 0, 1
        // become C, A, B with right 1.
        question.right = int(order.indexOf(question.right));
        question.answers = answers;
        test.questions.append(question);
    }
    return test;
}

SafetyTest buildTest(db::Database &database, const TestSettings &settings, quint32 seed)
{
    const TestSources sources = readTestSources(database);
    return buildTest(writtenQuestions(readQuestionRows(database), sources),
                     generatedQuestions(sources), int(rulesSections(sources.rulesBook).size()),
                     settings, seed);
}

quint32 newSeed()
{
    // A seed from 1 to 999999, as the upper bound is excluded.
    return QRandomGenerator::global()->bounded(1u, 1000000u);
}

Score score(const SafetyTest &test, const QList<int> &chosen, int passPercent)
{
    Score result;
    result.total = int(test.questions.size());
    // A question with no entry in `chosen` counts -1 and so is wrong; wrong holds question
    // indices.
    for (int i = 0; i < result.total; ++i) {
        if (chosen.value(i, -1) == test.questions[i].right)
            ++result.right;
        else
            result.wrong.append(i);
    }
    // Compared in whole numbers without division: 20 questions at 70 percent need 14 right. A test
    // with no questions never passes.
    result.passed = result.total > 0 && result.right * 100 >= passPercent * result.total;
    return result;
}

} // namespace kolbix::handbook
