// kolbix-jet: reads a legacy Jet 3/4 file with libmdb for the program, in a process of its own.
//
//   kolbix-jet FD tables FILE        the names of the user tables
//   kolbix-jet FD rows FILE TABLE    the columns and every row of one table
//
// The answer goes to the descriptor FD in the format of jet_wire.h. libmdb writes warnings to
// stdout and stderr, so those never carry the answer. The program runs this under a time and
// a memory limit: libmdb may loop or allocate without end on a damaged file.

#include "content/db/jet_wire.h"

// glib must come first: mdbtools.h includes it inside extern "C", which its C++ parts refuse.
#include <glib.h>

#include <mdbtools.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using kolbix::db::wire::Kind;
using kolbix::db::wire::Tag;

// Large enough for the longest memo Access lets one type (65,535 characters of up to three
// UTF-8 bytes each); libmdb cuts every text at this size.
constexpr std::size_t bindSize = 256 * 1024;

class Answer {
public:
    explicit Answer(int fd)
        : m_fd(fd)
    {
        m_buffer.append(kolbix::db::wire::magic, sizeof kolbix::db::wire::magic);
    }

    void message(Tag tag, std::string_view payload)
    {
        m_buffer.push_back(char(tag));
        appendNumber(std::uint32_t(payload.size()));
        m_buffer.append(payload);
        if (m_buffer.size() > (1 << 20))
            flush();
    }

    void done(std::uint64_t count)
    {
        std::string payload(sizeof count, '\0');
        std::memcpy(payload.data(), &count, sizeof count);
        message(Tag::Done, payload);
        flush();
    }

    [[noreturn]] void fail(const std::string &why)
    {
        message(Tag::Failure, why);
        flush();
        std::exit(1);
    }

private:
    void appendNumber(std::uint32_t value)
    {
        m_buffer.append(reinterpret_cast<const char *>(&value), sizeof value);
    }

    void flush()
    {
        std::size_t written = 0;
        while (written < m_buffer.size()) {
            const ssize_t n = ::write(m_fd, m_buffer.data() + written, m_buffer.size() - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                std::exit(2);
            written += std::size_t(n);
        }
        m_buffer.clear();
    }

    int m_fd;
    std::string m_buffer;
};

// A row payload: one value after another.
void appendValue(std::string &row, const char *data, std::size_t size)
{
    row.push_back(1);
    const auto length = std::uint32_t(size);
    row.append(reinterpret_cast<const char *>(&length), sizeof length);
    row.append(data, size);
}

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

// The user tables, read from the catalogue table without the property blobs that
// mdb_read_catalog() parses as well: they are of no use here, and on a damaged file that parser
// can run for minutes.
std::vector<MdbCatalogEntry> userTables(MdbHandle *mdb, Answer &answer)
{
    MdbCatalogEntry objects{};
    objects.mdb = mdb;
    objects.object_type = MDB_TABLE;
    objects.table_pg = 2;
    g_strlcpy(objects.object_name, "MSysObjects", sizeof objects.object_name);
    MdbTableDef *catalogue = mdb_read_table(&objects);
    if (!catalogue || !mdb_read_columns(catalogue))
        answer.fail("its catalogue of tables cannot be read");
    std::vector<char> id(bindSize), name(bindSize), type(bindSize), flags(bindSize);
    const std::pair<const char *, char *> bindings[] = {
        {"Id", id.data()}, {"Name", name.data()}, {"Type", type.data()}, {"Flags", flags.data()}};
    for (const auto &[column, buffer] : bindings) {
        if (mdb_bind_column_by_name(catalogue, const_cast<gchar *>(column), buffer, nullptr) < 0)
            answer.fail("its catalogue of tables has no column " + std::string(column));
    }
    std::vector<MdbCatalogEntry> tables;
    unsigned int rows = 0;
    mdb_rewind_table(catalogue);
    while (mdb_fetch_row(catalogue)) {
        ++rows;
        MdbCatalogEntry entry{};
        entry.mdb = mdb;
        entry.object_type = std::atoi(type.data()) & 0x7f;
        entry.table_pg = std::strtoul(id.data(), nullptr, 10) & 0x00ffffff;
        entry.flags = int(std::strtol(flags.data(), nullptr, 10));
        g_strlcpy(entry.object_name, name.data(), sizeof entry.object_name);
        if (mdb_is_user_table(&entry))
            tables.push_back(entry);
    }
    if (rows != catalogue->num_rows)
        answer.fail("its catalogue of tables is damaged");
    mdb_free_tabledef(catalogue);
    return tables;
}

void listTables(MdbHandle *mdb, Answer &answer)
{
    const std::vector<MdbCatalogEntry> tables = userTables(mdb, answer);
    for (const MdbCatalogEntry &entry : tables)
        answer.message(Tag::Table, entry.object_name);
    answer.done(tables.size());
}

void sendRows(MdbHandle *mdb, const std::string &name, Answer &answer)
{
    std::vector<MdbCatalogEntry> tables = userTables(mdb, answer);
    const auto entry = std::find_if(tables.begin(), tables.end(), [&](const MdbCatalogEntry &e) {
        return name == e.object_name;
    });
    if (entry == tables.end())
        answer.fail("it has no table '" + name + "'");
    MdbTableDef *table = mdb_read_table(&*entry);
    if (!table || !mdb_read_columns(table) || table->num_cols == 0)
        answer.fail("the columns of table '" + name + "' cannot be read");

    const guint columns = table->num_cols;
    std::vector<std::vector<char>> bound(columns, std::vector<char>(bindSize));
    std::vector<int> lengths(columns);
    std::vector<MdbColumn *> column(columns);
    std::vector<std::string> names;
    for (guint c = 0; c < columns; ++c) {
        column[c] = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
        // Access compares names without regard to letter case.
        std::string folded = column[c]->name;
        for (char &ch : folded)
            ch = g_ascii_tolower(ch);
        if (!plausible(*column[c]) || std::find(names.begin(), names.end(), folded) != names.end())
            answer.fail("the definition of table '" + name + "' is damaged");
        names.push_back(folded);
        std::string payload(1, char(kindOf(column[c]->col_type)));
        payload += column[c]->name;
        answer.message(Tag::Column, payload);
        mdb_bind_column(table, int(c + 1), bound[c].data(), &lengths[c]);
    }

    std::vector<MdbField> fields(columns);
    std::string row;
    std::uint64_t count = 0;
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        // Binding writes a Null as an empty text: the row's null mask tells them apart. The
        // row just fetched still lies in the page buffer.
        int start = 0;
        size_t size = 0;
        if (mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) != 0)
            answer.fail("a row of table '" + name + "' cannot be found again");
        // It fills one field per column of the table, in column order, whatever number of
        // columns the row itself was written with.
        if (mdb_crack_row(table, start & 0x1fff, size, fields.data()) < 0)
            answer.fail("a row of table '" + name + "' cannot be read");

