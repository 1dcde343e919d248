// The depth-profile window on the model's own profiles (data/rich: 20
// compartments of 10 cm, a profile every 10 days in 2001 and 2002); expected
// values are read off the .VAP columns by hand.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <qcustomplot.h>

#include "common/tempdir.h"
#include "guicommon/scripteddialogs.h"
#include "shell/keyobject.h"
#include "shell/stringgrid.h"
#include "viewers/formxdepth.h"
#include "viewers/outputreaders.h"

using namespace vadogui;

namespace {

const QString RichFolder = QStringLiteral(VADO_SOURCE_DIR "/tests/viewers/data/rich/");

// The caller owns the reader. OneRun passes just its address to the window's settings, so the
// tests declare the reader before the window and keep it alive until the window is gone.
std::unique_ptr<TVAPObject> RichProfiles(const QDate& start, const QDate& end) {
  TKeyObject key(RichFolder + "VADO.KEY");
  key.Path = RichFolder;
  return std::make_unique<TVAPObject>(key, start, end);
}

// The reader is dereferenced here for its period, so it may not be null. Kind 0 shows the pressure
// head, kind 1 the moisture content and kind 2 the last column of the sample line in the two-run
// test, 3.3. CompareRuns keeps its default, so a test that wants a second run fills in those
// fields itself.
TXDepthGraphSettings OneRun(const TVAPObject* reader, int kind = 0) {
  TXDepthGraphSettings s;
  s.ProfileKind = kind;
  s.KeyFileName1 = RichFolder + "VADO.KEY";
  s.ProfileReader1 = reader;
  s.Range1 = RangeOf(*reader);
  return s;
}

// The series from the surface downward as (depth, value).
std::vector<std::pair<double, double>> Profile(const QCPGraph* g) {
  std::vector<std::pair<double, double>> out;
  // A QCPGraph keeps its data sorted by rising key, and the key here is the depth, so the deepest
  // node (-195) comes first. Inserting at the front turns this round: index 0 is the node at -5,
  // index 19 the one at -195.
  for (auto it = g->data()->constBegin(); it != g->data()->constEnd(); ++it) out.emplace(out.begin(), it->key, it->value);
  return out;
}

// The bytes are read without newline translation, so the tests can compare exact lines. A file
// that can't be opened gives an empty array, which the line counts of the callers turn into a
// failure.
QByteArray ReadAll(const std::string& name) {
  QFile f(QString::fromStdString(name));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

}  // namespace

TEST(FormXDepth, OneRunStepsThroughItsProfiles) {
  test::ScriptedDialogs d;
  auto vap = RichProfiles(QDate(2001, 1, 1), QDate(2001, 12, 31));
  TfrmXDepth w(OneRun(vap.get()));
  w.FormActivate();
  EXPECT_TRUE(d.shown.empty());
  EXPECT_EQ(w.totalProfiles(1), 36);
  EXPECT_EQ(w.Run1.ProfileGauge->minimum(), 1);
  EXPECT_EQ(w.Run1.ProfileGauge->maximum(), 36);
  EXPECT_TRUE(w.Run2.Panel->isHidden());
  ASSERT_NE(w.Picture, nullptr);
  EXPECT_FALSE(w.Picture->pixmap().isNull());
  EXPECT_FALSE(w.Pro1LineSeries2->visible());
  EXPECT_EQ(w.Profchart1->xAxis2->label(), "Pressure head (cm)");
  EXPECT_EQ(w.Profchart1->yAxis->label(), "Depth (cm)");
  EXPECT_EQ(w.Run1.Title->text(), "VADO");
  // 10/01/2001 10   -15.0  0.310    -68.292
  EXPECT_EQ(w.Pro1LineSeries1->name(), "10 Jan 2001");
  const auto p = Profile(w.Pro1LineSeries1);
  ASSERT_EQ(p.size(), 20u);
  EXPECT_FLOAT_EQ(p[1].first, -15.0f);
  EXPECT_FLOAT_EQ(p[1].second, -68.292f);
  EXPECT_FALSE(w.Run1.PreviousBtn->isEnabled());
  EXPECT_TRUE(w.Run1.NextBtn->isEnabled());
  EXPECT_TRUE(w.Run1.AnimateBtn->isEnabled());

  // The window opens on step 1, so 35 clicks reach step 36; there the gauge is at its maximum and
  // Next and Animate have nothing left to play.
  for (int i = 0; i < 35; ++i) w.Next1BtnClick();
  EXPECT_EQ(w.stepPosition(1).Step, 36);
  EXPECT_EQ(w.Run1.ProfileGauge->value(), 36);
  EXPECT_FALSE(w.Run1.NextBtn->isEnabled());
  EXPECT_FALSE(w.Run1.AnimateBtn->isEnabled());
  EXPECT_EQ(w.Pro1LineSeries1->name(), "26 Dec 2001");
  // A further Next stays on the last profile.
  w.Next1BtnClick();
  EXPECT_EQ(w.stepPosition(1).Step, 36);
  EXPECT_EQ(w.stepPosition(1).Record, 36);

  // This sets up an animation that is running on the last profile, then calls the timer's handler
  // by hand, without an event loop. A tick with no profile left has to stop the timer and disable
  // Stop.
  w.Run1.StopBtn->setEnabled(true);
  w.Run1.Timer->start();
  w.Timer1Timer();
  EXPECT_FALSE(w.Run1.Timer->isActive());
  EXPECT_FALSE(w.Run1.StopBtn->isEnabled());

  w.Reset1BtnClick();
  EXPECT_EQ(w.stepPosition(1).Step, 1);
  EXPECT_EQ(w.Pro1LineSeries1->name(), "10 Jan 2001");

  // Copying to the clipboard leaves the chart in its own colour.
  const QRgb own = w.Profchart1->toPixmap(40, 40).toImage().pixel(0, 0);
  w.CopyChartBtnClick();
  EXPECT_EQ(w.Profchart1->toPixmap(40, 40).toImage().pixel(0, 0), own);
}

// Steps run on through the whole period while the reader stores its records per year slot, so a
// step has to be turned into a slot and a record within it. Both are counted from 1.
TEST(FormXDepth, StepsAcrossAYearSlot) {
  test::ScriptedDialogs d;
  auto vap = RichProfiles(QDate(2001, 1, 1), QDate(2002, 12, 31));
  ASSERT_EQ(vap->NumYears, 2);
  TfrmXDepth w(OneRun(vap.get(), 1));
  w.FormActivate();
  EXPECT_EQ(w.totalProfiles(1), vap->NumDays[1] + vap->NumDays[2]);
  // Slot 1 holds 36 records and the window starts on step 1, so 36 clicks lead to step 37, which
  // is record 1 of slot 2.
  for (int i = 0; i < 36; ++i) w.Next1BtnClick();
  EXPECT_EQ(w.stepPosition(1).Slot, 2);
  EXPECT_EQ(w.stepPosition(1).Record, 1);
  // 20/01/2002 20    -5.0  0.356
  EXPECT_EQ(w.Pro1LineSeries1->name(), "20 Jan 2002");
  EXPECT_FLOAT_EQ(Profile(w.Pro1LineSeries1)[0].second, 0.356f);
  EXPECT_EQ(w.Profchart1->xAxis2->label(), "Moisture content (-)");
  w.Previous1BtnClick();
  EXPECT_EQ(w.stepPosition(1).Slot, 1);
  EXPECT_EQ(w.stepPosition(1).Record, 36);
  EXPECT_EQ(w.Pro1LineSeries1->name(), "26 Dec 2001");
}

TEST(FormXDepth, TwoRunsStepOnTheirOwn) {
  test::ScriptedDialogs d;
  auto vap1 = RichProfiles(QDate(2001, 1, 1), QDate(2001, 12, 31));
  auto vap2 = RichProfiles(QDate(2002, 1, 1), QDate(2002, 12, 31));
  TXDepthGraphSettings s = OneRun(vap1.get(), 2);
  s.CompareRuns = true;
  // Run 2's title comes from this name without its folder and extension: SECOND. The data come
  // from ProfileReader2.
  s.KeyFileName2 = "/other/SECOND.KEY";
  s.ProfileReader2 = vap2.get();
  s.Range2 = RangeOf(*vap2);
  TfrmXDepth w(s);
  w.FormActivate();
  EXPECT_FALSE(w.Run2.Panel->isHidden());
  EXPECT_TRUE(w.Pro1LineSeries2->visible());
  EXPECT_EQ(w.Run2.Title->text(), "SECOND");
  EXPECT_EQ(w.Pro1LineSeries2->name(), "20 Jan 2002");
  w.Next1BtnClick();
  w.Next1BtnClick();
  EXPECT_EQ(w.Pro1LineSeries1->name(), "30 Jan 2001");
  EXPECT_EQ(w.Pro1LineSeries2->name(), "20 Jan 2002");
  // 20/01/2002 20    -5.0  0.356    -38.734  0.102E-01   3.3
  EXPECT_FLOAT_EQ(Profile(w.Pro1LineSeries2)[0].second, 3.3f);
  w.Next2BtnClick();
  EXPECT_EQ(w.stepPosition(1).Step, 3);
  EXPECT_EQ(w.stepPosition(2).Step, 2);
  EXPECT_EQ(w.Pro1LineSeries2->name(), "30 Jan 2002");
  EXPECT_FALSE(w.LegendGraph2.Box->isHidden());

  TempDir dir;
  d.fileNames = {QString::fromStdString(dir.file("p.txt"))};
  w.SaveBtnClick();
  EXPECT_EQ(d.filters.value(0), "");
  const QList<QByteArray> lines = ReadAll(dir.file("p.txt")).split('\n');
  // A header, 20 nodes and the empty piece that split gives after the last line end make 22.
  ASSERT_EQ(lines.size(), 22);
  EXPECT_EQ(lines[0], "    X1       " "     Y1     " "       Y2    " "       Y2    ");
  EXPECT_EQ(lines[20].right(11), "  -195.0000");
}

TEST(FormXDepth, SaveAsTextOfOneRunFromTheSurfaceDown) {
  test::ScriptedDialogs d;
  auto vap = RichProfiles(QDate(2001, 1, 1), QDate(2001, 12, 31));
  TfrmXDepth w(OneRun(vap.get()));
  w.FormActivate();
  TempDir dir;
  d.fileNames = {QString::fromStdString(dir.file("p.txt"))};
  w.SaveBtnClick();
  const QList<QByteArray> lines = ReadAll(dir.file("p.txt")).split('\n');
  ASSERT_EQ(lines.size(), 22);
  EXPECT_EQ(lines[0], "    X       " "     Y     ");
  // 10/01/2001 10    -5.0  0.300    -76.707
  EXPECT_EQ(lines[1], "   -76.7070     -5.0000");
  EXPECT_TRUE(lines[20].endsWith("  -195.0000"));
}

TEST(FormXDepth, AnimationPlaysEveryProfileAndStopsAtTheLast) {
  test::ScriptedDialogs d;
  auto vap = RichProfiles(QDate(2001, 1, 1), QDate(2001, 12, 31));
  TfrmXDepth w(OneRun(vap.get()));
  w.FormActivate();
  w.Run1.DelaySpinEdit->setValue(10);
  w.Animate1BtnClick();
  EXPECT_EQ(w.Run1.Timer->interval(), 10);
  EXPECT_FALSE(w.Run1.AnimateBtn->isEnabled());
  EXPECT_TRUE(w.Run1.StopBtn->isEnabled());
  // The timer fires only while events are processed. The clock bounds that loop, so an animation
  // that fails to stop gives a failed expectation and not a hanging test.
  QElapsedTimer clock;
  clock.start();
  while (w.Run1.Timer->isActive() && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_FALSE(w.Run1.Timer->isActive());
  EXPECT_EQ(w.stepPosition(1).Step, 36);
  EXPECT_FALSE(w.Run1.StopBtn->isEnabled());
}

TEST(FormXDepth, AReaderWithoutProfilesGivesAnEmptyChart) {
  test::ScriptedDialogs d;
  TVAPObject empty(TKeyObject(), QDate(2001, 1, 1), QDate(2001, 12, 31));
  TfrmXDepth w(OneRun(&empty));
  w.FormActivate();
  EXPECT_EQ(w.Pro1LineSeries1->dataCount(), 0);
  EXPECT_FALSE(w.Run1.NextBtn->isEnabled());
  EXPECT_FALSE(w.Run1.AnimateBtn->isEnabled());
  // The handlers are called directly, past the disabled buttons, so they must themselves cope with
  // a reader that has no record to step to.
  w.Next1BtnClick();
  w.Previous1BtnClick();
  EXPECT_EQ(w.stepPosition(1).Step, 1);
}

TEST(FormXDepth, ObservationsAndProperties) {
  test::ScriptedDialogs d;
  auto vap = RichProfiles(QDate(2001, 1, 1), QDate(2001, 12, 31));
  TfrmXDepth w(OneRun(vap.get()));
  w.FormActivate();
  EXPECT_FALSE(w.Pro1PointSeries1->visible());
  EXPECT_TRUE(w.LegendGraph2.Box->isHidden());
  // The grid's helpers take the column before the row, and row 0 holds the headings, so
  // observations start in row 1.
  EXPECT_EQ(Cells(w.strngrdObservations, 0, 0), "depth [cm,neg.]");
  TempDir dir;
  dir.write("obs.txt", "* measured\n-10 -70.5\n  -50   -40\n");
  d.fileNames = {QString::fromStdString(dir.file("obs.txt"))};
  w.btnLoadClick();
  w.btnApplyObservationsClick();
  EXPECT_TRUE(d.shown.empty());
  EXPECT_TRUE(w.Pro1PointSeries1->visible());
  EXPECT_EQ(Profile(w.Pro1PointSeries1), (std::vector<std::pair<double, double>>{{-10, -70.5}, {-50, -40}}));
  // One empty cell: the conversion error, the observations as they were.
  SetCells(w.strngrdObservations, 1, 3, "1");
  // Row 3 now has a value but no depth. The two points drawn before must survive, so the cells
  // have to be converted before the series is replaced.
  w.btnApplyObservationsClick();
  ASSERT_EQ(d.shown.size(), 1u);
  EXPECT_EQ(w.Pro1PointSeries1->dataCount(), 2);

  w.XScale.Box->setChecked(true);
  w.chckbxXScaleClick();
  w.XScale.Min->setText("-100");
  w.XScale.Max->setText("0");
  w.YTitle.Box->setChecked(true);
  w.YTitle.Edit->setText("Depth below surface");
  w.LegendGraph1.Box->setChecked(true);
  w.LegendGraph1.Edit->setText("run A");
  w.btnApplyPropertiesClick();
  EXPECT_DOUBLE_EQ(w.Profchart1->xAxis2->range().lower, -100);
  EXPECT_DOUBLE_EQ(w.Profchart1->xAxis2->range().upper, 0);
  // An empty increment lets the axis choose its steps.
  EXPECT_FALSE(qSharedPointerDynamicCast<QCPAxisTickerFixed>(w.Profchart1->xAxis2->ticker()));
  EXPECT_EQ(w.Profchart1->yAxis->label(), "Depth below surface");
  EXPECT_EQ(w.Pro1LineSeries1->name(), "run A");
  w.XScale.Inc->setText("20");
  w.btnApplyPropertiesClick();
  auto fixed = qSharedPointerDynamicCast<QCPAxisTickerFixed>(w.Profchart1->xAxis2->ticker());
  ASSERT_TRUE(fixed);
  EXPECT_DOUBLE_EQ(fixed->tickStep(), 20);
}

// An automatic value axis spans every profile of the period, a twentieth of
// that span beyond its ends, on every step; the depth axis the 20 nodes of
// 10 cm compartments (-5 to -195 cm) with 9.5 cm beyond; the legend stands
// above the chart, clear of the profile's top.
TEST(FormXDepth, AutomaticAxesSpanEveryProfileWithAMargin) {
  auto vap = RichProfiles(QDate(2001, 1, 1), QDate(2001, 12, 31));
  // The search starts from a real value: the heads may all be negative, and a start at 0 would
  // then stay as a false maximum. Slot, record and compartment count from 1.
  float lowest = vap->Head(1, 1, 1), highest = lowest;
  for (int r = 1; r <= vap->NumDays[1]; ++r)
    for (int c = 1; c <= 20; ++c) {
      lowest = std::min(lowest, vap->Head(1, r, c));
      highest = std::max(highest, vap->Head(1, r, c));
    }
  ASSERT_LT(lowest, highest);
  // The reader's values are floats. Widening one of them first makes the subtraction run in double
  // precision; a float difference could be rounded and miss the exact comparison below.
  const double margin = (double(highest) - lowest) / 20;
  TfrmXDepth w(OneRun(vap.get()));
  w.resize(800, 600);
  w.FormActivate();
  // The range is read before the click, so all 36 steps are checked; the click after the last one
  // changes nothing.
  for (int step = 1; step <= 36; ++step) {
    EXPECT_DOUBLE_EQ(w.Profchart1->xAxis2->range().lower, lowest - margin) << step;
    EXPECT_DOUBLE_EQ(w.Profchart1->xAxis2->range().upper, highest + margin) << step;
    EXPECT_DOUBLE_EQ(w.Profchart1->yAxis->range().lower, -204.5) << step;
    EXPECT_DOUBLE_EQ(w.Profchart1->yAxis->range().upper, 4.5) << step;
    w.Next1BtnClick();
  }
  // The layout's rectangles are set when the chart is drawn, so a replot has to come before they
  // are compared. Pixel y grows downward: a legend above the axes has a bottom smaller than their
  // top.
  w.Profchart1->replot();
  EXPECT_FALSE(w.Profchart1->legend->outerRect().intersects(w.Profchart1->axisRect()->outerRect()));
  EXPECT_LT(w.Profchart1->legend->outerRect().bottom(), w.Profchart1->axisRect()->outerRect().top());
}

TEST(FormXDepth, AnAppliedScaleStaysWhileSteppingAndObservationsWidenTheRest) {
  test::ScriptedDialogs d;
  auto vap = RichProfiles(QDate(2001, 1, 1), QDate(2001, 12, 31));
  TfrmXDepth w(OneRun(vap.get()));
  w.FormActivate();
  w.XScale.Box->setChecked(true);
  w.chckbxXScaleClick();
  w.XScale.Min->setText("-500");
  w.XScale.Max->setText("100");
  w.btnApplyPropertiesClick();
  // A click and a timer tick each draw a new profile, so both ways of stepping are checked for
  // resetting the scale.
  w.Next1BtnClick();
  w.Timer1Timer();
  EXPECT_DOUBLE_EQ(w.Profchart1->xAxis2->range().lower, -500);
  EXPECT_DOUBLE_EQ(w.Profchart1->xAxis2->range().upper, 100);
  // The depth axis is automatic: an observation below the profile (-200 cm)
  // widens it, the fixed value scale stays.
  SetCells(w.strngrdObservations, 0, 1, "-260");
  SetCells(w.strngrdObservations, 1, 1, "-20");
  w.btnApplyObservationsClick();
  EXPECT_LE(w.Profchart1->yAxis->range().lower, -260);
  EXPECT_DOUBLE_EQ(w.Profchart1->xAxis2->range().lower, -500);
}

namespace {

// Relative luminance and contrast ratio of two colours (WCAG 2).
double Luminance(const QColor& c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
// The lighter colour goes on top, so the order of the arguments doesn't matter and the ratio is at
// least 1. On the maroon (128, 0, 0), with a luminance of about 0.046, white reaches about 11 and
// black about 1.9.
double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

TEST(FormXDepth, RunPanelCaptionsAreReadableOnTheMaroon) {
  auto vap = RichProfiles(QDate(2001, 1, 1), QDate(2001, 12, 31));
  TfrmXDepth w(OneRun(vap.get()));
  const QColor maroon = w.LeftPanel->palette().color(QPalette::Window);
  EXPECT_EQ(maroon, QColor(128, 0, 0));
  for (const auto* run : {&w.Run1, &w.Run2}) {
    std::vector<QWidget*> captions;
    for (QLabel* l : run->Panel->findChildren<QLabel*>())
      if (l != run->Title) captions.push_back(l);
    for (QGroupBox* g : run->Panel->findChildren<QGroupBox*>()) captions.push_back(g);
    // Without this count a panel whose captions weren't found would pass the loop below without a
    // check.
    ASSERT_EQ(captions.size(), 2u);  // "Key file #n:" and "Delay [ms]"
    for (QWidget* c : captions) EXPECT_GE(Contrast(c->palette().color(QPalette::WindowText), maroon), 4.5);
    // The spin edit's arrows are drawn in its text colour on its buttons.
    const QPalette spin = run->DelaySpinEdit->palette();
    EXPECT_GE(Contrast(spin.color(QPalette::WindowText), spin.color(QPalette::Button)), 4.5);
  }
  // The run names on a ground of their own, in the red and blue of their
  // lines, readable there.
  for (const auto& [title, hue] : {std::pair{w.Run1.Title, 0}, std::pair{w.Run2.Title, 240}}) {
    // A child widget paints its Window colour only when it fills its own background; otherwise the
    // maroon would show behind the text and the contrast below would be computed against a colour
    // that isn't there.
    EXPECT_TRUE(title->autoFillBackground());
    const QColor text = title->palette().color(QPalette::WindowText);
    EXPECT_GE(Contrast(text, title->palette().color(QPalette::Window)), 4.5) << hue;
    EXPECT_EQ(text.hue(), hue);
    EXPECT_EQ(text.saturation(), 255);
  }
}
