#pragma once

#include <QColor>

// The colours the handbook's pages are painted in, named for what they mark, so that every
// window shows the same blue heading and the same grey rule.
namespace kolbix::colours {

inline const QColor Ink(0, 0, 0);             // text
inline const QColor ChosenInk(255, 255, 255); // the text of a chosen tab or slot
inline const QColor Heading(0, 0, 192);       // headings, and the entries of some lists
inline const QColor Rule(128, 128, 128);      // the lines under headings
inline const QColor Field(192, 192, 192);     // grey fields and the pages of lists
inline const QColor Chosen(224, 224, 224);    // the background of the entry in view
inline const QColor Numbers(128, 0, 0);       // page numbers in the contents
inline const QColor Name(128, 0, 128);        // the authors' names
inline const QColor ListInk(0, 0, 255);       // the vessels list's entries
inline const QColor Focus(0, 0, 192);         // the frame round a control with keyboard focus

// The three-dimensional look of buttons and panels.
inline const QColor Face(192, 192, 192);  // a button's or panel's face
inline const QColor Light(255, 255, 255); // the lit edges
inline const QColor Shadow(128, 128, 128);
inline const QColor DarkShadow(0, 0, 0);

} // namespace kolbix::colours
