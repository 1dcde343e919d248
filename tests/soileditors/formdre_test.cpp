// The extended drainage editor: the model's files load, the whole file is
// written in its layout and the model accepts it, only the switches' data
// are read back, the level table's word counts, the show and hide rules,
// the graphs and the range checks with their bounds from ALTCU.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>

#include "common/tempdir.h"
#include "guicommon/partlyread.h"
#include "guicommon/scripteddialogs.h"
#include "shell/stringgrid.h"
#include "soileditors/drainrun.h"
#include "soileditors/formdre.h"

using namespace vadogui;
using vadogui::test::ScriptedDialogs;

namespace {

// This layout has rules of 80 characters, and as in the basic file the text is compared character
// by character.
const std::string Rule(80, '*');
// The macro must be a string literal, as it is joined to the path at compile time. The closing
// slash lets the tests append just a file name.
const std::string Data = VADO_SOURCE_DIR "/tests/drainage/data/";

// Puts blanks in front up to the width w, so "2" in eight places gets seven. A longer text is left
// whole, and the size test keeps the unsigned subtraction from wrapping around.
std::string pad(const std::string& v, size_t w) { return std::string(v.size() < w ? w - v.size() : 0, ' ') + v; }

// Two kinds of text: single values, which dreFile aligns where needed, and whole tables (levels,
// wlp, wls, man, expo, qh, dropr, wlsman), whose rows must come aligned and each with a newline.
// The defaults are those of a form in which nothing has been entered.
struct DreValues {
  std::string altcu = "0.0", rsro, nrsrf = "1", levels, swsrf = "1", wlp, swsec = "1", wls, wlact, osswlm,
              nmper = "1", man, swqhr = "1", sofcu, expo, qh, dropr, wlsman;
};

// The file as the editor writes it.
std::string dreFile(const std::string& name, const std::string& notes, const DreValues& v) {
  // The rule with its newline, because in this layout it also stands in the middle of joined
  // texts, often twice in a row where one section closes and the next opens.
  const std::string R = Rule + "\n";
  std::string s = R + "* Filename: " + name + "\n* Contents: VADO 2.0 - extended drainage data \n" + R + notes + R;
  // The number follows the equals sign directly, so the blank between them comes from pad: 500.00
  // gets two, and a value of eight characters would get none.
  s += "\n  ALTCU  =" + pad(v.altcu, 8) + " ! ALTitude of the Control Unit relative to reference level\n"
       "*                   AltCu = 0.0 means reference level coincides with\n"
       "*                   surface level [-300000..300000 cm, R]\n\n";
  // The level rows have up to eleven columns. A closed drain may leave the last four empty, and
  // then the row is filled up with blanks to its full length.
  s += R + "* Section 1: drainage characteristics\n*\n"
       "  RSRO   =" + pad(v.rsro, 8) + " ! drainage Resistance of Surface RunOff [0.001..1.0 d, R]\n*\n"
       "  NRSRF  =" + pad(v.nrsrf, 8) + " ! number of subsurface drainage levels [1..5,I]\n*\n"
       "*** Table with physical characteristics of each subsurface drainage level:\n*\n"
       "*  LEVEL  drainage level number [1..NRSRF]\n"
       "*  SWDTYP type of drainage medium [open=0, closed=1]\n"
       "*  L      spacing between channels/drains [1..1000m, R]\n"
       "*  ZBOTDR altitude of bottom of channel or drain [ALTCU-1000..ALTCU-0.01 cm, R]\n"
       "*  GWLINF groundw. level for max. infiltr. [-1000..0 cm rel. to soil surf.,R]\n"
       "*  RDRAIN drainage resistance [1..100000 d, R]\n"
       "*  RINFI  infiltration resistance [1..100000 d, R]\n"
       "*  Variables RENTRY, REXIT, WIDTHR and TALUDR must have realistic values when the \n"
       "*           type of drainage medium is open (second column of this table:SWDTYP=0)\n"
       "*           For closed pipe drains (SWDTYP=1) dummy values may be entered\n"
       "*  RENTRY ! entry resistance  [1..100 d, R]\n"
       "*  REXIT  ! exit resistance   [1..100 d, R]\n"
       "*  WIDTHR ! bottom width of channel [0..100 cm, R]\n"
       "*  TALUDR ! side-slope (dh/dw) of channel [0.01..5, R]\n*\n"
       "*LEV SWDTYP   L  ZBOTDR  GWLINF  RDRAIN   RINFI  RENTRY   REXIT  WIDTHR  TALUDR\n" +
       v.levels + "* End of table\n" + R + "\n";
  s += R + "* Section 2a: Specification and control of surface water system\n*\n"
       "  SWSRF  = " + v.swsrf + " ! option for interaction with surface water system [1..3, I]\n"
       "*              1 = no interaction with surface water system\n"
       "*              2 = surface water system is simulated with no separate primary system\n"
       "*              3 = surface water system is simulated with separate primary system\n" + R + "*\n";
  // This table is part of every file, also when SWSRF isn't 3; without rows the headings are
  // followed at once by the end line. The sections below work in the same way, whatever their
  // switches say.
  s += R + "* Section 2b: Surface water level of primary system\n*\n"
       "* Only if SWSRF = 3 then the following table must be entered\n"
       "* Table with Water Levels in the Primary system [max. = 52]:\n"
       "* no levels above soil surface for primary system \n*\n"
       "* DATE : dd = daynumber [1..31, I]\n*        mm = monthnumber [1..12, I]\n"
       "* WLP  : water level in primary water course [ALTCU-1000..ALTCU-0.01 cm,R]\n* \n"
       "* DATE      WLP \n* dd mm      cm \n" + v.wlp + "* End of table\n*\n";
  s += R + "* Section 2c:  Surface water level of secondary system\n*\n"
       "  SWSEC   = " + v.swsec + "  ! option for surface water level of secondary system [1..2, I]\n"
       "*                1 = surface water level is input\n"
       "*                2 = surface water level is simulated\n" + R + "\n";
  s += R + "* Section 3: surface water level in secondary water course is input\n*\n"
       "* Table with Water Levels in the Secondary system [max. = 52]:\n*\n"
       "* DATE : dd = daynumber [1..31, I]\n*        mm = monthnumber [1..12, I]\n"
       "* WLS :  water level in secondary water course [ALTCU-1000..ALTCU+100 cm, R]\n*\n"
       "* DATE     WLS\n* dd mm     cm \n" + v.wls + "* End of table\n" + R + "\n";
  s += R + "* Section 4: surface water level is simulated\n*\n" + R + "* Section 4a: Miscellaneous parameters\n* \n"
       "  WLACT  =" + pad(v.wlact, 8) + " ! initial surface water level [ALTCU-1000..ALTCU cm, R]\n"
       "  OSSWLM =" + pad(v.osswlm, 8) + " ! criterium for warning about oscillation [0..10 cm, R]\n" + R + "*\n";
  // Here NMPER is padded to eight places, while the switch SWQHR at the end of the section is not.
  // The two styles alternate through the file, so each value needs its own treatment.
  s += R + "* Section 4b: management of surface water levels\n*\n"
       "  NMPER  =" + pad(v.nmper, 8) + " ! number of management periods [1..10, I]\n*\n"
       "* For each management period specify:\n"
       "* IMPER  index of management period [1..NMPER, I]\n"
       "* IMPEND date that period ends:\n"
       "*        dd = daynumber [1..31, I]\n"
       "*        mm = monthnumber [1..12, I]\n"
       "* SWMAN  type of water management [1..2, I]\n"
       "*        1 = fixed weir crest\n"
       "*        2 = automatic weir\n"
       "* WSCAP  surface water supply capacity [0..100 cm/d, R]\n"
       "* WLDIP  allowed dip of surf. water level, before starting supply [0..100 cm, R]\n"
       "* INTWL  length of water-level adjustment period (SWMAN=2 only) [1..31 d, R]\n* \n"
       "* IMPER IMPEND SWMAN WSCAP   WLDIP   INTWL\n*        dd mm\n" + v.man + "* End of table\n*\n"
       "  SWQHR  = " + v.swqhr + "  ! option for type of discharge relationship [1..2, I\n"
       "*             1 = power relationship\n*             2 = table\n" + R + "*\n";
  // Both discharge relations are written, this one for SWQHR = 1 and the next for SWQHR = 2. The
  // one that isn't chosen has just its headings if its grid is empty.
  s += R + "* Section 4c: power discharge relation (weir characteristics)\n*\n"
       "* If SWQHR=1 and for ALL periods specify:\n*\n"
       "  SOFCU =" + pad(v.sofcu, 8) + " ! Size of the control unit [0.1..100000.0 ha, R]\n*\n"
       "* IMPER  index of management period [1..NMPER, I]\n"
       "* HBWEIR weir crest; levels above soil surface are allowed, but simulated \n"
       "*        surface water levels should remain below 100 cm above soil surface;\n"
       "*        the crest must be higher than the deepest channel bottom of the\n"
       "*        secondary system (ZBOTDR(1 or 2), [ZBOTDR..ALTCU+100 cm,R].\n"
       "*        If SWMAN = 2: HBWEIR represents the lowest possible weir position.\n"
       "* ALPHAW alpha-coefficient of discharge formula [0.1..50.0, R]\n"
       "* BETAW  beta-coefficient of discharge formula [0.5..3.0, R]\n*\n"
       "* IMPER  HBWEIR  ALPHAW  BETAW \n" + v.expo + "* End of table \n" + R + "*\n";
  // The LABEL4d line is a constant and has no field in DreValues; the same holds for LABEL4e in
  // the next section.
  s += R + "* Section 4d: table discharge relation\n*\n  LABEL4d = 1 ! Do not modify\n*\n"
       "* If SWQHR=2 and for ALL periods specify:\n*\n"
       "* IMPER  index of management period [1..NMPER, I]\n"
       "* ITAB   index per management period [1..10, I]\n"
       "* HTAB   surface water level [ALTCU-1000..ALTCU+100 cm, R]\n"
       "*        (first value for each period = ALTCU + 100 cm)\n"
       "* QTAB   discharge [0..500 cm/d, R]\n"
       "*        (should go down to a value of zero at a level that is higher than\n"
       "*        the deepest channel bottom of secondary surface water system, \n"
       "*        HBWEIR is set at this level\n"
       "* IMPER ITAB  HTAB    QTAB \n" + v.qh + "* End of table\n" + R + "*\n";
  // One section with two tables that belong together: dropr has one row for a period, wlsman one
  // row for each phase of a period.
  s += R + "* Section 4e: automatic weir control\n*\n  LABEL4e = 1 ! Do not modify\n*\n"
       "* For the periods when SWMAN=2 specify next two tables:\n*\n*** Table #1\n*\n"
       "* IMPER  index of management period [1..NMPER, I]\n"
       "* DROPR  maximum drop rate of surface water level [0..100 cm/d, positive, R]\n"
       "*        if the value is set to zero, the parameter does not play\n"
       "*        any role at all\n"
       "* HDEPTH depth in soil profile for comparing with HCRIT\n"
       "*        [-100..0 cm below soil surface, R]\n*\n"
       "* IMPER   DROPR  HDEPTH \n" + v.dropr + "* End of table \n*\n*** Table #2\n*\n"
       "* IMPER   index of management period [1..NMPER, I]\n"
       "* IPHASE  index per management period [1..10, I]\n"
       "* WLSMAN  surface water level of phase IPHASE [ALTCU-500.0..ALTCU cm,R]\n"
       "* GWLCRIT groundwater level of phase IPHASE,  max. value \n"
       "*         [-500..0 cm  below soil surface, R]\n"
       "* HCRIT   critical pressure head, max. value, (at HDEPTH, see above)\n"
       "*         for allowing surface water level [-1000..0 cm, neg., R]\n"
       "* VCRIT   critical unsaturated volume (min. value) for all\n"
       "*         surface water level [0..20 cm, R]\n*\n"
       "*   Notes: 1) The zero's for the criteria on the first record are in fact\n"
       "*             dummy's, because under all circumstances the scheme will set\n"
       "*             the surface water level at least to wlsman(imper,1)\n"
       "*          2) The lowest level of the scheme must still be above the \n"
       "*             deepest channel bottom of the secondary surface water system\n*\n"
       "* IMPER IPHASE WLSMAN GWLCRIT   HCRIT   VCRIT\n" + v.wlsman + "* End of table \n*\n" + R;
  return s;
}

// Returns the file as it lies on disk after the form has saved it. A failed save is reported by
// EXPECT and the function goes on, as ASSERT needs a function without a return value.
std::string save(TfrmDRE& f, const TempDir& dir, const std::string& name) {
  EXPECT_TRUE(f.saveFile(QString::fromStdString(dir.file(name))));
  return dir.read(name);
}

// Sets the cells from column 0 on and doesn't clear the rest of the row, so a short list can
// change the start of a filled row.
void setRow(QTableWidget* grid, int r, const QStringList& cells) {
  for (int c = 0; c < cells.size(); ++c) SetCells(grid, c, r, cells[c]);
}

}  // namespace

