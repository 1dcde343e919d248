// The x-y graph window on the model's own output (data/rich, output every 10
// days, daily weather) and on a small weather file whose values lie on a line;
// expected values are read off the files' columns by hand.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <cmath>
#include <memory>
#include <qcustomplot.h>

#include "common/fullfs.h"
#include "common/tempdir.h"
#include "guicommon/scripteddialogs.h"
#include "shell/keyobject.h"
#include "shell/stringgrid.h"
#include "viewers/formxy.h"
#include "viewers/outputreaders.h"

using namespace vadogui;

namespace {

const QString RichFolder = QStringLiteral(VADO_SOURCE_DIR "/tests/viewers/data/rich/");

TKeyObject RichKey() {
  TKeyObject key(RichFolder + "VADO.KEY");
  key.Path = RichFolder;
  return key;
}

QByteArray ReadAll(const QString& name) {
  QFile f(name);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// ASSERT_TRUE needs a void function and leaves only this one on failure; the calling test goes on,
// marked as failed. Opening for writing empties an existing file, and the file is closed on
// return, so a reader can follow at once.
void WriteFile(const QString& name, const QByteArray& text) {
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

// The readers of 2001 that the tests draw, read once.
struct Readers {
  Readers()
      : key(RichKey()),
        wba(key, Start, End),
        inc(key, Start, End),
        vap(key, Start, End),
        meteo(key, Start, End),
        crop(key, Start, End) {}
  static inline const QDate Start{2001, 1, 1};
  static inline const QDate End{2001, 12, 31};
  // key has to stand before the readers: members are initialised in the order of declaration, and
  // the readers are built from it.
  TKeyObject key;
  TWBAObject wba;
  TINCObject inc;
  TVAPObject vap;
  TMeteoObject meteo;
  TCRPObject crop;
};

// Both statics are made at the first call, quiet first, so that messages given while the output is
// read go to the script and not to the screen. Later calls return the same readers; the tests
// share them and must leave them unchanged.
Readers& Rich() {
  static test::ScriptedDialogs quiet;
  static Readers readers;
  return readers;
}

// Variable 1 on the x axis is the date, and y2 = 0 stands for no second variable. The readers and
// their ranges are left to the test; with y1 = 0 and no readers the window serves as an empty
// chart for observations or copying.
TXYGraphSettings TimeSeries(int y1, int y2 = 0) {
  TXYGraphSettings s;
  s.XVar = 1;
  s.XCaption = "Date";
  s.Y1Var = y1;
  s.Y1Caption = VariableCaption(y1);
  s.Y2Var = y2;
  s.Y2Caption = VariableCaption(y2);
  s.KeyFileName1 = RichFolder + "VADO.KEY";
  return s;
}

std::vector<std::pair<double, double>> Points(const QCPGraph* g) {
  std::vector<std::pair<double, double>> out;
  for (auto it = g->data()->constBegin(); it != g->data()->constEnd(); ++it) out.emplace_back(it->key, it->value);
  return out;
}

// A curve orders its points by a parameter of their own and not by x, so x may repeat or fall
// along the result.
std::vector<std::pair<double, double>> Points(const QCPCurve* c) {
  std::vector<std::pair<double, double>> out;
  for (auto it = c->data()->constBegin(); it != c->data()->constEnd(); ++it) out.emplace_back(it->key, it->value);
  return out;
}

}  // namespace

TEST(FormXY, TimeSeriesOfOneRunDrawsTheRecordsAgainstTheirDates) {
  Readers& r = Rich();
  TXYGraphSettings s = TimeSeries(39);
  s.Y1Run1.WBA = &r.wba;
  s.RangeY1Run1 = RangeOf(r.wba);
  TfrmXY w(s);
  w.FormActivate();
  // Index 16 is record 17: with output on days 10, 20 and so on it falls on day 170, 19 June. Its
  // x is 35796 + 1096 days for 1998 to 2000 + 169 = 37061.
  const auto p = Points(w.XYLineSeriesL1);
  ASSERT_EQ(p.size(), 36u);
  // 19/06/2001 ... GWL -142.0 (record 17); 1 January 1998 is day 35796.
  EXPECT_DOUBLE_EQ(p[16].first, 35796 + 365 + 365 + 366 + 169);
  EXPECT_FLOAT_EQ(p[16].second, -142.0f);
  EXPECT_FLOAT_EQ(p[0].second, -88.6f);
  EXPECT_FALSE(w.XY_Chart->legend->visible());
  EXPECT_FALSE(w.RegresBtn->isEnabled());
  EXPECT_EQ(w.XY_Chart->yAxis->label(), "Groundwater level (cm)");
  EXPECT_FALSE(w.XYLineSeriesL2->visible());
  EXPECT_FALSE(w.XYPointSeries1->visible());
}

TEST(FormXY, TwoRunsWithY2DrawFourSeriesWithTheirLegend) {
  Readers& r = Rich();
  TXYGraphSettings s = TimeSeries(33, 39);
  s.Cumulative = true;
  s.CompareRuns = true;
  s.KeyFileName2 = "/data/OTHER.KEY";
  // The four roles read the same balance, so the runs agree and the test shows that each series
  // gets its own variable and axis: L takes Y1, R takes Y2, and the digit is the run.
  for (TRoleReaders* role : {&s.Y2Run1, &s.Y2Run2, &s.Y1Run1, &s.Y1Run2}) role->WBA = &r.wba;
  s.RangeY1Run1 = s.RangeY1Run2 = s.RangeY2Run1 = s.RangeY2Run2 = RangeOf(r.wba);
  TfrmXY w(s);
  w.FormActivate();
  for (QCPGraph* g : {w.XYLineSeriesL1, w.XYLineSeriesL2, w.XYLineSeriesR1, w.XYLineSeriesR2}) {
    EXPECT_TRUE(g->visible());
    EXPECT_EQ(g->dataCount(), 36);
  }
  // Cumulative actual transpiration on 19/06/2001: 10.11.
  EXPECT_FLOAT_EQ(Points(w.XYLineSeriesL2)[16].second, 10.11f);
  EXPECT_FLOAT_EQ(Points(w.XYLineSeriesR2)[16].second, -142.0f);
  EXPECT_TRUE(w.XY_Chart->legend->visible());
  EXPECT_FALSE(w.RegresBtn->isEnabled());
  EXPECT_EQ(w.XY_Chart->yAxis2->label(), "Groundwater level (cm)");
  EXPECT_EQ(w.XY_Chart->yAxis->label(), "Actual transpiration (cm)");
  EXPECT_EQ(w.XYLineSeriesL1->name(), "Y1: VADO");
  EXPECT_EQ(w.XYLineSeriesR2->name(), "Y2: OTHER");
}

TEST(FormXY, SoilStateSeriesReadsTheCompartmentAtTheDepth) {
  Readers& r = Rich();
  struct Case {
    int depth;
    float theta;  // 19/06/2001
  } cases[] = {{-10, 0.281f}, {0, 0.277f}, {-5, 0.277f}, {-1000, 0}};
  // The profile has compartments of 10 cm. Depths 0 and -5 fall in the first; -10, on the
  // boundary, counts to the second; -1000 lies below the column and takes the deepest, number 20.
  for (const Case& c : cases) {
    TXYGraphSettings s = TimeSeries(20);
    s.Y1SoilDepth = c.depth;
    s.Y1Run1.Profile = &r.vap;
    s.RangeY1Run1 = RangeOf(r.vap);
    TfrmXY w(s);
    w.FormActivate();
    const auto p = Points(w.XYLineSeriesL1);
    ASSERT_EQ(p.size(), 36u);
    const int comp = c.depth == -1000 ? 20 : (c.depth <= -10 ? 2 : 1);
    EXPECT_FLOAT_EQ(p[16].second, r.vap.Theta(1, 17, comp)) << c.depth;
    // A theta of 0 marks the case with no value read by hand; it is checked against the reader
    // alone.
    if (c.theta != 0) {
      EXPECT_FLOAT_EQ(p[16].second, c.theta) << c.depth;
    }
  }
}

TEST(FormXY, ScatterPairsRecordsOfTheSameCalendarDay) {
  Readers& r = Rich();
  TXYGraphSettings s;
  s.XVar = 8;  // rainfall, daily weather (mm)
  s.Y1Var = 26;  // gross rain, increments every 10 days
  s.X.Meteo = &r.meteo;
  s.RangeX = RangeOf(r.meteo);
  s.Y1Run1.INC = &r.inc;
  s.RangeY1Run1 = RangeOf(r.inc);
  TfrmXY w(s);
  w.FormActivate();
  const auto p = Points(w.XYPointSeries1);
  // The weather has 365 days and the increments 36 records, so pairing by record number would set
  // 2 January against 20 January. Matching by date leaves the 36 common days.
  ASSERT_EQ(p.size(), 36u);
  // 10/01/2001: rain 0.0 mm, gross rain 4.170 cm; 20/01/2001: 1.3 mm, 0.170 cm.
  EXPECT_FLOAT_EQ(p[0].first, 0.0f);
  EXPECT_FLOAT_EQ(p[0].second, 4.17f);
  EXPECT_FLOAT_EQ(p[1].first, 1.3f);
  EXPECT_FLOAT_EQ(p[1].second, 0.17f);
  EXPECT_TRUE(w.RegresBtn->isEnabled());
  EXPECT_FALSE(w.XYLineSeriesL1->visible());
  EXPECT_EQ(w.XY_Chart->xAxis->label(), " (mm)");
}

TEST(FormXY, ScatterWithACropVariableLeavesOutDaysWithoutCrop) {
  Readers& r = Rich();
  TXYGraphSettings s;
  s.XVar = 12;  // leaf area index
  s.Y1Var = 3;  // minimum temperature
  s.X.Crop = &r.crop;
  s.RangeX = RangeOf(r.crop);
  s.Y1Run1.Meteo = &r.meteo;
  s.RangeY1Run1 = RangeOf(r.meteo);
  TfrmXY w(s);
  w.FormActivate();
  const auto p = Points(w.XYPointSeries1);
  ASSERT_FALSE(p.empty());
  int cropDays = 0;
  // A leaf area index of 0 means no crop on that day. The comparison counts as 0 or 1, so the sum
  // is the number of points the graph should have.
  for (int i = 1; i <= r.crop.NumDays[1]; ++i) cropDays += r.crop.LAI[1][i] != 0;
  EXPECT_EQ(int(p.size()), cropDays);
  for (const auto& [x, y] : p) EXPECT_NE(x, 0.0);
  // 10/05/2001 LAI 0.43 with that day's minimum temperature.
  const int day = QDate(2001, 1, 1).daysTo(QDate(2001, 5, 10)) + 1;
  bool found = false;
  // The points are doubles made from floats, and 0.43 as a float isn't 0.43 as a double; narrowing
  // x and y back makes the exact comparison possible. 10 May is day 130, the record's index in the
  // year.
  for (const auto& [x, y] : p) found = found || (float(x) == 0.43f && float(y) == r.meteo.TMin[1][day]);
  EXPECT_TRUE(found);
}

namespace {
// A weather year whose rain is i / 10 and whose reference evapotranspiration
// is 2 × rain + 1 on day i (of the first n days of 1998).
std::unique_ptr<TMeteoObject> LineWeather(const TempDir& dir, int n) {
  QByteArray text = "* weather\n";
  for (int i = 1; i <= n; ++i) {
    const QDate d = QDate(1998, 1, 1).addDays(i - 1);
    // The product 2 * i is divided by 10.0, so no decimals are lost, and one decimal is enough for
    // both columns. Day 3 has rain 0.3 and evapotranspiration 1.6. The year is written as 1998, so
    // n may not pass 365.
    text += QString::asprintf("'ST' %d %d 1998 1000.0 1.0 5.0 0.8 2.0 %.1f %.1f\n", d.day(), d.month(), i / 10.0,
                              2 * i / 10.0 + 1)
                .toLatin1();
  }
  WriteFile(QString::fromStdString(dir.file("ST.998")), text);
  TKeyObject key;
  key.Path = QString::fromStdString(dir.file(""));
  key.METFIL = "ST";
  // The first element is a filler, so day, month and year stand at 1, 2 and 3.
  key.SSRUN = {0, 1, 1, 1998};
  key.ESRUN = {0, 31, 12, 1998};
  key.FMAY = 1;
  return std::make_unique<TMeteoObject>(key, QDate(1998, 1, 1), QDate(1998, 12, 31));
}
}  // namespace

TEST(FormXY, RegressionOfPointsOnALine) {
  TempDir dir;
  auto meteo = LineWeather(dir, 20);
  TXYGraphSettings s;
  s.XVar = 8;
  s.Y1Var = 10;
  s.X.Meteo = s.Y1Run1.Meteo = meteo.get();
  s.RangeX = s.RangeY1Run1 = RangeOf(*meteo);
  TfrmXY w(s);
  w.FormActivate();
  ASSERT_EQ(w.XYPointSeries1->dataCount(), 20);
  // The second click checks that the line is built anew and stays on: points added to the first
  // ones would make 40 instead of 20.
  w.RegresBtnClick();
  w.RegresBtnClick();
  EXPECT_TRUE(w.regressionShown());
  EXPECT_EQ(w.XYLineSeriesL2->name(), "Y = 1.000E+00 + 2.000E+00*X  (r**2 = 1.0000)");
  EXPECT_EQ(w.XYLineSeriesL2->dataCount(), 20);
  // The largest rain is 2.0 on day 20, so the line ends at 1 + 2 * 2.0 = 5. A tolerance is needed
  // because the reader's values are single precision.
  EXPECT_NEAR(Points(w.XYLineSeriesL2).back().second, 5.0, 1e-6);
  EXPECT_TRUE(w.XY_Chart->legend->visible());
  EXPECT_FALSE(w.XY_Chart->legend->hasItemWithPlottable(w.XYPointSeries1));
}

TEST(FormXY, RegressionWithoutTwoDistinctXDrawsNoLine) {
  TempDir dir;
  auto meteo = LineWeather(dir, 20);
  TXYGraphSettings s;
  s.XVar = 7;  // wind: 2.0 every day
  s.Y1Var = 10;
  s.X.Meteo = s.Y1Run1.Meteo = meteo.get();
  s.RangeX = s.RangeY1Run1 = RangeOf(*meteo);
  TfrmXY w(s);
  w.FormActivate();
  test::ScriptedDialogs d;
  // With x the same on all days the squared deviations of x sum to 0, and the slope would be a
  // division by zero. The user gets one message and the series stays empty.
  w.RegresBtnClick();
  EXPECT_EQ(d.shown.size(), 1u);
  EXPECT_FALSE(w.regressionShown());
  EXPECT_EQ(w.XYLineSeriesL2->dataCount(), 0);
}

TEST(FormXY, SaveAsTextWritesTheDrawnSeries) {
  TempDir dir;
  auto meteo = LineWeather(dir, 365);
  TXYGraphSettings s = TimeSeries(8);
  s.Y1Run1.Meteo = meteo.get();
  s.RangeY1Run1 = RangeOf(*meteo);
  TfrmXY w(s);
  w.FormActivate();
  const QString name = QString::fromStdString(dir.file("graph.txt"));
  test::ScriptedDialogs d;
  d.fileNames = {name};
  w.SavePlotBtnClick();
  EXPECT_EQ(d.filters.value(0), "text files (*.txt)|*.txt");
  const QList<QByteArray> lines = ReadAll(name).split('\n');
  ASSERT_EQ(lines.size(), 367);  // 366 lines and the end of the last
  EXPECT_EQ(lines[0], "    X       " "     Y_L1  ");
  EXPECT_EQ(lines[1], " 35796.0000      0.1000");
  EXPECT_EQ(lines[365], " 36160.0000     36.5000");
  EXPECT_EQ(w.exportFileName(), name);

  // An existing file, Cancel: unchanged; the dialog starts at the last name.
  WriteFile(name, "keep\n");
  d.fileNames = {name};
  d.answers = {Answer::Cancel};
  w.SavePlotBtnClick();
  EXPECT_EQ(d.initialNames.value(1), name);
  EXPECT_EQ(d.texts().last(), "Is it O.K to overwrite the file?");
  EXPECT_EQ(d.shown.back().buttons, BoxButtons::OkCancel);
  EXPECT_EQ(ReadAll(name), "keep\n");
  // OK: the file is written again.
  d.fileNames = {name};
  d.answers = {Answer::Ok};
  w.SavePlotBtnClick();
  // The header and 365 days give 366 line ends, so the text replaced the old line and wasn't
  // appended to it.
  EXPECT_EQ(ReadAll(name).count('\n'), 366);

  // A full disk: the file stays as it was and the message names it.
  SmallFileSystem small(dir.path() / "small", "64k");
  if (!small.mounted()) GTEST_SKIP() << small.why();
  const QString kept = QString::fromStdString(dir.file("small/graph.txt"));
  WriteFile(kept, "keep\n");
  small.fill();
  d.fileNames = {kept};
  d.answers = {Answer::Ok};
  w.SavePlotBtnClick();
  EXPECT_EQ(d.texts().last(), "Cannot save file \"" + kept + "\": No space left on device");
  // Opening the old file for writing would have emptied it before the failure showed, so the save
  // has to leave it alone until the new text is complete.
  EXPECT_EQ(ReadAll(kept), "keep\n");
}

TEST(FormXY, SaveAsTextOfTwoRunsWithY2AndOfAScatter) {
  TempDir dir;
  auto meteo = LineWeather(dir, 3);
  TXYGraphSettings s = TimeSeries(8, 10);
  s.CompareRuns = true;
  for (TRoleReaders* role : {&s.Y2Run1, &s.Y2Run2, &s.Y1Run1, &s.Y1Run2}) role->Meteo = meteo.get();
  s.RangeY1Run1 = s.RangeY1Run2 = s.RangeY2Run1 = s.RangeY2Run2 = RangeOf(*meteo);
  const QString name = QString::fromStdString(dir.file("graph.txt"));
  {
    TfrmXY w(s);
    w.FormActivate();
    test::ScriptedDialogs d;
    d.fileNames = {name};
    w.SavePlotBtnClick();
    const QList<QByteArray> lines = ReadAll(name).split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "    X       " "     Y_L1    " "       Y_R1  " "       Y_L2  " "       Y_R2  ");
    EXPECT_EQ(lines[2], " 35797.0000      0.2000      1.4000      0.2000      1.4000");
  }
  s.XVar = 8;
  s.Y1Var = 10;
  s.CompareRuns = false;
  s.Y2Var = 0;
  s.X.Meteo = meteo.get();
  s.RangeX = RangeOf(*meteo);
  TfrmXY w(s);
  w.FormActivate();
  test::ScriptedDialogs d;
  d.fileNames = {name};
  w.SavePlotBtnClick();
  EXPECT_EQ(ReadAll(name), "    X       " "     Y  \n"
                           "     0.1000      1.2000\n"
                           "     0.2000      1.4000\n"
                           "     0.3000      1.6000\n");
}

// The automatic axes stand a twentieth of the data's span beyond its ends, a
// date axis at least a day; a line of one record shows its point.
TEST(FormXY, AutomaticAxesKeepAMarginAndALoneRecordShowsItsPoint) {
  for (const int days : {365, 1}) {
    TempDir dir;
    auto meteo = LineWeather(dir, days);
    TXYGraphSettings s = TimeSeries(8);
    s.Y1Run1.Meteo = meteo.get();
    s.RangeY1Run1 = RangeOf(*meteo);
    TfrmXY w(s);
    w.FormActivate();
    // Rain i/10 mm on day i from 1 January 1998 (day 35796).
    const double first = 35796, last = 35796 + days - 1, low = 0.1, high = days / 10.0;
    // For 365 days the margin is 364 / 20 = 18.2 days. For one day the span is 0 and the minimum
    // of 1 day applies; otherwise the axis would have no width.
    const double dayMargin = std::max((last - first) / 20, 1.0);
    // One record has no span either, so a twentieth of the value itself is taken: 0.1 / 20 =
    // 0.005. For the year it is 36.4 / 20 = 1.82.
    const double rainMargin = days > 1 ? (high - low) / 20 : low / 20;
    EXPECT_DOUBLE_EQ(w.XY_Chart->xAxis->range().lower, first - dayMargin) << days;
    EXPECT_DOUBLE_EQ(w.XY_Chart->xAxis->range().upper, last + dayMargin) << days;
    // The weather reader holds single-precision values.
    EXPECT_NEAR(w.XY_Chart->yAxis->range().lower, low - rainMargin, 1e-6) << days;
    EXPECT_NEAR(w.XY_Chart->yAxis->range().upper, high + rainMargin, 1e-6) << days;
    EXPECT_EQ(w.XYLineSeriesL1->scatterStyle().isNone(), days > 1) << days;
  }
}

TEST(FormXY, PropertiesSetTheScalesTitlesAndLegend) {
  TempDir dir;
  auto meteo = LineWeather(dir, 365);
  TXYGraphSettings s = TimeSeries(8);
  s.Y1Run1.Meteo = meteo.get();
  s.RangeY1Run1 = RangeOf(*meteo);
  TfrmXY w(s);
  w.FormActivate();
  EXPECT_TRUE(w.XScale.Min->isHidden());
  w.XScale.Box->setChecked(true);
  w.chckbxXScaleClick();
  EXPECT_FALSE(w.XScale.Min->isHidden());
  EXPECT_EQ(w.XScale.IncLabel->text(), "Inc. in days");
  w.XScale.Min->setText("01/01/1998");
  w.XScale.Max->setText("31/03/1998");
  w.LYScale.Box->setChecked(true);
  w.LYScale.Min->setText("0");
  w.LYScale.Max->setText("50");
  w.MainTitle.Box->setChecked(true);
  w.MainTitle.Edit->setText("Rain 1998");
  w.L1.Box->setChecked(true);
  w.L1.Edit->setText("station");
  w.btnApplyPropertiesClick();
  EXPECT_DOUBLE_EQ(w.XY_Chart->xAxis->range().lower, 35796);
  EXPECT_DOUBLE_EQ(w.XY_Chart->xAxis->range().upper, 35796 + 89);
  EXPECT_DOUBLE_EQ(w.XY_Chart->yAxis->range().upper, 50);
  auto ticker = qSharedPointerDynamicCast<QCPAxisTickerFixed>(w.XY_Chart->yAxis->ticker());
  ASSERT_TRUE(ticker);
  EXPECT_DOUBLE_EQ(ticker->tickStep(), 5);
  EXPECT_EQ(w.XYLineSeriesL1->name(), "station");
  EXPECT_TRUE(w.XY_Chart->legend->visible());
  auto* title = w.XY_Chart->findChild<QCPTextElement*>("ChartTitle");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "Rain 1998");

