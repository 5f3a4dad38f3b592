#include "content/db/database.h"
#include "sections/catalogue/methods_window.h"
#include "sections/catalogue/simple_combo_box.h"
#include "sections/catalogue/vessels_window.h"
#include "sections/rules/topic_list_window.h"
#include "sections/symbols/symbols_window.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/main_window.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/window_button.h"
#include "support/jet_fixture.h"
#include "support/sqlite_fixture.h"
#include "support/test_program.h"

#include <QListWidget>
#include <QtTest>

using namespace kolbix;

namespace {

// How a test spoils one file of the sample handbook. A folder stands for every file in it.
enum class Damage {
    Remove,    // the file is gone
    Garbage,   // the file holds text of no kind the program reads
    Truncate,  // the file ends halfway
    Empty,     // the file is cut to nothing, as an interrupted copy leaves it
    LegacyCut, // the file is the sample handbook's legacy db.mdb in the form the argument
               // names, cut in half
    Sql,       // statements run on the database
};

} // namespace

Q_DECLARE_METATYPE(Damage)

namespace {

// The sample handbook copied into the test's content root, so it can be damaged.
void copyHandbook(const QString &to)
{
    const QDir from(test::sampleHandbookDir());
    for (const QString &name :
         {QStringLiteral("db.mdb"), QStringLiteral("dati"), QStringLiteral("Bildes")}) {
        const QFileInfo top(from.filePath(name));
        if (top.isFile()) {
            QFile::copy(top.filePath(), to + u'/' + name);
            continue;
        }
        QDirIterator it(top.filePath(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = to + u'/' + from.relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(file, target);
        }
    }
}

void damageFile(const QString &path, Damage damage, const QString &argument)
{
    QFile file(path);
    switch (damage) {
    case Damage::Remove:
        QVERIFY(file.remove());
        break;
    case Damage::Garbage:
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("This is not what the program expects here.\n");
        break;
    case Damage::Truncate:
        QVERIFY(file.resize(file.size() / 2));
        break;
    case Damage::Empty:
        QVERIFY(file.resize(0));
        break;
    case Damage::LegacyCut:
        QVERIFY(file.remove());
        QVERIFY(QFile::copy(test::legacyHandbookDir(argument) + QStringLiteral("/db.mdb"), path));
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(file.resize(file.size() / 2));
        break;
    case Damage::Sql:
        test::writeSqlite(path, argument);
        break;
    }
}

void damage(const QString &root, const QString &relative, Damage how, const QString &argument)
{
    const QString path = root + u'/' + relative;
    const QFileInfo target(path);
    QVERIFY2(target.exists(), qPrintable(relative));
    if (how == Damage::Remove && target.isDir()) {
        QVERIFY(QDir(path).removeRecursively());
        return;
    }
    QStringList files{path};
    if (target.isDir()) {
        files.clear();
        for (const QString &name : QDir(path).entryList(QDir::Files))
            files << path + u'/' + name;
    }
    for (const QString &file : files)
        damageFile(file, how, argument);
}

} // namespace

// A click on entry `row` of a list, as the mouse gives it.
void clickRow(QListWidget *list, int row)
{
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// The main window over a copy of the sample handbook, with section `entry` opened.
template <class W> W *openSection(test::TestProgram &t, int entry)
{
    t.program.show(QStringLiteral("Form1"));
    t.program.find<MainWindow>(QStringLiteral("Form1"))->bt_Click(entry);
    return t.program.find<W>(QString::fromUtf16(MainWindow::Menu[entry].window));
}

// Chooses item `item` of the open section with the mouse: a method in the list, a letter-code
// group on its tab, or a topic.
void choose(FormWindow *section, int item)
{
    if (auto *form3 = qobject_cast<MethodsWindow *>(section)) {
        clickRow(form3->cmb, item);
    } else if (auto *form5 = qobject_cast<SymbolsWindow *>(section)) {
        QTest::mouseClick(form5->vr[1], Qt::LeftButton);
        QTest::mouseClick(form5->bapz[item], Qt::LeftButton);
    } else if (auto *topics = qobject_cast<TopicListWindow *>(section)) {
        QTest::mouseClick(topics->sad[item], Qt::LeftButton);
    } else {
        QFAIL("no item to choose in this section");
    }
}

class TestDamagedContent : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The legacy reader lies beside the program.
        db::Database::setHelperDir(test::sampleHandbookDir());
    }

    // Content that is damaged before a section opens: the click on its menu picture ends in
    // the standard run-time error message naming what is wrong, and nothing else.
    void openingEndsInTheRunTimeError_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("file");
        QTest::addColumn<Damage>("how");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("named");