// The main chain for this editor: the titles and the shown parts after loading, the exact text
// after saving, the model's verdict, and a second form that must write the same text and pass its
// range check.
TEST(FormDRE, ModelFileWithManagedWeirsLoadsWritesBackAndTheModelAcceptsIt) {
  ScriptedDialogs d;
  TfrmDRE f;
  // The title of a new form says "option", that of a loaded file "data" with the file name, so
  // both texts are checked.
  EXPECT_EQ(f.windowTitle(), "Extended drainage option - untitled");
  EXPECT_EQ(f.ExitBtn->text(), "&Exit");
  ASSERT_TRUE(f.loadFile(QString::fromStdString(Data + "DITCH.DRE")));
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(f.windowTitle(), "Extended drainage data - DITCH.DRE");
  EXPECT_EQ(f.ComMemo->toPlainText(), "");
  // The combo boxes count from 0, so index 1 is SWSRF = 2: surface water without a separate
  // primary system. That shows the notebook but hides the group with the primary levels.
  EXPECT_EQ(f.SWSRFComboBox->currentIndex(), 1);
  EXPECT_FALSE(f.TabbedNotebook2->isHidden());
  EXPECT_TRUE(f.WLPGroupBox->isHidden());
  EXPECT_EQ(f.TabbedNotebook2->currentIndex(), 1);
  // SWSEC = 2 means that the secondary level is simulated: the second tab is in front and the
  // table of given levels is hidden.
  EXPECT_EQ(f.TabbedNotebook3->currentIndex(), 1);
  EXPECT_TRUE(f.WLSGroupBox->isHidden());
  // SWQHR = 1 is the power relation, which needs SOFCU; the table for the other relation is
  // hidden.
  EXPECT_FALSE(f.SofCuEdit->isHidden());
  EXPECT_TRUE(f.SWQHR2StringGrid->isHidden());
  // The row count includes the heading row: two drainage levels and two management periods give 3
  // each.
  EXPECT_EQ(RowCount(f.DRCHARStringGrid), 3);
  EXPECT_EQ(RowCount(f.ManStringGrid), 3);

  DreValues v;
  // Single values are expected with two decimals after loading, 500.00, while the cells of the
  // tables below keep the digits of the file, such as 100.0.
  v.altcu = "500.00";
  v.rsro = "0.50";
  v.nrsrf = "2";
  // The closed drain's row of 7 words gets blanks for its four empty cells.
  v.levels = " 1    0   100.0   350.0  -300.0   100.0   150.0     0.8     0.8   100.0    0.66\n"
             " 2    1    20.0   410.0  -200.0    50.0   100.0" + std::string(4 * 8, ' ') + "\n";
  v.swsrf = "2";
  v.swsec = "2";
  v.wlact = "390.00";
  v.osswlm = "2.50";
  v.nmper = "2";
  // Period 1 ends on 31 March with an automatic weir (SWMAN 2), period 2 on 31 December with a
  // fixed one (SWMAN 1). The automatic weir tables below therefore have rows for period 1 alone.
  v.man = "      1  31  3     2   0.0    5.0      7\n      2  31 12     1   0.2   10.0      1\n";
  v.sofcu = "100.00";
  v.expo = "      1   370.0     5.0    1.5\n      2   380.0     5.0    1.5\n";
  v.dropr = "      1    10.0   -50.0\n";
  v.wlsman = "      1     1   380.0     0.0     0.0     0.0\n      1     2   395.0   -80.0  -100.0     5.0\n";
  TempDir dir;
  const std::string written = save(f, dir, "DITCH.DRE");
  EXPECT_EQ(written, dreFile("DITCH.DRE", "", v));
  // The first argument is 2 for an extended drainage file, 1 in the tests of the basic editor. As
  // there, code 99 is expected when the model accepts the input.
  const soiltest::RunResult run = soiltest::RunDrainage(2, "DITCH", written);
  EXPECT_EQ(run.code, 99) << run.console;

  TfrmDRE g;
  ASSERT_TRUE(g.loadFile(QString::fromStdString(dir.file("DITCH.DRE"))));
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(save(g, dir, "DITCH.DRE"), written);
  g.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Ranges OK!");
}