        row.clear();
        for (guint c = 0; c < columns; ++c) {
            const int type = column[c]->col_type;
            const MdbField &field = fields[c];
            // A Yes/No column keeps its value in the null mask and is never Null.
            if (field.is_null && type != MDB_BOOL) {
                row.push_back(0);
            } else if (type == MDB_OLE) {
                std::size_t oleSize = 0;
                void *ole = mdb_ole_read_full(mdb, column[c], &oleSize);
                appendValue(row, static_cast<const char *>(ole), oleSize);
                std::free(ole);
            } else if (type == MDB_BINARY) {
                // Bound binary data stops at its first zero byte; the row holds all of it.
                appendValue(row, reinterpret_cast<const char *>(mdb->pg_buf) + field.start,
                            std::size_t(std::max(field.siz, 0)));
            } else {
                const auto length = std::size_t(std::max(lengths[c], 0));
                if (length + 1 >= bindSize)
                    answer.fail("a value of column '" + std::string(column[c]->name) +
                                "' in table '" + name + "' is too long to be read");
                appendValue(row, bound[c].data(), length);
            }
        }
        answer.message(Tag::Row, row);
        ++count;
    }
    // libmdb gives up silently on a page it cannot follow, so a short count is the one sign
    // of a damaged table.
    if (count != table->num_rows)
        answer.fail("table '" + name + "' holds " + std::to_string(table->num_rows) +
                    " rows, but only " + std::to_string(count) + " can be read");
    answer.done(count);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4)
        return 2;
    char *end = nullptr;
    const long fd = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || fd < 3 || fcntl(int(fd), F_GETFD) < 0)
        return 2;
    Answer answer{int(fd)};
    const std::string mode = argv[2];
    if (!(mode == "tables" && argc == 4) && !(mode == "rows" && argc == 5))
        answer.fail("kolbix-jet was called the wrong way");

    // Text must come as UTF-8 whatever the caller's environment says.
    unsetenv("MDBICONV");
    MdbHandle *mdb = mdb_open(argv[3], MDB_NOFLAGS);
    if (!mdb)
        answer.fail("libmdb cannot open it as a Jet database");
    mdb_set_bind_size(mdb, bindSize);
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_shortdate_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(mdb);

    if (mode == "tables")
        listTables(mdb, answer);
    else
        sendRows(mdb, argv[4], answer);
    return 0;
}
