#pragma once

#include "content/db/jet_helper/jet_structure.h"
#include "content/db/jet_wire.h"

// glib must come first: mdbtools.h includes it inside extern "C", which its C++ parts refuse.
#include <glib.h>

#include <mdbtools.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kolbix::jet {

// Why a file cannot be read, as a sentence for the person who chose it.
class Damaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Column {
    std::string name;
    db::wire::Kind kind;
    // As SQL declares it; kolbix-content convert writes it into the new database.
    std::string type;
};

// A value as it travels (jet_wire.h): nothing for a Null, else its bytes.
using Value = std::optional<std::string>;

struct CloseHandle {
    void operator()(MdbHandle *mdb) const { mdb_close(mdb); }
};

// Unmaps a file mapped whole.
struct Unmap {
    std::size_t size = 0;
    void operator()(const unsigned char *bytes) const;
};

// A legacy Jet 3/4 file, read through libmdb. libmdb follows whatever the bytes say, so every
// structure it leans on is checked first: the usage maps that lead it to a table's pages, the
// row offset tables of the pages it reads, each row's layout, the pages and rows that hold memo
// and OLE values, the text, and the property records of the catalogue. Any inconsistency throws
// Damaged.
class JetFile {
public:
    explicit JetFile(const char *path);

    // The user tables, in catalogue order.
    const std::vector<MdbCatalogEntry> &tables() const { return m_tables; }

    // Reads the table `name`: `columns` once, then `row` for each row in stored order.
    void readTable(const std::string &name,
                   const std::function<void(const std::vector<Column> &)> &columns,
                   const std::function<void(const std::vector<Value> &)> &row);

private:
    using RowVisitor = std::function<void(const std::vector<MdbField> &)>;

    void readCatalogue();
    // Walks the rows libmdb reads from `table`, checking each page and row on the way.
    void walkRows(MdbTableDef *table, const std::string &what, const RowVisitor &visit);
    void checkUsageMaps(const MdbTableDef &table, const std::string &what) const;
    void checkPage(const unsigned char *page, const std::string &what) const;
    void checkRow(MdbTableDef *table, int start, std::size_t size,
                  const std::vector<MdbField> &fields, const std::string &what) const;
    Value value(const MdbColumn &column, const MdbField &field, const std::string &what) const;
    std::string longValue(const MdbField &field, const MdbColumn &column,
                          const std::string &what) const;
    Bytes longValueRow(std::uint32_t pointer,
                       const std::function<Damaged(const char *)> &damaged) const;
    std::string text(Bytes bytes, const MdbColumn &column, const std::string &what) const;

    std::unique_ptr<MdbHandle, CloseHandle> m_mdb;
    std::unique_ptr<const unsigned char, Unmap> m_file;
    std::size_t m_fileSize = 0;
    std::size_t m_pageSize = 0;
    std::size_t m_rowCountOffset = 0;
    std::vector<MdbCatalogEntry> m_tables;
};

} // namespace kolbix::jet
