/*
 * Checks the editor of fixed irrigations, whose one table holds five values for each application:
 * day, month, depth, concentration and type. Table rows are filled by a Load or by setRow, and the
 * written file is compared as a whole with the text that irgFile builds. The remaining tests cover
 * incomplete rows, failing loads, the limits of each column and the width of the headings on a
 * form that is really shown.
 */
#include "cropeditors/formirg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>

#include "croptestutil.h"
#include "guicommon/scripteddialogs.h"
#include "shell/stringgrid.h"

using namespace vadogui;
using croptest::q;
using croptest::source;

namespace {

const std::string Rule(80, '*');

// Builds the whole expected file around two variable parts. Notes must come with their *c marks
// and line ends, or be empty; records need a line end each, since the text adds one more for the
// blank line. The closing line is 80 characters wide like the rule: 14 of text and 66 stars.
std::string irgFile(const std::string& name, const std::string& notes, const std::string& records) {
  return Rule + "\n* Filename: " + name + "\n* Contents: VADO 2.0 - Fixed irrigations   \n" + Rule + "\n" + notes +
         Rule + "\n\n* List for each irrigation application (max 50 records):\n"
         "* day  month  depth   concentration  sprinkling (=0) or surface (=1) application\n"
         "*             mm      mg/cm3\n" +
         records + "\n* End of file " + std::string(66, '*') + "\n";
}

void setRow(TfrmIRG& form, int row, const QStringList& cells) {
  for (int col = 0; col < cells.size(); ++col) SetCells(form.IRGStringGrid, col, row, cells[col]);
}

}  // namespace

// The model's test list loads up to its first comment line and is written
// in the editor's columns; the captions after Load and after Save as.
TEST(FormIRG, LoadsTheModelsListAndWritesItsLayout) {
  test::ScriptedDialogs d;
  TempDir dir;
  dir.write("FIXED.IRG", source("tests/crop/data/fixed.irg"));
  TfrmIRG form;
  EXPECT_EQ(form.windowTitle(), "Fixed Irrigations - untitled");
  d.fileNames.push_back(q(dir, "FIXED.IRG"));
  form.LoadBtnClick();
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(d.filters.value(0), "IRG files (*.IRG)|*.IRG");
  EXPECT_EQ(form.windowTitle(), "Fixed Irrigations - FIXED.IRG");
  EXPECT_EQ(Cells(form.IRGStringGrid, TfrmIRG::Depth, 1), "20.0");
  EXPECT_EQ(Cells(form.IRGStringGrid, TfrmIRG::Type, 2), "0");
  EXPECT_EQ(Cells(form.IRGStringGrid, TfrmIRG::Day, 4), "");

  // The third record has commas between its values; the editor keeps its texts.
  setRow(form, 3, {"21", "4", "5.0", "0.1", "0"});
  form.ComMemo->setPlainText("spring");
  d.fileNames.push_back(q(dir, "OUT.IRG"));
  form.SaveAsBtnClick();
  EXPECT_EQ(d.filters.value(1), "IRG files (*.IRG) |*.IRG");
  EXPECT_EQ(form.windowTitle(), "Fixed irrigations - OUT.IRG");
  // The cell texts are written as they stand, only aligned to the right, and the note gets the
  // mark *c directly before its first letter.
  EXPECT_EQ(dir.read("OUT.IRG"), irgFile("OUT.IRG", "*cspring\n",
                                         "  15      3     20.0           0.0   1\n"
                                         "  20      4      0.0           0.2   0\n"
                                         "  21      4      5.0           0.1   0\n"));
}

