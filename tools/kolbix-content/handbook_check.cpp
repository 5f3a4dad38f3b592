/*
 * Checks a handbook folder for what the program will read: its database tables, fixed documents
 * and pictures, and any files left unused. Each finding is collected as a problem or a hint in a
 * CheckResult. checkHandbook drives a Checker in a fixed order. database() comes first; it checks
 * each non-optional table from handbookTables, then the rules book and the test questions.
 * fixedFiles() and unusedFiles() follow. The order matters: every picture and document checked
 * along the way is recorded as used, and unusedFiles() reports only files no earlier step
 * recorded. printReport writes the findings grouped by section, and exitStatus turns the result
 * into 2, 1 or 0.
 */
#include "handbook_check.h"

#include "content/content_root.h"
#include "content/db/database.h"
#include "content/picture.h"
#include "content/rtf/rtf_reader.h"
#include "content/runtime_error.h"
#include "handbook/questions.h"
#include "handbook/tables.h"
#include "spelling.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <memory>
#include <optional>
#include <utility>

namespace kolbix::tool {

const QList<TableRule> &handbookTables()
{
    // Built once, on first call, into a function-local static. Fixed tables come first, then one
    // rule per symbol group, whose row limit is handbook::SymbolSlots, and last the question
    // table. The other tables carry 0 there, which table() treats as no limit.
    static const QList<TableRule> rules = [] {
        QList<TableRule> result{
            {u"trauki",
             u"Vessels and devices",
             {{u"Nosaukums", true, nullptr, true},
              {u"rus", true, nullptr},
              {u"eng", true, nullptr},
              {u"apraksts", true, nullptr, true},
              {u"Picture", false, handbook::VesselPictures},
              {u"Picture2", false, handbook::EnlargedVesselPictures}},
             0},
            {u"noteikumi",
             u"Work-safety rules",
             {{u"ID", true, nullptr, false, true},
              {u"L", true, nullptr, true},
              {u"R", true, nullptr, true},
              {u"saturs", false, nullptr, true}},
             0},
        };
        for (const handbook::SymbolGroup &group : handbook::SymbolGroups)
            result.append(
                {group.table,
                 u"Conventional symbols",
                 {{u"simbols", false, handbook::SymbolPictures}, {u"nozime", true, nullptr, true}},
                 handbook::SymbolSlots});
        result.append({handbook::QuestionTable,
                       u"Safety test",
                       {{u"jautajums", true, nullptr, true},
                        {u"atbilde1", true, nullptr, true},
                        {u"atbilde2", true, nullptr, true},
                        {u"atbilde3", false, nullptr, true},
                        {u"atbilde4", false, nullptr, true},
                        {u"atbilde5", false, nullptr, true},
                        {u"paskaidrojums", true, nullptr, true},
                        {u"vieta", true, nullptr},
                        // May stay empty, unlike the tables' pictures: the questions'
                        // own check reads it.
                        {u"attels", false, handbook::QuestionPictures}},
                       0,
                       true});
        return result;
    }();
    return rules;
}

namespace {

// Identifies the database format from the first 32 bytes of the file: the SQLite header at the
// start, or a Jet or ACE signature starting at byte 4. For Jet, a non-zero byte at offset 0x14
// picks the first of the two labels. A file too short for any signature ends as "not a database".
// The label is only reported; opening the database does not use it.
QString formatOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    const QByteArray head = file.read(32);
    if (head.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return QStringLiteral("SQLite 3");
    if (head.mid(4, 15) == "Standard Jet DB")
        return head.size() > 0x14 && head[0x14] != 0 ? QStringLiteral("Jet 4 (Access 2000)")
                                                     : QStringLiteral("Jet 3 (Access 97)");
    if (head.mid(4, 15) == "Standard ACE DB")
        return QStringLiteral("ACE (Access 2007 or later)");
    return QStringLiteral("not a database");
}

class Checker {
public:
    // Findings go straight into the caller's CheckResult, which must outlive the Checker. The word
    // list is found case-insensitively in the handbook folder. A missing dictionary is recorded as
    // a single hint here.
    Checker(const QString &folder, QString database, CheckResult &result)
        : m_root(folder)
        , m_database(std::move(database))
        , m_result(result)
        , m_spelling(resolveCaseInsensitive(m_root.dir(), WordList))
    {
        if (!m_spelling.hasDictionary())
            hint(QStringLiteral("Spelling"),
                 QStringLiteral("No Latvian dictionary at %1, so spelling was not checked.")
                     .arg(Spelling::dictionaryPath()),
                 QStringLiteral("Install the package hunspell-lv."));
    }

