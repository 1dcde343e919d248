// The graph set-up: key files and their period, the axis choices with their
// messages, the period check, and what Show... reads and hands to the graph
// windows (caught here in place of the windows), on the model's output of
// data/rich.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "common/tempdir.h"
#include "guicommon/scripteddialogs.h"
#include "viewers/formoutput.h"
#include "viewers/radiogroup.h"

using namespace vadogui;

namespace {

// Each test drives a TfrmOutPut by setting its controls and calling its click handlers, while
// ScriptedDialogs records the messages and file dialogs that result. The order matters: graph type
// first, then the key files, then the axes, then ShowGraphBtnClick, because accepting the keys
// sets the period and the axis choices feed the settings that Show builds. Those settings end in
// XYGraphWindow or XDepthGraphWindow, callbacks which the tests replace with lambdas. Key files
// with changes are written to a temporary folder with PATH pointing back at the data, so the
// fixture itself stays untouched.
const std::string RichFolder = VADO_SOURCE_DIR "/tests/viewers/data/rich/";
// Used in place, with its PATH left empty; the copies made by WriteKey stand in another folder and
// need the path filled in.
const QString RichKey = QString::fromStdString(RichFolder + "VADO.KEY");

// Reads in binary mode, so line ends come through unchanged. A file that cannot be opened gives an
// empty string, on which Replace then throws.
std::string ReadText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Changes the first occurrence alone. The text must contain it: otherwise find gives npos and
// std::string::replace throws std::out_of_range, so a pattern that no longer fits the fixture
// stops the test instead of passing unnoticed.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
}

// The rich key file with its data folder named, and changes.
QString WriteKey(const TempDir& dir, const std::string& name,
                 const std::vector<std::pair<std::string, std::string>>& changes = {}) {
  std::string key = ReadText(RichFolder + "VADO.KEY");
  Replace(key, "PATH    = ''", "PATH    = '" + RichFolder + "'");
  // Applied in order, each to the result of the one before.
  for (const auto& [from, to] : changes) Replace(key, from, to);
  dir.write(name, key);
  // Writing the same name twice replaces the file and gives the same path, which lets a test call
  // WriteKey again to compare names.
  return QString::fromStdString(dir.file(name));
}

// Three spin edits are compared as one date. Numbers that form no real day, such as 30 February,
// give an invalid QDate.
QDate Begin(const TfrmOutPut& f) {
  return QDate(f.BeginYearSpinEdit->value(), f.BeginMonthSpinEdit->value(), f.BeginDaySpinEdit->value());
}
QDate End(const TfrmOutPut& f) {
  return QDate(f.EndYearSpinEdit->value(), f.EndMonthSpinEdit->value(), f.EndDaySpinEdit->value());
}

// Picks an option for an axis (1 X, 2 Y1, 3 Y2) as the user does: Change...,
// a click on the item, Accept.
void Pick(TfrmOutPut& f, int axis, TRadioGroup* group, int item, void (TfrmOutPut::*click)()) {
  (f.*(axis == 1 ? &TfrmOutPut::XChangeBtnClick
                 : axis == 2 ? &TfrmOutPut::Y1ChangeBtnClick : &TfrmOutPut::Y2ChangeBtnClick))();
  // The group and the handler come as a pair and must belong together, since the handler is called
  // by hand for the item set here.
  group->setItemIndex(item);
  (f.*click)();
  // Accept is what assigns the option to the axis, so xVar(), y1Var() and y2Var() are read after
  // it.
  f.AcceptBtnClick();
}

// A form on x-y graphs of key file 1 (and 2 when given), accepted.
void Prepare(TfrmOutPut& f, int graphType, const QString& key1, const QString& key2 = {}) {
  // 0 leads to the depth graphs, 1 to the x-y graphs.
  f.GraphTypeRadioGroup->setItemIndex(graphType);
  f.GraphTypeRadioGroupClick();
  // Without a second key the box is left as it is, so a form that already compares goes on
  // comparing.
  if (!key2.isEmpty()) {
    f.ComparecheckBox->setChecked(true);
    f.ComparecheckBoxClick();
    f.KeyFileName2Edit->setText(key2);
  }
  f.KeyFileName1Edit->setText(key1);
  // Comes last because it checks the names and fills in the period from the runs.
  f.AcceptKeyBtnClick();
}

}  // namespace

