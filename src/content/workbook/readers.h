#pragma once

#include "workbook.h"

namespace kolbix::workbook {

class ZipReader;

Workbook readOds(const ZipReader &zip);
Workbook readXlsx(const ZipReader &zip);

// The most rows and columns a spreadsheet has; a file that places a cell beyond them is damaged.
inline constexpr qint64 MaxRows = 1 << 20;
inline constexpr qint64 MaxColumns = 1 << 14;
// The most cells, empty ones and rows between them counted, a workbook is read into: thirty
// times those of a catalogue of 10,000 vessels, and a few tens of megabytes.
inline constexpr qint64 MaxCells = 1 << 21;

// Collects a sheet's cells as a reader meets them. Spreadsheets pad a sheet with empty rows
// and columns up to their last one, a million rows and more; empty cells and rows are only
// counted until something follows them, so the padding costs nothing.
class SheetBuilder {
public:
    // `cells` counts the cells of the whole workbook, for all its sheets' builders.
    SheetBuilder(Sheet &sheet, qint64 &cells)
        : m_sheet(sheet)
        , m_cells(cells)
    {
    }

    // Places `value` at (row, column), counted from 0. Cells come row by row, left to right;
    // an empty value only moves on. False when the workbook would hold more than MaxCells,
    // as only a damaged or hostile file asks for.
    [[nodiscard]] bool put(qint64 row, qint64 column, const Cell &value)
    {
        if (!value.isValid())
            return true;
        auto &rows = m_sheet.rows;
        if (rows.size() <= std::size_t(row)) {
            m_cells += qint64(row) + 1 - qint64(rows.size());
            if (m_cells > MaxCells)
                return false;
            rows.resize(std::size_t(row) + 1);
        }
        auto &cells = rows[std::size_t(row)];
        if (cells.size() <= std::size_t(column)) {
            m_cells += qint64(column) + 1 - qint64(cells.size());
            if (m_cells > MaxCells)
                return false;
            cells.resize(std::size_t(column) + 1);
        }
        cells[std::size_t(column)] = value;
        return true;
    }

private:
    Sheet &m_sheet;
    qint64 &m_cells;
};

} // namespace kolbix::workbook
