#include "shell/main_window.h"
#include "support/test_program.h"

#include <QtTest>

using namespace kolbix;

namespace {

// Enough round trips that a window, control, picture or open file left behind by each one
// shows as a clear difference, not as noise.
constexpr int Cycles = 1000;

// What a round trip could leave behind: widgets, top-level windows, open files.
struct Traces {
    qsizetype widgets;
    qsizetype windows;
    qsizetype files;
};

Traces traces()
{
    test::TestProgram::flushDeletes();
    return {QApplication::allWidgets().size(), QApplication::topLevelWidgets().size(),
            QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size()};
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

        // One trip first, so that what Qt sets up once per process is not counted.
        form1->bt_Click(index);
        t.program.find<NotebookWindow>(window)->cmd_Click(0);
        const Traces before = traces();

        for (int cycle = 0; cycle < Cycles; ++cycle) {
            form1->bt_Click(index);
            auto *section = t.program.find<NotebookWindow>(window);
            QVERIFY2(section && section->isVisible(), qPrintable(QString::number(cycle)));
            section->cmd_Click(0);
            QVERIFY(form1->isVisible());
            QCOMPARE(t.program.find(window), nullptr);
            test::TestProgram::flushDeletes();
        }
        // Qt's font cache may close font files the first trip opened; no trip may leave one open.
        const Traces after = traces();
        QCOMPARE(after.widgets, before.widgets);
        QCOMPARE(after.windows, before.windows);
        QVERIFY2(after.files <= before.files,
                 qPrintable(QStringLiteral("%1 open files, %2 before").arg(after.files).arg(before.files)));
        QVERIFY(t.errors.empty());
        QVERIFY(t.endings.empty());
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