// One form goes through all the stages, and the dialogs' lists grow along the way, so the counts
// below include what earlier steps added.
TEST(FormOutPut, KeyFilesGiveThePeriodAndTheOverlapOfTwoRuns) {
  TempDir dir;
  test::ScriptedDialogs d;
  TfrmOutPut f;
  EXPECT_EQ(f.windowTitle(), "Set up graph(s)");
  EXPECT_FALSE(f.ShowGraphBtn->isEnabled());
  // isHidden() and not isVisible(): the form is not shown in this test, and a child of an unshown
  // window is not visible whatever its own state.
  EXPECT_TRUE(f.KeyFileGroupBox->isHidden());
  EXPECT_TRUE(f.PeriodPageControl->isHidden());
  EXPECT_EQ(Begin(f), QDate(1997, 1, 1));
  EXPECT_EQ(End(f), QDate(1997, 12, 31));
  // The trailing blanks belong to the caption and the comparison is exact.
  EXPECT_EQ(f.GraphTypeRadioGroup->item(1)->text(), "X - Y        ");

  f.GraphTypeRadioGroup->setItemIndex(1);
  f.GraphTypeRadioGroupClick();
  EXPECT_FALSE(f.KeyFileGroupBox->isHidden());
  // An empty name opens the browse dialog; a missing file says so first.
  f.AcceptKeyBtnClick();
  EXPECT_EQ(d.filters, QStringList({"Key file (*.key)|*.key|All files (*.*)|*.*"}));
  EXPECT_EQ(d.titles, QStringList({"Open key file number 1"}));
  f.KeyFileName1Edit->setText(QString::fromStdString(dir.file("none.key")));
  f.AcceptKeyBtnClick();
  EXPECT_EQ(d.texts(), QStringList({"Specified first key file  does not exist."}));
  // The message is followed by the browse dialog, so this second attempt takes the count from 1 to
  // 2.
  EXPECT_EQ(d.filters.size(), 2);
  EXPECT_FALSE(f.ShowGraphBtn->isEnabled());

  f.KeyFileName1Edit->setText(RichKey);
  f.AcceptKeyBtnClick();
  EXPECT_TRUE(f.ShowGraphBtn->isEnabled());
  EXPECT_FALSE(f.PeriodPageControl->isHidden());
  EXPECT_EQ(f.Sim1FromLabel->text(), "1 Jan, 2001");
  EXPECT_EQ(f.Sim1ToLabel->text(), "31 Dec, 2002");
  // With a single run the period is the whole run.
  EXPECT_EQ(Begin(f), QDate(2001, 1, 1));
  EXPECT_EQ(End(f), QDate(2002, 12, 31));

  // Two runs: 1/1/1997-31/12/1998 and 1/5/1997-30/4/1999.
  const QString one = WriteKey(dir, "one.key", {{"SSRUN   = 1 1 2001", "SSRUN   = 1 1 1997"},
                                                {"ESRUN   = 31 12 2002", "ESRUN   = 31 12 1998"}});
  // The start moves from January to May, and FMAY moves with it from 1 to 5.
  const QString two = WriteKey(dir, "two.key", {{"SSRUN   = 1 1 2001", "SSRUN   = 1 5 1997"},
                                                {"ESRUN   = 31 12 2002", "ESRUN   = 30 4 1999"},
                                                {"FMAY    = 1", "FMAY    = 5"}});
  // Ticking the box withdraws the key accepted before: Show is disabled and the period hidden
  // until both keys are accepted.
  f.ComparecheckBox->setChecked(true);
  f.ComparecheckBoxClick();
  EXPECT_FALSE(f.ShowGraphBtn->isEnabled());
  EXPECT_TRUE(f.PeriodPageControl->isHidden());
  f.KeyFileName1Edit->setText(one);
  f.KeyFileName2Edit->setText(two);
  // No file was scripted for this dialog, and the name typed before stays: the accept below still
  // reads run two.
  f.KeyFileName2BrowseBtnClick();
  EXPECT_EQ(d.titles.last(), "Open key file number 2");
  f.AcceptKeyBtnClick();
  // Still the one message about the missing file; the two good keys add none.
  EXPECT_EQ(d.texts().size(), 1);
  EXPECT_TRUE(f.ShowGraphBtn->isEnabled());
  EXPECT_EQ(f.Sim2FromLabel->text(), "1 May, 1997");
  // The later start, 1 May 1997 against 1 January 1997, and the earlier end, 31 December 1998
  // against 30 April 1999.
  EXPECT_EQ(Begin(f), QDate(1997, 5, 1));
  EXPECT_EQ(End(f), QDate(1998, 12, 31));
}

