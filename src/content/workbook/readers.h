#pragma once

#include "workbook.h"

namespace kolbix::workbook {

class ZipReader;

Workbook readOds(const ZipReader &zip);
Workbook readXlsx(const ZipReader &zip);

// Collects a sheet's cells as a reader meets them. Spreadsheets pad a sheet with empty rows
// and columns up to their last one, a million rows and more; empty cells and rows are only
// counted until something follows them, so the padding costs nothing.
class SheetBuilder {
public:
    explicit SheetBuilder(Sheet &sheet)
        : m_sheet(sheet)
    {
    }

    // Places `value` at (row, column), counted from 0. Cells come row by row, left to right;
    // an empty value only moves on.
    void put(qint64 row, qint64 column, const Cell &value)
    {
        if (!value.isValid())
            return;
        auto &rows = m_sheet.rows;
        if (rows.size() <= std::size_t(row))
            rows.resize(std::size_t(row) + 1);
        auto &cells = rows[std::size_t(row)];
        if (cells.size() <= std::size_t(column))
            cells.resize(std::size_t(column) + 1);
        cells[std::size_t(column)] = value;
    }

private:
    Sheet &m_sheet;
};

// The most rows and columns a spreadsheet has; a file that places a cell beyond them is damaged.
inline constexpr qint64 MaxRows = 1 << 20;
inline constexpr qint64 MaxColumns = 1 << 14;

} // namespace kolbix::workbook
