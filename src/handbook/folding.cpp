#include "handbook/folding.h"

#include <array>
#include <unordered_map>

namespace kolbix::handbook {

namespace {

// Latin letters up to the end of Latin Extended-B, each folded to its lower-case base letter.
constexpr char16_t LatinEnd = 0x0250;

const std::array<char16_t, LatinEnd> &latinFolds()
{
    static const std::array<char16_t, LatinEnd> table = [] {
        std::array<char16_t, LatinEnd> folds{};
        for (char16_t c = 0; c < LatinEnd; ++c) {
            QChar lower = QChar(c).toLower();
            const QString parts = lower.decomposition();
            if (lower.decompositionTag() == QChar::Canonical && !parts.isEmpty())
                lower = parts.front();
            folds[c] = lower.unicode();
        }
        return folds;
    }();
    return table;
}

// Endings of Latvian nouns and adjectives, and of Russian ones, folded, longest first.
constexpr const char16_t *Endings[] = {
    u"ajiem",
    u"ajam",
    u"ajai",
    u"ajos",
    u"ajas",
    u"iem",
    u"ies",
    u"ais",
    u"am",
    u"em",
    u"im",
    u"um",
    u"as",
    u"es",
    u"is",
    u"us",
    u"os",
    u"ai",
    u"ei",
    u"ie",
    u"ju",
    u"a",
    u"e",
    u"i",
    u"u",
    u"s",
    u"o",
    // Russian
    u"ами",
    u"ями",
    u"ого",
    u"его",
    u"ому",
    u"ему",
    u"ыми",
    u"ими",
    u"ой",
    u"ей",
    u"ий",
    u"ый",
    u"ая",
    u"яя",
    u"ое",
    u"ее",
    u"ые",
    u"ие",
    u"ом",
    u"ем",
    u"ам",
    u"ям",
    u"ах",
    u"ях",
    u"ов",
    u"ев",
    u"а",
    u"я",
    u"ы",
    u"и",
    u"у",
    u"ю",
};

// Verb endings after the theme (the vowel of -ēt, -āt, -īt, -ot, -ūt, or the last consonant of
// a verb such as svērt or dzert), folded, with the themes they follow. Every verb has its
// infinitive and its verbal noun -šana in every case; the participles and the forms with j
// (present, past, reflexive, the -ot gerund) are left to -ēt, -āt and -ot, as "ija" ends too
// many nouns (ķīmija), and the consonant verbs change too much in them. A verb in -st has its
// noun in -šana after the vowel (dzēst, dzēšana; spiest, spiešana), so a verbal noun also
// gives its root with that s; and after no theme at all, where the root is too short for one
// (dzēšana), that root alone.
struct VerbForms {
    const char16_t *themes; // none: the ending alone
    std::initializer_list<const char16_t *> endings;
    bool fromSt = false;
};
constexpr char16_t AllThemes[] = u"aeioubcdfghjklmnprstvz";
const VerbForms Verbs[] = {
    {AllThemes, {u"t", u"ties"}},
    {AllThemes, {u"sana", u"sanas", u"sanai", u"sanu", u"sanam", u"sanos"}, true},
    {u"", {u"sana", u"sanas", u"sanai", u"sanu", u"sanam", u"sanos"}, true},
    {u"aeo", {u"ts",  u"ta",   u"tas",    u"tu",     u"to",     u"tie",   u"tam",
              u"tai", u"tos",  u"ju",     u"ji",     u"ja",     u"jam",   u"jat",
              u"jos", u"jies", u"jas",    u"jamies", u"jaties", u"jot",   u"joties",
              u"jis", u"jusi", u"jusies", u"jams",   u"jama",   u"jamas", u"jamie"}},
};
// The nouns in -ācija of verbs in -ēt (destilēt, destilācija), in every case.
const char16_t *const Acija[] = {u"acija", u"acijas", u"acijai", u"aciju", u"acijam"};
// What a root of -ē- gives beside itself.
constexpr char16_t AcijaRoot[] = u"acij";

// The words of pupils' questions that say nothing of what is asked, folded.
constexpr const char16_t *StopWords[] = {
    u"ka",  u"ko",   u"kas",  u"kur", u"kad", u"kapec", u"kads", u"kada", u"kadu", u"ja",
    u"ir",  u"nav",  u"bija", u"ar",  u"un",  u"vai",   u"no",   u"uz",   u"par",  u"pie",
    u"pa",  u"pec",  u"lai",  u"to",  u"tas", u"ta",    u"tie",  u"tam",  u"es",   u"tu",
    u"man", u"mums", u"ari",  u"bet", u"jo",  u"tad",   u"cik",  u"ne",   u"var",  u"jadara",
};

struct VerbTable {
    std::vector<VerbEnding> endings;
    std::unordered_map<QStringView, const VerbEnding *, detail::ViewHash> byEnding;
    qsizetype longest = 0;
};

const VerbTable &verbTable()
{
    static const VerbTable table = [] {
        VerbTable t;
        const auto rootsOf = [](const QString &theme, bool fromSt) {
            QStringList roots;
            if (!theme.isEmpty())
                roots.append(theme);
            if (theme == u"e")
                roots.append(QString::fromUtf16(AcijaRoot));
            if (fromSt)
                roots.append(theme + u's');
            return roots;
        };
        for (const VerbForms &forms : Verbs) {
            QStringList themes;
            for (const QChar theme : QStringView(forms.themes))
                themes.append(theme);
            if (themes.isEmpty())
                themes.append(QString());
            for (const QString &theme : themes)
                for (const char16_t *ending : forms.endings)
                    t.endings.push_back(
                        {theme + QString::fromUtf16(ending), rootsOf(theme, forms.fromSt)});
        }
        for (const char16_t *ending : Acija)
            t.endings.push_back({QString::fromUtf16(ending), rootsOf(QStringLiteral("e"), false)});
        std::stable_sort(t.endings.begin(), t.endings.end(),
                         [](const VerbEnding &a, const VerbEnding &b) {
                             return a.ending.size() > b.ending.size();
                         });
        for (const VerbEnding &e : t.endings) {
            t.byEnding.emplace(QStringView(e.ending), &e);
            t.longest = std::max(t.longest, e.ending.size());
        }
        return t;
    }();
    return table;
}

} // namespace

namespace detail {
QStringView codeLetters(QStringView token)
{
    if (!isCode(token))
        return {};
    qsizetype letters = 0;
    while (!token[letters].isDigit())
        ++letters;
    return token.first(letters);
}
} // namespace detail

QString fold(QStringView text)
{
    const auto &latin = latinFolds();
    QString folded(text.size(), Qt::Uninitialized);
    QChar *out = folded.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < LatinEnd)
            *out++ = QChar(latin[u]);
        else if (u == u'ё' || u == u'Ё')
            *out++ = u'е';
        else if (c.isSurrogate())
            *out++ = c;
        else
            *out++ = c.toLower();
    }
    return folded;
}

