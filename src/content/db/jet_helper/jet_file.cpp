#include "content/db/jet_helper/jet_file.h"

#include "content/db/jet_helper/jet_structure.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolbix::jet {

namespace {

using db::wire::Kind;

// The header of a memo or OLE value in its row: a 32-bit length whose top two bits say where
// the value lies, and a pointer (page << 8 | row) to its first piece when not in the row.
constexpr std::size_t longValueHeader = 12;
constexpr std::uint32_t longValueInRow = 2;
constexpr std::uint32_t longValueInOneRow = 1;
constexpr std::uint32_t longValueInChain = 0;

struct TableDefDeleter {
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
using TableDef = std::unique_ptr<MdbTableDef, TableDefDeleter>;

Kind kindOf(int type)
{
    switch (type) {
    case MDB_BOOL:
        return Kind::Boolean;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return Kind::Integer;
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return Kind::Real;
    case MDB_BINARY:
    case MDB_OLE:
        return Kind::Binary;
    default:
        return Kind::Text;
    }
}

// The column's type in the words SQL uses for Access's types: the names Access's own SQL
// knows, chosen so that SQLite gives each the affinity of its values.
std::string declaredType(const MdbColumn &column, bool jet3)
{
    switch (column.col_type) {
    case MDB_BOOL:
        return "BIT";
    case MDB_BYTE:
        return "TINYINT";
    case MDB_INT:
        return "SMALLINT";
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return "INTEGER";
    case MDB_MONEY:
        return "CURRENCY";
    case MDB_FLOAT:
        return "REAL";
    case MDB_DOUBLE:
        return "DOUBLE";
    case MDB_DATETIME:
        return "DATETIME";
    case MDB_BINARY:
        return "VARBINARY(" + std::to_string(column.col_size) + ')';
    case MDB_TEXT:
        // Jet 4 measures a text column in bytes of UCS-2.
        return "TEXT(" + std::to_string(jet3 ? column.col_size : column.col_size / 2) + ')';
    case MDB_OLE:
        return "LONGBINARY";
    case MDB_MEMO:
        return "LONGTEXT";
    case MDB_REPID:
        return "GUID";
    case MDB_NUMERIC:
        return "DECIMAL(" + std::to_string(column.col_prec) + ',' +
               std::to_string(column.col_scale) + ')';
    default:
        return "TEXT";
    }
}

// The bytes a value of a fixed-size type needs; 0 for the types of any length.
int fixedSize(int type)
{
    switch (type) {
    case MDB_BYTE:
        return 1;
    case MDB_INT:
        return 2;
    case MDB_LONGINT:
    case MDB_COMPLEX:
    case MDB_FLOAT:
        return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return 8;
    case MDB_REPID:
        return 16;
    case MDB_NUMERIC:
        return 17;
    default:
        return 0;
    }
}

// Whether a column definition can be one Access wrote: a known type, and a name that is not
// empty and holds none of the characters Access refuses in names. Jet keeps no checksums, so
// this is one of the few signs of a damaged table definition.
bool plausible(const MdbColumn &column)
{
    static constexpr int types[] = {MDB_BOOL,  MDB_BYTE,   MDB_INT,      MDB_LONGINT, MDB_MONEY,
                                    MDB_FLOAT, MDB_DOUBLE, MDB_DATETIME, MDB_BINARY,  MDB_TEXT,
                                    MDB_OLE,   MDB_MEMO,   MDB_REPID,    MDB_NUMERIC, MDB_COMPLEX};
    if (std::find(std::begin(types), std::end(types), column.col_type) == std::end(types))
        return false;
    const std::string_view name = column.name;
    return !name.empty() && name.front() != ' ' &&
           std::none_of(name.begin(), name.end(), [](char ch) {
               return (ch >= 0 && ch < ' ') ||
                      std::string_view(".![]`").find(ch) != std::string_view::npos;
           });
}

MdbColumn &columnAt(MdbTableDef *table, guint index)
{
    return *static_cast<MdbColumn *>(g_ptr_array_index(table->columns, index));
}

Bytes asBytes(const std::string &bytes)
{
    return Bytes(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
}

std::string owned(char *text)
{
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

// An Integer or Real value as it travels.
template <class Number> std::string wire(Number number)
{
    std::string bytes(sizeof number, '\0');
    std::memcpy(bytes.data(), &number, sizeof number);
    return bytes;
}

std::int64_t integerOf(const Value &value)
{
    std::int64_t number = 0;
    if (value && value->size() == sizeof number)
        std::memcpy(&number, value->data(), sizeof number);
    return number;
}

// A Single as the shortest decimal that reads back as it, so that 0.1 stays 0.1 as a double.
double widened(float number)
{
    char text[32];
    const char *end = std::to_chars(std::begin(text), std::end(text), number).ptr;
    double wide = 0;
    std::from_chars(text, end, wide);
    return wide;
}

// A replication id as Access shows it, {8-4-4-4-12} hexadecimal digits; the first three groups
// are stored least significant byte first. (libmdb leaves out the last dash.)
std::string guid(Bytes bytes)
{
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  unsigned(u32(bytes, 0)), unsigned(u16(bytes, 4)), unsigned(u16(bytes, 6)),
                  bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14],
                  bytes[15]);
    return text;
}

} // namespace

JetFile::JetFile(const char *path)
    : m_mdb(mdb_open(path, MDB_NOFLAGS))
{
    if (!m_mdb)
        throw Damaged("libmdb cannot open it as a Jet database");
    mdb_set_date_fmt(m_mdb.get(), "%Y-%m-%d %H:%M:%S");
    m_pageSize = std::size_t(m_mdb->fmt->pg_size);
    m_rowCountOffset = m_mdb->fmt->row_count_offset;

    // Memo and OLE pieces are read straight from the file, so that libmdb's page buffer keeps
    // the row they belong to.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat status {};
    void *mapped = MAP_FAILED;
    if (fd >= 0 && fstat(fd, &status) == 0 && status.st_size > 0)
        mapped = mmap(nullptr, std::size_t(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (fd >= 0)
        ::close(fd);
    if (mapped == MAP_FAILED)
        throw Damaged("it cannot be read");
    m_fileSize = std::size_t(status.st_size);
    m_file = {static_cast<const unsigned char *>(mapped), Unmap{m_fileSize}};
    readCatalogue();
}

void Unmap::operator()(const unsigned char *bytes) const
{
    munmap(const_cast<unsigned char *>(bytes), size);
}

// The user tables, read from the catalogue table without libmdb's own catalogue reader: that
// one parses the property records without looking, and on a damaged file can run for minutes.
// Every value of every entry is read, so the pages behind them are checked too.
void JetFile::readCatalogue()
{
    const std::string what = "its catalogue of tables";
    MdbCatalogEntry objects{};
    objects.mdb = m_mdb.get();
    objects.object_type = MDB_TABLE;
    objects.table_pg = 2;
    g_strlcpy(objects.object_name, "MSysObjects", sizeof objects.object_name);
    const TableDef catalogue(mdb_read_table(&objects));
    if (!catalogue || !mdb_read_columns(catalogue.get()))
        throw Damaged(what + " cannot be read");
    checkUsageMaps(*catalogue, what);

    const auto find = [&](const char *name) -> std::optional<guint> {
        for (guint c = 0; c < catalogue->num_cols; ++c) {
            if (g_ascii_strcasecmp(columnAt(catalogue.get(), c).name, name) == 0)
                return c;
        }
        return std::nullopt;
    };
    const auto require = [&](const char *name) {
        if (const std::optional<guint> column = find(name))
            return *column;
        throw Damaged(what + " has no column " + name);
    };
    const guint id = require("Id"), name = require("Name"), type = require("Type"),
                flags = require("Flags");
    const std::optional<guint> properties = find("LvProp");

    unsigned int rows = 0;
    std::vector<Value> values(catalogue->num_cols);
    walkRows(catalogue.get(), what, [&](const std::vector<MdbField> &fields) {
        ++rows;
        for (guint c = 0; c < catalogue->num_cols; ++c)
            values[c] = value(columnAt(catalogue.get(), c), fields[c], what);
        const std::string objectName = values[name].value_or("");
        if (properties && values[*properties] &&
            !propertiesWellFormed(asBytes(*values[*properties])))
            throw Damaged("the properties of '" + objectName + "' in " + what + " are damaged");

        MdbCatalogEntry entry{};
        entry.mdb = m_mdb.get();
        entry.object_type = int(integerOf(values[type]) & 0x7f);
        entry.table_pg = static_cast<unsigned long>(integerOf(values[id]) & 0x00ffffff);
        entry.flags = int(integerOf(values[flags]));
        g_strlcpy(entry.object_name, objectName.c_str(), sizeof entry.object_name);
        if (mdb_is_user_table(&entry))
            m_tables.push_back(entry);
    });
    if (rows != catalogue->num_rows)
        throw Damaged(what + " is damaged");
}

void JetFile::readTable(const std::string &name,
                        const std::function<void(const std::vector<Column> &)> &columns,
                        const std::function<void(const std::vector<Value> &)> &row)
{
    const auto entry =
        std::find_if(m_tables.begin(), m_tables.end(),
                     [&](const MdbCatalogEntry &e) { return name == e.object_name; });
    if (entry == m_tables.end())
        throw Damaged("it has no table '" + name + "'");
    const std::string what = "table '" + name + "'";
    const TableDef table(mdb_read_table(&*entry));
    if (!table || !mdb_read_columns(table.get()) || table->num_cols == 0)
        throw Damaged("the columns of " + what + " cannot be read");
    checkUsageMaps(*table, what);

    std::vector<Column> definition;
    std::vector<std::string> folded;
    for (guint c = 0; c < table->num_cols; ++c) {
        const MdbColumn &column = columnAt(table.get(), c);
        // Access compares names without regard to letter case.
        std::string lower = column.name;
        for (char &ch : lower)
            ch = g_ascii_tolower(ch);
        if (!plausible(column) || std::find(folded.begin(), folded.end(), lower) != folded.end())
            throw Damaged("the definition of " + what + " is damaged");
        folded.push_back(lower);
        definition.push_back(
            {column.name, kindOf(column.col_type), declaredType(column, IS_JET3(m_mdb.get()))});
    }
    columns(definition);

    std::uint64_t count = 0;
    std::vector<Value> values(table->num_cols);
    walkRows(table.get(), what, [&](const std::vector<MdbField> &fields) {
        for (guint c = 0; c < table->num_cols; ++c)
            values[c] = value(columnAt(table.get(), c), fields[c], what);
        row(values);
        ++count;
    });
    // libmdb gives up silently on a page or row it cannot follow, so a short count is the sign
    // of a damaged table.
    if (count != table->num_rows)
        throw Damaged(what + " holds " + std::to_string(table->num_rows) + " rows, but only " +
                      std::to_string(count) + " can be read");
}

void JetFile::walkRows(MdbTableDef *table, const std::string &what, const RowVisitor &visit)
{
    std::vector<MdbField> fields(table->num_cols);
    guint32 checkedPage = 0;
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        // The row just fetched still lies in libmdb's page buffer.
        if (table->cur_phys_pg != checkedPage) {
            checkPage(m_mdb->pg_buf, what);
            checkedPage = table->cur_phys_pg;
        }
        int start = 0;
        std::size_t size = 0;
        if (mdb_find_row(m_mdb.get(), int(table->cur_row) - 1, &start, &size) != 0)
            throw Damaged("a row of " + what + " cannot be found again");
        start &= int(rowOffsetMask);
        // It fills one field per column of the table, in column order, whatever number of
        // columns the row itself was written with.
        if (mdb_crack_row(table, start, size, fields.data()) < 0)
            throw Damaged("a row of " + what + " cannot be read");
        checkRow(table, start, size, fields, what);
        visit(fields);
    }
}

// libmdb finds a table's pages through its usage maps, as they are, the map of pages with room
// too when it writes: a map that is empty, of an unknown kind, or that names pages beyond the
// end of the file takes it out of bounds.
void JetFile::checkUsageMaps(const MdbTableDef &table, const std::string &what) const
{
    const Bytes file(m_file.get(), m_fileSize);
    if (!table.usage_map || !usageMapSound(Bytes(table.usage_map, table.map_sz), file, m_pageSize))
        throw Damaged("the map of the pages of " + what + " is damaged");
    if (!table.free_usage_map ||
        !usageMapSound(Bytes(table.free_usage_map, table.freemap_sz), file, m_pageSize))
        throw Damaged("the map of the free pages of " + what + " is damaged");
}

void JetFile::checkPage(const unsigned char *page, const std::string &what) const
{
    if (!rowOffsetsConsistent(Bytes(page, m_pageSize), m_rowCountOffset))
        throw Damaged("the row offsets of a data page of " + what + " are damaged");
}

// mdb_crack_row measures the null mask and the table of variable-length columns against the
// end of the page rather than of the row, so a row whose column counts say more than it holds
// would be read from the rows beside it.
void JetFile::checkRow(MdbTableDef *table, int start, std::size_t size,
                       const std::vector<MdbField> &fields, const std::string &what) const
{
    const Bytes row(m_mdb->pg_buf + start, size);
    const bool jet3 = IS_JET3(m_mdb.get());
    // Jet 3 writes counts and offsets in one byte, Jet 4 in two.
    const std::size_t width = jet3 ? 1 : 2;
    const auto number = [&](std::size_t at) { return jet3 ? row[at] : u16(row, at); };
    const std::size_t columns = number(0);
    const std::size_t mask = (columns + 7) / 8;
    const auto tooShort = [&] {
        return Damaged("a row of " + what + " is shorter than its column counts say");
    };
    if (size < width + mask)
        throw tooShort();
    if (table->num_var_cols > 0) {
        if (size < 2 * width + mask)
            throw tooShort();
        // The offsets of the variable-length values and of their end, last to first.
        const std::size_t variable = number(size - mask - width);
        if (variable > columns || size < 2 * width + mask + (variable + 1) * width)
            throw tooShort();
        // Jet 3 adds a table of jumps over its one-byte offsets, which mdb_crack_row resolves;
        // Jet 4 offsets can be followed here: in order, and ending before their own table.
        const std::size_t offsets = size - mask - width - (variable + 1) * width;
        std::size_t previous = width;
        for (std::size_t i = 0; !jet3 && i <= variable; ++i) {
            const std::size_t offset = number(size - mask - 2 * width - i * width);
            if (offset < previous || offset > offsets)
                throw Damaged("the variable-length values of a row of " + what + " overlap");
            previous = offset;
        }
    }
    for (const MdbField &field : fields) {
        if (!field.is_fixed && field.value &&
            (field.siz < 0 || std::size_t(field.start) < std::size_t(start) + width))
            throw Damaged("the variable-length values of a row of " + what + " overlap");
    }
}

Value JetFile::value(const MdbColumn &column, const MdbField &field, const std::string &what) const
{
    // A Yes/No column keeps its value in the null mask and is never Null.
    if (column.col_type == MDB_BOOL)
        return std::string(1, field.is_null ? '\0' : '\1');
    if (field.is_null)
        return std::nullopt;
    if (field.siz < fixedSize(column.col_type))
        throw Damaged("a value of column '" + std::string(column.name) + "' in " + what +
                      " is too short for its type");
    const Bytes bytes(m_mdb->pg_buf + field.start, std::size_t(field.siz));
    switch (column.col_type) {
    case MDB_BYTE:
        return wire<std::int64_t>(bytes[0]);
    case MDB_INT:
        return wire<std::int64_t>(std::int16_t(u16(bytes, 0)));
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return wire<std::int64_t>(std::int32_t(u32(bytes, 0)));
    case MDB_FLOAT:
        return wire<double>(widened(std::bit_cast<float>(u32(bytes, 0))));
    case MDB_DOUBLE:
        return wire<double>(std::bit_cast<double>(u64(bytes, 0)));
    case MDB_MONEY:
        // Currency is a count of ten-thousandths.
        return wire<double>(double(std::int64_t(u64(bytes, 0))) / 10000.0);
    case MDB_NUMERIC:
        // The helper never sets a locale: strtod reads the C locale's point.
        return wire<double>(
            std::strtod(owned(mdb_numeric_to_string(m_mdb.get(), field.start, column.col_scale,
                                                    column.col_prec))
                            .c_str(),
                        nullptr));
    case MDB_TEXT:
        return text(bytes, column, what);
    case MDB_MEMO:
        return text(asBytes(longValue(field, column, what)), column, what);
    case MDB_OLE:
        return longValue(field, column, what);
    case MDB_BINARY:
        return std::string(bytes.begin(), bytes.end());
    case MDB_REPID:
        return guid(bytes);
    default:
        // Dates, as libmdb writes them.
        return owned(
            mdb_col_to_string(m_mdb.get(), m_mdb->pg_buf, field.start, column.col_type, field.siz));
    }
}

std::string JetFile::longValue(const MdbField &field, const MdbColumn &column,
                               const std::string &what) const
{
    const auto damaged = [&](const char *why) {
        return Damaged("the memo or OLE value of column '" + std::string(column.name) + "' in " +
                       what + " " + why);
    };
    if (field.siz < int(longValueHeader))
        throw damaged("is shorter than its header");
    const Bytes header(m_mdb->pg_buf + field.start, std::size_t(field.siz));
    const std::size_t length = u32(header, 0) & 0x3fffffff;
    const std::uint32_t place = u32(header, 0) >> 30;
    if (place == longValueInRow) {
        if (length > header.size() - longValueHeader)
            throw damaged("is longer than its row");
        return std::string(header.begin() + longValueHeader,
                           header.begin() + std::ptrdiff_t(longValueHeader + length));
    }
    if ((place != longValueInOneRow && place != longValueInChain) || length > m_fileSize)
        throw damaged("has a length no file of this size can hold");
    std::uint32_t pointer = u32(header, 4);
    if (place == longValueInOneRow) {
        const Bytes piece = longValueRow(pointer, damaged);
        if (piece.size() < length)
            throw damaged("is longer than the row that holds it");
        return std::string(piece.begin(), piece.begin() + std::ptrdiff_t(length));
    }
    // A chain of rows, each starting with the pointer to the next.
    std::string value;
    value.reserve(length);
    while (value.size() < length) {
        if (pointer == 0)
            throw damaged("ends before its length");
        const Bytes piece = longValueRow(pointer, damaged);
        if (piece.size() <= 4 || piece.size() - 4 > length - value.size())
            throw damaged("is split into pieces that do not add up to its length");
        value.append(piece.begin() + 4, piece.end());
        pointer = u32(piece, 0);
    }
    return value;
}

Bytes JetFile::longValueRow(std::uint32_t pointer,
                            const std::function<Damaged(const char *)> &damaged) const
{
    const std::size_t page = pointer >> 8;
    if (page == 0 || page >= m_fileSize / m_pageSize)
        throw damaged("points past the end of the file");
    const Bytes bytes(m_file.get() + page * m_pageSize, m_pageSize);
    if (bytes[0] != MDB_PAGE_DATA || std::memcmp(bytes.data() + 4, "LVAL", 4) != 0)
        throw damaged("points to a page that holds no memo or OLE values");
    const std::optional<RowExtent> row = rowExtent(bytes, m_rowCountOffset, pointer & 0xff);
    if (!row || row->flags != 0)
        throw damaged("points to a row that does not exist");
    return bytes.subspan(row->start, row->end - row->start);
}

std::string JetFile::text(Bytes bytes, const MdbColumn &column, const std::string &what) const
{
    if (!IS_JET3(m_mdb.get())) {
        std::optional<std::string> decoded = jet4Text(bytes);
        if (!decoded)
            throw Damaged("a text of column '" + std::string(column.name) + "' in " + what +
                          " is not valid text");
        return std::move(*decoded);
    }
    // Jet 3 text is in the code page the database header names, which libmdb reads (see
    // main.cpp); every character of those takes at most three bytes in UTF-8.
    std::string decoded(bytes.size() * 3 + 1, '\0');
    const int length = mdb_unicode2ascii(m_mdb.get(), reinterpret_cast<const char *>(bytes.data()),
                                         bytes.size(), decoded.data(), decoded.size() - 1);
    decoded.resize(std::size_t(std::max(length, 0)));
    return decoded;
}

} // namespace kolbix::jet
