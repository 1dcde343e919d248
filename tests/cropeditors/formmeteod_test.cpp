/*
 * Tests the editor of daily weather data, from its files to its calculations. The centre is one
 * table with a row for each day, up to 366, and eleven columns from station to reference
 * evapotranspiration. Tests fill it by Load or setRow, run a button handler, and read back cells,
 * messages or the written file. Two tests look beyond the table: one runs the model on a saved
 * file, the other calls the rain generator directly. Answers and file names for dialogs must be
 * queued before the handler that needs them.
 */
#include "cropeditors/formmeteod.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>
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
using vadogui::TfrmMeteoD;
using vadogui::test::ScriptedDialogs;

namespace {

namespace fs = std::filesystem;

const fs::path Weather = fs::path(VADO_SOURCE_DIR) / "examples" / "weather";

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

// The weather of one day into table row `row`.
void setRow(TfrmMeteoD& form, int row, const QStringList& cells) {
  // The position in the list is the column number: in MidsummerDay the 20000 at position 4 goes to
  // the radiation column. A list shorter than the table leaves the remaining cells as they were.
  for (int col = 0; col < cells.size(); ++col) SetCells(form.DataStringGrid, col, row, cells[col]);
}

QString cell(TfrmMeteoD& form, int col, int row) { return Cells(form.DataStringGrid, col, row); }

// 21 June 2001 (day 172) at 52 N: 10..22 C, 1.2 kPa, 20000 kJ/m2, 3 m/s.
const QStringList MidsummerDay = {"260", "21", "6", "2001", "20000", "10", "22", "1.2", "3", "0", "0"};

}  // namespace

// Every shipped year loads into the table and is written back byte for byte
// (the files are in the editor's layout); the caption names the file.
TEST(FormMeteoD, ShippedFilesRoundTrip) {
  ScriptedDialogs d;
  TempDir dir;
  TfrmMeteoD form;
  EXPECT_EQ(form.windowTitle(), "Daily weather data - untitled");
  // Load keeps the settings of the calculations.
  form.edtLatitude->setText("52.1");
  form.cmbxETRef->setCurrentIndex(2);
  // Counts the files tried, so the check after the loop fails if the directory is empty. Its
  // figure of 30 has to change when a weather year is added or removed.
  int files = 0;
  for (const auto& e : fs::directory_iterator(Weather)) {
    if (e.path().extension() == ".md") continue;
    ++files;
    d.fileNames.push_back(q(e.path()));
    form.LoadBtnClick();
    const std::string name = e.path().filename().string();
    ASSERT_EQ(form.windowTitle().toStdString(), "Daily weather data - " + name);
    ASSERT_TRUE(form.saveFile(q(dir.path() / name)));
    // Opened as binary so that line ends reach the comparison unchanged.
    std::ifstream in(e.path(), std::ios::binary);
    const std::string original(std::istreambuf_iterator<char>(in), {});
    ASSERT_EQ(dir.read(name), original) << name;
  }
  EXPECT_EQ(files, 30);
  EXPECT_EQ(form.edtLatitude->text(), "52.1");
  EXPECT_EQ(form.cmbxETRef->currentIndex(), 2);
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("\n").toStdString();
  // A leap year fills all 366 rows.
  d.fileNames.push_back(q(Weather / "ST260.992"));
  form.LoadBtnClick();
  // The leading blanks of the station name belong to the value; without them the file could not be
  // written back byte for byte. Row 366 is 31 December.
  EXPECT_EQ(cell(form, 0, 366), "    260");
  EXPECT_EQ(cell(form, 1, 366), "31");
  EXPECT_EQ(form.ComMemo->toPlainText().split('\n').size(), 5);
}

// Records are the rows from row 1 while all eleven cells are filled; an
// unquoted station is written quoted; notes come first.
TEST(FormMeteoD, WriterLayoutStopsAtTheFirstIncompleteRow) {
  ScriptedDialogs d;
  TempDir dir;
  TfrmMeteoD form;
  form.ComMemo->setPlainText("first note\nsecond");
  // NrToDa turns the row number into month and day of 2001, a year of 365 days, and returns them
  // through its last two arguments.
  for (int row = 1; row <= 365; ++row) {
    int month, day;
    vadogui::NrToDa(2001, row, month, day);
    setRow(form, row, {"De Bilt", QString::number(day), QString::number(month), "2001", "1234.5", "-1.5", "10.0",
                       "0.9", "2.5", "0.0", "0.3"});
  }
  // One empty cell in row 200 ends the file after 199 records. Day 199 is 18 July, since June ends
  // on day 181, so 18 July must be found below and 19 July must not.
  SetCells(form.DataStringGrid, TfrmMeteoD::ETRef, 200, "");
  ASSERT_TRUE(form.saveFile(q(dir.path() / "DB.001")));
  const std::string text = dir.read("DB.001");
  const std::string star(80, '*');
  const std::string head = star + "\n* Filename: DB.001\n* Contents: VADO 2.0 - daily meteo-data of weather station\n" +
                           star + "\n*cfirst note\n*csecond\n" + star +
                           "\n*Station  DD MM YYYY Rad     TMin  TMax  Hum   Wind  Rain  ETref\n"
                           "*         nr nr nr   kJ/m2   C     C     kPa   m/s   mm    mm   \n" +
                           star + "\n";
  ASSERT_EQ(text.substr(0, head.size()), head);
  const std::string records = text.substr(head.size());
  EXPECT_EQ(records.substr(0, records.find('\n')), "'De Bilt'  1  1 2001  1234.5  -1.5  10.0   0.9   2.5   0.0   0.3");
  EXPECT_EQ(std::count(records.begin(), records.end(), '\n'), 199);
  EXPECT_NE(records.find("'De Bilt' 18  7 2001"), std::string::npos);
  EXPECT_EQ(records.find("'De Bilt' 19  7 2001"), std::string::npos);
  // Saving again keeps the first version as the backup.
  form.SaveBtnClick();
  // The backup takes the place of the extension: DB.001 becomes DB.BAK.
  EXPECT_TRUE(dir.exists("DB.BAK"));
}

