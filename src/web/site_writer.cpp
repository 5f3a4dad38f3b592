#include "web/site_writer.h"

#include "content/booklet.h"
#include "content/content_root.h"
#include "content/rtf/rtf_reader.h"
#include "content/runtime_error.h"
#include "content/version.h"
#include "handbook/about.h"
#include "handbook/questions.h"
#include "handbook/readers.h"
#include "handbook/search_index.h"
#include "handbook/tables.h"
#include "web/document_html.h"
#include "web/files.h"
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

QString title(Section section)
{
    return QString::fromUtf16(handbook::info(section).title);
}

// The section's first page, or the page of its `n`th item (from 0).
QString pageName(Section section, int n = -1)
{
    const QString stem = handbook::sectionSlug(section);
    return n < 0 ? stem + QStringLiteral(".html")
                 : QStringLiteral("%1-%2.html").arg(stem).arg(n + 1);
}

// The letter-code documents' pages, after the symbol groups'.
QString letterCodePage(int n)
{
    return QStringLiteral("kodi-%1.html").arg(n + 1);
}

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

struct Link {
    QString href;
    QString text;
    QString icon; // an own picture's name, or none
};

// A list of links, the one to `current` marked as the page the reader is on.
Html linkList(const QString &label, const QList<Link> &links, const QString &current,
              const Html &listClass = u"list")
{
    Html html = Html::format(u"<nav aria-label=\"%1\"><ul class=\"%2\">\n", label, listClass);
    for (const Link &link : links) {
        html += Html::format(u"<li><a href=\"%1\"%2>", link.href,
                             link.href == current ? Html(u" aria-current=\"page\"") : Html());
        if (!link.icon.isEmpty())
            html += Html::format(
                u"<img src=\"izskats/%1.svg\" alt=\"\" width=\"32\" height=\"32\">", link.icon);
        html += Html::format(u"%1</a></li>\n", link.text);
    }
    return html + u"</ul></nav>\n";
}

Html sectionHeading(Section section)
{
    return Html::format(u"<h1>%1</h1>\n", title(section));
}

Html heading2(const QString &text)
{
    return Html::format(u"<h2>%1</h2>\n", text);
}

} // namespace

// Each contents heading with the spread (its index) its section begins on, as the window finds
// it, or -1 when none holds it.
struct SiteWriter::ContentsLine {
    QString heading;
    int spread;
};

struct SiteWriter::Page {
    QString file;
    QString title;
    QString caption; // after the program's name, as a window's caption names its section
    QString icon;    // an own picture's name
    Html left;
    Html right;
    // "item": on a phone, where the pages stand one under the other, an item's page puts
    // what was chosen (the right page) before the list it was chosen from; "book": one page
    // wide, the whole rules book on it.
    QString kind;

    static Page in(Section section, QString file, QString title, Html left, Html right,
                   QString kind = {})
    {
        return {std::move(file),
                std::move(title),
                ::kolbix::web::title(section),
                handbook::sectionIcon(section),
                std::move(left),
                std::move(right),
                std::move(kind)};
    }
};

SiteWriter::SiteWriter(const ContentRoot &content, db::Database *database, const QString &out)
    : m_content(content)
    , m_database(database)
    , m_out(out)
    , m_frame(PageTemplate::resource(QStringLiteral(":/web/page.html")))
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
        throw RuntimeError{err::PathNotFound, QStringLiteral("Path not found: ") + m_out.path()};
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
    writeTests();
    writeStatement();
    writeWebApp(m_out);
}

void SiteWriter::writeFile(const QString &name, const QByteArray &bytes)
{
    web::writeFile(m_out, name, bytes);
}

void SiteWriter::leaveOut(const QString &why)
{
    if (!m_leftOut.contains(why))
        m_leftOut.append(why);
}

template <class Read> bool SiteWriter::readTable(Read &&read)
{
    if (!m_database)
        return false;
    try {
        read(*m_database);
        return true;
    } catch (const RuntimeError &error) {
        leaveOut(error.description);
        return false;
    }
}

std::optional<QString> SiteWriter::contentPath(QStringView literal, QStringView field,
                                               const QString &kind)
{
    std::optional<QString> path = m_content.pathInside(literal, field);
    if (!path)
        leaveOut(QStringLiteral("%1 outside the handbook folder: %2%3").arg(kind, literal, field));
    return path;
}

