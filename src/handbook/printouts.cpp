#include "handbook/printouts.h"

#include "content/booklet.h"
#include "content/content_root.h"
#include "content/db/database.h"
#include "content/indents.h"
#include "content/picture.h"
#include "content/rtf/rtf_reader.h"
#include "content/runtime_error.h"
#include "handbook/sections.h"

#include <QDate>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace kolbix::handbook::printout {

namespace {

using booklet::face;

// The largest a picture is set on paper, in millimetres: a method's picture across most of the
// text's width, a vessel's as on a card, a symbol as large as a sign in the margin.
constexpr QSizeF MethodPicture(120, 80);
constexpr QSizeF VesselPicture(70, 60);
constexpr QSizeF SymbolPicture(18, 18);
// A question's picture: large enough to tell a sign or a vessel by.
constexpr QSizeF SignPicture(30, 30);

// A document's lengths are pixels of the screen, which the layout scales to the printer.
constexpr qreal PixelsPerMm = ScreenDpi / 25.4;

constexpr qreal TitleSize = 18;
constexpr qreal BookTitleSize = 22;
constexpr qreal TextSize = 12;

// A printout being built: paragraphs, pictures and documents added in turn at its end.
class Printout {
public:
    // A printout for handing out (`leftOut` given) keeps to the handbook folder: a picture or
    // document whose name leads outside it is treated as missing, and every picture left out is
    // named in `leftOut`. The windows' own printouts open what they show.
    explicit Printout(const QString &title, QStringList *leftOut = nullptr)
        : m_leftOut(leftOut)
    {
        m_document->setMetaInformation(QTextDocument::DocumentTitle, title);
        m_document->setDefaultFont(face(TextSize, false).font());
    }

    std::unique_ptr<QTextDocument> take() { return std::move(m_document); }

    // A paragraph of `text`, or an empty one when there is none. A document begins with an empty
    // paragraph, which the first one takes over.
    void paragraph(const QString &text, const QTextCharFormat &format,
                   const QTextBlockFormat &block = {})
    {
        if (m_document->isEmpty())
            m_cursor.setBlockFormat(block);
        else
            m_cursor.insertBlock(block);
        m_cursor.insertText(text, format);
    }

    // The title of a whole section, at the top of its first sheet.
    void bookTitle(Section section) { bookTitle(sectionTitle(section)); }
    void bookTitle(const QString &text) { heading(text, BookTitleSize); }

    // The heading of a document or symbol group. The first goes under the book's title; each
    // after it starts a sheet.
    void itemHeading(const QString &text) { heading(text, TitleSize, m_items++ > 0); }

    // The picture at `literal`, as large as fits `largest` (millimetres), in its own centred
    // paragraph; a line naming the file when it cannot be read.
    void picture(const ContentRoot &content, QStringView literal, QSizeF largest)
    {
        QTextBlockFormat block;
        block.setAlignment(Qt::AlignHCenter);
        block.setTopMargin(6);
        block.setBottomMargin(6);
        paragraph({}, {}, block);
        insertPicture(m_cursor, content, literal, {}, largest);
    }

    // The RTF document at `literal`, as the handbook's windows show it.
    void body(const ContentRoot &content, QStringView literal)
    {
        const std::optional<QString> path = contentPath(content, literal, {});
        if (!path)
            throw RuntimeError{err::FileNotFound,
                               QStringLiteral("File not found: %1 (it lies outside the handbook "
                                              "folder)")
                                   .arg(content.path(literal))};
        const std::unique_ptr<QTextDocument> body = rtf::readFile(*path);
        adoptFormats(*body);
        // The fragment's first paragraph goes into this new one and would take its format.
        paragraph({}, {}, body->begin().blockFormat());
        m_cursor.insertFragment(QTextDocumentFragment(body.get()));
    }

