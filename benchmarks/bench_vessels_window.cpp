// Opening the vessels catalogue (database, list, first record), choosing an entry and opening
// the picture viewer, on the sample handbook and on a generated catalogue of 10,000 records.

#include "bench.h"

#include "app/windows.h"
#include "sections/catalogue/simple_combo_box.h"
#include "sections/catalogue/vessels_window.h"
#include "shell/form_window.h"
#include "shell/picture_viewer.h"
#include "shell/program.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

using namespace kolbix;

namespace {

[[noreturn]] void fail(const QString &why)
{
    std::fprintf(stderr, "bench_vessels_window: %s\n", qUtf8Printable(why));
    std::exit(1);
}

// Records alike but for their names and texts, all showing one picture pair of the sample's
// sizes, as a large real catalogue would.
void writeCatalogue(const QString &root, int records)
{
    QDir(root).mkpath(QStringLiteral("Bildes/Trauki"));
    QDir(root).mkpath(QStringLiteral("Bildes/P_Trauki"));
    QImage picture(159, 158, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QImage enlarged(480, 478, QImage::Format_RGB32);
    enlarged.fill(Qt::darkCyan);
    if (!picture.save(root + QStringLiteral("/Bildes/Trauki/trauks.png")) ||
        !enlarged.save(root + QStringLiteral("/Bildes/P_Trauki/trauks.jpg")))
        fail(QStringLiteral("cannot write the pictures"));

    sqlite3 *db = nullptr;
    const QByteArray path = (root + QStringLiteral("/db.mdb")).toUtf8();
    if (sqlite3_open(path.constData(), &db) != SQLITE_OK)
        fail(QStringLiteral("cannot create %1").arg(QString::fromUtf8(path)));
    QString sql =
        QStringLiteral("BEGIN; CREATE TABLE trauki (Nosaukums TEXT NOT NULL, rus TEXT NOT NULL, "
                       "eng TEXT NOT NULL, apraksts TEXT NOT NULL, Picture TEXT, Picture2 TEXT);");
    for (int i = 0; i < records; ++i)
        sql += QStringLiteral("INSERT INTO trauki VALUES ('Trauks %1', 'Сосуд %1', 'Vessel %1', "
                              "'Apraksts %1: stikla trauks ar snīpi šķidrumu pārliešanai.', "
                              "'trauks.png', 'trauks.jpg');")
                   .arg(i);
    sql += QStringLiteral("COMMIT;");
    const bool ok =
        sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!ok)
        fail(QStringLiteral("cannot fill %1").arg(QString::fromUtf8(path)));
}

void run(const QString &label, const QString &root, double openAimMs)
{
    // db.mdb is looked for in the current directory first.
    QDir::setCurrent(root);
    Program program{ContentRoot(root)};
    registerWindows(program);
    program.setEnding([](int status) { std::exit(status); });
    program.setErrorReporter([](const RuntimeError &error) { fail(Program::errorText(error)); });
    const QString form2 = QStringLiteral("Form2");
    // As the event loop would: deliver what the handler posted, then paint the window.
    QImage screen(NotebookWindow::ClientSize, QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&] {
        QCoreApplication::processEvents();
        if (QWidget *window = program.find(form2))
            window->render(&screen);
    };

    bench::Figure open = bench::measure(
        QStringLiteral("vessels: open Form2, painted, and back, %1").arg(label), 30, [&] {
            program.guard([&] { program.show(form2); });
            paint();
            program.unload(form2);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
    open.aimMs = openAimMs;
    open.peakRssMb = bench::peakRssMb();
    bench::print(open);

    program.guard([&] { program.show(form2); });
    auto *window = program.find<VesselsWindow>(form2);
    if (!window)
        fail(QStringLiteral("Form2 did not open"));
    {
        // The last entry: the longest move through the record set.
        const QSignalBlocker quiet(window->cmb->listBox());
        window->cmb->listBox()->setCurrentRow(window->cmb->listCount() - 1);
    }
    bench::Figure choose =
        bench::measure(QStringLiteral("vessels: cmb_Click, painted, %1").arg(label), 100, [&] {
            program.guard([&] { window->cmb_Click(); });
            paint();
        });
    choose.aimMs = 1000.0 / 60;
    bench::print(choose);

    // The viewer is modal: once its loop runs, it is painted as the user sees it and closed.
    QImage viewerScreen;
    bench::Figure viewer = bench::measure(
        QStringLiteral("vessels: picture viewer opened, painted and closed, %1").arg(label), 30,
        [&] {
            QTimer::singleShot(0, [&] {
                auto *shown = program.find<PictureViewer>(QStringLiteral("Form9"));
                if (!shown)
                    fail(QStringLiteral("Form9 did not open"));
                viewerScreen = shown->grab().toImage();
                shown->close();
            });
            program.guard([&] { window->pict2_Click(); });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
    if (viewerScreen.isNull())
        fail(QStringLiteral("the picture viewer showed nothing"));
    viewer.aimMs = 1000.0 / 60;
    bench::print(viewer);
    program.unload(form2);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kolbix::bench::announce(6);

    run(QStringLiteral("sample handbook"), QStringLiteral(KOLBIX_APP_DIR), 1000.0 / 60);

    QTemporaryDir generated;
    writeCatalogue(generated.path(), 10000);
    run(QStringLiteral("10,000 records"), generated.path(), 100);
    return 0;
}
