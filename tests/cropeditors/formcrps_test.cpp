/*
 * Exercises the editor of the simple crop model: loading, saving, range checks, graphs and the two
 * switches that change what is checked. Each test feeds a crop file through load, which queues its
 * path for the Load dialog, and then works on the form's edits and tables. One switch chooses a
 * fixed or variable crop length, the other leaf area index or soil cover fraction. Files written
 * by the form are compared as text or handed to the model.
 */
#include "cropeditors/formcrps.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "croptestutil.h"
#include "guicommon/scripteddialogs.h"

using namespace vadogui;
using croptest::cell;
using croptest::edit;
using croptest::grid;
using croptest::q;
using croptest::source;

namespace {

const std::string Simple = source("tests/crop/data/simple.crp");

// The path must be queued before LoadBtnClick, which takes it as the answer to its file dialog. A
// failed load shows only in d.shown.
void load(TfrmCRPS& form, test::ScriptedDialogs& d, const TempDir& dir, const std::string& text,
          const std::string& name = "SIMPLE.CRP") {
  dir.write(name, text);
  d.fileNames.push_back(q(dir, name));
  form.LoadBtnClick();
}

// A crop of variable length: the fixture's first section with IDEV = 2.
std::string variableLength() {
  std::string text = Simple;
  // Changes the first place where the text occurs. If the fixture no longer holds it, find returns
  // npos and replace throws std::out_of_range, so a changed fixture cannot pass unnoticed as a
  // crop of fixed length.
  const auto replace = [&](const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
  };
  replace("  IDEV = 1", "  IDEV = 2");
  replace("  TSUMEA =         ", "  TSUMEA =   1000.0");
  replace("  TSUMAM =         ", "  TSUMAM =    850.26");
  replace("  TBASE  =         ", "  TBASE  =      6.0");
  return text;
}

}  // namespace

TEST(CrpsEditor, ProjectFileLoadsAndIsWrittenInTheEditorsLayout) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCRPS form;
  EXPECT_EQ(form.windowTitle(), "Crop parameters (simple crop model) - untitled");
  EXPECT_EQ(form.SaveAsBtn->text(), "&Save as...");
  EXPECT_EQ(form.RCheckBtn->toolTip(), "Range Check all entered values");
  load(form, d, dir, Simple);
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("\n").toStdString();
  EXPECT_EQ(form.windowTitle(), "Crop parameters (simple crop model) - SIMPLE.CRP");
  EXPECT_TRUE(form.FixedLengthRadioBtn->isChecked());
  // The form is never shown, so isVisible would be false for both boxes. isHidden tells whether
  // the form itself has hidden a box.
  EXPECT_FALSE(form.FixedLengthGroupBox->isHidden());
  EXPECT_TRUE(form.VariableLengthGroupBox->isHidden());
  EXPECT_EQ(edit(form, "LCC")->text(), "4");
  EXPECT_EQ(edit(form, "TSUMEA")->text(), "");
  EXPECT_EQ(edit(form, "KDIF")->text(), "0.60");
  EXPECT_EQ(cell(grid(form, "RDStringGrid"), 1, 2), "50.00");

  std::filesystem::create_directory(dir.path() / "out");
  d.fileNames.push_back(q(dir, "out/SIMPLE.CRP"));
  form.SaveAsBtnClick();
  // This caption has no blank before the bracket, unlike the one after Load, so the two
  // expectations cannot share a text.
  EXPECT_EQ(form.windowTitle(), "Crop parameters(simple crop model) - SIMPLE.CRP");
  EXPECT_EQ(dir.read("out/SIMPLE.CRP"), source("tests/cropeditors/data/SIMPLE.CRP"));
  // Both dialogs carry this editor's captions.
  EXPECT_EQ(d.titles, QStringList({"Open  crop parameter file", "Save Crop parameter file as"}));
  EXPECT_EQ(d.filters, QStringList({"CRP files (*.CRP)|*.CRP", "CRP files (*.CRP) |*.CRP"}));
}