// The model reads a weather file the editor wrote: the shipped 2001 with
// the reference evapotranspiration computed by Makkink, which the model
// takes from the file.
TEST(FormMeteoD, TheModelRunsOnAWrittenFile) {
  ScriptedDialogs d;
  TempDir dir;
  const fs::path examples = fs::path(VADO_SOURCE_DIR) / "examples";
  // The example is copied because the model runs inside the directory and leaves its own files
  // there; the source tree stays as it is.
  for (const auto& e : fs::directory_iterator(examples / "debilt")) fs::copy_file(e.path(), dir.path() / e.path().filename());
  // QString::replace does nothing when it cannot find the text. If the blanks in VADO.KEY change,
  // the run keeps its old end date and switch without a message from here.
  QString key = QString::fromStdString(dir.read("VADO.KEY"));
  key.replace("ESRUN   = 31 12 2005", "ESRUN   = 31 12 2001");
  key.replace("SWETR   = 0", "SWETR   = 1");
  dir.write("VADO.KEY", key.toStdString());

  TfrmMeteoD form;
  d.fileNames.push_back(q(Weather / "ST260.001"));
  form.LoadBtnClick();
  form.edtLatitude->setText("52.1");
  form.cmbxETRef->setCurrentIndex(2);
  form.btnExecETrefClick();
  ASSERT_TRUE(d.shown.empty()) << d.texts().join("\n").toStdString();
  EXPECT_NE(cell(form, TfrmMeteoD::ETRef, 172), "");
  // Saved under the name of the shipped year, in the directory where the model will run.
  ASSERT_TRUE(form.saveFile(q(dir.path() / "ST260.001")));

  // The shell changes to the directory first, so the model finds its input there. Quotes keep
  // paths with blanks in one piece, and the output goes to a file that is printed if the run
  // fails.
  const std::string command = "cd '" + dir.path().string() + "' && '" + VADO_BINARY + "' > console.txt 2>&1";
  const int status = std::system(command.c_str());
  // WEXITSTATUS has a meaning only if the process ended by itself, so that is asserted before the
  // status is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 99) << dir.read("console.txt") << dir.read("VADO207d.LOG");
  EXPECT_TRUE(dir.exists("SUC.CEX"));
}

// A file with more data lines than the table has rows: the first 366 are
// read and a plain message says so.
TEST(FormMeteoD, LoadOfMoreThan366RecordsTellsWhatWasLeftOut) {
  ScriptedDialogs d;
  TempDir dir;
  std::string text = "*c note\n";
  // The record number goes into the last column, so row 366 must show 366. Record 367 is the one
  // that does not fit.
  for (int i = 1; i <= 367; ++i) text += "st 1 1 2001 1 1 1 1 1 1 " + std::to_string(i) + "\n";
  dir.write("long.001", text);
  TfrmMeteoD form;
  d.fileNames.push_back(q(dir.path() / "long.001"));
  form.LoadBtnClick();
  const QString message = "the file holds more than 366 records; the records below the 366th were not read";
  ASSERT_EQ(d.shown.size(), 2u);
  EXPECT_EQ(d.shown[0].kind, vadogui::BoxKind::Information);
  EXPECT_EQ(d.texts(), vadogui::test::failedRead("Load MeteoD - ", "long.001", message));
  // The form stays untitled although the table has been filled with the first 366 records, and the
  // note has lost its *c but kept the blank after it.
  EXPECT_EQ(form.windowTitle(), "Daily weather data - untitled");
  EXPECT_EQ(cell(form, TfrmMeteoD::ETRef, 366), "366");
  EXPECT_EQ(cell(form, TfrmMeteoD::Station, 1), "st");
  EXPECT_EQ(form.ComMemo->toPlainText(), " note");

  // A file that cannot be opened: the platform's file error, an untitled form.
  d.fileNames.push_back(q(dir.path() / "missing.001"));
  form.LoadBtnClick();
  EXPECT_EQ(d.shown.back().kind, vadogui::BoxKind::Error);
  EXPECT_TRUE(d.shown.back().text.startsWith("Cannot open file"));
  EXPECT_EQ(form.windowTitle(), "Daily weather data - untitled");
}

