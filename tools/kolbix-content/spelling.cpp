/*
 * Checks Latvian spelling with Hunspell's system dictionary plus the handbook's own word list. The
 * constructor loads the dictionary only when both its .aff and .dic files exist, then adds each
 * word of the list to it at run time; without them m_hunspell stays null and unknownWords returns
 * an empty list before known could be reached. Each answer Hunspell gives is cached in m_known.
 */
#include "spelling.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <hunspell.hxx>

namespace kolbix::tool {

QString Spelling::dictionaryPath()
{
    return QStringLiteral("/usr/share/hunspell/lv_LV");
}

Spelling::Spelling(const QString &wordListPath)
{
    const QString affixes = dictionaryPath() + QStringLiteral(".aff");
    const QString words = dictionaryPath() + QStringLiteral(".dic");
    if (!QFileInfo::exists(affixes) || !QFileInfo::exists(words))
        return;
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(affixes).constData(),
                                            QFile::encodeName(words).constData());
    QFile list(wordListPath);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    while (!list.atEnd()) {
        // Text from '#' on is dropped and the rest trimmed; blank and comment-only lines add
        // nothing.
        const QString word = QString::fromUtf8(list.readLine()).section(u'#', 0, 0).trimmed();
        if (!word.isEmpty())
            m_hunspell->add(word.toStdString());
    }
}

Spelling::~Spelling() = default;

bool Spelling::known(const QString &word) const
{
    const auto found = m_known.constFind(word);
    if (found != m_known.cend())
        return *found;
    // The first time a word is asked, Hunspell's answer is stored and returned.
    return *m_known.insert(word, m_hunspell->spell(word.toStdString()));
}

QStringList Spelling::unknownWords(const QString &text) const
{
    // A hyphenated compound the word list does not hold is read as its parts, which is how the
    // dictionary holds most of them.
    static const QRegularExpression token(QStringLiteral(R"([\p{L}\p{N}]+(?:-[\p{L}\p{N}]+)*)"));
    QStringList unknown;
    if (!m_hunspell)
        return unknown;
    QSet<QString> seen;
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const QString found = it.next().captured();
        if (std::any_of(found.begin(), found.end(), [](QChar c) { return c.isNumber(); }))
            continue;
        // A hyphenated token is first asked whole; only when the whole is unknown are its parts
        // checked one by one, so for "ab-cd" either nothing or the unknown ones among "ab" and
        // "cd" are reported.
        if (found.contains(u'-') && known(found))
            continue;
        for (const QString &word : found.split(u'-')) {
            // Parts shorter than two characters are skipped, and `seen` keeps each unknown word to
            // its first appearance.
            if (word.size() < 2 || seen.contains(word) || known(word))
                continue;
            seen.insert(word);
            unknown.append(word);
        }
    }
    return unknown;
}

} // namespace kolbix::tool
