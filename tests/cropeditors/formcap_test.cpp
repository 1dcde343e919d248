/*
 * Drives the irrigation scheduling form without a user. File names queued in a ScriptedDialogs
 * object answer the file dialogs, and the messages the form shows are collected there for
 * comparison. capFile builds the text that a save is expected to give; grid, setRow and choose are
 * short ways to the tables and radio buttons. A Criterion value indexes the form's tables, the
 * switches and the rows handed to capFile alike, so these orders have to agree. The tests cover
 * saving, loading, range checks, graphs, failed loads and the size of the window.
 */
#include "cropeditors/formcap.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include "croptestutil.h"
#include "guicommon/partlyread.h"
#include "guicommon/scripteddialogs.h"
#include "shell/stringgrid.h"
#include "viewers/radiogroup.h"

using namespace vadogui;
using croptest::q;
using croptest::source;

namespace {

// Eighty asterisks frame the header and the sections of the file. The closing line has only 66,
// because its text "* End of File " takes the other 14 places.
const std::string Rule(80, '*');

// The file of a form with the switches, the ISUAS, CIRRS, PHORMC and DCRIT
// values and the table rows given; no notes.
std::string capFile(const std::string& name, const std::array<const char*, 7>& sw, const std::string& isuas,
                    const std::string& cirrs, const std::string& phormc, const std::string& dcrit,
                    const std::array<std::string, 7>& rows) {
  // Continuation line shared by the tables of TCS1 to TCS4. The remaining three tables word it
  // differently and spell it out below, so a change here does not reach them.
  const std::string asFunction =
      "*              as a function of the Development Stage [0..2, R], maximum 7 records:\n";
  // Values are inserted as they come, without padding: a caller passes CIRRS and DCRIT already
  // eight characters wide, such as "   0.500", and ends each table row with its own line end. An
  // empty row string leaves the column heading directly above the end-of-table line.
  return Rule + "\n* Filename: " + name + "\n* Contents: VADO 2.0 - Irrigation criteria and parameters \n" + Rule +
         "\n" + Rule + "\n\n" + Rule + "\n" +
         "* Section 1: General:\n* \n  ISUAS = " + isuas + " ! Switch, type of irrigation method:\n"
         "*             0 = sprinkling irrigation\n*             1 = surface irrigation\n*\n"
         "  CIRRS = " + cirrs + " ! solute concentration of irrigation water [0..100 mg/cm3, R]\n" + Rule + "\n\n" +
         Rule + "\n* Section 2: Irrigation time criteria\n*\n* Choose one of the 5 options:\n*\n*\n" +
         "  TCS1 = " + sw[0] + " !  Switch, criterion Daily Stress [Y=1, N=0]\n*\n"
         "* If TCS1 = 1, specify minimum ratio actual/potential transpiration [0..1, R], \n" + asFunction +
         "* DVS  Ta/Tp\n" + rows[0] + "* End of table \n*\n*\n" +
         "  TCS2 = " + sw[1] + " !  Switch, criterion depletion of Readily Available Water, [Y=1, N=0]\n*\n"
         "* If TCS2 = 1, specify minimal fraction of readily available water [0..1, R]\n" + asFunction +
         "* DVS  RAW\n" + rows[1] + "* End of table \n*\n*\n" +
         "  TCS3 = " + sw[2] + " ! Switch, criterion Depletion of Totally Available Water [Y=1, N=0]\n*\n"
         "* If TCS3 = 1, specify minimal fraction of totally available water [0..1, R]\n" + asFunction +
         "* DVS  TAW\n" + rows[2] + "* End of table\n*\n*\n" +
         "  TCS4 = " + sw[3] + " ! Switch, criterion Depletion Water Amount [Y=1, N=0]\n*\n"
         "* If TCS4 = 1, specify maximum of water depleted below field cap. [0..500mm, R]\n" + asFunction +
         "* DVS  DWA\n" + rows[3] + "* End of table\n*\n*\n" +
         "  TCS5 = " + sw[4] + " ! Switch, criterion pressure head or moisture content, [Y=1, N=0]\n*\n"
         "* If TCS5 = 1 specify:\n*\n"
         "  PHORMC = " + phormc + " ! Switch, use pressure head (PHORMC=0) or water content (PHORMC=1)\n"
         "  DCRIT  = " + dcrit + " ! Depth of the sensor [cm, R]\n*\n"
         "* Also specify critical pressure head [cm, R] or moisture content [cm3/cm3, R]\n"
         "* as a function of development stage [0..2, R], maximum 7 records:\n"
         "* DVS  CPM\n" + rows[4] + "* End of table\n" + Rule + "\n\n" + Rule + "\n" +
         "* Section 3: Irrigation Depth criteria \n*\n* Choose one of the 2 options:\n*\n*\n" +
         "  DCS1 = " + sw[5] + " ! Switch, criterion Back to Field Capacity, [Y=1, N=0]\n*\n"
         "* If DCS1 = 1, specify amount of under (-) or over (+) irrigation [0..100 mm, R]\n"
         "*              as a function of Development Stage [0..2, R], maximum 7 records:\n"
         "* DVS  dI\n" + rows[5] + "* End of table\n*\n*\n" +
         "  DCS2 = " + sw[6] + " ! Switch, criterion Fixed Irrigation Depth [Y=1, N=0]\n*\n"
         "* If DCS2 = 1, specify fixed irrigation depth [0..200 mm, R]\n"
         "* as a function of Development Stage [0..2,R], maximum 7 records:\n"
         "* DVS  FID\n" + rows[6] + "* End of table\n*\n* End of File " + std::string(66, '*') + "\n";
}

QTableWidget* grid(TfrmCAP& form, TfrmCAP::Criterion c) { return form.Tables[c].Grid; }

// Row 0 of a grid holds the column headings, so data rows count from 1. Column 0 takes the
// development stage and column 1 the value.
void setRow(TfrmCAP& form, TfrmCAP::Criterion c, int row, const QString& dvs, const QString& value) {
  SetCells(grid(form, c), 0, row, dvs);
  SetCells(grid(form, c), 1, row, value);
}

// Clicks the button itself, as a user would, so that the form's reaction to the choice runs too.
// The index must belong to an existing button; -1, meaning no choice, cannot be reached this way.
void choose(TRadioGroup* group, int index) {
  group->item(index)->click();
}

}  // namespace