    void problem(const QString &section, const QString &what, const QString &fix)
    {
        m_result.findings.append({Finding::Kind::Problem, section, what, fix});
    }
    void hint(const QString &section, const QString &what, const QString &fix)
    {
        m_result.findings.append({Finding::Kind::Hint, section, what, fix});
    }

    void database();
    void fixedFiles(const QList<FixedFile> &files);
    void unusedFiles();

private:
    void table(db::Database &database, const TableRule &rule);
    void rulesBook(db::Database &database);
    void questions(db::Database &database);
    // Loads a picture as the program would; true when it shows.
    bool picture(const QString &section, const QString &path, const QString &whereNamed);
    // Paths are stored absolute so that they match the absolute paths unusedFiles() gets from its
    // directory walk.
    void use(const QString &path) { m_used.insert(QFileInfo(path).absoluteFilePath()); }
    // Spelling findings are always hints, so they never change the exit status.
    void spelling(const QString &text, const QString &where)
    {
        if (const QStringList unknown = m_spelling.unknownWords(text); !unknown.isEmpty())
            hint(QStringLiteral("Spelling"),
                 QStringLiteral("Unknown words in %1: %2").arg(where, unknown.join(u", ")),
                 QStringLiteral("Correct them, or add real terms and names to %1.")
                     .arg(QString::fromUtf16(WordList)));
    }

    static constexpr const char16_t *WordList = u"vardi.txt";

