// The basic drainage editor: the model's files load, the whole file is
// written in its layout and the model accepts it, tables longer than their
// grids, the show and hide rules, the graphs and the range checks.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "common/tempdir.h"
#include "guicommon/partlyread.h"
#include "guicommon/scripteddialogs.h"
#include "shell/stringgrid.h"
#include "soileditors/drainrun.h"
#include "soileditors/formdrb.h"

using namespace vadogui;
using vadogui::test::ScriptedDialogs;

namespace {

// The full width of a rule line. The comparisons are made on the whole text, so one asterisk more
// or less fails every test that uses drbFile.
const std::string Rule(95, '*');

// Right-aligns by putting blanks in front: pad("20.0", 8) gives four blanks and the number, and an
// empty value gives eight blanks. Text longer than w passes unchanged; the comparison comes first
// because w - v.size() is unsigned and would wrap around to a huge count.
std::string pad(const std::string& v, size_t w) { return std::string(v.size() < w ? w - v.size() : 0, ' ') + v; }

// The expected text of one drainage level, kept as strings so that decimals are compared as
// written. The members are filled by position in the tests, so their order must stay drares,
// infres, swallo, l, zbotdr, swdtyp, rows. In rows each table line carries its own newline.
struct DrbLevel {
  std::string drares, infres, swallo = "1", l, zbotdr, swdtyp = "1", rows;
};
// The defaults stand for an untouched form: the choices and the level count are 1 and the other
// values are empty, which drbFile turns into blanks. A test therefore sets just the values it has
// entered or loaded.
struct DrbValues {
  std::string dramet = "1", lm1, flux, ipos = "1";
  std::string basegw, khtop, khbot, kvtop, kvbot, geofac, zintf, lm2, wetper, zbotdr, entres;
  std::string nrlevs = "1";
  // Five entries whatever nrlevs says, because the layout holds a section for each possible level.
  DrbLevel level[5];
};

// The file as the editor writes it.
std::string drbFile(const std::string& name, const std::string& notes, const DrbValues& v) {
  // Opens a section with a rule, its heading and an empty comment line. The matching end is the
  // string close below, a rule and a blank line, which each caller adds itself.
  auto section = [](const std::string& n, const std::string& t) { return Rule + "\n* Section " + n + ": " + t + "\n*\n"; };
  const std::string close = Rule + "\n\n";
  // The notes go in unchanged between two rules, so the caller passes them with their line prefix
  // and newline; an empty string leaves the two rules directly below each other.
  std::string s = Rule + "\n* Filename: " + name + "\n* Contents: VADO 2.0 - Basic lateral drainage \n" + Rule + "\n" +
                  notes + Rule + "\n\n";
  s += section("1", "Method") + "  DRAMET = " + v.dramet + " ! Method to establish drainage fluxes\n" +
       "*              1 = Use table of drainage flux - groundwater level relation\n"
       "*              2 = Use drainage formula of Hooghoudt or Ernst\n"
       "*              3 = Use drainage/infiltration resistance, multi-level if needed\n" +
       close;
  // The rows in flux are inserted as they are, already aligned and each ending in a newline.
  // Without rows the heading is followed at once by the end of the table.
  s += section("2", "Table of drainage flux - groundwater level relation") +
       "* In case drainage fluxes should be distributed vertically in the saturated\n"
       "* zone (SWDIVD = 1 in *.VAD), specify the dist. L between the drainage canals:\n*\n"
       "  LM1 = " + pad(v.lm1, 8) + " ! Drain spacing, [1..1E5 m, R]\n*\n"
       "* Specify drainage flux [-10..10 cm/d, R] as function of groundwater level\n"
       "* [-1.E5..100 cm, R]; start with the highest groundwaterlevel:\n"
       "* GWL      Q        (maximum 25 records)\n" + v.flux + "* End of table\n" + close;
  // The position is written without padding while the numbers below it are right-aligned in eight
  // places. Values that the chosen position does not need keep their line, with blanks for the
  // number.
  s += section("3", "Drainage formula of Hooghoudt or Ernst") + "  IPOS = " + v.ipos + " ! Position of the drain\n" +
       "*             1 = On top of impervious layer in a homogeneous profile\n"
       "*             2 = Above impervious layer in a homogeneous profile\n"
       "*             3 = At interface of a fine upper and a coarse lower layers\n"
       "*             4 = In the lower, more coarse soil layer\n"
       "*             5 = In the upper, more fine soil layer\n*\n"
       "* Of the next parameters, always specify BASEGW and KHTOP,\n"
       "*                         KHBOT and ZINTF in case IPOS = 3, 4 or 5,\n"
       "*                         KVTOP and KVBOT incase IPOS = 4 or 5,\n"
       "*                         GEOFAC in case IPOS = 5\n"
       "  BASEGW = " + pad(v.basegw, 8) + " ! Level of impermeable layer, [-1.E4..0 cm, R, neg. bleow soil surf.]\n"
       "  KHTOP  = " + pad(v.khtop, 8) + " ! Horizontal hydraulic conductivity top layer    [0..1000 cm/d, R]\n"
       "  KHBOT  = " + pad(v.khbot, 8) + " ! Horizontal hydraulic conductivity bottom layer [0..1000 cm/d, R]\n"
       "  KVTOP  = " + pad(v.kvtop, 8) + " ! Vertical hydraulic conductivity top layer      [0..1000 cm/d, R]\n"
       "  KVBOT  = " + pad(v.kvbot, 8) + " ! Vertical hydr. conductivity bottom layer       [0..1000 cm/d, R]\n"
       "  GEOFAC = " + pad(v.geofac, 8) + " ! Geometry factor Ernst, [0..100 -, R]\n"
       "  ZINTF  = " + pad(v.zintf, 8) + " ! Level of interface of fine and caorse soil layer [-1.E4..0 cm, R]\n"
       "*\n* Always specify:\n"
       "  LM2    = " + pad(v.lm2, 8) + " ! Drain spacing, [1..1.E5 m, R]\n"
       "  WETPER = " + pad(v.wetper, 8) + " ! Wet perimeter of the drain, [0..1000 cm, r]\n"
       "  ZBOTDR = " + pad(v.zbotdr, 8) + " ! Level of drain bottom, [-1000..0 cm, R, neg. below soil surface]\n"
       "  ENTRES = " + pad(v.entres, 8) + " ! Drain entry resistance, [0..1000 d, R]\n" + close;
  s += section("4", "Drainage and infiltration resistance") + "  NRLEVS = " + v.nrlevs +
       " ! Number of drainage levels [1..5, I]\n" + close;
  // Runs over all five levels and not up to nrlevs: a file with NRLEVS = 2 still has the sections
  // 4c to 4e, with blank numbers and the default switches.
  for (int i = 0; i < 5; ++i) {
    const DrbLevel& l = v.level[i];
    const std::string k = std::to_string(i + 1);
    // The explanation of SWALLO is indented by 17 blanks in the fifth section and by 22 in the
    // others, so the fifth cannot share one fixed text with them.
    const std::string in(i == 4 ? 17 : 22, ' ');
    // Makes the section letter from the index: i = 0 gives 4a and i = 4 gives 4e, while the level
    // number in the names runs from 1 to 5.
    s += section(std::string("4") + char('a' + i), "Drainage to level " + k);
    s += "  DRARES" + k + " = " + pad(l.drares, 8) + " ! Drainage resistance [0..1.E5 d, R]\n";
    s += "  INFRES" + k + " = " + pad(l.infres, 8) + " ! Infiltration resistance [0..1.E5 d, R]\n";
    s += "  SWALLO" + k + " = " + pad(l.swallo, 8) + " ! Switch, for allowance of drainage/infiltration\n";
    s += "*" + in + "1 = Drainage and infiltration are both allowed,\n*" + in + "2 = Drainage is not allowed,\n*" + in +
         "3 = Infiltration is not allowed.\n*\n";
    s += "* In case drainage fluxes should distributed vertically in the saturated zone\n"
         "* zone (SWDIVD = 1 in *.VAD), specify the distance L between the drainage canals:\n*\n";
    s += "  L" + k + " = " + pad(l.l, 8) + " ! Drain spacing, [1..1E5 m, R]\n*\n";
    s += "  ZBOTDR" + k + " = " + pad(l.zbotdr, 8) +
         " ! Level of drain tube bottom [-1000..0 cm, R, neg. below the soil surface]\n";
    s += "  SWDTYP" + k + " = " + l.swdtyp + " ! Type of drainage medium:\n*               1 = Drain tube\n"
         "*               2 = Open Channel\n*\n";
    s += "* In case SWDTYP" + k + " = 2, specify date [day month] and channel water level \n"
         "* [-1.E5..100 cm, R], maximum 366 records:\n* dd mm LEVEL" + k + "\n" + l.rows + "* End of table\n";
    // The fifth section has no closing rule, as the end-of-file line follows it directly.
    if (i < 4) s += close;
  }
  // "* End of file " takes 14 characters, so 81 asterisks bring this line to the same 95 as the
  // rules.
  s += "*\n* End of file " + std::string(95 - 14, '*') + "\n";
  return s;
}

// Writes through the form and returns the text found on disk, so the tests compare the real file.
// It uses EXPECT because a gtest ASSERT can't be used in a function that returns a value; after a
// failed save it still goes on to read.
std::string save(TfrmDRB& f, const TempDir& dir, const std::string& name) {
  EXPECT_TRUE(f.saveFile(QString::fromStdString(dir.file(name))));
  return dir.read(name);
}

// Fills from column 0 and leaves cells beyond the list as they were. SetCells takes the column
// before the row. The tests start their data at row 1.
void setRow(QTableWidget* grid, int r, const QStringList& cells) {
  for (int c = 0; c < cells.size(); ++c) SetCells(grid, c, r, cells[c]);
}

}  // namespace