TEST(FormDRE, TheOtherModelFilesLoadAndTheModelAcceptsWhatIsWritten) {
  // The two other files cover what DITCH does not: PRIMARY has a separate primary system, DITCHQH
  // gives the discharge as a table.
  for (const char* name : {"PRIMARY", "DITCHQH"}) {
    SCOPED_TRACE(name);
    ScriptedDialogs d;
    TfrmDRE f;
    ASSERT_TRUE(f.loadFile(QString::fromStdString(Data + name + ".DRE")));
    EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
    TempDir dir;
    const std::string written = save(f, dir, std::string(name) + ".DRE");
    const soiltest::RunResult run = soiltest::RunDrainage(2, name, written);
    EXPECT_EQ(run.code, 99) << run.console;
    if (std::string(name) == "PRIMARY") {
      EXPECT_EQ(f.TabbedNotebook2->currentIndex(), 0);
      EXPECT_FALSE(f.WLPGroupBox->isHidden());
      // Cells takes the column first: column 2 of row 2 is the water level in the second record,
      // after day and month.
      EXPECT_EQ(Cells(f.WLPStringGrid, 2, 2), "330.0");
      EXPECT_EQ(Cells(f.WLSStringGrid, 0, 3), "31");
    } else {
      // The primary levels of a file without a primary system are not read.
      EXPECT_EQ(Cells(f.WLPStringGrid, 0, 1), "");
      // Index 1 is SWQHR = 2, the table relation. The next check reads the water level (column 2)
      // in its sixth row, so the rows after the first are covered too.
      EXPECT_EQ(f.SWQHRComboBox->currentIndex(), 1);
      EXPECT_EQ(Cells(f.SWQHR2StringGrid, 2, 6), "380.0");
      EXPECT_EQ(Cells(f.DROPRStringGrid, 0, 1), "");
    }
  }
}

