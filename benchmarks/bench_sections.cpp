// The handlers a user triggers most, timed in-process on the sample handbook: opening each
// section from the main window and going back, the rules book's page turn and contents jump
// (also in a generated book of 10,000 spreads), choosing a method or a topic, and memory over
// many visits.
#include "bench.h"

#include "app/windows.h"
#include "content/db/database.h"
#include "sections/catalogue/methods_window.h"
#include "sections/rules/rules_book_window.h"
#include "sections/rules/topic_list_window.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/main_window.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/program.h"
#include "shell/window_button.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

using namespace kolbix;
using namespace kolbix::bench;

namespace {

const char16_t *const SectionNames[] = {u"vessels", u"methods",   u"rules book",
                                        u"symbols", u"first aid", u"non-serious chemistry",
                                        u"about"};

// The program over `root`; any run-time error ends the benchmark with the message.
struct Handbook {
    explicit Handbook(const QString &root)
        : program(ContentRoot(root))
    {
        registerWindows(program);
        program.setErrorReporter([](const RuntimeError &error) {
            std::fprintf(stderr, "%s\n", qPrintable(Program::errorText(error)));
            std::exit(1);
        });
        program.setEnding([](int status) { std::exit(status); });
        program.show(QStringLiteral("Form1"));
        main = program.find<MainWindow>(QStringLiteral("Form1"));
    }

