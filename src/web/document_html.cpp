#include "web/document_html.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace kolbix::web {

QString bodyOf(const QString &html)
{
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return body.match(html).captured(1);
}

QString hangingRuns(const QString &html)
{
    // The run and the text after the tab are two spans, or one where they look alike.
    static const QRegularExpression hanging(QStringLiteral(
        "(<p style=\"[^\"]*margin-left:([\\d.]+)px;[^\"]*text-indent:-\\2px;[^\"]*\">)"
        "<span style=\"([^\"]*)\">([^<\t]*)(?:</span><span style=\"([^\"]*)\">)?\t"));
    QString result;
    qsizetype at = 0;
    for (auto it = hanging.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString rest = m.hasCaptured(5) ? m.captured(5) : m.captured(3);
        result += QStringView(html).sliced(at, m.capturedStart() - at);
        result += QStringLiteral("%1<span style=\"%2 display:inline-block; min-width:%3px; "
                                 "text-indent:0;\">%4</span><span style=\"%5\">")
                      .arg(m.captured(1), m.captured(3), m.captured(2), m.captured(4), rest);
        at = m.capturedEnd();
    }
    result += QStringView(html).sliced(at);
    return result;
}

QString callable(const QString &html)
{
    static const QRegularExpression tags(QStringLiteral("(<[^>]*>)"));
    static const QRegularExpression number(
        QStringLiteral("(?<![\\w.,/-])(11[234]|[26]\\d{7})(?![\\w/-]|[.,]\\d)"));
    QString result;
    qsizetype at = 0;
    bool inLink = false;
    auto text = [&](QStringView part) {
        if (inLink) {
            result += part;
            return;
        }
        QString t = part.toString();
        t.replace(number, QStringLiteral("<a href=\"tel:\\1\">\\1</a>"));
        result += t;
    };
    for (auto it = tags.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch tag = it.next();
        text(QStringView(html).sliced(at, tag.capturedStart() - at));
        result += tag.captured();
        if (tag.captured().startsWith(QStringLiteral("<a ")))
            inLink = true;
        else if (tag.captured() == QStringLiteral("</a>"))
            inLink = false;
        at = tag.capturedEnd();
    }
    text(QStringView(html).sliced(at));
    return result;
}

QString withPictureFiles(const QString &html, const std::function<QString(QStringView)> &fileFor)
{
    static const QRegularExpression image(QStringLiteral("<img src=\"(rtf-picture:[^\"]*)\""));
    QString result;
    qsizetype at = 0;
    for (auto it = image.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(html).sliced(at, match.capturedStart() - at);
        result += QStringLiteral("<img alt=\"\" src=\"%1\"")
                      .arg(fileFor(match.capturedView(1)).toHtmlEscaped());
        at = match.capturedEnd();
    }
    result += QStringView(html).sliced(at);
    return result;
}

void tameFontNames(QTextDocument &document)
{
    static const QRegularExpression unsafe(QStringLiteral("[\"'\\\\;:<>{}()&]"));
    struct Span {
        int start;
        int end;
        QStringList families;
    };
    std::vector<Span> spans;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QStringList families = fragment.charFormat().fontFamilies().toStringList();
            QStringList tame = families;
            for (QString &family : tame)
                family.remove(unsafe);
            if (tame != families)
                spans.push_back({fragment.position(), fragment.position() + fragment.length(),
                                 std::move(tame)});
        }
    }
    QTextCursor cursor(&document);
    for (const Span &span : spans) {
        cursor.setPosition(span.start);
        cursor.setPosition(span.end, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontFamilies(span.families);
        cursor.mergeCharFormat(format);
    }
}

} // namespace kolbix::web
