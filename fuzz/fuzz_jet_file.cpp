// A legacy Jet file on arbitrary bytes, read as the kolbix-jet helper reads it: libmdb opens it
// behind the helper's checks of its structure, and every table is read to its end. Each step
// either works or ends in Damaged; nothing reads out of bounds, loops, leaks or grows without
// end.
#include "content/db/jet_helper/jet_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

// The file the bytes are written to: libmdb reads files by name.
std::string path;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // In the temporary folder the user chose (TMPDIR), as a long run writes there at every input.
    std::string folder = std::filesystem::temp_directory_path() / "kolbix-fuzz-jet-XXXXXX";
    if (!mkdtemp(folder.data()))
        std::abort();
    path = folder + "/db.mdb";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
    try {
        kolbix::jet::JetFile jet(path.c_str());
        for (const MdbCatalogEntry &table : jet.tables())
            jet.readTable(
                table.object_name, [](const std::vector<kolbix::jet::Column> &) {},
                [](const std::vector<kolbix::jet::Value> &) {});
    } catch (const kolbix::jet::Damaged &) {
    }
    return 0;
}
