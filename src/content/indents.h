#pragma once

#include <QtGlobal>

class QTextDocument;

namespace kolbix {

// The resolution a document's lengths are given in: that of the screen it was written for.
inline constexpr qreal ScreenDpi = 96;

// Qt lays a document out for a device of another resolution (a printer, or a screen zoomed for
// a projector) with its fonts, vertical lengths and tab stops scaled, but not its paragraphs'
// side margins and first-line indents: a hanging indent would shrink beside its text, and the
// lines a numbered step or a code's statement wraps onto would no longer line up under its
// first. Multiplies every paragraph's side margins and first-line indent by `factor`, in one
// edit, so that the document is laid out again once.
void scaleIndents(QTextDocument &document, qreal factor);

} // namespace kolbix
