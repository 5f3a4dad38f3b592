#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

#include <vector>

namespace kolbix::db {

// A find criterion of the one form the handbook uses: a field, the word like, and a pattern in
// single or double quotes (a quote doubled stands for itself), as in saturs like '*NOTEIKUMI*'.
// In the pattern '*' matches any run of characters, '?' one character, '#' one digit, and
// [list] one character of the list ("a-z" ranges, "!" first negates); every other character
// matches itself with letter case ignored under full Unicode case folding, so "ß" matches "SS"
// and "Š" matches "š".
class Criterion {
public:
    // Throws RuntimeError 3077 naming the criterion when it is not of that form.
    static Criterion parse(QStringView text);

    const QString &field() const { return m_field; }

    // Null and empty text never match; other values are compared as text.
    bool matches(const QVariant &value) const;

private:
    struct Token {
        enum Kind { Literal, AnyChar, Digit, AnyRun, List, ExceptList } kind;
        char32_t ch = 0;
        // Ranges of a list, pairs of first and last.
        std::vector<char32_t> ranges = {};
    };

    bool matchesFolded(const std::u32string &text) const;
    static bool tokenMatches(const Token &token, char32_t ch);

    QString m_field;
    std::vector<Token> m_tokens;
};

// `text` under full Unicode case folding, as code points.
std::u32string caseFolded(QStringView text);

} // namespace kolbix::db