TEST(FormMeteoD, RangeCheckSkipsMissingValuesWhereTheModelAllowsThem) {
  struct Case {
    int col;
    QString value;
    QString message;  // empty: passes
  };
  // A value of -99.9 passes for radiation but not for rain. Humidity accepts -99 as missing too,
  // while -98.5 is an ordinary maximum temperature and therefore out of range.
  const Case cases[] = {
      {TfrmMeteoD::Rad, "-99.9", ""},
      {TfrmMeteoD::Rain, "-99.9", "Precipitation amount out of range [0..1000 mm/d]"},
      {TfrmMeteoD::Day, "32", "Day value out of range [1..31]"},
      {TfrmMeteoD::Month, "13", "Month value out of range: [1..12]"},
      {TfrmMeteoD::Year, "3001", "Year value out of range [0..3000]"},
      {TfrmMeteoD::Rad, "5000001", "Radiation out of range [0..5.E6]"},
      {TfrmMeteoD::TMin, "36", "Minimum temperature value out of range [-50..35]"},
      {TfrmMeteoD::TMax, "-98.5", "Maximum temperature value out of range [-30..60]"},
      {TfrmMeteoD::Hum, "-99", ""},
      {TfrmMeteoD::Hum, "10.5", "Humidity value out of range [0..10 kPa]"},
      {TfrmMeteoD::Wind, "51", "Windspeed value out of range [0..50 m/s]"},
      {TfrmMeteoD::ETRef, "-1", "ETRef value out of range [0..100]"},
  };
  for (const Case& c : cases) {
    ScriptedDialogs d;
    TfrmMeteoD form;
    setRow(form, 1, MidsummerDay);
    // Row 1 stays valid and only row 2 is changed, so finding row 2 selected afterwards shows that
    // the check moved there.
    setRow(form, 2, MidsummerDay);
    SetCells(form.DataStringGrid, c.col, 2, c.value);
    form.RCheckBtnClick();
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, c.message.isEmpty() ? "Ranges OK!" : c.message) << c.col << " " << c.value.toStdString();
    if (!c.message.isEmpty()) {
      EXPECT_EQ(vadogui::ErrMsg, c.message);
      EXPECT_EQ(vadogui::CurrentRow(form.DataStringGrid), 2);
    }
  }
  // Then the edits, each on its page.
  ScriptedDialogs d;
  TfrmMeteoD form;
  form.edtRadLat->setText("91");
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts().join("|"), "Value out of range: [-90..90]");
  EXPECT_EQ(form.TabbedNotebook->currentIndex(), 2);
  // The latitude is corrected before the altitude is broken, so only one edit is wrong when the
  // check runs again.
  form.edtRadLat->setText("52");
  form.edtAltitude->setText("3001");
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Value out of range: [-400..3000]");
}

TEST(FormMeteoD, FillCopyAndRecordCommands) {
  ScriptedDialogs d;
  TfrmMeteoD form;
  // The spin box counts columns from 1, the table from 0: 11 stands for column 10, the reference
  // evapotranspiration.
  form.FillSpinEdit->setValue(11);
  form.FillEdit->setText("0");
  // With the box unchecked only cells that already hold something are filled. The column is empty,
  // so nothing may change.
  form.FillBtnClick();
  EXPECT_EQ(cell(form, TfrmMeteoD::ETRef, 1), "");
  form.IncludeCheckBox->setChecked(true);
  form.FillBtnClick();
  EXPECT_EQ(cell(form, TfrmMeteoD::ETRef, 1), "0");
  EXPECT_EQ(cell(form, TfrmMeteoD::ETRef, 366), "0");
  // Unchecked: only the filled cells from row 1 on.
  form.FillSpinEdit->setValue(1);
  // Row 3 is left empty. Filling stops at this gap, so row 4 keeps its x although it is not empty.
  for (int row : {1, 2, 4}) SetCells(form.DataStringGrid, 0, row, "x");
  form.IncludeCheckBox->setChecked(false);
  form.FillEdit->setText("260");
  form.FillBtnClick();
  EXPECT_EQ(QStringList({cell(form, 0, 1), cell(form, 0, 2), cell(form, 0, 3), cell(form, 0, 4)}).join(","),
            "260,260,,x");

  form.FromSpinEdit->setValue(1);
  form.ToSpinEdit->setValue(2);
  // Copies column 1 of the spin box to column 2, which are table columns 0 and 1. Unlike filling,
  // copying goes on past the empty row 3 and brings the x of row 4 along.
  form.CopyBtnClick();
  EXPECT_EQ(cell(form, 1, 2), "260");
  EXPECT_EQ(cell(form, 1, 3), "");
  EXPECT_EQ(cell(form, 1, 4), "x");

  vadogui::SetCurrentCell(form.DataStringGrid, 0, 2);
  // Inserting at the current row pushes 260 from row 2 to row 3; deleting the same row afterwards
  // must bring it back.
  form.InsertRecordBtnClick();
  EXPECT_EQ(cell(form, 0, 2), "");
  EXPECT_EQ(cell(form, 0, 3), "260");
  form.DeleteRecordBtnClick();
  EXPECT_EQ(cell(form, 0, 2), "260");
}

