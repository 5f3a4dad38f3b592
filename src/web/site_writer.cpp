#include "web/site_writer.h"

#include "content/booklet.h"
#include "content/content_root.h"
#include "content/rtf/rtf_reader.h"
#include "content/runtime_error.h"
#include "handbook/about.h"
#include "handbook/folding.h"
#include "handbook/readers.h"
#include "handbook/search_index.h"
#include "handbook/tables.h"
#include "web/web_app.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <array>

namespace kolbix::web {

using handbook::Place;
using handbook::Section;

namespace {

// Each section's pages are named after it, and wear its menu picture.
struct SectionLook {
    const char16_t *page;
    const char16_t *icon;
};
const std::array<SectionLook, 7> Looks{{
    {u"trauki", u"menu_vessels"},
    {u"metodes", u"menu_methods"},
    {u"noteikumi", u"menu_rules"},
    {u"apzimejumi", u"menu_symbols"},
    {u"palidziba", u"menu_firstaid"},
    {u"nenopietna", u"menu_humour"},
    {u"par", u"menu_about"},
}};

const SectionLook &look(Section section)
{
    return Looks[size_t(section)];
}

QString title(Section section)
{
    return QString::fromUtf16(handbook::info(section).title);
}

// The section's first page, or the page of its `n`th item (from 0).
QString pageName(Section section, int n = -1)
{
    const QString stem = QString::fromUtf16(look(section).page);
    return n < 0 ? stem + QStringLiteral(".html")
                 : QStringLiteral("%1-%2.html").arg(stem).arg(n + 1);
}

// The letter-code documents' pages, after the symbol groups'.
QString letterCodePage(int n)
{
    return QStringLiteral("kodi-%1.html").arg(n + 1);
}

// The pictures of the symbol groups and of the letter-code documents, in their tables' order.
const std::array<const char16_t *, 7> GroupPictures{
    u"group_prohibition", u"group_warning",   u"group_mandatory", u"group_fire",
    u"group_washing",     u"group_bleaching", u"group_ironing",
};
const std::array<const char16_t *, 4> LetterCodePictures{u"code_r", u"code_r_combined", u"code_s",
                                                         u"code_s_combined"};

// The notebook, cut into the pieces a page of any size is made of: each a view of the one
// drawing, the pages stretched, the spiral repeated down the binding.
struct NotebookPiece {
    const char16_t *name;
    const char16_t *viewBox;
    int width, height;
};
const std::array<NotebookPiece, 5> NotebookPieces{{
    {u"page_left", u"5 40 298 340", 298, 340},
    {u"page_right", u"331 40 292 340", 292, 340},
    {u"spiral", u"303 120 28 12", 28, 12},
    {u"corner_left", u"5 397 32 32", 32, 32},
    {u"corner_right", u"591 397 32 32", 32, 32},
}};

const QString Item = QStringLiteral("item");

QString esc(QStringView text)
{
    return text.toString().toHtmlEscaped();
}

// Paragraphs at blank lines, line breaks kept.
QString paragraphs(const QString &text)
{
    QString html;
    for (const QString &part :
         text.split(QRegularExpression(QStringLiteral("\\n\\s*\\n")), Qt::SkipEmptyParts))
        html += QStringLiteral("<p>") + esc(part.trimmed()).replace(u'\n', QStringLiteral("<br>")) +
                QStringLiteral("</p>\n");
    return html;
}

struct Link {
    QString href;
    QString text;
    QString icon; // an own picture's name, or none
};

// A list of links, the one to `current` marked as the page the reader is on.
QString linkList(const QString &label, const QList<Link> &links, const QString &current)
{
    QString html = QStringLiteral("<nav aria-label=\"%1\"><ul class=\"list\">\n").arg(esc(label));
    for (const Link &link : links) {
        html += QStringLiteral("<li><a href=\"%1\"%2>")
                    .arg(link.href, link.href == current ? QStringLiteral(" aria-current=\"page\"")
                                                         : QString());
        if (!link.icon.isEmpty())
            html +=
                QStringLiteral("<img src=\"izskats/%1.svg\" alt=\"\" width=\"32\" height=\"32\">")
                    .arg(link.icon);
        html += esc(link.text) + QStringLiteral("</a></li>\n");
    }
    return html + QStringLiteral("</ul></nav>\n");
}

QString sectionHeading(Section section)
{
    return QStringLiteral("<h1>") + esc(title(section)) + QStringLiteral("</h1>\n");
}

// A paragraph that hangs its text at a tab after its first run, as the lists of codes do ("H200",
// a tab, its statement): a browser shows a tab as a blank, so the run is given the width of the
// hanging indent instead, and the text lines up as it does in the program.
QString hangingRuns(const QString &html)
{
    // The run and the text after the tab are two spans, or one where they look alike.
    static const QRegularExpression hanging(QStringLiteral(
        "(<p style=\"[^\"]*margin-left:([\\d.]+)px;[^\"]*text-indent:-\\2px;[^\"]*\">)"
        "<span style=\"([^\"]*)\">([^<\t]*)(?:</span><span style=\"([^\"]*)\">)?\t"));
    QString result;
    qsizetype at = 0;
    for (auto it = hanging.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString rest = m.hasCaptured(5) ? m.captured(5) : m.captured(3);
        result += QStringView(html).sliced(at, m.capturedStart() - at);
        result += QStringLiteral("%1<span style=\"%2 display:inline-block; min-width:%3px; "
                                 "text-indent:0;\">%4</span><span style=\"%5\">")
                      .arg(m.captured(1), m.captured(3), m.captured(2), m.captured(4), rest);
        at = m.capturedEnd();
    }
    result += QStringView(html).sliced(at);
    return result;
}

// Emergency and poison-centre numbers, so that a phone can call them from the page: the
// three-digit emergency numbers and Latvian eight-digit numbers, in the text between tags.
QString callable(const QString &html)
{
    static const QRegularExpression tags(QStringLiteral("(<[^>]*>)"));
    static const QRegularExpression number(
        QStringLiteral("(?<![\\w.,/-])(11[234]|[26]\\d{7})(?![\\w/-]|[.,]\\d)"));
    QString result;
    qsizetype at = 0;
    bool inLink = false;
    auto text = [&](QStringView part) {
        if (inLink) {
            result += part;
            return;
        }
        QString t = part.toString();
        t.replace(number, QStringLiteral("<a href=\"tel:\\1\">\\1</a>"));
        result += t;
    };
    for (auto it = tags.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch tag = it.next();
        text(QStringView(html).sliced(at, tag.capturedStart() - at));
        result += tag.captured();
        if (tag.captured().startsWith(QStringLiteral("<a ")))
            inLink = true;
        else if (tag.captured() == QStringLiteral("</a>"))
            inLink = false;
        at = tag.capturedEnd();
    }
    text(QStringView(html).sliced(at));
    return result;
}

QByteArray resource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError{53, QStringLiteral("File not found: ") + path};
    return file.readAll();
}

} // namespace

