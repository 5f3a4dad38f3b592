#pragma once

#include <QString>
#include <QStringView>

namespace kolbix::rtf {

// The text an HTML stream shows, read piece by piece as an Outlook message keeps its HTML in
// RTF: tags and comments show nothing but a line break for <br>, character references are
// decoded and runs of white space become one blank.
class HtmlText {
public:
    // Appends to `out` what `html` shows. A piece that shows only white space is the markup's
    // own layout and adds nothing.
    void append(QStringView html, QString &out);

private:
    // Raw: inside an element whose content is not text (a style sheet, a script, the title).
    enum class Mode : quint8 { Text, Tag, Comment, Raw };
    Mode m_mode = Mode::Text; // a tag, comment or element may go on into the next piece
    QString m_tagName;
    QString m_rawEnd; // "</style" for a style sheet
};

} // namespace kolbix::rtf
