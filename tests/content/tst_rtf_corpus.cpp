#include "content/rtf/rtf_reader.h"
#include "content/runtime_error.h"
#include "support/test_program.h"

#include <QtTest>

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>

using namespace kolbix;

namespace {

QString corpus()
{
    return test::fixturesDir() + QStringLiteral("/rtf");
}

// Files of the corpus that are not RTF at all: the reader refuses them with "Invalid file
// format" instead of showing them.
const QStringList notRtf = {
    QStringLiteral("RtfPipe/RtfParserTest_fail_0.rtf"), // begins "/{\rtf1"
    QStringLiteral("RtfPipe/RtfParserTest_fail_4.rtf"), // empty
    QStringLiteral("RtfPipe/RtfParserTest_fail_5.rtf"), // "foobar"
    QStringLiteral("RtfPipe/RtfParserTest_fail_6.rtf"), // "\foobar"
};

// Files with tables whose expected text separates cells with '|': the document has real table
// cells, so bars are left out on both sides.
const QStringList cellsSeparatedByBars = {
    QStringLiteral("striprtf/rtf__BVWGT_20241227_W258_2227269_1_00_01.rtf"),
    QStringLiteral("striprtf/rtf__calcium_score.rtf"),
    QStringLiteral("striprtf/rtf__issue_29_bad.rtf"),
    QStringLiteral("striprtf/rtf__issue_29_good.rtf"),
    QStringLiteral("striprtf/rtf__issue_38.rtf"),
    QStringLiteral("striprtf/rtf__nested_table.rtf"),
    QStringLiteral("striprtf/rtf__simple_table.rtf"),
    QStringLiteral("striprtf/rtf__Speiseplan_KW_32-33_Eybl.rtf"),
};

// Where this reader's text and its expectation differ, and why. A listed file that comes to
// agree fails too, so the list never outlives its reasons.
const QMap<QString, QString> knownDifferences = {
    // What this reader shows on purpose.
    {QStringLiteral("RtfPipe/Issue46.rtf"),
     QStringLiteral("list items show the bullets their \\listtext carries; the expected HTML "
                    "makes an HTML list of them, with no text for the bullets")},
    {QStringLiteral("RtfPipe/Issue50-1.rtf"), QStringLiteral("as RtfPipe/Issue46.rtf")},
    {QStringLiteral("RtfPipe/Issue53.rtf"), QStringLiteral("as RtfPipe/Issue46.rtf")},
    {QStringLiteral("RtfPipe/Test01.rtf"),
     QStringLiteral("letters in the Symbol font show as the Greek letters they draw (αβχ); the "
                    "expected HTML keeps their codes (abc)")},
    {QStringLiteral("rtf.js/sample__source.rtf"),
     QStringLiteral("hidden text (\\v) is not shown, and the bullets are the file's '•' where "
                    "rtf.js writes '·'")},
    {QStringLiteral("rtf.js/wmf-and-emf__source.rtf"),
     QStringLiteral("rtf.js writes out the text drawn inside the WMF and EMF pictures")},
    {QStringLiteral("rtf.js/wmf__source.rtf"),
     QStringLiteral("as rtf.js/wmf-and-emf__source.rtf, and rtf.js leaves out the table of "
                    "contents field's stored result")},
    {QStringLiteral("striprtf/rtf__hyperlink.rtf"),
     QStringLiteral("the expected text adds each link's target after it; the target is a "
                    "field instruction, and the view shows the field's result only")},
    {QStringLiteral("striprtf/rtf__hyperlinks.rtf"),
     QStringLiteral("as striprtf/rtf__hyperlink.rtf")},
    {QStringLiteral("striprtf/rtf__mac_textedit_hyperlink.rtf"),
     QStringLiteral("as striprtf/rtf__hyperlink.rtf")},
    {QStringLiteral("striprtf/rtf__encoding.rtf"),
     QStringLiteral("two RTF documents pasted into one file with a line of text between; the "
                    "reader ends where the first document's outermost group ends")},
    {QStringLiteral("apache-tika/testRTFTIKA_2883.rtf"),
     QStringLiteral("an Outlook message shows its HTML text and leaves out what \\htmlrtf marks "
                    "as RTF only ('View the original item'); unrtf shows both")},
    {QStringLiteral("apache-tika/testRTFInvalidUnicode.rtf"),
     QStringLiteral("each lone half of a surrogate pair becomes its own U+FFFD; unrtf writes "
                    "one for both")},
    {QStringLiteral("apache-tika/testRTFJapanese.rtf"),
     QStringLiteral("Wingdings' check mark shows as U+2714; unrtf keeps the private-use code "
                    "U+F0FC")},
    {QStringLiteral("apache-tika/testRTFVarious.rtf"),
     QStringLiteral("footnotes are not shown (unrtf puts them in the running text), and unrtf "
                    "garbles the Japanese line")},

    // The other reader's faults.
    {QStringLiteral("RtfPipe/Issue50-2.rtf"),
     QStringLiteral("the expected HTML stops after the first line of asterisks")},
    {QStringLiteral("RtfPipe/scratch.rtf"),
     QStringLiteral("the expected HTML is of another document ('This line is the default "
                    "color ...')")},
    {QStringLiteral("RtfPipe/RtfParserTest_5.rtf"),
     QStringLiteral("unrtf writes Shift-JIS 81 7C (a minus sign) as '-'")},
    {QStringLiteral("RtfPipe/RtfParserTest_6.rtf"),
     QStringLiteral("unrtf reads code page 10001 (Mac Japanese) as Mac Roman")},
    {QStringLiteral("RtfPipe/RtfParserTest_8.rtf"),
     QStringLiteral("unrtf ignores the fonts' GB2312 character set (\\fcharset134)")},
    {QStringLiteral("RtfPipe/RtfParserTest_fail_1.rtf"),
     QStringLiteral("unrtf writes the '-' that follows the document's closing brace")},
    {QStringLiteral("apache-tika/testFontAfterBufferedText.rtf"),
     QStringLiteral("unrtf ignores the font's Cyrillic character set (\\fcharset204)")},
    {QStringLiteral("apache-tika/testRTFControls.rtf"),
     QStringLiteral("unrtf drops the non-breaking hyphen (\\_)")},
    {QStringLiteral("apache-tika/testRTFCorruptListOverride.rtf"),
     QStringLiteral("unrtf skips a character after \\u under \\uc0 ('Apples')")},
    {QStringLiteral("apache-tika/testRTFHyperlink.rtf"),
     QStringLiteral("as apache-tika/testRTFHyperlinkAndStyles.rtf")},
    {QStringLiteral("apache-tika/testRTFHyperlinkAndStyles.rtf"),
     QStringLiteral("unrtf writes the word 'hyperlink' in place of each link's text")},
    {QStringLiteral("rtfparserkit/parser__standard__data__testNegativeUnicode.rtf"),
     QStringLiteral("as apache-tika/testRTFHyperlinkAndStyles.rtf")},
    {QStringLiteral("apache-tika/testRTFListOverride.rtf"),
     QStringLiteral("unrtf writes the list table's level text ('8$DMq|')")},
    {QStringLiteral("apache-tika/test_list_override.rtf"),
     QStringLiteral("unrtf writes three question marks for each list level's number")},
    {QStringLiteral("apache-tika/testRTFUnicodeUCNControlWordCharacterDoubling.rtf"),
     QStringLiteral("unrtf keeps an 'N' that \\uc tells a reader to skip")},
    {QStringLiteral("apache-tika/testRTFWordPadCzechCharacters.rtf"),
     QStringLiteral("unrtf drops 'n.l.' after a character it converts")},
    {QStringLiteral("rtfparserkit/parser__raw__data__testSpecialChars.rtf"),
     QStringLiteral("unrtf drops the letter after a \\<CR> control symbol")},
    {QStringLiteral("rtfparserkit/parser__standard__data__testSpecialChars.rtf"),
     QStringLiteral("as rtfparserkit/parser__raw__data__testSpecialChars.rtf")},
    {QStringLiteral("rtfparserkit/parser__standard__data__test10001Encoding.rtf"),
     QStringLiteral("unrtf writes nothing for code page 10001 (Mac Japanese)")},
    {QStringLiteral("rtfparserkit/parser__standard__data__testJapaneseUtf8Encoding.rtf"),
     QStringLiteral("unrtf writes nothing for a font in UTF-8 (\\cpg65001); rtfparserkit's "
                    "events give the text 中國")},
    {QStringLiteral("rtfparserkit/parser__standard__data__test10007Encoding.rtf"),
     QStringLiteral("unrtf drops letters in code page 10007 (Mac Cyrillic)")},
    {QStringLiteral("rtfparserkit/parser__standard__data__testGitHubIssue6.rtf"),
     QStringLiteral("unrtf drops 'CHE' after \\u220?")},
};

// Text as compared: blanks, line breaks and characters that draw nothing (object replacement,
// soft hyphen, zero-width space) left out, since readers lay a document's lines and HTML's
// blanks out differently. Only the visible characters and their order count. (A regular
// expression would give up on the lone surrogates some files hold.)
QString visible(const QString &text, bool bars)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace() && c != u'\uFFFC' && c != u'\u00AD' && c != u'\u200B' &&
            !(bars && c == u'|'))
            kept.append(c);
    }
    return kept;
}

