#include "content/rtf/document_builder.h"

#include "content/rtf/code_pages.h"
#include "content/rtf/pictures.h"

#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace kolbix::rtf {

namespace {

// Tables larger than this are split: a grid of that size is already beyond a readable page,
// and the layout cost grows with the cells.
constexpr int MaxTableRows = 2000;
constexpr int MaxTableColumns = 64;
// Cell edges closer than this (twips) are one column edge: writers round differently per row.
constexpr int EdgeTolerance = 30;
constexpr int DefaultCellWidth = 1440;

constexpr double pixels(int twips)
{
    return twips / 15.0;
}

// A table row as its layout sees it: its format and how many cells it holds.
struct RowShape {
    const RowFormat *format;
    size_t cells;
};

// A cell's place in the table's grid, by its row and its position in that row.
struct PlacedCell {
    int row;
    int column;
    int rowSpan;
    int columnSpan;
    size_t cell;
    int background;
};

// Where a table's cells go: the columns are the union of the cell edges of all its rows, and
// merged cells span several.
struct TableGrid {
    std::vector<int> columnsAt; // the columns' left edges, then the last one's right edge
    int columns = 1;
    std::vector<PlacedCell> cells;
    bool bordered = false;
};

TableGrid layOutTable(const std::vector<RowShape> &rows)
{
    TableGrid grid;
    // The cell edges of every row, completed where a row has more cells than edges.
    std::vector<std::vector<int>> edges(rows.size());
    std::vector<int> all;
    for (size_t r = 0; r < rows.size(); ++r) {
        const RowFormat &format = *rows[r].format;
        std::vector<int> &rowEdges = edges[r];
        rowEdges.push_back(format.left);
        for (size_t c = 0; c < rows[r].cells; ++c) {
            int right = c < format.cells.size() ? format.cells[c].right : 0;
            right =
                std::max(right, rowEdges.back() + (c < format.cells.size() ? 1 : DefaultCellWidth));
            rowEdges.push_back(right);
        }
        all.insert(all.end(), rowEdges.begin(), rowEdges.end());
    }
    std::sort(all.begin(), all.end());
    std::vector<int> &columnsAt = grid.columnsAt;
    for (const int edge : all) {
        if (columnsAt.empty() || edge - columnsAt.back() > EdgeTolerance)
            columnsAt.push_back(edge);
    }
    if (int(columnsAt.size()) > MaxTableColumns + 1)
        columnsAt.resize(MaxTableColumns + 1);
    const auto columnOf = [&columnsAt](int edge) {
        const auto it = std::lower_bound(columnsAt.begin(), columnsAt.end(), edge - EdgeTolerance);
        return int(std::min<ptrdiff_t>(it - columnsAt.begin(), ptrdiff_t(columnsAt.size()) - 1));
    };
    const int columns = std::max(int(columnsAt.size()) - 1, 1);
    grid.columns = columns;

    std::vector<PlacedCell> &placed = grid.cells;
    std::vector<int> openAt(size_t(columns), -1); // the placed cell a vertical merge extends
    for (size_t r = 0; r < rows.size(); ++r) {
        const RowFormat &format = *rows[r].format;
        int previous = -1;
        std::vector<int> nextOpen(size_t(columns), -1);
        for (size_t c = 0; c < rows[r].cells; ++c) {
            const CellFormat cellFormat = c < format.cells.size() ? format.cells[c] : CellFormat();
            grid.bordered = grid.bordered || cellFormat.bordered;
            const int first = std::min(columnOf(edges[r][c]), columns - 1);
            const int last = std::max(first + 1, std::min(columnOf(edges[r][c + 1]), columns));
            if (cellFormat.merged && previous >= 0) {
                // Up to the merged cell's own right edge, which some writers put on the first
                // cell's: the merged cell then takes no column.
                PlacedCell &merging = placed[size_t(previous)];
                merging.columnSpan =
                    std::max(merging.columnSpan,
                             std::min(columnOf(edges[r][c + 1]), columns) - merging.column);
                continue;
            }
            if (cellFormat.verticalMerged && openAt[size_t(first)] >= 0) {
                PlacedCell &above = placed[size_t(openAt[size_t(first)])];
                if (above.row + above.rowSpan == int(r)) {
                    ++above.rowSpan;
                    nextOpen[size_t(first)] = openAt[size_t(first)];
                    continue;
                }
            }
            if (first >= columns ||
                (previous >= 0 &&
                 placed[size_t(previous)].column + placed[size_t(previous)].columnSpan > first))
                continue; // overlaps its neighbour: a damaged row
            previous = int(placed.size());
            nextOpen[size_t(first)] = previous;
            placed.push_back({int(r), first, 1, last - first, c, cellFormat.background});
        }
        openAt = std::move(nextOpen);
    }
    return grid;
}

// The table's own format: its columns' widths, its border, and where it stands, as its first
// row says.
QTextTableFormat tableFormat(const TableGrid &grid, const RowFormat &first)
{
    QTextTableFormat format;
    QList<QTextLength> widths;
    for (int c = 0; c < grid.columns; ++c) {
        const int width = int(grid.columnsAt.size()) > c + 1
                              ? grid.columnsAt[size_t(c) + 1] - grid.columnsAt[size_t(c)]
                              : DefaultCellWidth;
        widths.append(QTextLength(QTextLength::FixedLength, pixels(width)));
    }
    format.setColumnWidthConstraints(widths);
    format.setCellSpacing(0);
    format.setCellPadding(std::max(pixels(first.gap), 1.0));
    format.setBorderCollapse(true);
    format.setBorder(grid.bordered ? 1 : 0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(Qt::black);
    if (first.alignment == Alignment::Center)
        format.setAlignment(Qt::AlignHCenter);
    else if (first.alignment == Alignment::Right)
        format.setAlignment(Qt::AlignRight);
    else if (first.left > 0)
        format.setLeftMargin(pixels(first.left));
    return format;
}

} // namespace

DocumentBuilder::DocumentBuilder(QTextDocument &document, const Tables &tables)
    : m_document(document)
    , m_tables(tables)
    , m_cursor(&document)
{
    m_document.setUndoRedoEnabled(false);
    // One edit block over the whole build: outside one, every inserted table makes the document
    // rescan all its fragments for frames, and every insertion lays its block out to place the
    // cursor, which makes building quadratic in the length of the document.
    m_cursor.beginEditBlock();
}

void DocumentBuilder::text(QStringView text, const CharFormat &format)
{
    if (!m_runs.empty() && m_runs.back().image.isEmpty() && m_runs.back().format == format)
        m_runs.back().text.append(text);
    else
        m_runs.push_back(Run{text.toString(), format, {}, {}});
}

void DocumentBuilder::picture(const Picture &picture, const CharFormat &format)
{
    const PictureImage decoded = decodePicture(picture);
    QString name;
    if (decoded.image.isNull()) {
        // A drawing the reader cannot render keeps its place on the page as an empty frame.
        name = QStringLiteral("rtf-picture:empty");
        if (!m_document.resource(QTextDocument::ImageResource, QUrl(name)).isValid()) {
            QImage empty(1, 1, QImage::Format_ARGB32);
            empty.fill(Qt::transparent);
            m_document.addResource(QTextDocument::ImageResource, QUrl(name), empty);
        }
    } else {
        name = QStringLiteral("rtf-picture:%1").arg(++m_pictures);
        m_document.addResource(QTextDocument::ImageResource, QUrl(name), decoded.image);
    }
    m_runs.push_back(Run{QString(QChar::ObjectReplacementCharacter), format, name, decoded.size});
}

void DocumentBuilder::paragraph(const ParagraphFormat &format, const CharFormat &mark)
{
    endParagraph(format, mark);
}

void DocumentBuilder::endParagraph(const ParagraphFormat &format, const CharFormat &mark)
{
    Paragraph paragraph{std::move(m_runs), format, mark};
    m_runs.clear();
    if (format.inTable) {
        m_cellParagraphs.push_back(std::move(paragraph));
        return;
    }
    writeTable();
    write(cursor(), m_atEmptyBlock, paragraph);
}

void DocumentBuilder::cell(const ParagraphFormat &format, const CharFormat &mark)
{
    ParagraphFormat inCell = format;
    inCell.inTable = true;
    endParagraph(inCell, mark);
    m_cells.push_back(Cell{std::move(m_cellParagraphs)});
    m_cellParagraphs.clear();
}

void DocumentBuilder::row(const RowFormat &format)
{
    if (!m_cellParagraphs.empty() || !m_runs.empty()) {
        ParagraphFormat inCell;
        inCell.inTable = true;
        cell(inCell, CharFormat());
    }
    if (m_cells.empty())
        return;
    m_table.push_back(Row{format, std::move(m_cells)});
    m_cells.clear();
    if (int(m_table.size()) >= MaxTableRows)
        writeTable();
}

void DocumentBuilder::finish(const ParagraphFormat &format, const CharFormat &mark)
{
    if (!m_runs.empty())
        endParagraph(format, mark);
    writeTable();
    // Again, for a file whose font table comes after its text; otherwise this changes nothing.
    setDefaultFont();
    m_cursor.endEditBlock();
}

QTextCursor &DocumentBuilder::cursor()
{
    // Before the first insertion: a document that is already shown lays itself out again
    // whenever its default font is set.
    if (!m_started) {
        m_started = true;
        setDefaultFont();
    }
    return m_cursor;
}

void DocumentBuilder::setDefaultFont()
{
    QFont font; // a new document's default font
    const QString defaultFamily = family(-1);
    if (!defaultFamily.isEmpty()) {
        font.setFamilies({defaultFamily});
        font.setPointSizeF(12);
    }
    if (font != m_document.defaultFont())
        m_document.setDefaultFont(font);
}

void DocumentBuilder::write(QTextCursor &cursor, bool &atEmptyBlock, const Paragraph &paragraph)
{
    const QTextBlockFormat &block = blockFormat(paragraph.format);
    const QTextCharFormat &mark = charFormat(paragraph.mark);
    if (atEmptyBlock) {
        cursor.setBlockFormat(block);
        // Merged, not set: a table cell keeps its spans in its first block's character format.
        cursor.mergeBlockCharFormat(mark);
        atEmptyBlock = false;
    } else {
        cursor.insertBlock(block, mark);
    }
    for (const Run &run : paragraph.runs) {
        if (run.image.isEmpty()) {
            cursor.insertText(run.text, charFormat(run.format));
            continue;
        }
        QTextImageFormat image;
        image.merge(charFormat(run.format));
        image.setName(run.image);
        image.setWidth(run.size.width());
        image.setHeight(run.size.height());
        cursor.insertImage(image);
    }
}

void DocumentBuilder::writeTable()
{
    if (!m_cells.empty() || !m_cellParagraphs.empty()) // cells never closed by a row end
        row(m_table.empty() ? RowFormat() : m_table.back().format);
    if (m_table.empty())
        return;
    std::vector<Row> rows = std::move(m_table);
    m_table.clear();

    std::vector<RowShape> shapes;
    shapes.reserve(rows.size());
    for (const Row &row : rows)
        shapes.push_back({&row.format, row.cells.size()});
    const TableGrid grid = layOutTable(shapes);

    if (!m_atEmptyBlock) {
        cursor().insertBlock();
        m_atEmptyBlock = true;
    }
    QTextTable *table = cursor().insertTable(int(rows.size()), grid.columns,
                                             tableFormat(grid, rows.front().format));
    for (const PlacedCell &p : grid.cells) {
        if (p.rowSpan > 1 || p.columnSpan > 1)
            table->mergeCells(p.row, p.column, p.rowSpan, p.columnSpan);
    }
    for (const PlacedCell &p : grid.cells) {
        QTextTableCell tableCell = table->cellAt(p.row, p.column);
        if (const std::optional<QColor> background = color(p.background)) {
            QTextTableCellFormat cellFormat = tableCell.format().toTableCellFormat();
            cellFormat.setBackground(*background);
            tableCell.setFormat(cellFormat);
        }
        QTextCursor cursor = tableCell.firstCursorPosition();
        bool atEmpty = true;
        for (const Paragraph &paragraph : rows[size_t(p.row)].cells[p.cell].paragraphs)
            write(cursor, atEmpty, paragraph);
    }
    m_cursor = table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_atEmptyBlock = true;
}

size_t FormatHash::operator()(const CharFormat &format) const
{
    return qHashMulti(0, format.font, format.halfPoints, format.bold, format.italic, format.strike,
                      format.hidden, qToUnderlying(format.underline), qToUnderlying(format.script),
                      qToUnderlying(format.caps), format.foreground, format.background);
}

size_t FormatHash::operator()(const ParagraphFormat &format) const
{
    size_t seed =
        qHashMulti(0, qToUnderlying(format.alignment), format.leftIndent, format.rightIndent,
                   format.firstIndent, format.spaceBefore, format.spaceAfter, format.lineSpacing,
                   format.lineMultiple, format.inTable);
    for (const TabStop &stop : format.tabs)
        seed = qHashMulti(seed, stop.position, qToUnderlying(stop.kind));
    return seed;
}

const QTextCharFormat &DocumentBuilder::charFormat(const CharFormat &format)
{
    auto it = m_charFormats.find(format);
    if (it == m_charFormats.end())
        it = m_charFormats.emplace(format, makeCharFormat(format)).first;
    return it->second;
}

const QTextBlockFormat &DocumentBuilder::blockFormat(const ParagraphFormat &format)
{
    auto it = m_blockFormats.find(format);
    if (it == m_blockFormats.end())
        it = m_blockFormats.emplace(format, makeBlockFormat(format)).first;
    return it->second;
}

QTextCharFormat DocumentBuilder::makeCharFormat(const CharFormat &format) const
{
    QTextCharFormat result;
    const QString fontFamily = family(format.font);
    if (!fontFamily.isEmpty())
        result.setFontFamilies({fontFamily});
    result.setFontPointSize(format.halfPoints / 2.0);
    if (format.bold)
        result.setFontWeight(QFont::Bold);
    if (format.italic)
        result.setFontItalic(true);
    switch (format.underline) {
    case Underline::None:
        break;
    case Underline::Single:
    case Underline::Double:
    case Underline::Thick:
    case Underline::Words:
        result.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        break;
    case Underline::Dotted:
        result.setUnderlineStyle(QTextCharFormat::DotLine);
        break;
    case Underline::Dashed:
        result.setUnderlineStyle(QTextCharFormat::DashUnderline);
        break;
    case Underline::Wave:
        result.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        break;
    }
    if (format.strike)
        result.setFontStrikeOut(true);
    if (format.script == Script::Super)
        result.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (format.script == Script::Sub)
        result.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (format.caps == Caps::All)
        result.setFontCapitalization(QFont::AllUppercase);
    else if (format.caps == Caps::Small)
        result.setFontCapitalization(QFont::SmallCaps);
    if (const std::optional<QColor> foreground = color(format.foreground))
        result.setForeground(*foreground);
    if (const std::optional<QColor> background = color(format.background))
        result.setBackground(*background);
    return result;
}

QTextBlockFormat DocumentBuilder::makeBlockFormat(const ParagraphFormat &format) const
{
    QTextBlockFormat block;
    switch (format.alignment) {
    case Alignment::Left:
        block.setAlignment(Qt::AlignLeft);
        break;
    case Alignment::Center:
        block.setAlignment(Qt::AlignHCenter);
        break;
    case Alignment::Right:
        block.setAlignment(Qt::AlignRight);
        break;
    case Alignment::Justify:
        block.setAlignment(Qt::AlignJustify);
        break;
    }
    block.setLeftMargin(pixels(format.leftIndent));
    block.setRightMargin(pixels(format.rightIndent));
    block.setTextIndent(pixels(format.firstIndent));
    block.setTopMargin(pixels(format.spaceBefore));
    block.setBottomMargin(pixels(format.spaceAfter));
    if (format.lineMultiple && format.lineSpacing > 0)
        block.setLineHeight(format.lineSpacing * 100.0 / 240, QTextBlockFormat::ProportionalHeight);
    else if (format.lineSpacing > 0)
        block.setLineHeight(pixels(format.lineSpacing), QTextBlockFormat::MinimumHeight);
    else if (format.lineSpacing < 0)
        block.setLineHeight(pixels(-format.lineSpacing), QTextBlockFormat::FixedHeight);
    if (!format.tabs.empty()) {
        QList<QTextOption::Tab> tabs;
        for (const TabStop &stop : format.tabs) {
            static constexpr QTextOption::TabType types[] = {
                QTextOption::LeftTab, QTextOption::CenterTab, QTextOption::RightTab,
                QTextOption::DelimiterTab};
            tabs.append(QTextOption::Tab(pixels(stop.position), types[stop.kind],
                                         stop.kind == TabStop::Decimal ? QChar(u'.') : QChar()));
        }
        block.setTabPositions(tabs);
    }
    return block;
}

QString DocumentBuilder::family(int font) const
{
    const auto it = m_tables.fonts.find(font < 0 ? m_tables.defaultFont : font);
    if (it == m_tables.fonts.end())
        return {};
    // Picture fonts were turned into Unicode characters: the text needs a font that has them.
    if (it->second.codePage == SymbolEncoding || it->second.codePage == WingdingsEncoding)
        return {};
    return it->second.family;
}

std::optional<QColor> DocumentBuilder::color(int index) const
{
    if (index <= 0 || size_t(index) >= m_tables.colors.size() || !m_tables.colors[size_t(index)])
        return std::nullopt;
    return QColor(QRgb(*m_tables.colors[size_t(index)]));
}

} // namespace kolbix::rtf