struct SiteWriter::Page {
    QString file;
    QString title;
    QString caption; // after the program's name, as a window's caption names its section
    QString icon;    // an own picture's name
    QString left;
    QString right;
    // "item": on a phone, where the pages stand one under the other, an item's page puts
    // what was chosen (the right page) before the list it was chosen from; "book": one page
    // wide, the whole rules book on it.
    QString kind;

    static Page in(Section section, QString file, QString title, QString left, QString right,
                   QString kind = {})
    {
        return {std::move(file),
                std::move(title),
                ::kolbix::web::title(section),
                QString::fromUtf16(look(section).icon),
                std::move(left),
                std::move(right),
                std::move(kind)};
    }
};

SiteWriter::SiteWriter(const ContentRoot &content, db::Database *database, const QString &out)
    : m_content(content)
    , m_database(database)
    , m_out(out)
{
}

QString SiteWriter::pageOf(const Place &place)
{
    switch (place.kind) {
    case Place::Kind::Symbol:
        return pageName(Section::Symbols, place.index) +
               QStringLiteral("#zime-%1").arg(place.slot + 1);
    case Place::Kind::LetterCode:
        return letterCodePage(place.index);
    default:
        return pageName(place.section(), place.index);
    }
}

void SiteWriter::write()
{
    if (!m_out.mkpath(QStringLiteral(".")) || !m_out.mkpath(QStringLiteral("izskats")))
        throw RuntimeError{76, QStringLiteral("Path not found: ") + m_out.path()};
    writeLook();
    writeStart();
    writeVessels();
    writeMethods();
    writeRulesBook();
    writeSymbols();
    writeTopics(Section::FirstAid);
    writeTopics(Section::NonSerious);
    writeAbout();
    writeSearch();
    writeStatement();
    writeWebApp(m_out);
}

void SiteWriter::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(m_out.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw RuntimeError{75, QStringLiteral("Path/File access error: ") + file.fileName()};
}

