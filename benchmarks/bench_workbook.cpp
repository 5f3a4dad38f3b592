// Export to a workbook and import from it, as a teacher runs them: the built kolbix-content on
// the sample handbook and on one of 10,000 vessels, timed as whole processes, with the largest
// resident memory any of them reached.

#include "bench.h"
#include "support/test_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

using namespace kolbix::bench;

namespace {

constexpr int Vessels = 10'000;

// The sample's vessels repeated, each copy under a name of its own, up to `count` rows.
bool growVessels(const QString &database, int count)
{
    sqlite3 *db = nullptr;
    const bool opened = sqlite3_open(database.toUtf8().constData(), &db) == SQLITE_OK;
    const QByteArray sql =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < %1) "
                       "INSERT INTO trauki SELECT Nosaukums || ' ' || i, rus, eng, "
                       "apraksts, Picture, Picture2 FROM n, trauki "
                       "LIMIT %1 - (SELECT count(*) FROM trauki)")
            .arg(count)
            .toUtf8();
    const bool grown =
        opened && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return grown;
}

bool runTool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(KOLBIX_APP_DIR "/kolbix-content"), arguments);
    if (!process.waitForFinished(120'000) || process.exitCode() != 0) {
        std::fprintf(stderr, "kolbix-content %s failed:\n%s%s\n", qPrintable(arguments.join(u' ')),
                     process.readAllStandardOutput().constData(),
                     process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Times export and import of the handbook in `dir`; false when a run fails.
bool exportAndImport(const QString &label, const QString &dir, int runs, double aimMs)
{
    const QString file = dir + QStringLiteral("/../") + label + QStringLiteral(".ods");
    bool ok = true;
    Figure exported = measure(QStringLiteral("workbook: export of ") + label, runs, [&] {
        ok = runTool({QStringLiteral("export"), dir, file}) && ok;
    });
    Figure imported = measure(QStringLiteral("workbook: import of ") + label, runs, [&] {
        ok = runTool({QStringLiteral("import"), file, dir}) && ok;
    });
    if (!ok)
        return false;
    exported.aimMs = aimMs;
    imported.aimMs = aimMs;
    print(exported);
    print(imported);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    announce(5);
    QTemporaryDir dir;
    const QString sample = dir.filePath(QStringLiteral("sample"));
    const QString large = dir.filePath(QStringLiteral("large"));
    for (const QString &folder : {sample, large}) {
        QDir().mkpath(folder);
        kolbix::test::copySampleHandbook(folder);
    }
    if (!growVessels(large + QStringLiteral("/db.mdb"), Vessels))
        return 1;
    if (!exportAndImport(QStringLiteral("the sample"), sample, 10, 1000) ||
        !exportAndImport(QStringLiteral("10,000 vessels"), large, 3, 5000))
        return 1;

    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    Figure memory;
    memory.name = QStringLiteral("workbook: peak memory of export and import, 10,000 vessels");
    memory.timed = false;
    memory.peakRssMb = double(usage.ru_maxrss) / 1024.0;
    print(memory);
    return 0;
}