// The picks build on each other in one form, so an axis keeps what an earlier step gave it, and
// the newest message is read with last().
TEST(FormOutPut, AxisChoicesAndTheirMessages) {
  test::ScriptedDialogs d;
  TfrmOutPut f;
  Prepare(f, 1, RichKey);
  // No plot for X: the message, and the option panel stays open.
  Pick(f, 1, f.MiscRadiogroup, 0, &TfrmOutPut::MiscRadiogroupClick);
  EXPECT_EQ(d.texts(), QStringList({"This option means: nothing to plot!"}));
  EXPECT_FALSE(f.OptionPanel->isHidden());
  // A scatter X clears Y2 and disables its Change...; Date enables it again.
  Pick(f, 3, f.SoilWaterBalRadioGroup, 13, &TfrmOutPut::SoilWaterBalRadioGroupClick);
  EXPECT_EQ(f.y2Var(), 39);
  EXPECT_EQ(f.Y2AxisLabel->text(), "Groundwater level");
  Pick(f, 1, f.MeteoRadioGroup, 6, &TfrmOutPut::MeteoRadioGroupClick);
  EXPECT_EQ(f.xVar(), 8);
  EXPECT_EQ(f.XAxisLabel->text(), "Rainfall");
  // 0 is the number for no variable; the 39 picked above is gone, along with its label.
  EXPECT_EQ(f.y2Var(), 0);
  EXPECT_EQ(f.Y2AxisLabel->text(), "None");
  EXPECT_FALSE(f.Y2ChangeBtn->isEnabled());
  EXPECT_TRUE(f.OptionPanel->isHidden());
  Pick(f, 1, f.MiscRadiogroup, 1, &TfrmOutPut::MiscRadiogroupClick);
  EXPECT_EQ(f.xVar(), 1);
  EXPECT_TRUE(f.Y2ChangeBtn->isEnabled());
  // Date on a Y axis: the message and no variable.
  Pick(f, 2, f.MiscRadiogroup, 1, &TfrmOutPut::MiscRadiogroupClick);
  EXPECT_EQ(d.texts().last(), "Option Date not allowed for Y-axis");
  EXPECT_EQ(f.y1Var(), 0);
  EXPECT_EQ(f.Y1AxisLabel->text(), "None");
  // A soil-state variable at the depth the spin edit had when it lost focus.
  f.XChangeBtnClick();
  f.SoilStateVarsSpinEdit->setValue(-20);
  f.SoilStateVarsSpinEditExit();
  // Set without the exit handler, so -50 must not reach the label, which still says -20.
  f.SoilStateVarsSpinEdit->setValue(-50);
  f.SoilStateVarsRadioGroup->setItemIndex(0);
  f.SoilStateVarsRadioGroupClick();
  f.AcceptBtnClick();
  EXPECT_EQ(f.xVar(), 20);
  EXPECT_EQ(f.XAxisLabel->text(), "Moisture content at -20 cm ");
  // Change... and Accept without a click take the option clicked last.
  f.Y1ChangeBtnClick();
  // Opening the panel clears the mark, yet the choice is remembered: the accept below gives Y1
  // variable 20 with no item marked.
  EXPECT_EQ(f.SoilStateVarsRadioGroup->itemIndex(), -1);
  f.AcceptBtnClick();
  EXPECT_EQ(f.y1Var(), 20);
  // "Cumulative" only for the soil-water values that have increments.
  f.Y1ChangeBtnClick();
  // The option carried over is still the soil-state one, which has no increments.
  EXPECT_FALSE(f.CumulativeCheckBox->isEnabled());
  f.SoilWaterBalRadioGroup->setItemIndex(2);  // Gross irrigation
  f.SoilWaterBalRadioGroupClick();
  EXPECT_TRUE(f.CumulativeCheckBox->isEnabled());
  // Ticked so that the next choice must untick the box as well as disable it.
  f.CumulativeCheckBox->setChecked(true);
  f.SoilWaterBalRadioGroup->setItemIndex(1);  // Nett rain
  f.SoilWaterBalRadioGroupClick();
  EXPECT_FALSE(f.CumulativeCheckBox->isEnabled());
  EXPECT_FALSE(f.CumulativeCheckBox->isChecked());
  // This group had item 6 earlier; a choice in one group leaves no mark in another.
  EXPECT_EQ(f.MeteoRadioGroup->itemIndex(), -1);

  // Comparing: X must be the date.
  TempDir dir;
  f.ComparecheckBox->setChecked(true);
  f.ComparecheckBoxClick();
  // X held the moisture content until now; starting a comparison drops it.
  EXPECT_EQ(f.XAxisLabel->text(), "None");
  f.KeyFileName2Edit->setText(WriteKey(dir, "two.key"));
  f.AcceptKeyBtnClick();
  Pick(f, 1, f.CropRadioGroup, 0, &TfrmOutPut::CropRadioGroupClick);
  EXPECT_EQ(d.texts().last(), "Only option date is allowed when comparing two key files");
  // A refused X falls back to the date, whereas the refused Y1 above fell back to no variable.
  EXPECT_EQ(f.xVar(), 1);
  EXPECT_EQ(f.XAxisLabel->text(), "Date");
}