template <class Read> bool SiteWriter::readTable(Read &&read)
{
    if (!m_database)
        return false;
    try {
        read(*m_database);
        return true;
    } catch (const RuntimeError &error) {
        m_leftOut.append(error.description);
        return false;
    }
}

QString SiteWriter::copyPicture(QStringView literal, QStringView field)
{
    if (field.trimmed().isEmpty())
        return {};
    const QString path = m_content.path(literal, field);
    QImageReader reader(path);
    if (!QFileInfo(path).isFile() || !reader.canRead()) {
        m_leftOut.append(QStringLiteral("picture: ") + path);
        return {};
    }
    const QString relative = QDir(m_content.dir()).relativeFilePath(path);
    if (!m_copied.contains(relative)) {
        m_out.mkpath(QFileInfo(relative).path());
        const QString target = m_out.filePath(relative);
        QFile::remove(target);
        if (!QFile::copy(path, target))
            throw RuntimeError{75, QStringLiteral("Path/File access error: ") + target};
        m_copied.insert(relative);
    }
    return QString::fromUtf8(QUrl::toPercentEncoding(relative, "/"));
}

QString SiteWriter::picture(QStringView literal, QStringView field, const QString &alt)
{
    const QString href = copyPicture(literal, field);
    if (href.isEmpty())
        return {};
    const QSize size = QImageReader(m_content.path(literal, field)).size();
    return QStringLiteral("<img src=\"%1\" alt=\"%2\" width=\"%3\" height=\"%4\">")
        .arg(href, esc(alt), QString::number(size.width()), QString::number(size.height()));
}

QString SiteWriter::thumbnail(QStringView literal, QStringView field, QStringView enlarged,
                              QStringView enlargedField, const QString &alt)
{
    const QString image = picture(literal, field, alt);
    if (image.isEmpty())
        return {};
    const QString large = copyPicture(enlarged, enlargedField);
    if (large.isEmpty())
        return QStringLiteral("<figure class=\"thumbnail\">%1</figure>\n").arg(image);
    return QStringLiteral("<figure class=\"thumbnail\"><a href=\"%1\">%2</a><figcaption><a "
                          "href=\"%1\">Palielināts attēls</a></figcaption></figure>\n")
        .arg(large, image);
}

QString SiteWriter::document(QStringView literal, bool phoneLinks)
{
    const QString path = m_content.path(literal);
    std::unique_ptr<QTextDocument> doc;
    try {
        doc = rtf::readFile(path);
    } catch (const RuntimeError &error) {
        m_leftOut.append(error.description);
        return QStringLiteral("<p class=\"missing\">Šo dokumentu nevarēja nolasīt.</p>\n");
    }
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QString html = hangingRuns(body.match(doc->toHtml()).captured(1));

    // The document's own pictures become files beside the pages.
    static const QRegularExpression image(QStringLiteral("<img src=\"(rtf-picture:[^\"]*)\""));
    const QString stem = QFileInfo(path).completeBaseName();
    QString withPictures;
    qsizetype at = 0;
    for (auto it = image.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        const QString file = QStringLiteral("dokumenti/%1-%2.png").arg(stem, name.section(u':', 1));
        if (!m_copied.contains(file)) {
            m_out.mkpath(QStringLiteral("dokumenti"));
            const auto picture =
                doc->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
            if (!picture.save(m_out.filePath(file)))
                throw RuntimeError{75, QStringLiteral("Path/File access error: ") + file};
            m_copied.insert(file);
        }
        withPictures += QStringView(html).sliced(at, match.capturedStart() - at);
        withPictures += QStringLiteral("<img alt=\"\" src=\"%1\"").arg(file);
        at = match.capturedEnd();
    }
    withPictures += QStringView(html).sliced(at);
    html = QStringLiteral("<div class=\"document\">\n%1\n</div>\n").arg(withPictures);
    return phoneLinks ? callable(html) : html;
}

