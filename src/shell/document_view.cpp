#include "shell/document_view.h"

#include "content/rtf/rtf_reader.h"
#include "shell/controls.h"

#include <QScopeGuard>

namespace kolbix {

DocumentView::DocumentView(QWidget *parent)
    : QTextEdit(parent) {
    setAttribute(Qt::WA_NoMousePropagation);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setPageColour(this, QColor(192, 192, 192));
}

void DocumentView::load(const QString &path) {
    // Read into the view's own document, which is then laid out once: a new document set on the
    // view would be laid out when it gets its layout and again for the view's width. A document
    // longer than the view also narrows it by a scroll bar, which lays it out once more; with the
    // bar's room kept while the document is read, a long one is laid out at the width it is shown
    // at, and only a short one, which costs little, again at the full width.
    const Qt::ScrollBarPolicy policy = verticalScrollBarPolicy();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const auto restore = qScopeGuard([this, policy] { setVerticalScrollBarPolicy(policy); });
    rtf::readFile(path, *document());
    setTextCursor(QTextCursor(document()));
}

} // namespace kolbix
