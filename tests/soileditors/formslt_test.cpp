// The solute editor: reading every block, the written layout, the number
// lists, the switches, range checks and the model's acceptance of what it
// writes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <fstream>
#include <regex>

#include "common/tempdir.h"
#include "guicommon/scripteddialogs.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"
#include "soileditors/formslt.h"
#include "soileditors/soilrun.h"

using namespace vadogui;
using vadogui::test::ScriptedDialogs;

namespace {

// The path is joined from adjacent string literals, so VADO_SOURCE_DIR has to be defined as a
// quoted literal. The file has all four switches on, which lets one load reach every optional
// block.
const QString Fixture = QStringLiteral(VADO_SOURCE_DIR "/tests/soil/data/solute.slt");
// This layout is 95 wide, 5 more than the heat file. The closing line must follow a change here,
// as it counts its asterisks from 95 less the 14 characters of "* End of file ".
const std::string Rule(95, '*');

// Right-aligns in 8: "0.020" gets three blanks and an empty value eight. A longer text is kept
// whole, and the size is compared first because the unsigned subtraction would wrap round.
std::string pad8(const std::string& v) { return std::string(v.size() < 8 ? 8 - v.size() : 0, ' ') + v; }

// The values are texts, not numbers, so that "0.5000" keeps its zeros in the comparison. The
// members are filled by position: a member added or moved shifts the values after it in each
// initialiser, and the compiler cannot tell, as all are strings.
struct SltValues {
  std::string cpre, cmli, ddif, ldis, tscf;
  std::string swsp, kf, frexp, cref;
  std::string swdc, decpot, gampar, rtheta, bexp, fdepth;
  std::string swpref, kmobil;
  std::string swbr, cdrain, haquif, poros, kfsat, decsat, cdraini;
};

// The file as the editor writes it; cmli and fdepth are the value lines.
std::string sltFile(const std::string& name, const std::string& notes, const SltValues& v) {
  // Each section opens with an empty line, a rule, its title and a lone asterisk. The section
  // before it has to end with its own rule and line end.
  auto open = [](const std::string& title) { return "\n" + Rule + "\n" + title + "\n*\n"; };
  std::string s = Rule + "\n* Filename: " + name + "\n* Contents: VADO 2.0 - Solute data\n" + Rule + "\n" + notes +
                  Rule + "\n";
  s += open("* Section 1: Top boundary and initial condition");
  s += "  CPRE = " + pad8(v.cpre) + " ! Solute conc. in precipitation [1..100 mg/cm3, R]\n*\n";
  // The rule is added directly behind the list, so cmli must be empty or end with a line end. The
  // same holds for fdepth.
  s += "* List initial solute concentration of each comp. (max 40), [1..1000 mg/cm3, R]:\n  CMLI = \n" + v.cmli;
  s += Rule + "\n";
  s += open("* Section 2: Diffusion, dispersion, and solute uptake by roots");
  // From here on the padded values have no blank before the "!", unlike CPRE above. The text is
  // compared character by character, so the difference counts.
  s += "  DDIF = " + pad8(v.ddif) + "! Molecular diffusion coefficient [0..10 cm2/day, R]\n";
  s += "  LDIS = " + pad8(v.ldis) + "! Dispersion length [0..100 cm, R]\n";
  s += "  TSCF = " + pad8(v.tscf) + "! Relative uptake of solutes by roots\n" + Rule + "\n";
  s += open("* Section 3: Adsorption");
  s += "  SWSP = " + v.swsp + " ! Switch, consider solute adsorption [Y=1, N=0]\n*\n* If SWSP = 1 specify:\n";
  s += "  KF    = " + pad8(v.kf) + "! Freundlich coefficient [0..100 cm3/mg, R]\n";
  s += "  FREXP = " + pad8(v.frexp) + "! Freundlich exponent [0..10 -, R]\n";
  s += "  CREF  = " + pad8(v.cref) + "! Reference solute concentration for adsorption [0..1000 mg/cm3, R]\n";
  s += Rule + "\n";
  s += open("* Section 4: Decomposition");
  s += "  SWDC = " + v.swdc + " ! Switch, consider solute decomposition [Y=1, N=0]\n*\n* If SWDC = 1 specify:\n";
  s += "  DECPOT = " + pad8(v.decpot) + "! Potential decomposition rate, [0..10 /d, R]\n";
  s += "  GAMPAR = " + pad8(v.gampar) + "! Factor reduction decomposition due to temperature, [0..0.5 /C, R]\n";
  s += "  RTHETA = " + pad8(v.rtheta) + "! Minimum water content for pot. decomposition rate, [0..0.4 cm3/cm3,R]\n";
  s += "  BEXP   = " + pad8(v.bexp) + "! Exponent in reduction decomposition due to dryness,  [0..2 -, R]\n*\n";
  // The blanks after "FDEPTH =" belong to the expected text: trimming them, or touching the
  // wording of the line above, makes the comparison fail.
  s += "* List the reduction of pot. decomposition for eah soil layer (max 5), [0..1 -, R]\n  FDEPTH =      \n";
  s += v.fdepth + Rule + "\n";
  s += open("* Section 5: Transfer between mobile and immobile water volumes (if present)");
  s += "  SWPREF = " + v.swpref + " ! Switch, consider mobile-immobile water volumes [Y=1, N=0]\n*\n";
  s += "* If SWPREF = 1 specify:\n";
  s += "  KMOBIL = " + pad8(v.kmobil) + "! Solute transfer coef. between mobile-immobile parts, [0..100 /d, R]\n";
  s += Rule + "\n";
  s += open("* Section 6: Solute residence in the saturated zone");
  s += "  SWBR = " + v.swbr + " ! Switch, consider mixed reservoir of saturated zone [Y=1, N=0]\n*\n";
  s += "* If SWBR = 0 specify:\n";
  // The lines for both settings of SWBR belong to the layout whatever the switch says. A value
  // that does not apply is passed as an empty text and leaves eight blanks.
  s += "  CDRAIN  = " + pad8(v.cdrain) + "! Solute concentration in aquifer [0..100 mg/cm3, R]\n*\n";
  s += "* If SWBR = 1 specify:\n";
  s += "  HAQUIF  = " + pad8(v.haquif) + "! Thickness saturated part of aquifer [0..10000 cm, R]\n";
  s += "  POROS   = " + pad8(v.poros) + "! Porosity of aquifer [0..0.6 cm3/cm3, R]\n";
  s += "  KFSAT   = " + pad8(v.kfsat) + "! Linear adsorption coefficient in aquifer [0..100 cm3/mg, R]\n";
  s += "  DECSAT  = " + pad8(v.decsat) + "! Decomposition rate in aquifer [0..10 /d, R]\n";
  s += "  CDRAINI = " + pad8(v.cdraini) + "! Initial solute concentration in groundwater [0..100 mg/cm3, R]\n*\n";
  s += "* End of file " + std::string(95 - 14, '*') + "\n";
  return s;
}

// The example key file with solute transport switched on.
std::string keyWithSolute() {
  std::ifstream in(VADO_SOURCE_DIR "/examples/debilt/VADO.KEY", std::ios::binary);
  const std::string key((std::istreambuf_iterator<char>(in)), {});
  // As with the heat switch, the spacing must match exactly, or the key comes back unchanged and
  // solute transport stays off.
  return std::regex_replace(key, std::regex("SWSOLU  = 0"), "SWSOLU  = 1");
}

// Serves both tables of the form, since each has its values in column 1 below a heading row. Rows
// beyond the given values are not touched, so a shorter list needs a clear first.
void setColumn(QTableWidget* grid, const QStringList& values) {
  for (int i = 0; i < values.size(); ++i) SetCells(grid, 1, i + 1, values[i]);
}

TEST(FormSLT, FileWithEveryBlockLoadsAndWritesBack) {
  ScriptedDialogs d;
  TfrmSLT f;
  ASSERT_TRUE(f.loadFile(Fixture));
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(f.windowTitle(), "Solute transport - solute.slt");
  EXPECT_EQ(f.CPREEdit->text(), "0.020");
  // The texts are compared, not the numbers, which fixes the decimals too: three for the
  // concentrations, two for FDEPTH and four for KF.
  EXPECT_EQ(ColumnValues(f.CMLIStringGrid, 1), QStringList({"0.100", "0.200", "0.300", "0.400", "0.500", "0.600"}));
  EXPECT_EQ(f.DDIFEdit->text(), "1.50");
  EXPECT_EQ(f.KFEdit->text(), "0.5000");
  EXPECT_EQ(f.CREFEdit->text(), "2.0000");
  EXPECT_EQ(ColumnValues(f.FDEPTHStringGrid, 1), QStringList({"1.00", "0.50"}));
  EXPECT_EQ(f.KMOBILEdit->text(), "0.20");
  EXPECT_EQ(f.HAQUIFEdit->text(), "200.00");
  EXPECT_EQ(f.CDRAINIEdit->text(), "0.07");
  // With the reservoir the aquifer's fixed concentration is not read.
  EXPECT_EQ(f.CDRAINEDit->text(), "");
  // Checked boxes have to agree with the panels below: SWBR shows the reservoir panel and hides
  // the aquifer's concentration together with its label.
  for (QCheckBox* box : {f.SWSPCheckBox, f.SWDCCheckBox, f.SWPREFCheckBox, f.SWBRCheckBox})
    EXPECT_TRUE(box->isChecked());
  EXPECT_FALSE(f.BreakThroughPanel->isHidden());
  EXPECT_TRUE(f.CDRAINEDit->isHidden());
  EXPECT_TRUE(f.CDRAINLBL->isHidden());

  TempDir dir;
  f.ComMemo->setPlainText("all processes");
  ASSERT_TRUE(f.saveFile(QString::fromStdString(dir.file("SOLUTE.SLT"))));
  // The order is that of SltValues. Both lists use fields of 7, so "0.100" has two blanks before
  // it and "1.00" three. The empty text in the last row is cdrain, which the load left blank.
  SltValues v{"0.020", "  0.100  0.200  0.300  0.400  0.500  0.600\n", "1.50", "5.00", "0.80",
              "1", "0.5000", "0.9000", "2.0000",
              "1", "0.05", "0.08", "0.30", "0.70", "   1.00   0.50\n",
              "1", "0.20",
              "1", "", "200.00", "0.35", "0.10", "0.01", "0.07"};
  EXPECT_EQ(dir.read("SOLUTE.SLT"), sltFile("SOLUTE.SLT", "*call processes\n", v));
}

TEST(FormSLT, WrittenFilesAreAcceptedByTheModel) {
  ScriptedDialogs d;
  TfrmSLT f;
  ASSERT_TRUE(f.loadFile(Fixture));
  // The example profile: 50 compartments in 2 layers.
  QStringList cmli;
  // The values run from 0.010 to 0.500. Three decimals match what loading produces, so the list
  // can be compared as text after the second load.
  for (int i = 1; i <= 50; ++i) cmli << QString::number(0.01 * i, 'f', 3);
  // The fixture fills six rows. The 50 new values overwrite them all, so no clear is needed first.
  setColumn(f.CMLIStringGrid, cmli);
  TempDir dir;
  ASSERT_TRUE(f.saveFile(QString::fromStdString(dir.file("DEBILT.SLT"))));
  const std::string all = dir.read("DEBILT.SLT");
  soiltest::RunResult run = soiltest::RunExample({{"VADO.KEY", keyWithSolute()}, {"DEBILT.SLT", all}});
  EXPECT_EQ(run.code, 99) << run.console;

  // Every process off: the model takes the aquifer's concentration.
  for (QCheckBox* box : {f.SWSPCheckBox, f.SWDCCheckBox, f.SWPREFCheckBox, f.SWBRCheckBox}) box->setChecked(false);
  // With SWBR off the file has to carry this concentration, and the fixture's load left the edit
  // empty.
  f.CDRAINEDit->setText("0.1");
  f.ClearFDepthBtnClick();
  ASSERT_TRUE(f.saveFile(QString::fromStdString(dir.file("DEBILT.SLT"))));
  const std::string none = dir.read("DEBILT.SLT");
  // An empty list adds no line at all: the rule comes directly below FDEPTH, without the empty
  // line that follows a full row of ten.
  EXPECT_NE(none.find("  FDEPTH =      \n" + Rule), std::string::npos) << none;
  run = soiltest::RunExample({{"VADO.KEY", keyWithSolute()}, {"DEBILT.SLT", none}});
  EXPECT_EQ(run.code, 99) << run.console;

  // A new form is used so that nothing from the first load can pass for something read from the
  // file.
  TfrmSLT g;
  ASSERT_TRUE(g.loadFile(QString::fromStdString(dir.file("DEBILT.SLT"))));
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(ColumnValues(g.CMLIStringGrid, 1), cmli);
  // The typed "0.1" comes back as "0.100", because loading gives this value three decimals.
  EXPECT_EQ(g.CDRAINEDit->text(), "0.100");
  EXPECT_FALSE(g.SWBRCheckBox->isChecked());
  EXPECT_TRUE(g.BreakThroughPanel->isHidden());
  EXPECT_FALSE(g.CDRAINEDit->isHidden());
  // Blocks that the switches leave out are not read.
  EXPECT_EQ(g.KFEdit->text(), "");
  EXPECT_EQ(g.HAQUIFEdit->text(), "");
}

TEST(FormSLT, NumberListsSingleValueTenValuesAndWideValues) {
  ScriptedDialogs d;
  TfrmSLT f;
  // A single value still gets its own line, right-aligned in 7: four blanks before "0.5".
  setColumn(f.FDEPTHStringGrid, {"0.5"});
  QStringList ten;
  for (int i = 0; i < 10; ++i) ten << "1.0";
  setColumn(f.CMLIStringGrid, ten);
  TempDir dir;
  ASSERT_TRUE(f.saveFile(QString::fromStdString(dir.file("A.SLT"))));
  const std::string a = dir.read("A.SLT");
  EXPECT_NE(a.find("  FDEPTH =      \n    0.5\n" + Rule), std::string::npos);
  std::string tenLine;
  // Ten fields of 7 make a line of 70 characters. As the count fills the line, an empty line
  // follows it, just as in the heat file.
  for (int i = 0; i < 10; ++i) tenLine += "    1.0";
  EXPECT_NE(a.find("  CMLI = \n" + tenLine + "\n\n" + Rule), std::string::npos);

  // Concentrations of 100 and more fill the field of 7: they keep a blank
  // before them and are read back one by one.
  f.ClearCMLIBtnClick();
  // The three cases of the width: "0.100" is padded with two blanks, "100.500" has exactly 7
  // characters and "1000.000" has 8. The last two each get one blank, or they would merge with the
  // value before.
  setColumn(f.CMLIStringGrid, {"0.100", "100.500", "1000.000"});
  ASSERT_TRUE(f.saveFile(QString::fromStdString(dir.file("B.SLT"))));
  EXPECT_NE(dir.read("B.SLT").find("  CMLI = \n  0.100 100.500 1000.000\n"), std::string::npos);
  TfrmSLT g;
  // The other keys of the new form are empty: asked for, the file is read
  // only in part, its concentrations whole.
  EXPECT_FALSE(g.loadFile(QString::fromStdString(dir.file("B.SLT"))));
  EXPECT_EQ(ColumnValues(g.CMLIStringGrid, 1), QStringList({"0.100", "100.500", "1000.000"}));
}

TEST(FormSLT, SwitchesShowTheirPanels) {
  ScriptedDialogs d;
  TfrmSLT f;
  // A new form has each switch off, and the panels must agree before any box is touched. isHidden
  // is asked because the form is never shown.
  EXPECT_TRUE(f.AdsorptionPanel->isHidden());
  EXPECT_TRUE(f.DecompositionPanel->isHidden());
  EXPECT_TRUE(f.preferentialPanel->isHidden());
  EXPECT_TRUE(f.BreakThroughPanel->isHidden());
  EXPECT_FALSE(f.CDRAINEDit->isHidden());
  // Setting the state in code is enough to show a panel: the form follows the change of the box,
  // not a click.
  f.SWSPCheckBox->setChecked(true);
  f.SWDCCheckBox->setChecked(true);
  f.SWPREFCheckBox->setChecked(true);
  f.SWBRCheckBox->setChecked(true);
  EXPECT_FALSE(f.AdsorptionPanel->isHidden());
  EXPECT_FALSE(f.DecompositionPanel->isHidden());
  EXPECT_FALSE(f.preferentialPanel->isHidden());
  EXPECT_FALSE(f.BreakThroughPanel->isHidden());
  EXPECT_TRUE(f.CDRAINEDit->isHidden());
  EXPECT_TRUE(f.CDRAINLBL->isHidden());
  f.CPREEdit->setText("1");
  // The reset has to clear the switches as well as the edits, and the panel must follow the box
  // back.
  f.NewBtnClick();
  EXPECT_EQ(f.CPREEdit->text(), "");
  EXPECT_FALSE(f.SWBRCheckBox->isChecked());
  EXPECT_TRUE(f.BreakThroughPanel->isHidden());
  EXPECT_EQ(Cells(f.CMLIStringGrid, 0, 0), "Comptmt #");
  EXPECT_EQ(Cells(f.FDEPTHStringGrid, 1, 0), "FDepth");
  EXPECT_EQ(Cells(f.FDEPTHStringGrid, 0, 10), "10");
}

TEST(FormSLT, RangeChecks) {
  ScriptedDialogs d;
  TfrmSLT f;
  // Clicks the button and returns the newest dialog text. This relies on each click showing a
  // dialog, either a range message or "Ranges OK!"; a silent click would return the text of the
  // one before.
  auto check = [&] {
    f.RCheckBtnClick();
    return d.texts().last();
  };
  // Below the written comment's "[1..100" but inside the checked range.
  f.CPREEdit->setText("0.5");
  EXPECT_EQ(check(), "Ranges OK!");
  // The second value is just above 1000. The first is in range, so the check has to go on past row
  // 1.
  setColumn(f.CMLIStringGrid, {"1", "1000.5"});
  EXPECT_EQ(check(), "Value out of range: [0..1000]");
  EXPECT_EQ(ErrMsg, "Value out of range: [0..1000]");
  EXPECT_EQ(f.TabbedNotebook->currentIndex(), 0);
  f.ClearCMLIBtnClick();
  f.TSCFEdit->setText("11");
  EXPECT_EQ(check(), "Value out of range: [0..10]");
  // An empty edit passes the check, so clearing it is enough to take the 11 out of the following
  // steps.
  f.TSCFEdit->clear();

  // Switched-off blocks are not checked.
  f.KFEdit->setText("101");
  f.BEXPEdit->setText("3");
  setColumn(f.FDEPTHStringGrid, {"1.5"});
  // Each of these values is outside its range, and each comes up below once its switch is on.
  f.HAQUIFEdit->setText("20000");
  f.KMOBILEdit->setText("200");
  EXPECT_EQ(check(), "Ranges OK!");
  f.SWSPCheckBox->setChecked(true);
  EXPECT_EQ(check(), "Value out of range: [0..100]");
  f.KFEdit->setText("1");
  f.SWDCCheckBox->setChecked(true);
  // Two values of this block are out of range, BEXP at 3 and FDEPTH at 1.5, and the message seen
  // is that of BEXP. The one for FDEPTH appears after BEXP is mended.
  EXPECT_EQ(check(), "Value out of range: [0..2]");
  // The check turns to the page of the rejected value, so the user sees the edit that the message
  // is about.
  EXPECT_EQ(f.TabbedNotebook->currentIndex(), 1);
  f.BEXPEdit->setText("1");
  EXPECT_EQ(check(), "Value out of range: [0..1]");
  f.ClearFDepthBtnClick();
  // Without the reservoir the aquifer's concentration that the model reads
  // is checked, with it the reservoir's values.
  f.CDRAINEDit->setText("150");
  EXPECT_EQ(check(), "Value out of range: [0..100]");
  // Switching the reservoir on takes CDRAIN, still at 150, out of the check and brings in HAQUIF
  // at 20000.
  f.SWBRCheckBox->setChecked(true);
  EXPECT_EQ(check(), "Value out of range: [0..10000]");
  f.HAQUIFEdit->setText("100");
  f.SWPREFCheckBox->setChecked(true);
  // CDRAIN has the same range text. That this message comes from KMOBIL shows in the next step,
  // where changing KMOBIL alone makes the check pass.
  EXPECT_EQ(check(), "Value out of range: [0..100]");
  f.KMOBILEdit->setText("1");
  EXPECT_EQ(check(), "Ranges OK!");
  // A check that passes leaves the first page in front, although the last rejected value need not
  // have been there.
  EXPECT_EQ(f.TabbedNotebook->currentIndex(), 0);

  // Leaving an edit checks it whatever the switches.
  f.SWBRCheckBox->setChecked(false);
  // 0.7 is above 0.6, and SWBR has just been switched off, so the check button would pass over
  // this value.
  f.POROSEDit->setText("0.7");
  f.CommonEditExit(f.POROSEDit);
  EXPECT_EQ(d.texts().last(), "Value out of range: [0..0.6]");
  SetCells(f.CMLIStringGrid, 1, 1, "x");
  f.CMLIStringGridExit();
  EXPECT_EQ(d.texts().last(), "Non-numerical character encountered");
}

}  // namespace