// The spin edits accept any mix of day, month and year within their limits, so the period is
// judged when Show is clicked.
TEST(FormOutPut, PeriodOutsideARunOrADayThatDoesNotExist) {
  test::ScriptedDialogs d;
  TfrmOutPut f;
  int windows = 0;
  f.XYGraphWindow = [&](QWidget*, const TXYGraphSettings&) { ++windows; };
  Prepare(f, 1, RichKey);
  // One day before the run's start, one day after its end, an end one day before its begin, and
  // the exact run, whose first and last days both count as inside.
  struct Case {
    QDate begin, end;
    bool ok;
  } cases[] = {{QDate(2000, 12, 31), QDate(2001, 6, 1), false}, {QDate(2001, 1, 1), QDate(2003, 1, 1), false},
               {QDate(2001, 6, 2), QDate(2001, 6, 1), false},   {QDate(2001, 1, 1), QDate(2002, 12, 31), true}};
  for (const Case& c : cases) {
    // Cleared for each case, so that a message left by the one before cannot count.
    d.shown.clear();
    f.BeginDaySpinEdit->setValue(c.begin.day());
    f.BeginMonthSpinEdit->setValue(c.begin.month());
    f.BeginYearSpinEdit->setValue(c.begin.year());
    f.EndDaySpinEdit->setValue(c.end.day());
    f.EndMonthSpinEdit->setValue(c.end.month());
    f.EndYearSpinEdit->setValue(c.end.year());
    // The counter runs on over the cases; the difference tells whether this click opened a window.
    const int before = windows;
    f.ShowGraphBtnClick();
    EXPECT_EQ(d.texts(), c.ok ? QStringList() : QStringList({" Error in timing parameters"}))
        << c.begin.toString().toStdString();
    EXPECT_EQ(windows - before, c.ok ? 1 : 0);
  }
  // 30 February 2002 lies between the run's years but is no date. The begin is still 1 January
  // 2001 from the last case.
  f.EndDaySpinEdit->setValue(30);
  f.EndMonthSpinEdit->setValue(2);
  f.EndYearSpinEdit->setValue(2002);
  d.shown.clear();
  f.ShowGraphBtnClick();
  EXPECT_EQ(d.texts(), QStringList({" Error in timing parameters"}));
}