// Goes through four forms: f, g and h each save a file for the next one to load. SWSRF stays 1 in
// the first file, is 2 in the second, and the third adds an automatic weir, so that each time more
// of the data comes back.
TEST(FormDRE, OnlyTheSwitchesDataIsReadBack) {
  ScriptedDialogs d;
  TempDir dir;
  TfrmDRE f;
  f.ComMemo->setPlainText("polder");
  f.RSROEdit->setText("0.5");
  // Seven cells are enough for this level, since its type is 1, a closed drain; the four channel
  // columns stay empty.
  setRow(f.DRCHARStringGrid, 1, {"1", "1", "10", "-100", "-200", "100", "100"});
  setRow(f.WLSStringGrid, 1, {"1", "1", "-50"});
  // The surface water fields are filled although SWSRF is still 1. They have to be lost at
  // loading, so they need a value that could be noticed if it did come back.
  f.SWSECComboBox->setCurrentIndex(1);
  f.WLACTEdit->setText("-10");
  f.OSSWLMEdit->setText("1");
  f.SofCuEdit->setText("100");
  f.NMPERSpinEdit->setValue(2);
  setRow(f.ManStringGrid, 1, {"1", "31", "12", "1", "0", "0", "1"});
  setRow(f.DROPRStringGrid, 1, {"1", "10", "-50"});
  // Here the returned text isn't needed; what counts is the file that the next form loads.
  save(f, dir, "NONE.DRE");
  TfrmDRE g;
  ASSERT_TRUE(g.loadFile(QString::fromStdString(dir.file("NONE.DRE"))));
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(g.ComMemo->toPlainText(), "polder");
  EXPECT_EQ(g.ALTCUEdit->text(), "0.00");
  EXPECT_EQ(Cells(g.DRCHARStringGrid, 6, 1), "100");
  EXPECT_TRUE(g.TabbedNotebook2->isHidden());
  // SWSEC was set to 2 before saving, so index 0 shows that the reader stopped before this switch
  // and left it at its default.
  EXPECT_EQ(g.SWSECComboBox->currentIndex(), 0);
  EXPECT_EQ(Cells(g.WLSStringGrid, 0, 1), "");
  EXPECT_EQ(Cells(g.ManStringGrid, 0, 1), "");

  // A fixed weir in every period: the automatic weir tables are not read.
  g.SWSRFComboBox->setCurrentIndex(1);
  g.SWSECComboBox->setCurrentIndex(1);
  EXPECT_EQ(g.WLACTEdit->text(), "");  // lost with the surface water system
  g.WLACTEdit->setText("-10");
  g.OSSWLMEdit->setText("1");
  g.SofCuEdit->setText("100");
  setRow(g.ManStringGrid, 1, {"1", "31", "12", "1", "0", "0", "1"});
  // The rows are there, but the only period has SWMAN = 1. The next load must skip them, which
  // shows that the choice depends on the periods and not on whether the table has rows.
  setRow(g.DROPRStringGrid, 1, {"1", "10", "-50"});
  save(g, dir, "FIXED.DRE");
  TfrmDRE h;
  ASSERT_TRUE(h.loadFile(QString::fromStdString(dir.file("FIXED.DRE"))));
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(Cells(h.ManStringGrid, 1, 1), "31");
  EXPECT_EQ(Cells(h.DROPRStringGrid, 0, 1), "");
  // Column 3 is SWMAN, and making it 2 is the one change of a switch between this file and the
  // last. The drop rate must be entered again, because loading FIXED.DRE didn't read it.
  SetCells(h.ManStringGrid, 3, 1, "2");
  setRow(h.DROPRStringGrid, 1, {"1", "10", "-50"});
  save(h, dir, "AUTO.DRE");
  TfrmDRE k;
  ASSERT_TRUE(k.loadFile(QString::fromStdString(dir.file("AUTO.DRE"))));
  // Column 2 is HDEPTH. It comes back now that a period has an automatic weir, even though the
  // second table of that section has no rows.
  EXPECT_EQ(Cells(k.DROPRStringGrid, 2, 1), "-50");
}