void SiteWriter::writePage(const Page &page)
{
    const bool start = page.caption.isEmpty();
    const QString &icon = page.icon;
    QString caption = QStringLiteral("Kolbix 1.1");
    if (!start)
        caption += QStringLiteral(" · ") + page.caption;

    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"lv\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<meta name=\"theme-color\" content=\"#5c3819\">\n"
                       "<title>%1</title>\n"
                       "<link rel=\"icon\" href=\"izskats/%2.svg\">\n"
                       "<link rel=\"stylesheet\" href=\"izskats/kolbix.css\">\n"
                       "<script src=\"izskats/meklesana.js\" defer></script>\n"
                       "<script src=\"izskats/kolbix.js\" defer></script>\n"
                       "</head>\n<body%3>\n"
                       "<a class=\"skip\" href=\"#saturs\">Pāriet uz saturu</a>\n"
                       "<header class=\"frame\">\n")
            .arg(esc(page.title == caption ? caption : page.title + QStringLiteral(" · Kolbix")),
                 icon,
                 page.kind.isEmpty() ? QString() : QStringLiteral(" class=\"%1\"").arg(page.kind));
    if (!start)
        html += QStringLiteral("<a class=\"button\" href=\"index.html\" title=\"Atpakaļ\">"
                               "<span aria-hidden=\"true\">&lt;</span>"
                               "<span class=\"hidden\">Atpakaļ</span></a>\n");
    html += QStringLiteral("<p class=\"caption\"><img src=\"izskats/%1.svg\" alt=\"\" width=\"20\" "
                           "height=\"20\">%2</p>\n")
                .arg(icon, esc(caption));
    html += QStringLiteral(
        "<form class=\"search\" role=\"search\" action=\"search.html\">\n"
        "<label class=\"hidden\" for=\"q\">Meklēt rokasgrāmatā</label>\n"
        "<input id=\"q\" name=\"q\" type=\"search\" autocomplete=\"off\" placeholder=\"Meklēt…\" "
        "aria-describedby=\"atrasts\">\n"
        "<button type=\"submit\">Meklēt</button>\n"
        "<div id=\"atrasts\" class=\"found\" aria-live=\"polite\"></div>\n"
        "</form>\n</header>\n");
    html += QStringLiteral("<main id=\"saturs\" class=\"notebook\">\n"
                           "<div class=\"page left\">\n%1</div>\n"
                           "<div class=\"spiral\"></div>\n"
                           "<div class=\"page right\">\n%2</div>\n"
                           "</main>\n"
                           "<footer class=\"frame\"><a href=\"pieklustamiba.html\">"
                           "Piekļūstamības paziņojums</a></footer>\n</body>\n</html>\n")
                .arg(page.left, page.right);
    writeFile(page.file, html.toUtf8());
}

void SiteWriter::writeLook()
{
    QList<const char16_t *> pictures{u"program", u"photo_lab"};
    for (const SectionLook &section : Looks)
        pictures.append(section.icon);
    pictures.append(QList(GroupPictures.begin(), GroupPictures.end()));
    pictures.append(QList(LetterCodePictures.begin(), LetterCodePictures.end()));
    for (const char16_t *name : pictures)
        writeFile(QStringLiteral("izskats/%1.svg").arg(QString::fromUtf16(name)),
                  resource(QStringLiteral(":/assets/%1.svg").arg(QString::fromUtf16(name))));

    const QString notebook = QString::fromUtf8(resource(QStringLiteral(":/assets/notebook.svg")));
    static const QRegularExpression frame(QStringLiteral("width=\"628\" height=\"439\" "
                                                         "viewBox=\"0 0 628 439\""));
    for (const NotebookPiece &piece : NotebookPieces) {
        QString svg = notebook;
        svg.replace(frame, QStringLiteral("width=\"%1\" height=\"%2\" viewBox=\"%3\" "
                                          "preserveAspectRatio=\"none\"")
                               .arg(piece.width)
                               .arg(piece.height)
                               .arg(QString::fromUtf16(piece.viewBox)));
        writeFile(QStringLiteral("izskats/%1.svg").arg(QString::fromUtf16(piece.name)),
                  svg.toUtf8());
    }
    for (const char *name : {"kolbix.css", "kolbix.js", "meklesana.js"})
        writeFile(QStringLiteral("izskats/") + QLatin1StringView(name),
                  resource(QStringLiteral(":/web/") + QLatin1StringView(name)));
}

void SiteWriter::writeStart()
{
    Page page{QStringLiteral("index.html"),
              QStringLiteral("Kolbix 1.1"),
              {},
              QStringLiteral("program"),
              {},
              {},
              {}};
    page.left = QStringLiteral(
        "<img class=\"photo\" src=\"izskats/photo_lab.svg\" alt=\"Skolēni strādā pie galda "
        "skolas ķīmijas laboratorijā\" width=\"247\" height=\"185\">\n"
        "<h1 class=\"title\">LABORATORIJAS DARBU TEHNIKA</h1>\n"
        "<img class=\"emblem\" src=\"izskats/program.svg\" alt=\"\" width=\"32\" height=\"32\">\n"
        "<p class=\"attribution\">Kolbix komanda, 2026</p>\n");
    QList<Link> menu;
    for (int s = 0; s < int(Looks.size()); ++s) {
        const auto section = Section(s);
        menu.append({pageName(section), title(section), QString::fromUtf16(look(section).icon)});
    }
    page.right =
        linkList(QStringLiteral("Rokasgrāmatas nodaļas"), menu, {})
            .replace(QStringLiteral("class=\"list\""), QStringLiteral("class=\"list menu\""));
    writePage(page);
}