TEST(CrpsEditor, FilesWrittenFromTheProjectsCropsRunInTheModel) {
  for (const char* file : {"tests/crop/data/simple.crp", "examples/debilt/POTATO.CRP"}) {
    SCOPED_TRACE(file);
    test::ScriptedDialogs d;
    TempDir dir;
    TfrmCRPS form;
    load(form, d, dir, source(file), "IN.CRP");
    EXPECT_TRUE(d.shown.empty()) << d.texts().join("\n").toStdString();
    form.saveFile(q(dir, "CROP.CRP"));
    EXPECT_EQ(croptest::runModel(dir.read("CROP.CRP"), 1), 99);
  }
  // A crop of variable length, written with the blank LCC of its switch.
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCRPS form;
  load(form, d, dir, variableLength());
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("\n").toStdString();
  form.saveFile(q(dir, "CROP.CRP"));
  // The LCC line has to stay in the file with an empty value. The search includes the start of the
  // comment behind it, so a number in that field would make it fail.
  EXPECT_NE(dir.read("CROP.CRP").find("\n  LCC  =       ! Length"), std::string::npos);
  EXPECT_EQ(croptest::runModel(dir.read("CROP.CRP"), 1), 99);
}

TEST(CrpsEditor, LengthOfTheCropCycleSwitch) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCRPS form;
  load(form, d, dir, variableLength());
  EXPECT_TRUE(form.VariableLengthRadioBtn->isChecked());
  EXPECT_TRUE(form.FixedLengthGroupBox->isHidden());
  EXPECT_FALSE(form.VariableLengthGroupBox->isHidden());
  EXPECT_EQ(edit(form, "LCC")->text(), "");
  EXPECT_EQ(edit(form, "TSUMEA")->text(), "1000.0");
  EXPECT_EQ(edit(form, "TSUMAM")->text(), "850.26");  // one decimal at least, and every digit read
  EXPECT_EQ(edit(form, "TBASE")->text(), "6.0");

  // TBASE: up to 30 on leaving the edit, up to 20 on RCheck with variable
  // length, not checked with fixed length.
  QLineEdit* tbase = edit(form, "TBASE");
  // 25 lies between the two upper limits: leaving the edit accepts it because it is below 30,
  // RCheck refuses it because it is above 20.
  tbase->setText("25");
  form.CommonEditExit(tbase);
  EXPECT_TRUE(d.shown.empty());
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Value out of range: [-10..20]");
  EXPECT_EQ(form.TabbedNotebook->currentIndex(), 0);
  form.FixedLengthRadioBtnClick();
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Ranges OK!");
  // LCC is compared as a number.
  edit(form, "LCC")->setText("12.5");
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Ranges OK!");
  edit(form, "LCC")->setText("367");
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Value out of range: [1..366]");
}