// A new form written at once: every switch 0, sprinkling, no choice of
// PHORMC (-1), empty values and tables.
TEST(FormCAP, NewFormWrittenAtOnce) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCAP form;
  EXPECT_EQ(form.windowTitle(), "Irrigation Scheduling - untitled");
  // The name is queued before the click because the save dialog takes it while SaveBtnClick runs.
  d.fileNames.push_back(q(dir, "NEW.CAP"));
  form.SaveBtnClick();
  EXPECT_EQ(d.filters.value(0), "CAP files (*.CAP) |*.CAP");
  // The title is compared exactly: "Scheduling" has a capital on an untitled form and a small
  // letter once a file name stands behind it.
  EXPECT_EQ(form.windowTitle(), "Irrigation scheduling - NEW.CAP");
  // Fields without a value are still written at full width, eight blanks each for CIRRS and DCRIT.
  // The empty braces make seven empty row strings, so each table is reduced to its heading and its
  // end line.
  EXPECT_EQ(dir.read("NEW.CAP"), capFile("NEW.CAP", {"0", "0", "0", "0", "0", "0", "0"}, "0", std::string(8, ' '),
                                         "-1", std::string(8, ' '), {}));
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("|").toStdString();
}

// The fixture: the switches that are 1 choose their criteria (the last
// timing switch wins); every table that has rows is read, also that of a
// switch 0; the values keep their digits. Written, every table stands under
// its switch.
TEST(FormCAP, LoadsAFileAndWritesItsLayout) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCAP form;
  d.fileNames.push_back(QString(VADO_SOURCE_DIR) + "/tests/cropeditors/data/SCHED.CAP");
  form.LoadBtnClick();
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(form.windowTitle(), "Irrigation scheduling - SCHED.CAP");
  EXPECT_EQ(form.ComMemo->toPlainText(), " Scheduling of a potato crop");
  EXPECT_EQ(form.AMETRadioGroup->itemIndex(), 1);
  EXPECT_EQ(form.CIRRSEdit->text(), "0.500");
  // The timing buttons follow the order of the first five criteria, so CPM serves as a button
  // index. The depth group counts from 0 again, and its index 1 below stands for FD.
  EXPECT_EQ(form.TCRadioGroup->itemIndex(), TfrmCAP::CPM);
  EXPECT_EQ(form.TC5RadioGroup->itemIndex(), 0);
  EXPECT_EQ(form.DepthEdit->text(), "-25.25");
  EXPECT_EQ(form.DCRadioGroup->itemIndex(), 1);
  // Cells takes the column before the row: this is the value in the second data row.
  EXPECT_EQ(Cells(grid(form, TfrmCAP::ADS), 1, 2), "0.75");
  EXPECT_EQ(Cells(grid(form, TfrmCAP::RAW), 1, 1), "0.5");
  EXPECT_EQ(Cells(grid(form, TfrmCAP::TAW), 0, 1), "");
  EXPECT_EQ(Cells(grid(form, TfrmCAP::CPM), 1, 2), "-1000");
  EXPECT_EQ(Cells(grid(form, TfrmCAP::FD), 1, 1), "20.0");
  EXPECT_FALSE(form.Tables[TfrmCAP::CPM].GroupBox->isHidden());
  EXPECT_TRUE(form.Tables[TfrmCAP::ADS].GroupBox->isHidden());

  // capFile describes a file without notes, so the loaded note has to go before the bytes can be
  // compared.
  form.ComMemo->clear();
  ASSERT_TRUE(form.saveFile(q(dir, "OUT.CAP")));
  // Entries not set below stay empty strings, which means tables without rows for TAW, ADA and
  // BFC. Numbers are right-aligned: a stage takes five places and a value six, but eleven for CPM,
  // as in "     -500.0".
  std::array<std::string, 7> rows;
  rows[TfrmCAP::ADS] = "  0.0   0.8\n  1.0  0.75\n";
  rows[TfrmCAP::RAW] = "  0.0   0.5\n";
  rows[TfrmCAP::CPM] = "  0.0     -500.0\n  2.0      -1000\n";
  rows[TfrmCAP::FD] = "  0.0  20.0\n";
  EXPECT_EQ(dir.read("OUT.CAP"),
            capFile("OUT.CAP", {"0", "0", "0", "0", "1", "0", "1"}, "1", "   0.500", "0", "  -25.25", rows));

  // The rows of a table hidden by another choice stay, are written under a
  // switch 0 and are still checked.
  choose(form.TCRadioGroup, TfrmCAP::ADS);
  EXPECT_FALSE(form.Tables[TfrmCAP::ADS].GroupBox->isHidden());
  EXPECT_TRUE(form.Tables[TfrmCAP::CPM].GroupBox->isHidden());
  EXPECT_EQ(Cells(grid(form, TfrmCAP::CPM), 1, 1), "-500.0");
  // RAW is hidden at this point, and 1.5 lies above its limit of 1. The check still finds it,
  // turns to the page of the timing criteria and makes the faulty row the current one.
  setRow(form, TfrmCAP::RAW, 1, "0.0", "1.5");
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts().value(0), "Value out of range: [0..1]");
  EXPECT_EQ(form.TabbedNotebook->currentIndex(), 1);
  EXPECT_EQ(CurrentRow(grid(form, TfrmCAP::RAW)), 1);

  // No timing choice clears the five tables, the depth and its switch.
  form.TCRadioGroup->setItemIndex(-1);
  // Index -1 belongs to no button, so the handler is called directly instead of through choose.
  form.TCRadioGroupClick();
  EXPECT_EQ(Cells(grid(form, TfrmCAP::ADS), 1, 1), "");
  // Clearing takes the data rows but leaves the heading in row 0.
  EXPECT_EQ(Cells(grid(form, TfrmCAP::ADS), 1, 0), "ADS");
  EXPECT_EQ(form.DepthEdit->text(), "");
  EXPECT_EQ(form.TC5RadioGroup->itemIndex(), -1);
  // The depth tables belong to the other group, so dropping the timing choice does not touch them.
  EXPECT_EQ(Cells(grid(form, TfrmCAP::FD), 1, 1), "20.0");
}