void SiteWriter::writeVessels()
{
    QList<handbook::Vessel> vessels;
    readTable([&](db::Database &db) { vessels = handbook::readVessels(db); });
    QList<Link> links;
    for (int i = 0; i < vessels.size(); ++i)
        links.append({pageName(Section::Vessels, i), vessels[i].name, {}});

    const auto card = [&](const handbook::Vessel &v) {
        QString html = QStringLiteral("<h2>") + esc(v.name) + QStringLiteral("</h2>\n");
        html += QStringLiteral("<dl class=\"names\"><dt>Krieviski</dt><dd lang=\"ru\">%1</dd>"
                               "<dt>Angliski</dt><dd lang=\"en\">%2</dd></dl>\n")
                    .arg(esc(v.russian), esc(v.english));
        html += thumbnail(handbook::VesselPictures, v.picture, handbook::EnlargedVesselPictures,
                          v.enlarged, v.name);
        return html + paragraphs(v.description);
    };

    const QString list =
        sectionHeading(Section::Vessels) + linkList(QStringLiteral("Trauki un ierīces"), links, {});
    Page first = Page::in(
        Section::Vessels, pageName(Section::Vessels), title(Section::Vessels), list,
        vessels.isEmpty() ? QStringLiteral("<p>Katalogs ir tukšs.</p>\n") : card(vessels.front()));
    writePage(first);
    for (int i = 0; i < vessels.size(); ++i)
        writePage(Page::in(Section::Vessels, links[i].href, vessels[i].name,
                           sectionHeading(Section::Vessels) +
                               linkList(QStringLiteral("Trauki un ierīces"), links, links[i].href),
                           card(vessels[i]), Item));
}

void SiteWriter::writeMethods()
{
    QList<Link> links;
    for (int i = 0; i < int(handbook::Methods.size()); ++i)
        links.append(
            {pageName(Section::Methods, i), QString::fromUtf16(handbook::Methods[i].title), {}});
    const auto method = [&](int i) {
        const handbook::Method &m = handbook::Methods[i];
        const QString name = QString::fromUtf16(m.title);
        QString html = QStringLiteral("<h2>") + esc(name) + QStringLiteral("</h2>\n");
        html += thumbnail(m.picture, {}, m.enlarged, {}, name);
        return html + document(m.document, false);
    };
    const auto list = [&](const QString &current) {
        return sectionHeading(Section::Methods) +
               linkList(QStringLiteral("Metodes"), links, current);
    };
    writePage(Page::in(Section::Methods, pageName(Section::Methods), title(Section::Methods),
                       list({}), method(0)));
    for (int i = 0; i < links.size(); ++i)
        writePage(Page::in(Section::Methods, links[i].href, links[i].text, list(links[i].href),
                           method(i), Item));
}