TEST(CrpsEditor, TableChecksFollowTheirSwitches) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCRPS form;
  load(form, d, dir, Simple);
  struct Case {
    const char* grid;
    int col;
    int row;
    const char* value;
    const char* message;
    int page;
  };
  // The first case passes because the table still holds leaf area index, for which 12 is allowed.
  // The others go past one limit each, such as 0.4 for [0.5..1.5].
  const Case cases[] = {
      {"LAIStringGrid", 1, 2, "12", "", 0},
      {"RDStringGrid", 0, 3, "2.5", "First column value out of range [0..2]", 1},
      {"KYStringGrid", 1, 1, "6", "Second column value out of range: [0..5]", 1},
      {"CFStringGrid", 1, 1, "0.4", "Second column value out of range: [0.5..1.5]", 1},
      {"RDCStringGrid", 0, 2, "1.01", "First column value out of range [0..1]", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    QTableWidget* g = grid(form, c.grid);
    const QString before = cell(g, c.col, c.row);
    SetCells(g, c.col, c.row, c.value);
    form.RCheckBtnClick();
    EXPECT_EQ(d.texts().last(), *c.message ? c.message : "Ranges OK!");
    EXPECT_EQ(form.TabbedNotebook->currentIndex(), c.page);
    // The form is shared by all cases. Without this the bad value would still be in the table when
    // the next case runs its check.
    SetCells(g, c.col, c.row, before);
  }

  // Leaf area index 1.2 is no soil cover fraction.
  QTableWidget* gc = grid(form, "LAIStringGrid");
  SetCells(gc, 1, 2, "1.2");
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Ranges OK!");
  // The switch changes the heading and the limit but not the numbers: 1.2 stays in the cell and is
  // now above the limit of 1.
  form.rdbtnSCFClick();
  EXPECT_EQ(cell(gc, 1, 0), "SCF");
  EXPECT_EQ(cell(gc, 1, 2), "1.2");
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Second column value out of range: [0..1]");

  // The graph stops at a row whose second cell is empty.
  SetCells(gc, 1, 3, "");
  // Rows 1 and 2 are complete and row 3 has lost its second cell, which leaves two points whatever
  // stands below.
  auto viewer = form.CreateGraph("GCTB");
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->XYData.NumPoints, 2);
  EXPECT_EQ(viewer->ChartTitle, "Soil cover fraction as a function of development stage");
  EXPECT_EQ(viewer->YMargin, 0.1);

  // Leaving a grid with a cell that is no number; the cell keeps its text.
  SetCells(gc, 0, 5, "1,5");
  // The comma makes 1,5 no number. The handler reports it but does not clear or correct the cell,
  // so the user can still see what was typed.
  form.CommonStringGridExit(gc);
  EXPECT_EQ(d.texts().last(), "Non-numerical character encountered");
  EXPECT_EQ(cell(gc, 0, 5), "1,5");

  // Clear writes the headings as the switch stands.
  form.ClearLAIBtnClick();
  EXPECT_EQ(cell(gc, 0, 0), "DVS");
  EXPECT_EQ(cell(gc, 1, 0), "SCF");
  EXPECT_EQ(cell(gc, 0, 5), "");
}

TEST(CrpsEditor, TableCellsKeepEveryDigitOfTheFile) {
  // Two decimals at least, and as many more as a value has: loading and
  // saving a file must not change the crop.
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCRPS form;
  std::string text = Simple;
  const std::string rd = "  RDTB =\n        0.00   10.00\n        1.00   50.00\n        2.00   50.00\n";
  // Six values on one line replace three lines of two. The loader has to pair them by their order
  // and not by line breaks: 0.004 with 123.456, 0.5 with 1234.4, 1.9999 with 25000.
  text.replace(text.find(rd), rd.size(), "  RDTB = 0.004 123.456 0.5 1234.4 1.9999 25000\n");
  load(form, d, dir, text);
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("\n").toStdString();
  QTableWidget* g = grid(form, "RDStringGrid");
  const char* expected[3][2] = {{"0.004", "123.456"}, {"0.50", "1234.40"}, {"1.9999", "25000.00"}};
  // Row 0 holds the headings, so table row 1 belongs to expected[0].
  for (int row = 1; row <= 3; ++row)
    for (int col = 0; col < 2; ++col) EXPECT_EQ(cell(g, col, row), expected[row - 1][col]) << row << col;
  form.saveFile(q(dir, "OUT.CRP"));
  // A value too wide for its field makes the line longer and is not cut: 1.9999 and 25000.00 each
  // take one character more than the fields of 0.50 and 1234.40.
  EXPECT_NE(dir.read("OUT.CRP").find("  RDTB =\n"
                                     "       0.004 123.456\n"
                                     "        0.50 1234.40\n"
                                     "       1.9999 25000.00\n"),
            std::string::npos);
}
