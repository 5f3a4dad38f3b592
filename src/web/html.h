#pragma once

#include <QString>

#include <concepts>
#include <initializer_list>
#include <utility>

namespace kolbix::web {

// Markup that is safe to put into a page as it is. A text from the handbook becomes markup
// only escaped (Html::text, or as an argument of Html::format); markup written in the source
// comes from string literals, which the handbook cannot reach; anything else must pass through
// the deliberately named Html::trusted(). A QString never turns into Html by itself, so a
// forgotten escape does not compile.
class Html {
public:
    Html() = default;
    // The program's own markup, written in its source.
    template <qsizetype N>
    Html(const char16_t (&literal)[N]) // NOLINT(google-explicit-constructor): markup literals
        : m_markup(QString::fromUtf16(literal, N - 1))
    {
    }

    // `text` with &, <, > and " escaped, fit for an element's content or a quoted attribute.
    static Html text(QStringView text);
    // Markup the program made itself and vouches for: the pages' own template and the HTML that
    // Qt writes for a document the program's reader built (in which Qt escapes the text).
    static Html trusted(QString markup);

    // `pattern` with %1 ... %9 replaced in one pass: Html as it is, texts escaped, numbers as
    // numbers. A placeholder without an argument is kept as written.
    template <class... Args> static Html format(const Html &pattern, const Args &...args)
    {
        return substitute(pattern, {piece(args)...});
    }

    const QString &toString() const { return m_markup; }
    bool isEmpty() const { return m_markup.isEmpty(); }

    Html &operator+=(const Html &more)
    {
        m_markup += more.m_markup;
        return *this;
    }
    friend Html operator+(Html left, const Html &right) { return left += right; }
    friend bool operator==(const Html &, const Html &) = default;

private:
    static Html piece(const Html &html) { return html; }
    static Html piece(QStringView text) { return Html::text(text); }
    static Html piece(const QString &text) { return Html::text(text); }
    static Html piece(std::integral auto number) { return trusted(QString::number(number)); }
    static Html substitute(const Html &pattern, std::initializer_list<Html> arguments);

    QString m_markup;
};

// A text of the handbook as paragraphs, split at blank lines, its line breaks kept.
Html paragraphs(QStringView text);

} // namespace kolbix::web
