#pragma once

#include "content/rtf/parser.h"

#include <QTextCharFormat>
#include <QTextCursor>

#include <unordered_map>

class QTextDocument;

namespace kolbix::rtf {

// Lays the parser's stream out in a QTextDocument. Paragraphs are held until they end (their
// format comes at the end), and table rows until the table ends, because the columns of a
// table are the union of the cell edges of all its rows.
struct FormatHash {
    size_t operator()(const CharFormat &format) const;
    size_t operator()(const ParagraphFormat &format) const;
};

class DocumentBuilder final : public Sink {
public:
    DocumentBuilder(QTextDocument &document, const Tables &tables);

    void text(QStringView text, const CharFormat &format) override;
    void picture(const Picture &picture, const CharFormat &format) override;
    void paragraph(const ParagraphFormat &format, const CharFormat &mark) override;
    void cell(const ParagraphFormat &format, const CharFormat &mark) override;
    void row(const RowFormat &format) override;
    void finish(const ParagraphFormat &format, const CharFormat &mark) override;

private:
    struct Run {
        QString text;
        CharFormat format;
        QString image; // a picture's resource name; its text is the object character
        QSizeF size;
    };
    struct Paragraph {
        std::vector<Run> runs;
        ParagraphFormat format;
        CharFormat mark;
    };
    struct Cell {
        std::vector<Paragraph> paragraphs;
    };
    struct Row {
        RowFormat format;
        std::vector<Cell> cells;
    };

    QTextCursor &cursor();
    void setDefaultFont();
    void endParagraph(const ParagraphFormat &format, const CharFormat &mark);
    void write(QTextCursor &cursor, bool &atEmptyBlock, const Paragraph &paragraph);
    void writeTable();
    const QTextCharFormat &charFormat(const CharFormat &format);
    const QTextBlockFormat &blockFormat(const ParagraphFormat &format);
    QTextCharFormat makeCharFormat(const CharFormat &format) const;
    QTextBlockFormat makeBlockFormat(const ParagraphFormat &format) const;
    QString family(int font) const;
    std::optional<QColor> color(int index) const;

    QTextDocument &m_document;
    const Tables &m_tables;
    QTextCursor m_cursor;
    bool m_started = false;
    bool m_atEmptyBlock = true;
    std::vector<Run> m_runs;
    std::vector<Paragraph> m_cellParagraphs;
    std::vector<Cell> m_cells;
    std::vector<Row> m_table;
    int m_pictures = 0;
    // A document has a few formats used over and over: sharing one QTextFormat per format
    // spares building it again and lets the document find it in its collection by the hash
    // the format keeps.
    std::unordered_map<CharFormat, QTextCharFormat, FormatHash> m_charFormats;
    std::unordered_map<ParagraphFormat, QTextBlockFormat, FormatHash> m_blockFormats;
};

} // namespace kolbix::rtf