TEST(FormMeteoD, GraphOfAColumn) {
  ScriptedDialogs d;
  TfrmMeteoD form;
  form.DisplaySpinEdit->setValue(10);
  form.DisplayBtnClick();
  EXPECT_EQ(d.texts().join("|"), "No data defined");

  // The rain is 1.5, 3 and 4.5 mm, so the cumulative curve ends at 9. The value in row 5 lies
  // behind an empty row and must not become a point.
  for (int row = 1; row <= 3; ++row) SetCells(form.DataStringGrid, TfrmMeteoD::Rain, row, QString::number(row * 1.5));
  SetCells(form.DataStringGrid, TfrmMeteoD::Rain, 5, "9");
  form.chckbxCumulative->setChecked(true);
  vadogui::TfrmViewXYInput viewer;
  ASSERT_EQ(form.MakeGraph(viewer), 3);
  EXPECT_EQ(viewer.XYData.X[3], 3);
  EXPECT_EQ(viewer.XYData.Y[3], 9);
  EXPECT_EQ(viewer.ChartTitle, "Rainfall");
  EXPECT_EQ(viewer.XTitle, "daynumber");
  EXPECT_EQ(viewer.YTitle, "cumulative rainfall [mm]");
  EXPECT_EQ(viewer.YIncrement, 0);

  SetCells(form.DataStringGrid, TfrmMeteoD::Hum, 1, "0.8");
  form.DisplaySpinEdit->setValue(8);
  form.chckbxCumulative->setChecked(false);
  // The viewer is used a second time, so titles and increment have to be set anew by each call;
  // the rain graph left an increment of 0.
  ASSERT_EQ(form.MakeGraph(viewer), 1);
  EXPECT_EQ(viewer.ChartTitle, "Air humidity");
  EXPECT_EQ(viewer.YTitle, "air humidity [kPa]");
  EXPECT_EQ(viewer.YIncrement, 0.2);
  EXPECT_DOUBLE_EQ(viewer.XYData.Y[1], 0.8);
}

// Each method on the midsummer day of the calculations' own tests, to one
// decimal; the rows above a failing row keep their new values.
TEST(FormMeteoD, ReferenceEvapotranspirationByFiveMethods) {
  // The position is the index in the method box; index 2 is Makkink. The failure cases further
  // down use the same values for the rows that do get calculated.
  const char* expected[] = {"4.1", "4.0", "3.4", "4.7", "3.6"};
  for (int method = 0; method < 5; ++method) {
    ScriptedDialogs d;
    TfrmMeteoD form;
    setRow(form, 1, MidsummerDay);
    form.edtLatitude->setText("52");
    form.edtAltitude->setText("10");
    form.cmbxETRef->setCurrentIndex(method);
    form.btnExecETrefClick();
    EXPECT_TRUE(d.shown.empty()) << d.texts().join("|").toStdString();
    EXPECT_EQ(cell(form, TfrmMeteoD::ETRef, 1), expected[method]) << method;
    // The altitude is asked only where the method needs it.
    EXPECT_EQ(form.edtAltitude->isHidden(), method >= 2);
  }

  struct Failure {
    int method;
    int col;
    QString value;
    QString latitude;
    QString message;
  };
  // The same missing humidity stops method 0 and is ignored by method 3, which does not use it. An
  // empty wind cell is refused even by method 2, and 31 June is no date. The last case fails in
  // the calculation itself, not in a check of the input.
  const Failure failures[] = {
      {0, TfrmMeteoD::Wind, "0", "52", "Floating point division by zero"},
      {0, TfrmMeteoD::Hum, "-99.9", "52", "Missing value found on : 22/6"},
      {3, TfrmMeteoD::Hum, "-99.9", "52", ""},
      {3, TfrmMeteoD::TMin, "-99.9", "52", "Missing value found on : 22/6"},
      {2, TfrmMeteoD::Day, "31", "52", "Invalid numeric value found : 31/6"},
      {2, TfrmMeteoD::Wind, "", "52", "Invalid numeric value found : 22/6"},
      {0, TfrmMeteoD::Wind, "3", "", "No valid input for Latitude or Altitude"},
      {4, TfrmMeteoD::Wind, "3", "x", "No valid input for Latitude"},
      // No sunset at 80 N in June.
      {3, TfrmMeteoD::Wind, "3", "80", "Invalid floating point operation"},
  };
  for (const Failure& f : failures) {
    ScriptedDialogs d;
    TfrmMeteoD form;
    setRow(form, 1, MidsummerDay);
    QStringList second = MidsummerDay;
    // The 22nd marks the second row, so a message with 22/6 can only mean that row.
    second[1] = "22";
    setRow(form, 2, second);
    setRow(form, 3, MidsummerDay);
    SetCells(form.DataStringGrid, f.col, 2, f.value);
    form.edtLatitude->setText(f.latitude);
    form.edtAltitude->setText("10");
    form.cmbxETRef->setCurrentIndex(f.method);
    form.btnExecETrefClick();
    SCOPED_TRACE(f.message.toStdString());
    // An empty message means that the run must go through to row 3 in spite of the missing value
    // in row 2.
    if (f.message.isEmpty()) {
      EXPECT_TRUE(d.shown.empty());
      EXPECT_EQ(cell(form, TfrmMeteoD::ETRef, 3), "4.7");
      continue;
    }
    EXPECT_EQ(d.texts().join("|"), f.message);
    EXPECT_EQ(d.shown[0].kind, vadogui::BoxKind::Error);
    // With latitude 52 the first row is finished before the second fails. Any other latitude in
    // the list fails at once, and row 1 keeps the 0 it came with, as does row 3 in every failing
    // case.
    const bool firstRowDone = f.latitude == "52";
    EXPECT_EQ(cell(form, TfrmMeteoD::ETRef, 1), firstRowDone ? QString(expected[f.method]) : "0");
    EXPECT_EQ(cell(form, TfrmMeteoD::ETRef, 3), "0");
  }
}