// One long chain: load the model's own file, check what the form shows, save it, compare the whole
// text, run the model on it, then load the result into a second form. Each step builds on the one
// before it.
TEST(FormDRB, ModelFileOfMethod3LoadsWritesBackAndTheModelAcceptsIt) {
  ScriptedDialogs d;
  TfrmDRB f;
  ASSERT_TRUE(f.loadFile(VADO_SOURCE_DIR "/tests/drainage/data/TUBES.DRB"));
  // ScriptedDialogs collects the messages, so an empty list means that the load raised no question
  // or error. If there are messages they are printed with the failure.
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(f.windowTitle(), "Basic drainage data - TUBES.DRB");
  // Method() counts from 1 as DRAMET does, whereas the tab and combo box indexes count from 0;
  // method 3 is therefore tab 2 below.
  EXPECT_EQ(f.Method(), 3);
  EXPECT_EQ(f.NRLEVSSpinEdit->value(), 2);
  EXPECT_TRUE(f.NRLEVSSpinEdit->isEnabled());
  EXPECT_EQ(f.MethodTabbedNoteBook->currentIndex(), 2);
  // Level_ counts from 0, so with two levels entry 1 is the last one shown. The form itself is
  // never shown here, which would make isVisible false for everything; isHidden looks just at
  // whether the widget itself was hidden.
  EXPECT_FALSE(f.Level_[1].group->isHidden());
  EXPECT_TRUE(f.Level_[2].group->isHidden());
  // The channel table follows SWDTYP: level 1 is an open channel (2) and shows it, level 2 is a
  // tube (1) and hides it.
  EXPECT_FALSE(f.Level_[0].ditch->isHidden());
  EXPECT_TRUE(f.Level_[1].ditch->isHidden());

  DrbValues v;
  v.dramet = "3";
  v.nrlevs = "2";
  // Edit values come back with two decimals, such as 200.00, while table cells keep the one
  // decimal of their rows. Levels 3 to 5 stay at their defaults and are still expected in the
  // file.
  v.level[0] = {"200.00", "300.00", "1", "100.00", "-150.00", "2",
                "  1   1   -110.0\n  1   4   -130.0\n  1  10   -100.0\n 31  12   -110.0\n"};
  v.level[1] = {"100.00", "1000.00", "3", "20.00", "-90.00", "1", ""};
  TempDir dir;
  const std::string written = save(f, dir, "TUBES.DRB");
  EXPECT_EQ(written, drbFile("TUBES.DRB", "", v));
  // The first argument is 1 for this basic file; the tests of the extended editor pass 2. Code 99
  // is what the tests take as acceptance, and the console text is printed when another code comes
  // back.
  const soiltest::RunResult run = soiltest::RunDrainage(1, "TUBES", written);
  EXPECT_EQ(run.code, 99) << run.console;

  // And back: the editor reads what it wrote.
  TfrmDRB g;
  ASSERT_TRUE(g.loadFile(QString::fromStdString(dir.file("TUBES.DRB"))));
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  // Saves over the file that was just loaded; getting the same text again shows that nothing
  // shifts in a second round of reading and writing.
  EXPECT_EQ(save(g, dir, "TUBES.DRB"), written);

  // The editor accepts a drainage resistance of 0, the model does not.
  g.Level_[0].drares->setText("0");
  // The message list has been shared by both forms since the start of the test, so the newest
  // message is taken with last().
  g.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Ranges OK!");
  EXPECT_NE(soiltest::RunDrainage(1, "TUBES", save(g, dir, "TUBES.DRB")).code, 99);
}

