// The soil hydraulic editor: reading, the written layout, range checks, the
// built-in series, the pedotransfer page, the conversion to a table and the
// curve window.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>
#include <qcustomplot.h>

#include "common/tempdir.h"
#include "guicommon/partlyread.h"
#include "guicommon/scripteddialogs.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"
#include "soileditors/formsoilgraphs.h"
#include "soileditors/formsol.h"
#include "soileditors/soilrun.h"

using namespace vadogui;
using vadogui::test::ScriptedDialogs;

namespace {

// VADO_SOURCE_DIR has to be a string literal, because it is joined to the literal after it at
// compile time.
const QString Example = QStringLiteral(VADO_SOURCE_DIR "/examples/debilt/TOPSOIL.SOL");

std::string rule() { return std::string(85, '*') + "\n"; }

// Fills up with trailing blanks to n characters. A longer text comes back whole, never cut;
// without the comparison the unsigned n - s.size() would wrap round and ask for an enormous
// string.
std::string pad(const std::string& s, size_t n) { return s + std::string(n > s.size() ? n - s.size() : 0, ' '); }

// The file the editor writes, with the given method, table rows and the
// seven parameter texts right-aligned in 10 (no COFGEN8 line when its text
// is empty).
std::string solFile(const std::string& name, const std::string& notes, int swphys, const std::string& rows,
                    const std::string cofgen[7]) {
  // The notes stand between two separators and must bring their own "*c" marks and line ends.
  // Empty notes leave the two separators directly under each other. The name goes in without its
  // directory.
  std::string s = rule() + "* Filename: " + name + "\n" + "* Contents: VADO 2.0 - Soil hydraulic functions \n" +
                  rule() + notes + rule();
  s += "\n" + rule() + pad("* Section 1: Method", 72) + "\n*\n";
  s += "  SWPHYS = " + std::to_string(swphys) + " ! Switch, method to describe soil hydraulic functions\n";
  s += pad("*              0 = Table", 44) + "\n";
  s += pad("*              1 = Analytical function of Mualem - Van Genuchten (1980)", 84) + "\n" + rule();
  s += "\n" + rule() + pad("* Section 2: Table", 72) + "\n*\n";
  s += "* Specify pressure head [-1.E10 cm, R] and hydraulic conductivity [0..1000 cm/d, R]\n";
  s += "* as function of water content [0..1 cm3/cm3, R]; \n";
  s += "* start with the lowest water content (corresponding pressure head should be smaller  \n";
  s += pad("* than -1.0E6) and use increments of 0.01 until the saturated water content:", 146) + "\n\n";
  s += pad("* theta  H_theta       K_theta", 72) + "\n" + rows + pad("* End of table", 72) + "\n" + rule();
  s += "\n" + rule() + "* Section 3 analytical functions of Mualem - van Genuchten (1980)\n*\n";
  // The comments, the keys and the caller's cofgen array run in step by index. There is no
  // COFGEN7, so index 6 belongs to COFGEN8.
  const char* comments[] = {
      " ! Residual moisture content [0..0.4 cm3/cm3, R]",   " ! Saturated moisture content [0..0.95 cm3/cm3, R]",
      " ! Saturated hydraulic conductivity [0.01..1000 cm/d, R]",
      " ! Alpha main drying curve drying [0.0001..1 /cm, R]", " ! Exponent in hydr.cond.function [-25..25 -, R]",
      " ! Parameter n [1..5 -, R]",                          " ! Alpha main wetting curve [0.0001..1 /cm, R]"};
  const char* keys[] = {"COFGEN1", "COFGEN2", "COFGEN3", "COFGEN4", "COFGEN5", "COFGEN6", "COFGEN8"};
  for (int i = 0; i < 7; ++i) {
    std::string v = cofgen[i];
    // Only the last key disappears when it is empty. An empty value for one of the first six still
    // gives a line, with ten blanks after the equals sign.
    if (i == 6 && v.empty()) continue;
    // "0.0200" has six characters and gets four blanks before it. A text of ten or more gets none.
    s += std::string("  ") + keys[i] + " =" + std::string(v.size() < 10 ? 10 - v.size() : 0, ' ') + v + comments[i] +
         "\n";
  }
  // "* End of file " is 14 characters, so padding to 85 leaves 71 blanks, and exactly those become
  // asterisks: 14 + 71 = 85, the width of the separator.
  s += "*\n" + pad("* End of file ", 85).replace(14, 71, std::string(71, '*')) + "\n";
  return s;
}

// Takes the values in the order COFGEN1 to COFGEN6, then COFGEN8. A shorter list clears the edits
// left over, so six values also remove a wetting alpha set by an earlier step.
void setParameters(TfrmSOL& f, const QStringList& values) {
  QLineEdit* edits[] = {f.CofGen1Edit, f.CofGen2Edit, f.CofGen3Edit, f.CofGen4Edit,
                        f.CofGen5Edit, f.CofGen6Edit, f.CofGen8Edit};
  for (int i = 0; i < 7; ++i) edits[i]->setText(i < values.size() ? values[i] : QString());
}

// Counts by the water content column alone, so a row without a head still counts. The heading is
// left out: 0.03 to 0.43 in steps of 0.01 gives 41.
int filledRows(QTableWidget* grid) { return static_cast<int>(ColumnValues(grid, 0).size()); }

// The empty last text means no wetting alpha. The conversion and the curve window both use this
// set, so both tests expect the same driest head at 0.02, about -63895.676 cm.
const QStringList B1 = {"0.01", "0.43", "17.46", "0.0249", "-0.140", "1.507", ""};

TEST(FormSOL, ExampleLoadsWritesBackAndTheModelAcceptsIt) {
  ScriptedDialogs d;
  TfrmSOL f;
  ASSERT_TRUE(f.loadFile(Example));
  // The example has no COFGEN8 (no hysteresis): nothing to ask, the edit
  // stays empty.
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(f.windowTitle(), "Soil hydraulic properties - TOPSOIL.SOL");
  EXPECT_EQ(f.MethodIndex(), 1);
  // The reader formats parameters to four decimals rather than copying the words: 1.45 in the
  // short file further down also appears as 1.4500.
  EXPECT_EQ(f.CofGen1Edit->text(), "0.0200");
  EXPECT_EQ(f.CofGen3Edit->text(), "17.5000");
  EXPECT_EQ(f.CofGen6Edit->text(), "1.4500");
  EXPECT_EQ(f.CofGen8Edit->text(), "");

  TempDir dir;
  f.ComMemo->setPlainText("loamy sand\nDe Bilt");
  ASSERT_TRUE(f.saveFile(QString::fromStdString(dir.file("TOPSOIL.SOL"))));
  const std::string cofgen[7] = {"0.0200", "0.4300", "17.5000", "0.0240", "0.5000", "1.4500", ""};
  const std::string written = dir.read("TOPSOIL.SOL");
  // The comparison covers the whole file, trailing blanks included. "*c" goes directly before each
  // line of notes with no blank added, and no table rows are expected.
  EXPECT_EQ(written, solFile("TOPSOIL.SOL", "*cloamy sand\n*cDe Bilt\n", 1, "", cofgen));

  // Loaded again, the notes and values come back unchanged.
  TfrmSOL g;
  ASSERT_TRUE(g.loadFile(QString::fromStdString(dir.file("TOPSOIL.SOL"))));
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(g.ComMemo->toPlainText(), "loamy sand\nDe Bilt");
  EXPECT_EQ(g.CofGen4Edit->text(), "0.0240");
  // A file that leaves the wetting alpha empty asks nothing either; one
  // with a bad value does.
  const std::string six = "SWPHYS = 1\nCOFGEN1 = 0.02\nCOFGEN2 = 0.43\nCOFGEN3 = 17.5\nCOFGEN4 = 0.024\n"
                          "COFGEN5 = 0.5\nCOFGEN6 = 1.45\n";
  dir.write("EMPTY8.SOL", six + "  COFGEN8 =           ! wetting\n");
  ASSERT_TRUE(g.loadFile(QString::fromStdString(dir.file("EMPTY8.SOL"))));
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(g.CofGen6Edit->text(), "1.4500");
  EXPECT_EQ(g.CofGen8Edit->text(), "");
  dir.write("BAD8.SOL", six + "COFGEN8 = wet\n");
  // The result is false even though only the optional last key is bad, and the second message
  // names that key alone as not read.
  EXPECT_FALSE(g.loadFile(QString::fromStdString(dir.file("BAD8.SOL"))));
  EXPECT_EQ(d.texts(), QStringList({"RSREARI\\COFGEN8 reading error, Continue?",
                                    NotReadText("BAD8.SOL", {"RSREARI\\COFGEN8"})}));
  d.shown.clear();

  const soiltest::RunResult run = soiltest::RunExample({{"TOPSOIL.SOL", written}});
  EXPECT_EQ(run.code, 99) << run.console;
}

TEST(FormSOL, ConvertedTableIsWrittenAndTheModelAcceptsIt) {
  ScriptedDialogs d;
  TfrmSOL f;
  f.SetMethodIndex(1);
  // 0.02 and 0.43 are 2 and 43 hundredths. The first row lies one hundredth above the residual
  // content, so the rows 0.03 to 0.43 number 43 - 2 = 41.
  setParameters(f, {"0.02", "0.43", "17.5", "0.024", "0.5", "1.45", ""});
  f.btnConvertClick();
  ASSERT_EQ(f.MethodIndex(), 0);
  ASSERT_EQ(filledRows(f.TableStringGrid), 41);
  // The model wants the driest head at -1.0E6 or below.
  SetCells(f.TableStringGrid, 1, 1, "-1.0E+0007");
  TempDir dir;
  ASSERT_TRUE(f.saveFile(QString::fromStdString(dir.file("TOPSOIL.SOL"))));
  const std::string written = dir.read("TOPSOIL.SOL");
  EXPECT_NE(written.find("  SWPHYS = 0 !"), std::string::npos);
  // The water content takes 6 places, the head and the conductivity 14 each, with a blank between.
  // The 10 characters of the head get 4 blanks of filling; the conductivity has 17 characters,
  // overflows its 14 and still keeps the one blank.
  EXPECT_NE(written.find("\n  0.03     -1.0E+0007 1.063753696E-0011\n"), std::string::npos) << written;
  EXPECT_NE(written.find("\n  0.43 0.000000000E+0000 1.750000000E+0001\n"), std::string::npos);
  const soiltest::RunResult run = soiltest::RunExample({{"TOPSOIL.SOL", written}});
  EXPECT_EQ(run.code, 99) << run.console;

  // Read back: the words as written, in grid columns 0 to 2.
  TfrmSOL g;
  ASSERT_TRUE(g.loadFile(QString::fromStdString(dir.file("TOPSOIL.SOL"))));
  EXPECT_EQ(g.MethodIndex(), 0);
  EXPECT_EQ(filledRows(g.TableStringGrid), 41);
  EXPECT_EQ(Cells(g.TableStringGrid, 1, 1), "-1.0E+0007");
  EXPECT_EQ(Cells(g.TableStringGrid, 2, 41), "1.750000000E+0001");
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
}

// A lone conductivity is enough to keep a row, so row 2 is written. Row 3 has nothing and ends the
// table, and row 4 is lost although it has a water content.
TEST(FormSOL, TableRowsAreWrittenDownToTheFirstEmptyRow) {
  ScriptedDialogs d;
  TfrmSOL f;
  SetCells(f.TableStringGrid, 0, 1, "0.05");
  SetCells(f.TableStringGrid, 1, 1, "-1.0E7");
  SetCells(f.TableStringGrid, 2, 1, "1.0E-9");
  SetCells(f.TableStringGrid, 2, 2, "0.5");  // only the conductivity
  SetCells(f.TableStringGrid, 0, 4, "0.07");  // after an empty row: not written
  TempDir dir;
  ASSERT_TRUE(f.saveFile(QString::fromStdString(dir.file("T.SOL"))));
  // Row 2 has 6 + 1 + 14 + 1 = 22 blanks for the empty fields and their separators, then 11 blanks
  // and "0.5" fill the 14 of the conductivity.
  const std::string rows = "  0.05         -1.0E7         1.0E-9\n" + std::string(6 + 1 + 14 + 1, ' ') +
                           std::string(11, ' ') + "0.5\n";
  const std::string empty[7] = {"", "", "", "", "", "", ""};
  EXPECT_EQ(dir.read("T.SOL"), solFile("T.SOL", "", 0, rows, empty));
}

TEST(FormSOL, ReadingSwitchesAndTables) {
  ScriptedDialogs d;
  TempDir dir;
  // Only the "*c" line ahead of the first key becomes a note. The plain "*" line is skipped, and
  // so is the "*c" line after SWPHYS. The blank after "*c" belongs to the note, hence the leading
  // blank expected below.
  dir.write("two.sol", "*c note one\n* plain comment\nSWPHYS = 2\n*c note below data\nCOFGEN1 = 0.01\n"
                       "COFGEN2 = 0.4\nCOFGEN3 = 10\nCOFGEN4 = 0.02\nCOFGEN5 = 0.5\nCOFGEN6 = 1.3\nCOFGEN8 = 0.04\n");
  TfrmSOL f;
  ASSERT_TRUE(f.loadFile(QString::fromStdString(dir.file("two.sol"))));
  EXPECT_EQ(f.MethodIndex(), 1);  // any value but 0 is analytical
  EXPECT_EQ(f.ComMemo->toPlainText(), " note one");
  EXPECT_EQ(f.CofGen8Edit->text(), "0.0400");
  EXPECT_TRUE(d.texts().isEmpty());

  // The comment line before the first row does not end the table, and the empty line between rows
  // is skipped. The "*" line after the rows does end it, so 0.12 is not read and two rows remain.
  dir.write("tab.sol", "SWPHYS = 0\n* theta h k\n 0.10 -1e7 1e-8\n\n 0.11 -5000 0.001\n* end\n 0.12 0 1\n");
  ASSERT_TRUE(f.loadFile(QString::fromStdString(dir.file("tab.sol"))));
  EXPECT_EQ(f.MethodIndex(), 0);
  EXPECT_EQ(filledRows(f.TableStringGrid), 2);
  EXPECT_EQ(Cells(f.TableStringGrid, 1, 2), "-5000");

  // A row of two words: the question, then No stops the reading.
  dir.write("bad.sol", "SWPHYS = 0\n 0.10 -1e7 1e-8\n 0.11 -5000\n 0.12 0 1\n* end\n");
  d.answers = {Answer::No};
  EXPECT_FALSE(f.loadFile(QString::fromStdString(dir.file("bad.sol"))));
  // d.shown has not been cleared since the start of the test, so this exact list also proves that
  // reading tab.sol raised no message.
  EXPECT_EQ(d.texts(), QStringList({"ExtDatI\\Table reading error, Continue?"}) +
                           test::failedRead("ReadSOLfile - ", "bad.sol", "ExtDatI\\Table not enough items"));
  // One row, not two: the second row that tab.sol left in the grid is gone, so old rows do not
  // survive a new reading.
  EXPECT_EQ(filledRows(f.TableStringGrid), 1);

  // A 100th row is more than the grid holds.
  std::string rows = "SWPHYS = 0\n";
  for (int i = 0; i < 100; ++i) rows += " 0.5 -1 1\n";
  dir.write("long.sol", rows + "* end\n");
  d.shown.clear();
  EXPECT_FALSE(f.loadFile(QString::fromStdString(dir.file("long.sol"))));
  EXPECT_EQ(d.texts(), test::failedRead("ReadSOLfile - ", "long.sol", "Table: more than 99 rows"));
}

TEST(FormSOL, RangeChecks) {
  ScriptedDialogs d;
  TfrmSOL f;
  f.SetMethodIndex(1);
  setParameters(f, {"0.01", "0.43", "17.46", "0.0005", "-0.14", "1.5", "0.03"});
  // Leaving the edit accepts 0.0005; RCheck asks for 0.001 at least.
  f.CommonEditExit(f.CofGen4Edit);
  EXPECT_TRUE(d.texts().isEmpty());
  f.RCheckBtnClick();
  EXPECT_EQ(d.texts(), QStringList({"Value out of range: [0.001..1]"}));
  // Alpha is put right before n is spoiled, so the single message expected next can only come from
  // n.
  f.CofGen4Edit->setText("0.002");
  f.CofGen6Edit->setText("5.5");
  d.shown.clear();
  f.RCheckBtnClick();
  EXPECT_EQ(d.texts(), QStringList({"Value out of range: [1..5]"}));
  f.CofGen6Edit->setText("1.5");
  f.CofGen8Edit->setText("");  // empty passes
  d.shown.clear();
  f.RCheckBtnClick();
  EXPECT_EQ(d.texts(), QStringList({"Ranges OK!"}));

  f.SetMethodIndex(0);
  SetCells(f.TableStringGrid, 0, 5, "x");
  d.shown.clear();
  f.TableStringGridExit();
  EXPECT_EQ(d.texts(), QStringList({"Non-numerical character encountered"}));
  SetCells(f.TableStringGrid, 0, 5, "");
  struct Case {
    int col;
    QString bad;
    QString message;
  };
  const Case cases[] = {{0, "1.5", "Theta out of range [0..1]"},
                        {1, "5", "Pressure head (cm) out of range: [-1.E10..0]"},
                        {2, "0", "Hydraulic conductivity out of range [1.E-15..1000]"}};
  for (const Case& c : cases) {
    SetCells(f.TableStringGrid, 0, 1, "0.3");
    SetCells(f.TableStringGrid, 1, 1, "-10");
    SetCells(f.TableStringGrid, 2, 1, "1");
    // The bad cell stands in row 3, below an empty row 2, and the rest of its own row is empty.
    // The check must therefore pass empty cells, go on beyond them and select the row at fault.
    SetCells(f.TableStringGrid, c.col, 3, c.bad);
    d.shown.clear();
    f.RCheckBtnClick();
    EXPECT_EQ(d.texts(), QStringList({c.message}));
    EXPECT_EQ(ErrMsg, c.message);
    EXPECT_EQ(CurrentRow(f.TableStringGrid), 3);
    SetCells(f.TableStringGrid, c.col, 3, "");
  }
  d.shown.clear();
  f.RCheckBtnClick();
  EXPECT_EQ(d.texts(), QStringList({"Ranges OK!"}));
}

TEST(FormSOL, SeriesApplyCopiesTexts) {
  ScriptedDialogs d;
  TfrmSOL f;
  f.SetMethodIndex(1);
  f.btnRendalClick();
  EXPECT_EQ(f.TabbedNotebook->currentIndex(), 2);
  EXPECT_FALSE(f.tbdntbkDataBase->isHidden());
  EXPECT_EQ(f.tbdntbkDataBase->currentIndex(), 0);
  EXPECT_EQ(Cells(f.strngrdRendal, 2, 22), "O9");
  SetCurrentCell(f.strngrdRendal, 0, 22);
  f.btnAcceptRendalClick();
  // The texts are copied as they stand in the series, "1.40" and not "1.4000" as after reading a
  // file. The same alpha goes into the drying and the wetting edit, so the set has no hysteresis.
  EXPECT_EQ(f.CofGen6Edit->text(), "1.40");
  EXPECT_EQ(f.CofGen4Edit->text(), "0.0094");
  EXPECT_EQ(f.CofGen8Edit->text(), "0.0094");
  EXPECT_EQ(f.CofGen1Edit->text(), "0.00");
  EXPECT_EQ(f.CofGen5Edit->text(), "-1.382");
  EXPECT_TRUE(f.tbdntbkDataBase->isHidden());
  EXPECT_EQ(f.TabbedNotebook->currentIndex(), 1);

  // Nothing selected: the first row.
  f.btnHypresClick();
  f.strngrdHypres->setCurrentCell(-1, -1);
  f.btnAcceptHypresClick();
  QStringList got;
  for (QLineEdit* e : {f.CofGen1Edit, f.CofGen2Edit, f.CofGen3Edit, f.CofGen4Edit, f.CofGen5Edit, f.CofGen6Edit,
                       f.CofGen8Edit})
    got << e->text();
  EXPECT_EQ(got, QStringList({"0.025", "0.403", "60.00", "0.0383", "1.250", "1.3774", "0.0383"}));

  // Any page change closes the database notebook.
  f.btnPedoTranClick();
  EXPECT_EQ(f.tbdntbkDataBase->currentIndex(), 2);
  f.TabbedNotebook->setCurrentIndex(0);
  EXPECT_TRUE(f.tbdntbkDataBase->isHidden());
}

TEST(FormSOL, PedotransferPage) {
  ScriptedDialogs d;
  TfrmSOL f;
  f.SetMethodIndex(1);
  f.btnPedoTranClick();
  f.edtPC->setText("20");
  f.edtPS->setText("30");
  f.edtPO->setText("2");
  f.edtBD->setText("1.4");
  f.btnAcceptClick();
  QStringList top;
  for (QLineEdit* e : {f.CofGen1Edit, f.CofGen2Edit, f.CofGen3Edit, f.CofGen4Edit, f.CofGen5Edit, f.CofGen6Edit,
                       f.CofGen8Edit})
    top << e->text();
  EXPECT_EQ(top, QStringList({"0.0100", "0.4331", "48.6068", "0.0473", "-3.0678", "1.2007", "0.0473"}));
  EXPECT_TRUE(f.tbdntbkDataBase->isHidden());
  EXPECT_EQ(f.TabbedNotebook->currentIndex(), 1);

  f.SubsoilRadio->click();
  EXPECT_EQ(f.TopSoil, 0);
  f.btnAcceptClick();
  EXPECT_EQ(f.CofGen2Edit->text(), "0.4381");
  EXPECT_EQ(f.CofGen3Edit->text(), "28.4476");
  EXPECT_EQ(f.CofGen4Edit->text(), "0.0501");
  EXPECT_EQ(f.CofGen6Edit->text(), "1.1739");
  EXPECT_TRUE(d.texts().isEmpty());

  // Impossible inputs change no parameter.
  for (const QString& clay : {QString("0"), QString(""), QString("x")}) {
    // Zero, nothing and text each give one error box. The 0.4381 expected afterwards is still the
    // subsoil result, so the refusal comes before that edit is overwritten.
    f.edtPC->setText(clay);
    d.shown.clear();
    f.btnAcceptClick();
    EXPECT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].kind, BoxKind::Error);
    EXPECT_EQ(f.CofGen2Edit->text(), "0.4381");
  }
  // New selects topsoil again.
  f.NewBtnClick();
  EXPECT_EQ(f.TopSoil, 1);
  EXPECT_TRUE(f.TopsoilRadio->isChecked());
}