void SiteWriter::writeRulesBook()
{
    QList<handbook::Spread> spreads;
    readTable([&](db::Database &db) { spreads = handbook::readRulesBook(db); });
    const auto pages = [](const handbook::Spread &s) {
        return QStringLiteral("%1.–%2. lpp.").arg(2 * s.id - 1).arg(2 * s.id);
    };

    // The contents: each heading with the spread its section begins on, as the window finds it.
    QString contents = QStringLiteral("<nav aria-label=\"Saturs\"><ol class=\"list contents\">\n");
    QString bookletContents = QStringLiteral("<ol class=\"contents\">\n");
    for (const char16_t *heading : handbook::ContentsHeadings) {
        const QString text = QString::fromUtf16(heading);
        const auto found = std::find_if(spreads.begin(), spreads.end(), [&](const auto &s) {
            return s.heading.contains(text, Qt::CaseInsensitive);
        });
        if (found == spreads.end()) {
            contents += QStringLiteral("<li>") + esc(text) + QStringLiteral("</li>\n");
            bookletContents += QStringLiteral("<li>") + esc(text) + QStringLiteral("</li>\n");
            continue;
        }
        const int n = int(found - spreads.begin());
        contents +=
            QStringLiteral("<li><a href=\"%1\">%2 <span class=\"pageno\">%3</span></a></li>\n")
                .arg(pageName(Section::RulesBook, n), esc(text), pages(*found));
        bookletContents += QStringLiteral("<li><a href=\"#lpp-%1\">%2 <span class=\"pageno\">%1. "
                                          "lpp.</span></a></li>\n")
                               .arg(QString::number(2 * found->id - 1), esc(text));
    }
    contents += QStringLiteral("</ol></nav>\n");
    bookletContents += QStringLiteral("</ol>\n");

    Page start = Page::in(
        Section::RulesBook, pageName(Section::RulesBook), title(Section::RulesBook),
        sectionHeading(Section::RulesBook) + QStringLiteral("<h2>Saturs</h2>\n") + contents, {});
    start.right =
        QStringLiteral(
            "<h2>Grāmata</h2>\n<ul class=\"list\">\n%1"
            "<li><a href=\"noteikumi-gramata.html\">Visi noteikumi vienā lapā, drukāšanai, "
            "ar parakstu lapu</a></li>\n</ul>\n")
            .arg(spreads.isEmpty()
                     ? QString()
                     : QStringLiteral("<li><a href=\"%1\">Sākt lasīt: "
                                      "%2</a></li>\n")
                           .arg(pageName(Section::RulesBook, 0), pages(spreads.front())));
    writePage(start);

    for (int i = 0; i < spreads.size(); ++i) {
        const handbook::Spread &s = spreads[i];
        QString arrows = QStringLiteral("<nav class=\"arrows\" aria-label=\"Lapas\">");
        arrows += i > 0 ? QStringLiteral("<a href=\"%1\" rel=\"prev\">‹ <span>Iepriekšējās "
                                         "lapas</span></a>")
                              .arg(pageName(Section::RulesBook, i - 1))
                        : QStringLiteral("<span></span>");
        arrows += QStringLiteral("<a href=\"%1\">Saturs</a>").arg(pageName(Section::RulesBook));
        arrows += i + 1 < spreads.size()
                      ? QStringLiteral("<a href=\"%1\" rel=\"next\"><span>Nākamās lapas</span> "
                                       "›</a>")
                            .arg(pageName(Section::RulesBook, i + 1))
                      : QStringLiteral("<span></span>");
        arrows += u"</nav>\n";
        writePage(Page::in(Section::RulesBook, pageName(Section::RulesBook, i),
                           title(Section::RulesBook) + QStringLiteral(", ") + pages(s),
                           QStringLiteral("<h1><span class=\"hidden\">%1, </span>%2. lpp.</h1>\n%3")
                               .arg(esc(title(Section::RulesBook)), QString::number(2 * s.id - 1),
                                    paragraphs(s.left)),
                           QStringLiteral("<h2 class=\"pageno\">%1. lpp.</h2>\n%2")
                                   .arg(QString::number(2 * s.id), paragraphs(s.right)) +
                               arrows));
    }

    // The booklet: the contents, every page in order, and the sheet the pupil signs.
    QString booklet =
        sectionHeading(Section::RulesBook) + QStringLiteral("<h2>Saturs</h2>\n") + bookletContents;
    for (const handbook::Spread &s : spreads)
        for (const auto &[number, text] : {std::pair(2 * s.id - 1, s.left), {2 * s.id, s.right}})
            booklet += QStringLiteral("<section class=\"sheet\" id=\"lpp-%1\" aria-label=\"%1. "
                                      "lpp.\">\n%2<p class=\"pageno\">%1</p>\n</section>\n")
                           .arg(QString::number(number), paragraphs(text));
    // The same sheet the program prints.
    QString lines;
    for (const QString &line : kolbix::booklet::SignatureLines)
        lines += QStringLiteral("<dt>%1</dt><dd></dd>").arg(esc(line));
    booklet += QStringLiteral("<section class=\"sheet signature\" aria-labelledby=\"paraksts\">\n"
                              "<h2 id=\"paraksts\">%1</h2>\n"
                              "<dl class=\"lines\">%2</dl>\n</section>\n")
                   .arg(esc(kolbix::booklet::SignatureStatement), lines);
    Page book = Page::in(Section::RulesBook, QStringLiteral("noteikumi-gramata.html"),
                         title(Section::RulesBook) + QStringLiteral(", grāmata"), booklet, {},
                         QStringLiteral("book"));
    book.right = QStringLiteral("<p class=\"noprint\"><a href=\"%1\">Atpakaļ uz saturu</a></p>\n")
                     .arg(pageName(Section::RulesBook));
    writePage(book);
}