  // All three edits empty: automatic ends, which keep a twentieth of the
  // 364 days beyond the first and last day; a fifth of the range a step.
  w.XScale.Min->clear();
  w.XScale.Max->clear();
  w.btnApplyPropertiesClick();
  EXPECT_DOUBLE_EQ(w.XY_Chart->xAxis->range().lower, 35796 - 364 / 20.0);
  EXPECT_DOUBLE_EQ(w.XY_Chart->xAxis->range().upper, 35796 + 364 + 364 / 20.0);
  auto dates = qSharedPointerDynamicCast<QCPAxisTickerFixed>(w.XY_Chart->xAxis->ticker());
  // With a margin of a twentieth at both ends the range is 364 * 1.1 = 400.4 days, a fifth of
  // which is 80.08.
  EXPECT_NEAR(dates->tickStep(), 364 * 1.1 / 5, 1e-9);

  // Text that is no number: the conversion error, the chart keeps its scale.
  test::ScriptedDialogs d;
  w.LYScale.Max->setText("abc");
  w.btnApplyPropertiesClick();
  ASSERT_EQ(d.shown.size(), 1u);
  EXPECT_EQ(d.shown[0].kind, BoxKind::Error);
  EXPECT_DOUBLE_EQ(w.XY_Chart->yAxis->range().upper, 50);

