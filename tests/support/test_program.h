#pragma once

#include "shell/program.h"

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

// The third-party conformance files: ../shared/fixtures beside the repository, or the folder
// the KOLBIX_FIXTURES_DIR cache variable names. Tests that need them begin with
// KOLBIX_REQUIRE_FIXTURES().
QString fixturesDir();
// Empty when the conformance files are there; otherwise why a test that needs them cannot run.
QString missingFixtures();
// The folder the build lays the program and the sample handbook in.
QString sampleHandbookDir();
// Copies the sample handbook (db.mdb, its word list, dati and Bildes, without the program)
// into `to`.
void copySampleHandbook(const QString &to);

} // namespace kolbix::test

// Skips the test, naming the missing folder, when the conformance files are absent: a clone of
// the repository alone still runs everything else. Under CI (the variable CI set) their absence
// fails the test instead, so a conformance run cannot pass by skipping.
#define KOLBIX_REQUIRE_FIXTURES()                                                                  \
    do {                                                                                           \
        if (const QString why = kolbix::test::missingFixtures(); !why.isEmpty()) {                 \
            if (qEnvironmentVariableIsSet("CI"))                                                   \
                QFAIL(qPrintable(why));                                                            \
            QSKIP(qPrintable(why));                                                                \
        }                                                                                          \
    } while (false)

// The same in a _data function, after its columns, where a failure would end the whole test
// program: without the conformance files, one row stands for the cases that need them, and
// KOLBIX_REQUIRE_FIXTURES() at the start of the test function fails or skips that row alone.
#define KOLBIX_FIXTURE_ROWS()                                                                      \
    do {                                                                                           \
        if (!kolbix::test::missingFixtures().isEmpty()) {                                          \
            QTest::newRow("needs the conformance files");                                          \
            return;                                                                                \
        }                                                                                          \
    } while (false)