// A criterion switched off keeps its table: every table, its sensor
// included, survives save, load and save byte for byte.
TEST(FormCAP, TablesOfCriteriaSwitchedOffSurviveSaveLoadAndSave) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCAP form;
  choose(form.AMETRadioGroup, 1);
  form.CIRRSEdit->setText("0.500");
  // The sensor settings are made while CPM is the chosen criterion, and are left behind when RAW
  // is chosen further down.
  choose(form.TCRadioGroup, TfrmCAP::CPM);
  choose(form.TC5RadioGroup, 1);
  form.DepthEdit->setText("-30.0");
  const char* values[TfrmCAP::Criteria] = {"0.8", "0.5", "0.4", "40.0", "0.25", "5.0", "20.0"};
  // Each table gets two rows, at the ends of the development scale, 0.0 and 2.0. The CPM value
  // 0.25 is a water content, which fits the PHORMC choice of 1 made above.
  for (int c = 0; c < TfrmCAP::Criteria; ++c) {
    setRow(form, TfrmCAP::Criterion(c), 1, "0.0", values[c]);
    setRow(form, TfrmCAP::Criterion(c), 2, "2.0", values[c]);
  }
  // Timing by the relative available water, depth back to field capacity:
  // the moisture criterion and the fixed depth are switched off.
  choose(form.TCRadioGroup, TfrmCAP::RAW);
  choose(form.DCRadioGroup, 0);
  ASSERT_TRUE(form.saveFile(q(dir, "FIRST.CAP")));
  const std::string first = dir.read("FIRST.CAP");

  TfrmCAP loaded;
  d.fileNames.push_back(q(dir, "FIRST.CAP"));
  loaded.LoadBtnClick();
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(loaded.TCRadioGroup->itemIndex(), TfrmCAP::RAW);
  EXPECT_EQ(loaded.DCRadioGroup->itemIndex(), 0);
  EXPECT_EQ(Cells(grid(loaded, TfrmCAP::CPM), 1, 2), "0.25");
  EXPECT_EQ(Cells(grid(loaded, TfrmCAP::FD), 1, 2), "20.0");
  EXPECT_EQ(loaded.TC5RadioGroup->itemIndex(), 1);
  EXPECT_EQ(loaded.DepthEdit->text(), "-30.0");
  // The same name is used again because the file carries its name in its header; another name
  // would change the Filename line and break the comparison.
  ASSERT_TRUE(loaded.saveFile(q(dir, "FIRST.CAP")));
  EXPECT_EQ(dir.read("FIRST.CAP"), first);

  // The model's own reading of a file with the sensor's keys left out of a
  // criterion that is off.
  std::string bare = first;
  // Each key starts at the first column of its line, blanks included, so erasing from there
  // through the line end removes one whole line. The explanation on the PHORMC line writes
  // PHORMC=0 without blanks and cannot match.
  for (const std::string key : {"  PHORMC = 1", "  DCRIT  ="}) {
    const size_t at = bare.find(key);
    ASSERT_NE(at, std::string::npos);
    bare.erase(at, bare.find('\n', at) + 1 - at);
  }
  dir.write("BARE.CAP", bare);
  TfrmCAP third;
  d.fileNames.push_back(q(dir, "BARE.CAP"));
  third.LoadBtnClick();
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("|").toStdString();
  // A left-out PHORMC gives no choice and no message, and the table that follows it is read all
  // the same.
  EXPECT_EQ(third.TC5RadioGroup->itemIndex(), -1);
  EXPECT_EQ(Cells(grid(third, TfrmCAP::CPM), 1, 2), "0.25");
}

