#include "content/rtf/rtf_reader.h"
#include "content/runtime_error.h"
#include "support/test_program.h"

#include <QtTest>

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <optional>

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

// Where this reader's text and its expectation differ, and why. Each difference is taken out by
// its substitution: `take`, a regular expression, replaced by `with` in one side's visible text
// (or, for TheirHtml, in the expected HTML before it is made text). Whatever else differs in the
// file still fails, and so does a listed file that comes to agree or whose substitution finds
// nothing to take: the list never outlives its reasons.
enum class Side { Ours, Theirs, TheirHtml };
struct Substitution {
    Side side;
    QString take;
    QString with;
};
struct KnownDifference {
    QString why;
    QList<Substitution> substitutions;
};

const QMap<QString, KnownDifference> knownDifferences = {
    // What this reader shows on purpose.
    {QStringLiteral("RtfPipe/Issue46.rtf"),
     {QStringLiteral("list items show the bullets and numbers their \\listtext carries; the "
                     "expected HTML makes an HTML list of them, with no text for them. (And the "
                     "reader's own fault: a SYMBOL field without a stored result shows nothing, "
                     "where Word draws the character it names, Wingdings' smiley)"),
      {{Side::Ours, QStringLiteral(R"(•|(?:I|II|III|IV)\.(?=Align))"), {}},
       {Side::Theirs, QStringLiteral("☺"), {}}}}},
    {QStringLiteral("RtfPipe/Issue50-1.rtf"),
     {QStringLiteral("as RtfPipe/Issue46.rtf, the bullets of two items"),
      {{Side::Ours, QStringLiteral("•(?=drwodsuaoe|hgnraxfbvM)"), {}}}}},
    {QStringLiteral("RtfPipe/Issue53.rtf"),
     {QStringLiteral("as RtfPipe/Issue46.rtf, bullets and a number"),
      {{Side::Ours, QStringLiteral(R"(•|1\))"), {}}}}},
    {QStringLiteral("RtfPipe/Test01.rtf"),
     {QStringLiteral("letters in the Symbol font show as the Greek letters they draw (αβχ); the "
                     "expected HTML keeps their codes (abc)"),
      {{Side::Ours, QStringLiteral("αβχ"), QStringLiteral("abc")}}}},
    {QStringLiteral("rtf.js/sample__source.rtf"),
     {QStringLiteral("hidden text (\\v) is not shown, and the bullets are the file's '•' where "
                     "rtf.js writes '·'"),
      {{Side::Theirs, QStringLiteral("(?<=Andabitof)hidden(?=text)"), {}},
       {Side::Theirs, QStringLiteral("·"), QStringLiteral("•")}}}},
    {QStringLiteral("rtf.js/wmf-and-emf__source.rtf"),
     {QStringLiteral("rtf.js draws the WMF and EMF pictures as SVG, with the text inside them"),
      {{Side::TheirHtml, QStringLiteral("<svg.*?</svg>"), {}}}}},
    {QStringLiteral("rtf.js/wmf__source.rtf"),
     {QStringLiteral("as rtf.js/wmf-and-emf__source.rtf, and rtf.js leaves out the table of "
                     "contents field's stored result"),
      {{Side::TheirHtml, QStringLiteral("<svg.*?</svg>"), {}},
       {Side::Ours, QStringLiteral(R"(Error!Notableofcontentsentriesfound\.)"), {}}}}},
    {QStringLiteral("striprtf/rtf__hyperlink.rtf"),
     {QStringLiteral("the expected text adds each link's target after it; the target is a "
                     "field instruction, and the view shows the field's result only"),
      {{Side::Theirs, QStringLiteral(R"(\("[^"]*"\))"), {}}}}},
    {QStringLiteral("striprtf/rtf__hyperlinks.rtf"),
     {QStringLiteral("as striprtf/rtf__hyperlink.rtf"),
      {{Side::Theirs, QStringLiteral(R"(\("[^"]*"\))"), {}}}}},
    {QStringLiteral("striprtf/rtf__mac_textedit_hyperlink.rtf"),
     {QStringLiteral("as striprtf/rtf__hyperlink.rtf, the target between the field's result "
                     "and its remark in brackets"),
      {{Side::Theirs, QStringLiteral(R"("[^"]*"\)\()"), {}}}}},
    {QStringLiteral("striprtf/rtf__encoding.rtf"),
     {QStringLiteral("two RTF documents pasted into one file with a line of text between; the "
                     "reader ends where the first document's outermost group ends"),
      {{Side::Theirs, QStringLiteral(R"(^\*|\*Text2:\*.*$)"), {}}}}},
    {QStringLiteral("apache-tika/testRTFTIKA_2883.rtf"),
     {QStringLiteral("an Outlook message shows its HTML text and leaves out what \\htmlrtf marks "
                     "as RTF only ('View the original item'); unrtf shows both"),
      {{Side::Theirs, QStringLiteral(R"((?<=archived\.)Viewtheoriginalitem)"), {}}}}},
    {QStringLiteral("apache-tika/testRTFJapanese.rtf"),
     {QStringLiteral("Wingdings' check mark shows as U+2714; unrtf keeps the private-use code "
                     "U+F0FC"),
      {{Side::Ours, QStringLiteral("✔"), QStringLiteral("\uF0FC")}}}},
    {QStringLiteral("apache-tika/testRTFVarious.rtf"),
     {QStringLiteral("footnotes are not shown (unrtf puts them in the running text), and unrtf "
                     "garbles the Japanese line"),
      {{Side::Theirs, QStringLiteral(R"(Thisisafootnote\.)"), {}},
       {Side::Theirs, QStringLiteral("(?<=Japanesetext:).*?(?=Andthensome)"),
        QStringLiteral("ゾルゲと尾崎、淡々と最期（ＧＨＱ）")}}}},

    // The other reader's faults.
    {QStringLiteral("RtfPipe/RtfParserTest_5.rtf"),
     {QStringLiteral("Shift-JIS 81 7C, a minus sign, which unrtf writes as '-'"),
      {{Side::Ours, QStringLiteral("−"), QStringLiteral("-")}}}},
    {QStringLiteral("apache-tika/testRTFInvalidUnicode.rtf"),
     {QStringLiteral("of two halves of surrogate pairs that make no pair, unrtf drops the "
                     "second"),
      {{Side::Ours, QStringLiteral("\uFFFD\uFFFD"), QStringLiteral("\uFFFD")}}}},
    {QStringLiteral("RtfPipe/Issue49.rtf"),
     {QStringLiteral("the font table lacks its closing brace; unrtf takes the text after it for "
                     "part of the table ('5% Auf Patronen'), and shows the name in a font entry "
                     "that strayed into the text"),
      {{Side::Theirs, QStringLiteral("^Verdana;$"), QStringLiteral("5%AufPatronen")}}}},
    {QStringLiteral("RtfPipe/Issue50-2.rtf"),
     {QStringLiteral("every \\* of the file lost its backslash; RtfPipe shows each '*' as text, "
                     "where a '*' that opens a group before a destination Word skips is taken "
                     "for the damaged \\*"),
      {{Side::Theirs, QStringLiteral(R"(^\*+$)"), {}}}}},
    {QStringLiteral("RtfPipe/RtfParserTest_fail_1.rtf"),
     {QStringLiteral("unrtf writes the '-' that follows the document's closing brace"),
      {{Side::Theirs, QStringLiteral("-$"), {}}}}},
    {QStringLiteral("apache-tika/testFontAfterBufferedText.rtf"),
     {QStringLiteral("unrtf ignores the font's Cyrillic character set (\\fcharset204)"),
      {{Side::Theirs, QStringLiteral("Óâàæàåìûéêëèåíò"), QStringLiteral("Уважаемыйклиент")}}}},
    {QStringLiteral("apache-tika/testRTFControls.rtf"),
     {QStringLiteral("unrtf drops the non-breaking hyphen (\\_)"),
      {{Side::Ours, QStringLiteral("\u2011"), {}}}}},
    {QStringLiteral("apache-tika/testRTFCorruptListOverride.rtf"),
     {QStringLiteral("unrtf skips a character after \\u under \\uc0 ('Apples')"),
      {{Side::Ours, QStringLiteral("(?<=Interestingfact1\uFEFF)Apples"), {}}}}},
    {QStringLiteral("apache-tika/testRTFHyperlink.rtf"),
     {QStringLiteral("as apache-tika/testRTFHyperlinkAndStyles.rtf"),
      {{Side::Ours,
        // Each link's text where it is a link, told apart from the same words as plain text by
        // what comes before it.
        QStringLiteral(
            R"((?<=urmost)frequentlyaskedquestions|(?<=tures\.)StreamlinedMailExperience|)"
            R"((?<=tonce!)JunkE-mailFilter|(?<=sList\.)NavigationPane|)"
            R"((?<=seeit\.)ReadingPane|(?<=tlook\.)QuickFlags|)"
            R"((?<=ilbox\.)ArrangeByConversation|(?<=wmenu\.)SearchFolders|)"
            R"((?<=reuse\.)Side-by-SideCalendars|(?<=apart\.)RulesandAlerts|)"
            R"((?<=eRule\.)CachedExchangeMode|(?<=aster\.)AndMuchMore|)"
            R"((?<=oduct,)onlinetraining|(?<=ntothe)InsideOfficeNewsletter)"),
        QStringLiteral("hyperlink")}}}},
    {QStringLiteral("apache-tika/testRTFHyperlinkAndStyles.rtf"),
     {QStringLiteral("unrtf writes the word 'hyperlink' in place of each link's text"),
      {{Side::Ours, QStringLiteral(R"(Dip,Caesar\.doc|BlackeningSpice\.doc)"),
        QStringLiteral("hyperlink")}}}},
    {QStringLiteral("apache-tika/testRTFListOverride.rtf"),
     {QStringLiteral("unrtf writes the list table's level text ('8$DMq|')"),
      {{Side::Theirs, QStringLiteral(R"(8\$DMq\|)"), {}}}}},
    {QStringLiteral("apache-tika/test_list_override.rtf"),
     {QStringLiteral("the list lost its \\listtable around it; unrtf writes its level texts and "
                     "its name, which are no text wherever they stand"),
      {{Side::Theirs, QStringLiteral(R"(^[.\x{01}-\x{08}]+List1382206859_1;$)"), {}}}}},
    {QStringLiteral("apache-tika/testRTFUnicodeUCNControlWordCharacterDoubling.rtf"),
     {QStringLiteral("unrtf keeps an 'N' that \\uc tells a reader to skip"),
      {{Side::Theirs, QStringLiteral("(?<=年)N(?=abc)"), {}}}}},
    {QStringLiteral("apache-tika/testRTFWordPadCzechCharacters.rtf"),
     {QStringLiteral("unrtf drops 'n.l.' after a character it converts"),
      {{Side::Ours, QStringLiteral(R"((?<=př\.)n\.l\.)"), {}}}}},
};

// Files whose expectation is of no use: the other reader cannot read their code page at all (it
// drops and garbles whole runs). Their text is held to the script they are written in instead:
// every character outside ASCII must be one of `script`.
const QMap<QString, QString> unreadableByThePeer = {
    // unrtf reads code page 10001 (Mac Japanese) as Mac Roman.
    {QStringLiteral("RtfPipe/RtfParserTest_6.rtf"),
     QStringLiteral(R"([\p{Han}\p{Hiragana}\p{Katakana}\x{3000}-\x{30FF}\x{FF00}-\x{FFEF}©])")},
    // unrtf ignores the fonts' GB2312 character set (\fcharset134).
    {QStringLiteral("RtfPipe/RtfParserTest_8.rtf"),
     QStringLiteral(R"([\p{Han}\x{3000}-\x{303F}\x{FF00}-\x{FFEF}•“”↑])")},
};

// Expectations of another document than the one they lie beside: unrtf's text stands in for them.
const QStringList wrongExpectation = {
    QStringLiteral("RtfPipe/scratch.rtf"), // "This line is the default color ..."
};

// Text as compared: blanks, line breaks and characters that draw nothing (object replacement,
// soft hyphen, zero-width space) left out, since readers lay a document's lines and HTML's
// blanks out differently. Only the visible characters and their order count. A lone half of a
// surrogate pair, which some files hold, counts as U+FFFD: regular expressions refuse it.
QString visible(const QString &text, bool bars)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            kept.append(c).append(text[++i]);
        } else if (c.isSurrogate()) {
            kept.append(QChar::ReplacementCharacter);
        } else if (!c.isSpace() && c != u'\uFFFC' && c != u'\u00AD' && c != u'\u200B' &&
                   !(bars && c == u'|')) {
            kept.append(c);
        }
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

// The text of a document as rtfparserkit's parser events give it (its test expectations, one
// XML element a group, command or run of characters): the characters of every group but the
// destinations that are no part of the text, those \* marks as optional among them. The raw
// parser leaves special characters as commands; the standard one has made them characters.
std::optional<QString> textOfEvents(const QString &path)
{
    static const QSet<QStringView> notText = {
        u"fonttbl",  u"colortbl", u"stylesheet", u"info",    u"listtable", u"listoverridetable",
        u"revtbl",   u"rsidtbl",  u"pict",       u"fldinst", u"header",    u"footer",
        u"footnote", u"xmlnstbl", u"generator",  u"falt",    u"panose",    u"pnseclvl"};
    static const QHash<QStringView, QString> characters = {
        {u"tab", QStringLiteral("\t")},          {u"emdash", QStringLiteral("\u2014")},
        {u"endash", QStringLiteral("\u2013")},   {u"emspace", QStringLiteral("\u2003")},
        {u"enspace", QStringLiteral("\u2002")},  {u"qmspace", QStringLiteral("\u2005")},
        {u"bullet", QStringLiteral("\u2022")},   {u"lquote", QStringLiteral("\u2018")},
        {u"rquote", QStringLiteral("\u2019")},   {u"ldblquote", QStringLiteral("\u201C")},
        {u"rdblquote", QStringLiteral("\u201D")}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The events keep the control bytes of list level texts as they are, which XML refuses.
    QByteArray events = file.readAll();
    events.removeIf(
        [](char c) { return c >= 0 && c < ' ' && c != '\t' && c != '\n' && c != '\r'; });
    QXmlStreamReader xml(events);
    QString text;
    int depth = 0;
    int skippedFrom = 0; // the depth of the group being left out, 0 for none
    bool groupStart = false;
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (xml.isEndElement() && xml.name() == u"group") {
            if (skippedFrom == depth)
                skippedFrom = 0;
            --depth;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"group") {
            ++depth;
            groupStart = true;
            continue;
        }
        const bool first = std::exchange(groupStart, false);
        if (xml.name() == u"command") {
            const QXmlStreamAttributes attributes = xml.attributes();
            const QStringView name = attributes.value(QLatin1StringView("name"));
            if (first && skippedFrom == 0 &&
                (notText.contains(name) || name == u"*" ||
                 attributes.value(QLatin1StringView("optional")) == u"true"))
                skippedFrom = depth;
            if (skippedFrom == 0)
                text += characters.value(name);
        } else if (xml.name() == u"chars") {
            const QString chars = xml.readElementText();
            if (skippedFrom == 0)
                text += chars;
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return text;
}

// What another reader makes of `relative`: the text its corpus ships as the expected output
// where there is one, otherwise unrtf's (Debian's unrtf, through its HTML output, which keeps
// every character set; its text output writes raw bytes).
struct Expectation {
    QString source;
    QString text;
    QString failure;
    QString html; // what the text was made of, where it was HTML
};

QString textOfHtml(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

Expectation fromHtml(const QString &source, const QString &html)
{
    return {source, textOfHtml(html), {}, html};
}

Expectation expectationOf(const QString &relative)
{
    const QFileInfo rtf(corpus() + u'/' + relative);
    const QDir dir = rtf.dir();
    const QString base = rtf.completeBaseName();
    const QString folder = relative.section(u'/', 0, 0);
    if (wrongExpectation.contains(relative)) {
    } else if (folder == u"striprtf") {
        const QString text = QStringLiteral("text__") + base.mid(5) + QStringLiteral(".txt");
        if (dir.exists(text))
            return {
                QStringLiteral("striprtf's expected text"), readUtf8(dir.filePath(text)), {}, {}};
    } else if (folder == u"rtfparserkit" && dir.exists(base + QStringLiteral(".txt"))) {
        return {QStringLiteral("rtfparserkit's expected text"),
                readUtf8(dir.filePath(base + QStringLiteral(".txt"))),
                {},
                {}};
    } else if (folder == u"rtfparserkit" && dir.exists(base + QStringLiteral(".xml"))) {
        const QString source = QStringLiteral("rtfparserkit's expected parser events");
        if (const std::optional<QString> text =
                textOfEvents(dir.filePath(base + QStringLiteral(".xml"))))
            return {source, *text, {}, {}};
        return {source, {}, QStringLiteral("cannot be read"), {}};
    } else if (folder == u"RtfPipe" && dir.exists(base + QStringLiteral(".html"))) {
        return fromHtml(QStringLiteral("RtfPipe's expected HTML"),
                        readUtf8(dir.filePath(base + QStringLiteral(".html"))));
    } else if (folder == u"rtf.js") {
        const QString html = base.chopped(8) + QStringLiteral("__expected.html");
        if (base.endsWith(u"__source") && dir.exists(html))
            return fromHtml(QStringLiteral("rtf.js's expected HTML"), readUtf8(dir.filePath(html)));
    }
    // unrtf writes the pictures it meets into the folder it runs in.
    static const QTemporaryDir pictures;
    QProcess unrtf;
    unrtf.setWorkingDirectory(pictures.path());
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), rtf.filePath()});
    if (!unrtf.waitForFinished(60'000) || unrtf.exitStatus() != QProcess::NormalExit)
        return {QStringLiteral("unrtf --html"), {}, unrtf.errorString(), {}};
    return fromHtml(QStringLiteral("unrtf --html"),
                    QString::fromUtf8(unrtf.readAllStandardOutput()));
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
        QTest::addColumn<QString>("relative");
        KOLBIX_FIXTURE_ROWS();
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
        KOLBIX_REQUIRE_FIXTURES();
        QFETCH(QString, relative);
        const bool bars = cellsSeparatedByBars.contains(relative);
        QString read;
        try {
            read = visible(rtf::readFile(corpus() + u'/' + relative)->toPlainText(), bars);
        } catch (const RuntimeError &error) {
            QFAIL(qPrintable(error.description));
        }
        ++m_compared;
        if (const auto script = unreadableByThePeer.constFind(relative);
            script != unreadableByThePeer.cend()) {
            const QRegularExpression ownScript(*script);
            QVERIFY2(ownScript.isValid(), qPrintable(ownScript.errorString()));
            QVERIFY(read.count(ownScript) > 100);
            QString outside = read;
            outside.remove(ownScript).remove(QRegularExpression(QStringLiteral("[\\x00-\\x7f]")));
            QVERIFY2(outside.isEmpty(), qPrintable(u"characters of another script: "_qs + outside));
            return;
        }
        Expectation expected = expectationOf(relative);
        QVERIFY2(expected.failure.isEmpty(), qPrintable(expected.source + u' ' + expected.failure));
        QString theirs = visible(expected.text, bars);
        if (read == theirs)
            ++m_agreeing;
        if (const auto known = knownDifferences.constFind(relative);
            known != knownDifferences.cend()) {
            QVERIFY2(read != theirs,
                     qPrintable(u"agrees now; its listed difference is gone: "_qs + known->why));
            for (const Substitution &substitution : known->substitutions) {
                const QRegularExpression take(substitution.take,
                                              QRegularExpression::DotMatchesEverythingOption);
                QVERIFY2(take.isValid(), qPrintable(take.errorString()));
                QString &side = substitution.side == Side::Ours     ? read
                                : substitution.side == Side::Theirs ? theirs
                                                                    : expected.html;
                QVERIFY2(side.contains(take),
                         qPrintable(u"its listed difference is not there: "_qs + substitution.take +
                                    QStringLiteral(" (") + known->why + u')'));
                side.replace(take, substitution.with);
                if (substitution.side == Side::TheirHtml)
                    theirs = visible(textOfHtml(expected.html), bars);
            }
        }
        QVERIFY2(read == theirs,
                 qPrintable(expected.source + u' ' + firstDifference(read, theirs)));
    }

    // Every file named in the lists is in the corpus: a stale name would hold no case.
    void listedFilesAreInTheCorpus()
    {
        KOLBIX_REQUIRE_FIXTURES();
        const QStringList listed = knownDifferences.keys() + unreadableByThePeer.keys() +
                                   wrongExpectation + cellsSeparatedByBars + notRtf;
        for (const QString &file : listed)
            QVERIFY2(QFileInfo(corpus() + u'/' + file).isFile(), qPrintable(file));
        for (const QString &file : notRtf)
            QVERIFY2(!knownDifferences.contains(file), qPrintable(file));
    }

    void filesThatAreNotRtfAreRefused_data()
    {
        QTest::addColumn<QString>("relative");
        KOLBIX_FIXTURE_ROWS();
        for (const QString &file : notRtf)
            QTest::newRow(qPrintable(file)) << file;
    }
    void filesThatAreNotRtfAreRefused()
    {
        KOLBIX_REQUIRE_FIXTURES();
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
            qInfo("%d of %d files agree with their expectation; %lld differ as listed; %lld are "
                  "held to their script",
                  m_agreeing, m_compared, knownDifferences.size(), unreadableByThePeer.size());
    }

private:
    int m_compared = 0;
    int m_agreeing = 0;
};

QTEST_MAIN(TestRtfCorpus)
#include "tst_rtf_corpus.moc"