TEST(FormOutPut, ShowReadsTheReadersOfEveryAxisRole) {
  TempDir dir;
  test::ScriptedDialogs d;
  TfrmOutPut f;
  // Keeps a copy of the settings after the window callback has returned. From then on the readers
  // are compared with null or with each other; their contents are looked at inside the callback.
  TXYGraphSettings got;
  // An ASSERT_ in here leaves the callback alone and not the test, and needs a callback that
  // returns nothing.
  f.XYGraphWindow = [&](QWidget* owner, const TXYGraphSettings& s) {
    EXPECT_EQ(owner, &f);
    // The label is up while the readers are loaded and the window is open, and hidden again once
    // Show returns.
    EXPECT_FALSE(f.LoadingLabel->isHidden());
    got = s;
    // The readers are there while the window is shown.
    ASSERT_NE(s.Y1Run1.INC, nullptr);
    EXPECT_EQ(s.Y1Run1.INC->NumDays[2], 36);
    ASSERT_NE(s.Y2Run2.WBA, nullptr);
    EXPECT_FLOAT_EQ(s.Y2Run2.WBA->GWL[1][17], -142.0f);
  };
  const QString two = WriteKey(dir, "two.key");
  Prepare(f, 1, WriteKey(dir, "one.key"), two);
  Pick(f, 1, f.MiscRadiogroup, 1, &TfrmOutPut::MiscRadiogroupClick);
  Pick(f, 2, f.SoilWaterBalRadioGroup, 7, &TfrmOutPut::SoilWaterBalRadioGroupClick);  // Act. transp.
  Pick(f, 3, f.SoilWaterBalRadioGroup, 13, &TfrmOutPut::SoilWaterBalRadioGroupClick);  // Groundw. level
  f.ShowGraphBtnClick();
  EXPECT_TRUE(d.shown.empty());
  EXPECT_TRUE(f.LoadingLabel->isHidden());
  EXPECT_FALSE(got.Cumulative);
  EXPECT_TRUE(got.CompareRuns);
  EXPECT_EQ(got.XVar, 1);
  // Item 7 gives 33 and item 13 gives 39: in this group the variable is the item index plus 26.
  EXPECT_EQ(got.Y1Var, 33);
  EXPECT_EQ(got.Y2Var, 39);
  EXPECT_EQ(got.Y1Caption, "Actual transpiration");
  // Writes the same file once more, just to get its path.
  EXPECT_EQ(got.KeyFileName1, WriteKey(dir, "one.key"));
  EXPECT_EQ(got.KeyFileName2, two);
  // Unticked "Cumulative": transpiration from the increments, the
  // groundwater level from the cumulative balance, for both runs.
  EXPECT_NE(got.Y1Run1.INC, nullptr);
  EXPECT_NE(got.Y1Run2.INC, nullptr);
  // Both keys lead to the same data, yet each run has a reader of its own.
  EXPECT_NE(got.Y1Run1.INC, got.Y1Run2.INC);
  EXPECT_EQ(got.Y1Run1.WBA, nullptr);
  EXPECT_NE(got.Y2Run1.WBA, nullptr);
  EXPECT_EQ(got.Y2Run1.INC, nullptr);
  // A date axis needs no reader, and its range stays at zero.
  EXPECT_EQ(got.X.WBA, nullptr);
  EXPECT_EQ(got.X.INC, nullptr);
  // Two calendar years fill slots 1 and 2, and the last date is record 36 of slot 2.
  for (const SeriesRange& r : {got.RangeY1Run1, got.RangeY1Run2, got.RangeY2Run1, got.RangeY2Run2}) {
    EXPECT_EQ(r.FirstSlot, 1);
    EXPECT_EQ(r.FirstRecord, 1);
    EXPECT_EQ(r.LastSlot, 2);
    EXPECT_EQ(r.LastRecord, 36);
  }
  EXPECT_EQ(got.RangeX.LastSlot, 0);

  // A scatter graph of weather against soil water, one run, one summer.
  f.ComparecheckBox->setChecked(false);
  f.ComparecheckBoxClick();
  f.KeyFileName1Edit->setText(WriteKey(dir, "one.key"));
  f.AcceptKeyBtnClick();
  // Day 1 and year 2001 stay from the accepted run, which makes the begin 1 June 2001.
  f.BeginMonthSpinEdit->setValue(6);
  f.EndMonthSpinEdit->setValue(8);
  f.EndDaySpinEdit->setValue(31);
  f.EndYearSpinEdit->setValue(2001);
  Pick(f, 1, f.MeteoRadioGroup, 6, &TfrmOutPut::MeteoRadioGroupClick);   // Rainfall
  Pick(f, 2, f.SoilWaterBalRadioGroup, 0, &TfrmOutPut::SoilWaterBalRadioGroupClick);  // Gross rain
  // Ticked after the picks, because choosing an option without increments unticks the box.
  f.CumulativeCheckBox->setChecked(true);
  // The first callback expects two runs and a Y2 axis, so a plain one takes its place.
  f.XYGraphWindow = [&](QWidget*, const TXYGraphSettings& s) { got = s; };
  f.ShowGraphBtnClick();
  EXPECT_TRUE(got.Cumulative);
  ASSERT_NE(got.X.Meteo, nullptr);
  EXPECT_EQ(got.RangeX.LastSlot, 1);
  // 30 + 31 + 31 = 92 days, counted from the begin of the period and not of the year.
  EXPECT_EQ(got.RangeX.LastRecord, 92);  // 1 June to 31 August
  // With the box ticked, the rain comes from the cumulative balance.
  EXPECT_NE(got.Y1Run1.WBA, nullptr);
  // One output every 10 days: 9, 19 and 29 June, 9, 19 and 29 July, 8, 18 and 28 August.
  EXPECT_EQ(got.RangeY1Run1.LastRecord, 9);  // output days 9/6 .. 28/8
  EXPECT_EQ(got.Y1Run2.WBA, nullptr);
}