TEST(FormSOL, ConvertToTable) {
  ScriptedDialogs d;
  TfrmSOL f;
  f.SetMethodIndex(1);
  setParameters(f, B1);
  f.btnConvertClick();
  EXPECT_TRUE(d.texts().isEmpty());
  EXPECT_EQ(f.MethodIndex(), 0);
  ASSERT_EQ(filledRows(f.TableStringGrid), 42);
  // The table starts one hundredth above the residual content of 0.01, because at the residual
  // content itself the Van Genuchten head is infinite. That makes 43 - 1 = 42 rows.
  EXPECT_EQ(Cells(f.TableStringGrid, 0, 1), "0.02");
  EXPECT_EQ(Cells(f.TableStringGrid, 1, 1), "-6.389567599E+0004");
  EXPECT_EQ(Cells(f.TableStringGrid, 2, 1), "7.468683023E-0010");
  EXPECT_EQ(Cells(f.TableStringGrid, 0, 42), "0.43");
  EXPECT_EQ(Cells(f.TableStringGrid, 1, 42), "0.000000000E+0000");
  EXPECT_EQ(Cells(f.TableStringGrid, 2, 42), "1.746000000E+0001");
  EXPECT_EQ(Cells(f.TableStringGrid, 0, 0), "Moisture content");

  struct Case {
    QString residual, saturated;
    int rows;
  };
  // 2.5 and 40.3 truncate to 2 and 40; 0.29 is 29 hundredths although
  // 100 * 0.29 is just below 29 in binary.
  const Case cases[] = {{"0.025", "0.403", 38}, {"0.01", "0.29", 28}, {"0.00", "0.57", 57}, {"0.3", "0.3", 0},
                        {"0.3", "0.2", 0}};
  for (const Case& c : cases) {
    f.SetMethodIndex(1);
    setParameters(f, {c.residual, c.saturated, "60", "0.0383", "1.25", "1.3774", ""});
    f.btnConvertClick();
    // The rows of the case before must be gone: 57 rows are followed by a case that expects none.
    // Equal or reversed water contents give an empty table without a message, and the method still
    // changes to 0.
    EXPECT_EQ(filledRows(f.TableStringGrid), c.rows) << c.saturated.toStdString();
    EXPECT_EQ(f.MethodIndex(), 0);
    if (c.rows > 0) {
      // The last row gets the saturated values even where truncation moved it: 0.403 ends at 0.40,
      // yet the head is 0 and the conductivity the full 60.
      EXPECT_EQ(Cells(f.TableStringGrid, 1, c.rows), "0.000000000E+0000");
      EXPECT_EQ(Cells(f.TableStringGrid, 2, c.rows), "6.000000000E+0001");
    }
  }
  EXPECT_TRUE(d.texts().isEmpty());

  // Parameters that give no table: the message, the method back to
  // analytical, the rows written so far stay.
  const QStringList bad[] = {{"0.01", "0.43", "17.46", "", "-0.14", "1.507"},
                             {"0.01", "0.43", "17.46", "0.0249", "-0.14", "1"},
                             {"0.01", "x", "17.46", "0.0249", "-0.14", "1.507"},
                             {"0.01", "3.5", "17.46", "0.0249", "-0.14", "1.507"}};
  // What is wrong, in turn: alpha is empty; n = 1 makes 1 - 1/n zero; the saturated content is no
  // number; and 3.5 would need 350 - 1 = 349 rows where 99 fit.
  for (const QStringList& b : bad) {
    f.SetMethodIndex(1);
    setParameters(f, b);
    d.shown.clear();
    f.btnConvertClick();
    EXPECT_EQ(d.texts(), QStringList({"Van Genuchten parameter set not valid !"})) << b.join(" ").toStdString();
    EXPECT_EQ(f.MethodIndex(), 1);
  }
  // With n = 1 the driest rows have no head at all; with 3.5 the first 99
  // rows are written before the grid is full.
  EXPECT_EQ(filledRows(f.TableStringGrid), 99);
}