// Records after an incomplete row are neither written nor lost from the
// table; records followed by blank lines only load completely.
TEST(FormIRG, IncompleteRowsAndTheEndOfTheFile) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmIRG form;
  setRow(form, 1, {"1", "5", "10", "0", "0"});
  setRow(form, 2, {"2", "5", "10", "", "0"});
  setRow(form, 3, {"3", "5", "10", "0", "1"});
  ASSERT_TRUE(form.saveFile(q(dir, "A.IRG")));
  EXPECT_EQ(dir.read("A.IRG"), irgFile("A.IRG", "", "   1      5       10             0   0\n"));
  EXPECT_EQ(Cells(form.IRGStringGrid, TfrmIRG::Day, 3), "3");

  // The blank line between the records is skipped, so the second record lands in row 2. Row 3
  // still held a record from the first half of the test; its empty cell shows that Load clears old
  // rows.
  dir.write("B.IRG", "* list\n 1 5 10 0 0\n\n 3 5 10 0 1\n\n\n");
  d.fileNames.push_back(q(dir, "B.IRG"));
  form.LoadBtnClick();
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(Cells(form.IRGStringGrid, TfrmIRG::Type, 2), "1");
  EXPECT_EQ(Cells(form.IRGStringGrid, TfrmIRG::Day, 3), "");

  // Delete row moves the rows below up.
  SetCurrentCell(form.IRGStringGrid, 0, 1);
  form.btnDeleteRowClick();
  EXPECT_EQ(Cells(form.IRGStringGrid, TfrmIRG::Day, 1), "3");
  EXPECT_EQ(Cells(form.IRGStringGrid, TfrmIRG::Day, 2), "");

  d.fileNames.push_back(q(dir, "NONE.IRG"));
  form.LoadBtnClick();
  EXPECT_EQ(d.texts(), QStringList{" File does not Exist"});
  // Empties the collected texts, so that the positions below count from the next load on.
  d.shown.clear();
  dir.write("C.IRG", " 1 5 10 0\n");
  d.answers.push_back(Answer::No);
  d.fileNames.push_back(q(dir, "C.IRG"));
  form.LoadBtnClick();
  // The record has four items where five are needed, and the reason is the second text shown.
  // value(1) gives an empty string if there is only one, so the test fails without a crash.
  EXPECT_EQ(d.texts().value(1), "ReadIRGFile - ExtDatI\\IRG not enough items");
}

// The range check of each column; a day of 31 passes in every month.
TEST(FormIRG, RangeCheck) {
  test::ScriptedDialogs d;
  TfrmIRG form;
  // The twelve rows include 31 February: day and month are each held against their own limits, not
  // against the calendar.
  for (int month = 1; month <= 12; ++month) setRow(form, month, {"31", QString::number(month), "10", "0", "0"});
  setRow(form, 13, {"1", "1", "0", "10000", "1"});
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts(), QStringList{"Ranges OK!"});
  const struct {
    int col;
    QString value, message;
  } cases[] = {
      {TfrmIRG::Day, "0", "Day value out of range [1..31]"},
      {TfrmIRG::Month, "13", "Month value out of range: [1..12]"},
      {TfrmIRG::Depth, "500.5", "Irrigation depth out of range [0..500 mm]"},
      {TfrmIRG::Concentration, "-1", "Concentration out of range [0..10000]"},
      {TfrmIRG::Type, "2", "Value can only be 0 (=sprinkling) or 1 (=surface)"},
  };
  for (const auto& c : cases) {
    d.shown.clear();
    // Row 20 lies below the 13 filled rows and has no other cell set, so a single value is checked
    // even in an otherwise empty row. The old text goes back before the next case.
    const QString old = Cells(form.IRGStringGrid, c.col, 20);
    SetCells(form.IRGStringGrid, c.col, 20, c.value);
    form.RCheckBtnClick();
    EXPECT_EQ(d.texts(), QStringList{c.message});
    EXPECT_EQ(CurrentRow(form.IRGStringGrid), 20);
    SetCells(form.IRGStringGrid, c.col, 20, old);
  }
}

// The opened form shows every heading of the list whole, and all five
// columns side by side without scrolling, before and after a Load.
TEST(FormIRG, ShowsEveryHeadingWhole) {
  test::ScriptedDialogs d;
  TfrmIRG form;
  // Column widths and scroll bars settle only when the form is shown and its pending events have
  // run, which is why expectWhole starts with processEvents.
  form.show();
  auto expectWhole = [&form](const char* when) {
    QCoreApplication::processEvents();
    QHeaderView* header = form.IRGStringGrid->horizontalHeader();
    for (int col = 0; col < TfrmIRG::Columns; ++col)
      EXPECT_GE(header->sectionSize(col), header->sectionSizeHint(col)) << "column " << col << " " << when;
    EXPECT_FALSE(form.IRGStringGrid->horizontalScrollBar()->isVisible()) << when;
  };
  expectWhole("new");
  d.fileNames.push_back(QString(VADO_SOURCE_DIR) + "/tests/viewers/data/rich/FIXED.IRG");
  form.LoadBtnClick();
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("|").toStdString();
  expectWhole("loaded");
}
