// The heat editor: reading both methods, the written layout, the number
// list, range checks and the model's acceptance of what it writes.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <fstream>
#include <regex>

#include "common/tempdir.h"
#include "guicommon/partlyread.h"
#include "guicommon/scripteddialogs.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"
#include "soileditors/formhea.h"
#include "soileditors/soilrun.h"

using namespace vadogui;
using vadogui::test::ScriptedDialogs;

namespace {

// The asterisk lines of this layout are 90 wide. The closing line keeps that width: "* End of file
// " takes 14 characters, so 76 asterisks follow it.
const std::string Rule(90, '*');

// The file as the editor writes it: SWSHF, the four wave values (right-
// aligned in 10) and the value lines of the temperature list.
std::string heaFile(const std::string& name, const std::string& notes, int swshf, const std::string wave[4],
                    const std::string& list) {
  // The notes go in unchanged between two rules, so a non-empty text must bring its own line end.
  // With empty notes the two rules stand directly below each other.
  std::string s = Rule + "\n* Filename: " + name + "\n* Contents: VADO 2.0 - Heat flow data    \n" + Rule + "\n" +
                  notes + Rule + "\n";
  s += "\n" + Rule + "\n* Section 1: Method\n*\n";
  s += "  SWSHF = " + std::to_string(swshf) + " ! Switch, method\n";
  s += "*             1 = Use analytical method\n*             2 = Use numerical method\n" + Rule + "\n";
  s += "\n" + Rule + "\n* Section 2: Analytical method\n*\n";
  // Sizes are unsigned, so the comparison must come before the subtraction: a text longer than 10
  // would otherwise wrap round to a huge count of blanks. "8.5" gets seven blanks, an empty value
  // gets ten, and a text of 10 or more stays as it is.
  auto pad = [](const std::string& v) { return std::string(v.size() < 10 ? 10 - v.size() : 0, ' ') + v; };
  s += "  TAMPLI =" + pad(wave[0]) + " ! Amplitude of annual temperature wave at soil surface, [0..50 C, R]\n";
  s += "  TMEAN  =" + pad(wave[1]) + " ! Mean annual temperature at soil surface, [5..30 C, R]\n";
  s += "  DDAMP  =" + pad(wave[2]) + " ! Damping depth of temperature wave in soil, [0..200 cm, R]\n";
  s += "  TIMREF =" + pad(wave[3]) + " ! Day number [Jan 1 = 1] at top sine temperature wave, [1..366 d, I]\n";
  s += Rule + "\n";
  s += "\n" + Rule + "\n* Section 3: Numerical method\n*\n";
  // The list is added as it stands and must end with a line end, or the closing line would run on
  // behind the last value. An empty list puts the closing line directly below TEMPI.
  s += "* List initial temperature of each compartment (max 40) [-10..40 C, R]\n  TEMPI = \n" + list;
  s += "* End of file " + std::string(90 - 14, '*') + "\n";
  return s;
}

// The example key file with heat flow switched on.
std::string keyWithHeat() {
  std::ifstream in(VADO_SOURCE_DIR "/examples/debilt/VADO.KEY", std::ios::binary);
  const std::string key((std::istreambuf_iterator<char>(in)), {});
  // The pattern needs the exact spacing of the key file. If nothing matches, regex_replace returns
  // the text unchanged and without an error, so heat flow would stay off unnoticed.
  return std::regex_replace(key, std::regex("SWHEA   = 0"), "SWHEA   = 1");
}

// Row 0 holds the headings and column 0 the compartment numbers, so value i goes to column 1, row
// i + 1. Rows beyond the list keep what they had: clear the table before setting a shorter list.
void setTemperatures(TfrmHEA& f, const QStringList& values) {
  for (int i = 0; i < values.size(); ++i) SetCells(f.TempIStringGrid, 1, i + 1, values[i]);
}

TEST(FormHEA, AnalyticalFileLoadsWritesBackAndTheModelAcceptsIt) {
  ScriptedDialogs d;
  TfrmHEA f;
  ASSERT_TRUE(f.loadFile(VADO_SOURCE_DIR "/tests/soil/data/heat.hea"));
  // The scripted dialogs collect each message text, so an empty list means that loading reported
  // nothing. If it did report, the texts are printed with the failure.
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(f.windowTitle(), "Soil heat flow - heat.hea");
  // The index is not the switch value: index 1 goes with SWSHF = 1, the analytical method, and
  // index 0 with SWSHF = 2.
  EXPECT_EQ(f.MethodIndex(), 1);
  // The form is never shown here, and in Qt a child of an unshown window is not visible in any
  // case. isHidden tells whether the group itself was hidden.
  EXPECT_TRUE(f.NumericalGroupBox->isHidden());
  EXPECT_FALSE(f.AnalyticalGroupBox->isHidden());
  EXPECT_EQ(f.TAmpliEdit->text(), "8.5");
  EXPECT_EQ(f.TMEANEdit->text(), "11.0");
  EXPECT_EQ(f.DDAMPEdit->text(), "50.0");
  EXPECT_EQ(f.TIMREFEdit->text(), "200.0");
  // With the analytical method the list is not read.
  EXPECT_TRUE(ColumnValues(f.TempIStringGrid, 1).isEmpty());
  EXPECT_EQ(Cells(f.TempIStringGrid, 0, 60), "60");

  TempDir dir;
  // Saving puts "*c" before the note line, hence "*ca loam field" in the expected text.
  f.ComMemo->setPlainText("a loam field");
  ASSERT_TRUE(f.saveFile(QString::fromStdString(dir.file("DEBILT.HEA"))));
  const std::string wave[4] = {"8.5", "11.0", "50.0", "200.0"};
  const std::string written = dir.read("DEBILT.HEA");
  EXPECT_EQ(written, heaFile("DEBILT.HEA", "*ca loam field\n", 1, wave, ""));

  // The run replaces the key file along with the heat file, because the example key has the heat
  // switch at 0. The test takes exit code 99 as acceptance.
  const soiltest::RunResult run = soiltest::RunExample({{"VADO.KEY", keyWithHeat()}, {"DEBILT.HEA", written}});
  EXPECT_EQ(run.code, 99) << run.console;
}

TEST(FormHEA, NumericalListIsWrittenTenToALineAndTheModelAcceptsIt) {
  ScriptedDialogs d;
  TfrmHEA f;
  ASSERT_EQ(f.MethodIndex(), 0);
  // The example profile has 50 compartments.
  QStringList values;
  // The values run from 8.0 to 12.9 with one decimal, the form in which loading gives them back,
  // so the texts can be compared directly at the end.
  for (int i = 0; i < 50; ++i) values << QString::number(8.0 + 0.1 * i, 'f', 1);
  setTemperatures(f, values);
  TempDir dir;
  ASSERT_TRUE(f.saveFile(QString::fromStdString(dir.file("DEBILT.HEA"))));
  const std::string written = dir.read("DEBILT.HEA");
  std::string list;
  for (int line = 0; line < 5; ++line) {
    for (int k = 0; k < 10; ++k) {
      char field[16];
      std::snprintf(field, sizeof field, "%8.1f", 8.0 + 0.1 * (10 * line + k));
      list += field;
    }
    list += "\n";
  }
  // A count that fills its last line is followed by an empty line.
  const std::string blank[4] = {"", "", "", ""};
  EXPECT_EQ(written, heaFile("DEBILT.HEA", "", 2, blank, list + "\n"));
  const soiltest::RunResult run = soiltest::RunExample({{"VADO.KEY", keyWithHeat()}, {"DEBILT.HEA", written}});
  EXPECT_EQ(run.code, 99) << run.console;

  TfrmHEA g;
  // Blank wave values do not make the load fail here, since SWSHF = 2 leaves them unread.
  ASSERT_TRUE(g.loadFile(QString::fromStdString(dir.file("DEBILT.HEA"))));
  EXPECT_EQ(g.MethodIndex(), 0);
  EXPECT_EQ(ColumnValues(g.TempIStringGrid, 1), values);
  EXPECT_EQ(g.TAmpliEdit->text(), "");
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
}

TEST(FormHEA, ElevenValuesAndValuesWiderThanTheirField) {
  ScriptedDialogs d;
  TfrmHEA f;
  // Eleven is one more than a line holds: the last value gets a line of its own, and no empty line
  // follows because that line is not full.
  setTemperatures(f, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
  TempDir dir;
  ASSERT_TRUE(f.saveFile(QString::fromStdString(dir.file("A.HEA"))));
  const std::string blank[4] = {"", "", "", ""};
  EXPECT_EQ(dir.read("A.HEA"),
            heaFile("A.HEA", "", 2, blank,
                    "       1       2       3       4       5       6       7       8       9      10\n"
                    "      11\n"));

  // A typed text as wide as the field keeps a blank before it, so the model
  // still reads two values and not one.
  f.ClearTEMPIBtnClick();
  // These texts have 8 and 9 characters, so padding to 8 would add nothing and run them together.
  setTemperatures(f, {"12.34567", "-1.234567"});
  ASSERT_TRUE(f.saveFile(QString::fromStdString(dir.file("B.HEA"))));
  EXPECT_NE(dir.read("B.HEA").find("  TEMPI = \n 12.34567 -1.234567\n* End of file"), std::string::npos);
  TfrmHEA g;
  ASSERT_TRUE(g.loadFile(QString::fromStdString(dir.file("B.HEA"))));
  EXPECT_EQ(ColumnValues(g.TempIStringGrid, 1), QStringList({"12.34567", "-1.234567"}));
}

TEST(FormHEA, SwitchOtherThanOneOrTwoShowsAnalyticalAndReadsTheListWithEveryDigit) {
  ScriptedDialogs d;
  TempDir dir;
  // The list goes on over the line end and stops at the comment line. Texts with two decimals keep
  // them, while "-3" gains one and becomes "-3.0".
  dir.write("Z.HEA", "  SWSHF = 0\n  TAMPLI = 5.0\n* x\n  TEMPI = 9.94 10.06\n  -3\n* end\n");
  TfrmHEA f;
  ASSERT_TRUE(f.loadFile(QString::fromStdString(dir.file("Z.HEA"))));
  EXPECT_EQ(f.MethodIndex(), 1);
  EXPECT_EQ(f.TAmpliEdit->text(), "");
  EXPECT_EQ(ColumnValues(f.TempIStringGrid, 1), QStringList({"9.94", "10.06", "-3.0"}));
  EXPECT_TRUE(d.texts().isEmpty());
}

TEST(FormHEA, ListLongerThanTheTableIsReported) {
  ScriptedDialogs d;
  TempDir dir;
  // 61 values are one more than the table has rows. The load returns false, but the first 60 stay
  // in the table.
  std::string file = "SWSHF = 2\nTEMPI =";
  for (int i = 0; i < 61; ++i) file += " 10";
  dir.write("L.HEA", file + "\n* end\n");
  TfrmHEA f;
  EXPECT_FALSE(f.loadFile(QString::fromStdString(dir.file("L.HEA"))));
  EXPECT_EQ(d.texts(), test::failedRead("ReadHEAfile - ", "L.HEA", "TEMPI: more than 60 values"));
  EXPECT_EQ(ColumnValues(f.TempIStringGrid, 1).size(), 60);
}

TEST(FormHEA, RangeChecks) {
  ScriptedDialogs d;
  TfrmHEA f;
  setTemperatures(f, {"10", "40.5"});
  f.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Temperature out of range [-10..40]");
  EXPECT_EQ(ErrMsg, "Temperature out of range [-10..40]");
  // The check also moves the table's current row to the value it rejects, here 40.5 in row 2.
  EXPECT_EQ(CurrentRow(f.TempIStringGrid), 2);
  // The edits are not checked with the numerical method.
  SetCells(f.TempIStringGrid, 1, 2, "-10");
  // A mean of 4 lies below 5 and would be rejected if it were checked. The -10 set just before
  // shows that the lower bound itself is allowed.
  f.TMEANEdit->setText("4");
  f.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Ranges OK!");

  // Changing the method is enough to bring the 4 left in TMEAN under the check.
  f.SetMethodIndex(1);
  f.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Value out of range: [5..30]");
  f.TMEANEdit->setText("10");
  f.TAmpliEdit->setText("51");
  f.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Value out of range: [0..50]");
  // A damping depth of 300 passes, although the hint says 0..200.
  f.TAmpliEdit->setText("");
  f.DDAMPEdit->setText("300");
  f.TIMREFEdit->setText("366");
  f.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Ranges OK!");
  f.TIMREFEdit->setText("0");
  f.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Value out of range: [1..366]");

  // Leaving an edit checks its range whatever the method.
  const auto before = d.shown.size();
  // The count of dialogs is compared, not the last text, because an earlier message would still be
  // the last one if nothing new appeared.
  f.CommonEditExit(f.DDAMPEdit);
  EXPECT_EQ(d.shown.size(), before);
  f.CommonEditExit(f.TIMREFEdit);
  EXPECT_EQ(d.texts().last(), "Value out of range: [1..366]");
  // A decimal comma counts as a non-numerical character. Leaving the table gives this message
  // without the check button.
  SetCells(f.TempIStringGrid, 1, 3, "1,5");
  f.TempIStringGridExit();
  EXPECT_EQ(d.texts().last(), "Non-numerical character encountered");
}

TEST(FormHEA, NewClearsEverything) {
  ScriptedDialogs d;
  TfrmHEA f;
  ASSERT_TRUE(f.loadFile(VADO_SOURCE_DIR "/tests/soil/data/heat.hea"));
  // Starting from a loaded analytical file makes the reset visible: title, method, groups and
  // edits all differ from those of a new form beforehand.
  f.NewBtnClick();
  EXPECT_EQ(f.windowTitle(), "Soil heat flow - untitled");
  EXPECT_EQ(f.MethodIndex(), 0);
  EXPECT_FALSE(f.NumericalGroupBox->isHidden());
  EXPECT_TRUE(f.AnalyticalGroupBox->isHidden());
  EXPECT_EQ(f.TMEANEdit->text(), "");
  EXPECT_EQ(Cells(f.TempIStringGrid, 0, 0), "Comp. #");
  EXPECT_EQ(Cells(f.TempIStringGrid, 1, 0), "Temp. [C]");
  // The & is part of the button's text; Qt uses it to mark the shortcut letter.
  EXPECT_EQ(f.ExitBtn->text(), "&Exit");
}

}  // namespace