TEST(FormDRB, Methods1And2RoundTripAndOnlyTheFilesMethodIsReadBack) {
  ScriptedDialogs d;
  TempDir dir;
  {
    // Method 1 with notes; method-2 and level data are written but lost.
    TfrmDRB f;
    f.ComMemo->setPlainText("clay polder");
    // Edits and grids are filled directly, without leaving the field, so the text goes to the file
    // exactly as given: 20.0 here, not 20.00.
    f.LM1Edit->setText("20.0");
    setRow(f.QDRStringGrid, 1, {"0.0", "1.5"});
    setRow(f.QDRStringGrid, 2, {"-150.0", "0.0"});
    setRow(f.QDRStringGrid, 4, {"-200.0", "-0.1"});  // after an empty row: not written
    // LM2 belongs to method 2 and the resistance to method 3. Both must appear in the written file
    // and both are empty after loading, since DRAMET is 1.
    f.LM2Edit->setText("11.0");
    f.Level_[0].drares->setText("250.0");
    DrbValues v;
    v.lm1 = "20.0";
    v.flux = "     0.0      1.5\n  -150.0      0.0\n";
    v.lm2 = "11.0";
    v.level[0].drares = "250.0";
    const std::string written = save(f, dir, "FLUX.DRB");
    // A note line gets the prefix *c in the file, so "clay polder" becomes "*cclay polder".
    // Loading removes the prefix again, as the memo check below shows.
    EXPECT_EQ(written, drbFile("FLUX.DRB", "*cclay polder\n", v));
    EXPECT_EQ(soiltest::RunDrainage(1, "FLUX", written).code, 99);

    TfrmDRB g;
    ASSERT_TRUE(g.loadFile(QString::fromStdString(dir.file("FLUX.DRB"))));
    EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
    EXPECT_EQ(g.ComMemo->toPlainText(), "clay polder");
    // Loading formats an edit with two decimals, 20.0 becoming 20.00, but leaves a grid cell as it
    // stood in the file, -150.0.
    EXPECT_EQ(g.LM1Edit->text(), "20.00");
    EXPECT_EQ(Cells(g.QDRStringGrid, 0, 2), "-150.0");
    EXPECT_EQ(Cells(g.QDRStringGrid, 0, 3), "");
    EXPECT_EQ(g.LM2Edit->text(), "");
    EXPECT_EQ(g.Level_[0].drares->text(), "");
  }
  {
    // Method 2, position 3: KVTOP, KVBOT and GEOFAC are jumped over.
    TfrmDRB f;
    // Index 1 is method 2 and index 2 is position 3. KHBOT is needed from position 3 on and KVTOP
    // from position 4, which is what the enabled states below follow.
    f.MethodComboBox->setCurrentIndex(1);
    f.IPOSComboBox->setCurrentIndex(2);
    EXPECT_FALSE(f.NRLEVSSpinEdit->isEnabled());
    EXPECT_TRUE(f.KHBOTEdit->isEnabled());
    EXPECT_FALSE(f.KVTOPEdit->isEnabled());
    // KVTOP and GEOFAC get a value although position 3 doesn't use them; setText also works on a
    // disabled edit. Both must be empty after loading, so a value that did come through would be
    // noticed.
    const std::pair<QLineEdit*, const char*> values[] = {
        {f.BASEGWEdit, "-300.0"}, {f.KHTOPEdit, "10.0"},  {f.KHBOTEdit, "50.0"}, {f.KVTOPEdit, "1.0"},
        {f.GEOFACEdit, "4.0"},    {f.ZINTFEdit, "-120.0"}, {f.LM2Edit, "15.0"},  {f.WETPEREdit, "30.0"},
        {f.ZBOTDREdit, "-120.0"}, {f.ENTRESEdit, "0.5"}};
    for (const auto& [e, t] : values) e->setText(t);
    const std::string written = save(f, dir, "ERNST.DRB");
    EXPECT_EQ(soiltest::RunDrainage(1, "ERNST", written).code, 99);
    TfrmDRB g;
    ASSERT_TRUE(g.loadFile(QString::fromStdString(dir.file("ERNST.DRB"))));
    EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
    EXPECT_EQ(g.Method(), 2);
    EXPECT_EQ(g.IPOSComboBox->currentIndex(), 2);
    EXPECT_EQ(g.KHBOTEdit->text(), "50.00");
    EXPECT_EQ(g.ZINTFEdit->text(), "-120.00");
    EXPECT_EQ(g.KVTOPEdit->text(), "");
    EXPECT_EQ(g.GEOFACEdit->text(), "");
    EXPECT_EQ(g.ENTRESEdit->text(), "0.50");
  }
}

