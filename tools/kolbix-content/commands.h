#pragma once

#include <QStringList>
#include <QStringView>

#include <memory>

class QTextStream;

namespace kolbix {
class ContentRoot;
namespace db {
class Database;
}
} // namespace kolbix

namespace kolbix::tool {

// One command of kolbix-content: its name, its arguments as the usage shows them, what it
// does, and the function that does it with exactly that many arguments (an argument in
// brackets may be left out, one that ends in "…" may be repeated). The function returns
// the exit status; a RuntimeError it throws is reported by main().
struct Command {
    QStringView name;
    QStringView arguments;
    QStringView summary;
    int (*run)(const QStringList &arguments);
};

// Prints how every command is used on stderr; returns the exit status 2 (main.cpp).
int usage();

// Database commands (db_commands.cpp).
int listTables(const QStringList &arguments);
int dumpTable(const QStringList &arguments);
int convertDatabase(const QStringList &arguments);

// Checking a whole handbook folder (check_command.cpp).
int checkFolder(const QStringList &arguments);

// Searching a handbook folder as the program's search window does (search_command.cpp).
int searchHandbook(const QStringList &arguments);
// The database of the handbook under `content`, or null, with the reason told on `err`, when
// it cannot be opened: the search and the web edition go on without its tables.
std::unique_ptr<db::Database> openHandbookDatabase(const ContentRoot &content, QTextStream &err);

// Writing the handbook as a static web site (web/web_command.cpp).
int writeWebSite(const QStringList &arguments);
// The same site in one ZIM file for Kiwix (zim_command.cpp).
int writeZimFile(const QStringList &arguments);

// Writing a whole section as a PDF file for handing out (pdf_command.cpp).
int writePdfBook(const QStringList &arguments);

// The handbook as a workbook for a spreadsheet, and back (workbook_commands.cpp).
int exportWorkbook(const QStringList &arguments);
int importWorkbook(const QStringList &arguments);

// Document commands (document_commands.cpp).
int printText(const QStringList &arguments);
int printHtml(const QStringList &arguments);

} // namespace kolbix::tool
