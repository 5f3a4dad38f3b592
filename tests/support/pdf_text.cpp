#include "support/pdf_text.h"

#include "handbook/readers.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace kolbix::test {

namespace {

QByteArray run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

} // namespace

QStringList pdfSheets(const QString &pdf)
{
    const QByteArray text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QStringList sheets = QString::fromUtf8(text).split(u'\f');
    if (!sheets.isEmpty() && sheets.last().trimmed().isEmpty())
        sheets.removeLast();
    for (QString &sheet : sheets)
        sheet = sheet.simplified();
    return sheets;
}

QList<PdfSheet> pdfWords(const QString &pdf)
{
    QXmlStreamReader xml(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}));
    QList<PdfSheet> sheets;
    const auto number = [&](const char *name) {
        return xml.attributes().value(QLatin1StringView(name)).toDouble();
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"page") {
            sheets.append({QSizeF(number("width"), number("height")), {}});
        } else if (xml.name() == u"word") {
            const QRectF box(QPointF(number("xMin"), number("yMin")),
                             QPointF(number("xMax"), number("yMax")));
            sheets.last().words.append({xml.readElementText(), box});
        }
    }
    if (xml.hasError())
        qFatal("pdftotext -bbox: %s", qPrintable(xml.errorString()));
    return sheets;
}

QList<PdfPicture> pdfPictures(const QString &pdf)
{
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QStringList lines =
        QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}))
            .split(u'\n', Qt::SkipEmptyParts)
            .mid(2);
    QList<PdfPicture> pictures;
    for (const QString &line : lines) {
        const QStringList cells =
            line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // A picture's soft mask is listed as a picture of its own.
        if (cells.size() < 14 || cells[2] != u"image")
            continue;
        const auto millimetres = [&](int pixels, int ppi) {
            return cells[pixels].toDouble() / cells[ppi].toDouble() * 25.4;
        };
        pictures.append({cells[0].toInt(), QSize(cells[3].toInt(), cells[4].toInt()),
                         QSizeF(millimetres(3, 12), millimetres(4, 13))});
    }
    return pictures;
}

QString squeezed(const QString &text)
{
    return text.simplified().remove(u' ');
}

QStringList documentLines(const ContentRoot &content, QStringView document)
{
    static const QRegularExpression marker(QStringLiteral("^\\s*(•|\\d+\\.)?\\s*$"));
    QStringList lines = handbook::readDocumentText(content, document)
                            .split(QRegularExpression(QStringLiteral("[\\n\\t]")));
    lines.removeIf([](const QString &line) { return marker.match(line).hasMatch(); });
    return lines;
}

} // namespace kolbix::test
