#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <span>
#include <vector>

namespace kolbix::handbook {

// How the search compares words: letter case and diacritics do not count (ā = a, š = s, and
// so on for every Latin letter; ё = е in Russian, while й stays apart from и), so a pupil
// without Latvian letters on the keyboard finds the same as one with them. The folded text
// has one character for each character of the original, so a position in one is the same
// position in the other.
QString fold(QStringView text);

// A letter-code token: one to four letters and then digits, as R45, S26, H314, P280, GHS06
// or W001 (folded or not). Codes match as whole tokens only.
bool isCode(QStringView token);

// Calls `f(term, start, length)` for every word of `folded` text: each run of letters and
// digits. A code followed by "/digits" (R36/38) names several codes; each digit run after the
// slash is also given as a code of the same letters (r38), placed on its digits.
template <class F> void forEachTerm(QStringView folded, F &&f);

// The word without a Latvian (or Russian) noun or adjective ending, so that "skābe", "skābes"
// and "skābju" all give "skab". Codes and short words stay whole.
QStringView stem(QStringView foldedWord);

// The beginnings a query word finds words by, each a folded word's beginning: its stem, and
// when it is a form of a verb or a verbal noun, the verb's root, which begins every form of
// that verb ("filtrēt", "filtrēšana", "filtrēja", "filtrēts" all give "filtre"), its noun in
// -ācija ("filtracij") and its negation ("nefiltre"). A code is only itself. The web edition's
// script (src/web/site/meklesana.js) computes the same from the tables below.
QStringList wordKeys(QStringView foldedWord);

// What stem() takes off, longest first, and the fewest letters it leaves (shorter stems find
// too much that has nothing to do with the word).
std::span<const char16_t *const> stemEndings();
inline constexpr qsizetype ShortestStem = 3;

// A verb's ending, folded, and what takes its place in each root it gives: "esanas" gives "e",
// "acij" and "es" ("karsēšanas": "karse", "karsacij", "karses"). The ending holds the verb's
// theme, so the root keeps it; what is left before the ending has at least ShortestStem
// letters.
struct VerbEnding {
    QString ending;
    QStringList roots;
};
// Every verb ending, longest first, folded.
const std::vector<VerbEnding> &verbEndings();
// How a verb is negated ("ne" + "smēķēt"), folded.
inline constexpr char16_t Negation[] = u"ne";

// A word a question is made of rather than what it asks about ("kā", "ir", "ar", "kur"),
// folded: a query's words other than these must be found; these only when there are no others.
bool isStopWord(QStringView foldedWord);
std::span<const char16_t *const> stopWords();

// The characters fold() looks up in a table (the Latin ones), each folded; every other
// character is folded by rule, as fold() says.
const QString &foldTable();

namespace detail {
struct ViewHash {
    size_t operator()(QStringView view) const { return qHash(view); }
};

// Letters and digits, the ASCII ones without a table look-up: most of the text is those.
inline bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z');
    return c.isLetterOrNumber();
}

// The letters of a code token ("r" of r36), or nothing when `token` is no code.
QStringView codeLetters(QStringView token);
} // namespace detail

template <class F> void forEachTerm(QStringView folded, F &&f)
{
    const qsizetype n = folded.size();
    qsizetype i = 0;
    QString derived;
    QStringView letters; // of the code whose numbers a slash continues
    while (i < n) {
        if (!detail::isWordChar(folded[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && detail::isWordChar(folded[i]))
            ++i;
        const QStringView token = folded.sliced(start, i - start);
        const bool afterSlash = start > 0 && folded[start - 1] == u'/';
        if (afterSlash && !letters.isEmpty() &&
            std::all_of(token.begin(), token.end(), [](QChar c) { return c.isDigit(); })) {
            derived = letters.toString() + token.toString();
            f(QStringView(derived), start, token.size());
        } else {
            f(token, start, token.size());
            letters = i < n && folded[i] == u'/' ? detail::codeLetters(token) : QStringView();
        }
    }
}

} // namespace kolbix::handbook
