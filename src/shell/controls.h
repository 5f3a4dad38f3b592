#pragma once

#include <QColor>
#include <QFont>

class QAbstractScrollArea;
class QWidget;

namespace kolbix {

// Times New Roman, the face of the windows' own texts.
QFont timesNewRoman(qreal pointSize, bool bold);

// A label's text colour, changed only when it differs, so that the hover handlers, which run
// on every pointer move, repaint nothing that stays the same.
QColor textColour(const QWidget *label);
void setTextColour(QWidget *label, const QColor &colour);

// Colours the page of a list or text box through its viewport. A palette of the box's own
// would be a new one at every opening of its window, and the style keeps the pictures of
// the box's scroll bars under the palette they were drawn with, so every opening would add
// to that store until it is full. Text colours go to the items or the text's format instead.
void setPageColour(QAbstractScrollArea *area, const QColor &colour);

// Controls receive the mouse over their own area and never pass it on to the window beneath
// them (only the bare surface reaches a window's Form_MouseMove). Each control class of the
// shell (click_label.h, picture_box.h, panel.h, window_button.h) sets that up; enableMouseMove()
// turns on move reports for a control that has a handler. A double click is one click followed
// by a double click, which no handler takes: it clicks once.

} // namespace kolbix