    ContentRoot m_root;
    QString m_database;
    CheckResult &m_result;
    // Absolute paths of every file some check has touched; unusedFiles() reads this set.
    QSet<QString> m_used;
    // Pictures that already loaded without error, so each picture is loaded at most once.
    QSet<QString> m_shown;
    Spelling m_spelling;
};

void Checker::database()
{
    const QString section = QStringLiteral("Database");
    // An explicit database path overrides the db.mdb found case-insensitively in the handbook
    // folder.
    const QString path =
        m_database.isEmpty() ? resolveCaseInsensitive(m_root.dir(), u"db.mdb") : m_database;
    if (!QFileInfo(path).isFile()) {
        problem(section, QStringLiteral("There is no db.mdb in %1.").arg(m_root.dir()),
                QStringLiteral("Copy the handbook database, named db.mdb, into this folder."));
        return;
    }
    m_result.database = path;
    m_result.format = formatOf(path);
    // Compares canonical paths, so the same file reached through a link is not reported as another
    // db.mdb.
    const QString here = resolveCaseInsensitive(QDir::currentPath(), u"db.mdb");
    if (QFileInfo(here).isFile() &&
        QFileInfo(here).canonicalFilePath() != QFileInfo(path).canonicalFilePath())
        hint(section,
             QStringLiteral("The current folder holds another db.mdb (%1); the program started "
                            "from here would read that one.")
                 .arg(here),
             QStringLiteral("Start the program from its own folder or from the desktop menu."));

    std::unique_ptr<db::Database> database;
    try {
        database = db::Database::openFile(path);
    } catch (const RuntimeError &error) {
        problem(section, QStringLiteral("%1 cannot be read: %2").arg(path, error.description),
                QStringLiteral("Replace it with a good copy of the handbook database (SQLite 3, "
                               "or Access 97/2000)."));
        return;
    }
    const QStringList present = database->tableNames();
    // Table names match case-insensitively. A missing table gives one problem, and its field and
    // row checks are skipped.
    for (const TableRule &rule : handbookTables()) {
        if (rule.optional)
            continue;
        const QString name = QString::fromUtf16(rule.name);
        const bool found = std::any_of(present.begin(), present.end(), [&](const QString &t) {
            return t.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!found) {
            problem(QString::fromUtf16(rule.section),
                    QStringLiteral("The database has no table '%1'.").arg(name),
                    QStringLiteral("Add the table '%1' with its fields to db.mdb.").arg(name));
            continue;
        }
        table(*database, rule);
    }
    // The rules book and the questions get their own checks whenever their table is present,
    // including the question table that the loop above skipped as optional.
    if (present.contains(QStringLiteral("noteikumi"), Qt::CaseInsensitive))
        rulesBook(*database);
    if (present.contains(QString::fromUtf16(handbook::QuestionTable), Qt::CaseInsensitive))
        questions(*database);
}

// Reports each field the rule expects but the table lacks, then checks only the present fields row
// by row. A missing field therefore gives one problem instead of one per row.
void Checker::table(db::Database &database, const TableRule &rule)
{
    const QString name = QString::fromUtf16(rule.name);
    const QString section = QString::fromUtf16(rule.section);
    std::unique_ptr<db::RecordSet> rs;
    try {
        rs = database.openRecordSet(name);
    } catch (const RuntimeError &error) {
        problem(section,
                QStringLiteral("The table '%1' cannot be read: %2").arg(name, error.description),
                QStringLiteral("Repair the table in the database."));
        return;
    }
    const QStringList fields = rs->fieldNames();
    QList<FieldRule> present;
    for (const FieldRule &field : rule.fields) {
        const QString fieldName = QString::fromUtf16(field.name);
        if (fields.contains(fieldName, Qt::CaseInsensitive))
            present.append(field);
        else
            problem(section,
                    QStringLiteral("The table '%1' has no field '%2'.").arg(name, fieldName),
                    QStringLiteral("Add the field '%1' to the table '%2'.").arg(fieldName, name));
    }

    // Rows count from 1 and name the row in messages, so the third record is called row 3. The
    // final count also drives the empty-table and row-limit checks.
    qint64 rows = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        ++rows;
        for (const FieldRule &field : present) {
            const QString fieldName = QString::fromUtf16(field.name);
            const QVariant value = rs->value(fieldName);
            const QString where =
                QStringLiteral("table '%1', row %2, field '%3'").arg(name).arg(rows).arg(fieldName);
            // A Null in a required field skips that field's remaining checks for this row.
            if (field.notNull && !value.isValid()) {
                problem(
                    section,
                    QStringLiteral("%1 is empty (Null); the program ends when it shows this row.")
                        .arg(where),
                    QStringLiteral("Fill in the field."));
                continue;
            }
            // A Null in an optional field is spell-checked as empty text.
            if (field.latvianText)
                spelling(value.toString(), where);
            if (!field.pictureFolder)
                continue;
            const QString file = value.isValid() ? value.toString() : QString();
            if (file.isEmpty()) {
                problem(
                    section,
                    QStringLiteral("%1 names no picture; the program ends when it shows this row.")
                        .arg(where),
                    QStringLiteral(
                        "Put the picture's file name, with its extension, in the field."));
                continue;
            }
            const QString folder = QString::fromUtf16(field.pictureFolder);
            // pathInside yields nothing when the named file resolves outside the handbook folder.
            // Such a picture is reported but not loaded or marked used.
            if (const std::optional<QString> path = m_root.pathInside(folder, file))
                picture(section, *path, where);
            else
                problem(section,
                        QStringLiteral("%1 names the picture '%2', which lies outside the "
                                       "handbook folder; it is left out of the web site and "
                                       "the PDFs.")
                            .arg(where, file),
                        QStringLiteral("Put the picture into the folder %1 and give its file "
                                       "name alone.")
                            .arg(folder));
        }
    }
    if (rows == 0)
        problem(section,
                QStringLiteral("The table '%1' has no rows; the window that reads it cannot open.")
                    .arg(name),
                QStringLiteral("Add at least one row."));
    // A limit of 0 means no limit. Otherwise a row count equal to the limit passes, and one more
    // row is reported.
    if (rule.maxRows > 0 && rows > rule.maxRows)
        problem(section,
                QStringLiteral("The table '%1' has %2 rows; the symbol grid has room for %3.")
                    .arg(name)
                    .arg(rows)
                    .arg(rule.maxRows),
                QStringLiteral("Move the rows past the %1th to another group or remove them.")
                    .arg(rule.maxRows));
}

// Runs two checks on 'noteikumi'. Its IDs must run 1, 2, 3 ... in row order, and every contents
// heading must appear in some row's 'saturs'. Each check is skipped when its field is missing.
void Checker::rulesBook(db::Database &database)
{
    const QString section = QStringLiteral("Work-safety rules");
    std::unique_ptr<db::RecordSet> rs;
    try {
        rs = database.openRecordSet(QStringLiteral("noteikumi"));
        if (!rs->fieldNames().contains(QStringLiteral("ID"), Qt::CaseInsensitive))
            return;
        qint64 expected = 1;
        // expected advances with each row. The first mismatch is reported once and stops the scan;
        // IDs 1, 2, 4 report row 3 with ID 4.
        for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++expected) {
            const QVariant id = rs->value(QStringLiteral("ID"));
            bool whole = false;
            // The ID is read through its text, so a stored number and the text "7" both count as
            // whole, while "7a" or a Null does not.
            const qint64 number = id.isValid() ? id.toString().toLongLong(&whole) : 0;
            if (!whole || number != expected) {
                problem(section,
                        QStringLiteral(
                            "Row %1 of the table 'noteikumi' has ID %2; the pages are numbered "
                            "from the IDs, which must run 1, 2, 3 ... in the table's order.")
                            .arg(expected)
                            .arg(id.isValid() ? id.toString() : QStringLiteral("Null")),
                        QStringLiteral(
                            "Renumber the IDs from 1 without gaps, in the order of the spreads."));
                break;
            }
        }
        if (!rs->fieldNames().contains(QStringLiteral("saturs"), Qt::CaseInsensitive))
            return;
        for (const char16_t *heading : handbook::ContentsHeadings) {
            const QString caption = QString::fromUtf16(heading);
            // Rewinds before each search so that every heading is looked for from the first row.
            rs->moveFirst();
            rs->findFirst(handbook::contentsCriterion(caption));
            if (rs->noMatch())
                problem(
                    section,
                    QStringLiteral(
                        "No row's 'saturs' holds the contents heading \"%1\"; its contents "
                        "entry shows the first spread.")
                        .arg(caption),
                    QStringLiteral(
                        "Put the heading into 'saturs' of the spread where its section begins."));
        }
    } catch (const RuntimeError &error) {
        // Any read error in this table ends both checks with one problem.
        problem(section, error.description, QStringLiteral("Repair the table 'noteikumi'."));
    }
}

// What is wrong with a question's row and what to do, for the person who edits the database.
std::pair<QString, QString> described(const handbook::QuestionFault &fault,
                                      const handbook::QuestionRow &row)
{
    using Kind = handbook::QuestionFault::Kind;
    const QString mark(handbook::RightMark);
    switch (fault.kind) {
    case Kind::NoQuestion:
        return {QStringLiteral("the question 'jautajums' is empty."),
                QStringLiteral("Write the question.")};
    case Kind::AnswerMissing:
        return {QStringLiteral("the answer 'atbilde%1' is empty, but a later one is not; the test "
                               "would leave the later ones out.")
                    .arg(fault.number),
                QStringLiteral("Fill the answers in from 'atbilde1' without gaps.")};
    case Kind::TooFewAnswers:
        return {
            QStringLiteral("it has %1 answers; a question needs two to five.").arg(fault.number),
            QStringLiteral("Write the answers into 'atbilde1', 'atbilde2' ...")};
    case Kind::NoRightAnswer:
        return {QStringLiteral("no answer is marked right."),
                QStringLiteral("Begin the right answer with %1.").arg(mark)};
    case Kind::SeveralRightAnswers:
        return {
            QStringLiteral("%1 answers are marked right; exactly one must be.").arg(fault.number),
            QStringLiteral("Leave %1 only before the one right answer.").arg(mark)};
    case Kind::NoExplanation:
        return {QStringLiteral("the explanation 'paskaidrojums' is empty."),
                QStringLiteral("Write what the pupil should know after a wrong answer.")};
    case Kind::UnknownPlace:
        return {
            QStringLiteral("the place \"%1\" in 'vieta' is not in the handbook.").arg(row.place),
            QStringLiteral("Name a place as a section's word and its name or number: "
                           "\"noteikumi 7\", \"metode Filtrēšana\", \"palīdzība "
                           "Ķīmiskie apdegumi\", \"zīmes Brīdinājuma zīmes\", \"kodi "
                           "Drošības prasību apzīmējumi\", \"trauks Mērcilindrs\".")};
    case Kind::PictureOutside:
        return {QStringLiteral("the picture '%1' lies outside the handbook's folder.")
                    .arg(row.picture.trimmed()),
                QStringLiteral("Put the picture under Bildes and name it from there.")};
    }
    // Reached only for a kind the switch does not list, and gives an empty pair.
    return {};
}

// Checks the question table only when all five required fields exist. It then lets
// handbook::questionFaults judge each row, spell-checks the row's texts and loads its picture.
// Finally it adds a hint for each rules section that no question's 'vieta' points into.
void Checker::questions(db::Database &database)
{
    const QString section = QStringLiteral("Safety test");
    const QString table = QString::fromUtf16(handbook::QuestionTable);
    QList<handbook::QuestionRow> rows;
    handbook::TestSources sources;
    try {
        const QStringList fields = database.openRecordSet(table)->fieldNames();
        bool whole = true;
        for (const char16_t *field :
             {u"jautajums", u"atbilde1", u"atbilde2", u"paskaidrojums", u"vieta"}) {
            if (fields.contains(QString::fromUtf16(field), Qt::CaseInsensitive))
                continue;
            whole = false;
            problem(section,
                    QStringLiteral("The table '%1' has no field '%2'.")
                        .arg(table, QString::fromUtf16(field)),
                    QStringLiteral("Add the field '%1' to the table '%2'.")
                        .arg(QString::fromUtf16(field), table));
        }
        // Without every required field, the rows are not read at all, so no row-level problems are
        // reported.
        if (!whole)
            return;
        rows = handbook::readQuestionRows(database);
        sources = handbook::readTestSources(database);
    } catch (const RuntimeError &error) {
        problem(section, error.description,
                QStringLiteral("Repair the table '%1' and the tables it names.").arg(table));
        return;
    }

    const QList<handbook::RulesSection> sections = handbook::rulesSections(sources.rulesBook);
    // One flag per rules section, set when some question's place is a spread inside that section.
    QList<bool> asked(sections.size());
    for (int r = 0; r < rows.size(); ++r) {
        const handbook::QuestionRow &row = rows[r];
        const QString where = QStringLiteral("table '%1', row %2").arg(table).arg(r + 1);
        const QList<handbook::QuestionFault> faults = handbook::questionFaults(row, sources);
        bool pictureOutside = false;
        for (const handbook::QuestionFault &fault : faults) {
            const auto [what, fix] = described(fault, row);
            problem(section, QStringLiteral("%1: %2").arg(where, what), fix);
            // A picture already reported as lying outside the folder is not loaded again below.
            pictureOutside |= fault.kind == handbook::QuestionFault::Kind::PictureOutside;
        }
        for (int i = 0; i < handbook::MaxAnswers; ++i) {
            const QString answer = row.answers[i].trimmed();
            // A leading right-answer mark is dropped so that it is not spell-checked as part of
            // the first word.
            spelling(answer.mid(answer.startsWith(handbook::RightMark) ? 1 : 0),
                     QStringLiteral("%1, field 'atbilde%2'").arg(where).arg(i + 1));
        }
        if (const std::optional<handbook::Place> place = handbook::placeNamed(row.place, sources);
            place && place->kind == handbook::Place::Kind::Spread) {
            // rulesSectionOf returns a negative index when the spread lies in no section; such a
            // place marks nothing.
            if (const int s = handbook::rulesSectionOf(sections, place->index); s >= 0)
                asked[s] = true;
        }
        if (const QString attels = row.picture.trimmed(); !attels.isEmpty() && !pictureOutside)
            picture(section, m_root.path(handbook::QuestionPictures, attels),
                    QStringLiteral("%1, field 'attels'").arg(where));
        spelling(row.question, QStringLiteral("%1, field 'jautajums'").arg(where));
        spelling(row.explanation, QStringLiteral("%1, field 'paskaidrojums'").arg(where));
    }
    for (int s = 0; s < sections.size(); ++s)
        if (!asked[s])
            hint(section,
                 QStringLiteral("No question asks about the rules section \"%1\"; the test "
                                "cannot cover it.")
                     .arg(sections[s].heading),
                 QStringLiteral("Add a question whose 'vieta' names a spread of that section."));
}

// Marks the path used even when loading fails, so a broken picture is reported here as a problem
// and not again as unused.
bool Checker::picture(const QString &section, const QString &path, const QString &whereNamed)
{
    use(path);
    // Many rows may name one picture; once it has shown, it shows for every row.
    if (m_shown.contains(path))
        return true;
    try {
        loadPicture(path);
        m_shown.insert(path);
        return true;
    } catch (const RuntimeError &error) {
        // Callers without a row to name pass an empty string, and the message then carries no
        // "named by" part.
        const QString named =
            whereNamed.isEmpty() ? QString() : QStringLiteral(" (named by %1)").arg(whereNamed);
        problem(section, error.description + named,
                error.number == err::InvalidPicture
                    ? QStringLiteral("Save the picture again as GIF or JPEG.")
                    : QStringLiteral("Put the picture there, or correct its name."));
        return false;
    }
}

// Each listed file must resolve inside the handbook folder. Pictures go through picture(); every
// other file is read as RTF, spell-checked, and must show some text.
void Checker::fixedFiles(const QList<FixedFile> &files)
{
    for (const FixedFile &file : files) {
        const std::optional<QString> inside = m_root.pathInside(file.literal);
        if (!inside) {
            problem(file.section,
                    QStringLiteral("%1 leads outside the handbook folder (through a link); it is "
                                   "left out of the web site and the PDFs.")
                        .arg(m_root.path(file.literal)),
                    QStringLiteral("Put the file itself there in place of the link."));
            continue;
        }
        const QString &path = *inside;
        if (file.kind == FixedFile::Kind::Picture) {
            picture(file.section, path, QString());
            continue;
        }
        // Marked used before reading, so an unreadable document gives one problem and no
        // unused-file hint.
        use(path);
        try {
            const auto document = rtf::readFile(path);
            spelling(document->toPlainText(), QStringLiteral("the document '%1'").arg(path));
            if (document->isEmpty())
                problem(file.section, QStringLiteral("The document '%1' shows no text.").arg(path),
                        QStringLiteral("Open it in a word processor and save it again as RTF."));
        } catch (const RuntimeError &error) {
            problem(file.section, error.description,
                    error.number == err::FileNotFound
                        ? QStringLiteral("Put the document there, saved as RTF.")
                        : QStringLiteral("Open it in a word processor and save it again as RTF."));
        }
    }
}

// Walks the dati and Bildes folders, found case-insensitively, including subfolders. Every file no
// earlier check recorded becomes one hint, which is why this runs last.
void Checker::unusedFiles()
{
    for (const char16_t *folder : {u"dati", u"Bildes"}) {
        const QString dir = resolveCaseInsensitive(m_root.dir(), folder);
        QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = QFileInfo(it.next()).absoluteFilePath();
            if (!m_used.contains(path))
                hint(QStringLiteral("Unused files"),
                     QStringLiteral("Nothing in the handbook uses %1.").arg(path),
                     QStringLiteral("Remove it, or name it where it belongs."));
        }
    }
}

} // namespace

