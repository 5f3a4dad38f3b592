#include "workbook.h"

#include "readers.h"
#include "zip_container.h"

namespace kolbix::workbook {

const Cell &Sheet::cell(std::size_t row, std::size_t column) const
{
    static const Cell empty;
    if (row >= rows.size() || column >= rows[row].size())
        return empty;
    return rows[row][column];
}

QString columnLetters(qsizetype column)
{
    QString letters;
    for (qsizetype n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + char16_t((n - 1) % 26)));
    return letters;
}

Workbook read(const QString &path)
{
    const ZipReader zip(path);
    if (zip.contains(QStringLiteral("content.xml")))
        return readOds(zip);
    if (zip.contains(QStringLiteral("xl/workbook.xml")))
        return readXlsx(zip);
    zip.damaged(QStringLiteral("it is neither an OpenDocument spreadsheet nor an Excel workbook"));
}

} // namespace kolbix::workbook
