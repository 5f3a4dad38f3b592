#pragma once

#include <QTextEdit>

namespace kolbix {

// The rich-text view that shows a handbook document: read-only, its text selectable, on the
// grey the windows were designed with.
class DocumentView : public QTextEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentView)

public:
    explicit DocumentView(QWidget *parent = nullptr);

    // Reads the RTF file at `path` afresh and replaces the whole content with it. Throws a
    // RuntimeError naming the file (the content is then left as it was) when it is missing,
    // unreadable or not RTF.
    void load(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace kolbix
