// The find criterion on arbitrary text: the first line is the criterion, the rest a field value.
// Parsing either succeeds or throws the numbered error; matching always ends. Besides, any
// value must match a pattern that spells it out, alone and between two '*'.
#include "content/db/criterion.h"
#include "content/runtime_error.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using kolbix::RuntimeError;
using kolbix::db::Criterion;

namespace {

void requireMatch(const QString &criterion, const QString &value)
{
    if (!Criterion::parse(criterion).matches(value))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype newline = input.indexOf(u'\n');
    const QString text = newline < 0 ? input : input.left(newline);
    const QString value = newline < 0 ? QString() : input.mid(newline + 1);

    try {
        (void)Criterion::parse(text).matches(value);
    } catch (const RuntimeError &error) {
        if (error.number != kolbix::err::SyntaxErrorInExpression)
            std::abort();
    }

    const bool hasWildcard = value.contains(u'*') || value.contains(u'?') || value.contains(u'#') ||
                             value.contains(u'[');
    if (!value.isEmpty() && !hasWildcard) {
        QString quoted = value;
        quoted.replace(u'\'', QStringLiteral("''"));
        requireMatch(QStringLiteral("f like '%1'").arg(quoted), value);
        requireMatch(QStringLiteral("f like '*%1*'").arg(quoted), value);
    }
    return 0;
}