    NotebookWindow *section(int index) const
    {
        return program.find<NotebookWindow>(QString::fromUtf16(MainWindow::Menu[index].window));
    }
    // Each step ends with the window on screen painted, as the user would see it.
    void open(int index)
    {
        main->bt_Click(index);
        paint(section(index));
    }
    void back(int index)
    {
        section(index)->cmd_Click(0);
        paint(main);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // As the event loop would: deliver what showing and hiding posted, then paint.
    void paint(QWidget *window)
    {
        QCoreApplication::processEvents();
        window->render(&screen);
    }

    QImage screen{NotebookWindow::ClientSize, QImage::Format_ARGB32_Premultiplied};

    Program program;
    MainWindow *main = nullptr;
};

Figure aimed(Figure figure)
{
    figure.aimMs = OneFrameMs;
    return figure;
}

void rulesBook(Handbook &handbook, const QString &label)
{
    handbook.open(2);
    auto *book = handbook.program.find<RulesBookWindow>(QStringLiteral("Form4"));
    print(aimed(measureStep(
        QStringLiteral("rules book: page turn (%1)").arg(label), 200,
        [&] {
            book->nav_Click(1);
            handbook.paint(book);
        },
        [&] { book->nav_Click(0); })));
    print(aimed(measureStep(
        QStringLiteral("rules book: contents jump (%1)").arg(label), 200,
        [&] {
            book->cmd_Click(3);
            book->sad_Click(3);
            handbook.paint(book);
        },
        // The jump finds its spread from the first record whatever is on show: nothing to undo.
        [] {})));
    handbook.back(2);
}

// Times `choose(i)` on every item of a list in turn, then on the dearest item alone. Nothing is
// cached, so each choice reads its files from disk again.
void choices(const QString &section, const QString &handler, int items,
             const std::function<QString(int)> &name, const std::function<void(int)> &choose)
{
    const QString figure = section + QStringLiteral(": ") + handler;
    int next = 0;
    print(aimed(measure(QStringLiteral("%1, each of the %2 in turn").arg(figure).arg(items),
                        20 * items, [&] { choose(next++ % items); })));
    int dearest = 0;
    double slowest = 0;
    for (int i = 0; i < items; ++i) {
        const double median = measure(QString(), 15, [&] { choose(i); }).medianMs;
        if (median > slowest) {
            slowest = median;
            dearest = i;
        }
    }
    print(aimed(measure(QStringLiteral("%1, the dearest (%2)").arg(figure, name(dearest)), 100,
                        [&] { choose(dearest); })));
}

void methods(Handbook &handbook)
{
    handbook.open(1);
    auto *form3 = handbook.program.find<MethodsWindow>(QStringLiteral("Form3"));
    // A row chosen as an arrow key does: the list reports the choice and cmb_Click loads the
    // row. The choice is cleared first, so that the same row can be chosen again.
    choices(
        QStringLiteral("methods"), QStringLiteral("cmb_Click"), form3->cmb->count(),
        [&](int row) { return form3->cmb->item(row)->text(); },
        [&](int row) {
            form3->cmb->clearSelection();
            form3->cmb->setCurrentRow(row);
            handbook.paint(form3);
        });
    handbook.back(1);
}

void topics(Handbook &handbook, int index)
{
    handbook.open(index);
    auto *form = qobject_cast<TopicListWindow *>(handbook.section(index));
    choices(
        QString::fromUtf16(SectionNames[index]), QStringLiteral("sad_Click"), int(form->sad.size()),
        [&](int i) { return form->sad[i]->text(); },
        [&](int i) {
            handbook.program.guard([&] { form->sad_Click(i); });
            handbook.paint(form);
        });
    handbook.back(index);
}

// A book of `spreads` spreads whose last section begins on the last spread, so that the
// contents jump reads the whole table.
void writeBook(const QString &path, int spreads)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE noteikumi (ID INTEGER, L TEXT, R TEXT, saturs TEXT); BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO noteikumi VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
    const QByteArray page =
        QStringLiteral("Drošības noteikums, kas jāievēro ikvienam laboratorijā. ")
            .repeated(8)
            .toUtf8();
    const QByteArray heading =
        QStringLiteral("DROŠĪBAS PASĀKUMI, STRĀDĀJOT AR SILDIERĪCĒM").toUtf8();
    for (int id = 1; id <= spreads; ++id) {
        sqlite3_bind_int(insert, 1, id);
        sqlite3_bind_text(insert, 2, page.constData(), int(page.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, page.constData(), int(page.size()), SQLITE_STATIC);
        if (id == spreads)
            sqlite3_bind_text(insert, 4, heading.constData(), int(heading.size()), SQLITE_STATIC);
        else
            sqlite3_bind_null(insert, 4);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kolbix::bench::announce(26);
    const QString sample = QStringLiteral(KOLBIX_APP_DIR);
    // The database is looked for in the current folder first.
    QDir::setCurrent(sample);
    {
        Handbook handbook(sample);
        for (int i = 0; i < 7; ++i) {
            const QString section = QString::fromUtf16(SectionNames[i]);
            print(aimed(measureStep(
                QStringLiteral("open %1").arg(section), 50, [&] { handbook.open(i); },
                [&] { handbook.back(i); })));
            handbook.open(i);
            print(aimed(measureStep(
                QStringLiteral("\"<\" from %1").arg(section), 50, [&] { handbook.back(i); },
                [&] { handbook.open(i); })));
            handbook.back(i);
        }
        rulesBook(handbook, QStringLiteral("sample"));
        methods(handbook);
        topics(handbook, 4);
        topics(handbook, 5);

        for (int i = 0; i < 7; ++i) {
            handbook.open(i);
            handbook.back(i);
        }
        Figure visited;
        visited.name = QStringLiteral("memory: every section visited once");
        visited.timed = false;
        visited.peakRssMb = peakRssMb();
        print(visited);

        constexpr int Cycles = 1000;
        const double before = currentRssMb();
        const double heapBefore = heapInUseMb();
        Figure cycles =
            measure(QStringLiteral("one open-and-back cycle of all seven sections"), Cycles, [&] {
                for (int i = 0; i < 7; ++i) {
                    handbook.open(i);
                    handbook.back(i);
                }
            });
        const auto signedMb = [](double mb, int digits) {
            return (mb >= 0 ? QStringLiteral("+") : QString()) + QString::number(mb, 'f', digits);
        };
        cycles.name +=
            QStringLiteral(" (resident memory %1 MB, heap in use %2 MB over %3 cycles)")
                .arg(signedMb(currentRssMb() - before, 1), signedMb(heapInUseMb() - heapBefore, 2))
                .arg(Cycles + 1);
        cycles.peakRssMb = peakRssMb();
        print(cycles);
    }
    {
        QTemporaryDir generated;
        writeBook(generated.filePath(QStringLiteral("db.mdb")), 10000);
        QDir::setCurrent(generated.path());
        Handbook handbook(generated.path());
        rulesBook(handbook, QStringLiteral("10,000 spreads"));
    }
    return 0;
}
