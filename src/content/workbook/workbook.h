#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

namespace kolbix::workbook {

// A cell's value: an invalid QVariant for an empty cell, a QString for text (lines separated
// by '\n'), a double for a number and a bool for a truth value. Dates, times and the like are
// read as the text the file stores for them.
using Cell = QVariant;

struct Sheet {
    QString name;
    // Row after row from the first; a row may be shorter than others, missing cells are empty.
    // Empty rows after the last that holds something are not kept.
    std::vector<std::vector<Cell>> rows;

    // How the writer lays the sheet out; a reader leaves these as they are.
    // Each column's width in characters of the default font; a column not given gets the
    // spreadsheet's default width.
    QList<int> columnWidths;
    // Columns whose texts wrap in their cells.
    QList<bool> wrapped;
    // The first row is a bold header that stays in view while the rest scrolls.
    bool header = false;

    const Cell &cell(std::size_t row, std::size_t column) const;
};

struct Workbook {
    QList<Sheet> sheets;
};

// Reads an OpenDocument spreadsheet (.ods) or an Office Open XML workbook (.xlsx), told apart
// by what the zip container holds, whatever the file is named. Sheets come in the workbook's
// order. Throws a RuntimeError naming the file when it is missing (53), is not a workbook of
// either kind or is damaged (321).
Workbook read(const QString &path);

// Writes `workbook` as an OpenDocument spreadsheet at `path`, under a temporary name first and
// renamed only once whole. Throws a RuntimeError naming the file when it cannot be written (75).
void writeOds(const Workbook &workbook, const QString &path);

// The column's letters as a spreadsheet shows them: 0 is "A", 25 "Z", 26 "AA".
QString columnLetters(qsizetype column);

} // namespace kolbix::workbook