TEST(FormDRB, ALevelWithoutItsSpacingLoadsAsTheModelReadsIt) {
  ScriptedDialogs d;
  TempDir dir;
  // A bare file without rules, headings or comments, in which the line L1 is absent between
  // SWALLO1 and ZBOTDR1. The model is run on it first to show that it accepts such a file.
  dir.write("NOL.DRB", "DRAMET = 3\nNRLEVS = 1\nDRARES1 = 200.0\nINFRES1 = 300.0\nSWALLO1 = 2\n"
                       "ZBOTDR1 = -150.0\nSWDTYP1 = 1\n");
  EXPECT_EQ(soiltest::RunDrainage(1, "NOL", dir.read("NOL.DRB")).code, 99);
  TfrmDRB f;
  ASSERT_TRUE(f.loadFile(QString::fromStdString(dir.file("NOL.DRB"))));
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(f.Level_[0].spacing->text(), "");
  // The value after the gap must still land in its own field; the reader may not take ZBOTDR1 for
  // the spacing.
  EXPECT_EQ(f.Level_[0].zbotdr->text(), "-150.00");
  EXPECT_EQ(f.Level_[0].swallo->currentIndex(), 1);
}

TEST(FormDRB, TablesWithoutRowsAndTablesLongerThanTheirGrids) {
  ScriptedDialogs d;
  TempDir dir;
  {
    // A method-1 file with an empty flux table and a channel without levels
    // loads without a question.
    TfrmDRB f;
    f.LM1Edit->setText("20.0");
    save(f, dir, "EMPTY.DRB");
    TfrmDRB g;
    ASSERT_TRUE(g.loadFile(QString::fromStdString(dir.file("EMPTY.DRB"))));
    EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
    EXPECT_EQ(g.LM1Edit->text(), "20.00");
  }
  {
    std::string text = "DRAMET = 1\nLM1 = 10.0\n";
    // Writes 26 rows, one more than the table holds: 0, -10 and so on down to -250.
    for (int i = 0; i < 26; ++i) text += std::to_string(-10 * i) + " 0.1\n";
    text += "* end\n";
    dir.write("LONG.DRB", text);
    TfrmDRB f;
    EXPECT_FALSE(f.loadFile(QString::fromStdString(dir.file("LONG.DRB"))));
    EXPECT_EQ(d.texts(), test::failedRead("ReadDRBfile - ", "LONG.DRB", "QDRtab: more than 25 rows"));
    // The failed load keeps the rows that did fit. Row 25 comes from i = 24, hence -240, and the
    // row with -250 is the one refused.
    EXPECT_EQ(Cells(f.QDRStringGrid, 0, 25), "-240");
  }
}

