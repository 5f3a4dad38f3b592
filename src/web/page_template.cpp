#include "web/page_template.h"

#include "web/files.h"

#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace kolbix::web {

PageTemplate PageTemplate::resource(const QString &path)
{
    return PageTemplate(Html::trusted(QString::fromUtf8(web::resource(path))));
}

PageTemplate::PageTemplate(Html markup)
    : m_markup(std::move(markup))
{
}

Html PageTemplate::fill(std::initializer_list<Value> values) const
{
    const QString &in = m_markup.toString();
    QString out;
    QSet<QStringView> used;
    qsizetype at = 0;
    while (true) {
        const qsizetype open = in.indexOf(u"{{", at);
        const qsizetype close = open < 0 ? -1 : in.indexOf(u"}}", open + 2);
        if (close < 0)
            break;
        const QStringView name = QStringView(in).sliced(open + 2, close - open - 2);
        const auto value = std::ranges::find(values, name, &Value::first);
        if (value == values.end())
            throw std::invalid_argument("the page template's place {{" +
                                        name.toUtf8().toStdString() + "}} has no value");
        out += QStringView(in).sliced(at, open - at);
        out += value->second.toString();
        used.insert(value->first);
        at = close + 2;
    }
    out += QStringView(in).sliced(at);
    for (const Value &value : values) {
        if (!used.contains(value.first))
            throw std::invalid_argument("the page template has no place {{" +
                                        value.first.toUtf8().toStdString() + "}}");
    }
    return Html::trusted(std::move(out));
}

} // namespace kolbix::web