TEST(FormMeteoD, ColumnArithmetic) {
  ScriptedDialogs d;
  TfrmMeteoD form;
  SetCells(form.DataStringGrid, TfrmMeteoD::Rain, 1, "1.5");
  SetCells(form.DataStringGrid, TfrmMeteoD::Rain, 3, "-99.9");
  // The box lists only some of the columns, so its index is not the table's: 5 selects rain, which
  // is column 9 of the table.
  form.cmbxColumn->setCurrentIndex(5);
  form.cmbxOperation->setCurrentIndex(1);
  form.edtValue->setText("0.1");
  form.btnExecMofCClick();
  EXPECT_EQ(cell(form, TfrmMeteoD::Rain, 1), "0.15");
  EXPECT_EQ(cell(form, TfrmMeteoD::Rain, 2), "");
  // Arithmetic treats -99.9 like any other number: multiplied by 0.1 it becomes -9.99. Only empty
  // cells are passed over.
  EXPECT_EQ(cell(form, TfrmMeteoD::Rain, 3), "-9.99");
  form.cmbxOperation->setCurrentIndex(0);
  form.edtValue->setText("2");
  form.btnExecMofCClick();
  EXPECT_EQ(cell(form, TfrmMeteoD::Rain, 1), "2.15");
  EXPECT_TRUE(d.shown.empty());
}

TEST(FormMeteoD, ConversionsAskFirstAndLeaveMissingValues) {
  ScriptedDialogs d;
  TfrmMeteoD form;
  QStringList day = MidsummerDay;
  day[TfrmMeteoD::TMin] = "50";      // F
  day[TfrmMeteoD::TMax] = "295.15";  // K
  day[TfrmMeteoD::Rad] = "8";        // sunshine hours
  day[TfrmMeteoD::Wind] = "10";      // at 10 m
  day[TfrmMeteoD::Hum] = "50";       // %
  setRow(form, 1, day);
  // Every value that gets converted below is missing in this row, so each conversion has to leave
  // -99.9 alone.
  QStringList missing = {"260", "22", "6", "2001", "-99.9", "-99.9", "-99.9", "-99.9", "-99.9", "0", "0"};
  setRow(form, 2, missing);

  // This No answers only the first question. The later conversions find no answer queued and go
  // ahead.
  d.answers.push_back(vadogui::Answer::No);
  form.btnExecTMNClick();
  EXPECT_EQ(d.texts().join("|"), "This action will irreversibly destroy your data.\n\nDo you want to continue?");
  EXPECT_EQ(cell(form, TfrmMeteoD::TMin, 1), "50");

  // 50 F is (50 - 32) * 5 / 9 = 10 C, and 295.15 K is 22 C.
  form.btnExecTMNClick();
  form.cmbxConvTMX->setCurrentIndex(1);
  form.ExecTMXClick();
  EXPECT_EQ(cell(form, TfrmMeteoD::TMin, 1), "10.0");
  EXPECT_EQ(cell(form, TfrmMeteoD::TMax, 1), "22.0");
  // Relative humidity 50 % at a mean of 16 C.
  form.cmbxConvHUM->setCurrentIndex(1);
  // Must follow the temperature conversions, since the mean of 16 C comes from the cells with 10
  // and 22. The saturated pressure there is about 1.82 kPa, and half of it is written as 0.9.
  form.btnExecHUMClick();
  EXPECT_EQ(cell(form, TfrmMeteoD::Hum, 1), QString::number(0.5 * 0.611 * std::exp(17.4 * 16 / 255), 'f', 1));
  EXPECT_EQ(cell(form, TfrmMeteoD::Hum, 2), "-99.9");
  // 10 m/s at 10 m: 4.87 / ln(672.58) = 0.748.
  form.edtConvWIN->setText("10");
  form.btnExecConvHeightClick();
  EXPECT_EQ(cell(form, TfrmMeteoD::Wind, 1), "7.5");
  // 8 sunshine hours on 21 June at 52 N.
  form.cmbxConvRAD->setCurrentIndex(6);
  EXPECT_FALSE(form.edtRadLat->isHidden());
  form.edtRadLat->setText("52");
  form.btnExecRadClick();
  // Only the first four characters are compared, which leaves the last digits of this longer
  // calculation open.
  EXPECT_EQ(cell(form, TfrmMeteoD::Rad, 1).left(4), "2008");
  for (int col = TfrmMeteoD::Rad; col <= TfrmMeteoD::Wind; ++col) EXPECT_EQ(cell(form, col, 2), "-99.9") << col;
  // One question for the refused conversion and one for each of the five that were carried out.
  EXPECT_EQ(d.shown.size(), 6u);
  for (const auto& s : d.shown) EXPECT_EQ(s.kind, vadogui::BoxKind::Confirmation);
}