TEST(FormOutPut, DepthGraphsNeedProfileOutput) {
  TempDir dir;
  test::ScriptedDialogs d;
  TfrmOutPut f;
  int windows = 0;
  // In place before the first Show as well, where the count of 0 proves that it was not called.
  f.XDepthGraphWindow = [&](QWidget*, const TXDepthGraphSettings& s) {
    ++windows;
    EXPECT_TRUE(s.CompareRuns);
    // The index of the ShowRadioGroup item chosen below.
    EXPECT_EQ(s.ProfileKind, 2);
    ASSERT_NE(s.ProfileReader1, nullptr);
    ASSERT_NE(s.ProfileReader2, nullptr);
    EXPECT_EQ(s.ProfileReader1->NumComp, 20);
    EXPECT_EQ(s.Range1.LastSlot, 2);
    EXPECT_EQ(s.Range1.LastRecord, 35);
    EXPECT_EQ(s.Range2.LastRecord, 35);
  };
  Prepare(f, 0, WriteKey(dir, "one.key", {{"SWVAP   = 1", "SWVAP   = 0"}}),
          WriteKey(dir, "two.key", {{"SWVAP   = 1", "SWVAP   = 0"}}));
  f.ShowGraphBtnClick();
  // Both runs are checked before Show gives up, so one click reports both.
  EXPECT_EQ(d.texts(), QStringList({"No such data produced by simulation 1", "No such data produced by simulation 2"}));
  EXPECT_EQ(windows, 0);

  d.shown.clear();
  // The same form takes new keys; one.key is overwritten with its profile output switched on.
  Prepare(f, 0, WriteKey(dir, "one.key"), WriteKey(dir, "three.key"));
  f.ShowRadioGroup->setItemIndex(2);
  f.ShowGraphBtnClick();
  EXPECT_TRUE(d.shown.empty());
  EXPECT_EQ(windows, 1);
}

