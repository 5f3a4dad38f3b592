#pragma once

#include "content/content_root.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kolbix::test {

// A fresh temporary content root, for the layers below the windows.
struct TemporaryContent {
    TemporaryContent();

    // Writes `bytes` to `relative` (forward slashes) under the root, creating folders.
    void write(const QString &relative, const QByteArray &bytes) const;

    QTemporaryDir dir;
    ContentRoot content;
};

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