QString readUtf8(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// What another reader makes of `relative`: the text its corpus ships as the expected output
// where there is one, otherwise unrtf's (Debian's unrtf, through its HTML output, which keeps
// every character set; its text output writes raw bytes).
struct Expectation {
    QString source;
    QString text;
    QString failure;
};

Expectation expectationOf(const QString &relative)
{
    const QFileInfo rtf(corpus() + u'/' + relative);
    const QDir dir = rtf.dir();
    const QString base = rtf.completeBaseName();
    const QString folder = relative.section(u'/', 0, 0);
    const auto fromHtml = [](const QString &html) {
        QTextDocument document;
        document.setHtml(html);
        return document.toPlainText();
    };
    if (folder == u"striprtf") {
        const QString text = QStringLiteral("text__") + base.mid(5) + QStringLiteral(".txt");
        if (dir.exists(text))
            return {QStringLiteral("striprtf's expected text"), readUtf8(dir.filePath(text)), {}};
    } else if (folder == u"rtfparserkit" && dir.exists(base + QStringLiteral(".txt"))) {
        return {QStringLiteral("rtfparserkit's expected text"),
                readUtf8(dir.filePath(base + QStringLiteral(".txt"))),
                {}};
    } else if (folder == u"RtfPipe" && dir.exists(base + QStringLiteral(".html"))) {
        return {QStringLiteral("RtfPipe's expected HTML"),
                fromHtml(readUtf8(dir.filePath(base + QStringLiteral(".html")))),
                {}};
    } else if (folder == u"rtf.js") {
        const QString html = base.chopped(8) + QStringLiteral("__expected.html");
        if (base.endsWith(u"__source") && dir.exists(html))
            return {QStringLiteral("rtf.js's expected HTML"),
                    fromHtml(readUtf8(dir.filePath(html))),
                    {}};
    }
    // unrtf writes the pictures it meets into the folder it runs in.
    static const QTemporaryDir pictures;
    QProcess unrtf;
    unrtf.setWorkingDirectory(pictures.path());
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), rtf.filePath()});
    if (!unrtf.waitForFinished(60'000) || unrtf.exitStatus() != QProcess::NormalExit)
        return {QStringLiteral("unrtf --html"), {}, unrtf.errorString()};
    return {QStringLiteral("unrtf --html"),
            fromHtml(QString::fromUtf8(unrtf.readAllStandardOutput())),
            {}};
}

// Where two texts first part, with a little of each around it.
QString firstDifference(const QString &read, const QString &expected)
{
    qsizetype at = 0;
    while (at < read.size() && at < expected.size() && read[at] == expected[at])
        ++at;
    const qsizetype from = qMax(qsizetype(0), at - 20);
    return QStringLiteral(
               "at character %1 of %2 (expected %3):\n  read:     …%4…\n  expected: …%5…")
        .arg(at)
        .arg(read.size())
        .arg(expected.size())
        .arg(read.mid(from, 60), expected.mid(from, 60));
}

} // namespace

