// The hazard and precautionary statements of the four letter-code documents against the official
// consolidated text of the regulation, as a public data set extracted it from EUR-Lex. A label
// carries the official wording, so the handbook quotes it to the letter: every H, EUH and P
// statement is compared code by code, and every statement of the data set must be quoted once.
#include "content/content_root.h"
#include "content/rtf/rtf_reader.h"
#include "content/runtime_error.h"
#include "support/test_program.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

using namespace kolbix;
using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList documents = {u"ied_rak"_s, u"iapv_rak"_s, u"dr_pr"_s, u"adr_pr"_s};

// Where the handbook deliberately quotes other than the data set: the exact edit and its reason.
// An entry whose text the data set no longer holds fails, so the list never outlives its reasons.
struct Difference {
    QString code;
    QString dataSet;
    QString handbook;
    QString why;
};
const QList<Difference> differences = {
    {u"P212"_s, u"samazināšanos.”"_s, u"samazināšanos."_s,
     u"the statement ends in a closing quotation mark that no opening mark matches; it quotes "
     u"nothing, and the handbook leaves it out"_s},
};

struct Statement {
    QString code;
    QString text;
};

QString cellText(const QTextTable *table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// The statements a document quotes: the long lists are paragraphs of a code, a tab and the
// text, the combined lists tables of a code and its text. The obsolete R and S codes and the
// handbook's own paragraphs are left out.
QList<Statement> statementsOf(const QString &document)
{
    static const QRegularExpression official(u"^(?:EUH|H|P)\\d{3}\\S*$"_s);
    std::unique_ptr<QTextDocument> text;
    try {
        text = rtf::readFile(
            ContentRoot(test::sampleHandbookDir()).path(u"\\dati\\"_s + document + u".rtf"_s));
    } catch (const RuntimeError &error) {
        qWarning("%s", qPrintable(error.description));
        return {};
    }
    QList<Statement> found;
    const auto add = [&](const QString &code, const QString &statement) {
        if (official.match(code).hasMatch())
            found.append({code, statement});
    };
    for (auto it = text->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const auto *table = qobject_cast<const QTextTable *>(it.currentFrame())) {
            for (int row = 0; table->columns() == 2 && row < table->rows(); ++row)
                add(cellText(table, row, 0), cellText(table, row, 1));
        } else if (const QTextBlock block = it.currentBlock(); block.isValid()) {
            const QString line = block.text();
            if (const qsizetype tab = line.indexOf(u'\t'); tab > 0)
                add(line.left(tab), line.mid(tab + 1));
        }
    }
    return found;
}

} // namespace

class TestOfficialStatements : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void statementsAreTheOfficialText_data();
    void statementsAreTheOfficialText();
    void everyOfficialStatementIsQuotedOnce();

private:
    QHash<QString, QString> m_official;
};

void TestOfficialStatements::initTestCase()
{
    KOLBIX_REQUIRE_FIXTURES();
    QFile file(test::fixturesDir() + u"/clp/hpstatements-lv-latest.json"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString why = u"the CLP statements are not at %1"_s.arg(file.fileName());
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL(qPrintable(why));
        QSKIP(qPrintable(why));
    }
    const QJsonObject statements =
        QJsonDocument::fromJson(file.readAll()).object().value(u"statements").toObject();
    // Keys are "latest/lv/CODE".
    for (auto it = statements.begin(); it != statements.end(); ++it)
        m_official.insert(it.key().section(u'/', -1), it.value().toString());
    QVERIFY2(
        m_official.size() > 200,
        qPrintable(u"%1 holds only %2 statements"_s.arg(file.fileName()).arg(m_official.size())));
}

void TestOfficialStatements::statementsAreTheOfficialText_data()
{
    QTest::addColumn<QString>("document");
    for (const QString &document : documents)
        QTest::newRow(qPrintable(document)) << document;
}

void TestOfficialStatements::statementsAreTheOfficialText()
{
    QFETCH(QString, document);
    const QList<Statement> statements = statementsOf(document);
    QVERIFY2(!statements.isEmpty(),
             qPrintable(document + u" is unreadable or quotes no statement"_s));
    QStringList faults;
    for (const Statement &statement : statements) {
        if (!m_official.contains(statement.code)) {
            faults.append(u"%1 is not an official code"_s.arg(statement.code));
            continue;
        }
        QString expected = m_official.value(statement.code);
        for (const Difference &difference : differences) {
            if (difference.code != statement.code)
                continue;
            if (!expected.contains(difference.dataSet))
                faults.append(
                    u"%1: the data set no longer reads '%2'; drop the difference (%3)"_s.arg(
                        statement.code, difference.dataSet, difference.why));
            expected.replace(difference.dataSet, difference.handbook);
        }
        if (statement.text != expected)
            faults.append(u"%1\n    handbook: %2\n    official: %3"_s.arg(
                statement.code, statement.text, expected));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(document + u":\n"_s + faults.join(u'\n')));
}

void TestOfficialStatements::everyOfficialStatementIsQuotedOnce()
{
    QHash<QString, QStringList> quotedIn;
    for (const QString &document : documents)
        for (const Statement &statement : statementsOf(document))
            quotedIn[statement.code].append(document);
    QStringList faults;
    for (auto it = m_official.cbegin(); it != m_official.cend(); ++it) {
        const QStringList where = quotedIn.value(it.key());
        if (where.isEmpty())
            faults.append(u"%1 is quoted nowhere"_s.arg(it.key()));
        else if (where.size() > 1)
            faults.append(u"%1 is quoted %2 times (%3)"_s.arg(it.key())
                              .arg(where.size())
                              .arg(where.join(u", ")));
    }
    faults.sort();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(TestOfficialStatements)
#include "tst_official_statements.moc"
