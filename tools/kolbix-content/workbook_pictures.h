#pragma once

#include "content/content_root.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace kolbix::tool {

// The pictures a workbook's cells name. A name is looked for among the handbook's pictures
// first; a teacher's new picture (a phone's photo, a drawing) lies beside the workbook and is
// brought in: turned upright, made no larger than the window shows it, saved as JPEG (a
// photo) or GIF (a drawing of few colours, or with transparency) under a name in the
// handbook's style.
class PictureIntake {
public:
    PictureIntake(const QString &handbookDir, const QString &workbookDir);

    struct Answer {
        QString name;    // the name the cell is to hold
        QString problem; // what is wrong, in the teacher's words; empty when nothing is
    };
    // The picture `name` for the folder `folder` (a content literal: "\Bildes\Trauki\").
    Answer take(const QString &folder, const QString &name);

    // Writes the pictures brought in into the handbook's folders; returns the files written.
    // Throws a RuntimeError when one cannot be written.
    QStringList write() const;

private:
    struct Brought {
        QString folder;
        QString name;
        QImage image;
        bool drawing = false;
    };
    std::optional<Brought> prepare(const QString &folder, const QString &path, const QString &name,
                                   QString &problem);
    QString freeName(const QString &folder, const QString &base, const QString &extension) const;

    ContentRoot m_handbook;
    QString m_workbookDir;
    // By folder and source file: a picture named twice is brought in once.
    QHash<QString, Brought> m_brought;
    // Folder and name of the handbook's pictures found so far.
    QSet<QString> m_inHandbook;
};

// `name` in the handbook's style: lower case, no diacritics, an underscore for each run of
// blanks and other characters that are not letters or digits.
QString handbookStyleName(const QString &name);

// The size a picture in `folder` is shown at: the window's picture box, or for an enlarged
// picture the largest the viewer shows on a 1024 x 768 screen.
QSize pictureBox(const QString &folder);

} // namespace kolbix::tool
