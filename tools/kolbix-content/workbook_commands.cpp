// The handbook as a workbook a teacher edits in a spreadsheet, and back.

#include "commands.h"
#include "handbook_check.h"
#include "sqlite_writer.h"
#include "workbook_pictures.h"

#include "content/content_root.h"
#include "content/db/database.h"
#include "content/runtime_error.h"
#include "content/workbook/workbook.h"
#include "handbook/questions.h"
#include "handbook/sections.h"
#include "handbook/tables.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextStream>

#include <cmath>
#include <filesystem>
#include <optional>

namespace kolbix::tool {

namespace {

using namespace Qt::StringLiterals;
using workbook::Cell;
using workbook::Sheet;

// The name of the explaining sheet: export puts it first, and import skips any sheet of this name.
const QString ReadMe = u"Lasi mani"_s;
// Texts longer than this wrap in a column this wide.
constexpr int WidestColumn = 60;

// Drops the first and last character of the literal, giving the folder names the help texts show.
QString folderName(const char16_t *literal)
{
    return QString::fromUtf16(literal).mid(1).chopped(1);
}

// What a teacher needs to know of each column, by table and field.
QString fieldHelp(const QString &table, const QString &field)
{
    static const QHash<QString, QString> help{
        {u"trauki.Nosaukums"_s, u"Latviskais nosaukums, ko rāda saraksts. Obligāts."_s},
        {u"trauki.rus"_s, u"Nosaukums krieviski. Obligāts."_s},
        {u"trauki.eng"_s, u"Nosaukums angliski. Obligāts."_s},
        {u"trauki.apraksts"_s, u"Apraksts. Obligāts."_s},
        {u"trauki.Picture"_s, u"Attēla faila nosaukums ar paplašinājumu (mapē %1)."_s.arg(
                                  folderName(handbook::VesselPictures))},
        {u"trauki.Picture2"_s,
         u"Palielinātā attēla faila nosaukums ar paplašinājumu (mapē %1)."_s.arg(
             folderName(handbook::EnlargedVesselPictures))},
        {u"noteikumi.ID"_s, u"Atvēruma numurs: 1, 2, 3 … pēc kārtas, bez izlaidumiem. Obligāts."_s},
        {u"noteikumi.L"_s, u"Kreisās lappuses teksts; rindu pārnesumi paliek. Obligāts."_s},
        {u"noteikumi.R"_s, u"Labās lappuses teksts; rindu pārnesumi paliek. Obligāts."_s},
        {u"noteikumi.saturs"_s,
         u"Satura rādītāja virsraksts tajā atvērumā, kur sākas nodaļa; citur tukšs."_s},
        {u"*.simbols"_s, u"Zīmes attēla faila nosaukums ar paplašinājumu (mapē %1)."_s.arg(
                             folderName(handbook::SymbolPictures))},
        {u"*.nozime"_s, u"Zīmes nozīme, ko rāda, kad uzklikšķina uz zīmes. Obligāta."_s},
        {u"jautajumi.jautajums"_s, u"Jautājuma teksts. Obligāts."_s},
        {u"jautajumi.atbilde1"_s,
         u"Atbildes (no divām līdz piecām, pirmās divas obligātas). Pareizās atbildes sākumā "
         u"raksta zvaigznīti *, un tāda ir tieši viena."_s},
        {u"jautajumi.atbilde2"_s, u"Kā atbilde1. Obligāta."_s},
        {u"jautajumi.atbilde3"_s, u"Kā atbilde1; var palikt tukša."_s},
        {u"jautajumi.atbilde4"_s, u"Kā atbilde1; var palikt tukša."_s},
        {u"jautajumi.atbilde5"_s, u"Kā atbilde1; var palikt tukša."_s},
        {u"jautajumi.paskaidrojums"_s, u"Paskaidrojums, ko skolēns lasa pēc atbildes. Obligāts."_s},
        {u"jautajumi.vieta"_s,
         u"Vieta rokasgrāmatā, kas to māca: „noteikumi” un atvēruma numurs, vai „metode”, "
         u"„palīdzība”, „zīmes”, „kodi”, „trauks” un nosaukums. Obligāta."_s},
        {u"jautajumi.attels"_s,
         u"Attēla faila nosaukums mapē Bildes, ja jautājumam ir attēls; citur tukšs."_s},
    };
    // A column is looked up as table.field first, then as *.field, which covers the fields every
    // symbol table shares; with neither the help is empty.
    return help.value(table + u'.' + field, help.value(u"*."_s + field));
}

QString tableHelp(const QString &table)
{
    // The explaining line for a sheet; a table this function does not know gets an empty one.
    if (table == u"trauki")
        return u"Trauki un ierīces: katra rinda ir viens trauks vai ierīce, tādā secībā, kādā "
               u"tos rāda saraksts."_s;
    if (table == u"noteikumi")
        return u"Darba drošības noteikumi: katra rinda ir viens grāmatas atvērums, kreisā un "
               u"labā lappuse."_s;
    if (table == QStringView(handbook::QuestionTable))
        return u"Drošības testa jautājumi (nav obligāta lapa): katra rinda ir viens jautājums ar "
               u"atbildēm."_s;
    // Each symbol group is its own table, matched by name, and its help states the group's caption
    // and the row limit handbook::SymbolSlots.
    for (const handbook::SymbolGroup &group : handbook::SymbolGroups)
        if (table == QStringView(group.table))
            return u"Nosacītie apzīmējumi, grupa „%1”: katra rinda ir viena zīme, ne vairāk kā "
                   u"%2 rindu."_s.arg(QString::fromUtf16(group.caption))
                       .arg(handbook::SymbolSlots);
    return {};
}

// The sheet that explains the workbook: a header row, a general note, then a line for each table
// followed by a line per field, and last the notes on pictures, documents and importing. `fields`
// runs parallel to `tables`.
Sheet readMe(const QStringList &tables, const QList<QStringList> &fields)
{
    Sheet sheet;
    sheet.name = ReadMe;
    sheet.header = true;
    sheet.columnWidths = {14, 14, 90};
    sheet.wrapped = {false, false, true};
    const auto row = [&](const QString &a, const QString &b, const QString &c) {
        // Empty first and second columns become empty cells, not empty strings.
        sheet.rows.push_back({a.isEmpty() ? Cell() : a, b.isEmpty() ? Cell() : b, c});
    };
    row(u"Lapa"_s, u"Kolonna"_s, u"Kas tajā ir"_s);
    row({}, {},
        u"Šī darbgrāmata ir visa rokasgrāmatas datubāze: katra lapa ir viena tabula, katra "
        u"rinda viens ieraksts. Pirmajā rindā ir kolonnu nosaukumi; tos un lapu nosaukumus "
        u"nemaini. Tukša šūna nozīmē, ka vērtības nav. Rindas paliek tādā secībā, kādā tās "
        u"ir lapā."_s);
    for (qsizetype t = 0; t < tables.size(); ++t) {
        row(tables[t], {}, tableHelp(tables[t]));
        for (const QString &field : fields[t])
            row(tables[t], field, fieldHelp(tables[t], field));
    }
    row(u"Attēli"_s, {},
        u"Jaunu attēlu (PNG, JPEG vai GIF, piemēram, fotoattēlu no telefona) ieliec tajā "
        u"pašā mapē, kur ir šī darbgrāmata, un ieraksti šūnā tā faila nosaukumu. Ievešanā "
        u"attēlu pagriež pareizi, samazina līdz izmēram, kādā to rāda logs, un saglabā mapē "
        u"Bildes ar nosaukumu mazajiem burtiem, bez garumzīmēm un atstarpēm; šūnā ieraksta "
        u"jauno nosaukumu. Attēls nedrīkst būt lielāks par 50 megapikseļiem."_s);
    row(u"Dokumenti"_s, {},
        u"Teksti (metodes, pirmā palīdzība, nenopietnā ķīmija, burtu kodi) ir RTF faili mapē "
        u"dati. Atver tos LibreOffice Writer, Word vai WordPad, labo un saglabā atkal kā RTF ar "
        u"to pašu nosaukumu."_s);
    row(u"Ievešana"_s, {},
        u"Saglabā darbgrāmatu kā .ods vai .xlsx un palaid: kolbix-content import "
        u"DARBGRĀMATA.ods MAPE. Vispirms pārbauda visu; ja kaut kas nav kārtībā, nekas netiek "
        u"mainīts, un katru problēmu nosauc ar lapu, rindu un kolonnu. Iepriekšējā datubāze "
        u"paliek kā db.mdb.bak."_s);
    return sheet;
}

// The longest line of a value as a spreadsheet shows it.
int shownWidth(const Cell &value)
{
    int widest = 0;
    // Width in characters of the longest line; a value with line breaks counts by its widest line.
    for (const QStringView line : QStringView(value.toString()).split(u'\n'))
        widest = std::max(widest, int(line.size()));
    return widest;
}

Cell cellOf(const QVariant &value)
{
    // Numbers go out as doubles, which is how a spreadsheet holds them, byte arrays as hex text,
    // and empty text as an empty cell, so that it comes back on import as Null.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray().toHex());
    default:
        return value.toString().isEmpty() ? Cell() : Cell(value.toString());
    }
}

} // namespace

