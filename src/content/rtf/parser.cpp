#include "content/rtf/parser.h"

#include "content/rtf/code_pages.h"
#include "content/rtf/html_text.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>

namespace kolbix::rtf {

namespace {

// Deeper groups share the state of the deepest one kept; the bound keeps a hostile file from
// eating memory. Outlook nests a group for every HTML element of a message it has not closed,
// some thousands deep in a long thread.
constexpr int MaxDepth = 10000;
constexpr int MaxCellsPerRow = 63;
constexpr int MaxUnicodeSkip = 16;

enum class Destination : quint8 {
    Text,
    Skip,
    FontTable,
    FontAltName,
    ColorTable,
    Picture,
    HtmlTag, // HTML an Outlook message keeps outside its RTF text
};

struct State {
    CharFormat chr;
    ParagraphFormat para;
    Destination destination = Destination::Text;
    Destination beforeUnicodeAlternative = Destination::Skip; // what \ud shows into
    int unicodeSkip = 1;
    bool suppressed = false;          // text that exists only for readers of HTML mail
    bool nestedRowDefinition = false; // a nested table's row: the outer row keeps its cells
};

enum class Word : quint8 {
    // Destinations
    SkipDestination,
    FontTable,
    FontAltName,
    ColorTable,
    Picture,
    FieldResult,
    Transparent, // a group whose text shows as it is
    UnicodePair, // \upr: an ANSI text with its Unicode alternative
    UnicodeAlternative,
    HtmlTag,
    NestedTableProperties,
    // Document
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    Font,
    FontCharset,
    FontCodePage,
    FontFamily,
    Red,
    Green,
    Blue,
    // Characters
    Plain,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    UnderlineDouble,
    UnderlineDotted,
    UnderlineDashed,
    UnderlineWave,
    UnderlineThick,
    UnderlineWords,
    Strike,
    Super,
    Sub,
    NoSuperSub,
    Up,
    Down,
    Foreground,
    Background,
    Hidden,
    AllCaps,
    SmallCaps,
    HtmlRtf,
    // Paragraphs
    ParagraphDefault,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineMultiple,
    TabPosition,
    TabCenter,
    TabRight,
    TabDecimal,
    InTable,
    // Text
    Paragraph,
    Line,
    Tab,
    Character, // a fixed character, in the table's value
    Unicode,
    UnicodeSkip,
    Binary,
    // Tables
    Cell,
    Row,
    NestedCell,
    NestedRow,
    RowDefaults,
    CellRight,
    CellMergeFirst,
    CellMerged,
    CellVerticalFirst,
    CellVerticalMerged,
    CellBorder,
    CellBackground,
    RowLeft,
    RowGap,
    RowCenter,
    RowRight,
    // Pictures
    PictureKind,
    PictureWidth,
    PictureHeight,
    PictureGoalWidth,
    PictureGoalHeight,
    PictureScaleX,
    PictureScaleY,
};

struct Keyword {
    std::string_view name;
    Word word;
    char16_t value = 0;
};

// Sorted by name for the binary search in lookup().
constexpr std::array keywords = std::to_array<Keyword>({
    {"aftnsep", Word::SkipDestination},
    {"aftnsepc", Word::SkipDestination},
    {"annotation", Word::SkipDestination},
    {"ansi", Word::Ansi},
    {"ansicpg", Word::AnsiCodePage},
    {"atnauthor", Word::SkipDestination},
    {"atnid", Word::SkipDestination},
    {"author", Word::SkipDestination},
    {"b", Word::Bold},
    {"bin", Word::Binary},
    {"bkmkend", Word::SkipDestination},
    {"bkmkstart", Word::SkipDestination},
    {"blue", Word::Blue},
    {"bullet", Word::Character, 0x2022},
    {"buptim", Word::SkipDestination},
    {"caps", Word::AllCaps},
    {"cb", Word::Background},
    {"cell", Word::Cell},
    {"cellx", Word::CellRight},
    {"cf", Word::Foreground},
    {"chcbpat", Word::Background},
    {"clbrdrb", Word::CellBorder},
    {"clbrdrl", Word::CellBorder},
    {"clbrdrr", Word::CellBorder},
    {"clbrdrt", Word::CellBorder},
    {"clcbpat", Word::CellBackground},
    {"clmgf", Word::CellMergeFirst},
    {"clmrg", Word::CellMerged},
    {"clvmgf", Word::CellVerticalFirst},
    {"clvmrg", Word::CellVerticalMerged},
    {"colorschememapping", Word::SkipDestination},
    {"colortbl", Word::ColorTable},
    {"comment", Word::SkipDestination},
    {"cpg", Word::FontCodePage},
    {"creatim", Word::SkipDestination},
    {"datastore", Word::SkipDestination},
    {"defchp", Word::SkipDestination},
    {"deff", Word::DefaultFont},
    {"defpap", Word::SkipDestination},
    {"dibitmap", Word::PictureKind, Picture::Dib},
    {"dn", Word::Down},
    {"do", Word::SkipDestination},
    {"doccomm", Word::SkipDestination},
    {"docvar", Word::SkipDestination},
    {"emdash", Word::Character, 0x2014},
    {"emfblip", Word::PictureKind, Picture::Emf},
    {"emspace", Word::Character, 0x2003},
    {"endash", Word::Character, 0x2013},
    {"enspace", Word::Character, 0x2002},
    {"f", Word::Font},
    {"factoidname", Word::SkipDestination},
    {"falt", Word::SkipDestination},
    {"fbidi", Word::FontFamily},
    {"fchars", Word::SkipDestination},
    {"fcharset", Word::FontCharset},
    {"fdecor", Word::FontFamily},
    {"fi", Word::FirstIndent},
    {"field", Word::Transparent},
    {"filetbl", Word::SkipDestination},
    {"fldinst", Word::SkipDestination},
    {"fldrslt", Word::FieldResult},
    {"fmodern", Word::FontFamily},
    {"fname", Word::FontAltName},
    {"fnil", Word::FontFamily},
    {"fonttbl", Word::FontTable},
    {"footer", Word::SkipDestination},
    {"footerf", Word::SkipDestination},
    {"footerl", Word::SkipDestination},
    {"footerr", Word::SkipDestination},
    {"footnote", Word::SkipDestination},
    {"froman", Word::FontFamily},
    {"fs", Word::FontSize},
    {"fscript", Word::FontFamily},
    {"fswiss", Word::FontFamily},
    {"ftech", Word::FontFamily},
    {"ftncn", Word::SkipDestination},
    {"ftnsep", Word::SkipDestination},
    {"ftnsepc", Word::SkipDestination},
    {"generator", Word::SkipDestination},
    {"green", Word::Green},
    {"header", Word::SkipDestination},
    {"headerf", Word::SkipDestination},
    {"headerl", Word::SkipDestination},
    {"headerr", Word::SkipDestination},
    {"highlight", Word::Background},
    {"htmlrtf", Word::HtmlRtf},
    {"htmltag", Word::HtmlTag},
    {"i", Word::Italic},
    {"info", Word::SkipDestination},
    {"intbl", Word::InTable},
    {"jpegblip", Word::PictureKind, Picture::Jpeg},
    {"keywords", Word::SkipDestination},
    {"latentstyles", Word::SkipDestination},
    {"lchars", Word::SkipDestination},
    {"ldblquote", Word::Character, 0x201C},
    {"levelnumbers", Word::SkipDestination},
    {"leveltext", Word::SkipDestination},
    {"lfolevel", Word::SkipDestination},
    {"li", Word::LeftIndent},
    {"lin", Word::LeftIndent},
    {"line", Word::Line},
    {"list", Word::SkipDestination},
    {"listlevel", Word::SkipDestination},
    {"listname", Word::SkipDestination},
    {"listoverride", Word::SkipDestination},
    {"listoverridetable", Word::SkipDestination},
    {"listpicture", Word::SkipDestination},
    {"listtable", Word::SkipDestination},
    {"listtext", Word::Transparent},
    {"lquote", Word::Character, 0x2018},
    {"ltrmark", Word::Character, 0x200E},
    {"mac", Word::Mac},
    {"mmathPr", Word::SkipDestination},
    {"nestcell", Word::NestedCell},
    {"nestrow", Word::NestedRow},
    {"nesttableprops", Word::NestedTableProperties},
    {"nonesttables", Word::SkipDestination},
    {"nonshppict", Word::SkipDestination},
    {"nosupersub", Word::NoSuperSub},
    {"objdata", Word::SkipDestination},
    {"object", Word::Transparent},
    {"oldcprops", Word::SkipDestination},
    {"oldpprops", Word::SkipDestination},
    {"oldsprops", Word::SkipDestination},
    {"oldtprops", Word::SkipDestination},
    {"operator", Word::SkipDestination},
    {"page", Word::Paragraph},
    {"panose", Word::SkipDestination},
    {"par", Word::Paragraph},
    {"pard", Word::ParagraphDefault},
    {"passwordhash", Word::SkipDestination},
    {"pc", Word::Pc},
    {"pca", Word::Pca},
    {"pgdsctbl", Word::SkipDestination},
    {"pgptbl", Word::SkipDestination},
    {"pich", Word::PictureHeight},
    {"pichgoal", Word::PictureGoalHeight},
    {"picscalex", Word::PictureScaleX},
    {"picscaley", Word::PictureScaleY},
    {"pict", Word::Picture},
    {"picw", Word::PictureWidth},
    {"picwgoal", Word::PictureGoalWidth},
    {"plain", Word::Plain},
    {"pn", Word::SkipDestination},
    {"pngblip", Word::PictureKind, Picture::Png},
    {"pnseclvl", Word::SkipDestination},
    {"pntext", Word::Transparent},
    {"printim", Word::SkipDestination},
    {"private", Word::SkipDestination},
    {"protusertbl", Word::SkipDestination},
    {"qc", Word::AlignCenter},
    {"qd", Word::AlignJustify},
    {"qj", Word::AlignJustify},
    {"ql", Word::AlignLeft},
    {"qmspace", Word::Character, 0x2005},
    {"qr", Word::AlignRight},
    {"rdblquote", Word::Character, 0x201D},
    {"red", Word::Red},
    {"result", Word::Transparent},
    {"revtbl", Word::SkipDestination},
    {"revtim", Word::SkipDestination},
    {"ri", Word::RightIndent},
    {"rin", Word::RightIndent},
    {"row", Word::Row},
    {"rquote", Word::Character, 0x2019},
    {"rsidtbl", Word::SkipDestination},
    {"rtlmark", Word::Character, 0x200F},
    {"rxe", Word::SkipDestination},
    {"sa", Word::SpaceAfter},
    {"sb", Word::SpaceBefore},
    {"scaps", Word::SmallCaps},
    {"sect", Word::Paragraph},
    {"shppict", Word::Transparent},
    {"shprslt", Word::Transparent},
    {"sl", Word::LineSpacing},
    {"slmult", Word::LineMultiple},
    {"sp", Word::SkipDestination},
    {"strike", Word::Strike},
    {"striked", Word::Strike},
    {"stylesheet", Word::SkipDestination},
    {"sub", Word::Sub},
    {"subject", Word::SkipDestination},
    {"super", Word::Super},
    {"tab", Word::Tab},
    {"tc", Word::SkipDestination},
    {"template", Word::SkipDestination},
    {"themedata", Word::SkipDestination},
    {"title", Word::SkipDestination},
    {"tqc", Word::TabCenter},
    {"tqdec", Word::TabDecimal},
    {"tqr", Word::TabRight},
    {"trgaph", Word::RowGap},
    {"trleft", Word::RowLeft},
    {"trowd", Word::RowDefaults},
    {"trqc", Word::RowCenter},
    {"trqr", Word::RowRight},
    {"tx", Word::TabPosition},
    {"txe", Word::SkipDestination},
    {"u", Word::Unicode},
    {"uc", Word::UnicodeSkip},
    {"ud", Word::UnicodeAlternative},
    {"ul", Word::Underline},
    {"uld", Word::UnderlineDotted},
    {"uldash", Word::UnderlineDashed},
    {"uldashd", Word::UnderlineDashed},
    {"uldashdd", Word::UnderlineDashed},
    {"uldb", Word::UnderlineDouble},
    {"ulhwave", Word::UnderlineWave},
    {"ulldash", Word::UnderlineDashed},
    {"ulnone", Word::UnderlineNone},
    {"ulth", Word::UnderlineThick},
    {"ulthd", Word::UnderlineDotted},
    {"ulthdash", Word::UnderlineDashed},
    {"ululdbwave", Word::UnderlineWave},
    {"ulw", Word::UnderlineWords},
    {"ulwave", Word::UnderlineWave},
    {"up", Word::Up},
    {"upr", Word::UnicodePair},
    {"userprops", Word::SkipDestination},
    {"v", Word::Hidden},
    {"wgrffmtfilter", Word::SkipDestination},
    {"wmetafile", Word::PictureKind, Picture::Wmf},
    {"xe", Word::SkipDestination},
    {"xmlattrname", Word::SkipDestination},
    {"xmlattrvalue", Word::SkipDestination},
    {"xmlclose", Word::SkipDestination},
    {"xmlnstbl", Word::SkipDestination},
    {"xmlopen", Word::SkipDestination},
    {"zwj", Word::Character, 0x200D},
    {"zwnj", Word::Character, 0x200C},
});

static_assert(std::is_sorted(keywords.begin(), keywords.end(),
                             [](const Keyword &a, const Keyword &b) { return a.name < b.name; }));

const Keyword *lookup(std::string_view name)
{
    const auto *it =
        std::lower_bound(keywords.begin(), keywords.end(), name,
                         [](const Keyword &k, std::string_view n) { return k.name < n; });
    return it != keywords.end() && it->name == name ? it : nullptr;
}

bool isDestination(Word word)
{
    return word <= Word::NestedTableProperties;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether the text at `at` is a control word naming a destination that is never shown.
bool startsSkippedDestination(const char *at, const char *end)
{
    if (end - at < 2 || at[0] != '\\' || !isLetter(at[1]))
        return false;
    const char *word = at + 1;
    const char *wordEnd = word;
    while (wordEnd < end && isLetter(*wordEnd))
        ++wordEnd;
    const Keyword *found = lookup(std::string_view(word, std::size_t(wordEnd - word)));
    return found && found->word == Word::SkipDestination;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Word writes a font of another character set under the base family's name with the set's
// name appended ("Times New Roman Baltic"); the installed font is the base family.
QString baseFamily(QString name)
{
    static constexpr std::array suffixes = {u" Baltic",   u" CYR",         u" CE",
                                            u" Greek",    u" Tur",         u" (Hebrew)",
                                            u" (Arabic)", u" (Vietnamese)"};
    name = name.trimmed();
    for (const char16_t *suffix : suffixes) {
        if (name.endsWith(QStringView(suffix), Qt::CaseInsensitive))
            return name.chopped(QStringView(suffix).size()).trimmed();
    }
    return name;
}

class Parser {
public:
    Parser(QByteArrayView rtf, Tables &tables, Sink &sink)
        : m_data(rtf.data())
        , m_end(rtf.data() + rtf.size())
        , m_pos(rtf.data())
        , m_tables(tables)
        , m_sink(sink)
    {
        m_stack.reserve(64);
        m_stack.emplace_back();
        m_stack.back().destination = Destination::Skip;
    }

    void run();

private:
    State &state() { return m_stack.back(); }

    void openGroup();
    bool closeGroup(); // false when the document's outermost group ended
    void controlSymbol();
    void controlWord();
    void keyword(const Keyword *keyword, bool hasParam, int param);
    void destination(Word word, int param);
    void textKeyword(const Keyword &keyword, bool hasParam, int param);
    void textByte(unsigned char byte);
    void hexByte(unsigned char byte);
    void appendChar(char16_t c);
    void appendUnicode(int value);
    void flushText();
    const ByteDecoder &decoder();
    void commitFont();
    void commitColor();
    void pictureNibble(int value);
    void binary(int length);
    bool skippingFallback();

    const char *m_data;
    const char *m_end;
    const char *m_pos;
    Tables &m_tables;
    Sink &m_sink;
    std::vector<State> m_stack;
    int m_excessDepth = 0;
    bool m_star = false;
    bool m_atGroupStart = false; // nothing but line ends read since the last '{'
    int m_fallbackLeft = 0;

    QString m_text;
    CharFormat m_textFormat;
    bool m_formatChanged = true;

    int m_decoderFont = INT_MIN;
    ByteDecoder m_decoder;
    std::array<char, 4> m_sequence{}; // a multi-byte character's bytes read so far
    int m_sequenceRead = 0;
    int m_sequenceLength = 0;

    int m_fontNumber = -1;
    int m_fontCharset = -1;
    int m_fontCodePage = 0;
    QByteArray m_fontName;
    QByteArray m_fontAltName;

    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colorGiven = false;

    TabStop::Kind m_tabKind = TabStop::Left;

    RowFormat m_row;
    CellFormat m_cell;

    Picture m_picture;
    int m_pictureNibble = -1;

    QString m_htmlTag; // the HTML of the \htmltag group being read
    HtmlText m_htmlText;
};

void Parser::run()
{
    while (m_pos < m_end) {
        const char c = *m_pos;
        switch (c) {
        case '{':
            ++m_pos;
            openGroup();
            break;
        case '}':
            ++m_pos;
            if (!closeGroup())
                return;
            break;
        case '\\':
            ++m_pos;
            if (m_pos < m_end && isLetter(*m_pos)) {
                m_atGroupStart = false;
                controlWord();
            } else {
                controlSymbol();
            }
            break;
        case '\r':
        case '\n':
            ++m_pos;
            break;
        default:
            ++m_pos;
            if (c == '*' && m_atGroupStart && startsSkippedDestination(m_pos, m_end)) {
                // "{*\themedata": a \* that lost its backslash, not text.
                m_star = std::exchange(m_atGroupStart, false);
                break;
            }
            m_star = false;
            m_atGroupStart = false;
            textByte(static_cast<unsigned char>(c));
        }
    }
    flushText();
    m_sink.finish(state().para, state().chr);
}

void Parser::openGroup()
{
    m_star = false;
    m_atGroupStart = true;
    m_fallbackLeft = 0;
    if (int(m_stack.size()) > MaxDepth) {
        ++m_excessDepth;
        return;
    }
    m_stack.push_back(m_stack.back());
    if (m_stack.size() == 2)
        state().destination = Destination::Text; // the document's outermost group
}

bool Parser::closeGroup()
{
    m_star = false;
    m_atGroupStart = false;
    m_fallbackLeft = 0;
    if (m_excessDepth > 0) {
        --m_excessDepth;
        return true;
    }
    if (m_stack.size() <= 1)
        return true; // a stray brace
    const State closed = std::move(m_stack.back());
    if (m_stack.size() == 2) {
        flushText();
        m_sink.finish(closed.para, closed.chr);
        m_stack.pop_back();
        m_stack.back().destination = Destination::Skip;
        return false;
    }
    m_stack.pop_back();
    m_formatChanged = true;
    const Destination outer = state().destination;
    if (closed.destination == Destination::FontTable)
        commitFont();
    if (closed.destination == Destination::HtmlTag && outer != Destination::HtmlTag) {
        QString shown;
        m_htmlText.append(m_htmlTag, shown);
        m_htmlTag.resize(0);
        for (const QChar c : std::as_const(shown))
            appendChar(c.unicode());
    }
    if (closed.destination == Destination::Picture && outer != Destination::Picture &&
        !m_picture.data.isEmpty()) {
        flushText();
        m_sink.picture(m_picture, closed.chr);
    }
    return true;
}

bool Parser::skippingFallback()
{
    if (m_fallbackLeft <= 0)
        return false;
    --m_fallbackLeft;
    return true;
}

void Parser::controlSymbol()
{
    if (m_pos >= m_end)
        return;
    const char c = *m_pos++;
    // \* marks the group it opens as a destination to skip unless known. Elsewhere Word
    // ignores it, and the control word after it acts as usual.
    if (c == '*') {
        m_star = std::exchange(m_atGroupStart, false);
        return;
    }
    m_star = false;
    m_atGroupStart = false;
    if (c == '\'') {
        int value = 0;
        for (int i = 0; i < 2 && m_pos < m_end && hexValue(*m_pos) >= 0; ++i)
            value = value * 16 + hexValue(*m_pos++);
        if (skippingFallback())
            return;
        hexByte(static_cast<unsigned char>(value));
        return;
    }
    if (skippingFallback())
        return;
    switch (c) {
    case '\\':
    case '{':
    case '}':
        if (state().destination == Destination::Text)
            appendChar(char16_t(c));
        else
            textByte(static_cast<unsigned char>(c));
        break;
    case '~':
        if (state().destination == Destination::Text)
            appendChar(0x00A0);
        break;
    case '-':
        if (state().destination == Destination::Text)
            appendChar(0x00AD);
        break;
    case '_':
        if (state().destination == Destination::Text)
            appendChar(0x2011);
        break;
    case '\r':
    case '\n':
        keyword(lookup("par"), false, 0);
        break;
    case '\t':
        keyword(lookup("tab"), false, 0);
        break;
    default:
        break;
    }
}

void Parser::controlWord()
{
    const char *start = m_pos;
    while (m_pos < m_end && isLetter(*m_pos))
        ++m_pos;
    const std::string_view name(start, size_t(m_pos - start));

    bool hasParam = false;
    bool negative = false;
    qint64 value = 0;
    if (m_pos + 1 < m_end && *m_pos == '-' && isDigit(m_pos[1])) {
        negative = true;
        ++m_pos;
    }
    while (m_pos < m_end && isDigit(*m_pos)) {
        hasParam = true;
        if (value < qint64(INT_MAX) + 1)
            value = value * 10 + (*m_pos - '0');
        ++m_pos;
    }
    if (m_pos < m_end && *m_pos == ' ')
        ++m_pos;
    value = std::clamp<qint64>(negative ? -value : value, INT_MIN, INT_MAX);

    const Keyword *found = lookup(name);
    if (found && found->word == Word::Binary) {
        m_star = false;
        binary(hasParam ? int(value) : 0);
        return;
    }
    if (std::exchange(m_star, false) && (!found || !isDestination(found->word))) {
        state().destination = Destination::Skip;
        return;
    }
    if (skippingFallback())
        return;
    keyword(found, hasParam, int(value));
}

void Parser::binary(int length)
{
    const qsizetype available = m_end - m_pos;
    const qsizetype count = std::clamp<qsizetype>(length, 0, available);
    if (state().destination == Destination::Picture)
        m_picture.data.append(m_pos, count);
    m_pos += count;
    skippingFallback();
}

void Parser::keyword(const Keyword *found, bool hasParam, int param)
{
    if (!found)
        return;
    State &s = state();
    if (found->word == Word::UnicodeAlternative) {
        s.destination = s.beforeUnicodeAlternative;
        return;
    }
    if (s.destination == Destination::Skip)
        return;
    if (isDestination(found->word)) {
        destination(found->word, param);
        return;
    }
    switch (s.destination) {
    case Destination::Text:
        textKeyword(*found, hasParam, param);
        break;
    case Destination::FontTable:
        switch (found->word) {
        case Word::Font:
            commitFont();
            m_fontNumber = param;
            break;
        case Word::FontCharset:
            m_fontCharset = param;
            break;
        case Word::FontCodePage:
            m_fontCodePage = param;
            break;
        case Word::ParagraphDefault:
            // A font table holds no paragraphs: this one lost its closing brace, and the
            // document's text has begun.
            commitFont();
            s.destination = Destination::Text;
            textKeyword(*found, hasParam, param);
            break;
        default:
            break;
        }
        break;
    case Destination::ColorTable:
        switch (found->word) {
        case Word::Red:
            m_red = std::clamp(param, 0, 255);
            m_colorGiven = true;
            break;
        case Word::Green:
            m_green = std::clamp(param, 0, 255);
            m_colorGiven = true;
            break;
        case Word::Blue:
            m_blue = std::clamp(param, 0, 255);
            m_colorGiven = true;
            break;
        default:
            break;
        }
        break;
    case Destination::Picture:
        switch (found->word) {
        case Word::PictureKind:
            m_picture.kind = Picture::Kind(found->value);
            break;
        case Word::PictureWidth:
            m_picture.width = param;
            break;
        case Word::PictureHeight:
            m_picture.height = param;
            break;
        case Word::PictureGoalWidth:
            m_picture.goalWidth = param;
            break;
        case Word::PictureGoalHeight:
            m_picture.goalHeight = param;
            break;
        case Word::PictureScaleX:
            m_picture.scaleX = param;
            break;
        case Word::PictureScaleY:
            m_picture.scaleY = param;
            break;
        default:
            break;
        }
        break;
    case Destination::HtmlTag:
        switch (found->word) {
        case Word::Paragraph:
        case Word::Line:
        case Word::Tab:
            appendChar(u' '); // the HTML source's own layout
            break;
        case Word::Character:
        case Word::Unicode:
        case Word::UnicodeSkip:
        case Word::Font:
            textKeyword(*found, hasParam, param);
            break;
        default:
            break;
        }
        break;
    case Destination::FontAltName:
    case Destination::Skip:
        break;
    }
}

void Parser::destination(Word word, int param)
{
    State &s = state();
    if (s.destination == Destination::FontTable && word == Word::FontAltName) {
        s.destination = Destination::FontAltName;
        return;
    }
    if (s.destination != Destination::Text) {
        s.destination = Destination::Skip;
        return;
    }
    switch (word) {
    case Word::FontTable:
        flushText();
        s.destination = Destination::FontTable;
        m_fontNumber = -1;
        break;
    case Word::ColorTable:
        s.destination = Destination::ColorTable;
        m_tables.colors.clear();
        m_colorGiven = false;
        break;
    case Word::Picture:
        s.destination = Destination::Picture;
        m_picture = Picture();
        m_pictureNibble = -1;
        break;
    case Word::UnicodePair:
        s.beforeUnicodeAlternative = s.destination;
        s.destination = Destination::Skip;
        break;
    case Word::HtmlTag:
        // The low bits say where the HTML was: only what was in the body can show text.
        s.destination = (param & 3) == 0 ? Destination::HtmlTag : Destination::Skip;
        break;
    case Word::NestedTableProperties:
        // Holds the nested row's end, and with some writers its cells' text.
        s.nestedRowDefinition = true;
        break;
    case Word::FieldResult:
    case Word::Transparent:
        break;
    default:
        s.destination = Destination::Skip;
        break;
    }
}

void Parser::textKeyword(const Keyword &keyword, bool hasParam, int param)
{
    State &s = state();
    CharFormat &chr = s.chr;
    ParagraphFormat &para = s.para;
    const bool on = !hasParam || param != 0;
    const auto twips = [param] { return std::clamp(param, -31680, 31680); };
    if (s.nestedRowDefinition && keyword.word >= Word::RowDefaults &&
        keyword.word <= Word::RowRight)
        return;
    switch (keyword.word) {
    case Word::FontFamily:
        // Only a font table's entry names a font family: one outside the table, after the
        // table lost its closing brace, is no text.
        s.destination = Destination::Skip;
        break;
    case Word::Ansi:
        m_tables.ansiCodePage = 1252;
        m_decoderFont = INT_MIN;
        break;
    case Word::Mac:
        m_tables.ansiCodePage = 10000;
        m_decoderFont = INT_MIN;
        break;
    case Word::Pc:
        m_tables.ansiCodePage = 437;
        m_decoderFont = INT_MIN;
        break;
    case Word::Pca:
        m_tables.ansiCodePage = 850;
        m_decoderFont = INT_MIN;
        break;
    case Word::AnsiCodePage:
        if (hasParam && param > 0)
            m_tables.ansiCodePage = param;
        m_decoderFont = INT_MIN;
        break;
    case Word::DefaultFont:
        m_tables.defaultFont = param;
        m_decoderFont = INT_MIN;
        break;
    case Word::Font:
        chr.font = param;
        break;
    case Word::Plain: {
        chr = CharFormat();
        break;
    }
    case Word::FontSize:
        chr.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24;
        break;
    case Word::Bold:
        chr.bold = on;
        break;
    case Word::Italic:
        chr.italic = on;
        break;
    case Word::Underline:
        chr.underline = on ? Underline::Single : Underline::None;
        break;
    case Word::UnderlineNone:
        chr.underline = Underline::None;
        break;
    case Word::UnderlineDouble:
        chr.underline = on ? Underline::Double : Underline::None;
        break;
    case Word::UnderlineDotted:
        chr.underline = on ? Underline::Dotted : Underline::None;
        break;
    case Word::UnderlineDashed:
        chr.underline = on ? Underline::Dashed : Underline::None;
        break;
    case Word::UnderlineWave:
        chr.underline = on ? Underline::Wave : Underline::None;
        break;
    case Word::UnderlineThick:
        chr.underline = on ? Underline::Thick : Underline::None;
        break;
    case Word::UnderlineWords:
        chr.underline = on ? Underline::Words : Underline::None;
        break;
    case Word::Strike:
        chr.strike = on;
        break;
    case Word::Super:
        chr.script = on ? Script::Super : Script::Normal;
        break;
    case Word::Sub:
        chr.script = on ? Script::Sub : Script::Normal;
        break;
    case Word::NoSuperSub:
        chr.script = Script::Normal;
        break;
    case Word::Up:
        chr.script = param != 0 ? Script::Super : Script::Normal;
        break;
    case Word::Down:
        chr.script = param != 0 ? Script::Sub : Script::Normal;
        break;
    case Word::Foreground:
        chr.foreground = std::max(param, 0);
        break;
    case Word::Background:
        chr.background = std::max(param, 0);
        break;
    case Word::Hidden:
        chr.hidden = on;
        break;
    case Word::AllCaps:
        chr.caps = on ? Caps::All : Caps::None;
        break;
    case Word::SmallCaps:
        chr.caps = on ? Caps::Small : Caps::None;
        break;
    case Word::HtmlRtf:
        s.suppressed = on;
        break;
    case Word::ParagraphDefault:
        para = ParagraphFormat();
        break;
    case Word::AlignLeft:
        para.alignment = Alignment::Left;
        break;
    case Word::AlignCenter:
        para.alignment = Alignment::Center;
        break;
    case Word::AlignRight:
        para.alignment = Alignment::Right;
        break;
    case Word::AlignJustify:
        para.alignment = Alignment::Justify;
        break;
    case Word::LeftIndent:
        para.leftIndent = twips();
        break;
    case Word::RightIndent:
        para.rightIndent = twips();
        break;
    case Word::FirstIndent:
        para.firstIndent = twips();
        break;
    case Word::SpaceBefore:
        para.spaceBefore = std::max(twips(), 0);
        break;
    case Word::SpaceAfter:
        para.spaceAfter = std::max(twips(), 0);
        break;
    case Word::LineSpacing:
        para.lineSpacing = twips();
        break;
    case Word::LineMultiple:
        para.lineMultiple = on;
        break;
    case Word::TabCenter:
        m_tabKind = TabStop::Center;
        break;
    case Word::TabRight:
        m_tabKind = TabStop::Right;
        break;
    case Word::TabDecimal:
        m_tabKind = TabStop::Decimal;
        break;
    case Word::TabPosition:
        if (para.tabs.size() < 64)
            para.tabs.push_back({std::clamp(param, 0, 31680), m_tabKind});
        m_tabKind = TabStop::Left;
        break;
    case Word::InTable:
        para.inTable = on;
        break;
    case Word::Paragraph:
        flushText();
        m_sink.paragraph(para, chr);
        break;
    case Word::Line:
        appendChar(QChar::LineSeparator);
        break;
    case Word::Tab:
        appendChar(u'\t');
        break;
    case Word::Character:
        appendChar(keyword.value);
        break;
    case Word::Unicode:
        appendUnicode(param);
        m_fallbackLeft = s.unicodeSkip;
        break;
    case Word::UnicodeSkip:
        s.unicodeSkip = std::clamp(param, 0, MaxUnicodeSkip);
        break;
    case Word::Cell:
        flushText();
        m_sink.cell(para, chr);
        break;
    case Word::NestedCell:
        appendChar(u'\t');
        break;
    case Word::NestedRow:
        flushText();
        m_sink.paragraph(para, chr);
        break;
    case Word::Row:
        flushText();
        m_sink.row(m_row);
        break;
    case Word::RowDefaults:
        m_row = RowFormat();
        m_cell = CellFormat();
        break;
    case Word::CellRight:
        if (int(m_row.cells.size()) < MaxCellsPerRow) {
            m_cell.right = twips();
            m_row.cells.push_back(m_cell);
        }
        m_cell = CellFormat();
        break;
    case Word::CellMergeFirst:
        m_cell.mergeFirst = true;
        break;
    case Word::CellMerged:
        m_cell.merged = true;
        break;
    case Word::CellVerticalFirst:
        m_cell.verticalFirst = true;
        break;
    case Word::CellVerticalMerged:
        m_cell.verticalMerged = true;
        break;
    case Word::CellBorder:
        m_cell.bordered = true;
        break;
    case Word::CellBackground:
        m_cell.background = std::max(param, 0);
        break;
    case Word::RowLeft:
        m_row.left = twips();
        break;
    case Word::RowGap:
        m_row.gap = std::max(twips(), 0);
        break;
    case Word::RowCenter:
        m_row.alignment = Alignment::Center;
        break;
    case Word::RowRight:
        m_row.alignment = Alignment::Right;
        break;
    default:
        break;
    }
    m_formatChanged = true;
}

void Parser::textByte(unsigned char byte)
{
    State &s = state();
    switch (s.destination) {
    case Destination::Text:
    case Destination::HtmlTag:
        if (skippingFallback())
            return;
        if (byte >= 0x80 || m_decoderFont != s.chr.font || m_sequenceRead > 0) {
            hexByte(byte);
            return;
        }
        if (byte >= 0x20 || byte == '\t') {
            if (m_decoder.codePage() == SymbolEncoding || m_decoder.codePage() == WingdingsEncoding)
                appendChar(m_decoder.decode(byte));
            else
                appendChar(byte);
        }
        return;
    case Destination::FontTable:
        if (byte == ';')
            commitFont();
        else if (m_fontNumber >= 0)
            m_fontName.append(char(byte));
        return;
    case Destination::FontAltName:
        if (byte != ';')
            m_fontAltName.append(char(byte));
        return;
    case Destination::ColorTable:
        if (byte == ';')
            commitColor();
        return;
    case Destination::Picture:
        pictureNibble(hexValue(char(byte)));
        return;
    case Destination::Skip:
        return;
    }
}

void Parser::hexByte(unsigned char byte)
{
    State &s = state();
    switch (s.destination) {
    case Destination::Text:
    case Destination::HtmlTag: {
        const ByteDecoder &d = decoder();
        if (m_sequenceRead > 0) {
            if (d.continuesSequence(byte)) {
                m_sequence[size_t(m_sequenceRead++)] = char(byte);
                if (m_sequenceRead < m_sequenceLength)
                    return;
                QString character;
                d.appendSequence(QByteArrayView(m_sequence.data(), m_sequenceRead), character);
                m_sequenceRead = 0;
                for (const QChar c : std::as_const(character))
                    appendChar(c.unicode());
                return;
            }
            // A character cut short; the byte begins what comes next.
            m_sequenceRead = 0;
            appendChar(0xFFFD);
        }
        if (const int length = d.sequenceLength(byte); length > 1) {
            m_sequence[0] = char(byte);
            m_sequenceRead = 1;
            m_sequenceLength = length;
        } else if (byte >= 0x20 || byte == '\t') {
            appendChar(d.decode(byte));
        }
        return;
    }
    case Destination::FontTable:
    case Destination::FontAltName:
    case Destination::ColorTable:
        textByte(byte);
        return;
    case Destination::Picture:
    case Destination::Skip:
        return;
    }
}

const ByteDecoder &Parser::decoder()
{
    const int font = state().chr.font;
    if (font != m_decoderFont) {
        m_decoderFont = font;
        const auto it = m_tables.fonts.find(font < 0 ? m_tables.defaultFont : font);
        const int codePage =
            it != m_tables.fonts.end() ? it->second.codePage : m_tables.ansiCodePage;
        if (codePage != m_decoder.codePage())
            m_decoder = ByteDecoder(codePage);
        m_sequenceRead = 0;
    }
    return m_decoder;
}

void Parser::appendChar(char16_t c)
{
    const State &s = state();
    if (s.chr.hidden || s.suppressed)
        return;
    if (s.destination == Destination::HtmlTag) {
        m_htmlTag.append(QChar(c));
        return;
    }
    if (m_formatChanged) {
        if (s.chr != m_textFormat) {
            flushText();
            m_textFormat = s.chr;
        }
        m_formatChanged = false;
    }
    m_text.append(QChar(c));
}

void Parser::appendUnicode(int value)
{
    if (value < 0)
        value += 65536;
    if (value < 0 || value > 0xFFFF)
        return;
    // Word writes the glyphs of picture fonts at the private-use code points F020..F0FF;
    // LibreOffice writes them at the byte's own code point, in a run of the picture font.
    const int encoding = decoder().codePage();
    const bool pictureFont = encoding == SymbolEncoding || encoding == WingdingsEncoding;
    if ((value >= 0xF020 && value <= 0xF0FF) || (pictureFont && value >= 0x20 && value <= 0xFF)) {
        const ByteDecoder picture(encoding == WingdingsEncoding ? WingdingsEncoding
                                                                : SymbolEncoding);
        value = picture.decode(static_cast<unsigned char>(value & 0xFF));
    }
    if (value >= 0x20 || value == '\t')
        appendChar(char16_t(value));
}

void Parser::flushText()
{
    if (m_text.isEmpty())
        return;
    m_sink.text(m_text, m_textFormat);
    m_text.resize(0);
}

void Parser::commitFont()
{
    if (m_fontNumber >= 0 && !m_fontName.isEmpty()) {
        int codePage = m_fontCodePage > 0 ? m_fontCodePage
                                          : codePageOfCharset(m_fontCharset, m_tables.ansiCodePage);
        const ByteDecoder nameDecoder(codePage == SymbolEncoding ? m_tables.ansiCodePage
                                                                 : codePage);
        const auto decode = [&nameDecoder](const QByteArray &bytes) {
            QString name;
            for (const char c : bytes)
                name.append(QChar(nameDecoder.decode(static_cast<unsigned char>(c))));
            return name;
        };
        QString family = baseFamily(decode(m_fontAltName.isEmpty() ? m_fontName : m_fontAltName));
        if (family.compare(u"Symbol", Qt::CaseInsensitive) == 0)
            codePage = SymbolEncoding;
        else if (family.startsWith(u"Wingdings", Qt::CaseInsensitive))
            codePage = WingdingsEncoding;
        m_tables.fonts[m_fontNumber] = Font{family, codePage};
        m_decoderFont = INT_MIN;
    }
    m_fontName.clear();
    m_fontAltName.clear();
    m_fontCharset = -1;
    m_fontCodePage = 0;
    m_fontNumber = -1;
}

void Parser::commitColor()
{
    if (m_tables.colors.size() < 4096) {
        m_tables.colors.push_back(
            m_colorGiven ? std::optional<quint32>(quint32((m_red << 16) | (m_green << 8) | m_blue))
                         : std::nullopt);
    }
    m_red = m_green = m_blue = 0;
    m_colorGiven = false;
}

void Parser::pictureNibble(int value)
{
    if (value < 0)
        return;
    if (m_pictureNibble < 0) {
        m_pictureNibble = value;
        return;
    }
    m_picture.data.append(char((m_pictureNibble << 4) | value));
    m_pictureNibble = -1;
}

} // namespace

void parse(QByteArrayView rtf, Tables &tables, Sink &sink)
{
    Parser(rtf, tables, sink).run();
}

bool looksLikeRtf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    while (!bytes.isEmpty() && (bytes.front() == ' ' || bytes.front() == '\t' ||
                                bytes.front() == '\r' || bytes.front() == '\n'))
        bytes = bytes.sliced(1);
    return bytes.startsWith("{\\rtf");
}

} // namespace kolbix::rtf