// The range check in its order, and the wider exit check of the depth.
TEST(FormCAP, RangeChecks) {
  test::ScriptedDialogs d;
  TfrmCAP form;
  choose(form.TCRadioGroup, TfrmCAP::CPM);
  choose(form.TC5RadioGroup, 0);
  // -105 separates the two limits: leaving the edit accepts it, while the check button demands
  // [-100..0] and reports it.
  form.DepthEdit->setText("-105");
  form.CommonEditExit(form.DepthEdit);
  EXPECT_TRUE(d.shown.empty());
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts().value(0), "Value out of range: [-100..0]");

  // One stage and value to put into a table, with the first message expected from the check.
  // phormc decides which range the CPM values must meet.
  struct Case {
    TfrmCAP::Criterion table;
    int phormc;
    QString dvs, value, message;
  };
  // With PHORMC 0 a pressure head of -50 lies above -100 and fails. With PHORMC 1 the value is a
  // water content: 0.6 fails, while the limit 0.5 itself passes. The last case sits on two upper
  // limits, stage 2 and depth 200, and passes as well.
  const Case cases[] = {
      {TfrmCAP::CPM, 0, "1.0", "-50", "Value out of range: [-1000000..-100]"},
      {TfrmCAP::CPM, 1, "1.0", "0.6", "Value out of range: [0..0.5]"},
      {TfrmCAP::CPM, 1, "1.0", "0.5", "Ranges OK!"},
      {TfrmCAP::ADA, 1, "1.0", "501", "Value out of range: [0..500]"},
      {TfrmCAP::BFC, 1, "2.5", "10", "Development stage out of range [0..2]"},
      {TfrmCAP::FD, 1, "2", "200", "Ranges OK!"},
  };
  for (const Case& c : cases) {
    // Earlier messages are dropped so that the first one in the list belongs to this case.
    d.shown.clear();
    // The depth goes back to -100, the lowest value accepted, since the -105 left from above is
    // out of range itself.
    form.DepthEdit->setText("-100");
    form.TC5RadioGroup->setItemIndex(c.phormc);
    // Rows 1 and 2 stay empty, so the cases also show that the check looks beyond empty rows.
    setRow(form, c.table, 3, c.dvs, c.value);
    form.RCheckBtnClick();
    EXPECT_EQ(d.texts().value(0), c.message) << c.value.toStdString();
    // The row is emptied again, or a faulty value would still be found in the cases after it.
    setRow(form, c.table, 3, "", "");
  }
  d.shown.clear();
  form.CIRRSEdit->setText("101");
  form.CommonEditExit(form.CIRRSEdit);
  EXPECT_EQ(d.texts().value(0), "Value out of range: [0..100]");
}

