// Lays the sample handbook beside the program at build time:
//   kolbix-handbook pictures HANDBOOK_DIR APP_DIR LIST...
//       renders every "OUTPUT  SVG  WIDTHxHEIGHT" line of the lists; the output's extension
//       (.gif or .jpg) picks the format
//   kolbix-handbook database OUTPUT SQL...
//       runs the SQL files, in the order given, into a fresh SQLite file
#include "gif_writer.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cstdio>
#include <memory>

namespace kolbix::handbook {

namespace {

// An error that stops the build, with what to print.
struct Failure {
    QString message;
};

[[noreturn]] void fail(const QString &message)
{
    throw Failure{message};
}

QImage render(const QString &svg, QSize size)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        fail(QStringLiteral("%1: not a readable SVG drawing").arg(svg));
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

void writeJpeg(const QImage &image, const QString &path)
{
    // JPEG has no transparency: the drawing lies on white paper.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    if (!writer.write(flat))
        fail(QStringLiteral("cannot write %1: %2").arg(path, writer.errorString()));
}

void renderList(const QString &listPath, const QDir &handbook, const QDir &app)
{
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("%1: %2").arg(listPath, list.errorString()));
    static const QRegularExpression entry(QStringLiteral(R"(^(\S+)\s+(\S+)\s+(\d+)x(\d+)$)"));
    int number = 0;
    while (!list.atEnd()) {
        ++number;
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto where = [&] { return QStringLiteral("%1:%2").arg(listPath).arg(number); };
        const QRegularExpressionMatch match = entry.match(line);
        if (!match.hasMatch())
            fail(QStringLiteral("%1: expected OUTPUT SVG WIDTHxHEIGHT, found '%2'")
                     .arg(where(), line));
        const QString output = app.filePath(match.captured(1));
        const QString svg = handbook.filePath(match.captured(2));
        const QSize size(match.captured(3).toInt(), match.captured(4).toInt());
        if (size.isEmpty())
            fail(QStringLiteral("%1: empty size").arg(where()));
        if (!QFileInfo::exists(svg))
            fail(QStringLiteral("%1: no drawing %2").arg(where(), svg));
        QDir().mkpath(QFileInfo(output).path());

        const QImage image = render(svg, size);
        const QString suffix = QFileInfo(output).suffix().toLower();
        if (suffix == u"gif") {
            if (const QString error = writeGif(image, output); !error.isEmpty())
                fail(error);
        } else if (suffix == u"jpg" || suffix == u"jpeg") {
            writeJpeg(image, output);
        } else {
            fail(QStringLiteral("%1: %2 is neither .gif nor .jpg").arg(where(), output));
        }
    }
}

void buildDatabase(const QString &output, const QStringList &sqlFiles)
{
    // Built beside the target and moved over it, so a failed build never leaves half a file.
    const QString building = output + QStringLiteral(".building");
    QFile::remove(building);
    sqlite3 *raw = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(building).constData(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    if (opened != SQLITE_OK)
        fail(QStringLiteral("%1: %2").arg(building, QString::fromUtf8(sqlite3_errmsg(raw))));

    for (const QString &sqlPath : sqlFiles) {
        QFile sql(sqlPath);
        if (!sql.open(QIODevice::ReadOnly))
            fail(QStringLiteral("%1: %2").arg(sqlPath, sql.errorString()));
        const QByteArray text = sql.readAll();
        char *error = nullptr;
        if (sqlite3_exec(db.get(), text.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const QString message = QString::fromUtf8(error);
            sqlite3_free(error);
            db.reset();
            QFile::remove(building);
            fail(QStringLiteral("%1: %2").arg(sqlPath, message));
        }
    }
    db.reset();
    QFile::remove(output);
    if (!QFile::rename(building, output))
        fail(QStringLiteral("cannot move %1 to %2").arg(building, output));
}

int run(const QStringList &args)
{
    if (args.size() >= 4 && args[1] == u"pictures") {
        const QDir handbook(args[2]);
        const QDir app(args[3]);
        for (const QString &list : args.mid(4))
            renderList(list, handbook, app);
        return 0;
    }
    if (args.size() >= 3 && args[1] == u"database") {
        buildDatabase(args[2], args.mid(3));
        return 0;
    }
    fail(QStringLiteral("usage: kolbix-handbook pictures HANDBOOK_DIR APP_DIR LIST...\n"
                        "       kolbix-handbook database OUTPUT SQL..."));
}

} // namespace

} // namespace kolbix::handbook

int main(int argc, char *argv[])
{
    const QGuiApplication app(argc, argv);
    try {
        return kolbix::handbook::run(QCoreApplication::arguments());
    } catch (const kolbix::handbook::Failure &failure) {
        std::fprintf(stderr, "kolbix-handbook: %s\n", qUtf8Printable(failure.message));
        return 1;
    }
}
