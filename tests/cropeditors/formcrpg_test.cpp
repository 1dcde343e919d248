/*
 * Drives the grass crop editor through its button handlers, with no user present. Each test builds
 * its own dialog script, temporary directory and form. File names queued in the script answer the
 * file dialogs, and the texts the form would show are collected there. Results are judged by those
 * texts, the captions, the table and graph values, or the written file. A file name has to be
 * queued before the handler that asks for it runs.
 */
#include "cropeditors/formcrpg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>

#include "croptestutil.h"
#include "guicommon/scripteddialogs.h"
#include "shell/vadutil.h"

using namespace vadogui;
using croptest::cell;
using croptest::edit;
using croptest::grid;
using croptest::q;
using croptest::source;

namespace {

const std::string Grass = source("tests/crop/data/grass.crp");

// Takes the user's way in: the text becomes a real file, its path is queued, and the Load handler
// picks it up. Nothing is checked here, so a caller that expects no messages must look at d.shown.
void load(TfrmCrpG& form, test::ScriptedDialogs& d, const TempDir& dir, const std::string& text,
          const std::string& name = "GRASS.CRP") {
  dir.write(name, text);
  d.fileNames.push_back(q(dir, name));
  form.LoadBtnClick();
}

}  // namespace

TEST(CrpgEditor, ProjectFileLoadsAndIsWrittenInTheEditorsLayout) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCrpG form;
  EXPECT_EQ(form.windowTitle(), "Grass parameters - untitled");
  load(form, d, dir, Grass);
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("\n").toStdString();
  EXPECT_EQ(form.windowTitle(), "Grass parameters - GRASS.CRP");
  EXPECT_EQ(form.ComMemo->toPlainText(), " Perennial grass sward, mown by the model, for the tests of grass");
  EXPECT_EQ(edit(form, "PERDL")->text(), "0.0500");
  EXPECT_EQ(cell(grid(form, "AMAXStringGrid"), 1, 3), "35.00");

  // The subdirectory lets the saved file keep the name GRASS.CRP without overwriting the loaded
  // one, so the whole text can be compared with the reference file.
  std::filesystem::create_directory(dir.path() / "out");
  d.fileNames.push_back(q(dir, "out/GRASS.CRP"));
  form.SaveAsBtnClick();
  EXPECT_EQ(form.windowTitle(), "Grass parameters - GRASS.CRP");
  EXPECT_EQ(dir.read("out/GRASS.CRP"), source("tests/cropeditors/data/GRASS.CRP"));
}

TEST(CrpgEditor, FilesWrittenFromTheProjectsGrassRunInTheModel) {
  for (const char* file : {"tests/crop/data/grass.crp", "tests/crop/data/meadow.crp"}) {
    SCOPED_TRACE(file);
    test::ScriptedDialogs d;
    TempDir dir;
    TfrmCrpG form;
    load(form, d, dir, source(file), "IN.CRP");
    EXPECT_TRUE(d.shown.empty()) << d.texts().join("\n").toStdString();
    form.saveFile(q(dir, "CROP.CRP"));
    EXPECT_EQ(croptest::runModel(dir.read("CROP.CRP"), 3), 99);
  }
}

