#pragma once

#include <QList>
#include <QString>

#include <array>

namespace kolbix::handbook {

// The seven sections of the handbook, in the order of the main menu.
enum class Section { Vessels, Methods, RulesBook, Symbols, FirstAid, NonSerious, About };
inline constexpr std::array<Section, 7> AllSections{
    Section::Vessels,  Section::Methods,    Section::RulesBook, Section::Symbols,
    Section::FirstAid, Section::NonSerious, Section::About,
};

// Everything the windows, the printouts, the check and the web edition know of a section
// besides its content.
struct SectionInfo {
    const char16_t *window;  // the name the program addresses the section's window by
    const char16_t *title;   // the section's name, as its window's caption ends
    const char16_t *caption; // its window's caption
    const char16_t *icon;    // the picture its menu entry, window and web pages wear
    const char16_t *slug;    // the name of its web pages
    const char16_t *viewer;  // the window that enlarges its picture, or null
};

const SectionInfo &info(Section section);

QString sectionWindow(Section section);
QString sectionTitle(Section section);
QString sectionCaption(Section section);
QString sectionIcon(Section section);
QString sectionSlug(Section section);

// The rules book: spread `id` holds pages 2 id - 1 and 2 id.
constexpr int leftPage(qint64 spreadId)
{
    return int(2 * spreadId - 1);
}
// "5.–6. lpp.", the pages of spread `spreadId`.
QString spreadPages(qint64 spreadId);

// The headings of the rules book's four sections, as its contents shows and searches them.
extern const std::array<const char16_t *, 4> ContentsHeadings;
// The criterion that finds the spread where `heading`'s section begins: the spread whose
// "saturs" holds it, letter case ignored.
QString contentsCriterion(QStringView heading);
struct Spread;
// The position in `spreads` of the first spread `contentsCriterion(heading)` finds, or -1.
qsizetype contentsSpread(const QList<Spread> &spreads, QStringView heading);

// The safety test's window, which the main menu does not list.
inline constexpr SectionInfo SafetyTestWindow{
    u"Form12",     u"Drošības tests", u"Kolbix 1.1    Drošības tests",
    u"menu_rules", u"tests",          nullptr};

// A place a pupil can reach in a section by clicking: a vessel of the list, a method, a
// spread of the rules book, a symbol group or one symbol in it, a letter-code document, a
// topic. Positions count from 0 in the order the section shows or reads them.
struct Place {
    enum class Kind {
        Vessel,        // index: the record's position in "trauki"
        Method,        // index: the row of the method table
        Spread,        // index: the record's position in "noteikumi"
        SymbolGroup,   // index: the symbol group
        Symbol,        // index: the symbol group; slot: the row, which is the symbol's slot
        LetterCode,    // index: the letter-code group
        FirstAidTopic, // index: the topic
        NonSeriousTopic,
    };

    Kind kind = Kind::Vessel;
    int index = 0;
    int slot = -1;

    Section section() const;
    bool operator==(const Place &) const = default;
};

} // namespace kolbix::handbook
