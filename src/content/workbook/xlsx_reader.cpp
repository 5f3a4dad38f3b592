#include "readers.h"
#include "zip_container.h"

#include <QHash>
#include <QXmlStreamReader>

namespace kolbix::workbook {

namespace {

using namespace Qt::StringLiterals;

const QString RelationshipsNs =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships"_s;

// Excel writes characters XML cannot hold as _xHHHH_, and a literal "_x" as _x005F_x.
QString unescaped(QString text)
{
    qsizetype at = text.indexOf(u"_x");
    while (at >= 0) {
        bool ok = false;
        const ushort code = at + 7 <= text.size() && text[at + 6] == u'_'
                                ? text.mid(at + 2, 4).toUShort(&ok, 16)
                                : 0;
        if (ok) {
            text.replace(at, 7, QChar(code));
            at = text.indexOf(u"_x", at + 1);
        } else {
            at = text.indexOf(u"_x", at + 2);
        }
    }
    return text;
}

// The text of a string element (<si>, <is>): its <t>, or the <t> of each rich-text run,
// leaving out the phonetic guides.
QString stringItem(QXmlStreamReader &xml)
{
    QString text;
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"rPh" || xml.name() == u"phoneticPr")
                xml.skipCurrentElement();
            else if (xml.name() == u"t")
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else
                ++depth;
        } else if (token == QXmlStreamReader::EndElement && depth-- == 0) {
            break;
        }
    }
    return unescaped(text);
}

// The column of a reference such as "AB12", counted from 0; -1 when it has no letters.
qint64 columnOf(QStringView reference)
{
    qint64 column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
    return i == 0 ? -1 : column - 1;
}

class XlsxReader {
public:
    explicit XlsxReader(const ZipReader &zip)
        : m_zip(zip)
    {
    }

    Workbook read()
    {
        const QHash<QString, QString> targets = relationships();
        Workbook workbook;
        QList<QString> parts;
        QXmlStreamReader xml(m_zip.read(u"xl/workbook.xml"_s));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"sheet")
                continue;
            Sheet &sheet = workbook.sheets.emplace_back();
            sheet.name = xml.attributes().value("name"_L1).toString();
            parts << targets.value(xml.attributes().value(RelationshipsNs, "id"_L1).toString());
        }
        check(xml, u"xl/workbook.xml"_s);
        for (const QString &target : targets)
            if (target.endsWith(u"sharedStrings.xml"))
                sharedStrings(target);
        for (qsizetype i = 0; i < parts.size(); ++i)
            sheet(parts[i], workbook.sheets[i]);
        return workbook;
    }

private:
    void check(const QXmlStreamReader &xml, const QString &part) const
    {
        if (xml.hasError())
            m_zip.damaged(part + u": "_s + xml.errorString());
    }

    // The workbook's parts by relationship id, as paths inside the container.
    QHash<QString, QString> relationships() const
    {
        QHash<QString, QString> targets;
        const QString part = u"xl/_rels/workbook.xml.rels"_s;
        QXmlStreamReader xml(m_zip.read(part));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
                continue;
            const QString target = xml.attributes().value("Target"_L1).toString();
            targets.insert(xml.attributes().value("Id"_L1).toString(),
                           target.startsWith(u'/') ? target.mid(1) : u"xl/"_s + target);
        }
        check(xml, part);
        return targets;
    }

    void sharedStrings(const QString &part)
    {
        QXmlStreamReader xml(m_zip.read(part));
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
                m_strings << stringItem(xml);
        check(xml, part);
    }

    void sheet(const QString &part, Sheet &sheet)
    {
        if (part.isEmpty())
            m_zip.damaged(u"the sheet '%1' has no part of its own"_s.arg(sheet.name));
        SheetBuilder builder(sheet, m_cells);
        QXmlStreamReader xml(m_zip.read(part));
        qint64 row = -1;
        qint64 column = -1;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"row") {
                const QStringView number = xml.attributes().value("r"_L1);
                row = number.isEmpty() ? row + 1 : number.toLongLong() - 1;
                column = -1;
                if (row < 0 || row >= MaxRows)
                    m_zip.damaged(u"%1: a row lies outside the sheet"_s.arg(part));
            } else if (xml.name() == u"c") {
                const qint64 named = columnOf(xml.attributes().value("r"_L1));
                column = named >= 0 ? named : column + 1;
                if (column >= MaxColumns || row < 0)
                    m_zip.damaged(u"%1: a cell lies outside the sheet"_s.arg(part));
                if (!builder.put(row, column, cell(xml)))
                    m_zip.damaged(u"sheet '%1' has too many cells"_s.arg(sheet.name));
            }
        }
        check(xml, part);
    }

    Cell cell(QXmlStreamReader &xml)
    {
        const QString type = xml.attributes().value("t"_L1).toString();
        QString value;
        bool inlineString = false;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v") {
                value = xml.readElementText();
            } else if (xml.name() == u"is") {
                value = stringItem(xml);
                inlineString = true;
            } else {
                xml.skipCurrentElement();
            }
        }
        if (type == u"s") {
            bool ok = false;
            const qsizetype index = value.toLongLong(&ok);
            if (!ok || index < 0 || index >= m_strings.size())
                m_zip.damaged(u"a cell names a string the workbook does not hold"_s);
            value = m_strings[index];
        } else if (type == u"b") {
            return value == u"1";
        } else if (type == u"n" || type.isEmpty()) {
            if (value.isEmpty())
                return {};
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (ok)
                return number;
        } else if (!inlineString) {
            value = unescaped(value);
        }
        if (value.isEmpty())
            return {};
        return value;
    }

    const ZipReader &m_zip;
    QStringList m_strings;
    qint64 m_cells = 0;
};

} // namespace

Workbook readXlsx(const ZipReader &zip)
{
    return XlsxReader(zip).read();
}

} // namespace kolbix::workbook