  w.btnResetPropertiesClick();
  EXPECT_FALSE(w.XScale.Box->isChecked());
  EXPECT_TRUE(w.LYScale.Max->text().isEmpty());
  EXPECT_TRUE(w.LYScale.Max->isHidden());
}

TEST(FormXY, DateLabelsKeepClearOfEachOtherAtMultiplesOfThirtyDays) {
  TempDir dir;
  auto meteo = LineWeather(dir, 365);
  TXYGraphSettings s = TimeSeries(8);
  s.Y1Run1.Meteo = meteo.get();
  s.RangeY1Run1 = RangeOf(*meteo);
  TfrmXY w(s);
  w.FormActivate();
  w.show();
  QCPAxis* axis = w.XY_Chart->xAxis;
  const QFontMetrics metrics(axis->tickLabelFont());
  const int label = metrics.horizontalAdvance(QStringLiteral("01/01/98"));
  struct Case {
    int windowWidth;
    int days;
    double step;  // expected step, 0: any multiple of 30 that fits
  };
  for (const Case c : {Case{1600, 5 * 365, 0}, Case{800, 5 * 365, 0}, Case{500, 365, 0}, Case{1600, 120, 30}}) {
    SCOPED_TRACE(QStringLiteral("%1 px, %2 days").arg(c.windowWidth).arg(c.days).toStdString());
    w.resize(c.windowWidth, 600);
    axis->setRange(35796, 35796 + c.days);
    // The resize has to be processed before the replot; otherwise the tick step could be chosen
    // for the old width.
    QCoreApplication::processEvents();
    w.XY_Chart->replot();
    const QVector<double> ticks = axis->tickVector();
    const QVector<QString> labels = axis->tickVectorLabels();
    ASSERT_GE(ticks.size(), 3);
    const double step = ticks[1] - ticks[0];
    if (c.step > 0) {
      EXPECT_DOUBLE_EQ(step, c.step);
    }
    EXPECT_DOUBLE_EQ(std::fmod(step, 30), 0);
    EXPECT_EQ(labels[1], DaysToDate(ticks[1]).toString(QStringLiteral("dd/MM/yy")));
    for (int i = 1; i < ticks.size(); ++i) {
      const double gap = axis->coordToPixel(ticks[i]) - axis->coordToPixel(ticks[i - 1]);
      // Labels are centred on their ticks, so two neighbours keep clear when the gap is more than
      // half of both widths together.
      EXPECT_GT(gap, (metrics.horizontalAdvance(labels[i]) + metrics.horizontalAdvance(labels[i - 1])) / 2.0);
    }
    // Not thinned more than needed: 30 days fewer would crowd the labels.
    const double gap = axis->coordToPixel(ticks[1]) - axis->coordToPixel(ticks[0]);
    if (step > 30) {
      // The gap shrinks in proportion to the step: 100 pixels at 60 days would be 50 at 30 days.
      // If that smaller gap had room for two label widths, the larger step was not needed. A step
      // of 30 has no smaller multiple to try.
      EXPECT_LT(gap * (step - 30) / step, 2 * label);
    }
  }
}

