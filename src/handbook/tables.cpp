/*
 * Defines the handbook's fixed tables of methods, first-aid and non-serious topics, symbol groups
 * and letter-code groups, with three helpers over the topics. A row's position is what other code
 * indexes by: the methods window fills its list in the order of Methods, so a list row is a row of
 * this array, and a topic's index is its label's index. topics() chooses between the two topic
 * arrays, alphabetical() gives the order the first-aid window lists them in, and openingTopic()
 * picks the one shown first.
 */
#include "handbook/tables.h"

#include <QCollator>

#include <algorithm>

namespace kolbix::handbook {

// In Latvian alphabetical order; in eight rows the document's name differs from the pictures'.
const std::array<Method, 15> Methods{{
    {u"Aizbāžņu lietošana", u"\\dati\\aizb_liet.rtf", u"\\Bildes\\Metodes\\aizb_liet.gif",
     u"\\Bildes\\P_Metodes\\aizb_liet.jpg"},
    {u"Destilācija", u"\\dati\\dest.rtf", u"\\Bildes\\Metodes\\dest.gif",
     u"\\Bildes\\P_Metodes\\dest.jpg"},
    {u"Ekstrakcija", u"\\dati\\ekst.rtf", u"\\Bildes\\Metodes\\ekstr.gif",
     u"\\Bildes\\P_Metodes\\ekstr.jpg"},
    {u"Filtrēšana", u"\\dati\\filtr.rtf", u"\\Bildes\\Metodes\\filtr.gif",
     u"\\Bildes\\P_Metodes\\filtr.jpg"},
    {u"Gāzu iegūšana", u"\\dati\\gaz_ieg.rtf", u"\\Bildes\\Metodes\\gaz_ieg.gif",
     u"\\Bildes\\P_Metodes\\gaz_ieg.jpg"},
    {u"Iztvaicēšana un ietvaicēšana", u"\\dati\\iztv_ietv.rtf", u"\\Bildes\\Metodes\\iztvaic.gif",
     u"\\Bildes\\P_Metodes\\iztvaic.jpg"},
    {u"Kristalizēšana", u"\\dati\\krist.rtf", u"\\Bildes\\Metodes\\krist.gif",
     u"\\Bildes\\P_Metodes\\krist.jpg"},
    {u"Ķīmisko trauku mazgāšana", u"\\dati\\kim_trauk.rtf", u"\\Bildes\\Metodes\\mazg.gif",
     u"\\Bildes\\P_Metodes\\mazg.jpg"},
    {u"Sildīšana un karsēšana", u"\\dati\\sild_kars.rtf", u"\\Bildes\\Metodes\\kars.gif",
     u"\\Bildes\\P_Metodes\\kars.jpg"},
    {u"Smalcināšana", u"\\dati\\smalc.rtf", u"\\Bildes\\Metodes\\smalc.gif",
     u"\\Bildes\\P_Metodes\\smalc.jpg"},
    {u"Sublimēšana", u"\\dati\\sublim.rtf", u"\\Bildes\\Metodes\\subl.gif",
     u"\\Bildes\\P_Metodes\\subl.jpg"},
    {u"Svēršana", u"\\dati\\sversh.rtf", u"\\Bildes\\Metodes\\sver.gif",
     u"\\Bildes\\P_Metodes\\sver.jpg"},
    {u"Šķīdināšana", u"\\dati\\skidr.rtf", u"\\Bildes\\Metodes\\skid.gif",
     u"\\Bildes\\P_Metodes\\skid.jpg"},
    {u"Titrēšana", u"\\dati\\titr.rtf", u"\\Bildes\\Metodes\\titr.gif",
     u"\\Bildes\\P_Metodes\\titr.jpg"},
    {u"Žāvēšana", u"\\dati\\zaves.rtf", u"\\Bildes\\Metodes\\zhav.gif",
     u"\\Bildes\\P_Metodes\\zhav.jpg"},
}};

// By index, which is not the order on screen: there the topics stand alphabetically.
const std::array<Topic, 10> FirstAidTopics{{
    {u"Šoka stāvoklis", u"\\dati\\sok_stav.rtf"},
    {u"Ārēja asiņošana", u"\\dati\\asin_arej.rtf"},
    {u"Brūces", u"\\dati\\bruc.rtf"},
    {u"Brūces ar svešķermeņiem", u"\\dati\\bruc_as.rtf"},
    {u"Sprādzienā gūtās traumas", u"\\dati\\spradz.rtf"},
    {u"Termiskie apdegumi", u"\\dati\\apdeg_term.rtf"},
    {u"Ķīmiskie apdegumi", u"\\dati\\apdeg_kim.rtf"},
    {u"Elektrotraumas", u"\\dati\\elekrt.rtf"},
    {u"Saindēšanās", u"\\dati\\saind.rtf"},
    {u"Aptieciņas saturs", u"\\dati\\apt_sat.rtf"},
}};

// Index 0 here is the topic openingTopic() gives for Section::NonSerious.
const std::array<Topic, 5> NonSeriousTopics{{
    {u"Izdzīvošanas noteikumi", u"\\dati\\izdz_not.rtf"},
    {u"Postulāti", u"\\dati\\post.rtf"},
    {u"Tīrības likumi", u"\\dati\\tir_lik.rtf"},
    {u"Sintēzes likumi", u"\\dati\\sint_lik.rtf"},
    {u"Citi likumi", u"\\dati\\cit_lik.rtf"},
}};

std::span<const Topic> topics(Section section)
{
    // Any section other than FirstAid, not only NonSerious, gets the non-serious topics.
    if (section == Section::FirstAid)
        return FirstAidTopics;
    return NonSeriousTopics;
}

QList<int> alphabetical(std::span<const Topic> topics)
{
    QList<int> order;
    // Starts from the identity order 0 to n-1, which the sort then rearranges by caption.
    for (int i = 0; i < int(topics.size()); ++i)
        order.append(i);
    // A Latvian collator orders the captions by the Latvian alphabet rather than by code point.
    const QCollator collator{QLocale(QLocale::Latvian)};
    std::ranges::sort(order, [&](int a, int b) {
        // For NonSeriousTopics the captions begin C, I, P, S, T at indexes 4, 0, 1, 3 and 2, so
        // the result is {4, 0, 1, 3, 2}.
        return collator.compare(QString::fromUtf16(topics[a].caption),
                                QString::fromUtf16(topics[b].caption)) < 0;
    });
    return order;
}

const Topic &openingTopic(Section section)
{
    // Fixed positions: 9 is the last first-aid topic, so reordering either array changes which
    // topic opens.
    return section == Section::FirstAid ? FirstAidTopics[9] : NonSeriousTopics[0];
}

// Groups 0 to 3 are chemistry signs, 4 to 6 household symbols.
const std::array<SymbolGroup, 7> SymbolGroups{{
    {u"Aizlieguma zīmes", u"aizl_zim", u"group_prohibition"},
    {u"Brīdinājuma zīmes", u"brid_zim", u"group_warning"},
    {u"Rīkojuma zīmes", u"rik_zim", u"group_mandatory"},
    {u"Ugunsdrošības zīmes", u"uguns_zim", u"group_fire"},
    {u"Mazgāšana", u"mazg_zim", u"group_washing"},
    {u"Balināšana un tīrīšana", u"bal_tir", u"group_bleaching"},
    {u"Gludināšana un žāvēšana", u"glud_zav", u"group_ironing"},
}};

// In a fixed order, the one a Place of kind LetterCode counts its index in.
const std::array<LetterCode, 4> LetterCodes{{
    {u"Iedarbības raksturojumi", u"\\dati\\ied_rak.rtf", u"code_r"},
    {u"Iedarbības apvienotie raksturojumi", u"\\dati\\iapv_rak.rtf", u"code_r_combined"},
    {u"Drošības prasību apzīmējumi", u"\\dati\\dr_pr.rtf", u"code_s"},
    {u"Apvienotie drošības prasību apzīmējumi", u"\\dati\\adr_pr.rtf", u"code_s_combined"},
}};

} // namespace kolbix::handbook
