/*
 * Checks which words a Spelling object reports as unknown, using the installed Latvian dictionary
 * and a word list written into a temporary folder. initTestCase must run first: it stops the run
 * if the dictionary is missing and writes the list that later tests load. Each row of unknownWords
 * builds a fresh Spelling from that list and compares the reported words with the expected ones.
 * The last test loads a list that was never written, so only the dictionary applies.
 */
#include "spelling.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kolbix::tool;

class TestSpelling : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(Spelling::dictionaryPath() + QStringLiteral(".dic")),
                 "the Latvian dictionary (hunspell-lv) is not installed");
        QVERIFY(m_dir.isValid());
        QFile list(m_dir.filePath(QStringLiteral("vardi.txt")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // The list holds a comment line, a term, a term followed by spaces and a trailing comment,
        // and a blank line. The last unknownWords row expects both terms to be accepted. The file
        // closes when list leaves scope, before any test reads it.
        list.write("# terms\nBīhnera\nEUR-Lex  # a name\n\n");
    }

    void unknownWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("unknown");
        QTest::newRow("correct text, any case")
            << QStringLiteral("Vārglāzi silda uz sietiņa. VĀRGLĀZE") << QStringList();
        // "Kolbba" and "kolbba" differ only in case and are both expected, in the order they occur
        // in the text.
        QTest::newRow("each slip once, in order")
            << QStringLiteral("Kolbba un vārglaze; kolbba.")
            << QStringList{QStringLiteral("Kolbba"), QStringLiteral("vārglaze"),
                           QStringLiteral("kolbba")};
        QTest::newRow("formulas and codes are not words")
            << QStringLiteral("H2SO4, CO₂, R36/38 un H302+H332; 0,1 ml") << QStringList{};
        QTest::newRow("single letters are not words")
            << QStringLiteral("burts S un P") << QStringList();
        // The hyphenated word is checked part by part: "ūdens" passes and only the misspelt part
        // is reported.
        QTest::newRow("parts of a compound")
            << QStringLiteral("ūdens-kolbba") << QStringList{QStringLiteral("kolbba")};
        QTest::newRow("word list, with comments and compounds")
            << QStringLiteral("Bīhnera piltuve, EUR-Lex vietne") << QStringList();
    }
    void unknownWords()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, unknown);
        const Spelling spelling(m_dir.filePath(QStringLiteral("vardi.txt")));
        QVERIFY(spelling.hasDictionary());
        QCOMPARE(spelling.unknownWords(text), unknown);
    }

    void aMissingWordListAddsNothing()
    {
        // nav.txt is never written. "Bīhnera", which the other tests accept only through the list,
        // is now reported, while "piltuve" still passes through the dictionary.
        const Spelling spelling(m_dir.filePath(QStringLiteral("nav.txt")));
        QCOMPARE(spelling.unknownWords(QStringLiteral("Bīhnera piltuve")),
                 QStringList{QStringLiteral("Bīhnera")});
    }

private:
    // This lives as long as the test object, so the list written in initTestCase is still there
    // for every later test.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