TEST(FormDRB, MethodChangeAndLoadSetTheLevelsToOne) {
  ScriptedDialogs d;
  TfrmDRB f;
  f.MethodComboBox->setCurrentIndex(2);
  // Raising the number of levels also brings the tab of the last level to the front: 4 levels,
  // index 3.
  f.NRLEVSSpinEdit->setValue(4);
  EXPECT_EQ(f.M3TabbedNotebook->currentIndex(), 3);
  EXPECT_FALSE(f.Level_[3].group->isHidden());
  EXPECT_TRUE(f.Level_[4].group->isHidden());
  f.MethodComboBox->setCurrentIndex(1);
  EXPECT_EQ(f.NRLEVSSpinEdit->value(), 1);
  EXPECT_EQ(f.MethodTabbedNoteBook->currentIndex(), 1);
  EXPECT_TRUE(f.M3TabbedNotebook->isHidden());
  f.Level_[2].swdtyp->setCurrentIndex(1);
  // The notebook around this table is hidden at this moment, yet isHidden is false because it
  // tells nothing about the parents. The checks further down need isVisibleTo for that reason.
  EXPECT_FALSE(f.Level_[2].ditch->isHidden());
  // A channel level above the number of levels hides with its channel table.
  f.MethodComboBox->setCurrentIndex(2);
  f.NRLEVSSpinEdit->setValue(2);
  // A tab widget hides the pages that aren't current. Level 3 has to be in front first, or the
  // table would count as invisible for that reason alone and the check would prove nothing.
  f.M3TabbedNotebook->setCurrentIndex(2);
  EXPECT_FALSE(f.Level_[2].ditch->isVisibleTo(&f));
  f.NRLEVSSpinEdit->setValue(3);
  EXPECT_TRUE(f.Level_[2].ditch->isVisibleTo(&f));
}

