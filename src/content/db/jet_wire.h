#pragma once

#include <cstdint>

// What kolbix-jet sends back over its pipe. The helper and the program are built together, so
// numbers travel in the machine's own byte order.
//
// The answer opens with the four bytes of `magic`, then messages follow: a Tag byte, a 32-bit
// payload length and the payload.
//   Table   the UTF-8 name of one table (listing);
//   Column  a Kind byte and the UTF-8 name of a column, in column order (reading);
//   Row     per column a byte 0 (Null) or 1 followed by a 32-bit length and the value: UTF-8
//           text for every kind but Binary, numbers written in the C locale;
//   Failure a UTF-8 sentence saying why the file cannot be read; nothing follows;
//   Done    a 64-bit count of the tables or rows sent; nothing follows.
namespace kolbix::db::wire {

inline constexpr char magic[4] = {'K', 'J', 'E', '1'};

enum class Tag : std::uint8_t {
    Table = 'T',
    Column = 'C',
    Row = 'R',
    Failure = 'E',
    Done = 'D',
};

enum class Kind : std::uint8_t {
    Text = 't',
    Integer = 'i',
    Real = 'r',
    Boolean = 'b',
    Binary = 'x',
};

} // namespace kolbix::db::wire