void SiteWriter::writeSymbols()
{
    QList<Link> groups;
    for (int g = 0; g < int(handbook::SymbolGroups.size()); ++g)
        groups.append({pageName(Section::Symbols, g),
                       QString::fromUtf16(handbook::SymbolGroups[g].caption),
                       QString::fromUtf16(GroupPictures[g])});
    QList<Link> codes;
    for (int d = 0; d < int(handbook::LetterCodes.size()); ++d)
        codes.append({letterCodePage(d), QString::fromUtf16(handbook::LetterCodes[d].caption),
                      QString::fromUtf16(LetterCodePictures[d])});
    const auto lists = [&](const QString &current) {
        return sectionHeading(Section::Symbols) + QStringLiteral("<h2>Zīmes un simboli</h2>\n") +
               linkList(QStringLiteral("Zīmju grupas"), groups, current) +
               QStringLiteral("<h2>Burtu kodi</h2>\n") +
               linkList(QStringLiteral("Burtu kodi"), codes, current);
    };

    writePage(
        Page::in(Section::Symbols, pageName(Section::Symbols), title(Section::Symbols), lists({}),
                 QStringLiteral("<p>Izvēlies zīmju grupu, lai redzētu tās zīmes; uz zīmes "
                                "uzklikšķinot, parādās tās nozīme.</p>\n<p>Burtu kodi skaidro "
                                "vielu iedarbības raksturojumus un drošības prasības.</p>\n")));

    for (int g = 0; g < groups.size(); ++g) {
        const handbook::SymbolGroup &group = handbook::SymbolGroups[g];
        QList<handbook::Symbol> symbols;
        readTable([&](db::Database &db) { symbols = handbook::readSymbols(db, group); });
        QString grid =
            QStringLiteral("<h2>%1</h2>\n<ul class=\"grid\">\n").arg(esc(groups[g].text));
        // A symbol past the ring's last slot cannot be shown.
        for (int s = 0; s < std::min<int>(symbols.size(), handbook::SymbolSlots); ++s) {
            const handbook::Symbol &symbol = symbols[s];
            QString face = picture(handbook::SymbolPictures, symbol.picture, symbol.meaning);
            if (face.isEmpty())
                face = esc(symbol.meaning);
            grid += QStringLiteral("<li><button type=\"button\" class=\"symbol\" id=\"zime-%1\" "
                                   "data-meaning=\"%2\">%3</button></li>\n")
                        .arg(QString::number(s + 1), esc(symbol.meaning), face);
        }
        grid += QStringLiteral("</ul>\n<p class=\"meaning\" id=\"nozime\" aria-live=\"polite\">"
                               "Izvēlies zīmi, lai redzētu tās nozīmi.</p>\n");
        writePage(Page::in(Section::Symbols, groups[g].href, groups[g].text, lists(groups[g].href),
                           grid, Item));
    }
    for (int d = 0; d < codes.size(); ++d)
        writePage(Page::in(Section::Symbols, codes[d].href, codes[d].text, lists(codes[d].href),
                           QStringLiteral("<h2>") + esc(codes[d].text) + QStringLiteral("</h2>\n") +
                               document(handbook::LetterCodes[d].document, false),
                           Item));
}

void SiteWriter::writeTopics(Section section)
{
    const std::span<const handbook::Topic> topics = handbook::topics(section);
    const bool phoneLinks = section == Section::FirstAid;
    QList<Link> links;
    QList<Link> byIndex(int(topics.size()));
    for (const int i : handbook::alphabetical(topics)) {
        links.append({pageName(section, i), QString::fromUtf16(topics[i].caption), {}});
        byIndex[i] = links.back();
    }
    const auto topic = [&](const handbook::Topic &t) {
        return QStringLiteral("<h2>") + esc(QString::fromUtf16(t.caption)) +
               QStringLiteral("</h2>\n") + document(t.document, phoneLinks);
    };
    const auto list = [&](const QString &current) {
        return sectionHeading(section) + linkList(title(section), links, current);
    };
    writePage(Page::in(section, pageName(section), title(section), list({}),
                       topic(handbook::openingTopic(section))));
    for (int i = 0; i < int(topics.size()); ++i)
        writePage(Page::in(section, byIndex[i].href, byIndex[i].text, list(byIndex[i].href),
                           topic(topics[i]), Item));
}