// A row without development stage ends the table in the file and in the
// graph; the graph's fields follow its table.
TEST(FormCAP, TableRowsAndGraphs) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCAP form;
  choose(form.DCRadioGroup, 0);
  setRow(form, TfrmCAP::BFC, 1, "0.0", "5");
  setRow(form, TfrmCAP::BFC, 2, "1.0", "10");
  // This row has a value but no stage, so file and graph end with row 2 and the complete row 4 is
  // not reached.
  setRow(form, TfrmCAP::BFC, 3, "", "7");
  setRow(form, TfrmCAP::BFC, 4, "2.0", "15");
  ASSERT_TRUE(form.saveFile(q(dir, "T.CAP")));
  EXPECT_NE(dir.read("T.CAP").find("* DVS  dI\n  0.0     5\n  1.0    10\n* End of table\n"), std::string::npos);

  TfrmViewXYInput viewer;
  ASSERT_TRUE(form.MakeGraph(TfrmCAP::BFC, viewer));
  // Points count from 1: index 2 is the second table row, with stage 1.0 and amount 10.
  EXPECT_EQ(viewer.XYData.NumPoints, 2);
  EXPECT_EQ(viewer.XYData.X[2], 1.0);
  EXPECT_EQ(viewer.XYData.Y[2], 10.0);
  EXPECT_EQ(viewer.ChartTitle, "Amount of under or over irrigation as a function of development stage");
  EXPECT_EQ(viewer.YTitle, "Amount of under (-) or over (+) irrigation [mm]");
  EXPECT_EQ(viewer.XTitle, "Development stage [-]");
  EXPECT_EQ(viewer.YMargin, 1.0);
  EXPECT_FALSE(viewer.YMinAuto);
  EXPECT_EQ(viewer.YMin, 0.0);
  EXPECT_EQ(viewer.YIncrement, 0.1);
  EXPECT_EQ(viewer.XIncrement, 0.5);

  setRow(form, TfrmCAP::CPM, 1, "0.5", "-800");
  // The viewer still holds the settings of the first graph, so MakeGraph has to set the axis anew;
  // YMinAuto turns from false to true.
  ASSERT_TRUE(form.MakeGraph(TfrmCAP::CPM, viewer));
  EXPECT_TRUE(viewer.YMinAuto);
  EXPECT_EQ(viewer.YMargin, 0.1);

  // A stage without value gives no point.
  setRow(form, TfrmCAP::ADS, 1, "0.5", "");
  form.ADSShowBtnClick();
  EXPECT_EQ(d.texts(), QStringList{"No data defined."});
}