int exportWorkbook(const QStringList &arguments)
{
    // The folder is the first argument only when two are given; with just FILE.ods it is the
    // program's folder.
    const QString folder =
        arguments.size() > 1 ? arguments[0] : QCoreApplication::applicationDirPath();
    // A RuntimeError from opening is not caught here and reaches main's message.
    const auto db = db::Database::openFile(resolveCaseInsensitive(folder, u"db.mdb"));
    workbook::Workbook book;
    QList<QStringList> fields;
    const QStringList tables = db->tableNames();
    for (const QString &table : tables) {
        const auto rs = db->openRecordSet(table);
        // Each table becomes a sheet of the same name whose first row holds its field names.
        Sheet &sheet = book.sheets.emplace_back();
        sheet.name = rs->tableName();
        sheet.header = true;
        fields << rs->fieldNames();
        std::vector<Cell> header;
        for (const QString &field : fields.last()) {
            header.emplace_back(field);
            // A column starts as wide as its name plus 2.
            sheet.columnWidths << int(field.size()) + 2;
        }
        sheet.wrapped = QList<bool>(header.size(), false);
        sheet.rows.push_back(std::move(header));
        for (; !rs->eof(); rs->moveNext()) {
            std::vector<Cell> row;
            for (qsizetype c = 0; c < fields.last().size(); ++c) {
                row.push_back(cellOf(rs->value(fields.last()[c])));
                const int width = shownWidth(row.back());
                // The column widens to its widest value but stops at WidestColumn. Example: a
                // column named apraksts starts at 10; a value of 120 characters sets it to 60 and
                // the next line marks it wrapped.
                sheet.columnWidths[c] = std::clamp(width, sheet.columnWidths[c], WidestColumn);
                // Once any value is wider than WidestColumn or holds a line break, the column
                // stays wrapped.
                sheet.wrapped[c] = sheet.wrapped[c] || width > WidestColumn ||
                                   row.back().toString().contains(u'\n');
            }
            sheet.rows.push_back(std::move(row));
        }
    }
    // The explaining sheet needs every table's fields, so it is made last and put in front.
    book.sheets.prepend(readMe(tables, fields));
    workbook::writeOds(book, arguments.last());
    return 0;
}