TEST(FormSOL, CurveWindowAnalytical) {
  ScriptedDialogs d;
  TfrmSOL f;
  f.SetMethodIndex(1);
  setParameters(f, B1);
  auto graphs = f.CreateGraphForm();
  EXPECT_EQ(graphs->windowTitle(), "Soil hydraulic properties - ");
  EXPECT_FALSE(graphs->Hysteresis);
  graphs->FormActivate();
  graphs->FormActivate();  // drawn again, never doubled
  // From 0.43 down in steps of 0.01 to 0.02, whose K (7.5E-10) ends the curve.
  ASSERT_EQ(graphs->Points.size(), 42u);
  EXPECT_NEAR(graphs->Points.front().theta, 0.43, 1e-12);
  EXPECT_NEAR(graphs->Points.back().theta, 0.02, 1e-9);
  // Graph 1 is the drying curve and graph 0 the wetting curve. Without hysteresis both are still
  // filled, and the legend stays hidden.
  auto* dry = graphs->Water_Retention->graph(1);
  auto* wet = graphs->Water_Retention->graph(0);
  EXPECT_EQ(dry->name(), "Drying curve");
  EXPECT_EQ(wet->name(), "Wetting curve");
  ASSERT_EQ(dry->dataCount(), 42);
  EXPECT_EQ(wet->dataCount(), 42);
  EXPECT_FALSE(graphs->Water_Retention->legend->visible());
  // Sorted by water content: the driest point first; pF of -63895.676 cm.
  EXPECT_NEAR(dry->data()->at(0)->key, 0.02, 1e-9);
  EXPECT_NEAR(dry->data()->at(0)->value, std::log10(63895.67599), 1e-9);
  EXPECT_EQ(dry->data()->at(41)->value, 0.0);  // head 0 at saturation
  // The axes keep a twentieth of the curve's span beyond each end: water
  // contents 0.02..0.43, pF 0..4.81.
  const QCPRange th = graphs->Water_Retention->xAxis->range(), pf = graphs->Water_Retention->yAxis->range();
  // The span is 0.43 - 0.02 = 0.41 and a twentieth of it 0.0205, so the axis starts at -0.0005,
  // slightly below zero.
  EXPECT_NEAR(th.lower, 0.02 - 0.0205, 1e-9);
  EXPECT_NEAR(th.upper, 0.43 + 0.0205, 1e-9);
  EXPECT_NEAR(pf.lower, -0.05 * std::log10(63895.67599), 1e-9);
  EXPECT_NEAR(pf.upper, 1.05 * std::log10(63895.67599), 1e-9);
  auto* dryK = graphs->H_conductivity->graph(1);
  ASSERT_EQ(dryK->dataCount(), 42);
  // Here pF is the horizontal axis, so the order turns round: the saturated point comes first,
  // with key 0 and the logarithm of 17.46.
  EXPECT_NEAR(dryK->data()->at(0)->key, 0.0, 1e-12);
  EXPECT_NEAR(dryK->data()->at(0)->value, std::log10(17.46), 1e-9);

  // A wetting alpha within 1E-5 of the drying alpha draws one curve.
  f.CofGen8Edit->setText("0.024905");
  // The difference is 0.024905 - 0.0249 = 0.000005, half the threshold.
  EXPECT_FALSE(f.CreateGraphForm()->Hysteresis);
  f.CofGen8Edit->setText("0.0498");
  auto hyst = f.CreateGraphForm();
  ASSERT_TRUE(hyst->Hysteresis);
  hyst->FormActivate();
  EXPECT_TRUE(hyst->Water_Retention->legend->visible());
  auto* wetH = hyst->Water_Retention->graph(0);
  // The head goes with 1/alpha, so doubling alpha halves it at the same water content: -63895.676
  // cm becomes about -31947.838 cm.
  EXPECT_NEAR(wetH->data()->at(0)->value, std::log10(63895.67599 / 2), 1e-9);
  EXPECT_TRUE(d.texts().isEmpty());

  f.CofGen3Edit->setText("");
  f.GraphBtnClick();
  EXPECT_EQ(d.texts(), QStringList({"'' is not a valid floating point value"}));
}