    void vesselCard(const ContentRoot &content, const Vessel &vessel)
    {
        QTextTableFormat frame;
        frame.setBorder(1);
        frame.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        frame.setCellPadding(8);
        frame.setBottomMargin(12);
        QTextCursor inside = keptWhole(frame);

        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        inside.setBlockFormat(centred);
        inside.insertText(vessel.name, face(16, true));
        centred.setTopMargin(4);
        inside.insertBlock(centred);
        inside.insertText(QStringLiteral("Krieviski: "), face(TextSize, false));
        inside.insertText(vessel.russian, face(TextSize, true));
        inside.insertBlock(centred);
        inside.insertText(QStringLiteral("Angliski: "), face(TextSize, false));
        inside.insertText(vessel.english, face(TextSize, true));
        centred.setTopMargin(8);
        centred.setBottomMargin(8);
        inside.insertBlock(centred);
        insertPicture(inside, content, VesselPictures, vessel.picture, VesselPicture);
        inside.insertBlock(QTextBlockFormat());
        inside.insertText(
            QString(vessel.description).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
            face(TextSize, false));
        m_cursor.movePosition(QTextCursor::End);
    }

    void symbolGroup(const ContentRoot &content, const SymbolGroup &group,
                     const QList<Symbol> &symbols)
    {
        itemHeading(QString::fromUtf16(group.caption));
        if (symbols.isEmpty())
            return;
        // Two symbols a row, each picture beside its meaning. Each row is a table of its own,
        // so that a sheet's end falls between rows.
        constexpr int PerRow = 2;
        QTextTableFormat grid;
        grid.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        grid.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 14),
                                        QTextLength(QTextLength::PercentageLength, 36),
                                        QTextLength(QTextLength::PercentageLength, 14),
                                        QTextLength(QTextLength::PercentageLength, 36)});
        grid.setBorder(0);
        grid.setCellPadding(4);
        grid.setCellSpacing(0);
        QTextCharFormat middle;
        middle.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        for (qsizetype first = 0; first < symbols.size(); first += PerRow) {
            QTextTable *row = m_cursor.insertTable(1, 2 * PerRow, grid);
            for (int column = 0; column < PerRow && first + column < symbols.size(); ++column) {
                const Symbol &symbol = symbols[first + column];
                QTextTableCell pictureCell = row->cellAt(0, 2 * column);
                QTextTableCell meaningCell = row->cellAt(0, 2 * column + 1);
                pictureCell.setFormat(middle);
                meaningCell.setFormat(middle);
                QTextCursor cursor = pictureCell.firstCursorPosition();
                insertPicture(cursor, content, SymbolPictures, symbol.picture, SymbolPicture);
                meaningCell.firstCursorPosition().insertText(symbol.meaning, face(TextSize, false));
            }
            m_cursor.movePosition(QTextCursor::End);
        }
    }

    void fillInLines(const QStringList &labels, qreal spaceBefore)
    {
        booklet::insertFillInLines(m_cursor, labels, spaceBefore);
    }

    // A question of the safety test: its number and text, its picture, its answers lettered,
    // each after a box to tick, kept on one sheet.
    void question(const ContentRoot &content, int number, const Question &question)
    {
        QTextTableFormat frame;
        frame.setBorder(0);
        frame.setCellPadding(0);
        frame.setTopMargin(10);
        QTextCursor inside = keptWhole(frame);
        inside.insertText(QStringLiteral("%1. %2").arg(number).arg(question.text),
                          face(TextSize, true));
        if (!question.picture.isEmpty()) {
            QTextBlockFormat centred;
            centred.setAlignment(Qt::AlignHCenter);
            centred.setTopMargin(6);
            inside.insertBlock(centred);
            insertPicture(inside, content, question.picture, {}, SignPicture);
        }
        QTextBlockFormat answer;
        answer.setLeftMargin(24);
        answer.setTopMargin(4);
        for (int i = 0; i < question.answers.size(); ++i) {
            inside.insertBlock(answer);
            inside.insertText(
                QStringLiteral("\u25A1  %1. %2").arg(answerLetter(i)).arg(question.answers[i]),
                face(TextSize, false));
        }
        m_cursor.movePosition(QTextCursor::End);
    }

    // A line after another, in the text's face.
    void line(const QString &text, qreal spaceBefore = 0, bool bold = false)
    {
        QTextBlockFormat block;
        block.setTopMargin(spaceBefore);
        paragraph(text, face(TextSize, bold), block);
    }

    void newSheetHeading(const QString &text) { heading(text, TitleSize, true); }

    void document(const ContentRoot &content, const QString &title, QStringView document,
                  QStringView picture)
    {
        itemHeading(title);
        if (!picture.isEmpty())
            this->picture(content, picture, MethodPicture);
        body(content, document);
    }