namespace {

// One thing wrong in a workbook, named where the spreadsheet shows it.
struct Problem {
    // Where the problem shows, built by sheetPlace, rowPlace or cellPlace.
    QString where;
    // What is wrong and what to do, said to a teacher.
    QString what;
};

QString sheetPlace(const QString &sheet)
{
    return u"Lapa „%1”"_s.arg(sheet);
}
QString rowPlace(const QString &sheet, std::size_t row)
{
    // Rows are counted from 0 here and shown from 1, so row 0, the header, shows as the first row.
    return u"%1, %2. rinda"_s.arg(sheetPlace(sheet)).arg(row + 1);
}
QString cellPlace(const QString &sheet, std::size_t row, qsizetype column, const QString &field)
{
    // The column is shown by workbook::columnLetters with its header name beside it.
    return u"%1, kolonna %2 „%3”"_s.arg(rowPlace(sheet, row), workbook::columnLetters(column),
                                        field);
}

// A number as text, as the spreadsheet shows it: whole numbers without a decimal point.
QString numberText(double number)
{
    // Whole numbers below 1e15 are shown without a decimal point, so 3.0 shows as 3; others keep
    // up to 15 significant digits, 2.5 showing as 2.5.
    if (number == std::floor(number) && std::abs(number) < 1e15)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 15);
}

