#pragma once

#include "handbook/sections.h"

#include <QList>
#include <QString>

#include <array>
#include <span>

namespace kolbix::handbook {

// The handbook's fixed tables. Paths are content literals (content/content_root.h): relative
// to the content root, with backslashes, joined exactly as written.

// A laboratory method. Its row alone chooses its three files; the title is only shown.
struct Method {
    const char16_t *title;
    const char16_t *document;
    const char16_t *picture;
    const char16_t *enlarged;
};
extern const std::array<Method, 15> Methods;

// A topic of the first-aid or the non-serious chemistry section, by its label's index.
struct Topic {
    const char16_t *caption;
    const char16_t *document;
};
extern const std::array<Topic, 10> FirstAidTopics;
extern const std::array<Topic, 5> NonSeriousTopics;
// The topics of Section::FirstAid or Section::NonSerious.
std::span<const Topic> topics(Section section);
// The indexes of `topics` in their captions' Latvian alphabetical order, which is how the
// first-aid window lists its topics.
QList<int> alphabetical(std::span<const Topic> topics);
// The topic each of the two shows at opening: the first-aid kit, the survival rules.
const Topic &openingTopic(Section section);

// A symbol group: its caption, the database table of its symbols and its picture.
struct SymbolGroup {
    const char16_t *caption;
    const char16_t *table;
    const char16_t *icon;
};
extern const std::array<SymbolGroup, 7> SymbolGroups;
// The symbol ring has this many slots, so a group holds at most this many symbols.
inline constexpr int SymbolSlots = 20;

// A letter-code group: its caption, its document and its picture.
struct LetterCode {
    const char16_t *caption;
    const char16_t *document;
    const char16_t *icon;
};
extern const std::array<LetterCode, 4> LetterCodes;

// The folders the database's picture names lie in.
inline constexpr const char16_t *VesselPictures = u"\\Bildes\\Trauki\\";
inline constexpr const char16_t *EnlargedVesselPictures = u"\\Bildes\\P_Trauki\\";
inline constexpr const char16_t *SymbolPictures = u"\\bildes\\zimes\\";

} // namespace kolbix::handbook