private:
    // A cell across the text's width, in `frame`, where what is put stays on one sheet: a table
    // that fits on a sheet is printed on one. Returns where to write in it.
    QTextCursor keptWhole(QTextTableFormat frame)
    {
        frame.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        frame.setCellSpacing(0);
        paragraph({}, {});
        return m_cursor.insertTable(1, 1, frame)->cellAt(0, 0).firstCursorPosition();
    }

    void heading(const QString &text, qreal pointSize, bool newSheet = false)
    {
        QTextBlockFormat block;
        block.setAlignment(Qt::AlignHCenter);
        block.setBottomMargin(pointSize / 2);
        if (newSheet)
            block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        paragraph(text, face(pointSize, true), block);
    }

    std::optional<QString> contentPath(const ContentRoot &content, QStringView literal,
                                       QStringView field) const
    {
        if (!m_leftOut)
            return content.path(literal, field);
        return content.pathInside(literal, field);
    }

    void insertPicture(QTextCursor &cursor, const ContentRoot &content, QStringView literal,
                       QStringView field, QSizeF largest)
    {
        const std::optional<QString> path = contentPath(content, literal, field);
        QImage image;
        try {
            if (!path)
                throw RuntimeError{
                    err::FileNotFound,
                    QStringLiteral("%1%2 lies outside the handbook folder").arg(literal, field)};
            image = loadPicture(*path);
        } catch (const RuntimeError &error) {
            QTextCharFormat missing = face(TextSize, false);
            missing.setFontItalic(true);
            cursor.insertText(QStringLiteral("[Attēls „%1” nav atrodams vai ir bojāts]")
                                  .arg(QFileInfo(content.path(literal, field)).fileName()),
                              missing);
            if (m_leftOut)
                m_leftOut->append(error.description);
            return;
        }
        QTextImageFormat format;
        format.setName(addPicture(image));
        const QSizeF size = QSizeF(image.size()).scaled(largest * PixelsPerMm, Qt::KeepAspectRatio);
        format.setWidth(size.width());
        format.setHeight(size.height());
        cursor.insertImage(format);
    }

    QString addPicture(const QVariant &image)
    {
        QString name = QStringLiteral("printout-picture:%1").arg(++m_pictures);
        m_document->addResource(QTextDocument::ImageResource, QUrl(name), image);
        return name;
    }

    // Makes `body` ready to go into this document: its pictures become this document's, the
    // text that takes its face from the body's default font is given that face outright, and its
    // tables, whose widths were set for the window's narrow page, span the sheet's text.
    void adoptFormats(QTextDocument &body)
    {
        for (QTextFrame *frame : body.rootFrame()->childFrames()) {
            if (auto *table = qobject_cast<QTextTable *>(frame))
                spanTheText(*table);
        }
        struct Span {
            int start;
            int end;
            QTextCharFormat format;
        };
        std::vector<Span> spans;
        const QFont font = body.defaultFont();
        for (QTextBlock block = body.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                QTextCharFormat format = fragment.charFormat();
                if (format.isImageFormat()) {
                    QTextImageFormat image = format.toImageFormat();
                    const QUrl name(image.name());
                    image.setName(addPicture(body.resource(QTextDocument::ImageResource, name)));
                    format = image;
                }
                if (!format.hasProperty(QTextFormat::FontFamilies) && !font.families().isEmpty())
                    format.setFontFamilies(font.families());
                if (!format.hasProperty(QTextFormat::FontPointSize) && font.pointSizeF() > 0)
                    format.setFontPointSize(font.pointSizeF());
                spans.push_back(
                    {fragment.position(), fragment.position() + fragment.length(), format});
            }
        }
        QTextCursor cursor(&body);
        for (const Span &span : spans) {
            cursor.setPosition(span.start);
            cursor.setPosition(span.end, QTextCursor::KeepAnchor);
            cursor.setCharFormat(span.format);
        }
    }

    // Widens `table` to the text's width, its columns keeping their proportions.
    static void spanTheText(QTextTable &table)
    {
        QTextTableFormat format = table.format();
        QList<QTextLength> columns = format.columnWidthConstraints();
        qreal total = 0;
        for (const QTextLength &column : columns) {
            if (column.type() != QTextLength::FixedLength)
                return;
            total += column.rawValue();
        }
        if (total <= 0)
            return;
        for (QTextLength &column : columns)
            column = QTextLength(QTextLength::PercentageLength, 100 * column.rawValue() / total);
        format.setColumnWidthConstraints(columns);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        table.setFormat(format);
    }

    std::unique_ptr<QTextDocument> m_document = std::make_unique<QTextDocument>();
    QTextCursor m_cursor{m_document.get()};
    int m_pictures = 0;
    int m_items = 0;
    QStringList *m_leftOut;
};