std::optional<qint64> wholeNumber(const Cell &value)
{
    // A number cell counts only when it has no fraction; a text cell is trimmed and read as a
    // whole number, so " 7 " gives 7, while "7.5" or "abc" give nothing.
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (number == std::floor(number) && std::abs(number) < 1e15)
            return qint64(number);
        return std::nullopt;
    }
    bool ok = false;
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

QString shown(const Cell &value)
{
    // Number cells turn into text as the spreadsheet shows them, so a text field holding 5 gets
    // "5".
    return value.typeId() == QMetaType::Double ? numberText(value.toDouble()) : value.toString();
}

// A sheet taken in as a table: `columns` are the name and SQL declaration of each kept column in
// the sheet's order, each entry of `rows` holds one value per column in that order, and
// `sheetRows` gives for each row its 0-based sheet row, for messages.
struct Table {
    const TableRule *rule;
    QList<std::pair<QString, QString>> columns; // in the sheet's order
    std::vector<QVariantList> rows;
    std::vector<std::size_t> sheetRows; // where each row stands in the sheet

    // The place of a field's cell in the given row, numbered as the teacher's sheet shows it.
    QString cell(std::size_t row, const QString &field) const
    {
        const QString sheet = QString::fromUtf16(rule->name);
        const auto column = std::ranges::find(columns, field, &std::pair<QString, QString>::first);
        return cellPlace(sheet, sheetRows[row], column - columns.begin(), field);
    }
};

// A question's fault, said to a teacher.
QString described(const handbook::QuestionFault &fault, const handbook::QuestionRow &row)
{
    using Kind = handbook::QuestionFault::Kind;
    // One sentence per fault kind; fault.number tells for TooFewAnswers whether there was no
    // answer or one, and for SeveralRightAnswers how many were marked.
    switch (fault.kind) {
    case Kind::NoQuestion:
        return u"jautājuma teksts ir tukšs. Ieraksti jautājumu."_s;
    case Kind::AnswerMissing:
        return u"atbilde ir tukša, bet kāda tālāka atbilde nav, un tests tālākās atbildes "
               u"nerādītu. Raksti atbildes pēc kārtas no kolonnas atbilde1 bez tukšām šūnām."_s;
    case Kind::TooFewAnswers:
        return (fault.number == 0 ? u"jautājumam nav nevienas atbildes"_s
                                  : u"jautājumam ir tikai viena atbilde"_s) +
               u", bet vajag no divām līdz piecām. Ieraksti atbildes kolonnās atbilde1, "
               u"atbilde2 …"_s;
    case Kind::NoRightAnswer:
        return u"neviena atbilde nav atzīmēta kā pareizā. Pareizās atbildes sākumā ieraksti "
               u"zvaigznīti *."_s;
    case Kind::SeveralRightAnswers:
        return u"%1 atbildes atzīmētas kā pareizās, bet pareizajai jābūt tieši vienai. Atstāj "
               u"zvaigznīti * tikai pareizās atbildes sākumā."_s.arg(fault.number);
    case Kind::NoExplanation:
        return u"paskaidrojums ir tukšs. Ieraksti, kas skolēnam jāzina pēc nepareizas "
               u"atbildes."_s;
    case Kind::UnknownPlace:
        return u"vieta „%1” rokasgrāmatā nav atrodama. Ieraksti sadaļas vārdu un vietu, "
               u"piemēram, „noteikumi 7”, „metode Filtrēšana”, „palīdzība Ķīmiskie apdegumi”, "
               u"„zīmes Brīdinājuma zīmes”, „kodi Drošības prasību apzīmējumi”, „trauks "
               u"Mērcilindrs”."_s.arg(row.place.trimmed());
    case Kind::PictureOutside:
        return u"attēla nosaukums „%1” norāda ārpus rokasgrāmatas mapes. Ieliec attēlu mapē "
               u"Bildes un ieraksti nosaukumu no turienes."_s.arg(row.picture.trimmed());
    }
    // Returned for a kind the switch does not name.
    return {};
}

