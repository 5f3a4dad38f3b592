// kolbix-content: the command-line tool for people who install or author a handbook.

#include "commands.h"

#include "content/runtime_error.h"

#include <QGuiApplication>
#include <QTextStream>

#include <array>

namespace {

using kolbix::tool::Command;

// Each entry gives a command's name, its argument pattern, its help line and the function it runs.
// The pattern is more than help text: handbookInto finds where a --handbook folder goes by its
// "[DIR]" word, and main counts the required and allowed arguments from its words, brackets and a
// trailing "…", so changing a pattern changes what the command accepts.
const std::array commands{
    Command{u"tables", u"DB", u"lists the tables of the database DB", kolbix::tool::listTables},
    Command{u"dump", u"DB TABLE",
            u"prints the rows of TABLE tab-separated under a header line, Null as \\N",
            kolbix::tool::dumpTable},
    Command{u"convert", u"OLD.mdb NEW.mdb",
            u"writes the tables of the database OLD.mdb (a legacy Access file) into the new "
            u"SQLite database NEW.mdb, with their columns' types, their Nulls and their rows in "
            u"stored order; NEW.mdb must not exist yet",
            kolbix::tool::convertDatabase},
    Command{u"text", u"FILE.rtf", u"prints the document's plain text as the program reads it",
            kolbix::tool::printText},
    Command{u"html", u"FILE.rtf", u"prints the document as HTML", kolbix::tool::printHtml},
    Command{u"check", u"[DIR]",
            u"checks the handbook in DIR (by default the program's own folder) the way the "
            u"program reads it; exit status 0 when it is whole, 1 when it has problems, 2 when "
            u"it cannot be checked",
            kolbix::tool::checkFolder},
    Command{u"search", u"[DIR] WORDS…",
            u"prints what the program's search finds for WORDS in the handbook in DIR (by "
            u"default the program's own folder), a hit a line: section, place, title and "
            u"snippet, tab-separated; exit status 0 when something was found, 1 when nothing was",
            kolbix::tool::searchHandbook},
    Command{u"pdf",
            u"[DIR] rules|vessels|methods|symbols|first-aid|test OUT.pdf [--seed N] [--count N]",
            u"writes a section of the handbook in DIR (by default the program's own folder) "
            u"into the PDF file OUT.pdf, A4, as the program prints it: the rules book with its "
            u"signature sheet, every vessel's card, every method, every symbol group or every "
            u"first-aid topic; or a safety test for a class with its answer key, the test "
            u"numbered N (by default a new number) of N questions (by default 20); OUT.pdf "
            u"appears only once it is whole. Exit status 1 when the handbook cannot be read or "
            u"OUT.pdf cannot be written",
            kolbix::tool::writePdfBook},
    Command{u"web", u"[--force] [DIR] OUT",
            u"writes the handbook in DIR (by default the program's own folder) as a static web "
            u"site into the folder OUT, which must be empty unless --force is given; exit status "
            u"0 when the whole handbook went in, 1 when something had to be left out",
            kolbix::tool::writeWebSite},
    Command{u"zim", u"[DIR] OUT.zim",
            u"writes the web edition of the handbook in DIR (by default the program's own "
            u"folder) into the ZIM file OUT.zim for Kiwix, with its search indexes; OUT.zim "
            u"appears only once it is whole. Exit status 0 when the whole handbook went in, 1 "
            u"when something had to be left out or OUT.zim cannot be written",
            kolbix::tool::writeZimFile},
    Command{u"export", u"[DIR] FILE.ods",
            u"writes the database of the handbook in DIR (by default the program's own folder) "
            u"as the OpenDocument spreadsheet FILE.ods for a teacher to edit: a sheet for each "
            u"table, a row for each record, and first a sheet \"Lasi mani\" that explains them",
            kolbix::tool::exportWorkbook},
    Command{u"import", u"FILE.ods|FILE.xlsx [DIR]",
            u"reads the workbook FILE (as LibreOffice Calc or Excel saves it) back into the "
            u"handbook in DIR (by default the program's own folder). Every problem is named by "
            u"sheet, row and column, and then nothing is changed (exit status 1); new pictures "
            u"beside the workbook are brought into Bildes; the new db.mdb replaces the old one "
            u"only once the handbook's check finds it whole, and the old one is kept as "
            u"db.mdb.bak",
            kolbix::tool::importWorkbook},
};

// Puts the folder given by --handbook where `command` takes its DIR, after the options before
// it that are given; false when the command takes no folder.
bool handbookInto(const Command &command, QStringList &arguments, const QString &folder)
{
    // `at` is the position in the given arguments that the pattern's next word stands for. Example
    // for web, "[--force] [DIR] OUT": with the arguments "--force OUT" the bracketed option
    // matches, `at` becomes 1 and the folder goes in after it, giving "--force DIR OUT"; with just
    // "OUT" the folder goes in first.
    qsizetype at = 0;
    for (const QStringView word : command.arguments.split(u' ')) {
        if (word == u"[DIR]") {
            arguments.insert(at, folder);
            return true;
        }
        // A word not beginning with "[--" always takes a place; an option word takes one only when
        // the user gave that option right at this place.
        if (!word.startsWith(u"[--") || arguments.value(at) == word.sliced(1).chopped(1))
            ++at;
    }
    // Reached for commands whose pattern has no "[DIR]", such as tables, dump, convert, text and
    // html; main then prints the usage.
    return false;
}

} // namespace