// The books by the names kolbix-content gives them, with the sections they print.
struct BookName {
    QStringView name;
    Book book;
    Section section;
};
constexpr std::array<BookName, 5> Books{{
    {u"rules", Book::Rules, Section::RulesBook},
    {u"vessels", Book::Vessels, Section::Vessels},
    {u"methods", Book::Methods, Section::Methods},
    {u"symbols", Book::Symbols, Section::Symbols},
    {u"first-aid", Book::FirstAid, Section::FirstAid},
}};

std::unique_ptr<db::Database> openDatabase(const ContentRoot &content)
{
    return db::Database::openFile(resolveCaseInsensitive(content.dir(), u"db.mdb"));
}

} // namespace

std::unique_ptr<QTextDocument> document(const ContentRoot &content, const QString &title,
                                        QStringView document, QStringView picture)
{
    Printout printout(title);
    printout.document(content, title, document, picture);
    return printout.take();
}

std::unique_ptr<QTextDocument> vesselCard(const ContentRoot &content, const Vessel &vessel)
{
    Printout printout(vessel.name);
    printout.vesselCard(content, vessel);
    return printout.take();
}

std::unique_ptr<QTextDocument> symbolGroup(const ContentRoot &content, const SymbolGroup &group,
                                           const QList<Symbol> &symbols)
{
    Printout printout(QString::fromUtf16(group.caption));
    printout.symbolGroup(content, group, symbols);
    return printout.take();
}

std::unique_ptr<QTextDocument> rulesBook(const QList<Spread> &spreads)
{
    QList<booklet::ContentsLine> contents;
    for (const char16_t *heading : ContentsHeadings) {
        const qsizetype found = contentsSpread(spreads, heading);
        contents.append({QString::fromUtf16(heading), found < 0 ? 0 : leftPage(spreads[found].id)});
    }
    QList<booklet::RulesPage> pages;
    for (const Spread &spread : spreads) {
        const int left = leftPage(spread.id);
        const auto lines = [](QString text) {
            return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        };
        pages.append({left, lines(spread.left)});
        pages.append({left + 1, lines(spread.right)});
    }
    return booklet::rulesBooklet(sectionTitle(Section::RulesBook), contents, pages);
}

QChar answerLetter(int index)
{
    return QChar(u'A' + index);
}

