#pragma once

#include "shell/form_window.h"

#include <memory>

class QPlainTextEdit;

namespace kolbix {

class ClickLabel;
class PictureBox;
class SimpleComboBox;

namespace db {
class Database;
class RecordSet;
} // namespace db

// Form2: the catalogue of laboratory vessels and devices, one record of table "trauki" each.
// Entry i of the list stands for record i: the list is filled in record order and a choice
// moves the record set by position, so records that share a name stay apart.
class VesselsWindow : public NotebookWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VesselsWindow)

public:
    explicit VesselsWindow(Program &program);
    ~VesselsWindow() override;

    ClickLabel *Label9 = nullptr;
    SimpleComboBox *cmb = nullptr;
    ClickLabel *rus = nullptr;
    ClickLabel *eng = nullptr;
    PictureBox *Pict = nullptr;
    PictureBox *pict2 = nullptr;
    QPlainTextEdit *txt = nullptr;

    // The record set the window shows, null until loaded.
    const db::RecordSet *recordSet() const { return rs.get(); }

    void Form_Load() override;
    void Form_Unload() override;
    void cmb_Click();
    void pict2_Click();
    // Copies the current record into the controls.
    void ShowFields();
    // The vessel on show for paper: its card.
    std::unique_ptr<QTextDocument> printout() const override;
    // A vessel: chosen in the list.
    void showPlace(const handbook::Place &place) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::RecordSet> rs;

    void setupControls();
};

} // namespace kolbix