TEST(FormXY, ObservationsLoadAndApply) {
  TempDir dir;
  auto meteo = LineWeather(dir, 20);
  TXYGraphSettings s;
  s.XVar = 8;
  s.Y1Var = 10;
  s.X.Meteo = s.Y1Run1.Meteo = meteo.get();
  s.RangeX = s.RangeY1Run1 = RangeOf(*meteo);
  TfrmXY w(s);
  w.FormActivate();
  const QString name = QString::fromStdString(dir.file("obs.txt"));
  // Covers a comment line, an empty line, leading blanks and a remark after the values. A data
  // line gives day, month, year and value for one row of the grid, and the two lines fill rows 1
  // and 2.
  WriteFile(name, "* observed\n\n  5 1 1998 2.5 ! first\n 31 3 1998 4.0\n");
  test::ScriptedDialogs d;
  d.fileNames = {name};
  w.btnLoadClick();
  EXPECT_TRUE(d.shown.empty());
  QTableWidget* g = w.strngrdObservations;
  EXPECT_EQ(Cells(g, 0, 0), "dd");
  EXPECT_EQ(Cells(g, 3, 1), "2.5");
  EXPECT_EQ(Cells(g, 1, 2), "3");
  EXPECT_EQ(Cells(g, 0, 3), "");

  // Applied to a scatter graph: the observations replace its points.
  w.btnApplyObservationsClick();
  const auto p = Points(w.XYPointSeries1);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_DOUBLE_EQ(p[0].first, 35796 + 4);
  EXPECT_DOUBLE_EQ(p[1].second, 4.0);
  EXPECT_EQ(w.XYPointSeries1->name(), "Observations");

  // Insert moves rows down from the current one, Delete moves them back.
  SetCurrentCell(g, 0, 1);
  w.btnInsertObservationClick();
  EXPECT_EQ(Cells(g, 0, 1), "");
  EXPECT_EQ(Cells(g, 0, 2), "5");
  EXPECT_EQ(Cells(g, 0, 3), "31");
  // The current row is still 1 after the insertion, so the delete takes out the new empty row.
  w.btnDeleteObservationClick();
  EXPECT_EQ(Cells(g, 0, 1), "5");
  EXPECT_EQ(Cells(g, 0, 2), "31");

  // A bad cell: the error, the chart as it was.
  SetCells(g, 3, 2, "x");
  w.btnApplyObservationsClick();
  ASSERT_EQ(d.shown.size(), 1u);
  EXPECT_EQ(w.XYPointSeries1->dataCount(), 2);

  // A line of three words ends the load; rows read so far stay.
  WriteFile(name, "1 2 1998 1.0\n1 2 1998\n");
  w.btnClearObservationsClick();
  d.fileNames = {name};
  w.btnLoadClick();
  ASSERT_EQ(d.shown.size(), 2u);
  EXPECT_TRUE(d.shown[1].text.contains("not enough items"));
  EXPECT_EQ(Cells(g, 3, 1), "1.0");

  d.fileNames = {name + "none"};
  w.btnLoadClick();
  EXPECT_EQ(d.texts().last(), " File does not exist");
}

