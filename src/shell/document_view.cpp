#include "shell/document_view.h"

#include "content/indents.h"
#include "content/rtf/rtf_reader.h"
#include "shell/colours.h"
#include "shell/controls.h"

#include <QAbstractTextDocumentLayout>
#include <QScopeGuard>

namespace kolbix {

DocumentView::DocumentView(QWidget *parent)
    : QTextEdit(parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setPageColour(this, colours::Field);
}

void DocumentView::load(const QString &path)
{
    // Read into the view's own document, which is then laid out once: a new document set on the
    // view would be laid out when it gets its layout and again for the view's width. A document
    // longer than the view also narrows it by a scroll bar, which lays it out once more; with the
    // bar's room kept until the document has been laid out, a long one is laid out at the width
    // it is shown at, and only a short one, which costs little, again at the full width. A hidden
    // view lays its document out when it is shown.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const auto release = qScopeGuard([this] {
        if (isVisible())
            setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    });
    rtf::readFile(path, *document());
    m_indentsScaled = 1;
    layOutAtZoom();
    setTextCursor(QTextCursor(document()));
}

void DocumentView::setZoom(qreal factor)
{
    if (m_design.isNull())
        m_design = geometry();
    setGeometry(zoom::scaled(m_design, factor));
    m_zoom = factor;
    if (factor == 1.0) {
        m_zoomedScreen = QImage();
    } else {
        const int dotsPerMetre = qRound(ScreenDpi * factor / 0.0254);
        m_zoomedScreen = QImage(1, 1, QImage::Format_RGB32);
        m_zoomedScreen.setDotsPerMeterX(dotsPerMetre);
        m_zoomedScreen.setDotsPerMeterY(dotsPerMetre);
    }
    layOutAtZoom();
}

void DocumentView::layOutAtZoom()
{
    if (m_indentsScaled != m_zoom) {
        scaleIndents(*document(), m_zoom / m_indentsScaled);
        m_indentsScaled = m_zoom;
    }
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    QPaintDevice *device = m_zoomedScreen.isNull() ? nullptr : &m_zoomedScreen;
    if (layout->paintDevice() == device)
        return;
    layout->setPaintDevice(device);
    document()->markContentsDirty(0, document()->characterCount());
}

void DocumentView::showEvent(QShowEvent *event)
{
    QTextEdit::showEvent(event);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

} // namespace kolbix
