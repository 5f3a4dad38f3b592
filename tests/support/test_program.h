#pragma once

#include "shell/program.h"
#include "support/fixtures.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <vector>

namespace kolbix::test {

// The program over a fresh temporary content root, with the ending and the run-time error
// message replaced by recorders: a test sees what would have ended the program instead of
// exiting or blocking on a message box.
struct TestProgram {
    TestProgram();
    // Over an existing content folder, such as the sample handbook laid out in the build.
    explicit TestProgram(const QString &contentRoot);
    ~TestProgram();

    QString root() const { return program.content().dir(); }
    // Writes `bytes` to `relative` (forward slashes) under the root, creating folders.
    void write(const QString &relative, const QByteArray &bytes) const;

    // Destroys the windows that were unloaded (they go at the next turn of the event loop).
    static void flushDeletes();

    QTemporaryDir dir;
    Program program;
    std::vector<int> endings;
    std::vector<RuntimeError> errors;
};

// A pointer move at `pos` of `window`, delivered as the window system would: to the control
// under the pointer, or to the window's own surface where there is none.
void pointAt(QWidget *window, QPoint pos);

} // namespace kolbix::test
