#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QuaZip;

namespace kolbix::workbook {

// The files inside a workbook's zip container, read one at a time.
class ZipReader {
public:
    // Throws error 53 when `path` is missing, 321 when it is no zip file.
    explicit ZipReader(const QString &path);
    ~ZipReader();
    Q_DISABLE_COPY_MOVE(ZipReader)

    bool contains(const QString &name) const;
    // The whole of the member `name`; error 321 naming the workbook when it is missing, damaged
    // or larger than a workbook's part can sensibly be.
    QByteArray read(const QString &name) const;

    [[noreturn]] void damaged(const QString &why) const;

private:
    QString m_path;
    std::unique_ptr<QuaZip> m_zip;
};

} // namespace kolbix::workbook
