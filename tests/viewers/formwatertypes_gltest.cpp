// The three-run profile viewer's 3D view, rendered by Mesa on an X display:
// the pictures of its charts and their colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QSurface3DSeries>
#include <QtDataVisualization>
#include <algorithm>
#include <functional>
#include <qcustomplot.h>

#include "guicommon/scripteddialogs.h"
#include "viewers/formwatertypes.h"
#include "viewers/watertypesfixture.h"

using namespace vadogui;
using namespace vadogui::test;

namespace {

const QSize Size(480, 360);

int CountPixels(const QImage& image, const std::function<bool(QColor)>& wanted) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (wanted(image.pixelColor(x, y))) ++count;
  return count;
}

int DifferentPixels(const QImage& a, const QImage& b) {
  const QImage c = b.convertToFormat(a.format());
  int count = 0;
  for (int y = 0; y < std::min(a.height(), c.height()); ++y)
    for (int x = 0; x < std::min(a.width(), c.width()); ++x)
      if (a.pixel(x, y) != c.pixel(x, y)) ++count;
  return count;
}

// A colour in which one channel stands far above the other two.
bool Dominant(QColor c, int channel) {
  const int v[3] = {c.red(), c.green(), c.blue()};
  return v[channel] > 60 && v[channel] > 2 * v[(channel + 1) % 3] + 20 && v[channel] > 2 * v[(channel + 2) % 3] + 20;
}

// The intensity 0..255 of a run's cell within the range of its drawn cells.
int Intensity(const std::vector<float>& cells, std::size_t cell) {
  const auto [lo, hi] = std::minmax_element(cells.begin(), cells.end());
  return int((double(cells[cell]) - *lo) / (double(*hi) - *lo) * 255);
}

// The viewer shown, its runs drawn and chart n in 3D.
void Show3D(TfrmWaterTypes& w, int n) {
  w.show();
  TfrmWaterTypes::TChartPage& c = w.Charts[std::size_t(n)];
  w.TabbedNotebook1->setCurrentWidget(c.Page);
  c.CheckBox2D->setChecked(false);
  w.CheckBox2D1Click(n);
  QApplication::processEvents();
}

// The viewer with run 1 drawn, its chart in 3D.
struct FormWaterTypes3D : ::testing::Test {
  void SetUp() override {
    LoadRuns(w, dir, 1);
    w.ShowGraphBtnClick();
    Show3D(w, 1);
  }
  ScriptedDialogs d;
  TempDir dir;
  TfrmWaterTypes w;
  TfrmWaterTypes::TChartPage& c = w.Charts[1];
};

}  // namespace

TEST_F(FormWaterTypes3D, OpensAtTheChartAnglesAndTwoDShowsTheGridFromAbove) {
  ASSERT_NE(c.Chart3D->Graph, nullptr);
  // Rotation 317 turns the camera 43 degrees to the left of the front,
  // elevation 342 raises it 18 degrees.
  const Q3DCamera* camera = c.Chart3D->Graph->scene()->activeCamera();
  EXPECT_FLOAT_EQ(camera->xRotation(), 43);
  EXPECT_FLOAT_EQ(camera->yRotation(), 18);
  EXPECT_FLOAT_EQ(camera->zoomLevel(), 72);

  EXPECT_TRUE(c.Chart->isHidden());
  EXPECT_FALSE(c.Chart3D->Widget->isHidden());
  const QImage view3D = c.Chart3D->image(Size);
  ASSERT_EQ(view3D.size(), Size);
  // The surface in the run's red.
  EXPECT_GT(CountPixels(view3D, [](QColor p) { return Dominant(p, 0); }), Size.width() * Size.height() / 50);

  c.CheckBox2D->setChecked(true);
  w.CheckBox2D1Click(1);
  EXPECT_FALSE(c.Chart->isHidden());
  EXPECT_TRUE(c.Chart3D->Widget->isHidden());
  const QImage view2D = c.Chart->toPixmap(Size.width(), Size.height()).toImage();
  EXPECT_GT(DifferentPixels(view3D, view2D), Size.width() * Size.height() / 4);
  // The mouse may have moved the camera: "Whole grid" brings the opening
  // view back.
  c.CheckBox2D->setChecked(false);
  w.CheckBox2D1Click(1);
  c.Chart3D->Graph->scene()->activeCamera()->setCameraPosition(-120, 60, 150);
  c.WholeGridAction->trigger();
  EXPECT_FLOAT_EQ(camera->xRotation(), 43);
  EXPECT_FLOAT_EQ(camera->yRotation(), 18);
}

