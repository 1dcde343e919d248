// The bottom boundary editor: reading each of the eight options, the
// written layout, the show and hide rule, the sine fill, the graphs, range
// checks and the model's acceptance of what it writes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>
#include <map>
#include <qcustomplot.h>

#include "common/tempdir.h"
#include "guicommon/partlyread.h"
#include "guicommon/scripteddialogs.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"
#include "soileditors/formbbc.h"
#include "soileditors/soilrun.h"

using namespace vadogui;
using vadogui::test::ScriptedDialogs;

namespace {

// Eighty asterisks, the width of the separator lines that the editor puts around its heading and
// notes. Expected files are compared whole, so one asterisk more or less fails each comparison.
const std::string Rule(80, '*');
// The test sources directory is joined at compile time, so the tests find their input whatever the
// working directory is.
const std::string Data = VADO_SOURCE_DIR "/tests/soil/data/";

// Right-aligns a value in eight places: "-0.10" gets three spaces in front, an empty value becomes
// eight spaces, and a longer text passes through uncut. The size is compared before subtracting
// because the unsigned difference would wrap round for a text over eight characters.
std::string pad8(const std::string& v) { return std::string(v.size() < 8 ? 8 - v.size() : 0, ' ') + v; }

// The variable parts of a bottom boundary file, held as the exact text expected in it and not as
// numbers, so that the count of decimals is tested too. A field left alone stands for an empty
// edit or a table without rows. c1, c2 and c5 hold whole table lines, each with its own line end.
struct BbcValues {
  int option = 1;
  std::string c1;  // table lines
  // Without the sine the switch is written as 2, also when the second option is not the chosen
  // one, hence the default.
  std::string swc2 = "2", c2ave, c2amp, c2max, c2;
  std::string shape, hdrain, rimlay, aqave, aqamp, aqtamx, aqper;
  std::string cofqha, cofqhb;
  std::string c5;
};

// The file as the editor writes it.
std::string bbcFile(const std::string& name, const std::string& notes, const BbcValues& v) {
  // Gives "1" for the chosen option and "0" for the seven others, so an expected file has exactly
  // one switch on.
  auto b = [&](int n) { return std::string(v.option == n ? "1" : "0"); };
  // The notes go in unchanged between two rules, so the caller supplies the "*c" in front of each
  // line and the line ends. With empty notes the two rules follow each other directly.
  std::string s = Rule + "\n* Filename: " + name + "\n* Contents: VADO 2.0 - Bottom Boundary Condition  \n" + Rule +
                  "\n" + notes + Rule + "\n";
  s += "*\n* Choose one of 8 options\n*\n*\n";
  s += "  SWOPT1 = " + b(1) + " ! Switch, use groundwater level, [Y=1, N=0]\n* \n";
  s += "* If SWOPT1 = 1 specify date [day month] and groundwater level [-1.E5..100 cm]:\n";
  s += "* d1 m1  GWlevel        (maximum 366 records)\n" + v.c1 + "* End of table\n*\n*\n";
  s += "  SWOPT2 = " + b(2) + " ! Switch, use regional bottom flux [Y=1, N=0]\n*\n";
  s += "* If SWOPT2 = 1 specify whether a sine or a table are used to prescribe the flux:\n";
  s += "  SWC2   = " + v.swc2 + "     ! Sine function = 1, table = 2\n*\n* In case of a sine function, specify:\n";
  // The three sine values have no space between the equals sign and the padded field, unlike the
  // later options; the comparison is by character, so the difference matters.
  s += "  C2AVE =" + pad8(v.c2ave) + " ! Average value of bottom flux [-10..10 cm/d, R, + = upwards]\n";
  s += "  C2AMP =" + pad8(v.c2amp) + " ! Amplitude of bottom flux sine function [-10..10 cm/d, R]\n";
  s += "  C2MAX =" + pad8(v.c2max) + " ! Daynumber with maximum bottom flux, [1..366 d, I]\n*\n";
  s += "* Table - specify date [day month] and bottom flux [-10..10 cm/d, R,+ = upwards]\n";
  s += "* d2 m2  QBottom        (maximum 366 records)\n" + v.c2 + "* End of table\n*\n*\n";
  s += "  SWOPT3 = " + b(3) + " ! Switch, calculate bottom flux from deep aquifer [Y=1, N=0]\n*\n";
  s += "* If SWOPT3 = 1 specify: \n";
  // The shape factor is the one real value written without padding. When it is empty, two spaces
  // remain between the equals sign and the exclamation mark.
  s += "  SHAPE  = " + v.shape + " ! Shape factor to derive average groundwater level, [0..1 -, R]\n";
  s += "  HDRAIN = " + pad8(v.hdrain) +
       " ! Mean drain base to correct for average groundwater level, [-1.E4..0 cm, R]\n";
  s += "  RIMLAY = " + pad8(v.rimlay) + " ! Vertical resistance of acquitard, [0..10000 d, R]\n";
  s += "  AQAVE  = " + pad8(v.aqave) + " ! Average hydraulic head difference, [-1000..1000 cm, R]\n";
  s += "  AQAMP  = " + pad8(v.aqamp) + " ! Amplitude of hydraulic head sine wave [0..1000 cm, R]\n";
  s += "  AQTAMX = " + pad8(v.aqtamx) + " ! first daynumber (Jan 1 = 1) with max. hydraulic head, [1..366 d, I]\n";
  s += "  AQPER  = " + pad8(v.aqper) + " ! Period of hydraulic head sine wave, [1..366 d, I]\n*\n*\n";
  s += "  SWOPT4 = " + b(4) + " ! Switch, calc. bottom flux as function of groundw. level, [Y=1, N=0]\n*\n";
  s += "* If SWOPT4 = 1 specify of q = A exp(Bh) relation:\n";
  s += "  COFQHA = " + pad8(v.cofqha) + " ! coefficient A, [-100..100 cm/d, R]\n";
  s += "  COFQHB = " + pad8(v.cofqhb) + " ! coefficient B, [-1..1 /cm, R]\n*\n*\n";
  s += "  SWOPT5 = " + b(5) + " ! Switch, use pressure head of bottom compartment, [Y=1, N=0]\n*\n";
  s += "* If SWOPT5 = 1, specify date [day month] and bottom compartment pressure\n";
  s += "*               head [-1.E10..1.E5 cm, negative if unsaturated]:\n";
  s += "* d5 m5  HGIVEN       (maximum 366 records)\n" + v.c5 + "* End of table\n*\n*\n";
  s += "  SWOPT6 = " + b(6) + " ! Switch, bottom flux equals zero [Y=1, N=0]\n*\n*\n";
  s += "  SWOPT7 = " + b(7) + " ! Switch, free drainage of soil profile [Y=1, N=0]\n*\n*\n";
  s += "  SWOPT8 = " + b(8) + " ! Switch, free outflow at soil-air interface [Y=1, N=0]\n*\n";
  // The opening text takes 14 characters, so 66 asterisks fill the line up to the 80 of the rules.
  s += "* End of file " + std::string(80 - 14, '*') + "\n";
  return s;
}

// Reads the three cells of a table row: day, month and value. The cell functions take the column
// before the row, the reverse of the order here, and row 0 holds the headings.
QStringList row(QTableWidget* grid, int r) { return {Cells(grid, 0, r), Cells(grid, 1, r), Cells(grid, 2, r)}; }

// Needs at least three texts, since the cells are indexed without a check; an empty string clears
// its cell.
void setRow(QTableWidget* grid, int r, const QStringList& cells) {
  for (int c = 0; c < 3; ++c) SetCells(grid, c, r, cells[c]);
}

// Saves under the given name in the temporary directory and returns the file's content. The check
// is an EXPECT because the fatal ASSERT macros can only be used in functions that return nothing,
// so after a failed save the read still follows.
std::string save(TfrmBBC& f, const TempDir& dir, const std::string& name) {
  EXPECT_TRUE(f.saveFile(QString::fromStdString(dir.file(name))));
  return dir.read(name);
}

// Each input file must load without a dialog, select its option and page, come out in the editor's
// own layout character for character, and then let the model run to its end code. Option 7 is left
// to the next test, which combines it with notes.
TEST(FormBBC, ModelFilesOfEveryOptionLoadWriteBackAndTheModelAcceptsThem) {
  struct Case {
    std::string file;
    int option;
    BbcValues written;
  };
  // The entries are filled by index, so the size must be raised along with any case added below.
  std::vector<Case> cases(9);
  cases[0] = {VADO_SOURCE_DIR "/examples/debilt/DEBILT.BBC", 1, {}};
  // Table lines have fixed columns: three places for the day, four for the month and nine for the
  // value, as in "  1", "   1" and "    -90.0".
  cases[0].written.c1 = "  1   1    -90.0\n  1   3    -80.0\n  1   5   -110.0\n  1   7   -150.0\n"
                        "  1   9   -170.0\n  1  11   -130.0\n 31  12    -95.0\n";
  // Blank lines between rows are passed over; nothing after the table is read.
  cases[1] = {Data + "opt1.bbc", 1, {}};
  // April, May, then February: rows keep the order of the file and are not sorted by date when
  // saved.
  cases[1].written.c1 = "  1   4    -50.0\n 15   5    -60.0\n 15   2    -70.0\n";
  cases[2] = {Data + "opt2sine.bbc", 2, {}};
  cases[2].written.swc2 = "1";
  cases[2].written.c2ave = "-0.10";
  cases[2].written.c2amp = "0.20";
  // The legend of the file calls this day number an integer, yet a fraction must survive loading
  // and saving.
  cases[2].written.c2max = "30.7";
  cases[3] = {Data + "opt2table.bbc", 2, {}};
  // The comma stays in the month cell and takes one of its four places, so "  3," is as wide as "
  // 1" and the value column does not shift.
  cases[3].written.c2 = " 10   1    -0.20\n  1  3,     0.05\n";
  // A shape factor that is none of the four shapes is kept as it was.
  cases[4] = {Data + "opt3.bbc", 3, {}};
  cases[4].written.shape = "0.80";
  cases[4].written.hdrain = "-100.00";
  cases[4].written.rimlay = "400.00";
  cases[4].written.aqave = "-90.00";
  cases[4].written.aqamp = "10.00";
  // Of the values of this option, the day of the maximum keeps its whole-number form, while the
  // period comes back with two decimals.
  cases[4].written.aqtamx = "60";
  cases[4].written.aqper = "365.00";
  cases[5] = {Data + "opt4.bbc", 4, {}};
  cases[5].written.cofqha = "-0.50";
  cases[5].written.cofqhb = "-0.02";
  cases[6] = {Data + "opt5.bbc", 5, {}};
  cases[6].written.c5 = "  1   1   -200.0\n 31  12     10.0\n";
  cases[7] = {Data + "opt6.bbc", 6, {}};
  cases[8] = {Data + "opt8.bbc", 8, {}};

  TempDir dir;
  // The reference is not const because the option number is copied into the expected values
  // further down. Dialog script and form are created anew for each file, so no case sees the state
  // of the one before.
  for (Case& c : cases) {
    SCOPED_TRACE(c.file);
    ScriptedDialogs d;
    TfrmBBC f;
    ASSERT_TRUE(f.loadFile(QString::fromStdString(c.file)));
    EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
    EXPECT_EQ(f.Option(), c.option);
    // Options 1 to 5 have a page each and options 6 to 8 share the sixth: option 4 gives index 3,
    // option 8 gives min(8, 6) - 1 = 5.
    EXPECT_EQ(f.TabbedNotebook->currentIndex(), std::min(c.option, 6) - 1);
    c.written.option = c.option;
    // The file is saved as DEBILT.BBC whatever its source was called, because the name appears in
    // the heading and the run below takes the file under that name.
    const std::string written = save(f, dir, "DEBILT.BBC");
    EXPECT_EQ(written, bbcFile("DEBILT.BBC", "", c.written));
    const soiltest::RunResult run = soiltest::RunExample({{"DEBILT.BBC", written}});
    // The run counts as accepted only with code 99; the console text is added to the failure
    // message to show what the model objected to.
    EXPECT_EQ(run.code, 99) << run.console;
  }
}

// Notes are the only free text in the file. Each line is written with "*c" in front, and loading
// must take that mark off again and restore the line break.
TEST(FormBBC, Option7AndNotesRoundTrip) {
  ScriptedDialogs d;
  TfrmBBC f;
  ASSERT_TRUE(f.loadFile(QString::fromStdString(Data + "opt7.bbc")));
  EXPECT_EQ(f.Option(), 7);
  EXPECT_FALSE(f.C678Label->isHidden());
  f.ComMemo->setPlainText("free drainage\nsandy subsoil");
  TempDir dir;
  const std::string written = save(f, dir, "FREE.BBC");
  BbcValues v;
  v.option = 7;
  EXPECT_EQ(written, bbcFile("FREE.BBC", "*cfree drainage\n*csandy subsoil\n", v));
  // A second form reads the file, so notes and option can only come from the file and not from
  // what the first form still holds.
  TfrmBBC g;
  ASSERT_TRUE(g.loadFile(QString::fromStdString(dir.file("FREE.BBC"))));
  EXPECT_EQ(g.windowTitle(), "Bottom Boundary Condition - FREE.BBC");
  EXPECT_EQ(g.ComMemo->toPlainText(), "free drainage\nsandy subsoil");
  EXPECT_EQ(g.Option(), 7);
}

// Saving and loading are not symmetrical: the data of all options are written, but a load takes
// only those of the option that is switched on. Saving such a file again after a load would
// therefore drop the rest.
TEST(FormBBC, EveryOptionsDataIsWrittenAndOnlyTheChosenOneIsReadBack) {
  ScriptedDialogs d;
  TfrmBBC f;
  setRow(f.C1StringGrid, 1, {"1", "1", "-100.0"});
  setRow(f.C1StringGrid, 2, {"", "", ""});
  setRow(f.C1StringGrid, 3, {"1", "6", "-120.0"});  // below an empty row: not written
  f.SWC2CheckBox->setChecked(true);
  f.C2AVEEdit->setText("0.1");
  f.C2AMPEdit->setText("0.2");
  f.C2MAXEdit->setText("100");
  setRow(f.C2StringGrid, 1, {"1", "1", "0.5"});  // not written while the sine is used
  // The list entry at index 2 reads "0.64 (sinusoidal)"; the file gets just the number, without
  // the words in brackets.
  f.ShapeComboBox->setCurrentIndex(2);
  f.HDRAINEdit->setText("-150");
  f.RimlayEdit->setText("500");
  f.AQAVEEdit->setText("-80");
  f.AQAMPEdit->setText("20");
  f.AQTAMXEDit->setText("45");
  f.AQPEREDIT->setText("365");
  f.COFQHAEdit->setText("-0.3");
  f.COFQHBEdit->setText("-0.01");
  setRow(f.C5StringGrid, 1, {"15", "4", "-50"});
  f.SetOption(3);
  // Another option hides the other groups but keeps their data.
  EXPECT_TRUE(f.C1GroupBox->isHidden());
  EXPECT_TRUE(f.C2GroupBox->isHidden());
  EXPECT_FALSE(f.Condition3GroupBox->isHidden());
  EXPECT_EQ(f.TabbedNotebook->currentIndex(), 2);

  TempDir dir;
  const std::string written = save(f, dir, "ALL.BBC");
  BbcValues v;
  v.option = 3;
  v.c1 = "  1   1   -100.0\n";
  v.swc2 = "1";
  v.c2ave = "0.1";
  v.c2amp = "0.2";
  v.c2max = "100";
  v.shape = "0.64";
  v.hdrain = "-150";
  v.rimlay = "500";
  v.aqave = "-80";
  v.aqamp = "20";
  v.aqtamx = "45";
  v.aqper = "365";
  v.cofqha = "-0.3";
  v.cofqhb = "-0.01";
  // Typed text is written as it stands and not given decimals: "-50" is only right-aligned in its
  // nine places.
  v.c5 = " 15   4      -50\n";
  EXPECT_EQ(written, bbcFile("ALL.BBC", "", v));
  // The run takes the text under the name DEBILT.BBC although its heading says ALL.BBC, so the
  // model does not depend on the name in the heading.
  const soiltest::RunResult run = soiltest::RunExample({{"DEBILT.BBC", written}});
  EXPECT_EQ(run.code, 99) << run.console;

  TfrmBBC g;
  ASSERT_TRUE(g.loadFile(QString::fromStdString(dir.file("ALL.BBC"))));
  EXPECT_EQ(g.Option(), 3);
  EXPECT_EQ(g.ShapeComboBox->currentText(), "0.64 (sinusoidal)");
  // Loading brings a real number to two decimals, so the typed "-150" returns as "-150.00", while
  // the day number below stays "45".
  EXPECT_EQ(g.HDRAINEdit->text(), "-150.00");
  EXPECT_EQ(g.AQTAMXEDit->text(), "45");
  // These three are empty although the file holds -100.0, 0.1 and -0.3 for them: the data of
  // options 1, 2 and 4 were skipped.
  EXPECT_EQ(Cells(g.C1StringGrid, 0, 1), "");
  EXPECT_EQ(g.C2AVEEdit->text(), "");
  EXPECT_EQ(g.COFQHAEdit->text(), "");
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
}

// A factor equal to a listed shape is shown with its description, as "1" becomes "1.00 (no
// drains)". Another factor is shown as a bare number with at least two decimals: "0.5" becomes
// "0.50", and "0.664" keeps its third digit and is not taken for the parabolic 0.66.
TEST(FormBBC, ShapeFactor) {
  ScriptedDialogs d;
  TempDir dir;
  struct Case {
    const char* value;
    const char* shown;
    const char* written;
  } cases[] = {{"0.66", "0.66 (parabolic)", "0.66"}, {"1", "1.00 (no drains)", "1.00"}, {"0.5", "0.50", "0.50"},
                   {"0.664", "0.664", "0.664"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    dir.write("S.BBC", std::string("SWOPT1 = 0\nSWOPT2 = 0\nSWOPT3 = 1\nSHAPE = ") + c.value +
                           "\nHDRAIN = -100\nRIMLAY = 400\nAQAVE = -90\nAQAMP = 10\nAQTAMX = 60\nAQPER = 365\n");
    TfrmBBC f;
    ASSERT_TRUE(f.loadFile(QString::fromStdString(dir.file("S.BBC"))));
    EXPECT_EQ(f.ShapeComboBox->currentText(), c.shown);
    // The text after the number is part of the search, so that an expected 0.66 cannot be found in
    // a written 0.664.
    EXPECT_NE(save(f, dir, "T.BBC").find(std::string("  SHAPE  = ") + c.written + " ! Shape"), std::string::npos);
    // New brings back the five shapes.
    f.NewBtnClick();
    EXPECT_EQ(f.ShapeComboBox->count(), 5);
    EXPECT_EQ(f.ShapeComboBox->currentText(), "(none)");
  }
  TfrmBBC f;
  f.SetOption(3);
  // A form without a chosen shape writes an empty value, not the words "(none)" from its list.
  EXPECT_NE(save(f, dir, "N.BBC").find("  SHAPE  =  ! Shape factor"), std::string::npos);
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
}

// Two switches are on here, 4 and 5. The lower one wins and the table of the other is left unread,
// so the editor shows the same condition that the model would use.
TEST(FormBBC, FirstSwitchThatIsOneDecidesAsInTheModel) {
  ScriptedDialogs d;
  TempDir dir;
  dir.write("M.BBC",
            "SWOPT1 = 0\nSWOPT2 = 0\nSWOPT3 = 0\nSWOPT4 = 1\nCOFQHA = -0.5\nCOFQHB = -0.016\n*\n"
            "SWOPT5 = 1\n* table\n 1 1 -200\n* end\n");
  TfrmBBC f;
  ASSERT_TRUE(f.loadFile(QString::fromStdString(dir.file("M.BBC"))));
  EXPECT_EQ(f.Option(), 4);
  EXPECT_EQ(f.COFQHAEdit->text(), "-0.50");
  // Every digit of the file is kept, so that Save does not change it.
  EXPECT_EQ(f.COFQHBEdit->text(), "-0.016");
  EXPECT_EQ(Cells(f.C5StringGrid, 0, 1), "");
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
}

// The comment line that ends the table comes directly after the one that heads it. That is a valid
// empty table, not a reading error, so no question is asked.
TEST(FormBBC, TableWithoutRowsLoadsEmpty) {
  ScriptedDialogs d;
  TempDir dir;
  dir.write("E.BBC", "  SWOPT1 = 1\n* d1 m1  GWlevel\n* End of table\n*\n  SWOPT2 = 0 ! x\n");
  TfrmBBC f;
  ASSERT_TRUE(f.loadFile(QString::fromStdString(dir.file("E.BBC"))));
  EXPECT_EQ(f.Option(), 1);
  EXPECT_EQ(row(f.C1StringGrid, 1), QStringList({"", "", ""}));
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
}

TEST(FormBBC, ReaderErrorsShowThePrefix) {
  ScriptedDialogs d;
  // The table row below has a day and a month but no level, which raises the question whether to
  // continue. Answering No makes the load fail with a second message that names the file and the
  // cause.
  d.answers = {Answer::No};
  TempDir dir;
  dir.write("R.BBC", "SWOPT1 = 1\n 1 1\n* end\n");
  TfrmBBC f;
  EXPECT_FALSE(f.loadFile(QString::fromStdString(dir.file("R.BBC"))));
  EXPECT_EQ(d.texts(), QStringList({"ExtDatI\\Option 1 reading error, Continue?"}) +
                           test::failedRead("ReadBBCfile - ", "R.BBC", "ExtDatI\\Option 1 not enough items"));
  // After the failed load the title still says untitled, so the form does not take on the name of
  // a file it could not read.
  EXPECT_EQ(f.windowTitle(), "Bottom Boundary Condition - untitled");
}

// Row r of the filled table gets average + amplitude * cos(0.0172 * (r - day of maximum)), rounded
// to two decimals. The rows follow a leap year: row 60 is 29 February and row 366 is 31 December.
TEST(FormBBC, FillTableFromTheSine) {
  ScriptedDialogs d;
  TfrmBBC f;
  f.SetOption(2);
  f.SWC2CheckBox->setChecked(true);
  EXPECT_FALSE(f.SWC2GroupBox->isHidden());
  f.C2AVEEdit->setText("0");
  f.C2AMPEdit->setText("1");
  f.C2MAXEdit->setText("3");
  f.FillBtnClick();
  // Day 1 lies two days before the maximum on day 3, hence the -2; cos(-0.0344) rounds to 1.00.
  EXPECT_EQ(row(f.C2StringGrid, 1), QStringList({"1", "1", QString::number(std::cos(0.0172 * -2), 'f', 2)}));
  EXPECT_EQ(row(f.C2StringGrid, 3), QStringList({"3", "1", "1.00"}));
  EXPECT_EQ(row(f.C2StringGrid, 60), QStringList({"29", "2", QString::number(std::cos(0.0172 * 57), 'f', 2)}));
  // cos(0.0172 * 183) = -0.99998
  EXPECT_EQ(row(f.C2StringGrid, 186), QStringList({"4", "7", "-1.00"}));
  EXPECT_EQ(row(f.C2StringGrid, 366), QStringList({"31", "12", QString::number(std::cos(0.0172 * 363), 'f', 2)}));
  // The day of the maximum need not be a whole day.
  f.C2MAXEdit->setText("3.5");
  f.FillBtnClick();
  EXPECT_EQ(Cells(f.C2StringGrid, 2, 100), QString::number(std::cos(0.0172 * 96.5), 'f', 2));
  // An empty average is reported as an invalid number and not taken as zero.
  f.C2AVEEdit->setText("");
  f.FillBtnClick();
  EXPECT_EQ(d.texts().last(), "'' is not a valid floating point value");
  f.SWC2CheckBox->setChecked(false);
  EXPECT_TRUE(f.SWC2GroupBox->isHidden());
  // The sine edits give way to the table again, so one of the two ways to enter the flux is always
  // at hand.
  EXPECT_FALSE(f.C2StringGrid->isHidden());
}

TEST(FormBBC, TableGraphs) {
  ScriptedDialogs d;
  TfrmBBC f;
  ASSERT_TRUE(f.loadFile(QString::fromStdString(Data + "opt1.bbc")));
  EXPECT_TRUE(f.C1Chart->isHidden());
  f.C1ShowBtnClick();
  EXPECT_FALSE(f.C1Chart->isHidden());
  EXPECT_EQ(f.C1ChartTitle->text(), "Groundwater level [cm] as a function of time");
  EXPECT_EQ(f.C1Chart->xAxis->label(), "daynumber");
  // Day numbers of 1999, in ascending order: 15 Feb, 1 Apr, 15 May.
  std::vector<std::pair<double, double>> points;
  // The plot's data container keeps its points sorted by key, so the February row comes first here
  // though it is the last row of the grid.
  for (auto it = f.Series1->data()->constBegin(); it != f.Series1->data()->constEnd(); ++it)
    points.emplace_back(it->key, it->value);
  EXPECT_EQ(points, (std::vector<std::pair<double, double>>{{46, -70}, {91, -50}, {135, -60}}));
  // The axes keep a twentieth of the data's span beyond each end.
  EXPECT_DOUBLE_EQ(f.C1Chart->yAxis->range().lower, -70 - 1.0);
  EXPECT_DOUBLE_EQ(f.C1Chart->yAxis->range().upper, -50 + 1.0);
  EXPECT_DOUBLE_EQ(f.C1Chart->xAxis->range().lower, 46 - 4.45);
  EXPECT_DOUBLE_EQ(f.C1Chart->xAxis->range().upper, 135 + 4.45);

  // A cell that is no number ends the graph with its message; the points
  // before it stay. A month outside 1..12 is refused the same way.
  setRow(f.C1StringGrid, 2, {"15", "x", "-60"});
  f.C1ShowBtnClick();
  EXPECT_EQ(d.texts().last(), "'x' is not a valid integer value");
  // Only the first row, 1 April, comes before the bad cell. The count stays 1 after the next press
  // as well, so each press starts the graph afresh and does not add to the old points.
  EXPECT_EQ(f.Series1->data()->size(), 1);
  setRow(f.C1StringGrid, 2, {"15", "13", "-60"});
  f.C1ShowBtnClick();
  EXPECT_EQ(d.texts().last(), "DaToNr\\month 13 outside 1..12");
  EXPECT_EQ(f.Series1->data()->size(), 1);

  // Clear empties the grid, writes the headings and hides the chart;
  // choosing another option hides the chart too.
  f.C1ClearBtnClick();
  EXPECT_TRUE(f.C1Chart->isHidden());
  EXPECT_EQ(row(f.C1StringGrid, 0), QStringList({"dd", "mm", "GWL [cm]"}));
  EXPECT_EQ(row(f.C1StringGrid, 1), QStringList({"", "", ""}));
  f.SetOption(5);
  setRow(f.C5StringGrid, 1, {"1", "1", "-200"});
  f.C5ShowBtnClick();
  EXPECT_EQ(f.C5ChartTitle->text(), "Pressure head of bottom compartment [cm] as a function of time");
  f.SetOption(2);
  EXPECT_TRUE(f.C5Chart->isHidden());
  // An empty table still gives a chart with its title, only without points, and no message.
  f.C2ShowBtnClick();
  EXPECT_EQ(f.C2ChartTitle->text(), "Bottom flux [cm/d, + = upwards] as a function of time");
  EXPECT_EQ(f.Series2->data()->size(), 0);
  EXPECT_EQ(row(f.C2StringGrid, 0), QStringList({"dd", "mm", "Flux [cm/d]"}));
  EXPECT_EQ(Cells(f.C5StringGrid, 2, 0), "Head [cm]");
}

// The head on day d is average + amplitude * cos(6.2848 / period * (d - day of maximum)), for d
// from 1 to 366. The arrays are read from index 1, so index and day number agree. On day 60, the
// day of the maximum, this is -90 + 10 = -80.
TEST(FormBBC, AquiferGraph) {
  ScriptedDialogs d;
  TfrmBBC f;
  f.AQAVEEdit->setText("-90");
  f.AQAMPEdit->setText("10");
  f.AQTAMXEDit->setText("60");
  f.AQPEREDIT->setText("365");
  const std::unique_ptr<TfrmViewXYInput> graph = f.CreateAquiferGraph();
  ASSERT_EQ(graph->XYData.NumPoints, 366);
  EXPECT_EQ(graph->XYData.X[1], 1);
  EXPECT_EQ(graph->XYData.X[366], 366);
  EXPECT_DOUBLE_EQ(graph->XYData.Y[60], -80);
  // The constant is 6.2848, not 2 pi.
  EXPECT_DOUBLE_EQ(graph->XYData.Y[1], -90 + 10 * std::cos(6.2848 / 365 * -59));
  // Half a period from the maximum, 243 - 60 = 183 days. With 2 pi the result would differ by less
  // than 0.0001 cm, still far more than the few last bits this comparison allows.
  EXPECT_DOUBLE_EQ(graph->XYData.Y[243], -90 + 10 * std::cos(6.2848 / 365 * 183));
  EXPECT_EQ(graph->ChartTitle, "Hydraulic head in a semiconfined aquifer as a function of time");
  EXPECT_EQ(graph->XTitle, "Daynumber");
  EXPECT_EQ(graph->YTitle, "Hydraulic head in aquifer [cm]");
  EXPECT_DOUBLE_EQ(graph->YIncrement, 0.1);
  EXPECT_DOUBLE_EQ(graph->XIncrement, 0.1);
  EXPECT_TRUE(graph->YMaxAuto && graph->YMinAuto && graph->XMaxAuto && graph->XMinAuto);

  // A period of 0 or an empty edit shows its error and no graph.
  f.AQPEREDIT->setText("0");
  f.C3ShowButtonClick();
  EXPECT_EQ(d.texts().last(), "Floating point division by zero");
  f.AQPEREDIT->setText("");
  f.C3ShowButtonClick();
  EXPECT_EQ(d.texts().last(), "'' is not a valid floating point value");
  // The text is a valid number, but 6.2848 / 1e-308 is about 6.3e308, above the largest double of
  // about 1.8e308. It must be reported like the division by zero and not drawn as infinity.
  f.AQPEREDIT->setText("1e-308");
  f.C3ShowButtonClick();
  EXPECT_EQ(d.texts().last(), "Floating point overflow");
}

TEST(FormBBC, RangeChecksOfTheChosenOption) {
  ScriptedDialogs d;
  TfrmBBC f;
  // Presses the range check and returns the newest message. Older messages stay in the list, so
  // this relies on each press showing one, "Ranges OK!" included.
  auto check = [&] {
    f.RCheckBtnClick();
    return d.texts().last();
  };
  // All three cells are out of range at once. The check goes from left to right and stops at the
  // first fault, so mending one cell at a time brings up the next message.
  setRow(f.C1StringGrid, 1, {"32", "13", "101"});
  EXPECT_EQ(check(), "Day value out of range [1..31]");
  EXPECT_EQ(ErrMsg, "Day value out of range [1..31]");
  setRow(f.C1StringGrid, 1, {"31", "13", "101"});
  EXPECT_EQ(check(), "Month value out of range: [1..12]");
  setRow(f.C1StringGrid, 1, {"31", "12", "101"});
  EXPECT_EQ(check(), "Value out of range: [-100000..100]");
  // The grid's current cell moves to the fault, here column 2 of row 1, so that the user sees
  // which value is meant.
  EXPECT_EQ(CurrentRow(f.C1StringGrid), 1);
  EXPECT_EQ(CurrentCol(f.C1StringGrid), 2);
  // The lower limit itself is allowed.
  setRow(f.C1StringGrid, 1, {"31", "12", "-100000"});
  // Other options' data are not checked.
  f.C2AVEEdit->setText("11");
  // These two bad values are left in place on purpose: the average of 11 is found once the sine of
  // option 2 is checked, and the period of 0 once option 3 is.
  f.AQPEREDIT->setText("0");
  EXPECT_EQ(check(), "Ranges OK!");
  EXPECT_EQ(f.TabbedNotebook->currentIndex(), 0);

  f.SetOption(2);
  setRow(f.C2StringGrid, 1, {"1", "1", "-10.5"});
  EXPECT_EQ(check(), "Value out of range: [-10..10]");
  // Same message, different source: with the sine on it comes from the average of 11 and no longer
  // from the table. The table still holds -10.5 when the check passes below, so only the form of
  // input in use is checked.
  f.SWC2CheckBox->setChecked(true);
  EXPECT_EQ(check(), "Value out of range: [-10..10]");
  f.C2AVEEdit->setText("1");
  f.C2MAXEdit->setText("367");
  EXPECT_EQ(check(), "Value out of range: [1..366]");
  f.C2MAXEdit->setText("3");
  EXPECT_EQ(check(), "Ranges OK!");
  EXPECT_EQ(f.TabbedNotebook->currentIndex(), 1);

  f.SetOption(3);
  f.HDRAINEdit->setText("1");
  EXPECT_EQ(check(), "Value out of range: [-10000..0]");
  f.HDRAINEdit->setText("-10000");
  // The drain base now sits on its lower limit and passes, so the period of 0 set earlier is the
  // next fault.
  EXPECT_EQ(check(), "Value out of range: [1..366]");
  f.AQPEREDIT->setText("366");
  EXPECT_EQ(check(), "Ranges OK!");

  f.SetOption(4);
  f.COFQHBEdit->setText("-1.5");
  EXPECT_EQ(check(), "Value out of range: [-1..1]");
  // An empty edit passes the range check, as do the empty edits of option 3 above; only a value
  // that is present can be out of range.
  f.COFQHBEdit->clear();
  EXPECT_EQ(check(), "Ranges OK!");

  f.SetOption(5);
  // Scientific notation is read as a number, so the message is about the range and not about the
  // characters.
  setRow(f.C5StringGrid, 1, {"1", "1", "-2e10"});
  EXPECT_EQ(check(), "Value out of range: [-10000000000..100000]");
  f.C5ClearBtnClick();
  EXPECT_EQ(check(), "Ranges OK!");
  f.SetOption(8);
  EXPECT_EQ(check(), "Ranges OK!");
  EXPECT_EQ(f.TabbedNotebook->currentIndex(), 5);

  // Leaving an edit checks its range whatever the option.
  f.COFQHAEdit->setText("101");
  f.CommonEditExit(f.COFQHAEdit);
  EXPECT_EQ(d.texts().last(), "Value out of range: [-100..100]");
  // A comma is not accepted as the decimal sign, and this is reported on leaving the grid, before
  // any range is compared.
  setRow(f.C5StringGrid, 1, {"1", "1", "1,5"});
  f.C5StringGridExit();
  EXPECT_EQ(d.texts().last(), "Non-numerical character encountered");
}

// Runs through all eight options to pin which group shows with which. The checks use isHidden,
// which tells whether a part itself was hidden, because isVisible would be false for everything in
// a window that is not on screen.
TEST(FormBBC, ShowAndHidePerOption) {
  ScriptedDialogs d;
  TfrmBBC f;
  // The button is looked up by its object name, whose capitals differ from those of the member.
  EXPECT_EQ(f.findChild<QPushButton*>("EXitBtn"), f.ExitBtn);
  for (int option = 1; option <= 8; ++option) {
    SCOPED_TRACE(option);
    f.SetOption(option);
    EXPECT_EQ(f.CHOICEComboBox->currentIndex(), option - 1);
    EXPECT_EQ(f.TabbedNotebook->currentIndex(), std::min(option, 6) - 1);
    EXPECT_EQ(!f.C1GroupBox->isHidden(), option == 1);
    EXPECT_EQ(!f.C2GroupBox->isHidden(), option == 2);
    EXPECT_EQ(!f.Condition3GroupBox->isHidden(), option == 3);
    EXPECT_EQ(!f.Condition4GroupBox->isHidden(), option == 4);
    EXPECT_EQ(!f.C5GroupBox->isHidden(), option == 5);
    // Options 6 to 8 have no input of their own, so they share a label and an image in place of a
    // group.
    EXPECT_EQ(!f.C678Label->isHidden(), option >= 6);
    EXPECT_EQ(!f.C678Image->isHidden(), option >= 6);
  }
  // Choosing in the combo runs the same rule.
  f.CHOICEComboBox->setCurrentIndex(3);
  EXPECT_EQ(f.TabbedNotebook->currentIndex(), 3);
  EXPECT_FALSE(f.Condition4GroupBox->isHidden());
  // New returns to option 1 from any other, switches the sine off and drops the file name from the
  // title.
  f.NewBtnClick();
  EXPECT_EQ(f.Option(), 1);
  EXPECT_FALSE(f.SWC2CheckBox->isChecked());
  EXPECT_TRUE(f.SWC2GroupBox->isHidden());
  EXPECT_EQ(f.windowTitle(), "Bottom Boundary Condition - untitled");
}

}  // namespace