        // Sets a field of a table's first record. The handbook's tables declare their not-null
        // fields; a copy without the declarations takes the null an older handbook could hold.
        const auto firstRecord = [](const char *table, const char *assignment) {
            return QStringLiteral("CREATE TABLE copy AS SELECT * FROM %1; DROP TABLE %1;"
                                  " ALTER TABLE copy RENAME TO %1;"
                                  " UPDATE %1 SET %2 WHERE rowid = (SELECT min(rowid) FROM %1);")
                .arg(QLatin1StringView(table), QLatin1StringView(assignment));
        };

        QTest::newRow("db.mdb missing")
            << 0 << "db.mdb" << Damage::Remove << "" << 3024 << "db.mdb";
        QTest::newRow("db.mdb not a database")
            << 0 << "db.mdb" << Damage::Garbage << "" << 3343 << "db.mdb";
        QTest::newRow("db.mdb cut in half")
            << 0 << "db.mdb" << Damage::Truncate << "" << 3343 << "db.mdb";
        QTest::newRow("Jet 4 db.mdb cut in half")
            << 0 << "db.mdb" << Damage::LegacyCut << "jet4" << 3343 << "db.mdb";
        QTest::newRow("Jet 3 db.mdb cut in half")
            << 0 << "db.mdb" << Damage::LegacyCut << "jet3" << 3343 << "db.mdb";
        QTest::newRow("vessels table missing")
            << 0 << "db.mdb" << Damage::Sql << "DROP TABLE trauki;" << 3078 << "trauki";
        QTest::newRow("vessels table empty")
            << 0 << "db.mdb" << Damage::Sql << "DELETE FROM trauki;" << 3021 << "trauki";
        QTest::newRow("null vessel name")
            << 0 << "db.mdb" << Damage::Sql << firstRecord("trauki", "Nosaukums = NULL") << 94
            << "Nosaukums";
        QTest::newRow("null Russian name")
            << 0 << "db.mdb" << Damage::Sql << firstRecord("trauki", "rus = NULL") << 94 << "rus";
        QTest::newRow("empty picture field")
            << 0 << "db.mdb" << Damage::Sql << firstRecord("trauki", "Picture = ''") << 53
            << "Trauki";
        QTest::newRow("null enlarged picture field")
            << 0 << "db.mdb" << Damage::Sql << firstRecord("trauki", "Picture2 = NULL") << 53
            << "P_Trauki";
        QTest::newRow("vessel pictures not pictures")
            << 0 << "Bildes/Trauki" << Damage::Garbage << "" << 481 << "Trauki";
        QTest::newRow("enlarged vessel pictures missing")
            << 0 << "Bildes/P_Trauki" << Damage::Remove << "" << 53 << "P_Trauki";

        QTest::newRow("first method's document missing")
            << 1 << "dati/aizb_liet.rtf" << Damage::Remove << "" << 53 << "aizb_liet.rtf";
        QTest::newRow("first method's document cut to nothing")
            << 1 << "dati/aizb_liet.rtf" << Damage::Empty << "" << 321 << "aizb_liet.rtf";
        QTest::newRow("first method's picture not a picture")
            << 1 << "Bildes/Metodes/aizb_liet.gif" << Damage::Garbage << "" << 481
            << "aizb_liet.gif";
        QTest::newRow("first method's enlarged picture cut to nothing")
            << 1 << "Bildes/P_Metodes/aizb_liet.jpg" << Damage::Empty << "" << 481
            << "aizb_liet.jpg";

        QTest::newRow("rules table missing")
            << 2 << "db.mdb" << Damage::Sql << "DROP TABLE noteikumi;" << 3078 << "noteikumi";
        QTest::newRow("rules table empty")
            << 2 << "db.mdb" << Damage::Sql << "DELETE FROM noteikumi;" << 3021 << "noteikumi";
        QTest::newRow("null left page")
            << 2 << "db.mdb" << Damage::Sql << firstRecord("noteikumi", "L = NULL") << 94 << "'L'";

        // One row more than the ring has slots.
        QTest::newRow("symbol table of 21 rows")
            << 3 << "db.mdb" << Damage::Sql
            << "INSERT INTO aizl_zim SELECT a.* FROM aizl_zim a, aizl_zim b"
               " LIMIT max(0, 21 - (SELECT count(*) FROM aizl_zim));"
            << 9 << "'aizl_zim'";
        QTest::newRow("symbol pictures not pictures")
            << 3 << "Bildes/zimes" << Damage::Garbage << "" << 481 << "zimes";

