#include "content/rtf/rtf_reader.h"

#include "content/rtf/document_builder.h"
#include "content/rtf/parser.h"
#include "content/runtime_error.h"

#include <QFile>
#include <QFileInfo>

namespace kolbix::rtf {

namespace {

void build(QByteArrayView rtf, QTextDocument &document)
{
    Tables tables;
    DocumentBuilder builder(document, tables);
    parse(rtf, tables, builder);
}

QByteArray readRtf(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        throw RuntimeError(
            err::FileNotFound,
            QStringLiteral("File not found: '%1' names a folder, not a document").arg(path));
    if (!info.exists())
        throw RuntimeError(err::FileNotFound, QStringLiteral("File not found: '%1'").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(
            err::PathFileAccessError,
            QStringLiteral("Path/File access error: '%1' (%2)").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw RuntimeError(
            err::PathFileAccessError,
            QStringLiteral("Path/File access error: '%1' (%2)").arg(path, file.errorString()));
    if (!looksLikeRtf(bytes))
        throw RuntimeError(
            err::InvalidFileFormat,
            QStringLiteral("Invalid file format: '%1' is not an RTF document").arg(path));
    return bytes;
}

// Collects the text alone, for those who search a document rather than show it.
class TextSink final : public Sink {
public:
    QString words;

    void text(QStringView run, const CharFormat &) override { words.append(run); }
    void picture(const Picture &, const CharFormat &) override {}
    void paragraph(const ParagraphFormat &, const CharFormat &) override { words.append(u'\n'); }
    void cell(const ParagraphFormat &, const CharFormat &) override { words.append(u'\t'); }
    void row(const RowFormat &) override { words.append(u'\n'); }
    void finish(const ParagraphFormat &, const CharFormat &) override {}
};

} // namespace

std::unique_ptr<QTextDocument> readBytes(QByteArrayView rtf)
{
    auto document = std::make_unique<QTextDocument>();
    build(rtf, *document);
    return document;
}

std::unique_ptr<QTextDocument> readFile(const QString &path)
{
    return readBytes(readRtf(path));
}

void readFile(const QString &path, QTextDocument &document)
{
    const QByteArray rtf = readRtf(path);
    document.clear();
    build(rtf, document);
}

QString readText(const QString &path)
{
    Tables tables;
    TextSink sink;
    parse(readRtf(path), tables, sink);
    return std::move(sink.words);
}

} // namespace kolbix::rtf