QString SiteWriter::copyPicture(QStringView literal, QStringView field)
{
    if (field.trimmed().isEmpty())
        return {};
    const std::optional<QString> path = contentPath(literal, field, QStringLiteral("picture"));
    if (!path)
        return {};
    QImageReader reader(*path);
    if (!QFileInfo(*path).isFile() || !reader.canRead()) {
        leaveOut(QStringLiteral("picture: ") + *path);
        return {};
    }
    const QString relative = QDir(m_content.dir()).relativeFilePath(*path);
    if (!m_copied.contains(relative)) {
        m_out.mkpath(QFileInfo(relative).path());
        const QString target = m_out.filePath(relative);
        if (!QFile::copy(*path, target))
            throw RuntimeError{err::PathFileAccessError,
                               QStringLiteral("Path/File access error: ") + target};
        m_copied.insert(relative);
    }
    return QString::fromUtf8(QUrl::toPercentEncoding(relative, "/"));
}

Html SiteWriter::picture(QStringView literal, QStringView field, const QString &alt)
{
    const QString href = copyPicture(literal, field);
    if (href.isEmpty())
        return {};
    const QSize size = QImageReader(m_content.path(literal, field)).size();
    return Html::format(u"<img src=\"%1\" alt=\"%2\" width=\"%3\" height=\"%4\">", href, alt,
                        size.width(), size.height());
}

Html SiteWriter::thumbnail(QStringView literal, QStringView field, QStringView enlarged,
                           QStringView enlargedField, const QString &alt)
{
    const Html image = picture(literal, field, alt);
    if (image.isEmpty())
        return {};
    const QString large = copyPicture(enlarged, enlargedField);
    if (large.isEmpty())
        return Html::format(u"<figure class=\"thumbnail\">%1</figure>\n", image);
    return Html::format(u"<figure class=\"thumbnail\"><a href=\"%1\">%2</a><figcaption><a "
                        u"href=\"%1\">Palielināts attēls</a></figcaption></figure>\n",
                        large, image);
}

Html SiteWriter::document(QStringView literal, bool phoneLinks)
{
    Html unreadable = u"<p class=\"missing\">Šo dokumentu nevarēja nolasīt.</p>\n";
    const std::optional<QString> path = contentPath(literal, {}, QStringLiteral("document"));
    if (!path)
        return unreadable;
    std::unique_ptr<QTextDocument> doc;
    try {
        doc = rtf::readFile(*path);
    } catch (const RuntimeError &error) {
        leaveOut(error.description);
        return unreadable;
    }
    tameFontNames(*doc);
    // The document's own pictures become files beside the pages.
    const QString stem = QFileInfo(*path).completeBaseName();
    const auto fileFor = [&](QStringView name) {
        QString file =
            QStringLiteral("dokumenti/%1-%2.png").arg(stem, name.sliced(name.indexOf(u':') + 1));
        if (!m_copied.contains(file)) {
            m_out.mkpath(QStringLiteral("dokumenti"));
            const auto picture =
                doc->resource(QTextDocument::ImageResource, QUrl(name.toString())).value<QImage>();
            if (!picture.save(m_out.filePath(file)))
                throw RuntimeError{err::PathFileAccessError,
                                   QStringLiteral("Path/File access error: ") + file};
            m_copied.insert(file);
        }
        return file;
    };
    const QString html = QStringLiteral("<div class=\"document\">\n%1\n</div>\n")
                             .arg(withPictureFiles(hangingRuns(bodyOf(doc->toHtml())), fileFor));
    // Qt wrote the markup from a document the program's own reader built, escaping its texts.
    return Html::trusted(phoneLinks ? callable(html) : html);
}

void SiteWriter::writePage(const Page &page)
{
    const bool start = page.caption.isEmpty();
    QString caption = QStringLiteral("Kolbix ") + version();
    if (!start)
        caption += QStringLiteral(" · ") + page.caption;
    const Html back = u"<a class=\"button\" href=\"index.html\" title=\"Atpakaļ\">"
                      u"<span aria-hidden=\"true\">&lt;</span>"
                      u"<span class=\"hidden\">Atpakaļ</span></a>\n";
    const Html html = m_frame.fill({
        {u"title",
         Html::text(page.title == caption ? caption : page.title + QStringLiteral(" · Kolbix"))},
        {u"icon", Html::text(page.icon)},
        {u"body-class", page.kind.isEmpty() ? Html() : Html::format(u" class=\"%1\"", page.kind)},
        {u"back", start ? Html() : back},
        {u"caption", Html::text(caption)},
        {u"left", page.left},
        {u"right", page.right},
    });
    writeFile(page.file, html.toString().toUtf8());
}

