#pragma once

#include "shell/zoom.h"

#include <QImage>
#include <QTextEdit>

namespace kolbix {

// The rich-text view that shows a handbook document: read-only, its text selectable, on the
// grey the windows were designed with.
class DocumentView : public QTextEdit, public Zoomable {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentView)

public:
    explicit DocumentView(QWidget *parent = nullptr);

    // Reads the RTF file at `path` afresh and replaces the whole content with it. Throws a
    // RuntimeError naming the file (the content is then left as it was) when it is missing,
    // unreadable or not RTF.
    void load(const QString &path);

    // A document carries its own sizes (fonts, indents, pictures), so the view lays it out for
    // a screen of proportionally more dots per inch instead of scaling its own font.
    void setZoom(qreal factor) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void layOutAtZoom();

    QRect m_design;        // the geometry at 100 %, once a zoom has been applied
    QImage m_zoomedScreen; // stands for a screen of the zoomed resolution in the layout
    qreal m_zoom = 1;
    qreal m_indentsScaled = 1; // the zoom the document's side indents are scaled for
};

} // namespace kolbix
