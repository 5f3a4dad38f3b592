#include "shell/document_view.h"

#include "content/rtf/rtf_reader.h"

namespace kolbix {

DocumentView::DocumentView(QWidget *parent)
    : QTextEdit(parent) {
    setAttribute(Qt::WA_NoMousePropagation);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette colors = palette();
    colors.setColor(QPalette::Base, QColor(192, 192, 192));
    setPalette(colors);
}

void DocumentView::load(const QString &path) {
    std::unique_ptr<QTextDocument> loaded = rtf::readFile(path);
    // The view's first, empty document belongs to QTextEdit, which deletes it on replacement;
    // the loaded ones are ours.
    QTextDocument *previous = document()->parent() == this ? document() : nullptr;
    loaded->setParent(this);
    setDocument(loaded.release());
    delete previous;
}

} // namespace kolbix
