#include "handbook/folding.h"

#include <array>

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
