#include "content/rtf/rtf_reader.h"
#include "content/runtime_error.h"

#include <QtTest>

using namespace kolbix;

namespace {

// The document's characters with paragraph and line breaks as '\n'; unlike toPlainText(),
// non-breaking spaces stay what they are.
QString textOf(QByteArrayView rtf)
{
    QString text = rtf::readBytes(rtf)->toRawText();
    // Block boundaries come back as U+2029 and \line as U+2028, so mapping both to '\n' lets
    // expected strings write "a\nb".
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

} // namespace

// What text the reader takes from a document: groups and control words, the destinations
// it skips or shows, and how bytes become characters.
class TestRtfText : public QObject {
    Q_OBJECT

private slots:
    // Each row is a name, the RTF bytes and the expected text. The lambda builds the QByteArray
    // from a C string, so a row's bytes end at the first NUL.
    void text_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const char *rtf, const QString &expected) {
            QTest::newRow(name) << QByteArray(rtf) << expected;
        };
        row("escaped braces and backslash", R"({\rtf1 \{a\}\\b})", QStringLiteral("{a}\\b"));
        // \~ gives U+00A0, \_ the non-breaking hyphen U+2011 and \- the soft hyphen U+00AD.
        row("control symbols", R"({\rtf1 a\~b\_c\-d})", QStringLiteral("a\u00A0b\u2011c\u00ADd"));
        // The single space after \b and after \b0 is the control word's delimiter and is consumed,
        // so of "\b0  x" only one space survives, giving "bold x".
        row("control word ends at its space", R"({\rtf1 \b bold\b0  x})", QStringLiteral("bold x"));
        // After \bin4 and its delimiting space, the four bytes "}}{{" are raw data inside the
        // skipped \*\x group. The next '}' closes that group and "b" follows, giving "ab".
        row("bin is raw bytes, braces included", "{\\rtf1 a{\\*\\x\\bin4 }}{{}b}",
            QStringLiteral("ab"));
        // A backslash before CR LF or before LF alone counts as \par, and CR LF together makes one
        // break, not two.
        row("backslash before line end is a paragraph", "{\\rtf1 a\\\r\nb\\\nc}",
            QStringLiteral("a\nb\nc"));
        // Everything inside an unknown \* destination is dropped, including nested groups and
        // \par.
        row("unknown starred destination, nested", R"({\rtf1 a{\*\x{\y c{\z d}\par}e}b})",
            QStringLiteral("ab"));
        // \* counts only right after an opening brace. After \i0 it is ignored and "b" shows,
        // while {\*\cs8 c} is skipped.
        row("star inside a group is ignored", R"({\rtf1 a{\i0\*\cs7\b b}{\*\cs8 c}d})",
            QStringLiteral("abd"));
        // These destinations are skipped by name, even without \*.
        row("skipped destinations",
            R"({\rtf1{\info{\title T}}{\stylesheet{\s1 S;}}{\header H}{\footerl F}{\*\listtable L})"
            R"({\pn\pnlvlblt{\pntxtb B}}x})",
            QStringLiteral("x"));
        // Word skips these by name, with their \* or without it, or with it damaged into a '*'.
        row("destinations Word never shows",
            R"({\rtf1 a{\*\themedata 0102}{\colorschememapping 3c3f}{*\datastore 0105})"
            R"({*\latentstyles\lsdstimax376{\lsdlockedexcept Normal;}}{\*\wgrffmtfilter 2450})"
            R"({\*\xmlnstbl{\xmlns1 http://x}}{\*\pnseclvl1\pnucrm{\pntxta .}}b})",
            QStringLiteral("ab"));
        // A bare '*' followed by a word not on the skip list is ordinary text, so "{*\b x}" shows
        // "*x" and "{*}" shows "*".
        row("a star before text is text", R"({\rtf1 {*\b x}{*}})", QStringLiteral("*x*"));
        // The unclosed font table does not swallow the document: the text after \pard shows, but
        // neither font name does.
        row("font table that lost its closing brace",
            R"({\rtf1{\fonttbl{\f0\fnil Verdana;} \pard\f0 5% text\par }{\f1\fnil Arial;}})",
            QStringLiteral("5% text"));
        // fldinst is skipped and only the fldrslt group's text appears.
        row("field shows its result only",
            R"({\rtf1{\field{\*\fldinst{HYPERLINK "http://x"}}{\fldrslt{link}}} y})",
            QStringLiteral("link y"));
        row("object shows its result only", R"({\rtf1{\object{\*\objdata 0102}{\result R}}})",
            QStringLiteral("R"));
        // \v hides text both for a whole group and as a toggle ended by \v0.
        row("hidden text dropped", R"({\rtf1 a{\v hidden}b\v c\v0 d})", QStringLiteral("abd"));
        row("special characters",
            R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\tab x})",
            QStringLiteral("\u2014\u2013\u2022\u2018\u2019\u201C\u201D\tx"));
        row("line break inside a paragraph", R"({\rtf1 a\line b\par c})",
            QStringLiteral("a\nb\nc"));
        // pntext and listtext hold the list numbers as literal text, while the starred \pn group
        // is skipped.
        row("list text shown literally",
            R"({\rtf1{\pntext 1.\tab}{\*\pn\pnlvlbody{\pntxta .}}one\par{\listtext 2.\tab}two})",
            QStringLiteral("1.\tone\n2.\ttwo"));
        // Once the outermost group closes, the reader stops, and so does a surplus closing brace
        // in the next case.
        row("text after the document ends is ignored", R"({\rtf1 a}b)", QStringLiteral("a"));
        row("stray closing brace", R"({\rtf1 a{b}}}c)", QStringLiteral("ab"));
        // Groups left open at the end still contribute the text read so far.
        row("truncated document shows what was read", R"({\rtf1 abc{\b def)",
            QStringLiteral("abcdef"));
        row("text suppressed for HTML mail readers", R"({\rtf1 a\htmlrtf b\htmlrtf0 c})",
            QStringLiteral("ac"));
        // In HTML-encapsulated RTF, the text of each htmltag is decoded as character references.
        // Named, decimal and hex forms give ®, &, ™, — and U+00A0, while "&bogus;" and "&#0;" stay
        // literal. The \htmlrtf-wrapped \'ae and '&' are dropped, so no character appears twice.
        row("HTML mail's character references",
            R"({\rtf1\fromhtml1 Office{\*\htmltag84 &reg;}\htmlrtf \'ae\htmlrtf0  A{\*\htmltag84 &amp;})"
            R"(\htmlrtf &\htmlrtf0 B{\*\htmltag84 &#153;&#x2014;&nbsp;&bogus;&#0;}})",
            QStringLiteral("Office® A&B™—\u00A0&bogus;&#0;"));
        // Markup, the title, style sheets and comments inside tags give nothing, and \par inside a
        // tag is not a break. Only <br> and <BR/> become '\n', and the \line wrapped in \htmlrtf
        // gives nothing.
        row("HTML mail's markup, head and style sheets show nothing but line breaks",
            R"({\rtf1\fromhtml1{\*\htmltag1 <title>Head</title>}{\*\htmltag0 <style>p {x:y}</style>)"
            R"(<!-- a > b -->}{\*\htmltag84 <span\par  lang=EN>}a{\*\htmltag84 \par   }b)"
            R"({\*\htmltag116 <br>}\htmlrtf \line\htmlrtf0 c{\*\htmltag116 <BR/>})"
            R"({\*\htmltag92 </span>}{\*\htmltag241 <style>}{\*\htmltag241 q {}}{\*\htmltag249 </style>}})",
            QStringLiteral("ab\nc\n"));
        // Outlook nests a group for each HTML element still open, thousands deep.
        const QByteArray open = R"({\*\htmltag84 <span>}\htmlrtf {\htmlrtf0 )";
        // Each closing brace also sits between \htmlrtf and \htmlrtf0, so the 3000 levels unwind
        // fully before "after".
        const QByteArray close = R"({\*\htmltag92 </span>}\htmlrtf }\htmlrtf0 )";
        // This row calls newRow directly because its bytes are built at run time rather than taken
        // from a C literal.
        QTest::newRow("HTML mail nested thousands deep")
            << "{\\rtf1 " + open.repeated(3000) + "deep " + close.repeated(3000) + "after}"
            << QStringLiteral("deep after");
    }
    // All four data-driven slots share this body: read through textOf and compare.
    void text()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        QCOMPARE(textOf(rtf), expected);
    }

    // For \'hh and 8-bit bytes: the font's \cpg, else its \fcharset, else \ansicpg, else 1252.
    void codePages_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const char *rtf, const QString &expected) {
            QTest::newRow(name) << QByteArray(rtf) << expected;
        };
        // The font's charset 186 beats \ansicpg1252 for the \'hh bytes.
        row("Baltic charset under ansicpg 1252",
            R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset186 Arial;}}\f0 \'e2\'f0\'fe})",
            QStringLiteral("āšž"));
        // Charset 0 is taken literally as Western, even though the document declares 1257.
        row("Western charset under ansicpg 1257",
            R"({\rtf1\ansi\ansicpg1257{\fonttbl{\f0\fcharset0 Arial;}}\f0 \'e2\'f0})",
            QStringLiteral("âð"));
        // Charset 1 decides nothing, so the bytes fall through to \ansicpg1251.
        row("default charset follows ansicpg",
            R"({\rtf1\ansicpg1251{\fonttbl{\f0\fcharset1 X;}}\f0 \'c0})", QStringLiteral("А"));
        row("font code page beats its charset",
            R"({\rtf1{\fonttbl{\f0\fcharset0\cpg1251 X;}}\f0 \'c0})", QStringLiteral("А"));
        row("ansicpg without a font table", R"({\rtf1\ansi\ansicpg1257 \'e2})",
            QStringLiteral("ā"));
        // With no font and no \ansicpg, 1252 applies, and \'80 gives €.
        row("1252 when nothing is said", R"({\rtf1 \'e2\'80})", QStringLiteral("â€"));
        // \deff1 makes f1 current without any \f, so its charset 204 applies.
        row("default font's charset",
            R"({\rtf1\deff1{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset204 B;}}\'c0})",
            QStringLiteral("А"));
        // This row is not a raw string, so \xe2\xf0 are literal bytes, decoded exactly like \'hh.
        row("raw 8-bit bytes", "{\\rtf1\\ansicpg1257 \xe2\xf0}", QStringLiteral("āš"));
        row("Central European", R"({\rtf1{\fonttbl{\f0\fcharset238 A;}}\f0\'b9\'e8})",
            QStringLiteral("ąč"));
        row("Greek", R"({\rtf1{\fonttbl{\f0\fcharset161 A;}}\f0\'e1\'e2})", QStringLiteral("αβ"));
        row("Turkish", R"({\rtf1{\fonttbl{\f0\fcharset162 A;}}\f0\'f0\'fe})", QStringLiteral("ğş"));
        // Font entries separated only by ';' still each keep their charset: the same byte \'c0
        // gives А under f1 and Ą under f0.
        row("font table without groups",
            R"({\rtf1{\fonttbl\f0\fcharset186 A;\f1\fcharset204 B;}\f1\'c0\f0\'c0})",
            QStringLiteral("АĄ"));
        row("code page from the C library", R"({\rtf1\ansicpg866 \'80\'ae})", QStringLiteral("Ао"));
        // Each lead byte joins the \'hh that follows it to form one character, and a single-byte
        // 'x' between the pairs stays itself.
        row("double-byte code page", R"({\rtf1\ansicpg932 \'82\'a0x\'82\'a2})",
            QStringLiteral("あxい"));
        row("Mac Japanese code page", R"({\rtf1\mac\ansicpg10001 \'82\'a8\'93\'c7\'82\'dd\'fd})",
            QStringLiteral("お読み©"));
        row("Mac Japanese character set",
            R"({\rtf1\mac{\fonttbl\f0\fcharset78 Osaka;\f1\fcharset77 Helvetica;}\f0\'82\'a0\f1\'a9})",
            QStringLiteral("あ©"));
        // \cpg65001 outranks charset 128, so the six bytes decode as two UTF-8 characters.
        row("UTF-8 font under a Shift-JIS character set",
            R"({\rtf1{\fonttbl{\f0\fcharset128\cpg65001 Arial Unicode MS;}}\f0\'e4\'b8\'ad\'e5\'9c\'8b})",
            QStringLiteral("中國"));
        // The two-byte stub \xe4\xb8 becomes one U+FFFD and the space after it survives, while the
        // four-byte sequence becomes a surrogate pair.
        row("UTF-8 sequence cut short", "{\\rtf1\\ansicpg65001 \xc4\x81\xe4\xb8 x\xf0\x9f\x98\x80}",
            QStringLiteral("ā\uFFFD x😀"));
        // In a charset-2 symbol font, bytes map to the glyphs they draw: \'b7 to •, 'a' to α and
        // \'ae to →. Switching back to f0 restores plain 'x'.
        row("Symbol font",
            R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}\f1 \'b7 a\'ae\f0 x})",
            QStringLiteral("• α→x"));
        // -3913 + 65536 = 61623 = U+F0B7, the private-use slot for byte 0xB7 in that font, which
        // is shown as •.
        row("Symbol glyph at its private-use code point",
            R"({\rtf1{\fonttbl{\f1\fcharset2 Symbol;}}\f1\u-3913?})", QStringLiteral("•"));
        row("Wingdings bullet", R"({\rtf1{\fonttbl{\f1\fcharset2 Wingdings;}}\f1\'a7})",
            QStringLiteral("▪"));
    }
    void codePages()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        QCOMPARE(textOf(rtf), expected);
    }

    // \uN with \ucN fallback characters skipped: one per byte, \'hh, control word or \bin
    // block; \uc holds within its group; a brace ends the skipping.
    void unicode_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const char *rtf, const QString &expected) {
            QTest::newRow(name) << QByteArray(rtf) << expected;
        };
        row("one fallback by default", R"({\rtf1 \u1040?b})", QStringLiteral("Аb"));
        // Negative values wrap by 65536: -26000 + 65536 = 39536 = 0x9A70.
        row("negative value", R"({\rtf1 \u-26000?})", QString(QChar(0x9A70)));
        row("uc2", R"({\rtf1\uc2 \u1040??b})", QStringLiteral("Аb"));
        row("uc0", R"({\rtf1\uc0\u1040 b})", QStringLiteral("Аb"));
        row("hex fallback", R"({\rtf1\uc2\u1040\'c0\'c1b})", QStringLiteral("Аb"));
        row("control word fallback", R"({\rtf1\u1040\emdash b})", QStringLiteral("Аb"));
        // The whole \bin2 block, including "xy", is one fallback.
        row("bin fallback", R"({\rtf1\u1040\bin2 xyb})", QStringLiteral("Аb"));
        row("uc restored after its group", R"({\rtf1\uc2{\uc1\u1040?}\u1041??c})",
            QStringLiteral("АБc"));
        // Even with three fallbacks pending, the closing brace stops the skipping and "b" shows.
        row("brace ends the fallback", R"({\rtf1\uc3{\u1040?}b})", QStringLiteral("Аb"));
        // -10179 gives 0xD83D and -8704 gives 0xDE00, a surrogate pair that combines into U+1F600.
        row("surrogate pair", R"({\rtf1\u-10179?\u-8704?})", QStringLiteral("😀"));
        row("ANSI text with a Unicode alternative", R"({\rtf1{\upr{ansi}{\*\ud{\u1040?}}}x})",
            QStringLiteral("Аx"));
    }
    void unicode()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        QCOMPARE(textOf(rtf), expected);
    }

    // Hostile input: bounded work and memory, and what could be read is shown.
    void limits_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        // 200000 nested groups must neither exhaust the stack nor lose the text at the innermost
        // level or after unwinding.
        QTest::newRow("deep nesting")
            << "{\\rtf1 a" + QByteArray(200000, '{') + "b" + QByteArray(200000, '}') + "c}"
            << QStringLiteral("abc");
        QTest::newRow("huge numbers")
            << QByteArray(R"({\rtf1\fs99999999999999999999\li-99999999999999 a\u99999999999?b})")
            << QStringLiteral("ab");
        // A \bin count that runs past the end of the input keeps the text read before it.
        QTest::newRow("bin beyond the end")
            << QByteArray(R"({\rtf1 a\bin999999 xyz)") << QStringLiteral("a");
        // A negative \bin count reads no data, so " b" stays text.
        QTest::newRow("negative bin") << QByteArray(R"({\rtf1 a\bin-5 b})") << QStringLiteral("ab");
        QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a\\") << QStringLiteral("a");
        QTest::newRow("hex cut short") << QByteArray(R"({\rtf1 a\'e)") << QStringLiteral("a");
        // A 100000-letter control word is dropped whole, and its delimiting space with it.
        QTest::newRow("long control word")
            << "{\\rtf1 a\\" + QByteArray(100000, 'x') + " b}" << QStringLiteral("ab");
    }
    void limits()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        QCOMPARE(textOf(rtf), expected);
    }

    // A null QByteArray means no file is written. QByteArray("") is empty but not null, so the
    // "empty" row writes a zero-length file.
    void fileErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("number");
        // A missing path and a folder both expect error 53, while non-RTF and empty files expect
        // 321.
        QTest::newRow("missing") << QStringLiteral("missing.rtf") << QByteArray() << 53;
        QTest::newRow("folder") << QStringLiteral("folder") << QByteArray() << 53;
        QTest::newRow("not RTF") << QStringLiteral("plain.rtf") << QByteArray("just text") << 321;
        QTest::newRow("empty") << QStringLiteral("empty.rtf") << QByteArray("") << 321;
    }
    void fileErrors()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, number);
        QTemporaryDir dir;
        // The folder is created for every row, so only the "folder" row's name resolves to a
        // directory.
        QDir(dir.path()).mkdir(QStringLiteral("folder"));
        if (!bytes.isNull()) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const QString path = dir.filePath(name);
        try {
            rtf::readFile(path);
            QFAIL("no error");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.number, number);
            // The failure message shows the description, which must name the path.
            QVERIFY2(error.description.contains(path), qPrintable(error.description));
        }
    }

    // The same path is rewritten and read twice, so a cached first result would fail the second
    // comparison.
    void readsTheFileAfresh()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.rtf"));
        for (const char *content : {"{\\rtf1 first}", "{\\rtf1 second}"}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
            file.close();
            // content + 7 skips the seven bytes of "{\rtf1 " and chopped(1) drops the final '}',
            // leaving "first", then "second".
            QCOMPARE(rtf::readFile(path)->toPlainText(),
                     QString::fromLatin1(content + 7).chopped(1));
        }
    }
};

QTEST_MAIN(TestRtfText)
#include "tst_rtf_text.moc"
