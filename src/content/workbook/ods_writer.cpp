#include "workbook.h"

#include "content/runtime_error.h"

#include <QBuffer>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <quazip.h>
#include <quazipfile.h>

#include <utility>

namespace kolbix::workbook {

namespace {

using namespace Qt::StringLiterals;

// About the width of a character of the default font, and the margin around a cell's text.
constexpr double CentimetresPerCharacter = 0.2;
constexpr double CellMargin = 0.3;

const char Manifest[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:version="1.2" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
 <manifest:file-entry manifest:full-path="settings.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
)";

struct Namespace {
    const char16_t *prefix;
    const char16_t *uri;
};
const Namespace Namespaces[] = {
    {u"office", u"urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
    {u"style", u"urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
    {u"text", u"urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
    {u"table", u"urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
    {u"fo", u"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
    {u"config", u"urn:oasis:names:tc:opendocument:xmlns:config:1.0"},
    // Names the settings' set "ooo:view-settings": Calc reads the name as a qualified one and
    // passes the view over, frozen header and all, when the prefix is not declared.
    {u"ooo", u"http://openoffice.org/2004/office"},
};

void startDocument(QXmlStreamWriter &xml, const QString &root)
{
    xml.writeStartDocument();
    xml.writeStartElement(root);
    for (const Namespace &ns : Namespaces)
        xml.writeAttribute(u"xmlns:"_s + QString::fromUtf16(ns.prefix), QString::fromUtf16(ns.uri));
    xml.writeAttribute(u"office:version"_s, u"1.2"_s);
}

// An automatic style of `family` whose one element of properties has `properties`.
void style(QXmlStreamWriter &xml, const QString &name, const QString &family,
           const QString &element,
           std::initializer_list<std::pair<QStringView, QStringView>> properties)
{
    xml.writeStartElement(u"style:style"_s);
    xml.writeAttribute(u"style:name"_s, name);
    xml.writeAttribute(u"style:family"_s, family);
    xml.writeEmptyElement(element);
    for (const auto &[property, value] : properties)
        xml.writeAttribute(property.toString(), value.toString());
    xml.writeEndElement();
}

// Blanks that a reader would otherwise fold into one, or drop at a paragraph's ends, are
// written as counted spaces; tabs as tabs.
void paragraph(QXmlStreamWriter &xml, QStringView line)
{
    xml.writeStartElement(u"text:p"_s);
    qsizetype i = 0;
    while (i < line.size()) {
        qsizetype end = i;
        while (end < line.size() && line[end] != u' ' && line[end] != u'\t')
            ++end;
        if (end > i)
            xml.writeCharacters(line.sliced(i, end - i).toString());
        if (end == line.size())
            break;
        if (line[end] == u'\t') {
            xml.writeEmptyElement(u"text:tab"_s);
            i = end + 1;
            continue;
        }
        qsizetype blanks = end;
        while (blanks < line.size() && line[blanks] == u' ')
            ++blanks;
        qsizetype count = blanks - end;
        if (end > 0 && blanks < line.size()) {
            xml.writeCharacters(u" "_s);
            --count;
        }
        if (count > 0) {
            xml.writeEmptyElement(u"text:s"_s);
            if (count > 1)
                xml.writeAttribute(u"text:c"_s, QString::number(count));
        }
        i = blanks;
    }
    xml.writeEndElement();
}

// Characters XML cannot carry are left out; a carriage return ends a line as a line feed does.
QString writable(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            if (i + 1 >= text.size() || text[i + 1] != u'\n')
                result += u'\n';
        } else if (c.unicode() >= 0x20 || c == u'\n' || c == u'\t') {
            result += c;
        }
    }
    return result;
}

void cell(QXmlStreamWriter &xml, const Cell &value, const QString &styleName)
{
    if (!value.isValid()) {
        xml.writeEmptyElement(u"table:table-cell"_s);
        return;
    }
    xml.writeStartElement(u"table:table-cell"_s);
    if (!styleName.isEmpty())
        xml.writeAttribute(u"table:style-name"_s, styleName);
    QString shown;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        shown = QString::number(value.toDouble(), 'g', 17);
        xml.writeAttribute(u"office:value-type"_s, u"float"_s);
        xml.writeAttribute(u"office:value"_s, shown);
        break;
    case QMetaType::Bool:
        shown = value.toBool() ? u"TRUE"_s : u"FALSE"_s;
        xml.writeAttribute(u"office:value-type"_s, u"boolean"_s);
        xml.writeAttribute(u"office:boolean-value"_s, value.toBool() ? u"true"_s : u"false"_s);
        break;
    default:
        shown = writable(value.toString());
        xml.writeAttribute(u"office:value-type"_s, u"string"_s);
    }
    for (const QStringView line : QStringView(shown).split(u'\n'))
        paragraph(xml, line);
    xml.writeEndElement();
}

void content(QIODevice &device, const Workbook &workbook)
{
    QXmlStreamWriter xml(&device);
    startDocument(xml, u"office:document-content"_s);

    xml.writeStartElement(u"office:automatic-styles"_s);
    QList<int> widths;
    for (const Sheet &sheet : workbook.sheets)
        for (const int width : sheet.columnWidths)
            if (!widths.contains(width))
                widths << width;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const QString width =
            u"%1cm"_s.arg(widths[i] * CentimetresPerCharacter + CellMargin, 0, 'f', 2);
        style(xml, u"co%1"_s.arg(i + 1), u"table-column"_s, u"style:table-column-properties"_s,
              {{u"style:column-width", width}});
    }
    style(xml, u"ro1"_s, u"table-row"_s, u"style:table-row-properties"_s,
          {{u"style:use-optimal-row-height", u"true"}});
    style(xml, u"ceWrap"_s, u"table-cell"_s, u"style:table-cell-properties"_s,
          {{u"fo:wrap-option", u"wrap"}, {u"style:vertical-align", u"top"}});
    style(xml, u"ceTop"_s, u"table-cell"_s, u"style:table-cell-properties"_s,
          {{u"style:vertical-align", u"top"}});
    style(xml, u"ceHead"_s, u"table-cell"_s, u"style:text-properties"_s,
          {{u"fo:font-weight", u"bold"},
           {u"style:font-weight-asian", u"bold"},
           {u"style:font-weight-complex", u"bold"}});
    xml.writeEndElement();

    xml.writeStartElement(u"office:body"_s);
    xml.writeStartElement(u"office:spreadsheet"_s);
    for (const Sheet &sheet : workbook.sheets) {
        xml.writeStartElement(u"table:table"_s);
        xml.writeAttribute(u"table:name"_s, sheet.name);
        std::size_t columns = std::size_t(sheet.columnWidths.size());
        for (const auto &row : sheet.rows)
            columns = std::max(columns, row.size());
        for (std::size_t c = 0; c < columns; ++c) {
            xml.writeEmptyElement(u"table:table-column"_s);
            if (c < std::size_t(sheet.columnWidths.size()))
                xml.writeAttribute(
                    u"table:style-name"_s,
                    u"co%1"_s.arg(widths.indexOf(sheet.columnWidths[qsizetype(c)]) + 1));
            xml.writeAttribute(u"table:default-cell-style-name"_s,
                               sheet.wrapped.value(qsizetype(c)) ? u"ceWrap"_s : u"ceTop"_s);
        }
        for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
            const bool header = sheet.header && r == 0;
            if (header)
                xml.writeStartElement(u"table:table-header-rows"_s);
            xml.writeStartElement(u"table:table-row"_s);
            xml.writeAttribute(u"table:style-name"_s, u"ro1"_s);
            for (const Cell &value : sheet.rows[r])
                cell(xml, value, header ? u"ceHead"_s : QString());
            xml.writeEndElement();
            if (header)
                xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
}

void configItem(QXmlStreamWriter &xml, const QString &name, const QString &type,
                const QString &value)
{
    xml.writeStartElement(u"config:config-item"_s);
    xml.writeAttribute(u"config:name"_s, name);
    xml.writeAttribute(u"config:type"_s, type);
    xml.writeCharacters(value);
    xml.writeEndElement();
}

// Sheets with a header keep their first row in view: the view is split under it, frozen.
void settings(QIODevice &device, const Workbook &workbook)
{
    QXmlStreamWriter xml(&device);
    startDocument(xml, u"office:document-settings"_s);
    xml.writeStartElement(u"office:settings"_s);
    xml.writeStartElement(u"config:config-item-set"_s);
    xml.writeAttribute(u"config:name"_s, u"ooo:view-settings"_s);
    xml.writeStartElement(u"config:config-item-map-indexed"_s);
    xml.writeAttribute(u"config:name"_s, u"Views"_s);
    xml.writeStartElement(u"config:config-item-map-entry"_s);
    configItem(xml, u"ViewId"_s, u"string"_s, u"view1"_s);
    xml.writeStartElement(u"config:config-item-map-named"_s);
    xml.writeAttribute(u"config:name"_s, u"Tables"_s);
    for (const Sheet &sheet : workbook.sheets) {
        if (!sheet.header)
            continue;
        xml.writeStartElement(u"config:config-item-map-entry"_s);
        xml.writeAttribute(u"config:name"_s, sheet.name);
        configItem(xml, u"VerticalSplitMode"_s, u"short"_s, u"2"_s);
        configItem(xml, u"VerticalSplitPosition"_s, u"int"_s, u"1"_s);
        configItem(xml, u"ActiveSplitRange"_s, u"short"_s, u"2"_s);
        configItem(xml, u"PositionTop"_s, u"int"_s, u"0"_s);
        configItem(xml, u"PositionBottom"_s, u"int"_s, u"1"_s);
        xml.writeEndElement();
    }
    xml.writeEndDocument();
}

class OdsWriter {
public:
    OdsWriter(QIODevice &device, QString path)
        : m_path(std::move(path))
        , m_zip(&device)
    {
        if (!m_zip.open(QuaZip::mdCreate))
            fail();
    }

    // The type must come first and unpacked, so that the file tells what it is by its bytes.
    void stored(const QString &name, const QByteArray &bytes)
    {
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, 0, 0))
            fail();
        file.write(bytes);
        close(file);
    }

    template <class Write> void deflated(const QString &name, Write &&write)
    {
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
            fail();
        write(file);
        close(file);
    }

    void finish()
    {
        m_zip.close();
        if (m_zip.getZipError() != ZIP_OK)
            fail();
    }

private:
    void close(QuaZipFile &file)
    {
        file.close();
        if (file.getZipError() != ZIP_OK)
            fail();
    }

    [[noreturn]] void fail() const
    {
        throw RuntimeError(err::PathFileAccessError,
                           u"Path/File access error: '%1' cannot be written."_s.arg(m_path));
    }

    QString m_path;
    QuaZip m_zip;
};

} // namespace

void writeOds(const Workbook &workbook, const QString &path)
{
    // Packed in memory, a few megabytes even for a large handbook, so that the file itself is
    // only written once the container is whole.
    QBuffer packed;
    OdsWriter zip(packed, path);
    zip.stored(u"mimetype"_s, "application/vnd.oasis.opendocument.spreadsheet");
    zip.deflated(u"META-INF/manifest.xml"_s, [](QIODevice &part) { part.write(Manifest); });
    zip.deflated(u"content.xml"_s, [&](QIODevice &part) { content(part, workbook); });
    zip.deflated(u"settings.xml"_s, [&](QIODevice &part) { settings(part, workbook); });
    zip.finish();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(packed.data()) != packed.size() ||
        !file.commit())
        throw RuntimeError(err::PathFileAccessError,
                           u"Path/File access error: '%1' cannot be written (%2)."_s.arg(
                               path, file.errorString()));
}

} // namespace kolbix::workbook