// Load of a missing file, and a table longer than the model reads.
TEST(FormCAP, LoadFailures) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCAP form;
  d.fileNames.push_back(q(dir, "NONE.CAP"));
  form.LoadBtnClick();
  EXPECT_EQ(d.texts(), QStringList{" File does not Exist"});
  // Load and Save use different filter texts: the one for Save has a blank before the bar, this
  // one has none.
  EXPECT_EQ(d.filters.value(0), "CAP files (*.CAP)|*.CAP");

  // These three keys are enough to reach the first table. Its eight rows run from stage 0 to 1.75,
  // one more than the seven allowed.
  std::string text = "ISUAS = 0\nCIRRS = 1\nTCS1 = 1\n";
  for (int i = 0; i < 8; ++i) text += "  " + std::to_string(i * 0.25) + " 0.5\n";
  text += "* end\n";
  dir.write("LONG.CAP", text);
  d.shown.clear();
  d.fileNames.push_back(q(dir, "LONG.CAP"));
  form.LoadBtnClick();
  EXPECT_EQ(d.texts(), test::failedRead("", "LONG.CAP", "ADS: more than 7 rows"));
  EXPECT_EQ(form.windowTitle(), "Irrigation Scheduling - untitled");
  // The rows before the surplus one stay in the grid. Row 7 comes from i = 6: 6 * 0.25 = 1.5,
  // which std::to_string writes with six decimals and the form keeps unchanged.
  EXPECT_EQ(Cells(grid(form, TfrmCAP::ADS), 0, 7), "1.500000");

  // A bad value ends the reading at once with the reader's message.
  dir.write("BAD.CAP", "ISUAS = 1\nCIRRS = 1,5\n");
  d.shown.clear();
  d.fileNames.push_back(q(dir, "BAD.CAP"));
  // The decimal comma in "1,5" stops the reading at CIRRS. ISUAS was read before it and is kept,
  // so the second irrigation type stays selected.
  form.LoadBtnClick();
  ASSERT_EQ(d.texts().size(), 2);
  EXPECT_TRUE(d.texts()[0].startsWith("RSREAR\\CIRRS")) << d.texts()[0].toStdString();
  EXPECT_EQ(form.AMETRadioGroup->itemIndex(), 1);
}

// Every table shows its heading and all its rows without scrolling, and the
// window keeps its size whichever criteria are chosen and whichever page is
// shown.
TEST(FormCAP, TablesShowAllRowsAndTheWindowKeepsItsSize) {
  test::ScriptedDialogs d;
  TfrmCAP form;
  form.show();
  // Pending layout events are handled first, so that the remembered size is the settled one.
  QCoreApplication::processEvents();
  const QSize size = form.size();
  choose(form.TCRadioGroup, TfrmCAP::CPM);
  // The depth buttons count from 0, so the criterion is made relative to BFC, the first of them.
  choose(form.DCRadioGroup, TfrmCAP::FD - TfrmCAP::BFC);
  for (int page = 0; page < form.TabbedNotebook->count(); ++page) {
    form.TabbedNotebook->setCurrentIndex(page);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.width(), size.width()) << "page " << page;
    EXPECT_EQ(form.height(), size.height()) << "page " << page;
  }
  for (TfrmCAP::Criterion c : {TfrmCAP::CPM, TfrmCAP::FD}) {
    // A grid is visible only while its page is the current one: CPM is on page 1, FD on page 2.
    form.TabbedNotebook->setCurrentIndex(c == TfrmCAP::CPM ? 1 : 2);
    QCoreApplication::processEvents();
    QTableWidget* g = grid(form, c);
    ASSERT_TRUE(g->isVisible());
    // The heading is row 0 of the same grid, so the last row has the index TableRows - 1.
    // visualRect works in viewport coordinates, which makes its bottom comparable with the
    // viewport's height.
    const QRect last = g->visualRect(g->model()->index(TfrmCAP::TableRows - 1, 1));
    EXPECT_LE(last.bottom(), g->viewport()->height()) << "criterion " << c;
    EXPECT_FALSE(g->verticalScrollBar()->isVisible()) << "criterion " << c;
  }
}