        QTest::newRow("first-aid kit document missing")
            << 4 << "dati/apt_sat.rtf" << Damage::Remove << "" << 53 << "apt_sat.rtf";
        QTest::newRow("survival rules document cut to nothing")
            << 5 << "dati/izdz_not.rtf" << Damage::Empty << "" << 321 << "izdz_not.rtf";
    }
    void openingEndsInTheRunTimeError()
    {
        QFETCH(int, entry);
        QFETCH(QString, file);
        QFETCH(Damage, how);
        QFETCH(QString, argument);
        QFETCH(int, number);
        QFETCH(QString, named);
        test::TestProgram t;
        copyHandbook(t.root());
        damage(t.root(), file, how, argument);
        if (QTest::currentTestFailed())
            return;
        t.program.show(QStringLiteral("Form1"));
        auto *form1 = t.program.find<MainWindow>(QStringLiteral("Form1"));

        QTest::mouseClick(form1->bt[entry], Qt::LeftButton);
        QCOMPARE(t.endings, std::vector<int>{1});
        QCOMPARE(t.errors.size(), 1u);
        QCOMPARE(t.errors[0].number, number);
        QVERIFY2(t.errors[0].description.contains(named, Qt::CaseInsensitive),
                 qPrintable(t.errors[0].description));
        // The section never showed: the main window is still the one on screen.
        QVERIFY(form1->isVisible());
        QCOMPARE(t.program.find(QString::fromUtf16(MainWindow::Menu[entry].window)), nullptr);
    }

    // Content damaged while a section is open: choosing the item that reads it shows the
    // standard run-time error message naming the file, and the program ends.
    void choosingEndsInTheRunTimeError_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("file");
        QTest::addColumn<Damage>("how");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("number");

        QTest::newRow("method document removed")
            << 1 << "dati/kim_trauk.rtf" << Damage::Remove << 7 << 53;
        QTest::newRow("method document cut to nothing")
            << 1 << "dati/dest.rtf" << Damage::Empty << 1 << 321;
        QTest::newRow("method picture not a picture")
            << 1 << "Bildes/Metodes/ekstr.gif" << Damage::Garbage << 2 << 481;
        QTest::newRow("method picture cut to nothing")
            << 1 << "Bildes/Metodes/filtr.gif" << Damage::Empty << 3 << 481;
        QTest::newRow("method enlarged picture removed")
            << 1 << "Bildes/P_Metodes/zhav.jpg" << Damage::Remove << 14 << 53;
        QTest::newRow("letter-code document removed")
            << 3 << "dati/ied_rak.rtf" << Damage::Remove << 0 << 53;
        QTest::newRow("first-aid document removed")
            << 4 << "dati/elekrt.rtf" << Damage::Remove << 7 << 53;
        QTest::newRow("first-aid document cut to nothing")
            << 4 << "dati/bruc.rtf" << Damage::Empty << 2 << 321;
        QTest::newRow("non-serious document removed")
            << 5 << "dati/post.rtf" << Damage::Remove << 1 << 53;
        QTest::newRow("non-serious document cut to nothing")
            << 5 << "dati/cit_lik.rtf" << Damage::Empty << 4 << 321;
    }
    void choosingEndsInTheRunTimeError()
    {
        QFETCH(int, entry);
        QFETCH(QString, file);
        QFETCH(Damage, how);
        QFETCH(int, item);
        QFETCH(int, number);
        test::TestProgram t;
        copyHandbook(t.root());
        auto *section = openSection<FormWindow>(t, entry);
        QVERIFY(section);
        QVERIFY(t.errors.empty());

        damage(t.root(), file, how, {});
        if (QTest::currentTestFailed())
            return;
        choose(section, item);
        QCOMPARE(t.endings, std::vector<int>{1});
        QCOMPARE(t.errors.size(), 1u);
        QCOMPARE(t.errors[0].number, number);
        QVERIFY2(t.errors[0].description.contains(QFileInfo(file).fileName()),
                 qPrintable(t.errors[0].description));
    }

    // A vessel's enlarged picture removed while the catalogue is open: choosing that vessel
    // shows its names, description and picture, then ends in the message naming the file.
    void vesselPictureRemovedWhileOpen()
    {
        test::TestProgram t;
        copyHandbook(t.root());
        const int row = 3;
        const auto database = db::Database::openFile(t.root() + QStringLiteral("/db.mdb"));
        const auto records = database->openRecordSet(QStringLiteral("trauki"));
        records->move(row);
        const QString russian = records->text(QStringLiteral("rus"));
        const QString enlarged = records->text(QStringLiteral("Picture2"));
        auto *form2 = openSection<VesselsWindow>(t, 0);
        QVERIFY(form2);

        QVERIFY(QFile::remove(t.root() + QStringLiteral("/Bildes/P_Trauki/") + enlarged));
        clickRow(form2->cmb->listBox(), row);
        QCOMPARE(t.endings, std::vector<int>{1});
        QCOMPARE(t.errors.size(), 1u);
        QCOMPARE(t.errors[0].number, 53);
        QVERIFY2(t.errors[0].description.contains(enlarged), qPrintable(t.errors[0].description));
        QCOMPARE(form2->rus->text(), russian);
    }
};

QTEST_MAIN(TestDamagedContent)
#include "tst_damaged_content.moc"
