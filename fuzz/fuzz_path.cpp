// The case-insensitive path mapping on arbitrary text over a small tree of folders and files.
// Whatever the text, the result lies under the root as written, names the same components
// (only their letter case may change), and keeps a trailing separator; and pathInside()
// keeps to the root.
#include "content/content_root.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

const QTemporaryDir &tree()
{
    static const auto dir = [] {
        auto made = std::make_unique<QTemporaryDir>();
        const QDir root(made->path());
        for (const char *folder : {"Bildes/Trauki", "Bildes/P_Trauki", "dati", "Ää/ŠŪ"})
            root.mkpath(QString::fromUtf8(folder));
        for (const char *file : {"Bildes/Trauki/vargls.gif", "Bildes/Trauki/VARGLS.GIF",
                                 "dati/1.rtf", "Ää/ŠŪ/ķ.jpg", "db.mdb"}) {
            QFile out(root.filePath(QString::fromUtf8(file)));
            if (!out.open(QIODevice::WriteOnly))
                std::abort();
        }
        return made;
    }();
    return *dir;
}

// The components of `path` with no empty ones, separated by '/'.
QString components(QString path)
{
    path.replace(u'\\', u'/');
    return path.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // A field never holds a NUL; the file system could not be asked about one.
    if (input.contains(QChar(0)))
        return 0;
    const QString root = tree().path();
    const QString mapped = kolbix::resolveCaseInsensitive(root, input);

    if (!mapped.startsWith(root))
        std::abort();
    if (components(mapped.mid(root.size())).compare(components(input), Qt::CaseInsensitive) != 0)
        std::abort();
    const bool trailing = input.endsWith(u'/') || input.endsWith(u'\\');
    if (trailing && !mapped.endsWith(u'/'))
        std::abort();

    // The content root joins a literal and a field with nothing between them.
    const qsizetype cut = input.size() / 2;
    const kolbix::ContentRoot content(root);
    const QStringView literal = QStringView(input).left(cut);
    const QStringView field = QStringView(input).mid(cut);
    if (content.path(literal, field) != mapped)
        std::abort();

    // The tree has no links, so where a name leads is decided by its text alone: one that
    // never climbs and is not absolute stays inside, and whatever pathInside() gives does.
    const std::optional<QString> inside = content.pathInside(literal, field);
    const QString cleaned = inside ? QDir::cleanPath(*inside) : QString();
    if (inside && *inside != mapped)
        std::abort();
    if (inside && cleaned != QDir::cleanPath(root) &&
        !cleaned.startsWith(QDir::cleanPath(root) + u'/'))
        std::abort();
    const bool climbs = components(input).split(u'/').contains(QStringLiteral(".."));
    const bool absolute = field.startsWith(u'/') || field.startsWith(u'\\') ||
                          (field.size() >= 2 && field[1] == u':');
    if (!climbs && !absolute && !inside)
        std::abort();
    return 0;
}
