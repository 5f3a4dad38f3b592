// The handbook database: opening it and reading a whole table, for SQLite and for a legacy Jet
// file through the helper process, and a find over many records.

#include "bench.h"

#include "content/db/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

using kolbix::db::Database;

namespace {

constexpr int Rows = 10'000;

// A table of `Rows` records shaped like the vessels catalogue; only the last one holds "retorte".
void writeBigTable(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE trauki (Nosaukums TEXT, rus TEXT, eng TEXT, apraksts TEXT, "
                 "Picture TEXT, Picture2 TEXT); BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO trauki VALUES (?, 'Колба', 'flask', ?, 'k.gif', 'k.jpg')",
                       -1, &insert, nullptr);
    for (int row = 0; row < Rows; ++row) {
        const QByteArray name = (row == Rows - 1 ? QByteArray("Retorte ") : QByteArray("Kolba ")) +
                                QByteArray::number(row);
        const QByteArray text = QByteArray("Stikla trauks ķīmiskām reakcijām, ").repeated(4);
        sqlite3_bind_text(insert, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Opens the database, reads every field of every record of `table`, and closes it again.
qint64 readWhole(const QString &path, const QString &table)
{
    auto db = Database::openFile(path);
    auto rs = db->openRecordSet(table);
    const QStringList fields = rs->fieldNames();
    qint64 size = 0;
    for (; !rs->eof(); rs->moveNext()) {
        for (const QString &field : fields)
            size += rs->value(field).toString().size();
    }
    db->close();
    return size;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Database::setHelperDir(QStringLiteral(KOLBIX_APP_DIR));
    namespace bench = kolbix::bench;
    bench::announce(4);

    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.mdb"));
    writeBigTable(big);
    bench::print(bench::measure(QStringLiteral("database: open SQLite and read 10,000 records"), 20,
                                [&] { readWhole(big, QStringLiteral("trauki")); }));

    bench::Figure sample = bench::measure(
        QStringLiteral("database: open the sample handbook and read trauki"), 50, [&] {
            readWhole(QDir(QStringLiteral(KOLBIX_APP_DIR)).filePath(QStringLiteral("db.mdb")),
                      QStringLiteral("trauki"));
        });
    sample.aimMs = 5;
    bench::print(sample);

    auto db = Database::openFile(big);
    auto rs = db->openRecordSet(QStringLiteral("trauki"));
    bench::print(bench::measure(QStringLiteral("database: find over 10,000 records"), 20, [&] {
        rs->findFirst(QStringLiteral("Nosaukums like '*RETORTE*'"));
    }));

    // The same 10,000 records written as Jet 4 by the project's own writer, next to mdb-export
    // on the same file. Each run times both, one right after the other, so that other work on
    // the machine weighs on both alike.
    const QString legacy = dir.filePath(QStringLiteral("big-jet4.mdb"));
    QProcess writer;
    writer.start(QStringLiteral("python3"), {QStringLiteral(KOLBIX_JET_WRITER), big, legacy});
    if (!writer.waitForFinished(120'000) || writer.exitCode() != 0) {
        qCritical("the Jet writer failed: %s", writer.readAllStandardError().constData());
        return 1;
    }
    const auto ours = [&] { readWhole(legacy, QStringLiteral("trauki")); };
    // A peer that fails is fast, and its ratio would be a wrong figure.
    const auto peer = [&] {
        QProcess process;
        process.start(QStringLiteral("mdb-export"), {legacy, QStringLiteral("trauki")});
        const bool finished = process.waitForFinished(120'000);
        const QByteArray csv = process.readAllStandardOutput();
        if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
            csv.count('\n') <= Rows) {
            std::fprintf(stderr, "mdb-export failed (%s, status %d, %lld lines): %s\n",
                         qPrintable(process.errorString()), process.exitCode(),
                         static_cast<long long>(csv.count('\n')),
                         process.readAllStandardError().constData());
            std::exit(1);
        }
    };
    ours();
    peer();
    std::vector<double> oursMs, peerMs;
    for (int run = 0; run < 21; ++run) {
        QElapsedTimer timer;
        timer.start();
        ours();
        oursMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.start();
        peer();
        peerMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(oursMs.begin(), oursMs.end());
    std::sort(peerMs.begin(), peerMs.end());
    bench::Figure jet;
    jet.name = QStringLiteral("database: open a Jet 4 file and read 10,000 records");
    jet.medianMs = oursMs[oursMs.size() / 2];
    jet.minMs = oursMs.front();
    jet.maxMs = oursMs.back();
    jet.peer = QStringLiteral("mdb-export");
    jet.ratio = jet.medianMs / peerMs[peerMs.size() / 2];
    jet.peakRssMb = bench::peakRssMb();
    bench::print(jet);
    return 0;
}
