#pragma once

#include "shell/form_window.h"

#include <memory>

class QTextDocument;

namespace kolbix {

class ClickLabel;
class Panel;
namespace db {
class Database;
class RecordSet;
} // namespace db

// Form4: the work-safety rules, read as a book. One record of `noteikumi` is a spread of two
// pages; the turned-up page corners turn the pages and the contents panel jumps to the start
// of each rule section.
class RulesBookWindow : public NotebookWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RulesBookWindow)

public:
    explicit RulesBookWindow(Program &program);
    ~RulesBookWindow() override;

    QList<ClickLabel *> lpp;
    QList<ClickLabel *> LK;
    QList<ClickLabel *> nav;
    Panel *Picture1 = nullptr;
    QList<ClickLabel *> sad;

    // The record set the window shows, null until loaded: its current record is the spread on
    // show.
    const db::RecordSet *recordSet() const { return rs.get(); }

    void Form_Load() override;
    void Form_Unload() override;
    void ShowFields();
    void cmd_Click(int Index) override;
    void nav_Click(int Index);
    void sad_Click(int Index);
    void sad_MouseMove(int Index);
    // A spread: turned to, page after page from the first.
    void showPlace(const handbook::Place &place) override;
    // The whole book for paper: contents, every page, the signature sheet.
    std::unique_ptr<QTextDocument> booklet() const;
    std::unique_ptr<QTextDocument> printout() const override;

private:
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::RecordSet> rs;

    void setupPages();
    void setupContents();
    void setupKeys();
};

} // namespace kolbix
