#pragma once

// The byte-level structures of a Jet file that libmdb reads without checking them: a data
// page's row offset table, a table's usage maps, Jet 4 text, and the property records of the
// catalogue.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kolbix::jet {

using Bytes = std::span<const unsigned char>;

inline std::uint32_t u16(Bytes bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8;
}

inline std::uint32_t u32(Bytes bytes, std::size_t at)
{
    return u16(bytes, at) | u16(bytes, at + 2) << 16;
}

inline std::uint64_t u64(Bytes bytes, std::size_t at)
{
    return u32(bytes, at) | std::uint64_t(u32(bytes, at + 4)) << 32;
}

// Row offset table entries carry two flags above the offset.
inline constexpr std::uint32_t deletedRow = 0x8000;
inline constexpr std::uint32_t overflowRow = 0x4000;
inline constexpr std::uint32_t rowOffsetMask = 0x1fff;

// Rows fill a data page from its end towards its header, the first row last: each entry of
// the offset table must lie between the end of the table and the entry before it.
bool rowOffsetsConsistent(Bytes page, std::size_t rowCountOffset);

struct RowExtent {
    std::size_t start = 0;
    std::size_t end = 0;
    std::uint32_t flags = 0;
};

// Where row `row` of a page whose offset table is consistent lies, or nothing where the page
// has no such row.
std::optional<RowExtent> rowExtent(Bytes page, std::size_t rowCountOffset, unsigned row);

// Whether a usage map, the list of pages a table holds (or that have room), names only pages of
// `file`. Its first byte gives its kind. Kind 0 holds the map itself: a first page, then a
// bitmap of the pages from it on. Kind 1 lists the pages that hold the bitmap (pages of kind
// 5, each a 4-byte header and then the bits of (pageSize - 4) * 8 pages), the first of the
// list for the pages from 0 on, the next for the pages after those, and so on; 0 for a part of
// the file without pages of the table.
bool usageMapSound(Bytes map, Bytes file, std::size_t pageSize);

// Jet 4 text as UTF-8, or nothing where the bytes are not text. Jet 4 writes UTF-16LE, or,
// after the mark FF FE, runs that a 00 byte switches between one byte (U+0000 to U+00FF) and
// two bytes a character.
std::optional<std::string> jet4Text(Bytes bytes);

// Whether the property records of a catalogue entry are whole: the format mark, then blocks
// that each fit the rest, the block of names first, each value naming one of them.
bool propertiesWellFormed(Bytes blob);

} // namespace kolbix::jet