TEST(FormDRB, Graphs) {
  ScriptedDialogs d;
  TfrmDRB f;
  f.OWL1ShowButtonClick(2);
  f.QDRShowButtonClick();
  EXPECT_EQ(d.texts(), QStringList({"No data defined.", "No data defined."}));

  setRow(f.Level_[1].grid, 1, {"1", "3", "-110.0"});
  setRow(f.Level_[1].grid, 2, {"31", "12", "-90.5"});
  TfrmViewXYInput graph;
  // The level number counts from 1, so 2 reads the grid of Level_[1]. Filling the graph object
  // directly gives the points without opening a window.
  f.FillChannelGraph(2, graph);
  ASSERT_EQ(graph.XYData.NumPoints, 2);
  // The points are counted from 1 as well. The first two cells are day and month, and the year has
  // 365 days, so 31 December ends at 365.
  EXPECT_EQ(graph.XYData.X[1], 60);  // 31 + 28 + 1 in 1999
  EXPECT_EQ(graph.XYData.X[2], 365);
  EXPECT_EQ(graph.XYData.Y[2], -90.5);
  EXPECT_EQ(graph.ChartTitle, "Water level in channel as a function of time");

  // A cell that isn't a number must end in a message and not in a point. Just the fixed part of
  // the message is compared.
  setRow(f.QDRStringGrid, 1, {"-50", "x"});
  f.QDRShowButtonClick();
  EXPECT_TRUE(d.texts().last().contains("not a valid floating point value")) << d.texts().last().toStdString();
}

