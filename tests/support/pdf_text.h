#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace kolbix::test {

// What poppler's tools read from a PDF file. Each fails the whole test run when the tool does.

// The text of each sheet, as pdftotext reads it, blanks and line ends made single blanks.
QStringList pdfSheets(const QString &pdf);

// Every word on each sheet with its box, as pdftotext -bbox reads them, in points.
struct PdfWord {
    QString text;
    QRectF box;
};
struct PdfSheet {
    QSizeF size;
    QList<PdfWord> words;
};
QList<PdfSheet> pdfWords(const QString &pdf);

// Every picture drawn in the PDF, as pdfimages -list reads them: its sheet (from 1) and the size
// it is printed at, in millimetres.
struct PdfPicture {
    int sheet;
    QSizeF millimetres;
};
QList<PdfPicture> pdfPictures(const QString &pdf);

} // namespace kolbix::test
