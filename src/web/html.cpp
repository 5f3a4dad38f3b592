#include "web/html.h"

#include <QRegularExpression>

namespace kolbix::web {

Html Html::text(QStringView text)
{
    return trusted(text.toString().toHtmlEscaped());
}

Html Html::trusted(QString markup)
{
    Html html;
    html.m_markup = std::move(markup);
    return html;
}

Html Html::substitute(const Html &pattern, std::initializer_list<Html> arguments)
{
    const QString &in = pattern.m_markup;
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == u'%' && i + 1 < in.size()) {
            const int n = in[i + 1].digitValue();
            if (n >= 1 && n <= int(arguments.size())) {
                out += std::data(arguments)[n - 1].m_markup;
                ++i;
                continue;
            }
        }
        out += in[i];
    }
    return trusted(std::move(out));
}

Html paragraphs(QStringView text)
{
    static const QRegularExpression blankLine(QStringLiteral("\\n\\s*\\n"));
    Html html;
    for (const QStringView part : text.split(blankLine, Qt::SkipEmptyParts)) {
        QString lines = Html::text(part.trimmed()).toString();
        lines.replace(u'\n', QStringLiteral("<br>"));
        html += Html::format(u"<p>%1</p>\n", Html::trusted(lines));
    }
    return html;
}

} // namespace kolbix::web
