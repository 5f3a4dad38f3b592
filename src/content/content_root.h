#pragma once

#include <QString>

#include <optional>

namespace kolbix {

// The folder the handbook's documents and pictures lie under: the executable's own folder in
// the program, a temporary folder in tests.
//
// Content paths are written as the handbook has always named them, with backslashes
// ("\Bildes\Trauki\" + a file name from the database), and in whatever letter case the
// writer used. path() joins them exactly as written and finds each component on disk without
// regard to case, reading the folders afresh every time.
class ContentRoot {
public:
    explicit ContentRoot(QString dir);

    // The folder of the running executable.
    static ContentRoot applicationDir();

    const QString &dir() const { return m_dir; }

    // The root, then `literal` (which begins with a backslash), then `field` appended unchanged:
    // nothing is added or trimmed at the joins. The result is a native path; components that
    // exist in another letter case are replaced by their names on disk, the rest are kept
    // as written so that a message can name what is missing. A path that ends in a separator
    // (an empty field) names the folder itself.
    QString path(QStringView literal, QStringView field = {}) const;

    // path(), or nothing when the name leads outside the root, which a handbook from elsewhere
    // may try: a field that is an absolute path or begins with a drive letter, components that
    // climb above the root, or a symbolic link on the way that points out of it. The writers
    // and the check use this; the windows keep opening what path() names.
    std::optional<QString> pathInside(QStringView literal, QStringView field = {}) const;

private:
    QString m_dir;
};

// Maps `relative` (components separated by '\' or '/') under `base` onto the file system,
// matching each component without regard to letter case.
QString resolveCaseInsensitive(const QString &base, QStringView relative);

// Whether `path` lies inside the folder `root` (or is it), both as written and with every
// symbolic link of the part that exists followed.
bool liesInside(const QString &root, const QString &path);

} // namespace kolbix
