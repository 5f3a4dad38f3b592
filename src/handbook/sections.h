#pragma once

#include <QString>

namespace kolbix::handbook {

// The seven sections of the handbook, in the order of the main menu.
enum class Section { Vessels, Methods, RulesBook, Symbols, FirstAid, NonSerious, About };

struct SectionInfo {
    const char16_t *window; // the name the program addresses the section's window by
    const char16_t *title;  // the section's name, as its window's caption ends
};

const SectionInfo &info(Section section);

// The safety test's window, which the main menu does not list.
inline constexpr SectionInfo SafetyTestWindow{u"Form12", u"Drošības tests"};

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
