// The x-y function viewer: its points in x order and the rules of its axes.
#include "shell/formviewxyinput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <qcustomplot.h>

namespace vadogui {
namespace {

// Feeds small point sets to the x-y viewer and reads the result back from its chart. Each test
// fills XYData and the option fields, then calls FormActivate, which carries them over to the
// curve, titles, axis ranges and label steps. Activating again must rebuild all this from the
// current fields, so several tests change a field and activate the same window a second time.
TXYData points(std::initializer_list<std::pair<double, double>> xy) {
  TXYData d;
  for (const auto& [x, y] : xy) {
    // The count is raised before it is used as index, so the first point goes to X[1] and Y[1] and
    // element 0 stays unused. The arrays are 1-based.
    ++d.NumPoints;
    d.X[d.NumPoints] = x;
    d.Y[d.NumPoints] = y;
  }
  return d;
}

TEST(ViewXYInput, WindowAndTitles) {
  TfrmViewXYInput v;
  EXPECT_EQ(v.windowTitle(), "Visual representation of x-y-function");
  EXPECT_EQ(v.size(), QSize(663, 475));
  v.XYData = points({{1, 2}});
  v.ChartTitle = "Crop factor";
  v.XTitle = "Development stage";
  v.YTitle = "Kc [-]";
  v.FormActivate();
  EXPECT_EQ(v.Chart1->xAxis->label(), "Development stage");
  EXPECT_EQ(v.Chart1->yAxis->label(), "Kc [-]");
  // The title sits in the top left cell of the plot layout. The cast gives null if something else
  // is there, which the next check catches before the text is read.
  auto* title = qobject_cast<QCPTextElement*>(v.Chart1->plotLayout()->element(0, 0));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Crop factor");
  EXPECT_EQ(v.lineseries1->pen().color(), QColor(Qt::red));
  EXPECT_FALSE(v.Chart1->legend->visible());
}

TEST(ViewXYInput, PointsAreDrawnInXOrderAndRedrawnOnEachActivation) {
  TfrmViewXYInput v;
  v.XYData = points({{30, 3}, {10, 1}, {20, 2}});
  v.FormActivate();
  // The second activation must replace the points. A graph keeps points with equal keys side by
  // side, so appending would give six instead of three.
  v.FormActivate();
  std::vector<double> keys, values;
  for (auto it = v.lineseries1->data()->constBegin(); it != v.lineseries1->data()->constEnd(); ++it) {
    keys.push_back(it->key);
    values.push_back(it->value);
  }
  EXPECT_EQ(keys, (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(values, (std::vector<double>{1, 2, 3}));
}

TEST(ViewXYInput, AxisRules) {
  struct Case {
    const char* what;
    bool yMaxAuto;
    double yMax, yMargin;
    bool yMinAuto;
    double yMin;
    bool xMaxAuto;
    double xMax;
    bool xMinAuto;
    double xMin;
    QCPRange x, y;
  };
  // Points x 1..4, y -1..2: an automatic end lies a twentieth of the span
  // (3) beyond the points; a margin given for the maximum replaces it there.
  const double a = 3.0 / 20;
  // The value 9 stands beside ends that are automatic and must be ignored; if it were used, it
  // would show in the range. A fixed maximum is taken as it is, without the margin: 1.5 stays 1.5
  // although the margin is 0.5. In the last case the fixed x minimum 6 lies above the automatic
  // maximum 4.15, so the ends are swapped to 4.15..6; likewise y becomes -3..-1.15.
  const std::vector<Case> cases = {
      {"all automatic", true, 9, 0, true, 9, true, 9, true, 9, {1 - a, 4 + a}, {-1 - a, 2 + a}},
      {"margin", true, 9, 0.5, true, 9, true, 9, true, 9, {1 - a, 4 + a}, {-1 - a, 2.5}},
      {"tiny margin still adds", true, 9, 1e-7, true, 9, true, 9, true, 9, {1 - a, 4 + a}, {-1 - a, 2 + 1e-7}},
      {"fixed maximum below points", false, 1.5, 0.5, true, 9, true, 9, true, 9, {1 - a, 4 + a}, {-1 - a, 1.5}},
      {"fixed minimum", true, 9, 0, false, -5, true, 9, true, 9, {1 - a, 4 + a}, {-5, 2 + a}},
      {"fixed x", true, 9, 0, true, 9, false, 10, false, 0, {0, 10}, {-1 - a, 2 + a}},
      {"reversed bounds", false, -3, 0, true, 9, true, 9, false, 6, {4 + a, 6}, {-3, -1 - a}},
  };
  for (const Case& c : cases) {
    TfrmViewXYInput v;
    // Out of order on purpose: neither the first nor the last point has the smallest x.
    v.XYData = points({{4, 2}, {1, -1}, {2, 0.5}, {3, 1}});
    v.YMaxAuto = c.yMaxAuto;
    v.YMax = c.yMax;
    v.YMargin = c.yMargin;
    v.YMinAuto = c.yMinAuto;
    v.YMin = c.yMin;
    v.XMaxAuto = c.xMaxAuto;
    v.XMax = c.xMax;
    v.XMinAuto = c.xMinAuto;
    v.XMin = c.xMin;
    v.FormActivate();
    EXPECT_DOUBLE_EQ(v.Chart1->xAxis->range().lower, c.x.lower) << c.what;
    EXPECT_DOUBLE_EQ(v.Chart1->xAxis->range().upper, c.x.upper) << c.what;
    EXPECT_DOUBLE_EQ(v.Chart1->yAxis->range().lower, c.y.lower) << c.what;
    EXPECT_DOUBLE_EQ(v.Chart1->yAxis->range().upper, c.y.upper) << c.what;
  }
}

TEST(ViewXYInput, SinglePointAndOutOfRangeCounts) {
  TfrmViewXYInput v;
  v.XYData = points({{5, 7}});
  v.FormActivate();
  EXPECT_EQ(v.lineseries1->dataCount(), 1);
  // A single point: a mark where no line can be drawn, amid its axes.
  EXPECT_FALSE(v.lineseries1->scatterStyle().isNone());
  // One point has no span, so the margin is a twentieth of the value itself: 7 / 20 = 0.35, giving
  // 6.65 to 7.35.
  EXPECT_DOUBLE_EQ(v.Chart1->yAxis->range().lower, 7 - 7 / 20.0);
  EXPECT_DOUBLE_EQ(v.Chart1->yAxis->range().upper, 7 + 7 / 20.0);
  EXPECT_DOUBLE_EQ(v.Chart1->xAxis->range().center(), 5);
  v.XYData = points({{5, 7}, {6, 8}});
  v.FormActivate();
  // With two points a line can be drawn, and the mark from the previous activation has to go.
  EXPECT_TRUE(v.lineseries1->scatterStyle().isNone());
  v.XYData = points({{5, 7}});
  // A count beyond the table is cut to its 366 points, and a negative one is treated as none, so
  // neither reads outside the arrays.
  v.XYData.NumPoints = 1000;
  v.FormActivate();
  EXPECT_EQ(v.lineseries1->dataCount(), 366);
  v.XYData.NumPoints = -3;
  v.FormActivate();
  EXPECT_EQ(v.lineseries1->dataCount(), 0);
}

TEST(ViewXYInput, LabelStepsAndLabelFormat) {
  TfrmViewXYInput v;
  v.XYData = points({{0, 0}, {1, 3000}});
  v.YIncrement = 1000;
  v.XIncrement = 0.25;
  v.FormActivate();
  auto step = v.Chart1->yAxis->ticker().dynamicCast<QCPAxisTickerFixed>();
  ASSERT_FALSE(step.isNull());
  EXPECT_DOUBLE_EQ(step->tickStep(), 1000);
  EXPECT_DOUBLE_EQ(v.Chart1->xAxis->ticker().dynamicCast<QCPAxisTickerFixed>()->tickStep(), 0.25);
  // The labels carry thousands separators, and on the x axis no trailing zeros: 0.5, not 0.50.
  EXPECT_EQ(v.Chart1->yAxis->tickVectorLabels(), QVector<QString>({"0", "1,000", "2,000", "3,000"}));
  EXPECT_EQ(v.Chart1->xAxis->tickVectorLabels(), QVector<QString>({"0", "0.25", "0.5", "0.75", "1"}));
  // An increment of 0 gives the axis back its automatic steps, even after a fixed step was in use.
  v.YIncrement = 0;
  v.FormActivate();
  EXPECT_TRUE(v.Chart1->yAxis->ticker().dynamicCast<QCPAxisTickerFixed>().isNull());

  // A step too small for the axis's length: a multiple of it, with labels at
  // least 30 pixels apart on the left axis's 365 pixels of the window's 475,
  // and 50 on the bottom axis's 553 of its 663.
  TfrmViewXYInput aquifer;
  aquifer.XYData = points({{1, -1000}, {366, 1000}});
  // The y axis spans 2000 plus two margins of 100, so a step of 0.1 would ask for some 22,000
  // labels.
  aquifer.YIncrement = 0.1;
  aquifer.XIncrement = 0.1;
  aquifer.FormActivate();
  // Whole-number division gives 12 gaps on the left and 11 at the bottom; one is added because n
  // gaps have n + 1 labels, so at most 13 and 12.
  for (const auto& [axis, most] : {std::pair{aquifer.Chart1->yAxis, 365 / 30 + 1},
                                   std::pair{aquifer.Chart1->xAxis, 553 / 50 + 1}}) {
    QVector<double> ticks;
    // The axis may list a tick just outside its range, which isn't drawn and must not be counted.
    for (double t : axis->tickVector())
      if (axis->range().contains(t)) ticks << t;
    ASSERT_GE(ticks.size(), 2);
    EXPECT_LE(ticks.size(), most);
    const double multiple = (ticks[1] - ticks[0]) / 0.1;
    EXPECT_NEAR(multiple, std::round(multiple), 1e-6);
  }
}

}  // namespace
}  // namespace vadogui
