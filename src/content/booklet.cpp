#include "content/booklet.h"

#include "content/indents.h"
#include "content/runtime_error.h"
#include "content/version.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

namespace kolbix::booklet {

const QString SignatureStatement = QStringLiteral(
    "Ar darba drošības noteikumiem ķīmijas laboratorijā esmu iepazinies(-usies) un apņemos tos "
    "ievērot");
const QStringList SignatureLines{QStringLiteral("Vārds, uzvārds"), QStringLiteral("Klase"),
                                 QStringLiteral("Datums"), QStringLiteral("Paraksts")};

QTextCharFormat face(qreal pointSize, bool bold)
{
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Times New Roman")});
    format.setFontPointSize(pointSize);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

namespace {

// A new paragraph that starts a new sheet.
void newSheet(QTextCursor &cursor, Qt::Alignment alignment = Qt::AlignLeft)
{
    QTextBlockFormat block;
    block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    block.setAlignment(alignment);
    cursor.insertBlock(block);
}

void paragraph(QTextCursor &cursor, const QString &text, const QTextCharFormat &format,
               Qt::Alignment alignment = Qt::AlignLeft, qreal spaceBefore = 0)
{
    QTextBlockFormat block;
    block.setAlignment(alignment);
    block.setTopMargin(spaceBefore);
    cursor.insertBlock(block);
    cursor.insertText(text, format);
}

// Moves each paragraph and table that a sheet's end would cut, and that fits on one sheet, to the
// start of the next. Besides being easier to read, nothing is then drawn twice: print() draws a
// cut paragraph whole on both sheets, clipped to each, and the PDF would hold text nobody sees.
// The parts are taken from the top, so each sees the sheets as the moves before it left them.
void keepPartsWhole(QTextDocument &document)
{
    const qreal sheet = document.pageSize().height();
    const qreal room = sheet - 2 * document.documentMargin();
    const auto isCut = [&](const QRectF &box) {
        return box.height() <= room && int(box.top() / sheet) != int(box.bottom() / sheet);
    };
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    // Qt lays out again only some of what follows a part given a page break, and leaves the rest
    // empty, so that it would neither be measured here nor printed: all of it is laid out anew.
    const auto layOutFrom = [&](int position) {
        document.markContentsDirty(position, document.characterCount() - position);
    };
    for (auto part = document.rootFrame()->begin(); !part.atEnd(); ++part) {
        if (QTextFrame *frame = part.currentFrame()) {
            QTextFrameFormat format = frame->frameFormat();
            if (!isCut(layout->frameBoundingRect(frame).adjusted(0, 0, 0, -format.bottomMargin())))
                continue;
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            frame->setFrameFormat(format);
            layOutFrom(frame->firstPosition());
        } else {
            const QTextBlock block = part.currentBlock();
            const qreal below = block.blockFormat().bottomMargin();
            if (!isCut(layout->blockBoundingRect(block).adjusted(0, 0, 0, -below)))
                continue;
            QTextBlockFormat format;
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).mergeBlockFormat(format);
            layOutFrom(block.position());
        }
    }
}

} // namespace

std::unique_ptr<QTextDocument> rulesBooklet(const QString &title,
                                            const QList<ContentsLine> &contents,
                                            const QList<RulesPage> &pages)
{
    auto document = std::make_unique<QTextDocument>();
    document->setMetaInformation(QTextDocument::DocumentTitle, title);
    QTextCursor cursor(document.get());
    QTextBlockFormat first;
    first.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(first);
    cursor.insertText(title, face(20, true));
    paragraph(cursor, QStringLiteral("Saturs"), face(16, true), Qt::AlignLeft, 24);
    for (const ContentsLine &line : contents) {
        const QString page =
            line.page > 0 ? QStringLiteral("  %1. lpp.").arg(line.page) : QString();
        paragraph(cursor, line.caption + page, face(12, false), Qt::AlignLeft, 6);
    }

    for (const RulesPage &page : pages) {
        newSheet(cursor, Qt::AlignHCenter);
        cursor.insertText(QString::number(page.number), face(12, true));
        // The page's own line breaks stay line breaks.
        paragraph(cursor, page.text, face(12, true), Qt::AlignLeft, 12);
    }

    newSheet(cursor, Qt::AlignHCenter);
    cursor.insertText(title, face(16, true));
    paragraph(cursor, SignatureStatement, face(14, false), Qt::AlignLeft, 36);
    insertFillInLines(cursor, SignatureLines, 36);
    return document;
}

void insertFillInLines(QTextCursor &cursor, const QStringList &labels, qreal spaceBefore)
{
    const QTextCharFormat lineFace = face(12, false);
    const QFontMetricsF metrics(lineFace.font());
    const auto width = [&](const QString &label) {
        return metrics.horizontalAdvance(label + QStringLiteral(": "));
    };
    qreal widest = 0;
    for (const QString &label : labels)
        widest = std::max(widest, width(label));
    const qreal underscore = metrics.horizontalAdvance(u'_');
    for (const QString &label : labels) {
        const int fill = 60 + qRound((widest - width(label)) / underscore);
        paragraph(cursor, label + QStringLiteral(": ") + QString(fill, u'_'), lineFace,
                  Qt::AlignLeft, spaceBefore);
    }
}

void writePdf(QTextDocument &document, const QString &path)
{
    QSaveFile file(path);
    const auto cannotWrite = [&] {
        return RuntimeError(
            err::PathFileAccessError,
            QStringLiteral("Cannot write the PDF file '%1': %2").arg(path, file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite();
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        writer.setCreator(QStringLiteral("Kolbix ") + version());
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        print(document, writer);
    }
    if (!file.commit())
        throw cannotWrite();
}

void print(QTextDocument &document, QPagedPaintDevice &device)
{
    scaleIndents(document, device.logicalDpiX() / ScreenDpi);
    document.documentLayout()->setPaintDevice(&device);
    const QPageLayout layout = device.pageLayout();
    document.setPageSize(layout.paintRectPixels(device.logicalDpiX()).size());
    keepPartsWhole(document);
    document.print(&device);
}

} // namespace kolbix::booklet