// Takes a workbook in two passes that share `problems`. run() checks the sheets, their columns and
// cells against handbookTables() and fills `tables` with the values a database is then written
// from; picture names go through the PictureIntake, which may change them. wholeHandbook()
// afterwards checks what only that written database shows.
class Intake {
public:
    Intake(const workbook::Workbook &book, PictureIntake &pictures)
        : m_book(book)
        , m_pictures(pictures)
    {
    }

    QList<Problem> problems;
    std::vector<Table> tables;

    // Sheets are matched to table rules by exact name. The explaining sheet is skipped, an unknown
    // name is reported with the names allowed, a second sheet for the same table is reported and
    // skipped, and afterwards each table that is not optional and has no sheet is reported.
    void run()
    {
        QList<const TableRule *> found;
        for (const Sheet &sheet : m_book.sheets) {
            if (sheet.name == ReadMe)
                continue;
            const auto &rules = handbookTables();
            const auto rule = std::find_if(rules.begin(), rules.end(), [&](const TableRule &r) {
                return sheet.name == QStringView(r.name);
            });
            if (rule == rules.end()) {
                QStringList names;
                for (const TableRule &r : rules)
                    names << QString::fromUtf16(r.name);
                problems.append({sheetPlace(sheet.name),
                                 u"rokasgrāmatā tādas lapas nav. Izdzēs lapu vai pārdēvē to par "
                                 u"kādu no šīm: %1."_s.arg(names.join(u", "))});
                continue;
            }
            // handbookTables() returns one list by reference, so the address of a rule identifies
            // its table.
            if (found.contains(&*rule)) {
                problems.append({sheetPlace(sheet.name),
                                 u"šāda lapa darbgrāmatā ir divreiz. Atstāj tikai vienu."_s});
                continue;
            }
            found << &*rule;
            table(sheet, *rule);
        }
        for (const TableRule &rule : handbookTables())
            if (!found.contains(&rule) && !rule.optional)
                problems.append({sheetPlace(QString::fromUtf16(rule.name)),
                                 u"darbgrāmatā šīs lapas nav. Pievieno to atpakaļ no eksportētās "
                                 u"darbgrāmatas; lapu nosaukumus nemaini."_s});
    }

