#include "handbook/sections.h"

#include <array>

namespace kolbix::handbook {

namespace {

const std::array<SectionInfo, 7> Sections{{
    {u"Form2", u"Trauki un ierīces"},
    {u"Form3", u"Laboratorijas darba metodes"},
    {u"Form4", u"Darba drošības noteikumi"},
    {u"Form5", u"Nosacītie apzīmējumi"},
    {u"Form6", u"Pirmā palīdzība"},
    {u"Form7", u"Nenopietnā ķīmija"},
    {u"Form8", u"Par..."},
}};

} // namespace

const SectionInfo &info(Section section)
{
    return Sections[size_t(section)];
}

Section Place::section() const
{
    switch (kind) {
    case Kind::Vessel:
        return Section::Vessels;
    case Kind::Method:
        return Section::Methods;
    case Kind::Spread:
        return Section::RulesBook;
    case Kind::SymbolGroup:
    case Kind::Symbol:
    case Kind::LetterCode:
        return Section::Symbols;
    case Kind::FirstAidTopic:
        return Section::FirstAid;
    case Kind::NonSeriousTopic:
        return Section::NonSerious;
    }
    return Section::Vessels;
}

} // namespace kolbix::handbook