void SiteWriter::writeAbout()
{
    const handbook::About &about = handbook::AboutTexts;
    const QString address = QString::fromUtf16(about.feedbackAddress);
    Page page = Page::in(Section::About, pageName(Section::About), title(Section::About), {}, {});
    page.left =
        QStringLiteral("<h1>%1</h1>\n<p class=\"name\"><img src=\"izskats/program.svg\" "
                       "alt=\"\" width=\"32\" height=\"32\"> %2</p>\n<p>%3</p>\n"
                       "<p>%4<a href=\"mailto:%5\">%5</a></p>\n"
                       "<p class=\"centred\">%6</p>\n<p>%7</p>\n")
            .arg(esc(QString::fromUtf16(about.heading)), esc(QString::fromUtf16(about.program)),
                 esc(QString::fromUtf16(about.description).trimmed()),
                 esc(QString::fromUtf16(about.feedback).trimmed() + u' '), esc(address),
                 esc(QString::fromUtf16(about.copyright)), esc(QString::fromUtf16(about.licence)));
    page.right = QStringLiteral("<h2>") + esc(QString::fromUtf16(about.authorsHeading)) +
                 QStringLiteral("</h2>\n");
    for (const handbook::Author &author : handbook::Authors)
        page.right +=
            QStringLiteral("<h3 class=\"name\">%1</h3>\n<p>%2</p>\n")
                .arg(esc(QString::fromUtf16(author.name)), esc(QString::fromUtf16(author.details)));
    writePage(page);
}

void SiteWriter::writeSearch()
{
    const handbook::SearchIndex index = handbook::SearchIndex::build(m_content, m_database);
    writeSearchIndex(index);
    Page page{QStringLiteral("search.html"),
              QStringLiteral("Meklēšana"),
              QStringLiteral("Meklēšana"),
              QStringLiteral("program"),
              {},
              {},
              {}};
    page.left = QStringLiteral(
        "<h1>Meklēšana</h1>\n<p>Raksti vārdus meklēšanas lodziņā augšā. Garumzīmes un "
        "mīkstinājuma zīmes nav jāraksta: „skabe” atrod arī „skābes” un „skābju”. Kodus, "
        "piemēram R45 vai S26, raksti visus.</p>\n");
    page.right = QStringLiteral("<div id=\"rezultati\" class=\"results\"></div>\n");
    writePage(page);
}

void SiteWriter::writeStatement()
{
    Page page{
        QStringLiteral("pieklustamiba.html"),
        QStringLiteral("Piekļūstamības paziņojums"),
        QStringLiteral("Piekļūstamības paziņojums"),
        QStringLiteral("program"),
        QString::fromUtf8(resource(QStringLiteral(":/web/pieklustamiba.html")))
            .replace(QStringLiteral("@ADDRESS@"),
                     esc(QString::fromUtf16(handbook::AboutTexts.feedbackAddress))),
        QStringLiteral("<ul class=\"list\"><li><a href=\"index.html\">Uz sākumu</a></li></ul>\n"),
        QStringLiteral("book")};
    writePage(page);
}

// The index as a script that sets one variable, so that a page opened from a disk (where a
// browser fetches nothing) can load it with a <script> element.
void SiteWriter::writeSearchIndex(const handbook::SearchIndex &index)
{
    QString folds;
    for (char16_t c = 0; c < 0x250; ++c)
        folds += handbook::fold(QStringView(&c, 1));
    QJsonArray endings;
    for (const char16_t *ending : handbook::stemEndings())
        endings.append(QString::fromUtf16(ending));
    QJsonArray sections;
    for (int s = 0; s < int(Looks.size()); ++s)
        sections.append(title(Section(s)));

    QJsonArray items;
    for (const handbook::SearchIndex::Entry &entry : index.entries())
        items.append(QJsonArray{int(entry.place.section()), entry.title, pageOf(entry.place),
                                QJsonArray::fromStringList(entry.names), entry.body});
    QJsonArray words;
    QJsonArray postings;
    for (qsizetype w = 0; w < qsizetype(index.words().size()); ++w) {
        words.append(index.words()[size_t(w)]);
        QJsonArray where;
        for (const quint32 posting : index.postings(w))
            where.append(qint64(posting));
        postings.append(where);
    }
    const QJsonObject data{
        {QStringLiteral("folds"), folds},
        {QStringLiteral("endings"), endings},
        {QStringLiteral("shortestStem"), int(handbook::ShortestStem)},
        {QStringLiteral("sections"), sections},
        {QStringLiteral("items"), items},
        {QStringLiteral("words"), words},
        {QStringLiteral("postings"), postings},
    };
    writeFile(QStringLiteral("izskats/indekss.js"),
              "window.kolbixIndex = " + QJsonDocument(data).toJson(QJsonDocument::Compact) + ";\n");
}

} // namespace kolbix::web
