#pragma once

#include <QString>

#include <array>

namespace kolbix::rtf {

// The byte encodings a document's text can be in: a Windows code page number, or one of the
// picture-font encodings whose bytes name glyphs rather than letters.
inline constexpr int SymbolEncoding = 42;
inline constexpr int WingdingsEncoding = -2;

// The code page a font's character set implies; `ansiCodePage` for the "default" set.
int codePageOfCharset(int charset, int ansiCodePage);

// Turns single bytes (and the two-byte sequences of the East Asian code pages) into UTF-16.
// Code pages the reader carries no table for are taken from the C library's converters; an
// unknown code page reads as 1252.
class ByteDecoder {
public:
    explicit ByteDecoder(int codePage = 1252);

    int codePage() const { return m_codePage; }
    bool isLeadByte(unsigned char byte) const;
    char16_t decode(unsigned char byte) const;
    void appendPair(unsigned char lead, unsigned char trail, QString &out) const;

private:
    using HalfTable = std::array<char16_t, 128>;
    int m_codePage;
    const HalfTable *m_upper = nullptr;
    const HalfTable *m_lower = nullptr;
    bool m_doubleByte = false;
};

} // namespace kolbix::rtf
