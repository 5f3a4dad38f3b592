/*
 * Settles each picture a workbook cell names: a name is rejected if it leads out of the workbook's
 * folder, accepted as is when the handbook already has that file, and otherwise read from beside
 * the workbook, shrunk to its folder's box, classed as drawing or photo and given a free
 * handbook-style name. PictureIntake::take answers cell by cell and holds the prepared images in
 * memory, keyed by folder and canonical source path. PictureIntake::write, called after every
 * take, saves them all as GIF or JPEG.
 */
#include "workbook_pictures.h"

#include "content/runtime_error.h"
#include "gif_writer.h"
#include "handbook/tables.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

namespace kolbix::tool {

namespace {

using namespace Qt::StringLiterals;

// More than a phone's camera takes; decoding more would take hundreds of megabytes.
constexpr qint64 LargestPicture = 50'000'000;
// A picture of no more colours than a GIF's palette is a drawing.
constexpr int DrawingColours = 256;

// Any pixel that is not fully opaque makes a drawing at once, since only GIF keeps transparency.
// Otherwise it counts distinct colours and stops at the 257th. The scan lines are read as QRgb, so
// the image must already be a 32-bit format, which prepare ensures.
bool isDrawing(const QImage &image)
{
    if (image.hasAlphaChannel())
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(line[x]) < 255)
                    return true;
        }
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(line[x]);
            if (colours.size() > DrawingColours)
                return false;
        }
    }
    return true;
}

// A name that leads out of the folder it is looked up in.
bool leadsOut(const QString &name)
{
    // "/a.png", "\a.png" and a drive letter such as "C:a.png" all count as leading out.
    if (QDir::isAbsolutePath(name) || name.startsWith(u'\\') ||
        (name.size() > 1 && name[1] == u':'))
        return true;
    // Both slash kinds are split on, so "x\..\y" and "x/../y" are both caught.
    const QStringList parts = QString(name).replace(u'\\', u'/').split(u'/');
    return parts.contains(u".."_s);
}

} // namespace

QString handbookStyleName(const QString &name)
{
    QString result;
    bool gap = false;
    // NFKD splits a letter such as "Ū" into "U" and a combining mark, and the mark is dropped, so
    // "Ūdens Trauks!" becomes "udens_trauks".
    for (const QChar c : name.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const QChar lower = c.toLower();
        if ((lower >= u'a' && lower <= u'z') || (lower >= u'0' && lower <= u'9') || lower == u'-') {
            // An underscore is added only before a kept character, so leading and trailing runs
            // leave none.
            if (gap && !result.isEmpty())
                result += u'_';
            gap = false;
            result += lower;
        } else {
            gap = true;
        }
    }
    // A name with nothing left to keep falls back to a fixed default.
    return result.isEmpty() ? u"attels"_s : result;
}

QSize pictureBox(const QString &folder)
{
    if (folder == QStringView(handbook::EnlargedVesselPictures))
        return {1024, 768 - 31}; // the viewer's frame takes 465 twips of the height
    if (folder == QStringView(handbook::SymbolPictures))
        return {32, 32};
    // Any other folder gets the window's picture box.
    return {159, 158};
}

PictureIntake::PictureIntake(const QString &handbookDir, const QString &workbookDir)
    : m_handbook(handbookDir)
    , m_workbookDir(QFileInfo(workbookDir).canonicalFilePath())
{
}

PictureIntake::Answer PictureIntake::take(const QString &folder, const QString &name)
{
    if (leadsOut(name))
        return {name, u"attēla nosaukums „%1” norāda ārpus darbgrāmatas mapes. Ieliec attēlu "
                      u"blakus darbgrāmatai un ieraksti šūnā tikai faila nosaukumu."_s.arg(name)};
    // Every row of a long catalogue may name one of a few pictures.
    const QString named = folder + u'\n' + name;
    if (m_inHandbook.contains(named))
        return {name, {}};
    if (QFileInfo(m_handbook.path(folder, name)).isFile()) {
        m_inHandbook.insert(named);
        return {name, {}};
    }

    const QString beside = resolveCaseInsensitive(m_workbookDir, name);
    const QFileInfo file(beside);
    // Strips the literal's first and last backslash for the message: "\Bildes\Trauki\" gives
    // "Bildes\Trauki".
    const QString folderName = QString(folder).mid(1).chopped(1);
    if (!file.exists())
        return {name, u"attēls „%1” nav ne mapē %2, ne blakus darbgrāmatai. Ieliec attēlu "
                      u"blakus darbgrāmatai vai izlabo tā nosaukumu šūnā."_s.arg(name, folderName)};
    // The canonical path resolves links, so a file that only seems to lie beside the workbook is
    // still refused.
    if (!file.canonicalFilePath().startsWith(m_workbookDir + u'/'))
        return {name, u"attēla nosaukums „%1” norāda ārpus darbgrāmatas mapes. Ieliec attēlu "
                      u"blakus darbgrāmatai un ieraksti šūnā tikai faila nosaukumu."_s.arg(name)};

    const QString key = folder + u'\n' + file.canonicalFilePath();
    // The same source file named again in this folder gets the name it was first given, not the
    // cell's text.
    if (const auto found = m_brought.constFind(key); found != m_brought.cend())
        return {found->name, {}};
    QString problem;
    std::optional<Brought> brought = prepare(folder, file.canonicalFilePath(), name, problem);
    if (!brought)
        return {name, problem};
    const QString newName = brought->name;
    m_brought.emplace(key, std::move(*brought));
    return {newName, {}};
}