TEST(FormSOL, CurveWindowTable) {
  ScriptedDialogs d;
  TfrmSOL f;
  SetCells(f.TableStringGrid, 0, 1, "0.10");
  SetCells(f.TableStringGrid, 1, 1, "-1000");
  SetCells(f.TableStringGrid, 2, 1, "0.01");
  f.GraphBtnClick();  // one row only
  EXPECT_EQ(d.texts(), QStringList({"No data to show"}));

  SetCells(f.TableStringGrid, 0, 2, "0.11");
  // The three heads try the ways to a pF: -1000 gives 3, -0.5 would give about -0.3 and is raised
  // to 0, and the positive 3 in the next row also counts as 0.
  SetCells(f.TableStringGrid, 1, 2, "-0.5");
  SetCells(f.TableStringGrid, 2, 2, "1");
  SetCells(f.TableStringGrid, 0, 3, "0.12");
  SetCells(f.TableStringGrid, 1, 3, "3");
  SetCells(f.TableStringGrid, 2, 3, "0");  // no logarithm: not drawn
  auto graphs = f.CreateGraphForm();
  graphs->FormActivate();
  ASSERT_EQ(graphs->Points.size(), 3u);
  auto* dry = graphs->Water_Retention->graph(1);
  ASSERT_EQ(dry->dataCount(), 3);
  EXPECT_NEAR(dry->data()->at(0)->value, 3.0, 1e-12);
  EXPECT_EQ(dry->data()->at(1)->value, 0.0);
  EXPECT_EQ(dry->data()->at(2)->value, 0.0);
  // The zero conductivity drops the point from this plot alone; Points and the water retention
  // plot keep all three.
  EXPECT_EQ(graphs->H_conductivity->graph(1)->dataCount(), 2);
  EXPECT_EQ(graphs->Water_Retention->graph(0)->dataCount(), 3);
  EXPECT_FALSE(graphs->H_conductivity->legend->visible());
}

}  // namespace