TEST(FormMeteoD, ConversionFactors) {
  struct Case {
    const char* button;
    // A pointer to a member, because the cases are listed before any form exists; it is applied to
    // the new form of each case.
    QComboBox* TfrmMeteoD::*unitBox;
    int unit;
    int col;
    QString from;
    QString to;
  };
  // Each case fixes one factor: 100 in radiation unit 0 gives 8640.0, which is times 86.4, and a
  // wind of 36 in unit 0 gives 10.0, which is divided by 3.6. Units 7 and 8 describe the same day
  // in two ways and must agree on 20424.9.
  const Case cases[] = {
      {"btnExecRad", &TfrmMeteoD::cmbxConvRAD, 0, TfrmMeteoD::Rad, "100", "8640.0"},
      {"btnExecRad", &TfrmMeteoD::cmbxConvRAD, 1, TfrmMeteoD::Rad, "1E10", "10000.0"},
      {"btnExecRad", &TfrmMeteoD::cmbxConvRAD, 2, TfrmMeteoD::Rad, "100", "4184.0"},
      {"btnExecRad", &TfrmMeteoD::cmbxConvRAD, 3, TfrmMeteoD::Rad, "10", "10041.4"},
      {"btnExecRad", &TfrmMeteoD::cmbxConvRAD, 8, TfrmMeteoD::Rad, "4", "20424.9"},
      {"btnExecRad", &TfrmMeteoD::cmbxConvRAD, 7, TfrmMeteoD::Rad, "0.5", "20424.9"},
      {"btnExecHUM", &TfrmMeteoD::cmbxConvHUM, 0, TfrmMeteoD::Hum, "12.3", "1.23"},
      {"btnExecWin", &TfrmMeteoD::cmbxConvWin, 0, TfrmMeteoD::Wind, "36", "10.0"},
      {"btnExecWin", &TfrmMeteoD::cmbxConvWin, 1, TfrmMeteoD::Wind, "10", "4.5"},
      {"btnExecWin", &TfrmMeteoD::cmbxConvWin, 2, TfrmMeteoD::Wind, "864", "10.0"},
      {"btnExecWin", &TfrmMeteoD::cmbxConvWin, 3, TfrmMeteoD::Wind, "100", "1.9"},
  };
  for (const Case& c : cases) {
    ScriptedDialogs d;
    TfrmMeteoD form;
    setRow(form, 1, MidsummerDay);
    SetCells(form.DataStringGrid, c.col, 1, c.from);
    (form.*c.unitBox)->setCurrentIndex(c.unit);
    form.edtRadLat->setText("52");
    // Clicks the real button, found by its object name, so the connection from button to handler
    // is tested along with the factor.
    form.findChild<QPushButton*>(c.button)->click();
    EXPECT_EQ(cell(form, c.col, 1), c.to) << c.button << " " << c.unit;
    EXPECT_EQ(d.shown.size(), 1u);
  }
  // An observation height without a logarithm stops with the platform's error.
  ScriptedDialogs d;
  TfrmMeteoD form;
  setRow(form, 1, MidsummerDay);
  form.edtConvWIN->setText("0");
  form.btnExecConvHeightClick();
  // The confirmation comes first, so the error is the last text. The wind of 3 m/s has to survive
  // the failed conversion.
  EXPECT_EQ(d.texts().last(), "Invalid floating point operation");
  EXPECT_EQ(cell(form, TfrmMeteoD::Wind, 1), "3");
  // The latitude is asked for the last three radiation units only.
  form.cmbxConvRAD->setCurrentIndex(5);
  EXPECT_TRUE(form.edtRadLat->isHidden());
}

