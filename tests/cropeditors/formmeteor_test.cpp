/*
 * Drives the detailed rainfall form through its button handlers and checks what ends up in the
 * grid, in saved files and in message boxes. Each test queues file names in the scripted dialogs
 * before a load and afterwards reads back the texts of the boxes shown. Grid rows count from 1 and
 * cells are addressed column first, then row. The first test goes furthest: it saves a loaded file
 * and then runs the model binary on it in a temporary directory.
 */
#include "cropeditors/formmeteor.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/tempdir.h"
#include "guicommon/partlyread.h"
#include "guicommon/scripteddialogs.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"

using vadogui::Cells;
using vadogui::SetCells;
using vadogui::TfrmMeteoR;
using vadogui::test::ScriptedDialogs;

namespace {

namespace fs = std::filesystem;

const fs::path Fixture = fs::path(VADO_SOURCE_DIR) / "tests" / "cropeditors" / "data" / "ST260R.001";

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

// Binary mode keeps line endings as they are on disk, which the byte-for-byte comparison depends
// on. A file that can't be opened gives an empty string.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Fills the row from column 0 on, in the order station, day, month, year, hour, minute, rain.
// Columns beyond the end of the list keep their contents.
void setRow(TfrmMeteoR& form, int row, const QStringList& cells) {
  for (int col = 0; col < cells.size(); ++col) SetCells(form.Datastringgrid, col, row, cells[col]);
}

}  // namespace

// The fixture loads and is written back byte for byte, and the model runs
// with it as the detailed rainfall of 2001.
TEST(FormMeteoR, RoundTripAndTheModelReadsTheFile) {
  ScriptedDialogs d;
  TempDir dir;
  TfrmMeteoR form;
  EXPECT_EQ(form.windowTitle(), "Detailed rainfall data - untitled");
  d.fileNames.push_back(q(Fixture));
  form.LoadBtnClick();
  EXPECT_EQ(form.windowTitle(), "Detailed rainfall data - ST260R.001");
  // The blanks inside the quotes belong to the station name; trimming them on load would change
  // the file written back.
  EXPECT_EQ(Cells(form.Datastringgrid, TfrmMeteoR::Station, 6), "    260");
  EXPECT_EQ(Cells(form.Datastringgrid, TfrmMeteoR::Rain, 6), "1.0");
  // The copy needs the fixture's own name, because the writer puts the file name in the header and
  // any other name would break the comparison below.
  ASSERT_TRUE(form.saveFile(q(dir.path() / "ST260R.001")));
  EXPECT_EQ(dir.read("ST260R.001"), readAll(Fixture));
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("|").toStdString();

  const fs::path examples = fs::path(VADO_SOURCE_DIR) / "examples";
  // copy_file throws when the target exists, so the example directory must not hold a file named
  // like the one just saved.
  for (const auto& e : fs::directory_iterator(examples / "debilt")) fs::copy_file(e.path(), dir.path() / e.path().filename());
  fs::copy_file(examples / "weather" / "ST260.001", dir.path() / "ST260.001");
  QString key = QString::fromStdString(dir.read("VADO.KEY"));
  // These replacements match the exact spacing of the key file; text that isn't found is left
  // unchanged without an error.
  key.replace("ESRUN   = 31 12 2005", "ESRUN   = 31 12 2001");
  key.replace("SWRAI   = 0", "SWRAI   = 1");
  dir.write("VADO.KEY", key.toStdString());
  // The model runs inside the temporary directory, where its input was gathered, and its console
  // output is kept for the failure message below.
  const std::string command = "cd '" + dir.path().string() + "' && '" + VADO_BINARY + "' > console.txt 2>&1";
  const int status = std::system(command.c_str());
  // The exit status has a meaning only after a normal exit, so this is asserted before the code is
  // compared with 99.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 99) << dir.read("console.txt") << dir.read("VADO207d.LOG");
  EXPECT_TRUE(dir.exists("SUC.CEX"));
}

