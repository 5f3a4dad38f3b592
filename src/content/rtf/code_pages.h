#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>

namespace kolbix::rtf {

// The byte encodings a document's text can be in: a Windows code page number, or one of the
// picture-font encodings whose bytes name glyphs rather than letters.
inline constexpr int SymbolEncoding = 42;
inline constexpr int WingdingsEncoding = -2;

// The code page a font's character set implies; `ansiCodePage` for the "default" set.
int codePageOfCharset(int charset, int ansiCodePage);

// Turns bytes into UTF-16: single bytes, the two-byte characters of the East Asian code pages
// and the sequences of UTF-8 (code page 65001). Code pages the reader carries no table for are
// taken from the C library's converters; an unknown code page reads as 1252.
class ByteDecoder {
public:
    explicit ByteDecoder(int codePage = 1252);

    int codePage() const { return m_codePage; }
    // How many bytes the character that `lead` begins takes: 1, or up to 4 for a lead byte.
    int sequenceLength(unsigned char lead) const;
    // Whether `byte` can follow a lead byte in one character.
    bool continuesSequence(unsigned char byte) const;
    char16_t decode(unsigned char byte) const;
    // Appends the character of a lead byte and the bytes that continue it.
    void appendSequence(QByteArrayView bytes, QString &out) const;

private:
    enum class Kind : quint8 { SingleByte, DoubleByte, Utf8 };
    using HalfTable = std::array<char16_t, 128>;
    int m_codePage;
    const HalfTable *m_upper = nullptr;
    const HalfTable *m_lower = nullptr;
    Kind m_kind = Kind::SingleByte;
};

} // namespace kolbix::rtf