TEST(FormMeteoD, PagesOtherThanTheTableDisableTheFileButtons) {
  ScriptedDialogs d;
  TfrmMeteoD form;
  EXPECT_EQ(form.TabbedNotebook->count(), 4);
  EXPECT_EQ(form.TabbedNotebook->tabText(3), "Help");
  // The file buttons follow the page: away from the table they are disabled and only Exit is
  // expected to work, and going back to page 0 enables them again.
  form.TabbedNotebook->setCurrentIndex(1);
  EXPECT_FALSE(form.SaveBtn->isEnabled());
  EXPECT_FALSE(form.RCheckBtn->isEnabled());
  EXPECT_TRUE(form.ExitBtn->isEnabled());
  form.TabbedNotebook->setCurrentIndex(0);
  EXPECT_TRUE(form.LoadBtn->isEnabled());
}

// ------------------------------------------------------------ rain generator

TEST(FormMeteoD, ShowPresentSumsTheMonths) {
  ScriptedDialogs d;
  TfrmMeteoD form;
  setRow(form, 1, {"s", "1", "1", "2001", "1", "1", "1", "1", "1", "2.4", "0"});
  setRow(form, 2, {"s", "2", "1", "2001", "1", "1", "1", "1", "1", "0", "0"});
  setRow(form, 3, {"s", "1", "2", "2001", "1", "1", "1", "1", "1", "3.7", "0"});
  // No month has the number 13, so these 5 mm must not turn up anywhere; December is checked below
  // and stays at 0.
  setRow(form, 4, {"s", "1", "13", "2001", "1", "1", "1", "1", "1", "5", "0"});
  // A January day after the February one: the sums go by the month in each row, not by blocks of
  // rows. January gets 2.4 + 0 + 0.4 = 2.8, shown as 3, and two rain days, because a day with 0 mm
  // does not count.
  setRow(form, 5, {"s", "3", "1", "2001", "1", "1", "1", "1", "1", "0.4", "0"});
  form.btnLoadRainGenClick();
  EXPECT_EQ(Cells(form.strngrdRainGen, 1, 1), "3");
  EXPECT_EQ(Cells(form.strngrdRainGen, 1, 2), "2");
  EXPECT_EQ(Cells(form.strngrdRainGen, 2, 1), "4");
  EXPECT_EQ(Cells(form.strngrdRainGen, 2, 2), "1");
  EXPECT_EQ(Cells(form.strngrdRainGen, 12, 1), "0");
  EXPECT_EQ(Cells(form.strngrdRainGen, 0, 1), "rain [mm]");
  EXPECT_EQ(Cells(form.strngrdRainGen, 5, 0), "May");
  form.btnClearRainGenClick();
  EXPECT_EQ(Cells(form.strngrdRainGen, 1, 1), "");
  EXPECT_EQ(Cells(form.strngrdRainGen, 0, 2), "raindays");
}

// 60 mm on 10 rain days in April: every month drawn has exactly 10 wet days
// adding up to 60 mm; the wet days fall anywhere with the same chance 1/3;
// the amounts are k = 10 gamma amounts of shape a = 0.68 scaled to their sum,
// whose coefficient of variation is sqrt((k - 1) / (k a + 1)) = 1.07, where
// exponential amounts (a = 1) would give 0.90.
TEST(FormMeteoD, GeneratedRainHasTheRainDaysAndTheTotal) {
  // Indexed by month number from 1 to 12, so element 0 is unused.
  std::array<int, 13> total{}, rainDays{};
  total[4] = 60;
  rainDays[4] = 10;
  const int april = vadogui::DaToNr(2001, 4, 1);
  std::array<int, 30> wetOnDay{};
  double sum = 0, sumSquares = 0;
  int amounts = 0;
  const int months = 2000;
  // Fixed seeds make the 2000 months the same in each run, so the tolerances below cannot fail by
  // chance on one run and pass on the next.
  for (std::uint32_t seed = 1; seed <= months; ++seed) {
    const auto R = TfrmMeteoD::GenerateRainfall(2001, 4, 4, total, rainDays, seed);
    int wet = 0;
    double month = 0;
    for (int d = 0; d < 30; ++d) {
      const double r = R[april + d];
      if (r > 0) {
        ++wet;
        ++wetOnDay[d];
        sum += r;
        sumSquares += r * r;
        ++amounts;
      }
      month += r;
    }
    ASSERT_EQ(wet, 10) << seed;
    ASSERT_NEAR(month, 60, 1e-9);
    // The days on both sides, 31 March and 1 May, must stay dry when only April is asked for.
    ASSERT_EQ(R[april - 1], 0);
    ASSERT_EQ(R[april + 30], 0);
  }
  // A day should be wet in about 667 of the 2000 months. The tolerance of 0.05 is nearly five
  // times the standard error of 0.0105.
  for (int d = 0; d < 30; ++d) EXPECT_NEAR(wetOnDay[d] / double(months), 1.0 / 3, 0.05) << d;
  // The total is fixed at 60 mm on 10 days, so the mean is 6 mm whatever the seed; only the spread
  // tells about the distribution.
  const double mean = sum / amounts;
  const double cv = std::sqrt(sumSquares / amounts - mean * mean) / mean;
  const double alpha = 6 / (1.83 * 6 - 2.16);
  EXPECT_NEAR(alpha, 0.680, 0.0005);
  // With a = 0.680 this is sqrt(9 / 7.8) = 1.07. The next line rules out the exponential case of
  // 0.90 on its own.
  EXPECT_NEAR(cv, std::sqrt(9 / (10 * alpha + 1)), 0.04);
  EXPECT_GT(cv, 1.0);
}

