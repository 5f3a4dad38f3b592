#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <map>
#include <optional>
#include <vector>

namespace kolbix::rtf {

// Lengths below are twips (1/1440 inch) and font sizes half-points, as the file writes them.

enum class Underline : quint8 { None, Single, Double, Dotted, Dashed, Wave, Thick, Words };
enum class Script : quint8 { Normal, Super, Sub };
enum class Caps : quint8 { None, All, Small };
enum class Alignment : quint8 { Left, Center, Right, Justify };

struct CharFormat {
    int font = -1; // the font's number in the font table; -1 the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    Underline underline = Underline::None;
    Script script = Script::Normal;
    Caps caps = Caps::None;
    int foreground = 0; // colour table indices; 0 is the automatic colour
    int background = 0;

    bool operator==(const CharFormat &) const = default;
};

struct TabStop {
    enum Kind : quint8 { Left, Center, Right, Decimal };
    int position = 0;
    Kind kind = Left;

    bool operator==(const TabStop &) const = default;
};

struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;       // > 0 at least, < 0 exactly, 0 single
    bool lineMultiple = false; // lineSpacing in 240ths of a single line
    bool inTable = false;
    std::vector<TabStop> tabs;

    bool operator==(const ParagraphFormat &) const = default;
};

struct CellFormat {
    int right = 0;           // the cell's right edge
    bool mergeFirst = false; // first of horizontally merged cells
    bool merged = false;     // merged into the cell on its left
    bool verticalFirst = false;
    bool verticalMerged = false; // merged into the cell above
    bool bordered = false;
    int background = 0; // colour table index
};

struct RowFormat {
    int left = 0;
    int gap = 0; // half the space between cells
    Alignment alignment = Alignment::Left;
    std::vector<CellFormat> cells;
};

struct Picture {
    enum Kind : quint8 { Unknown, Png, Jpeg, Dib, Wmf, Emf };
    Kind kind = Unknown;
    QByteArray data;
    int width = 0; // pixels for a bitmap, the metafile's extent otherwise
    int height = 0;
    int goalWidth = 0; // twips
    int goalHeight = 0;
    int scaleX = 100; // percent
    int scaleY = 100;
};

struct Font {
    QString family;
    int codePage = 1252; // or one of the picture-font encodings (code_pages.h)
};

struct Tables {
    std::map<int, Font> fonts;                  // by font number
    std::vector<std::optional<quint32>> colors; // 0xRRGGBB; empty is the automatic colour
    int defaultFont = 0;
    int ansiCodePage = 1252;
};

// Receives the document as the parser reads it, in order. Formats passed with text hold at
// that point; a paragraph's format is the one in force at its end.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void text(QStringView text, const CharFormat &format) = 0;
    virtual void picture(const Picture &picture, const CharFormat &format) = 0;
    // Ends the paragraph; `mark` is the format of its end mark, which sizes an empty line.
    virtual void paragraph(const ParagraphFormat &format, const CharFormat &mark) = 0;
    // Ends a table cell, and the paragraph in it.
    virtual void cell(const ParagraphFormat &format, const CharFormat &mark) = 0;
    virtual void row(const RowFormat &format) = 0;
    // The end of the document, with the format of its last, unended paragraph.
    virtual void finish(const ParagraphFormat &format, const CharFormat &mark) = 0;
};

// Reads RTF from `rtf` into `sink`, keeping the font and colour tables in `tables` (which
// the sink may read while it receives). Never fails: what cannot be read is skipped.
void parse(QByteArrayView rtf, Tables &tables, Sink &sink);

// Whether `bytes` begin like an RTF file.
bool looksLikeRtf(QByteArrayView bytes);

} // namespace kolbix::rtf