TEST(FormXY, MoreThan99ObservationLinesKeepRows1To99) {
  TempDir dir;
  QByteArray text;
  for (int i = 1; i <= 120; ++i) text += QString::asprintf("1 1 1998 %d\n", i).toLatin1();
  const QString name = QString::fromStdString(dir.file("obs.txt"));
  WriteFile(name, text);
  TXYGraphSettings s = TimeSeries(0);
  TfrmXY w(s);
  w.FormActivate();
  test::ScriptedDialogs d;
  d.fileNames = {name};
  w.btnLoadClick();
  w.btnApplyObservationsClick();
  EXPECT_TRUE(d.shown.empty());
  // The grid's rows 1 to 99 take the first 99 lines; the other 21 are dropped without a message.
  EXPECT_EQ(w.XYPointSeries1->dataCount(), 99);
  EXPECT_EQ(Cells(w.strngrdObservations, 3, 99), "99");
}

TEST(FormXY, ObservationsBeyondTheSeriesWidenOnlyTheAutomaticEnds) {
  TempDir dir;
  auto meteo = LineWeather(dir, 20);  // rain 0.1 .. 2.0 on 1..20 January 1998
  TXYGraphSettings s = TimeSeries(8);
  s.Y1Run1.Meteo = meteo.get();
  s.RangeY1Run1 = RangeOf(*meteo);
  TfrmXY w(s);
  w.FormActivate();
  // The left axis fixed at its lower end only.
  w.LYScale.Box->setChecked(true);
  w.LYScale.Min->setText("-1");
  // Min is typed and Max left empty, so the lower end is fixed at -1 while the upper end stays
  // automatic and has to follow the observation.
  w.btnApplyPropertiesClick();
  SetCells(w.strngrdObservations, 0, 1, "25");
  SetCells(w.strngrdObservations, 1, 1, "2");
  SetCells(w.strngrdObservations, 2, 1, "1998");
  SetCells(w.strngrdObservations, 3, 1, "9.5");
  w.btnApplyObservationsClick();
  // 25 February 1998 (day 35796 + 55) with 9.5 mm lies beyond the rain.
  EXPECT_GE(w.XY_Chart->xAxis->range().upper, 35796 + 55);
  EXPECT_GE(w.XY_Chart->yAxis->range().upper, 9.5);
  EXPECT_DOUBLE_EQ(w.XY_Chart->yAxis->range().lower, -1);
}