TEST(FormMeteoD, GeneratorInTheTable) {
  ScriptedDialogs d;
  TfrmMeteoD form;
  form.RainGenSeed = 7;
  SetCells(form.DataStringGrid, TfrmMeteoD::Year, 1, "2001");
  // Rows 90 and 152 are 31 March and 1 June, the neighbours of the two generated months. Their
  // text shows whether writing stays within April and May.
  SetCells(form.DataStringGrid, TfrmMeteoD::Rain, 90, "keep");
  SetCells(form.DataStringGrid, TfrmMeteoD::Rain, 152, "keep");
  for (int m = 1; m <= 12; ++m) {
    SetCells(form.strngrdRainGen, m, 1, "60");
    SetCells(form.strngrdRainGen, m, 2, "10");
  }
  // 10 mm on 10 days is too little a day for the distribution: May stays dry.
  SetCells(form.strngrdRainGen, 5, 1, "10");
  // The month boxes count from 0, so 3 is April and 4 is May, while the columns of the rain table
  // use the month numbers themselves.
  form.cmbxFirstMonth->setCurrentIndex(3);
  form.cmbxLastMonth->setCurrentIndex(4);
  form.btnExecRainGenClick();
  EXPECT_TRUE(d.shown.empty());
  double april = 0;
  int wet = 0;
  for (int row = 91; row <= 120; ++row) {
    april += vadogui::StrToFloat(cell(form, TfrmMeteoD::Rain, row));
    if (cell(form, TfrmMeteoD::Rain, row) != "0.0") ++wet;
  }
  // The cells are rounded to one decimal, at most 0.05 mm off each, which adds up to 0.5 mm over
  // ten wet days.
  EXPECT_NEAR(april, 60, 0.5);
  // Not exactly 10, because a very small amount is rounded to 0.0 and then looks like a dry day.
  EXPECT_LE(wet, 10);
  // The shape formula of the test above, x / (1.83 x - 2.16), has no positive result for a mean of
  // 1 mm a day: the denominator is -0.33.
  for (int row = 121; row <= 151; ++row) EXPECT_EQ(cell(form, TfrmMeteoD::Rain, row), "0.0");
  EXPECT_EQ(cell(form, TfrmMeteoD::Rain, 90), "keep");
  EXPECT_EQ(cell(form, TfrmMeteoD::Rain, 152), "keep");

  // Rain days that April cannot hold, or a cell that is not an integer:
  // a message and nothing written.
  for (const char* bad : {"31", "-1", "x"}) {
    SetCells(form.strngrdRainGen, 4, 2, bad);
    // Row 91 is 1 April, the first cell a run would overwrite, so the mark in it shows whether
    // anything was written.
    SetCells(form.DataStringGrid, TfrmMeteoD::Rain, 91, "keep");
    form.btnExecRainGenClick();
    EXPECT_EQ(d.shown.back().kind, vadogui::BoxKind::Information);
    EXPECT_EQ(cell(form, TfrmMeteoD::Rain, 91), "keep");
  }
  // The first text belongs to the 31, one more than the 30 days of April.
  EXPECT_EQ(d.texts()[0], "Raindays of Apr out of range [0..30]");
  // A last month before the first: nothing generated.
  SetCells(form.strngrdRainGen, 4, 2, "10");
  form.cmbxFirstMonth->setCurrentIndex(4);
  form.cmbxLastMonth->setCurrentIndex(3);
  // The rain days are valid again, so the reversed months alone must stop the run, and without a
  // message: the count of dialogs may not rise.
  const auto before = d.shown.size();
  form.btnExecRainGenClick();
  EXPECT_EQ(cell(form, TfrmMeteoD::Rain, 91), "keep");
  EXPECT_EQ(d.shown.size(), before);
}