    // What only the whole handbook shows: each question's place and answers, and the
    // contents headings. `database` is the one just written from the workbook.
    void wholeHandbook(db::Database &database)
    {
        // Only the questions table and noteikumi have such checks; other tables are passed over.
        for (const Table &table : tables) {
            const QString name = QString::fromUtf16(table.rule->name);
            if (name == QStringView(handbook::QuestionTable)) {
                // The questions are read back from the written database, and the faults of row r
                // are placed at the sheet row stored for row r of the table.
                const QList<handbook::QuestionRow> rows = handbook::readQuestionRows(database);
                const handbook::TestSources sources = handbook::readTestSources(database);
                for (qsizetype r = 0; r < rows.size(); ++r)
                    for (const handbook::QuestionFault &fault :
                         handbook::questionFaults(rows[r], sources))
                        problems.append(
                            {table.cell(std::size_t(r), fault.field()), described(fault, rows[r])});
            } else if (name == u"noteikumi") {
                const auto rs = database.openRecordSet(name);
                // Each contents heading is searched for from the first row; a heading no row holds
                // is reported once for the sheet.
                for (const char16_t *heading : handbook::ContentsHeadings) {
                    rs->moveFirst();
                    rs->findFirst(handbook::contentsCriterion(QString::fromUtf16(heading)));
                    if (rs->noMatch())
                        problems.append(
                            {sheetPlace(name),
                             u"nevienā kolonnas „saturs” šūnā nav satura rādītāja virsraksta "
                             u"„%1”, tāpēc satura rādītājs to atvērtu pirmajā atvērumā. Ieraksti "
                             u"virsrakstu tā atvēruma rindā, kur sākas šī nodaļa."_s.arg(
                                 QString::fromUtf16(heading))});
                }
            }
        }
    }

private:
    void table(const Sheet &sheet, const TableRule &rule)
    {
        // Builds one Table: matches each header cell to a field of the rule, then reads every row
        // that has anything in it.
        Table &result = tables.emplace_back(Table{&rule, {}, {}, {}});
        // The rule's field of each column, -1 for none.
        QList<qsizetype> fieldOf;
        QStringList allowed;
        for (const FieldRule &field : rule.fields)
            allowed << QString::fromUtf16(field.name);
        // Rows may differ in length, so the widest row sets the number of columns.
        std::size_t columns = 0;
        for (const auto &row : sheet.rows)
            columns = std::max(columns, row.size());
        for (std::size_t c = 0; c < columns; ++c) {
            const QString name = sheet.cell(0, c).toString().trimmed();
            const qsizetype field = allowed.indexOf(name);
            // An unknown header, or a second column for the same field, is reported and marked -1
            // so its cells are left out.
            if (field < 0 || fieldOf.contains(field)) {
                problems.append(
                    {cellPlace(sheet.name, 0, qsizetype(c), name),
                     field >= 0 ? u"šī kolonna lapā ir divreiz. Atstāj tikai vienu."_s
                                : u"tādas kolonnas šajā lapā nav. Izdzēs kolonnu vai izlabo tās "
                                  u"nosaukumu uz kādu no šiem: %1."_s.arg(allowed.join(u", "))});
                fieldOf << -1;
                continue;
            }
            fieldOf << field;
            const FieldRule &declared = rule.fields[field];
            // The column's SQL declaration: INTEGER for whole-number fields, else TEXT, with NOT
            // NULL when the field must be filled, as in "INTEGER NOT NULL".
            result.columns.append({name, QString(declared.whole ? u"INTEGER"_s : u"TEXT"_s) +
                                             (declared.notNull ? u" NOT NULL"_s : QString())});
        }
        // Each field of the rule that no column holds is reported against the header row.
        for (qsizetype f = 0; f < allowed.size(); ++f)
            if (!fieldOf.contains(f))
                problems.append({rowPlace(sheet.name, 0),
                                 u"trūkst kolonnas „%1”. Ieraksti virsrakstu „%1” pirmās rindas "
                                 u"tukšā šūnā un aizpildi kolonnu."_s.arg(allowed[f])});

        qint64 records = 0;
        bool numbered = true;
        // Row 0 is the header. Rows without a single filled cell are skipped and not counted, so
        // `records` numbers only the rows that become records, while `sheetRows` keeps their true
        // place.
        for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
            const auto &cells = sheet.rows[r];
            if (std::none_of(cells.begin(), cells.end(), [](const Cell &c) { return c.isValid(); }))
                continue;
            ++records;
            // Only the first row past the limit is reported: with a limit of 12 the 13th record
            // gets the message and the 14th does not. Rows past the limit are still taken in.
            if (rule.maxRows > 0 && records == rule.maxRows + 1)
                problems.append(
                    {rowPlace(sheet.name, r),
                     u"zīmju lokā ir vieta tikai %1 zīmēm, bet šī ir %2. zīme. "
                     u"Pārvieto liekās rindas uz citu lapu vai izdzēs tās."_s.arg(rule.maxRows)
                         .arg(records)});
            QVariantList values;
            for (qsizetype c = 0; c < fieldOf.size(); ++c) {
                if (fieldOf[c] < 0)
                    continue;
                values << value(sheet, r, c, rule.fields[fieldOf[c]], records, numbered);
            }
            result.rows.push_back(std::move(values));
            result.sheetRows.push_back(r);
        }
        // An empty sheet is a problem unless the table is optional.
        if (records == 0 && !rule.optional)
            problems.append({sheetPlace(sheet.name),
                             u"lapā nav neviena ieraksta, un logs, kas to lasa, neatvērsies. "
                             u"Ieraksti vismaz vienu rindu zem virsrakstiem."_s});
    }

    // Turns one cell into the value written for its field, reporting what is wrong with it. An
    // empty cell gives a null QVariant, written as Null.
    QVariant value(const Sheet &sheet, std::size_t r, qsizetype c, const FieldRule &field,
                   qint64 record, bool &numbered)
    {
        const QString name = QString::fromUtf16(field.name);
        const QString where = cellPlace(sheet.name, r, c, name);
        const Cell &cell = sheet.cell(r, std::size_t(c));
        if (!cell.isValid()) {
            if (field.notNull)
                problems.append({where, u"šūna ir tukša, bet šajā kolonnā tai jābūt aizpildītai. "
                                        u"Ieraksti tajā vērtību."_s});
            return {};
        }
        // Whole-number fields take the number itself; the example the message suggests is the
        // record's own number.
        if (field.whole) {
            const std::optional<qint64> number = wholeNumber(cell);
            if (!number) {
                problems.append({where, u"„%1” nav vesels skaitlis. Ieraksti šūnā veselu "
                                        u"skaitli, piemēram, %2."_s.arg(shown(cell))
                                            .arg(record)});
                return {};
            }
            // The rules book's pages are numbered from the spreads' numbers.
            if (numbered && sheet.name == u"noteikumi" && *number != record) {
                numbered = false;
                problems.append(
                    {where, u"atvēruma numuram šeit jābūt %1, bet tas ir %2. "
                            u"Numurē atvērumus pēc kārtas no 1 bez izlaidumiem."_s.arg(record)
                                .arg(*number)});
            }
            return *number;
        }
        // Text fields take the cell as shown, so a number typed into one is written without a
        // decimal point.
        QString text = shown(cell);
        if (field.pictureFolder) {
            // A picture field's name goes through the picture intake, which may report a problem;
            // the value written becomes the name the intake gives back.
            const PictureIntake::Answer answer =
                m_pictures.take(QString::fromUtf16(field.pictureFolder), text);
            if (!answer.problem.isEmpty())
                problems.append({where, answer.problem});
            text = answer.name;
        }
        return text;
    }

    const workbook::Workbook &m_book;
    PictureIntake &m_pictures;
};