TEST(FormDRE, ValuesWithMoreDecimalsThanShownKeepThem) {
  ScriptedDialogs d;
  TempDir dir;
  // A short file without headings that ends at SWSRF = 1: with no surface water system nothing
  // more has to follow. The comment line "* end" closes the table of levels.
  dir.write("FINE.DRE", "ALTCU = 12.345\nRSRO = 0.001\nNRSRF = 1\n1 1 10 -100 -200 100 100\n* end\nSWSRF = 1\n");
  TfrmDRE f;
  ASSERT_TRUE(f.loadFile(QString::fromStdString(dir.file("FINE.DRE"))));
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  // Shown with two decimals, "0.00" would be written back and refused.
  EXPECT_EQ(f.RSROEdit->text(), "0.001");
  // Two decimals are a minimum for an edit, not a limit: 0.0 is shown as 0.00 in the test above,
  // but 12.345 keeps its third decimal.
  EXPECT_EQ(f.ALTCUEdit->text(), "12.345");
}

TEST(FormDRE, ReadingErrors) {
  // A correct beginning with one drainage level, so that each case fails at the part it adds and
  // not earlier.
  const std::string head = "ALTCU = 0.0\nRSRO = 0.5\nNRSRF = 1\n";
  struct Case {
    std::string text, message;
  };
  // The first row has 8 words, between the 7 of a closed drain and the 11 of a full row, and is
  // refused. The second file has two rows where NRSRF = 1 allows one; the limit in the message is
  // taken from the file's own count, not from the maximum of 5.
  const Case cases[] = {
      {head + "1 1 10 -100 -200 100 100 1\n* end\nSWSRF = 1\n", "Cannot read DRCHAR"},
      {head + "1 1 10 -100 -200 100 100\n2 1 10 -100 -200 100 100\n* end\nSWSRF = 1\n",
       "DRChar: more than 1 rows"},
      {head + "1 1 10 -100 -200 100 100\n* end\nSWSRF = 4\n", "SWSRF out of range [1..3]"},
  };
  for (const Case& c : cases) {
    ScriptedDialogs d;
    TempDir dir;
    dir.write("BAD.DRE", c.text);
    TfrmDRE f;
    // A failed read returns false and leaves one report, built by failedRead from the reader's
    // name, the file and the reason.
    EXPECT_FALSE(f.loadFile(QString::fromStdString(dir.file("BAD.DRE"))));
    EXPECT_EQ(d.texts(), test::failedRead("ReadDREfile - ", "BAD.DRE", QString::fromStdString(c.message)));
  }
}