// Counts only problems, so hints never affect the exit status.
qsizetype CheckResult::problems() const
{
    return std::count_if(findings.begin(), findings.end(),
                         [](const Finding &f) { return f.kind == Finding::Kind::Problem; });
}

int CheckResult::exitStatus() const
{
    // 2 when the folder was never checked, 1 when any problem was found, otherwise 0.
    if (!checked)
        return 2;
    return problems() > 0 ? 1 : 0;
}

CheckResult checkHandbook(const QString &folder, const QList<FixedFile> &fixedFiles,
                          const QString &database)
{
    CheckResult result;
    result.folder = QFileInfo(folder).absoluteFilePath();
    // A path that is not a directory gives one Folder problem with checked set to false. No
    // Checker runs, and exitStatus returns 2.
    if (!QFileInfo(folder).isDir()) {
        result.checked = false;
        result.findings.append(
            {Finding::Kind::Problem, QStringLiteral("Folder"),
             QStringLiteral("%1 is not a folder.").arg(result.folder),
             QStringLiteral("Name the folder that holds kolbix and its handbook.")});
        return result;
    }
    Checker checker(result.folder, database, result);
    checker.database();
    checker.fixedFiles(fixedFiles);
    checker.unusedFiles();
    return result;
}

void printReport(const CheckResult &result, QTextStream &out)
{
    out << "Handbook: " << result.folder << '\n';
    if (!result.database.isEmpty())
        out << "Database: " << result.database << " (" << result.format << ")\n";
    // Findings print in the order they were found, with a heading whenever the section changes. A
    // section that recurs after another one gets its heading again.
    QString section;
    for (const Finding &f : result.findings) {
        if (f.section != section) {
            section = f.section;
            out << '\n' << section << '\n';
        }
        out << (f.kind == Finding::Kind::Problem ? "  problem: " : "  hint: ") << f.what << '\n'
            << "    what to do: " << f.fix << '\n';
    }
    const qsizetype problems = result.problems();
    // Every finding that is not a problem is a hint.
    const qsizetype hints = result.findings.size() - problems;
    out << '\n';
    // An unchecked folder takes precedence over the problem and hint counts in the closing line.
    if (!result.checked)
        out << "The handbook could not be checked.\n";
    else if (problems == 0)
        out << "The handbook is whole"
            << (hints ? QStringLiteral(" (%1 hints).").arg(hints) : QStringLiteral(".")) << '\n';
    else
        out << problems << (problems == 1 ? " problem" : " problems") << ", " << hints
            << (hints == 1 ? " hint" : " hints")
            << ". The program will end with an error where a problem lies.\n";
}

} // namespace kolbix::tool