TEST(FormXY, ScatterPairsEveryDayWhenTheAgriculturalYearStartsInApril) {
  // 1 April 1997 to 31 March 1999 with FMAY = 4: the weather's year slots
  // are 1997 (275 days), 1998 and 1999 (90 days), the balance's two
  // agricultural years of 365 days. Day i of the period has rain i and a
  // gross rain of 2 × i.
  test::ScriptedDialogs quiet;
  const QDate start(1997, 4, 1), end(1999, 3, 31);
  TMeteoObject meteo(TKeyObject(), start, end);
  TWBAObject wba(TKeyObject(), start, end);
  meteo.NumYears = 3;
  wba.NumYears = 2;
  for (int i = 1; i <= int(start.daysTo(end)) + 1; ++i) {
    const QDate day = start.addDays(i - 1);
    // 1997 gives slot 1, and its records start on 1 April, after the 90 days of January to March:
    // 1 April is day 91 and record 1, 31 December record 275. Slots 2 and 3 use the day of the
    // year unchanged.
    const int ms = day.year() - 1996, mr = int(QDate(day.year(), 1, 1).daysTo(day)) + 1 - (ms == 1 ? 90 : 0);
    meteo.NumDays[ms] = mr;
    meteo.Dates[ms][mr] = day;
    meteo.Rain[ms][mr] = float(i);
    // Day 366 of the period, 1 April 1998, is record 1 of the balance's slot 2 but record 91 of
    // the weather's slot 2, so slot and record can't be used to pair the two.
    const int ws = i <= 365 ? 1 : 2, wr = i <= 365 ? i : i - 365;
    wba.NumDays[ws] = wr;
    wba.Dates[ws][wr] = day;
    wba.GrossRain[ws][wr] = float(2 * i);
  }
  for (const bool weatherOnX : {true, false}) {
    TXYGraphSettings s;
    s.Cumulative = true;
    s.XVar = weatherOnX ? 8 : 26;
    s.Y1Var = weatherOnX ? 26 : 8;
    // Both roles hold both readers; the variable number and Cumulative decide which is read.
    // Variable 26 comes from the balance here, not from the increments as in the scatter test on
    // the 2001 output.
    s.X.Meteo = s.Y1Run1.Meteo = &meteo;
    s.X.WBA = s.Y1Run1.WBA = &wba;
    s.RangeX = weatherOnX ? RangeOf(meteo) : RangeOf(wba);
    TfrmXY w(s);
    w.FormActivate();
    const auto p = Points(w.XYPointSeries1);
    EXPECT_EQ(p.size(), 730u) << weatherOnX;
    // The gross rain is twice the rain of the same day, so a pair shifted by even one day breaks
    // the equation.
    for (const auto& [x, y] : p) EXPECT_DOUBLE_EQ(weatherOnX ? y : x, 2 * (weatherOnX ? x : y));
  }
}

TEST(FormXY, CopyToClipBoardGivesTheChartItsOwnColourBack) {
  TfrmXY w(TimeSeries(0));
  w.FormActivate();
  const QRgb own = w.XY_Chart->toPixmap(40, 40).toImage().pixel(0, 0);
  w.CopyChartBtnClick();
  // The copied picture has the colour of the tab sheet as its ground, so the chart's own colour is
  // changed for the copy and has to be set back afterwards.
  EXPECT_EQ(QApplication::clipboard()->image().pixel(0, 0), w.tbshtGraph->palette().color(QPalette::Window).rgb());
  EXPECT_EQ(w.XY_Chart->toPixmap(40, 40).toImage().pixel(0, 0), own);
}