// The public corpus of RTF files from other readers' test suites, each file's text held
// against an expectation made without this reader.
class TestRtfCorpus : public QObject {
    Q_OBJECT

private slots:
    void textAgreesWithAnotherReader_data()
    {
        KOLBIX_REQUIRE_FIXTURES();
        QTest::addColumn<QString>("relative");
        QDirIterator it(corpus(), {QStringLiteral("*.rtf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << QDir(corpus()).relativeFilePath(it.next());
        files.sort();
        QVERIFY(files.size() > 100);
        for (const QString &file : std::as_const(files)) {
            if (!notRtf.contains(file))
                QTest::newRow(qPrintable(file)) << file;
        }
    }
    void textAgreesWithAnotherReader()
    {
        QFETCH(QString, relative);
        const Expectation expected = expectationOf(relative);
        QVERIFY2(expected.failure.isEmpty(), qPrintable(expected.source + u' ' + expected.failure));
        const bool bars = cellsSeparatedByBars.contains(relative);
        QString read;
        try {
            read = visible(rtf::readFile(corpus() + u'/' + relative)->toPlainText(), bars);
        } catch (const RuntimeError &error) {
            QFAIL(qPrintable(error.description));
        }
        const QString theirs = visible(expected.text, bars);
        ++m_compared;
        if (read == theirs)
            ++m_agreeing;
        if (const auto why = knownDifferences.constFind(relative); why != knownDifferences.cend())
            QEXPECT_FAIL("", qPrintable(*why), Continue);
        QVERIFY2(read == theirs,
                 qPrintable(expected.source + u' ' + firstDifference(read, theirs)));
    }

    void filesThatAreNotRtfAreRefused_data()
    {
        KOLBIX_REQUIRE_FIXTURES();
        QTest::addColumn<QString>("relative");
        for (const QString &file : notRtf)
            QTest::newRow(qPrintable(file)) << file;
    }
    void filesThatAreNotRtfAreRefused()
    {
        QFETCH(QString, relative);
        QVERIFY(QFile::exists(corpus() + u'/' + relative));
        try {
            rtf::readFile(corpus() + u'/' + relative);
            QFAIL("read a file that is not RTF");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.number, err::InvalidFileFormat);
        }
    }

    void cleanupTestCase()
    {
        if (m_compared > 0)
            qInfo("%d of %d files agree with their expectation; %lld differ as listed", m_agreeing,
                  m_compared, knownDifferences.size());
    }

private:
    int m_compared = 0;
    int m_agreeing = 0;
};

QTEST_MAIN(TestRtfCorpus)
#include "tst_rtf_corpus.moc"
