#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <span>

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

// The beginning a query word is matched by: the word without a Latvian (or Russian) ending,
// so that "skābe", "skābes" and "skābju" all find the same words. Codes and short words stay
// whole.
QStringView stem(QStringView foldedWord);

// What stem() takes off, longest first, and the fewest letters it leaves (shorter stems find
// too much that has nothing to do with the word): for an edition that stems query words in
// another language, as the web edition's script does.
std::span<const char16_t *const> stemEndings();
inline constexpr qsizetype ShortestStem = 3;

namespace detail {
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
