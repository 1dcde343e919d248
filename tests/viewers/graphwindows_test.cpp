// The graph windows as the graph set-up opens them, on the model's output of
// data/rich: what the set-up reads and hands over is what the windows draw.
// Expected values are read off the files' columns by hand.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <qcustomplot.h>

#include "common/tempdir.h"
#include "guicommon/scripteddialogs.h"
#include "viewers/formoutput.h"
#include "viewers/formxdepth.h"
#include "viewers/formxy.h"
#include "viewers/radiogroup.h"

using namespace vadogui;

namespace {

// The trailing slash matters, because file names are appended to this string as they stand and it
// also becomes the PATH of the copied key.
const std::string RichFolder = VADO_SOURCE_DIR "/tests/viewers/data/rich/";

// Writes a copy of the rich key into dir with its empty PATH filled in, so that a key in a
// temporary folder still leads to the fixture's output. The replacement needs the exact spacing of
// the key's PATH line; without a match the text would be copied unchanged.
QString RichKeyFile(const TempDir& dir, const std::string& name) {
  QFile in(QString::fromStdString(RichFolder + "VADO.KEY"));
  in.open(QIODevice::ReadOnly);
  QByteArray text = in.readAll();
  text.replace("PATH    = ''", QByteArray("PATH    = '") + RichFolder.c_str() + "'");
  dir.write(name, text.toStdString());
  return QString::fromStdString(dir.file(name));
}

// Goes through one axis choice by calling the form's handlers directly: open the choice, set the
// item, run the group's click handler, accept. The item is set before click, so the handler finds
// the new choice.
void Pick(TfrmOutPut& f, void (TfrmOutPut::*change)(), TRadioGroup* group, int item, void (TfrmOutPut::*click)()) {
  (f.*change)();
  group->setItemIndex(item);
  (f.*click)();
  f.AcceptBtnClick();
}

void Accept(TfrmOutPut& f, int graphType, const QString& key1, const QString& key2 = {}) {
  f.GraphTypeRadioGroup->setItemIndex(graphType);
  f.GraphTypeRadioGroupClick();
  // An empty key2 leaves the comparison off, so the graph is set up for one run.
  if (!key2.isEmpty()) {
    f.ComparecheckBox->setChecked(true);
    f.ComparecheckBoxClick();
    f.KeyFileName2Edit->setText(key2);
  }
  f.KeyFileName1Edit->setText(key1);
  f.AcceptKeyBtnClick();
}

}  // namespace

TEST(GraphWindows, ScatterOfASummerPairsTheBalanceWithThatDaysWeather) {
  TempDir dir;
  test::ScriptedDialogs d;
  TfrmOutPut f;
  Accept(f, 1, RichKeyFile(dir, "RICH.KEY"));
  f.BeginMonthSpinEdit->setValue(6);
  f.EndMonthSpinEdit->setValue(8);
  f.EndDaySpinEdit->setValue(31);
  f.EndYearSpinEdit->setValue(2001);
  Pick(f, &TfrmOutPut::XChangeBtnClick, f.MeteoRadioGroup, 0, &TfrmOutPut::MeteoRadioGroupClick);  // Radiation
  Pick(f, &TfrmOutPut::Y1ChangeBtnClick, f.SoilWaterBalRadioGroup, 0, &TfrmOutPut::SoilWaterBalRadioGroupClick);
  f.CumulativeCheckBox->setChecked(true);
  std::vector<std::pair<double, double>> points;
  QString xTitle, yTitle;
  // The window lives only inside this callback, so points and titles are copied out before it is
  // destroyed.
  f.XYGraphWindow = [&](QWidget* owner, const TXYGraphSettings& s) {
    TfrmXY w(s, owner);
    w.FormActivate();
    for (auto it = w.XYPointSeries1->data()->constBegin(); it != w.XYPointSeries1->data()->constEnd(); ++it)
      points.emplace_back(it->key, it->value);
    xTitle = w.XY_Chart->xAxis->label();
    yTitle = w.XY_Chart->yAxis->label();
  };
  f.ShowGraphBtnClick();
  EXPECT_TRUE(d.shown.empty());
  EXPECT_EQ(xTitle, "Global radiation (kJ/m2)");
  EXPECT_EQ(yTitle, "Gross precipitation (cm)");
  // The nine balance records from 9/06/2001 to 28/08/2001, each with the
  // radiation of its own day although the weather starts on 1 June.
  ASSERT_EQ(points.size(), 9u);
  // The points keep the order of the records and are not sorted by x: the last radiation, 17830,
  // is below the first, 19500.
  EXPECT_FLOAT_EQ(points[0].first, 19500.0f);
  EXPECT_FLOAT_EQ(points[0].second, 37.55f);
  EXPECT_FLOAT_EQ(points[1].first, 25920.0f);
  EXPECT_FLOAT_EQ(points[1].second, 40.37f);
  EXPECT_FLOAT_EQ(points[8].first, 17830.0f);
  EXPECT_FLOAT_EQ(points[8].second, 59.96f);
}

TEST(GraphWindows, DepthGraphOfTwoRunsFromTheSetUp) {
  TempDir dir;
  test::ScriptedDialogs d;
  TfrmOutPut f;
  // Both keys are copies of the same file, so the two runs must give equal names and totals.
  Accept(f, 0, RichKeyFile(dir, "ONE.KEY"), RichKeyFile(dir, "TWO.KEY"));
  f.ShowRadioGroup->setItemIndex(2);  // temperature
  QString names[2], title;
  int totals[2] = {};
  f.XDepthGraphWindow = [&](QWidget* owner, const TXDepthGraphSettings& s) {
    TfrmXDepth w(s, owner);
    w.FormActivate();
    names[0] = w.Pro1LineSeries1->name();
    names[1] = w.Pro1LineSeries2->name();
    totals[0] = w.totalProfiles(1);
    totals[1] = w.totalProfiles(2);
    title = w.Profchart1->xAxis2->label();
  };
  f.ShowGraphBtnClick();
  EXPECT_TRUE(d.shown.empty());
  EXPECT_EQ(title, "Temperature (C)");
  EXPECT_EQ(names[0], "10 Jan 2001");
  EXPECT_EQ(names[1], "10 Jan 2001");
  // The two years of .VAP output hold 36 and 35 profiles, together 71.
  EXPECT_EQ(totals[0], 71);
  EXPECT_EQ(totals[1], 71);
}
