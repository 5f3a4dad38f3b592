#include "content/db/jet_helper/jet_structure.h"

#include <bit>
#include <cstring>

namespace kolbix::jet {

namespace {

// UTF-16 code units, one at a time, as UTF-8; a surrogate stands only as the first half of a
// pair followed by its second.
class Utf8Writer {
public:
    explicit Utf8Writer(std::size_t units) { m_out.reserve(units + units / 2); }

    bool add(std::uint32_t unit)
    {
        if (m_high != 0) {
            if (unit < 0xdc00 || unit > 0xdfff)
                return false;
            append(0x10000 + ((m_high - 0xd800) << 10) + (unit - 0xdc00));
            m_high = 0;
        } else if (unit >= 0xd800 && unit <= 0xdbff) {
            m_high = unit;
        } else if (unit >= 0xdc00 && unit <= 0xdfff) {
            return false;
        } else {
            append(unit);
        }
        return true;
    }

    // A run of characters below U+0080, whose bytes are their UTF-8.
    bool addAscii(Bytes run)
    {
        if (m_high != 0)
            return false;
        m_out.append(reinterpret_cast<const char *>(run.data()), run.size());
        return true;
    }

    std::optional<std::string> finish()
    {
        if (m_high != 0)
            return std::nullopt;
        return std::move(m_out);
    }

private:
    void append(std::uint32_t code)
    {
        if (code < 0x80) {
            m_out += char(code);
        } else if (code < 0x800) {
            const char bytes[] = {char(0xc0 | code >> 6), char(0x80 | (code & 0x3f))};
            m_out.append(bytes, sizeof bytes);
        } else if (code < 0x10000) {
            const char bytes[] = {char(0xe0 | code >> 12), char(0x80 | (code >> 6 & 0x3f)),
                                  char(0x80 | (code & 0x3f))};
            m_out.append(bytes, sizeof bytes);
        } else {
            const char bytes[] = {char(0xf0 | code >> 18), char(0x80 | (code >> 12 & 0x3f)),
                                  char(0x80 | (code >> 6 & 0x3f)), char(0x80 | (code & 0x3f))};
            m_out.append(bytes, sizeof bytes);
        }
    }