TEST(FormDRB, RangeChecks) {
  // Method and position are given as in the file, from 1; the loop subtracts 1 for the combo
  // boxes.
  struct Case {
    int method, ipos;
    std::function<void(TfrmDRB&)> set;
    QString message;  // empty: "Ranges OK!"
  };
  // The first rows use grid row 3 with rows 1 and 2 empty and still expect a message: the check
  // goes past empty rows, whereas writing stops at the first one. For the level, -150000 lies
  // below -100000 and is refused, while -90000 passes.
  const Case cases[] = {
      {3, 1, [](TfrmDRB& f) { f.Level_[0].swdtyp->setCurrentIndex(1); setRow(f.Level_[0].grid, 3, {"1", "1", "-150000"}); },
       "Channel water level out of range [-100000..100]"},
      {3, 1, [](TfrmDRB& f) { f.Level_[0].swdtyp->setCurrentIndex(1); setRow(f.Level_[0].grid, 3, {"1", "1", "-90000"}); }, ""},
      {3, 1, [](TfrmDRB& f) { f.Level_[0].swdtyp->setCurrentIndex(1); setRow(f.Level_[0].grid, 1, {"32", "1", "-9"}); },
       "Day value out of range [1..31]"},
      // A channel table of a tube is not checked.
      {3, 1, [](TfrmDRB& f) { setRow(f.Level_[0].grid, 1, {"32", "1", "-9"}); }, ""},
      {3, 1, [](TfrmDRB& f) { f.Level_[0].drares->setText("0"); f.Level_[0].spacing->setText("5000"); }, ""},
      {3, 1, [](TfrmDRB& f) { f.NRLEVSSpinEdit->setValue(5); f.Level_[4].spacing->setText("5000"); },
       "Value out of range: [0..1000]"},
      {2, 1, [](TfrmDRB& f) { f.KHTOPEdit->setText("5000"); }, ""},
      {2, 3, [](TfrmDRB& f) { f.KHTOPEdit->setText("5000"); }, "Value out of range: [0..1000]"},
      {2, 4, [](TfrmDRB& f) { f.GEOFACEdit->setText("500"); }, ""},
      {2, 5, [](TfrmDRB& f) { f.GEOFACEdit->setText("500"); }, "Value out of range: [0..100]"},
      {1, 1, [](TfrmDRB& f) { setRow(f.QDRStringGrid, 2, {"200", "0"}); }, "Groundwater level out of range [-1.E5..100]"},
      {1, 1, [](TfrmDRB& f) { setRow(f.QDRStringGrid, 2, {"-20", "11"}); }, "Drainage flux out of range: [-10..10]"},
      {1, 1, [](TfrmDRB& f) { f.LM1Edit->setText("0.5"); }, "Value out of range: [1..1000]"},
  };
  for (const Case& c : cases) {
    // New dialogs and a new form for each case, so that the single message counted below belongs
    // to this case.
    ScriptedDialogs d;
    TfrmDRB f;
    f.MethodComboBox->setCurrentIndex(c.method - 1);
    f.IPOSComboBox->setCurrentIndex(c.ipos - 1);
    // Must come after the method is chosen, because changing the method puts the number of levels
    // back to 1 and would undo a case that sets 5 levels.
    c.set(f);
    f.RCheckBtnClick();
    SCOPED_TRACE(c.message.toStdString());
    // ASSERT, since the next line takes the first message and may not run on an empty list.
    ASSERT_EQ(d.texts().size(), 1);
    EXPECT_EQ(d.texts()[0], c.message.isEmpty() ? QString("Ranges OK!") : c.message);
    // After a check without complaints the form is back on the tab of its method.
    if (c.message.isEmpty()) {
      EXPECT_EQ(f.MethodTabbedNoteBook->currentIndex(), c.method - 1);
    }
  }
}