// Lists every command with its pattern and help line on standard error and returns 2, which
// callers pass on as the exit status for wrong arguments.
int kolbix::tool::usage()
{
    QTextStream err(stderr);
    err << "Usage:\n";
    for (const Command &command : commands)
        err << "  kolbix-content " << command.name << ' ' << command.arguments << "\n      "
            << command.summary << '\n';
    err << "  kolbix-content --handbook DIR COMMAND ARGUMENTS…\n"
           "      gives the handbook's folder DIR to any command that takes one, in place of "
           "its DIR\n";
    return 2;
}

int main(int argc, char *argv[])
{
    // Documents are laid out with fonts, so the tool needs a GUI application, with no window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    QString handbook;
    // --handbook may stand anywhere among the arguments; it and its value are taken out before the
    // command name is read, and only its first occurrence is taken.
    if (const qsizetype option = arguments.indexOf(QStringLiteral("--handbook")); option >= 0) {
        if (option + 1 >= arguments.size())
            return kolbix::tool::usage();
        // The value is taken before the option itself so that the option's index still points at
        // the option.
        handbook = arguments.takeAt(option + 1);
        arguments.removeAt(option);
    }
    if (arguments.isEmpty())
        return kolbix::tool::usage();
    const QString name = arguments.takeFirst();
    for (const Command &command : commands) {
        if (command.name != name)
            continue;
        // A folder from --handbook given to a command with no DIR is refused rather than ignored.
        if (!handbook.isEmpty() && !handbookInto(command, arguments, handbook))
            return kolbix::tool::usage();
        // A word in brackets may be left out, also one of an option's words ("[--seed N]").
        const QStringList words = command.arguments.toString().split(u' ');
        const qsizetype named = words.size();
        qsizetype least = 0;
        bool optional = false;
        // `optional` holds from a word starting with "[" through the word ending with "]", so both
        // words of "[--seed N]" are optional. For pdf's pattern this gives least 2 (the kind and
        // OUT.pdf) and named 7.
        for (const QString &word : words) {
            optional = optional || word.startsWith(u'[');
            least += optional ? 0 : 1;
            optional = optional && !word.endsWith(u']');
        }
        // A pattern ending in "…", as search's "[DIR] WORDS…", sets no upper limit on the number
        // of arguments.
        const bool repeated = command.arguments.endsWith(u'…');
        // Only the counts are checked here; whether the words themselves are right is left to each
        // command, as writePdfBook does for its kind and options.
        if (arguments.size() < least || (!repeated && arguments.size() > named))
            return kolbix::tool::usage();
        // A RuntimeError that leaves a command is printed with its number and description and ends
        // the run with exit status 1; other exceptions are not caught here.
        try {
            return command.run(arguments);
        } catch (const kolbix::RuntimeError &error) {
            QTextStream(stderr) << "kolbix-content: Run-time error '" << error.number
                                << "': " << error.description << '\n';
            return 1;
        }
    }
    // No command has this name.
    return kolbix::tool::usage();
}