bool isCode(QStringView token)
{
    qsizetype letters = 0;
    while (letters < token.size() && token[letters] < u'\x80' && token[letters].isLetter())
        ++letters;
    if (letters < 1 || letters > 4 || letters == token.size())
        return false;
    for (qsizetype i = letters; i < token.size(); ++i)
        if (!token[i].isDigit())
            return false;
    return true;
}

const QString &foldTable()
{
    static const QString table = [] {
        const auto &latin = latinFolds();
        return QString(reinterpret_cast<const QChar *>(latin.data()), qsizetype(latin.size()));
    }();
    return table;
}

const std::vector<VerbEnding> &verbEndings()
{
    return verbTable().endings;
}

QStringList wordKeys(QStringView foldedWord)
{
    if (isCode(foldedWord))
        return {foldedWord.toString()};
    QStringList keys{stem(foldedWord).toString()};
    const VerbTable &verbs = verbTable();
    const qsizetype size = foldedWord.size();
    for (qsizetype length = std::min(verbs.longest, size - ShortestStem); length > 0; --length) {
        const auto found = verbs.byEnding.find(foldedWord.last(length));
        if (found == verbs.byEnding.end())
            continue;
        // "nesmēķēt" finds "smēķēt", and "smēķēt" finds "nesmēķēt".
        const QString base = foldedWord.first(size - length).toString();
        const QString negation = QString::fromUtf16(Negation);
        const bool negated =
            base.startsWith(negation) && base.size() - negation.size() >= ShortestStem;
        for (const QString &root : found->second->roots) {
            const QString key = base + root;
            keys.append(key);
            keys.append(negated ? key.sliced(negation.size()) : negation + key);
        }
        break;
    }
    keys.removeDuplicates();
    return keys;
}

bool isStopWord(QStringView foldedWord)
{
    return std::any_of(std::begin(StopWords), std::end(StopWords),
                       [&](const char16_t *word) { return foldedWord == QStringView(word); });
}

std::span<const char16_t *const> stopWords()
{
    return StopWords;
}

std::span<const char16_t *const> stemEndings()
{
    return Endings;
}

QStringView stem(QStringView foldedWord)
{
    if (isCode(foldedWord) || foldedWord.size() <= ShortestStem)
        return foldedWord;
    for (const char16_t *ending : Endings) {
        const QStringView end(ending);
        if (foldedWord.size() - end.size() >= ShortestStem && foldedWord.endsWith(end))
            return foldedWord.chopped(end.size());
    }
    return foldedWord;
}

} // namespace kolbix::handbook
