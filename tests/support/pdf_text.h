#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace kolbix {
class ContentRoot;
}

namespace kolbix::test {

// What poppler's tools read from a PDF file. Each fails the whole test run when the tool does.

// The text of each sheet in the order it is drawn (pdftotext -raw: a list that hangs its text
// beside its codes would otherwise read as two columns), blanks and line ends made single blanks.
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

// Every picture drawn in the PDF, as pdfimages -list reads them: its sheet (from 1), its size in
// dots and the size it is printed at, in millimetres (as near as whole dots per inch give).
struct PdfPicture {
    int sheet;
    QSize dots;
    QSizeF millimetres;
};
QList<PdfPicture> pdfPictures(const QString &pdf);

// A text without its blanks, for finding it in a PDF's: printed lines break where the source has
// no blank, and a narrow table cell breaks inside a word.
QString squeezed(const QString &text);

// The lines of the document at the content literal `document`, each a paragraph or a table
// cell, as the handbook layer reads them, without the list markers: pdftotext reads a column of
// bullets or numbers apart from the lines they stand before.
QStringList documentLines(const ContentRoot &content, QStringView document);

} // namespace kolbix::test
