#include "web/web_app.h"

#include "content/runtime_error.h"
#include "web/files.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>

namespace kolbix::web {

namespace {

// The notebook's cover brown, as the page's background shows it.
const QString ThemeColour = QStringLiteral("#5c3819");
const QString Manifest = QStringLiteral("kolbix.webmanifest");
const QString Worker = QStringLiteral("sw.js");

QString iconName(int size)
{
    return QStringLiteral("izskats/program-%1.png").arg(size);
}

} // namespace

QByteArray programIcon(int size)
{
    QSvgRenderer renderer(resource(QStringLiteral(":/assets/program.svg")));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void writeWebApp(const QDir &site)
{
    QJsonArray icons;
    for (const int size : {192, 512}) {
        writeFile(site, iconName(size), programIcon(size));
        icons.append(QJsonObject{{QStringLiteral("src"), iconName(size)},
                                 {QStringLiteral("sizes"), QStringLiteral("%1x%1").arg(size)},
                                 {QStringLiteral("type"), QStringLiteral("image/png")},
                                 {QStringLiteral("purpose"), QStringLiteral("any")}});
    }
    const QJsonObject manifest{
        {QStringLiteral("name"), QStringLiteral("Kolbix: laboratorijas darbu tehnika")},
        {QStringLiteral("short_name"), QStringLiteral("Kolbix")},
        {QStringLiteral("description"),
         QStringLiteral("Rokasgrāmata par darbu skolas ķīmijas laboratorijā")},
        {QStringLiteral("lang"), QStringLiteral("lv")},
        {QStringLiteral("dir"), QStringLiteral("ltr")},
        {QStringLiteral("id"), QStringLiteral("./")},
        {QStringLiteral("start_url"), QStringLiteral("index.html")},
        {QStringLiteral("scope"), QStringLiteral("./")},
        {QStringLiteral("display"), QStringLiteral("standalone")},
        {QStringLiteral("background_color"), ThemeColour},
        {QStringLiteral("theme_color"), ThemeColour},
        {QStringLiteral("icons"), icons},
    };
    writeFile(site, Manifest, QJsonDocument(manifest).toJson());

    // Every file the site holds, in a stable order, names the edition by its contents.
    QStringList files;
    for (QDirIterator it(site.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString name = site.relativeFilePath(it.next());
        if (name != Worker)
            files.append(name);
    }
    files.sort();
    QCryptographicHash edition(QCryptographicHash::Sha256);
    for (const QString &name : files) {
        edition.addData(name.toUtf8());
        edition.addData(QByteArrayView("\0", 1));
        QFile file(site.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw RuntimeError{err::PathFileAccessError,
                               QStringLiteral("Path/File access error: ") + file.fileName()};
        edition.addData(&file);
    }
    QJsonArray urls;
    for (const QString &name : files)
        urls.append(QString::fromUtf8(QUrl::toPercentEncoding(name, "/")));
    QByteArray worker = resource(QStringLiteral(":/web/sw.js"));
    worker.replace("@EDITION@", edition.result().toHex().left(16));
    worker.replace("@FILES@", QJsonDocument(urls).toJson(QJsonDocument::Compact));
    writeFile(site, Worker, worker);
}

} // namespace kolbix::web