TEST(FormMeteoR, WriterStopsAtTheFirstIncompleteRow) {
  ScriptedDialogs d;
  TempDir dir;
  TfrmMeteoR form;
  for (int row = 1; row <= 12; ++row) setRow(form, row, {"De Bilt", "5", "1", "2001", QString::number(row), "0", "1.5"});
  // Rows 11 and 12 remain complete, so this gap separates stopping at row 10 from merely skipping
  // it. The save still reports success.
  SetCells(form.Datastringgrid, TfrmMeteoR::Minute, 10, "");
  ASSERT_TRUE(form.saveFile(q(dir.path() / "R.001")));
  const std::string text = dir.read("R.001");
  const std::string star(80, '*');
  EXPECT_EQ(text.substr(0, text.find("'De Bilt'")),
            star + "\n* Filename: R.001\n* Contents: VADO 2.0 - detailed rainfall data of weather station\n" + star +
                "\n" + star + "\n*Station  DD MM YYYY HR MN Rain\n* Units:  nr nr nr   nr nr mm\n" + star + "\n");
  EXPECT_NE(text.find("'De Bilt'  5  1 2001  1  0  1.5\n"), std::string::npos);
  EXPECT_NE(text.find("'De Bilt'  5  1 2001  9  0  1.5\n"), std::string::npos);
  EXPECT_EQ(text.find("2001 10"), std::string::npos);
  // Nine records with two quotes each make 18, which also rules out rows 11 and 12; the header has
  // no quotes.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\''), 18);
}

TEST(FormMeteoR, RangeCheck) {
  struct Case {
    int col;
    QString value;
    QString message;  // empty: passes
  };
  // The accepted values 24 and 60 are the inclusive upper limits; the refused ones lie just
  // outside a range or aren't whole numbers.
  const Case cases[] = {
      {TfrmMeteoR::Hour, "24", ""},
      {TfrmMeteoR::Minute, "60", ""},
      // The model reads whole hours and minutes.
      {TfrmMeteoR::Minute, "30.5", "'30.5' is not a valid integer value"},
      {TfrmMeteoR::Hour, "25", "Hour value out of range [0..24]"},
      {TfrmMeteoR::Minute, "61", "Minute value out of range [0..60]"},
      {TfrmMeteoR::Day, "0", "Day value out of range [1..31]"},
      {TfrmMeteoR::Month, "13", "Month value out of range: [1..12]"},
      {TfrmMeteoR::Year, "-1", "Year value out of range [0..3000]"},
      {TfrmMeteoR::Rain, "-99.9", "Precipitation amount out of range [0..1000 mm/d]"},
  };
  for (const Case& c : cases) {
    ScriptedDialogs d;
    TfrmMeteoR form;
    // A row that passes by itself, so the one cell replaced next is the sole cause of a message.
    setRow(form, 1, {"s", "5", "1", "2001", "24", "0", "1.5"});
    SetCells(form.Datastringgrid, c.col, 1, c.value);
    form.RCheckBtnClick();
    // Joining all texts makes a second, unexpected box fail the comparison too.
    EXPECT_EQ(d.texts().join("|"), c.message.isEmpty() ? "Ranges OK!" : c.message) << c.value.toStdString();
  }
}

// Only the records of the chosen day, at the minutes since midnight.
TEST(FormMeteoR, GraphOfOneDay) {
  ScriptedDialogs d;
  TfrmMeteoR form;
  EXPECT_EQ(form.DaySpinEdit->value(), 5);
  EXPECT_EQ(form.MonthSpinEdit->value(), 1);
  form.DisplayBtnClick();
  EXPECT_EQ(d.texts().join("|"), "No data defined");

  d.fileNames.push_back(q(Fixture));
  form.LoadBtnClick();
  vadogui::TfrmViewXYInput viewer;
  ASSERT_EQ(form.MakeGraph(viewer), 3);
  // X is hour * 60 + minute, with points counted from 1: 2:30 gives 150, 10:15 gives 615 and the
  // end of the day gives 1440.
  EXPECT_EQ(viewer.XYData.X[1], 150);
  EXPECT_EQ(viewer.XYData.X[2], 615);
  EXPECT_EQ(viewer.XYData.X[3], 1440);
  EXPECT_EQ(viewer.XYData.Y[2], 3.2);
  EXPECT_EQ(viewer.ChartTitle, "Cumulative rainfall [mm]");
  EXPECT_EQ(viewer.XTitle, "minutes");
  EXPECT_EQ(viewer.YTitle, "");
  form.DaySpinEdit->setValue(4);
  EXPECT_EQ(form.MakeGraph(viewer), 0);
}