TEST(FormDRE, SpinEditsCutTheirGridsAndGraphs) {
  ScriptedDialogs d;
  TfrmDRE f;
  f.NRLEVSSpinEdit->setValue(3);
  // Row 3 exists only while the number of levels is 3. Going down to 2 removes it with its
  // contents, and going up again gives an empty row; the old values don't return.
  setRow(f.DRCHARStringGrid, 3, {"3", "1"});
  f.NRLEVSSpinEdit->setValue(2);
  f.NRLEVSSpinEdit->setValue(3);
  EXPECT_EQ(Cells(f.DRCHARStringGrid, 0, 3), "");
  // Three levels and the heading row.
  EXPECT_EQ(RowCount(f.DRCHARStringGrid), 4);

  f.WLSShowBtnClick();
  EXPECT_EQ(d.texts(), QStringList{"No data defined."});
  setRow(f.WLSStringGrid, 1, {"15", "2", "410"});
  setRow(f.WLSStringGrid, 2, {"1", "4", ""});  // an empty level ends the points
  TfrmViewXYInput graph;
  f.FillWLSGraph(graph);
  // ASSERT, as the next line reads the first point. The row of 1 April has a date but no level and
  // must not count as a point with level 0.
  ASSERT_EQ(graph.XYData.NumPoints, 1);
  // 15 February is day 31 + 15 = 46.
  EXPECT_EQ(graph.XYData.X[1], 46);
  EXPECT_EQ(graph.YTitle, "Water level of secondary system [cm]");
}