TEST(FormWaterTypes3DColours, EveryCellTakesTheColourOfItsOwnValue) {
  ScriptedDialogs d;
  TempDir dir;
  TfrmWaterTypes w;
  LoadRuns(w, dir, 3);
  // Run 2 on a smaller grid: beyond its block the composite has no green.
  w.Runs[2].NofTStepsSpinEdit->setValue(2);
  w.ShowGraphBtnClick();
  Show3D(w, 1);
  const std::vector<float>& run1 = w.cells(1);
  const auto [lo, hi] = std::minmax_element(run1.begin(), run1.end());
  // Three cells (column t, row d from 0, at 30 × t + d): the driest, the
  // wettest and the first.
  const std::size_t chosen[] = {std::size_t(lo - run1.begin()), std::size_t(hi - run1.begin()), 0};
  const QImage texture = w.Charts[1].Chart3D->Surface->texture();
  ASSERT_EQ(texture.size(), QSize(30, 30));
  for (std::size_t cell : chosen) {
    SCOPED_TRACE(cell);
    const int a = Intensity(run1, cell);
    EXPECT_EQ(texture.pixel(int(cell / 30), int(cell % 30)), qRgb(a, 0, 0));
  }
  EXPECT_EQ(texture.pixel(int(chosen[0] / 30), int(chosen[0] % 30)), qRgb(0, 0, 0));
  EXPECT_EQ(texture.pixel(int(chosen[1] / 30), int(chosen[1] % 30)), qRgb(255, 0, 0));
  // The composite: red, green and blue of runs 1, 2 and 3 in the same cell.
  const QImage composite = w.Charts[4].Chart3D->Surface->texture();
  EXPECT_EQ(composite.pixel(0, 5), qRgb(Intensity(run1, 5), Intensity(w.cells(2), 5), Intensity(w.cells(3), 5)));
  EXPECT_EQ(qGreen(composite.pixel(20, 5)), 0);

  const QImage before = w.Charts[1].Chart3D->image(Size);
  w.btnInvertColorsClick();
  QApplication::processEvents();
  const QImage inverted = w.Charts[1].Chart3D->Surface->texture();
  for (std::size_t cell : chosen) {
    const int a = Intensity(run1, cell);
    EXPECT_EQ(inverted.pixel(int(cell / 30), int(cell % 30)), qRgb(255 - a, 255, 255));
  }
  const QImage after = w.Charts[1].Chart3D->image(Size);
  EXPECT_GT(DifferentPixels(before, after), Size.width() * Size.height() / 50);
  // Light cyan in place of the dark reds.
  EXPECT_EQ(CountPixels(after, [](QColor p) { return Dominant(p, 0); }), 0);
}

TEST_F(FormWaterTypes3D, PrintsAndCopiesTheViewShown) {
  // No printer needed: the print dialog's answer is a PDF file.
  const QString pdf = QString::fromStdString(dir.file("chart.pdf"));
  d.printFiles = {pdf};
  c.PrintAction->trigger();
  EXPECT_EQ(d.printDialogs, 1);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray printed = file.readAll();
  EXPECT_TRUE(printed.startsWith("%PDF"));
  EXPECT_GT(printed.size(), 10000);  // a picture, not an empty page
  // Cancelled: nothing printed.
  c.PrintAction->trigger();
  EXPECT_EQ(d.printDialogs, 2);
  EXPECT_TRUE(d.shown.empty());

  QApplication::clipboard()->clear();
  c.CopyAction->trigger();
  const QImage copied = QApplication::clipboard()->image();
  EXPECT_EQ(copied.size(), c.Chart3D->Widget->size());
  EXPECT_GT(CountPixels(copied, [](QColor p) { return Dominant(p, 0); }), copied.width() * copied.height() / 50);
}

TEST_F(FormWaterTypes3D, WallsSolidOrClearAndBehindTheSurfaceFromEverySide) {
  // The side wall white and the bottom light cyan, in a light yellow window.
  auto wallPixels = [&] {
    return CountPixels(c.Chart3D->image(Size), [](QColor p) {
      return p.green() > 240 && p.red() > 215 && p.blue() > 240;
    });
  };
  const int solid = wallPixels();
  EXPECT_GT(solid, Size.width() * Size.height() / 50);
  c.CheckBoxSW->setChecked(false);
  w.CheckBoxSW1Click(1);
  EXPECT_LT(wallPixels(), solid / 10);
  c.CheckBoxSW->setChecked(true);
  w.CheckBoxSW1Click(1);
  EXPECT_EQ(wallPixels(), solid);

  // Seen from the front left the side wall stands on the right, the back
  // wall behind; turned round to the back right, on the left and in front.
  const auto& walls = c.Chart3D->Walls;
  EXPECT_GT(walls[1]->position().x(), 1);
  EXPECT_GT(walls[0]->position().z(), 1);
  c.Chart3D->Graph->scene()->activeCamera()->setXRotation(-135);
  EXPECT_LT(walls[1]->position().x(), -1);
  EXPECT_LT(walls[0]->position().z(), -1);
  EXPECT_LT(c.Chart3D->Floor->position().y(), -1);
}

TEST_F(FormWaterTypes3D, SurfaceAndContourShownOrHidden) {
  auto saturated = [](QColor p) { return p.hsvSaturation() > 150 && p.value() > 120; };
  // Without the surface: the contour's level lines on the floor, coloured
  // level by level, or all in the chart's red.
  c.CheckBoxSS->setChecked(false);
  w.CheckBoxSS1Click(1);
  QImage floor = c.Chart3D->image(Size);
  QSet<int> hues;
  for (int y = 0; y < floor.height(); ++y)
    for (int x = 0; x < floor.width(); ++x)
      if (saturated(floor.pixelColor(x, y))) hues.insert(floor.pixelColor(x, y).hsvHue() / 30);
  EXPECT_GE(hues.size(), 4);
  c.CheckBoxCE->setChecked(false);
  w.CheckBoxCE1Click(1);
  floor = c.Chart3D->image(Size);
  EXPECT_GT(CountPixels(floor, [](QColor p) { return Dominant(p, 0); }), 100);
  EXPECT_EQ(CountPixels(floor, [](QColor p) { return Dominant(p, 1) || Dominant(p, 2); }), 0);
  c.CheckBoxSC->setChecked(false);
  w.CheckBoxSC1Click(1);
  EXPECT_EQ(CountPixels(c.Chart3D->image(Size), saturated), 0);
  // The surface alone.
  c.CheckBoxSS->setChecked(true);
  w.CheckBoxSS1Click(1);
  EXPECT_GT(CountPixels(c.Chart3D->image(Size), [](QColor p) { return Dominant(p, 0); }),
            Size.width() * Size.height() / 50);
}