std::optional<PictureIntake::Brought> PictureIntake::prepare(const QString &folder,
                                                             const QString &path,
                                                             const QString &name, QString &problem)
{
    QImageReader reader(path);
    reader.setAutoTransform(true); // a phone keeps its photos sideways and says so in EXIF
    const QSize size = reader.size();
    // Checked from the header before decoding. A reader that cannot tell the size reads on. The
    // qint64 product keeps 50000 × 50000 from overflowing int.
    if (size.isValid() && qint64(size.width()) * size.height() > LargestPicture) {
        problem = u"attēls „%1” ir pārāk liels (%2 × %3 punktu, vairāk nekā 50 megapikseļu). "
                  u"Samazini to attēlu programmā un saglabā vēlreiz."_s.arg(name)
                      .arg(size.width())
                      .arg(size.height());
        return std::nullopt;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        problem = u"attēlu „%1” nevar nolasīt: tas ir bojāts vai nav PNG, JPEG vai GIF attēls. "
                  u"Atver to attēlu programmā un saglabā vēlreiz kā JPEG vai PNG."_s.arg(name);
        return std::nullopt;
    }
    const QSize box = pictureBox(folder);
    // Only shrinks, keeping proportions: 4000 × 3000 into 159 × 158 becomes 159 × 119.
    if (image.width() > box.width() || image.height() > box.height())
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // isDrawing reads pixels as 32-bit QRgb, so the image is brought to a 32-bit format first.
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                          : QImage::Format_RGB32);
    Brought brought{folder, {}, std::move(image)};
    brought.drawing = isDrawing(brought.image);
    // The base comes from the file on disk, not from the cell's text.
    brought.name = freeName(folder, handbookStyleName(QFileInfo(path).completeBaseName()),
                            brought.drawing ? u".gif"_s : u".jpg"_s);
    return brought;
}

// A name no file of the handbook's folder has and no other picture brought in takes.
QString PictureIntake::freeName(const QString &folder, const QString &base,
                                const QString &extension) const
{
    for (int n = 1;; ++n) {
        // Tries "base.ext", then "base_2.ext", "base_3.ext" and so on.
        QString name = n == 1 ? base + extension : u"%1_%2%3"_s.arg(base).arg(n).arg(extension);
        const bool taken =
            QFileInfo::exists(m_handbook.path(folder, name)) ||
            std::any_of(m_brought.cbegin(), m_brought.cend(), [&](const Brought &b) {
                // Compared without case, so "a.jpg" and "A.JPG" in one folder count as the same
                // name.
                return b.folder == folder && b.name.compare(name, Qt::CaseInsensitive) == 0;
            });
        if (!taken)
            return name;
    }
}

QStringList PictureIntake::write() const
{
    QStringList written;
    // QHash order is arbitrary. The first failure throws, and files written before it stay on
    // disk.
    for (const Brought &brought : m_brought) {
        const QString dir = m_handbook.path(brought.folder);
        if (!QDir().mkpath(dir))
            throw RuntimeError(err::PathFileAccessError,
                               u"Path/File access error: '%1' cannot be made."_s.arg(dir));
        const QString path = QDir(dir).filePath(brought.name);
        QString error;
        if (brought.drawing)
            error = handbook::writeGif(brought.image, path);
        else if (!brought.image.save(path, "JPEG", 90))
            error = u"cannot be written"_s;
        if (!error.isEmpty())
            throw RuntimeError(err::PathFileAccessError,
                               u"Path/File access error: '%1': %2."_s.arg(path, error));
        written << path;
    }
    return written;
}

} // namespace kolbix::tool