TEST(CrpgEditor, RangeChecksOfDayNumberTablesAndEdits) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCrpG form;
  load(form, d, dir, Grass);
  // The untouched fixture has to pass first; otherwise a failure below could not be put down to
  // the one value a case changes.
  form.RCheckBtnClick();
  ASSERT_EQ(d.texts().last(), "Ranges OK!");
  struct Case {
    const char* grid;  // a table cell, or an edit when empty
    int col;
    int row;
    const char* edit;
    const char* value;
    const char* message;  // empty: passes
    int page;
  };
  // Bad values lie outside one limit, such as 1.1 for [0..1]; the day number 0 shows that the
  // lower limit itself passes.
  const Case cases[] = {
      {"SLAStringGrid", 0, 2, "", "400", "First column value out of range [0..366]", 0},
      {"SLAStringGrid", 0, 1, "", "0", "", 0},
      {"AMAXStringGrid", 1, 2, "", "150", "Value out of range: [0..100]", 1},  // the model allows 366
      {"TMPFStringGrid", 0, 1, "", "-11", "First column value out of range [-10..50]", 1},
      {"RDCStringGrid", 1, 2, "", "1.1", "Second column value out of range: [0..1]", 0},
      {"RDRSStringGrid", 1, 1, "", "1.5", "Value out of range: [0..1]", 3},
      {"FSStringGrid", 0, 2, "", "-1", "First column value out of range [0..366]", 3},
      {"", 0, 0, "LAIEM", "11", "Value out of range: [0..10]", 0},
      {"", 0, 0, "PERDL", "3.5", "Value out of range: [0..3]", 3},
      {"", 0, 0, "HLIM3L", "-10001", "Value out of range: [-10000..100]", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.grid) + c.edit + " " + c.value);
    QString before;
    QTableWidget* g = nullptr;
    QLineEdit* e = nullptr;
    if (*c.grid) {
      g = grid(form, c.grid);
      before = cell(g, c.col, c.row);
      SetCells(g, c.col, c.row, c.value);
    } else {
      e = edit(form, c.edit);
      before = e->text();
      e->setText(c.value);
    }
    form.RCheckBtnClick();
    EXPECT_EQ(d.texts().last(), *c.message ? c.message : "Ranges OK!");
    // A pass expects page 0, where the case before it left the notebook. The order of the cases
    // matters here.
    EXPECT_EQ(form.TabbedNotebook->currentIndex(), *c.message ? c.page : 0);
    if (*c.message && g != nullptr) {
      EXPECT_EQ(ErrMsg, c.message);
    }
    // All cases share one form, so the old value goes back; a bad value left behind could be
    // reported in place of the next one.
    if (g != nullptr)
      SetCells(g, c.col, c.row, before);
    else
      e->setText(before);
  }
}

TEST(CrpgEditor, StressLabelsGraphsAndNew) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCrpG form;
  EXPECT_EQ(form.findChild<QLabel*>("HLIM1Label")->text(), "- start to extract water from the soil");
  EXPECT_EQ(form.findChild<QLabel*>("ADCRHLabel")->text(), "Threshold level high atm. demand [cm]");
  EXPECT_EQ(edit(form, "HLIM2U")->toolTip(), "-1000.0..1000.0");
  load(form, d, dir, Grass);

  auto viewer = form.CreateGraph("SLATB");
  ASSERT_NE(viewer, nullptr);
  // The points are counted from 1: with four of them, X[4] is the last, day 366.
  EXPECT_EQ(viewer->XYData.NumPoints, 4);
  EXPECT_EQ(viewer->XYData.X[4], 366);
  EXPECT_EQ(viewer->XYData.Y[2], 0.0023);
  EXPECT_EQ(viewer->XTitle, "Daynumber [-]");
  EXPECT_EQ(viewer->YMargin, 0.001);
  EXPECT_EQ(viewer->XIncrement, 0.5);
  viewer = form.CreateGraph("TMNFTB");
  ASSERT_NE(viewer, nullptr);
  EXPECT_FALSE(viewer->YMaxAuto);
  EXPECT_EQ(viewer->YMax, 1.0);
  EXPECT_TRUE(viewer->YMinAuto);
  EXPECT_EQ(viewer->XIncrement, 0);

  form.SLAClearBtnClick();
  QTableWidget* sla = grid(form, "SLAStringGrid");
  EXPECT_EQ(cell(sla, 0, 0), "Daynr");
  EXPECT_EQ(cell(sla, 1, 0), "SLA");
  EXPECT_EQ(cell(sla, 0, 1), "");

  form.saveFile(q(dir, "SAVED.CRP"));
  form.NewBtnClick();
  EXPECT_EQ(form.windowTitle(), "Grass parameters - untitled");
  EXPECT_EQ(edit(form, "TDWI")->text(), "");
  EXPECT_EQ(cell(grid(form, "AMAXStringGrid"), 0, 1), "");
  // New must forget the file name as well. Save then has to ask for one, and the dialog it opens
  // adds one entry to d.filters.
  const auto dialogsShown = d.filters.size();
  form.SaveBtnClick();
  EXPECT_EQ(d.filters.size(), dialogsShown + 1);
}