TEST(FormDRE, RangeChecksTakeTheirBoundsFromAltcu) {
  // Each case changes a fresh form and names the one message the check has to give.
  struct Case {
    std::function<void(TfrmDRE&)> set;
    QString message;  // empty: "Ranges OK!"
  };
  // A form that passes the check, with one open channel and one period with a fixed weir. ALTCU is
  // 500, the channel bottom 350 and the weir crest 370, so each case below can break one rule by
  // changing one value.
  auto simulated = [](TfrmDRE& f) {
    f.ALTCUEdit->setText("500");
    setRow(f.DRCHARStringGrid, 1, {"1", "0", "100", "350", "-300", "100", "150", "1", "1", "100", "1"});
    f.SWSRFComboBox->setCurrentIndex(1);
    f.SWSECComboBox->setCurrentIndex(1);
    setRow(f.ManStringGrid, 1, {"1", "31", "12", "1", "0", "0", "1"});
    setRow(f.EXPOStringGrid, 1, {"1", "370", "5", "1.5"});
  };
  // Bounds with ALTCU = 500: the channel bottom from 500 - 1000 = -500 to 499.99, so 500 itself is
  // refused; the crest from the bottom 350 to 500 + 100 = 600, so 340 is refused. Messages count
  // columns from 1, the cells from 0: cell column 3 is reported as column 4. With one period,
  // period number 2 falls outside [1..1].
  const Case cases[] = {
      {simulated, ""},
      {[&](TfrmDRE& f) { simulated(f); f.SofCuEdit->setText("500000"); }, ""},
      {[&](TfrmDRE& f) { simulated(f); f.ALTCUEdit->setText("400000"); SetCells(f.DRCHARStringGrid, 3, 1, "399500");
         // The crest of 370 has to go, as it would lie far below the new channel bottom of 399500.
         // The bottom itself fits, being between 400000 - 1000 and 400000 - 0.01.
         f.EXPOClearBtnClick(); }, ""},
      {[&](TfrmDRE& f) { simulated(f); f.WLACTEdit->setText("1200"); }, ""},
      {[&](TfrmDRE& f) { simulated(f); f.WLACTEdit->setText("1501"); }, "Value out of range: [-500..1500]"},
      {[&](TfrmDRE& f) { simulated(f); SetCells(f.EXPOStringGrid, 1, 1, "340"); },
       "Value out of range in column 2 [350..600]"},
      {[&](TfrmDRE& f) { simulated(f); SetCells(f.DRCHARStringGrid, 3, 1, "500"); },
       "Value out of range in column 4 [-500..499.99]"},
      {[&](TfrmDRE& f) { simulated(f); SetCells(f.DRCHARStringGrid, 3, 1, ""); },
       "'' is not a valid floating point value"},
      {[&](TfrmDRE& f) { simulated(f); SetCells(f.ManStringGrid, 0, 1, "2"); }, "Value out of range in column 1 [1..1]"},
      {[&](TfrmDRE& f) { simulated(f); setRow(f.WLSMANStringGrid, 1, {"1", "1", "380", "10", "0", "0"}); },
       "Value out of range in column 4 [-500..0]"},
      {[&](TfrmDRE& f) { simulated(f); f.SWSECComboBox->setCurrentIndex(0); f.SWSRFComboBox->setCurrentIndex(2);
         // A primary level equal to ALTCU is just too high, because the upper bound is 0.01 below
         // it. SWSEC is set to 1 in this case, so that the secondary level is given and not
         // simulated.
         setRow(f.WLPStringGrid, 1, {"1", "1", "500"}); },
       "Value out of range in column 3 [-500..499.99]"},
      // With a primary system the weir crest's lower bound is level 2's bottom.
      {[&](TfrmDRE& f) { simulated(f); f.SWSRFComboBox->setCurrentIndex(2); },
       "'' is not a valid floating point value"},
  };
  // A new form and new dialogs for every case, so nothing that one case has set or reported
  // reaches the next.
  for (const Case& c : cases) {
    ScriptedDialogs d;
    TfrmDRE f;
    c.set(f);
    f.RCheckBtnClick();
    SCOPED_TRACE(c.message.toStdString());
    // Stops this test if there isn't exactly one message, as the first one is read below. It also
    // shows that the check ends at its first complaint.
    ASSERT_EQ(d.texts().size(), 1);
    // The message must match in full, except where an empty cell is expected to fail as a number:
    // there the fixed part of the text is enough.
    EXPECT_TRUE(d.texts()[0] == (c.message.isEmpty() ? QString("Ranges OK!") : c.message) ||
                (c.message.startsWith("''") && d.texts()[0].contains("not a valid floating point value")))
        << d.texts()[0].toStdString();
    // A check that finds nothing wrong leaves the form on its first tab.
    if (c.message.isEmpty()) {
      EXPECT_EQ(f.TabbedNotebook1->currentIndex(), 0);
    }
  }

  // Leaving WLACT allows no more than ALTCU.
  ScriptedDialogs d;
  TfrmDRE f;
  f.ALTCUEdit->setText("500");
  f.WLACTEdit->setText("1200");
  // The handler is called by hand, because setText doesn't move the focus. The same 1200 passed
  // the check button above, where the upper bound was 1500; here it is ALTCU itself, 500.
  f.WLACTEditExit();
  EXPECT_EQ(d.texts(), QStringList{"Value out of range: [-500..500]"});
  f.SofCuEdit->setText("500000");
  f.CommonEditExit(f.SofCuEdit);
  // Still one message, the one about WLACT: leaving SOFCU with 500000 adds none.
  EXPECT_EQ(d.texts().size(), 1);
}