    std::string m_out;
    std::uint32_t m_high = 0;
};

} // namespace

bool rowOffsetsConsistent(Bytes page, std::size_t rowCountOffset)
{
    if (rowCountOffset + 2 > page.size())
        return false;
    const std::size_t rows = u16(page, rowCountOffset);
    const std::size_t tableEnd = rowCountOffset + 2 + 2 * rows;
    if (tableEnd > page.size())
        return false;
    std::size_t previous = page.size();
    for (std::size_t row = 0; row < rows; ++row) {
        const std::size_t start = u16(page, rowCountOffset + 2 + 2 * row) & rowOffsetMask;
        if (start < tableEnd || start > previous)
            return false;
        previous = start;
    }
    return true;
}

std::optional<RowExtent> rowExtent(Bytes page, std::size_t rowCountOffset, unsigned row)
{
    if (!rowOffsetsConsistent(page, rowCountOffset) || row >= u16(page, rowCountOffset))
        return std::nullopt;
    const std::uint32_t entry = u16(page, rowCountOffset + 2 + 2 * std::size_t(row));
    const std::size_t end =
        row == 0 ? page.size() : u16(page, rowCountOffset + 2 * std::size_t(row)) & rowOffsetMask;
    return RowExtent{entry & rowOffsetMask, end, entry & ~rowOffsetMask};
}

bool usageMapSound(Bytes map, Bytes file, std::size_t pageSize)
{
    const std::uint64_t pages = file.size() / pageSize;
    // Whether every page the bitmap names, the first of them `first`, lies in the file.
    const auto withinFile = [pages](Bytes bitmap, std::uint64_t first) {
        std::size_t last = bitmap.size();
        while (last > 0 && bitmap[last - 1] == 0)
            --last;
        if (last == 0)
            return true;
        const unsigned highBit = 7 - unsigned(std::countl_zero(bitmap[last - 1]));
        return first + (last - 1) * 8 + highBit < pages;
    };
    if (map.empty())
        return false;
    if (map[0] == 0)
        return map.size() >= 5 && withinFile(map.subspan(5), u32(map, 1));
    if (map[0] != 1 || map.size() < 5 || pageSize <= 4)
        return false;
    const std::uint64_t pagesPerBitmap = (pageSize - 4) * 8;
    for (std::size_t entry = 0; 1 + 4 * entry + 4 <= map.size(); ++entry) {
        const std::uint64_t page = u32(map, 1 + 4 * entry);
        if (page == 0)
            continue;
        if (page >= pages)
            return false;
        const Bytes bitmap = file.subspan(page * pageSize, pageSize);
        if (bitmap[0] != 5 || !withinFile(bitmap.subspan(4), entry * pagesPerBitmap))
            return false;
    }
    return true;
}

std::optional<std::string> jet4Text(Bytes bytes)
{
    if (bytes.size() >= 2 && bytes[0] == 0xff && bytes[1] == 0xfe) {
        Utf8Writer text(bytes.size());
        bool oneByte = true;
        for (std::size_t at = 2; at < bytes.size();) {
            if (bytes[at] == 0) {
                oneByte = !oneByte;
                ++at;
            } else if (oneByte) {
                // Most compressed text is plain ASCII, taken a run at a time.
                std::size_t end = at;
                while (end < bytes.size() && bytes[end] != 0 && bytes[end] < 0x80)
                    ++end;
                if (end == at ? !text.add(bytes[end++])
                              : !text.addAscii(bytes.subspan(at, end - at)))
                    return std::nullopt;
                at = end;
            } else if (at + 1 < bytes.size()) {
                if (!text.add(u16(bytes, at)))
                    return std::nullopt;
                at += 2;
            } else {
                return std::nullopt;
            }
        }
        return text.finish();
    }
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    Utf8Writer text(bytes.size() / 2);
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        if (!text.add(u16(bytes, at)))
            return std::nullopt;
    }
    return text.finish();
}

bool propertiesWellFormed(Bytes blob)
{
    if (blob.empty())
        return true;
    if (blob.size() < 4 ||
        (std::memcmp(blob.data(), "MR2", 4) != 0 && std::memcmp(blob.data(), "KKD", 4) != 0))
        return false;
    std::size_t names = 0;
    for (std::size_t at = 4; at < blob.size();) {
        if (at + 6 > blob.size())
            return false;
        const std::size_t length = u32(blob, at);
        if (length < 6 || length > blob.size() - at)
            return false;
        const Bytes block = blob.subspan(at + 6, length - 6);
        const std::uint32_t type = u16(blob, at + 4);
        if (type == 0x80) {
            for (std::size_t p = 0; p < block.size(); ++names) {
                if (p + 2 > block.size() || u16(block, p) > block.size() - p - 2)
                    return false;
                p += 2 + u16(block, p);
            }
        } else if (type == 0x00 || type == 0x01) {
            // The name of what the values belong to (the table, or one of its columns),
            // then the values.
            if (block.size() < 6)
                return false;
            const std::size_t nameBlock = u32(block, 0);
            if (nameBlock < 6 || nameBlock > block.size() || 6 + u16(block, 4) > nameBlock)
                return false;
            for (std::size_t p = nameBlock; p < block.size();) {
                if (p + 8 > block.size())
                    return false;
                const std::size_t record = u16(block, p);
                if (record < 8 || record > block.size() - p || 8 + u16(block, p + 6) > record ||
                    u16(block, p + 4) >= names)
                    return false;
                p += record;
            }
        } else {
            return false;
        }
        at += length;
    }
    return true;
}

} // namespace kolbix::jet