void SiteWriter::writeLook()
{
    QList<const char16_t *> pictures{u"program", u"photo_lab"};
    for (const Section section : handbook::AllSections)
        pictures.append(handbook::info(section).icon);
    for (const handbook::SymbolGroup &group : handbook::SymbolGroups)
        pictures.append(group.icon);
    for (const handbook::LetterCode &code : handbook::LetterCodes)
        pictures.append(code.icon);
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
    for (const char *name : {"kolbix.css", "kolbix.js", "meklesana.js", "tests.js"})
        writeFile(QStringLiteral("izskats/") + QLatin1StringView(name),
                  resource(QStringLiteral(":/web/") + QLatin1StringView(name)));
}

void SiteWriter::writeStart()
{
    Page page{QStringLiteral("index.html"),
              QStringLiteral("Kolbix ") + version(),
              {},
              QStringLiteral("program"),
              {},
              {},
              {}};
    page.left = u"<img class=\"photo\" src=\"izskats/photo_lab.svg\" alt=\"Skolēni strādā pie "
                u"galda skolas ķīmijas laboratorijā\" width=\"247\" height=\"185\">\n"
                u"<h1 class=\"title\">LABORATORIJAS DARBU TEHNIKA</h1>\n"
                u"<img class=\"emblem\" src=\"izskats/program.svg\" alt=\"\" width=\"32\" "
                u"height=\"32\">\n"
                u"<p class=\"attribution\">Kolbix komanda, 2026</p>\n";
    QList<Link> menu;
    for (const Section section : handbook::AllSections)
        menu.append({pageName(section), title(section), handbook::sectionIcon(section)});
    page.right = linkList(QStringLiteral("Rokasgrāmatas nodaļas"), menu, {}, u"list menu");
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
        Html html = heading2(v.name);
        html += Html::format(u"<dl class=\"names\"><dt>Krieviski</dt><dd lang=\"ru\">%1</dd>"
                             u"<dt>Angliski</dt><dd lang=\"en\">%2</dd></dl>\n",
                             v.russian, v.english);
        html += thumbnail(handbook::VesselPictures, v.picture, handbook::EnlargedVesselPictures,
                          v.enlarged, v.name);
        return html + paragraphs(v.description);
    };
    const auto list = [&](const QString &current) {
        return sectionHeading(Section::Vessels) +
               linkList(QStringLiteral("Trauki un ierīces"), links, current);
    };
    writePage(
        Page::in(Section::Vessels, pageName(Section::Vessels), title(Section::Vessels), list({}),
                 vessels.isEmpty() ? Html(u"<p>Katalogs ir tukšs.</p>\n") : card(vessels.front())));
    for (int i = 0; i < vessels.size(); ++i)
        writePage(Page::in(Section::Vessels, links[i].href, vessels[i].name, list(links[i].href),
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
        return heading2(name) + thumbnail(m.picture, {}, m.enlarged, {}, name) +
               document(m.document, false);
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
    QList<ContentsLine> contents;
    for (const char16_t *heading : handbook::ContentsHeadings) {
        const QString text = QString::fromUtf16(heading);
        contents.append({text, int(handbook::contentsSpread(spreads, text))});
    }
    writeRulesContents(spreads, contents);
    for (int i = 0; i < spreads.size(); ++i)
        writeSpread(spreads, i);
    writeRulesBooklet(spreads, contents);
}

void SiteWriter::writeRulesContents(const QList<handbook::Spread> &spreads,
                                    const QList<ContentsLine> &contents)
{
    Html list = u"<nav aria-label=\"Saturs\"><ol class=\"list contents\">\n";
    for (const ContentsLine &line : contents)
        list += line.spread < 0
                    ? Html::format(u"<li>%1</li>\n", line.heading)
                    : Html::format(u"<li><a href=\"%1\">%2 <span class=\"pageno\">%3</span>"
                                   u"</a></li>\n",
                                   pageName(Section::RulesBook, line.spread), line.heading,
                                   handbook::spreadPages(spreads[line.spread].id));
    list += u"</ol></nav>\n";

    const Html start =
        spreads.isEmpty()
            ? Html()
            : Html::format(u"<li><a href=\"%1\">Sākt lasīt: %2</a></li>\n",
                           pageName(Section::RulesBook, 0), handbook::spreadPages(spreads[0].id));
    writePage(Page::in(Section::RulesBook, pageName(Section::RulesBook), title(Section::RulesBook),
                       sectionHeading(Section::RulesBook) + u"<h2>Saturs</h2>\n" + list,
                       Html::format(u"<h2>Grāmata</h2>\n<ul class=\"list\">\n%1"
                                    u"<li><a href=\"noteikumi-gramata.html\">Visi noteikumi "
                                    u"vienā lapā, drukāšanai, ar parakstu lapu</a></li>\n</ul>\n",
                                    start)));
}

void SiteWriter::writeSpread(const QList<handbook::Spread> &spreads, int i)
{
    const handbook::Spread &s = spreads[i];
    Html arrows = u"<nav class=\"arrows\" aria-label=\"Lapas\">";
    arrows += i > 0 ? Html::format(u"<a href=\"%1\" rel=\"prev\">‹ <span>Iepriekšējās "
                                   u"lapas</span></a>",
                                   pageName(Section::RulesBook, i - 1))
                    : Html(u"<span></span>");
    arrows += Html::format(u"<a href=\"%1\">Saturs</a>", pageName(Section::RulesBook));
    arrows += i + 1 < spreads.size()
                  ? Html::format(u"<a href=\"%1\" rel=\"next\"><span>Nākamās lapas</span> ›</a>",
                                 pageName(Section::RulesBook, i + 1))
                  : Html(u"<span></span>");
    arrows += u"</nav>\n";
    writePage(Page::in(
        Section::RulesBook, pageName(Section::RulesBook, i),
        title(Section::RulesBook) + QStringLiteral(", ") + handbook::spreadPages(s.id),
        Html::format(u"<h1><span class=\"hidden\">%1, </span>%2. lpp.</h1>\n%3",
                     title(Section::RulesBook), handbook::leftPage(s.id), paragraphs(s.left)),
        Html::format(u"<h2 class=\"pageno\">%1. lpp.</h2>\n%2", handbook::leftPage(s.id) + 1,
                     paragraphs(s.right)) +
            arrows));
}

// The booklet: the contents, every page in order, and the sheet the pupil signs, the same
// sheet the program prints.
void SiteWriter::writeRulesBooklet(const QList<handbook::Spread> &spreads,
                                   const QList<ContentsLine> &contents)
{
    Html booklet =
        sectionHeading(Section::RulesBook) + u"<h2>Saturs</h2>\n" + u"<ol class=\"contents\">\n";
    for (const ContentsLine &line : contents)
        booklet += line.spread < 0
                       ? Html::format(u"<li>%1</li>\n", line.heading)
                       : Html::format(u"<li><a href=\"#lpp-%1\">%2 <span class=\"pageno\">%1. "
                                      u"lpp.</span></a></li>\n",
                                      handbook::leftPage(spreads[line.spread].id), line.heading);
    booklet += u"</ol>\n";
    for (const handbook::Spread &s : spreads) {
        for (const auto &[number, text] :
             {std::pair(handbook::leftPage(s.id), s.left), {handbook::leftPage(s.id) + 1, s.right}})
            booklet += Html::format(u"<section class=\"sheet\" id=\"lpp-%1\" aria-label=\"%1. "
                                    u"lpp.\">\n%2<p class=\"pageno\">%1</p>\n</section>\n",
                                    number, paragraphs(text));
    }
    Html lines;
    for (const QString &line : kolbix::booklet::SignatureLines)
        lines += Html::format(u"<dt>%1</dt><dd></dd>", line);
    booklet += Html::format(u"<section class=\"sheet signature\" aria-labelledby=\"paraksts\">\n"
                            u"<h2 id=\"paraksts\">%1</h2>\n"
                            u"<dl class=\"lines\">%2</dl>\n</section>\n",
                            kolbix::booklet::SignatureStatement, lines);
    writePage(Page::in(Section::RulesBook, QStringLiteral("noteikumi-gramata.html"),
                       title(Section::RulesBook) + QStringLiteral(", grāmata"), booklet,
                       Html::format(u"<p class=\"noprint\"><a href=\"%1\">Atpakaļ uz saturu</a>"
                                    u"</p>\n",
                                    pageName(Section::RulesBook)),
                       QStringLiteral("book")));
}

void SiteWriter::writeSymbols()
{
    QList<Link> groups;
    for (int g = 0; g < int(handbook::SymbolGroups.size()); ++g)
        groups.append({pageName(Section::Symbols, g),
                       QString::fromUtf16(handbook::SymbolGroups[g].caption),
                       QString::fromUtf16(handbook::SymbolGroups[g].icon)});
    QList<Link> codes;
    for (int d = 0; d < int(handbook::LetterCodes.size()); ++d)
        codes.append({letterCodePage(d), QString::fromUtf16(handbook::LetterCodes[d].caption),
                      QString::fromUtf16(handbook::LetterCodes[d].icon)});
    const auto lists = [&](const QString &current) {
        return sectionHeading(Section::Symbols) + u"<h2>Zīmes un simboli</h2>\n" +
               linkList(QStringLiteral("Zīmju grupas"), groups, current) +
               u"<h2>Burtu kodi</h2>\n" + linkList(QStringLiteral("Burtu kodi"), codes, current);
    };

    writePage(Page::in(Section::Symbols, pageName(Section::Symbols), title(Section::Symbols),
                       lists({}),
                       u"<p>Izvēlies zīmju grupu, lai redzētu tās zīmes; uz zīmes uzklikšķinot, "
                       u"parādās tās nozīme.</p>\n<p>Burtu kodi skaidro vielu iedarbības "
                       u"raksturojumus un drošības prasības.</p>\n"));

    for (int g = 0; g < groups.size(); ++g) {
        const handbook::SymbolGroup &group = handbook::SymbolGroups[g];
        QList<handbook::Symbol> symbols;
        readTable([&](db::Database &db) { symbols = handbook::readSymbols(db, group); });
        Html grid = Html::format(u"<h2>%1</h2>\n<ul class=\"grid\">\n", groups[g].text);
        // A symbol past the ring's last slot cannot be shown.
        for (int s = 0; s < std::min<int>(symbols.size(), handbook::SymbolSlots); ++s) {
            const handbook::Symbol &symbol = symbols[s];
            Html face = picture(handbook::SymbolPictures, symbol.picture, symbol.meaning);
            if (face.isEmpty())
                face = Html::text(symbol.meaning);
            grid += Html::format(u"<li><button type=\"button\" class=\"symbol\" id=\"zime-%1\" "
                                 u"data-meaning=\"%2\">%3</button></li>\n",
                                 s + 1, symbol.meaning, face);
        }
        grid += u"</ul>\n<p class=\"meaning\" id=\"nozime\" aria-live=\"polite\">"
                u"Izvēlies zīmi, lai redzētu tās nozīmi.</p>\n";
        writePage(Page::in(Section::Symbols, groups[g].href, groups[g].text, lists(groups[g].href),
                           grid, Item));
    }
    for (int d = 0; d < codes.size(); ++d)
        writePage(Page::in(
            Section::Symbols, codes[d].href, codes[d].text, lists(codes[d].href),
            heading2(codes[d].text) + document(handbook::LetterCodes[d].document, false), Item));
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
        return heading2(QString::fromUtf16(t.caption)) + document(t.document, phoneLinks);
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
    const auto text = [](const char16_t *t) { return QString::fromUtf16(t); };
    Page page = Page::in(Section::About, pageName(Section::About), title(Section::About), {}, {});
    page.left =
        Html::format(u"<h1>%1</h1>\n<p class=\"name\"><img src=\"izskats/program.svg\" "
                     u"alt=\"\" width=\"32\" height=\"32\"> %2</p>\n<p>%3</p>\n"
                     u"<p>%4<a href=\"mailto:%5\">%5</a></p>\n"
                     u"<p class=\"centred\">%6</p>\n<p>%7</p>\n",
                     text(about.heading), text(about.program), text(about.description).trimmed(),
                     text(about.feedback).trimmed() + u' ', text(about.feedbackAddress),
                     text(about.copyright), text(about.licence));
    page.right = heading2(text(about.authorsHeading));
    for (const handbook::Author &author : handbook::Authors)
        page.right += Html::format(u"<h3 class=\"name\">%1</h3>\n<p>%2</p>\n", text(author.name),
                                   text(author.details));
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
    page.left = u"<h1>Meklēšana</h1>\n<p>Raksti vārdus meklēšanas lodziņā augšā. Garumzīmes un "
                u"mīkstinājuma zīmes nav jāraksta: „skabe” atrod arī „skābes” un „skābju”. "
                u"Kodus, piemēram R45 vai S26, raksti visus.</p>\n";
    page.right = u"<div id=\"rezultati\" class=\"results\"></div>\n";
    writePage(page);
}

void SiteWriter::writeStatement()
{
    Page page{QStringLiteral("pieklustamiba.html"),
              QStringLiteral("Piekļūstamības paziņojums"),
              QStringLiteral("Piekļūstamības paziņojums"),
              QStringLiteral("program"),
              PageTemplate::resource(QStringLiteral(":/web/pieklustamiba.html"))
                  .fill({{u"address",
                          Html::text(QString::fromUtf16(handbook::AboutTexts.feedbackAddress))}}),
              u"<ul class=\"list\"><li><a href=\"index.html\">Uz sākumu</a></li></ul>\n",
              QStringLiteral("book")};
    writePage(page);
}

// The safety test. The page's script builds the test from a seed as the program does, so it
// gets the questions as the program holds them after reading: the written ones, and every
// generated one with all its possible answers, from which the script picks as the program does.
void SiteWriter::writeTests()
{
    QList<handbook::Question> written;
    QList<handbook::Question> generated;
    int sections = 0;
    readTable([&](db::Database &db) {
        const handbook::TestSources sources = handbook::readTestSources(db);
        written = handbook::writtenQuestions(handbook::readQuestionRows(db), sources);
        generated = handbook::generatedQuestions(sources);
        sections = int(handbook::rulesSections(sources.rulesBook).size());
    });
    // A question's picture is one content literal; the copy wants its folder and file apart.
    const auto pictureOf = [&](const QString &literal) {
        const qsizetype file = literal.lastIndexOf(u'\\') + 1;
        return copyPicture(QStringView(literal).left(file), QStringView(literal).mid(file));
    };
    const auto json = [&](const QList<handbook::Question> &questions) {
        QJsonArray list;
        for (const handbook::Question &q : questions)
            list.append(QJsonObject{
                {QStringLiteral("text"), q.text},
                {QStringLiteral("answers"), QJsonArray::fromStringList(q.answers)},
                {QStringLiteral("right"), q.right},
                {QStringLiteral("explanation"), q.explanation},
                {QStringLiteral("where"), q.where},
                {QStringLiteral("page"), pageOf(q.place)},
                {QStringLiteral("picture"), pictureOf(q.picture)},
                {QStringLiteral("section"), q.rulesSection},
            });
        return list;
    };
    const handbook::TestSettings settings;
    const QJsonObject data{
        {QStringLiteral("count"), settings.count},
        {QStringLiteral("passPercent"), settings.passPercent},
        {QStringLiteral("mixGenerated"), settings.generated},
        {QStringLiteral("generatedAnswers"), handbook::GeneratedAnswers},
        {QStringLiteral("sections"), sections},
        {QStringLiteral("written"), json(written)},
        {QStringLiteral("generated"), json(generated)},
    };
    writeFile(QStringLiteral("izskats/jautajumi.js"),
              "window.kolbixQuestions = " + QJsonDocument(data).toJson(QJsonDocument::Compact) +
                  ";\n");

    Page page{QStringLiteral("tests.html"),
              QStringLiteral("Drošības tests"),
              QStringLiteral("Drošības tests"),
              QStringLiteral("program"),
              {},
              {},
              QStringLiteral("test")};
    page.left = Html::format(
        u"<h1>Drošības tests</h1>\n<p>Tests pārbauda, vai zini, kā droši strādāt ķīmijas "
        u"laboratorijā. Tajā ir %1 jautājumu, katram ir viena pareiza atbilde. Tests ir "
        u"nokārtots, ja pareizi ir %2 % atbilžu.</p>\n"
        u"<p>Tests ar to pašu numuru ir tas pats tests: skolotājs to var dot vēlreiz. Nekas "
        u"netiek saglabāts.</p>\n"
        u"<p id=\"gaita\" class=\"progress\" aria-live=\"polite\"></p>\n",
        settings.count, settings.passPercent);
    page.right = PageTemplate::resource(QStringLiteral(":/web/tests.html")).fill({});
    writePage(page);
}

// The index as a script that sets one variable, so that a page opened from a disk (where a
// browser fetches nothing) can load it with a <script> element.
void SiteWriter::writeSearchIndex(const handbook::SearchIndex &index)
{
    const QJsonObject data = index.toJson(&SiteWriter::pageOf);
    writeFile(QStringLiteral("izskats/indekss.js"),
              "window.kolbixIndex = " + QJsonDocument(data).toJson(QJsonDocument::Compact) + ";\n");
}

} // namespace kolbix::web
