#include "content/db/criterion.h"

#include "content/runtime_error.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace kolbix::db {

std::u32string caseFolded(QStringView text)
{
    // Full folding turns one character into at most three.
    std::u16string folded(std::size_t(text.size()) * 3, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_strFoldCase(folded.data(), int32_t(folded.size()),
                                         reinterpret_cast<const UChar *>(text.utf16()),
                                         int32_t(text.size()), U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status))
        folded = std::u16string(reinterpret_cast<const char16_t *>(text.utf16()),
                                std::size_t(text.size()));
    else
        folded.resize(std::size_t(length));
    const QList<uint> codePoints = QStringView(folded).toUcs4();
    return {codePoints.begin(), codePoints.end()};
}

namespace {

char32_t foldedChar(char32_t ch)
{
    const std::u32string folded = caseFolded(QString::fromUcs4(&ch, 1));
    return folded.size() == 1 ? folded.front() : ch;
}

} // namespace

Criterion Criterion::parse(QStringView text)
{
    const auto syntaxError = [text](QStringView why) {
        throw RuntimeError(err::SyntaxErrorInExpression,
                           QStringLiteral("Syntax error in criterion '%1': %2.").arg(text, why));
    };
    const qsizetype size = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < size && text[i].isSpace())
            ++i;
    };
    const auto isNameChar = [&](qsizetype at) {
        return at < size && (text[at].isLetterOrNumber() || text[at] == u'_');
    };

    Criterion criterion;
    skipBlanks();
    if (i < size && text[i] == u'[') {
        const qsizetype close = text.indexOf(u']', i);
        if (close < 0)
            syntaxError(u"the field name is not closed by ']'");
        criterion.m_field = text.sliced(i + 1, close - i - 1).toString();
        i = close + 1;
    } else {
        const qsizetype start = i;
        while (isNameChar(i))
            ++i;
        criterion.m_field = text.sliced(start, i - start).toString();
    }
    if (criterion.m_field.isEmpty())
        syntaxError(u"it does not begin with a field name");
    skipBlanks();
    if (!text.sliced(i).startsWith(u"like", Qt::CaseInsensitive) || isNameChar(i + 4))
        syntaxError(u"the field name is not followed by like");
    i += 4;
    skipBlanks();
    if (i >= size || (text[i] != u'\'' && text[i] != u'"'))
        syntaxError(u"like is not followed by a quoted pattern");
    const QChar quote = text[i++];
    QString pattern;
    bool closed = false;
    while (i < size && !closed) {
        if (text[i] != quote) {
            pattern.append(text[i++]);
        } else if (i + 1 < size && text[i + 1] == quote) {
            pattern.append(quote);
            i += 2;
        } else {
            closed = true;
            ++i;
        }
    }
    if (!closed)
        syntaxError(u"the pattern's quote is not closed");
    skipBlanks();
    if (i != size)
        syntaxError(u"there is more after the pattern");

    const QList<uint> chars = pattern.toUcs4();
    QString literal;
    const auto flushLiteral = [&] {
        for (char32_t ch : caseFolded(literal))
            criterion.m_tokens.push_back({Token::Literal, ch});
        literal.clear();
    };
    for (qsizetype at = 0; at < chars.size(); ++at) {
        const char32_t ch = chars[at];
        if (ch != U'*' && ch != U'?' && ch != U'#' && ch != U'[') {
            literal.append(QString::fromUcs4(&ch, 1));
            continue;
        }
        flushLiteral();
        if (ch == U'*') {
            if (criterion.m_tokens.empty() || criterion.m_tokens.back().kind != Token::AnyRun)
                criterion.m_tokens.push_back({Token::AnyRun});
        } else if (ch == U'?') {
            criterion.m_tokens.push_back({Token::AnyChar});
        } else if (ch == U'#') {
            criterion.m_tokens.push_back({Token::Digit});
        } else {
            const qsizetype close = chars.indexOf(U']', at + 1);
            if (close < 0)
                syntaxError(u"a '[' in the pattern is not closed by ']'");
            Token list{Token::List};
            qsizetype first = at + 1;
            if (first < close && chars[first] == U'!') {
                list.kind = Token::ExceptList;
                ++first;
            }
            for (qsizetype k = first; k < close; ++k) {
                const char32_t low = foldedChar(chars[k]);
                char32_t high = low;
                if (k + 2 < close && chars[k + 1] == U'-') {
                    high = foldedChar(chars[k + 2]);
                    k += 2;
                }
                list.ranges.insert(list.ranges.end(), {low, high});
            }
            // "[]" stands for no character at all.
            if (first < close || list.kind == Token::ExceptList)
                criterion.m_tokens.push_back(std::move(list));
            at = close;
        }
    }
    flushLiteral();
    return criterion;
}

bool Criterion::tokenMatches(const Token &token, char32_t ch)
{
    switch (token.kind) {
    case Token::Literal:
        return token.ch == ch;
    case Token::AnyChar:
        return true;
    case Token::Digit:
        return QChar::isDigit(ch);
    case Token::List:
    case Token::ExceptList:
        for (std::size_t k = 0; k < token.ranges.size(); k += 2) {
            if (ch >= token.ranges[k] && ch <= token.ranges[k + 1])
                return token.kind == Token::List;
        }
        return token.kind == Token::ExceptList;
    case Token::AnyRun:
        break;
    }
    return false;
}

bool Criterion::matchesFolded(const std::u32string &text) const
{
    // Greedy matching that backs up to the latest '*' only: no pattern can make it exponential.
    const std::size_t count = m_tokens.size();
    std::size_t t = 0;
    std::size_t s = 0;
    std::size_t starToken = count;
    std::size_t starText = 0;
    while (s < text.size()) {
        if (t < count && m_tokens[t].kind == Token::AnyRun) {
            starToken = t++;
            starText = s;
        } else if (t < count && tokenMatches(m_tokens[t], text[s])) {
            ++t;
            ++s;
        } else if (starToken < count) {
            t = starToken + 1;
            s = ++starText;
        } else {
            return false;
        }
    }
    while (t < count && m_tokens[t].kind == Token::AnyRun)
        ++t;
    return t == count;
}

bool Criterion::matches(const QVariant &value) const
{
    if (!value.isValid())
        return false;
    const QString text = value.toString();
    return !text.isEmpty() && matchesFolded(caseFolded(text));
}

} // namespace kolbix::db
