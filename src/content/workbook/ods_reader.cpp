#include "readers.h"
#include "zip_container.h"

#include <QXmlStreamReader>

namespace kolbix::workbook {

namespace {

using namespace Qt::StringLiterals;

const QString TableNs = u"urn:oasis:names:tc:opendocument:xmlns:table:1.0"_s;
const QString OfficeNs = u"urn:oasis:names:tc:opendocument:xmlns:office:1.0"_s;
const QString TextNs = u"urn:oasis:names:tc:opendocument:xmlns:text:1.0"_s;

class OdsReader {
public:
    OdsReader(const ZipReader &zip, const QByteArray &content)
        : m_zip(zip)
        , m_xml(content)
    {
    }

    Workbook read()
    {
        Workbook workbook;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"table" && m_xml.namespaceUri() == TableNs) {
                Sheet &sheet = workbook.sheets.emplace_back();
                sheet.name = m_xml.attributes().value(TableNs, "name"_L1).toString();
                table(sheet);
            } else if (!descends()) {
                m_xml.skipCurrentElement();
            }
        }
        if (m_xml.hasError())
            m_zip.damaged(u"content.xml: "_s + m_xml.errorString());
        return workbook;
    }

private:
    // The elements a sheet lies within: the document, its body and the spreadsheet.
    bool descends() const
    {
        const QStringView name = m_xml.name();
        return name == u"document-content" || name == u"body" || name == u"spreadsheet";
    }

    qint64 repeat(QStringView attribute) const
    {
        const QStringView text = m_xml.attributes().value(TableNs, attribute.toString());
        return text.isEmpty() ? 1 : std::max<qint64>(1, text.toLongLong());
    }

    void table(Sheet &sheet)
    {
        SheetBuilder builder(sheet, m_cells);
        qint64 row = 0;
        // Rows may stand in header-row, row-group and rows elements, at any depth.
        int depth = 0;
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                if (depth-- == 0)
                    return;
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = m_xml.name();
            if (name == u"table-row") {
                const qint64 times = repeat(u"number-rows-repeated");
                const std::vector<Cell> cells = rowCells();
                if (row + times > MaxRows && !cells.empty())
                    m_zip.damaged(u"sheet '%1' has too many rows"_s.arg(sheet.name));
                for (qint64 i = 0; i < times && !cells.empty(); ++i)
                    for (std::size_t c = 0; c < cells.size(); ++c)
                        if (!builder.put(row + i, qint64(c), cells[c]))
                            m_zip.damaged(u"sheet '%1' has too many cells"_s.arg(sheet.name));
                row += times;
            } else if (name == u"table-header-rows" || name == u"table-row-group" ||
                       name == u"table-rows") {
                ++depth;
            } else {
                m_xml.skipCurrentElement();
            }
        }
    }

    // The cells of the row the reader stands at, up to its last non-empty one.
    std::vector<Cell> rowCells()
    {
        std::vector<Cell> cells;
        qint64 column = 0;
        while (m_xml.readNextStartElement()) {
            const QStringView name = m_xml.name();
            if (name != u"table-cell" && name != u"covered-table-cell") {
                m_xml.skipCurrentElement();
                continue;
            }
            const qint64 times = repeat(u"number-columns-repeated");
            const Cell value = cellValue();
            if (value.isValid()) {
                if (column + times > MaxColumns)
                    m_zip.damaged(u"a row has too many columns"_s);
                cells.resize(std::size_t(column + times));
                for (qint64 i = 0; i < times; ++i)
                    cells[std::size_t(column + i)] = value;
            }
            column += times;
        }
        return cells;
    }

    Cell cellValue()
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        const QStringView type = attributes.value(OfficeNs, "value-type"_L1);
        QString text;
        bool firstParagraph = true;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"p" || m_xml.name() == u"h") {
                if (!firstParagraph)
                    text += u'\n';
                firstParagraph = false;
                paragraph(text);
            } else {
                m_xml.skipCurrentElement(); // notes, drawings, annotations
            }
        }
        if (type == u"float" || type == u"percentage" || type == u"currency")
            return attributes.value(OfficeNs, "value"_L1).toDouble();
        if (type == u"boolean")
            return attributes.value(OfficeNs, "boolean-value"_L1) == u"true";
        if (type == u"date")
            return attributes.value(OfficeNs, "date-value"_L1).toString();
        if (type == u"time")
            return attributes.value(OfficeNs, "time-value"_L1).toString();
        if (attributes.hasAttribute(OfficeNs, u"string-value"_s))
            text = attributes.value(OfficeNs, "string-value"_L1).toString();
        if (text.isEmpty())
            return {};
        return text;
    }

    // Appends the text of the paragraph element the reader stands at, with its spacing as the
    // format encodes it.
    void paragraph(QString &text)
    {
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::Characters) {
                text += m_xml.text();
            } else if (token == QXmlStreamReader::EndElement) {
                return;
            } else if (token == QXmlStreamReader::StartElement) {
                const QStringView name = m_xml.name();
                if (name == u"s") {
                    const QStringView count = m_xml.attributes().value(TextNs, "c"_L1);
                    text +=
                        QString(count.isEmpty() ? 1 : std::clamp(count.toInt(), 1, 65536), u' ');
                    m_xml.skipCurrentElement();
                } else if (name == u"tab") {
                    text += u'\t';
                    m_xml.skipCurrentElement();
                } else if (name == u"line-break") {
                    text += u'\n';
                    m_xml.skipCurrentElement();
                } else if (name == u"note" || name == u"annotation" ||
                           m_xml.namespaceUri() != TextNs) {
                    m_xml.skipCurrentElement();
                } else {
                    paragraph(text); // spans, links and the like hold text
                }
            }
        }
    }

    const ZipReader &m_zip;
    QXmlStreamReader m_xml;
    qint64 m_cells = 0;
};

} // namespace

Workbook readOds(const ZipReader &zip)
{
    const QByteArray content = zip.read(QStringLiteral("content.xml"));
    return OdsReader(zip, content).read();
}

} // namespace kolbix::workbook
