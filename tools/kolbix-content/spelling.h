#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

namespace kolbix::tool {

// Latvian spelling for the texts a pupil reads: Hunspell's Latvian dictionary from the system,
// and the handbook's own list of terms and names that no general dictionary holds.
class Spelling {
public:
    // Reads the word list, one word a line ('#' starts a comment); a missing list adds nothing.
    explicit Spelling(const QString &wordListPath);
    ~Spelling();
    Q_DISABLE_COPY_MOVE(Spelling)

    // False when the system has no Latvian dictionary, so nothing can be checked.
    bool hasDictionary() const { return m_hunspell != nullptr; }

    // The words of `text` that neither the dictionary nor the word list knows, each once, in the
    // order they first appear. Tokens with digits (formulas, codes such as H302) and single
    // letters are not words.
    QStringList unknownWords(const QString &text) const;

    static QString dictionaryPath();

private:
    bool known(const QString &word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    // Hunspell's answer for each word asked about: a handbook repeats its words many times.
    mutable QHash<QString, bool> m_known;
};

} // namespace kolbix::tool
