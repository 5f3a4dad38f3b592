#include "shell/main_window.h"
#include "support/test_program.h"

#include <QtTest>

#include <QPixmapCache>

#include <cstddef>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's count of the bytes its allocator has handed out and not taken back (GCC
// ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace kolbix;

namespace {

// Enough round trips that a window, control, picture or open file left behind by each one
// shows as a clear difference, not as noise. The sanitizer build, many times slower, makes a
// fifth of them: there the sanitizers' findings are the point, and the normal build's thousand
// trips show the heap's growth best.
#if defined(__SANITIZE_ADDRESS__)
constexpr int Cycles = 200;
#else
constexpr int Cycles = 1000;
#endif

// Memory a round trip may leave in use: Qt's caches, the style's pictures in QPixmapCache
// among them, count here as much as a leak.
constexpr double HeapGrowthLimitMb = 1.0;

// What a round trip could leave behind: widgets, top-level windows, open files, heap in use.
struct Traces {
    qsizetype widgets;
    qsizetype windows;
    qsizetype files;
    double heapMb;
};

double heapInUseMb()
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator keeps freed blocks in quarantine, which malloc's own figures
    // would count.
    const double bytes = double(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    const double bytes = double(info.uordblks + info.hblkhd);
#endif
    return bytes / (1024 * 1024);
}

Traces traces()
{
    test::TestProgram::flushDeletes();
    return {QApplication::allWidgets().size(), QApplication::topLevelWidgets().size(),
            QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size(),
            heapInUseMb()};
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void openAndBackLeavesNoTrace_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("window");
        QTest::newRow("vessels") << 0 << "Form2";
        QTest::newRow("methods") << 1 << "Form3";
        QTest::newRow("rules") << 2 << "Form4";
        QTest::newRow("symbols") << 3 << "Form5";
        QTest::newRow("first aid") << 4 << "Form6";
        QTest::newRow("non-serious") << 5 << "Form7";
        QTest::newRow("about") << 6 << "Form8";
    }
    void openAndBackLeavesNoTrace()
    {
        QFETCH(int, index);
        QFETCH(QString, window);
        test::TestProgram t(test::sampleHandbookDir());
        t.program.show(QStringLiteral("Form1"));
        auto *form1 = t.program.find<MainWindow>(QStringLiteral("Form1"));

        // Each trip paints the section as the event loop would: the style draws its scroll
        // bars then, and keeps their pictures.
        QImage screen(NotebookWindow::ClientSize, QImage::Format_ARGB32_Premultiplied);
        const auto trip = [&] {
            form1->bt_Click(index);
            auto *section = t.program.find<NotebookWindow>(window);
            if (!section || !section->isVisible())
                return false;
            QCoreApplication::processEvents();
            section->render(&screen);
            section->cmd_Click(0);
            return true;
        };
        // Each section starts from an empty picture store, so that one filled to its limit by
        // the rows before cannot hide growth.
        QPixmapCache::clear();
        // A few trips first, so that what Qt sets up once per process is not counted.
        for (int warmUp = 0; warmUp < 3; ++warmUp)
            QVERIFY(trip());
        const Traces before = traces();

        for (int cycle = 0; cycle < Cycles; ++cycle) {
            QVERIFY2(trip(), qPrintable(QString::number(cycle)));
            QVERIFY(form1->isVisible());
            QCOMPARE(t.program.find(window), nullptr);
            test::TestProgram::flushDeletes();
        }
        // Qt's font cache may close font files the first trip opened; no trip may leave one open.
        const Traces after = traces();
        QCOMPARE(after.widgets, before.widgets);
        QCOMPARE(after.windows, before.windows);
        QVERIFY2(
            after.files <= before.files,
            qPrintable(
                QStringLiteral("%1 open files, %2 before").arg(after.files).arg(before.files)));
        QVERIFY2(after.heapMb - before.heapMb < HeapGrowthLimitMb,
                 qPrintable(QStringLiteral("%1 MB in use, %2 MB before")
                                .arg(after.heapMb, 0, 'f', 2)
                                .arg(before.heapMb, 0, 'f', 2)));
        QVERIFY(t.errors.empty());
        QVERIFY(t.endings.empty());
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
