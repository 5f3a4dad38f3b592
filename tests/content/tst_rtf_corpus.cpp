#include "content/rtf/rtf_reader.h"
#include "content/runtime_error.h"
#include "support/test_program.h"

#include <QtTest>

#include <QDirIterator>
#include <QRegularExpression>

using namespace kolbix;

namespace {

QString corpus() {
    return test::fixturesDir() + QStringLiteral("/rtf");
}

QString normalized(QString text) {
    static const QRegularExpression blanks(QStringLiteral("[\\s\\x{00A0}\\x{FFFC}]+"));
    return text.replace(blanks, QStringLiteral(" ")).trimmed();
}

// Files of the corpus that are not RTF at all: the reader refuses them with "Invalid file
// format" instead of showing them.
const QStringList notRtf = {
    QStringLiteral("RtfPipe/RtfParserTest_fail_0.rtf"), // begins "/{\rtf1"
    QStringLiteral("RtfPipe/RtfParserTest_fail_4.rtf"), // empty
    QStringLiteral("RtfPipe/RtfParserTest_fail_5.rtf"), // "foobar"
    QStringLiteral("RtfPipe/RtfParserTest_fail_6.rtf"), // "\foobar"
};

} // namespace

// The public corpus of RTF files from other readers' test suites: every file loads, and where
// a file comes with its expected plain text, the reader's text is that text.
class TestRtfCorpus : public QObject {
    Q_OBJECT

private slots:
    void everyFileLoads_data() {
        QTest::addColumn<QString>("relative");
        QDirIterator it(corpus(), {QStringLiteral("*.rtf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << QDir(corpus()).relativeFilePath(it.next());
        files.sort();
        QVERIFY(files.size() > 100);
        for (const QString &file : std::as_const(files))
            QTest::newRow(qPrintable(file)) << file;
    }
    void everyFileLoads() {
        QFETCH(QString, relative);
        const QString path = corpus() + u'/' + relative;
        try {
            const auto document = rtf::readFile(path);
            QVERIFY2(!notRtf.contains(relative), "read a file that is not RTF");
            QVERIFY(document->characterCount() > 0);
        } catch (const RuntimeError &error) {
            QVERIFY2(notRtf.contains(relative), qPrintable(error.description));
            QCOMPARE(error.number, err::InvalidFileFormat);
        }
    }

    void expectedText_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("bars");
        const QDir striprtf(corpus() + QStringLiteral("/striprtf"));
        for (const QString &text : striprtf.entryList({QStringLiteral("text__*.txt")})) {
            const QString rtf =
                QStringLiteral("rtf__") + text.mid(6).chopped(4) + QStringLiteral(".rtf");
            if (deliberatelyDifferent.contains(rtf) || !striprtf.exists(rtf))
                continue;
            QTest::newRow(qPrintable(rtf)) << striprtf.filePath(rtf) << striprtf.filePath(text)
                                           << cellsSeparatedByBars.contains(rtf);
        }
        const QDir kit(corpus() + QStringLiteral("/rtfparserkit"));
        QTest::newRow("testTextConversion")
            << kit.filePath(QStringLiteral("converter__text__data__testTextConversion.rtf"))
            << kit.filePath(QStringLiteral("converter__text__data__testTextConversion.txt"))
            << false;
    }
    void expectedText() {
        QFETCH(QString, rtf);
        QFETCH(QString, expected);
        QFETCH(bool, bars);
        QFile file(expected);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        QString read = rtf::readFile(rtf)->toPlainText();
        if (bars) {
            text.replace(u'|', u' ');
            read.replace(u'|', u' ');
        }
        QCOMPARE(normalized(read), normalized(text));
    }

private:
    // Files whose expected text another reader made differently from what this reader shows
    // on purpose, each with the reason.
    const QMap<QString, QString> deliberatelyDifferent = {
        {QStringLiteral("rtf__hyperlink.rtf"),
         QStringLiteral("the expected text adds each link's target after it; the target is a "
                        "field instruction, and the view shows the field's result only")},
        {QStringLiteral("rtf__hyperlinks.rtf"), QStringLiteral("as rtf__hyperlink.rtf")},
        {QStringLiteral("rtf__mac_textedit_hyperlink.rtf"),
         QStringLiteral("as rtf__hyperlink.rtf")},
        {QStringLiteral("rtf__encoding.rtf"),
         QStringLiteral("two RTF documents pasted into one file with a line of text between; "
                        "the reader ends where the first document's outermost group ends")},
    };
    // Files with tables whose expected text separates cells with '|': the document has real
    // table cells, so bars are compared as blanks on both sides.
    const QStringList cellsSeparatedByBars = {
        QStringLiteral("rtf__BVWGT_20241227_W258_2227269_1_00_01.rtf"),
        QStringLiteral("rtf__calcium_score.rtf"),
        QStringLiteral("rtf__issue_29_bad.rtf"),
        QStringLiteral("rtf__issue_29_good.rtf"),
        QStringLiteral("rtf__issue_38.rtf"),
        QStringLiteral("rtf__nested_table.rtf"),
        QStringLiteral("rtf__simple_table.rtf"),
        QStringLiteral("rtf__Speiseplan_KW_32-33_Eybl.rtf"),
    };
};

QTEST_MAIN(TestRtfCorpus)
#include "tst_rtf_corpus.moc"
