#include "web/zim_writer.h"

#include "content/runtime_error.h"
#include "handbook/folding.h"
#include "web/site_writer.h"
#include "web/web_app.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

#include <zim/writer/creator.h>
#include <zim/writer/item.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>

namespace kolbix::web {

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// What Kiwix shows of the handbook in its library. Kiwix keeps a title to 30 characters and
// a description to 80.
struct Metadata {
    const char *name;
    QString value;
};

QList<Metadata> metadata()
{
    return {
        {"Name", QStringLiteral("kolbix_lv_laboratorija")},
        {"Title", QStringLiteral("Kolbix: laboratorijas darbi")},
        {"Description", QStringLiteral("Rokasgrāmata par darbu skolas ķīmijas laboratorijā")},
        {"LongDescription",
         QStringLiteral("Elektroniska rokasgrāmata par darbu skolas ķīmijas laboratorijā: "
                        "trauki un ierīces, darba metodes, darba drošības noteikumi, drošības "
                        "zīmes un burtu kodi, pirmā palīdzība.")},
        {"Language", QStringLiteral("lav")},
        {"Creator", QStringLiteral("Kolbix komanda")},
        {"Publisher", QStringLiteral("Kolbix komanda")},
        {"Date", QDate::currentDate().toString(Qt::ISODate)},
        {"Tags", QStringLiteral("ķīmija;laboratorija;skola;_category:other;_pictures:yes;"
                                "_videos:no;_details:yes;_ftindex:yes")},
        {"Flavour", QStringLiteral("maxi")},
        {"Scraper", QStringLiteral("kolbix-content 1.1")},
    };
}

// What Kiwix's search reads of a page. Kiwix looks a query up as it is typed, with no stemmer
// for Latvian, so the text goes in twice: as written, for "skābe", and folded as the
// handbook's own search folds it, for "skabe" typed on a keyboard without Latvian letters.
class PageIndex : public zim::writer::IndexData {
public:
    PageIndex(const QString &title, const QString &text)
        : m_title(utf8(title))
        , m_content(utf8(text + u'\n' + handbook::fold(text)))
        , m_words(uint32_t(text.split(u' ', Qt::SkipEmptyParts).size()))
    {
    }
    bool hasIndexData() const override { return true; }
    std::string getTitle() const override { return m_title; }
    std::string getContent() const override { return m_content; }
    std::string getKeywords() const override { return {}; }
    uint32_t getWordCount() const override { return m_words; }
    GeoPosition getGeoPosition() const override { return {false, 0, 0}; }

private:
    std::string m_title;
    std::string m_content;
    uint32_t m_words;
};

class Page : public zim::writer::FileItem {
public:
    Page(const QString &path, const QString &title, const QString &file, const QString &text)
        : FileItem(utf8(path), "text/html", utf8(title), {{zim::writer::FRONT_ARTICLE, 1}},
                   utf8(file))
        , m_index(std::make_shared<PageIndex>(title, text))
    {
    }
    std::shared_ptr<zim::writer::IndexData> getIndexData() const override { return m_index; }

private:
    std::shared_ptr<PageIndex> m_index;
};

RuntimeError cannotWrite(const QString &path, const QString &why)
{
    return RuntimeError{err::PathFileAccessError,
                        QStringLiteral("Cannot write the ZIM file '%1': %2").arg(path, why)};
}

} // namespace

ZimWriter::ZimWriter(const ContentRoot &content, db::Database *database, QString out)
    : m_content(content)
    , m_database(database)
    , m_out(std::move(out))
{
}

QString ZimWriter::mimeType(const QString &fileName)
{
    static const QHash<QString, QString> types{
        {QStringLiteral("html"), QStringLiteral("text/html")},
        {QStringLiteral("css"), QStringLiteral("text/css")},
        {QStringLiteral("js"), QStringLiteral("text/javascript")},
        {QStringLiteral("json"), QStringLiteral("application/json")},
        {QStringLiteral("webmanifest"), QStringLiteral("application/manifest+json")},
        {QStringLiteral("svg"), QStringLiteral("image/svg+xml")},
        {QStringLiteral("png"), QStringLiteral("image/png")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("bmp"), QStringLiteral("image/bmp")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},
    };
    return types.value(QFileInfo(fileName).suffix().toLower(),
                       QStringLiteral("application/octet-stream"));
}

QString ZimWriter::pageText(const QString &html)
{
    static const QRegularExpression main(QStringLiteral("<main[^>]*>(.*)</main>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression navigation(QStringLiteral("<nav[^>]*>.*?</nav>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    // A code and its statement are two runs side by side with nothing between them, which a
    // reader of the text would take for one word.
    static const QRegularExpression runs(QStringLiteral("</span>(<span)"));
    QString text = main.match(html).captured(1);
    text.remove(navigation).replace(runs, QStringLiteral("</span> \\1"));
    return QTextDocumentFragment::fromHtml(text).toPlainText().simplified();
}

QString ZimWriter::pageTitle(const QByteArray &html)
{
    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString text = title.match(QString::fromUtf8(html)).captured(1);
    return QTextDocumentFragment::fromHtml(text).toPlainText().simplified();
}

void ZimWriter::write()
{
    QTemporaryDir folder;
    if (!folder.isValid())
        throw cannotWrite(m_out, folder.errorString());
    const QDir site(folder.filePath(QStringLiteral("site")));
    SiteWriter writer(m_content, m_database, site.path());
    writer.write();
    m_leftOut = writer.leftOut();

    // libzim keeps its own work files beside the one it writes (the name and ".tmp"), so that
    // name is a temporary one in the target's folder, renamed over the target only when the
    // file is whole.
    const QFileInfo target(m_out);
    const QString partial =
        target.dir().filePath(QStringLiteral(".%1.part").arg(target.fileName()));
    const auto discard = [&] {
        QFile::remove(partial);
        QFile::remove(partial + QStringLiteral(".tmp"));
    };
    try {
        zim::writer::Creator creator;
        creator.configIndexing(true, "lav");
        creator.configNbWorkers(2);
        creator.startZimCreation(utf8(partial));
        for (QDirIterator it(site.path(), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString file = it.next();
            const QString path = site.relativeFilePath(file);
            const QString type = mimeType(path);
            if (type != QStringLiteral("text/html")) {
                creator.addItem(std::make_shared<zim::writer::FileItem>(
                    utf8(path), utf8(type), std::string(), zim::writer::Hints{}, utf8(file)));
                continue;
            }
            QFile page(file);
            if (!page.open(QIODevice::ReadOnly))
                throw cannotWrite(m_out, page.errorString());
            const QByteArray html = page.readAll();
            creator.addItem(std::make_shared<Page>(path, pageTitle(html), file,
                                                   pageText(QString::fromUtf8(html))));
        }
        creator.setMainPath("index.html");
        for (const Metadata &m : metadata())
            creator.addMetadata(m.name, utf8(m.value));
        creator.addIllustration(48, programIcon(48).toStdString());
        creator.finishZimCreation();
    } catch (const RuntimeError &) {
        discard();
        throw;
    } catch (const std::exception &error) {
        discard();
        throw cannotWrite(m_out, QString::fromLocal8Bit(error.what()));
    }
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(m_out).constData()) !=
        0) {
        discard();
        throw cannotWrite(m_out, QString::fromLocal8Bit(std::strerror(errno)));
    }
}

} // namespace kolbix::web