// Show must catch the conversion error, report it and put the form back in order, with no graph
// window.
TEST(FormOutPut, AnOutputFileThatDoesNotConvertIsReported) {
  TempDir dir;
  // Fortran fills a field with stars when a number does not fit. The message quotes the field with
  // its leading blank.
  dir.write("R2001.WBA", "* head\n  1/01/2001   1 ******   0.95   0.0   0.0    0.00\n");
  std::string key = ReadText(RichFolder + "VADO.KEY");
  // Done by hand, as WriteKey would point PATH at the good data.
  Replace(key, "PATH    = ''", "PATH    = '" + dir.folder() + "'");
  dir.write("bad.key", key);
  test::ScriptedDialogs d;
  TfrmOutPut f;
  f.XYGraphWindow = [&](QWidget*, const TXYGraphSettings&) { ADD_FAILURE() << "no window"; };
  Prepare(f, 1, QString::fromStdString(dir.file("bad.key")));
  // A balance file exists here for 2001 alone, so the period must end in that year.
  f.EndYearSpinEdit->setValue(2001);
  Pick(f, 1, f.MiscRadiogroup, 1, &TfrmOutPut::MiscRadiogroupClick);
  Pick(f, 2, f.SoilWaterBalRadioGroup, 1, &TfrmOutPut::SoilWaterBalRadioGroupClick);
  f.ShowGraphBtnClick();
  // Must hold before the first text is indexed.
  ASSERT_EQ(d.texts().size(), 1);
  EXPECT_EQ(d.texts()[0], "' ******' is not a valid floating point value");
  EXPECT_TRUE(f.LoadingLabel->isHidden());
}

TEST(FormOutPut, AKeyFileThatCannotBeReadLeavesShowDisabled) {
  TempDir dir;
  // SSRUN has two numbers where the rich key has three.
  dir.write("bad.key", "PROJECT = 'X'\nPATH = ''\nSSRUN = 1 1\n");
  test::ScriptedDialogs d;
  TfrmOutPut f;
  Prepare(f, 1, QString::fromStdString(dir.file("bad.key")));
  ASSERT_EQ(d.texts().size(), 1);
  EXPECT_TRUE(d.texts()[0].startsWith("RFINTR\\SSRUN")) << d.texts()[0].toStdString();
  EXPECT_EQ(f.keyObject(1), nullptr);
  EXPECT_FALSE(f.ShowGraphBtn->isEnabled());
  EXPECT_TRUE(f.PeriodPageControl->isHidden());
  // Calling the handler goes past the disabled button; without a key object it must do nothing,
  // not even add a message.
  f.ShowGraphBtnClick();
  EXPECT_EQ(d.texts().size(), 1);
}

// At the form's own size every option page shows all its options, the depth
// and the "Cumulative" box without scrolling, and the parts that appear as
// the set-up goes on leave the controls shown before in their places.
TEST(FormOutPut, EveryOptionInSightAndNothingMovesAsThePartsAppear) {
  test::ScriptedDialogs d;
  TfrmOutPut f;
  // Needed for the layout to give real positions, and for isVisible() to be true below.
  f.show();
  const QRect graphType = f.GraphTypeRadioGroup->geometry();
  f.GraphTypeRadioGroup->setItemIndex(1);
  f.GraphTypeRadioGroupClick();
  EXPECT_EQ(f.GraphTypeRadioGroup->geometry(), graphType);
  // Taken in the form's coordinates: geometry() is relative to the parent, and would miss a move
  // of the box around the button.
  const QPoint browse = f.KeyFileName1BrowseBtn->mapTo(&f, QPoint(0, 0));
  const QPoint accept = f.AcceptKeyBtn->mapTo(&f, QPoint(0, 0));
  f.KeyFileName1Edit->setText(RichKey);
  f.AcceptKeyBtnClick();
  ASSERT_TRUE(f.PlotPageControl->isVisible());
  EXPECT_EQ(f.KeyFileName1BrowseBtn->mapTo(&f, QPoint(0, 0)), browse);
  EXPECT_EQ(f.AcceptKeyBtn->mapTo(&f, QPoint(0, 0)), accept);

  // Opens the option panel whose pages are measured below.
  f.Y1ChangeBtnClick();
  for (int page = 0; page < f.OptionPageControl->count(); ++page) {
    f.OptionPageControl->setCurrentIndex(page);
    // Lets the page just chosen be laid out before its scroll bar is read.
    QApplication::processEvents();
    auto* scroll = qobject_cast<QScrollArea*>(f.OptionPageControl->widget(page));
    ASSERT_TRUE(scroll);
    // A maximum of 0 means that the contents fit, with nothing to scroll.
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << f.OptionPageControl->tabText(page).toStdString();
  }
}