// Lists the problems; nothing has been changed.
int report(const QList<Problem> &problems, QTextStream &out)
{
    for (const Problem &problem : problems)
        out << problem.where << ": " << problem.what << '\n';
    const qsizetype count = problems.size();
    // Latvian number agreement: a count ending in 1 but not in 11 takes the singular, so 1 and 21
    // give "problēma", while 2 and 11 give "problēmas".
    out << "\nDarbgrāmatā " << count
        << (count % 10 == 1 && count % 100 != 11 ? " problēma" : " problēmas")
        << ". Nekas netika mainīts; izlabo tās un ieved darbgrāmatu vēlreiz.\n";
    // Always 1, the command's exit status when the workbook had problems.
    return 1;
}

// Takes back the pictures written into the handbook when the import stops.
void removeAll(const QStringList &files)
{
    for (const QString &file : files)
        QFile::remove(file);
}

} // namespace

// Steps, each ending the import on failure: read the workbook, check it with Intake::run, write
// its pictures and a new database into a temporary file beside db.mdb, check the questions and
// contents in that database, check the whole folder with it in place of db.mdb, and only then give
// it db.mdb's name. After the pictures are written, every way out but success removes them again.
int importWorkbook(const QStringList &arguments)
{
    // main requires the workbook argument, so arguments[0] exists.
    const QString &file = arguments[0];
    const QString folder =
        QFileInfo(arguments.size() > 1 ? arguments[1] : QCoreApplication::applicationDirPath())
            .absoluteFilePath();
    QTextStream out(stdout);
    if (!QFileInfo(folder).isDir()) {
        out << "Mapes " << folder << " nav. Norādi mapi, kurā ir rokasgrāmata.\n";
        return 1;
    }
    workbook::Workbook book;
    try {
        // A workbook that cannot be read is explained in Latvian on standard output, with exit
        // status 1.
        book = workbook::read(file);
    } catch (const RuntimeError &error) {
        out << "Darbgrāmatu " << file << " nevar nolasīt (" << error.description
            << "). Saglabā to LibreOffice Calc vai Excel kā .ods vai .xlsx un ieved vēlreiz.\n";
        return 1;
    }
    // Pictures are looked for beside the workbook and brought into the handbook folder.
    PictureIntake pictures(folder, QFileInfo(file).absolutePath());
    Intake intake(book, pictures);
    intake.run();
    // Problems found before anything is written are listed and the import ends with nothing
    // changed.
    if (!intake.problems.isEmpty())
        return report(intake.problems, out);

    const QString target = resolveCaseInsensitive(folder, u"db.mdb");
    // The temporary file lies in db.mdb's folder, so the final rename stays within that folder.
    // open() makes the file, which SqliteWriter needs because it opens without creating, and it is
    // closed again so SQLite opens it by name.
    QTemporaryFile part(target + u".XXXXXX"_s);
    if (!part.open())
        throw RuntimeError(err::PathFileAccessError,
                           u"Path/File access error: '%1' cannot be written (%2)."_s.arg(
                               target, part.errorString()));
    part.close();
    // Pictures are written before the checks so that the check of the whole folder sees them.
    const QStringList written = pictures.write();
    try {
        SqliteWriter writer(part.fileName(), target);
        for (const Table &table : intake.tables) {
            writer.create(QString::fromUtf16(table.rule->name), table.columns);
            for (const QVariantList &row : table.rows)
                writer.insert(row);
        }
        writer.finish();
        // The fresh database is opened from the temporary file for the checks run() cannot make.
        intake.wholeHandbook(*db::Database::openFile(part.fileName()));
    } catch (const RuntimeError &) {
        removeAll(written);
        throw;
    }
    if (!intake.problems.isEmpty()) {
        removeAll(written);
        return report(intake.problems, out);
    }

    // checkHandbook is given the temporary file to check in place of db.mdb.
    const CheckResult check = checkHandbook(folder, programFixedFiles(), part.fileName());
    if (check.problems() > 0) {
        removeAll(written);
        out << "Darbgrāmata ir kārtībā, bet rokasgrāmatas mapē " << folder
            << " ir problēmas, kas nav darbgrāmatā:\n\n";
        printReport(check, out);
        out << "\nJaunā datubāze nav vesela, tāpēc db.mdb netika mainīts.\n";
        return 1;
    }

    // The old database stays as it was until the new one takes its name in one step; the
    // backup is a second name for the old file.
    namespace fs = std::filesystem;
    const fs::path newPath = part.fileName().toStdString();
    const fs::path targetPath = target.toStdString();
    const fs::path backupPath = (target + u".bak"_s).toStdString();
    std::error_code error;
    // The new file gets the old one's permissions, any earlier backup is removed, and db.mdb.bak
    // becomes a second name for the old file; where a hard link cannot be made the old file is
    // copied instead. The error_code forms keep these calls from throwing, and each call sets
    // `error` anew, so the test after create_hard_link sees only the link's outcome.
    if (fs::exists(targetPath, error)) {
        fs::permissions(newPath, fs::status(targetPath).permissions(), error);
        fs::remove(backupPath, error);
        fs::create_hard_link(targetPath, backupPath, error);
        if (error && !fs::copy_file(targetPath, backupPath, error))
            throw RuntimeError(err::PathFileAccessError,
                               u"Path/File access error: '%1.bak' cannot be written (%2)."_s.arg(
                                   target, QString::fromStdString(error.message())));
    } else {
        // With no old database the new one is made readable by all and writable by its owner.
        fs::permissions(newPath,
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read,
                        error);
    }
    // The rename replaces db.mdb in one step; the old file lives on as db.mdb.bak.
    fs::rename(newPath, targetPath, error);
    if (error) {
        removeAll(written);
        throw RuntimeError(err::PathFileAccessError,
                           u"Path/File access error: '%1' cannot be replaced (%2)."_s.arg(
                               target, QString::fromStdString(error.message())));
    }
    // The temporary file now has db.mdb's name, so `part` must not try to remove it when
    // destroyed.
    part.setAutoRemove(false);
    out << "Darbgrāmata ievesta: " << target << '\n';
    for (const QString &picture : written)
        out << "Ievests attēls: " << picture << '\n';
    return 0;
}

} // namespace kolbix::tool
