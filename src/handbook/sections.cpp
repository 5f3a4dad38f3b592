/*
 * Holds the fixed facts of the handbook's seven sections and hands them out as QStrings, formats a
 * rules-book spread's page range, builds and applies the criterion that finds where a contents
 * heading's section begins, and maps a clickable Place to its section. The Sections table is
 * indexed by the Section enum's value, so its rows must stay in the enum's order.
 */
#include "handbook/sections.h"

#include "content/db/criterion.h"
#include "handbook/readers.h"

#include <algorithm>

namespace kolbix::handbook {

namespace {

// The captions are the program's own, blanks included.
const std::array<SectionInfo, 7> Sections{{
    {u"Form2", u"Trauki un ierīces", u"Kolbix 1.1   Trauki un ierīces", u"menu_vessels", u"trauki",
     u"Form9"},
    {u"Form3", u"Laboratorijas darba metodes", u"Kolbix 1.1   Laboratorijas darba metodes",
     u"menu_methods", u"metodes", u"Form10"},
    {u"Form4", u"Darba drošības noteikumi", u"Kolbix 1.1   Darba drošības noteikumi", u"menu_rules",
     u"noteikumi", nullptr},
    {u"Form5", u"Nosacītie apzīmējumi", u"Kolbix 1.1    Nosacītie apzīmējumi", u"menu_symbols",
     u"apzimejumi", nullptr},
    {u"Form6", u"Pirmā palīdzība", u"Kolbix 1.1   Pirmā palīdzība", u"menu_firstaid", u"palidziba",
     nullptr},
    {u"Form7", u"Nenopietnā ķīmija", u"Kolbix 1.1    Nenopietnā ķīmija", u"menu_humour",
     u"nenopietna", nullptr},
    {u"Form8", u"Par...", u"Kolbix 1.1    Par...", u"menu_about", u"par", nullptr},
}};

} // namespace

const std::array<const char16_t *, 4> ContentsHeadings{
    u"VIELU GLABĀŠANAS NOTEIKUMI",
    u"DROŠĪBAS PASĀKUMI, STRĀDĀJOT AR KODĪGĀM UN INDĪGĀM VIELĀM",
    u"DROŠĪBAS PASĀKUMI, STRĀDĀJOT AR VIEGLI UZLIESMOJOŠĀM VIELĀM",
    u"DROŠĪBAS PASĀKUMI, STRĀDĀJOT AR SILDIERĪCĒM",
};

const SectionInfo &info(Section section)
{
    // The section must be one of the seven enumerators: Section::Symbols has value 3 and reads the
    // fourth row, whose window is Form5.
    return Sections[size_t(section)];
}

QString sectionWindow(Section section)
{
    return QString::fromUtf16(info(section).window);
}

QString sectionTitle(Section section)
{
    return QString::fromUtf16(info(section).title);
}

QString sectionCaption(Section section)
{
    return QString::fromUtf16(info(section).caption);
}

QString sectionIcon(Section section)
{
    return QString::fromUtf16(info(section).icon);
}

QString sectionSlug(Section section)
{
    return QString::fromUtf16(info(section).slug);
}

QString spreadPages(qint64 spreadId)
{
    const int left = leftPage(spreadId);
    // Spread 3: leftPage gives 2 * 3 - 1 = 5, so the text is "5.–6. lpp.".
    return QStringLiteral("%1.–%2. lpp.").arg(left).arg(left + 1);
}

// A heading "ABC" gives saturs like '*ABC*', with asterisks on both sides so the heading may stand
// anywhere in the field.
QString contentsCriterion(QStringView heading)
{
    // The heading goes in as it is: none holds an apostrophe or a wildcard.
    return QStringLiteral("saturs like '*") + heading.toString() + QStringLiteral("*'");
}

qsizetype contentsSpread(const QList<Spread> &spreads, QStringView heading)
{
    // Matched as the window's find does it, so every edition opens the same spread.
    const db::Criterion criterion = db::Criterion::parse(contentsCriterion(heading));
    // The criterion is parsed once and tried on each spread's heading in list order, so when
    // several spreads match, the earliest one wins.
    const auto found = std::ranges::find_if(
        spreads, [&](const Spread &s) { return criterion.matches(QVariant(s.heading)); });
    // -1 when no spread matches, which includes an empty list.
    return found == spreads.end() ? -1 : found - spreads.begin();
}

Section Place::section() const
{
    // The three symbol kinds all belong to Symbols, and no kind maps to About.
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
    // Reached only by a value outside the listed kinds.
    return Section::Vessels;
}

} // namespace kolbix::handbook