std::unique_ptr<QTextDocument> safetyTest(const ContentRoot &content, const SafetyTest &test)
{
    const QString title = QString::fromUtf16(SafetyTestWindow.title);
    const QString number = QStringLiteral("Testa numurs: %1").arg(test.seed);
    Printout printout(title);
    printout.bookTitle(title);
    printout.line(number);
    printout.fillInLines(
        {QStringLiteral("Vārds, uzvārds"), QStringLiteral("Klase"), QStringLiteral("Datums")}, 14);
    printout.line(QStringLiteral("Katram jautājumam ir viena pareiza atbilde. Atzīmē to ar "
                                 "krustiņu lodziņā."),
                  18);
    for (int i = 0; i < test.questions.size(); ++i)
        printout.question(content, i + 1, test.questions[i]);

    printout.newSheetHeading(QStringLiteral("Atbilžu atslēga"));
    printout.line(number);
    for (int i = 0; i < test.questions.size(); ++i) {
        const Question &question = test.questions[i];
        printout.line(QStringLiteral("%1. %2 — %3")
                          .arg(i + 1)
                          .arg(answerLetter(question.right))
                          .arg(question.answers.value(question.right)),
                      i == 0 ? 12 : 2);
    }
    return printout.take();
}

std::unique_ptr<QTextDocument> certificate(const QString &name, const QString &form,
                                           const QDate &date, const Score &score, quint32 seed)
{
    const QString title = QStringLiteral("Apliecība");
    Printout printout(title);
    printout.bookTitle(title);
    printout.line(QStringLiteral("par darba drošības testa nokārtošanu ķīmijas laboratorijā"), 0,
                  true);
    printout.line(QStringLiteral("Vārds, uzvārds: %1").arg(name), 36);
    printout.line(QStringLiteral("Klase: %1").arg(form), 12);
    printout.line(QStringLiteral("Datums: %1").arg(date.toString(QStringLiteral("dd.MM.yyyy."))),
                  12);
    printout.line(QStringLiteral("Rezultāts: %1 no %2 pareizi").arg(score.right).arg(score.total),
                  12);
    printout.line(QStringLiteral("Testa numurs: %1").arg(seed), 12);
    printout.fillInLines({QStringLiteral("Skolēna paraksts"), QStringLiteral("Skolotāja paraksts")},
                         48);
    return printout.take();
}

std::optional<Book> bookNamed(QStringView name)
{
    const auto named = std::ranges::find(Books, name, &BookName::name);
    if (named == Books.end())
        return std::nullopt;
    return named->book;
}

std::unique_ptr<QTextDocument> book(Book book, const ContentRoot &content, QStringList *leftOut)
{
    QStringList unnamed;
    if (book == Book::Rules)
        return rulesBook(readRulesBook(*openDatabase(content)));
    const Section section = std::ranges::find(Books, book, &BookName::book)->section;
    Printout printout(sectionTitle(section), leftOut ? leftOut : &unnamed);
    printout.bookTitle(section);
    switch (book) {
    case Book::Vessels:
        for (const Vessel &vessel : readVessels(*openDatabase(content)))
            printout.vesselCard(content, vessel);
        break;
    case Book::Methods:
        for (const Method &method : Methods)
            printout.document(content, QString::fromUtf16(method.title), method.document,
                              method.picture);
        break;
    case Book::Symbols: {
        const std::unique_ptr<db::Database> database = openDatabase(content);
        for (const SymbolGroup &group : SymbolGroups)
            printout.symbolGroup(content, group, readSymbols(*database, group));
        break;
    }
    case Book::FirstAid:
        for (const int i : alphabetical(FirstAidTopics))
            printout.document(content, QString::fromUtf16(FirstAidTopics[i].caption),
                              FirstAidTopics[i].document, {});
        break;
    case Book::Rules:
        break;
    }
    return printout.take();
}

} // namespace kolbix::handbook::printout