// A record without the seven items of the layout would land in the wrong
// columns: it is refused, naming its line, and the records above it stay.
TEST(FormMeteoR, ARecordWithoutSevenItemsIsRefusedNamingItsLine) {
  ScriptedDialogs d;
  TempDir dir;
  std::string text = readAll(Fixture);
  const std::string record = "'    260'  5  1 2001  2 30  0.5";
  // Dropping the minute 30 leaves six items, so 0.5 would otherwise land in the minute column.
  text.replace(text.find(record), record.size(), "'    260'  5  1 2001  2  0.5");
  dir.write("ST260R.001", text);
  TfrmMeteoR form;
  d.fileNames.push_back(q(dir.path() / "ST260R.001"));
  form.LoadBtnClick();
  EXPECT_EQ(d.texts(), vadogui::test::failedRead("Load MeteoR - ", "ST260R.001",
                                                 "line 12 holds 6 items where a record has 7: '    260'  5  1 2001  2  0.5"));
  EXPECT_EQ(Cells(form.Datastringgrid, TfrmMeteoR::Rain, 2), "5.0");
  EXPECT_EQ(Cells(form.Datastringgrid, TfrmMeteoR::Station, 3), "");
  // A refused load doesn't take over the file name.
  EXPECT_EQ(form.windowTitle(), "Detailed rainfall data - untitled");
}

// A station without quotes is read as a word; more data lines than rows:
// the first 399 are read and an error box says so.
TEST(FormMeteoR, LoadOfUnquotedStationsAndTooManyRecords) {
  ScriptedDialogs d;
  TempDir dir;
  std::string text = "* rain\n";
  // The minute is i % 60, so record 399 has minute 39, and times repeat every 60 records.
  for (int i = 1; i <= 400; ++i) text += "260 5 1 2001 1 " + std::to_string(i % 60) + " 0.1\n";
  dir.write("long.001", text);
  TfrmMeteoR form;
  d.fileNames.push_back(q(dir.path() / "long.001"));
  form.LoadBtnClick();
  EXPECT_EQ(d.texts(), vadogui::test::failedRead("Load MeteoR - ", "long.001",
                                        "the file holds more than 399 records; the records below the 399th were "
                                        "not read"));
  EXPECT_EQ(d.shown[0].kind, vadogui::BoxKind::Error);
  EXPECT_EQ(Cells(form.Datastringgrid, TfrmMeteoR::Station, 399), "260");
  EXPECT_EQ(Cells(form.Datastringgrid, TfrmMeteoR::Minute, 399), "39");
  // 399 records of one day: the graph takes the 366 the viewer holds.
  vadogui::TfrmViewXYInput viewer;
  EXPECT_EQ(form.MakeGraph(viewer), 366);
  // Record 366 is at 1:06, so X is 60 + 6 = 66. Records with equal times each keep their own
  // point, in file order.
  EXPECT_EQ(viewer.XYData.X[366], 60 + 366 % 60);
  // The file buttons stay enabled on the help page.
  form.TabbedNotebook->setCurrentIndex(1);
  EXPECT_TRUE(form.SaveBtn->isEnabled());
}

TEST(FormMeteoR, FillAndRecordCommands) {
  ScriptedDialogs d;
  TfrmMeteoR form;
  setRow(form, 1, {"a", "5", "1", "2001", "1", "0", "1"});
  setRow(form, 2, {"b", "5", "1", "2001", "2", "0", "2"});
  // The fill column counts from 1, so 7 means grid column 6, the rain. Filling ends at the last
  // row with data: row 3 stays empty.
  form.FillSpinEdit->setValue(7);
  form.FillEdit->setText("0.0");
  form.FillBtnClick();
  EXPECT_EQ(Cells(form.Datastringgrid, 6, 2), "0.0");
  EXPECT_EQ(Cells(form.Datastringgrid, 6, 3), "");
  // Both record commands work on the current row. Deleting row 1 moves "b" up into it; inserting
  // there pushes "b" back to row 2 and leaves a blank row above.
  vadogui::SetCurrentCell(form.Datastringgrid, 0, 1);
  form.DeleteRecordBtnClick();
  EXPECT_EQ(Cells(form.Datastringgrid, 0, 1), "b");
  form.InsertRecordBtnClick();
  EXPECT_EQ(Cells(form.Datastringgrid, 0, 1), "");
  EXPECT_EQ(Cells(form.Datastringgrid, 0, 2), "b");
}
