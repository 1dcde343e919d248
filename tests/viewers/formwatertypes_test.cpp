// The three-run profile viewer on the model's own profiles (data/rich: 20
// compartments of 10 cm down to -200 cm, a profile every 10 days from
// 10 January 2001); expected cells are read off the .VAP columns by hand.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <qcustomplot.h>

#include "common/tempdir.h"
#include "guicommon/scripteddialogs.h"
#include "viewers/formwatertypes.h"
#include "viewers/radiogroup.h"
#include "viewers/watertypesfixture.h"

using namespace vadogui;
using namespace vadogui::test;

// Each test takes a TfrmWaterTypes through its three stages, key files, profiles and drawing, and
// reads the result from the cells, the images and the contour curves. Key files set the period,
// LoadVapBtnClick reads the profiles and sets each run's grid, and ShowGraphBtnClick samples them
// into cells; a later stage works on what the earlier one left. Cells lie column by column, so
// column t and row d, both from 0, are at rows × t + d, and the image has that cell at pixel (t,
// d). Runs and charts are numbered from 1, and chart 4 is the composite of the three runs.
TEST(FormWaterTypes, OpensWithOnlyTheKeyFilesUsable) {
  test::ScriptedDialogs d;
  TfrmWaterTypes w;
  EXPECT_EQ(w.windowTitle(), "Triple Vap file viewer");
  EXPECT_TRUE(w.TimingGroupBox->isHidden());
  EXPECT_TRUE(w.GridGroupBox->isHidden());
  EXPECT_TRUE(w.VAPRadioGroup->isHidden());
  EXPECT_FALSE(w.LoadVapBtn->isEnabled());
  EXPECT_FALSE(w.ShowGraphBtn->isEnabled());
  EXPECT_FALSE(w.btnInvertColors->isEnabled());
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(w.Runs[std::size_t(n)].LoadBtn->isEnabled());
  EXPECT_EQ(w.VAPRadioGroup->itemIndex(), 0);
  EXPECT_EQ(w.BeginYearSpinEdit->value(), 1);
  EXPECT_EQ(w.EndDaySpinEdit->value(), 1);
  EXPECT_EQ(w.Runs[2].StepLSpinEdit->maximum(), 99);
  for (int n = 1; n <= 4; ++n) {
    const auto& c = w.Charts[std::size_t(n)];
    EXPECT_TRUE(c.Chart->isHidden());
    for (QCheckBox* b : {c.CheckBox2D, c.CheckBoxCE, c.CheckBoxSS, c.CheckBoxSW, c.CheckBoxSC})
      EXPECT_TRUE(b->isChecked());
    EXPECT_TRUE(c.Chart->yAxis->rangeReversed());
  }
  w.Runs[3].KeyFileNameEdit->setText("x");
  EXPECT_TRUE(w.Runs[3].LoadBtn->isEnabled());
  EXPECT_TRUE(d.shown.empty());
}

TEST(FormWaterTypes, KeyFilesThatAreNotThere) {
  test::ScriptedDialogs d;
  TfrmWaterTypes w;
  w.KeyFile2LoadBtnClick();
  // value() gives an empty string when no dialog was opened, so the check fails instead of reading
  // past the list.
  EXPECT_EQ(d.titles.value(0), "Open key file number 2");
  EXPECT_EQ(d.filters.value(0), "Key files (*.key)|*.key|All files (*.*)|*.*");
  w.Runs[3].KeyFileNameEdit->setText("/no/such.key");
  w.KeyFile3LoadBtnClick();
  EXPECT_EQ(d.texts(), QStringList{"Specified third key file does not exist."});
  // The message is followed by the browse dialog, so the missing file has a dialog of its own.
  EXPECT_EQ(d.titles.value(1), "Open key file number 3");
  EXPECT_FALSE(w.loaded(3));
}

TEST(FormWaterTypes, AKeyFileSetsThePeriodAndTheLastOneWins) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmWaterTypes w;
  w.Runs[1].KeyFileNameEdit->setText(RichKeyFile(dir, "A.KEY"));
  w.KeyFile1LoadBtnClick();
  EXPECT_TRUE(w.loaded(1));
  EXPECT_FALSE(w.Runs[1].SGroupBox->isHidden());
  EXPECT_EQ(w.Runs[1].SFromLabel->text(), "1 Jan, 2001");
  EXPECT_EQ(w.Runs[1].SToLabel->text(), "31 Dec, 2002");
  EXPECT_EQ(w.EndYearSpinEdit->value(), 2002);
  EXPECT_TRUE(w.LoadVapBtn->isEnabled());
  EXPECT_FALSE(w.TimingGroupBox->isHidden());

  QByteArray shorter = QByteArray::fromStdString(dir.read("A.KEY"));
  // QByteArray::replace leaves the text alone when nothing matches; the end year checked below
  // would then stay 2002.
  shorter.replace("ESRUN   = 31 12 2002", "ESRUN   = 31 12 2001");
  dir.write("B.KEY", shorter.toStdString());
  // Run 2 is left out: the runs need not be filled in order.
  w.Runs[3].KeyFileNameEdit->setText(QString::fromStdString(dir.file("B.KEY")));
  w.KeyFile3LoadBtnClick();
  // The end comes from the key loaded last, although run 1 goes on to 2002.
  EXPECT_EQ(w.EndYearSpinEdit->value(), 2001);
  EXPECT_TRUE(d.shown.empty());

  // A period beyond run 3's end, and one reversed: wrong timing.
  w.EndYearSpinEdit->setValue(2002);
  w.LoadVapBtnClick();
  // Both days lie within both runs; their order alone is wrong.
  SetPeriod(w, QDate(2001, 6, 1), QDate(2001, 5, 1));
  w.LoadVapBtnClick();
  EXPECT_EQ(d.texts(), (QStringList{" Error in timing parameters", " Error in timing parameters"}));
  EXPECT_FALSE(w.ShowGraphBtn->isEnabled());
}

TEST(FormWaterTypes, AFailedLoadLeavesNothingToDraw) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmWaterTypes w;
  LoadRuns(w, dir, 1);
  // Makes sure that the button was enabled before, so that the failed load is what disables it.
  ASSERT_TRUE(w.ShowGraphBtn->isEnabled());
  // A period beyond the run's end: the profiles are not read again.
  w.EndYearSpinEdit->setValue(2003);
  w.LoadVapBtnClick();
  EXPECT_EQ(d.texts(), QStringList{" Error in timing parameters"});
  // The profiles of the first load do not keep the button enabled after a load that failed.
  EXPECT_FALSE(w.ShowGraphBtn->isEnabled());
  EXPECT_FALSE(w.btnInvertColors->isEnabled());
  // Correcting the period is enough; the key file need not be loaded again.
  w.EndYearSpinEdit->setValue(2001);
  w.LoadVapBtnClick();
  EXPECT_TRUE(w.ShowGraphBtn->isEnabled());
}

TEST(FormWaterTypes, RunsWithoutProfilesAreEachReported) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmWaterTypes w;
  // The last argument decides whether the run has profile output: the runs with 0 are the ones
  // reported.
  w.Runs[1].KeyFileNameEdit->setText(RichKeyFile(dir, "A.KEY", 0));
  w.KeyFile1LoadBtnClick();
  w.Runs[2].KeyFileNameEdit->setText(RichKeyFile(dir, "B.KEY", 1));
  w.KeyFile2LoadBtnClick();
  w.Runs[3].KeyFileNameEdit->setText(RichKeyFile(dir, "C.KEY", 0));
  w.KeyFile3LoadBtnClick();
  // The load goes on past run 1, so one click names both runs without profiles.
  w.LoadVapBtnClick();
  EXPECT_EQ(d.texts(),
            (QStringList{"No VAP data produced by simulation 1", "No VAP data produced by simulation 3"}));
  // Run 2 has profiles, but one run without them is enough to keep Show disabled.
  EXPECT_FALSE(w.ShowGraphBtn->isEnabled());
}

TEST(FormWaterTypes, LoadingTheProfilesSetsTheGrids) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmWaterTypes w;
  LoadRuns(w, dir, 1);
  EXPECT_TRUE(d.shown.empty());
  const auto& r = w.Runs[1];
  EXPECT_EQ(r.DepthLabel->text(), "Depth of the soil profile [cm]: -200");
  EXPECT_EQ(r.NofStepsSpinEdit->value(), 30);
  // 200 cm over 30 steps is 6.67, cut down to whole centimetres, so the grid reaches 180 cm and
  // stays inside the profile.
  EXPECT_EQ(r.StepLSpinEdit->value(), 6);
  EXPECT_EQ(w.totalProfiles(1), 36);
  // One profile every 10 days, from 10 January to 26 December.
  EXPECT_EQ(r.TimeLabel->text(), "Number of graphs: 36 in 365 days");
  EXPECT_EQ(r.NofTStepsSpinEdit->value(), 30);
  // 365 days over 30 steps is 12.17, cut down to 12.
  EXPECT_EQ(r.TStepLSpinEdit->value(), 12);
  EXPECT_TRUE(w.ShowGraphBtn->isEnabled());
  EXPECT_TRUE(w.btnInvertColors->isEnabled());
  EXPECT_FALSE(w.GridGroupBox->isHidden());
  // A run without a key file gets no grid settings to show.
  EXPECT_TRUE(w.Runs[2].TDTabbedNoteBook->isHidden());
}

TEST(FormWaterTypes, TheProfileDepthShowsOnlyTheDigitsItsCompartmentsCarry) {
  // The fixture's profiles with 20 compartments of 5.6 cm: their bottoms,
  // summed in single precision, reach -112.0000076.
  test::ScriptedDialogs d;
  TempDir dir;
  QFile in(QString::fromStdString(RichFolder + "R2001.VAP"));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  QByteArray vap;
  int compartment = 0;
  // Rewrites the depth column, characters 15 to 22, and copies the rest of each line as it is.
  for (QByteArray line : in.readAll().split('\n')) {
    bool number = false;
    // Tells data lines from headings: the flag is set when the column holds a number. A line too
    // short gives an empty text, which is none.
    line.mid(15, 8).trimmed().toDouble(&number);
    // A blank line parts two profiles, so the count starts again at the top compartment.
    if (line.trimmed().isEmpty()) compartment = 0;
    // The column holds mid-depths: -2.8 for compartment 1, -8.4 for 2 and -109.2 for 20, whose
    // bottom is then at -112. Padding to 8 characters keeps the later columns in place.
    if (number) line.replace(15, 8, QByteArray::number(-5.6 * (++compartment - 0.5), 'f', 1).rightJustified(8));
    vap += line + '\n';
  }
  // The name stays the same, because the key file looks for it under PATH.
  dir.write("R2001.VAP", vap.toStdString());
  QFile key(QString::fromStdString(RichFolder + "VADO.KEY"));
  key.open(QIODevice::ReadOnly);
  dir.write("DEEP.KEY", key.readAll().replace("PATH    = ''", "PATH    = '" + QByteArray(dir.file("").c_str()) + "'").toStdString());
  TfrmWaterTypes w;
  w.Runs[1].KeyFileNameEdit->setText(QString::fromStdString(dir.file("DEEP.KEY")));
  w.KeyFile1LoadBtnClick();
  // The temporary folder has profiles for 2001 alone, while the key's own period runs to the end
  // of 2002.
  SetPeriod(w, QDate(2001, 1, 1), QDate(2001, 12, 31));
  w.LoadVapBtnClick();
  EXPECT_TRUE(d.shown.empty());
  EXPECT_EQ(w.Runs[1].DepthLabel->text(), "Depth of the soil profile [cm]: -112");
  // 112 / 30 = 3.73, cut down to 3.
  EXPECT_EQ(w.Runs[1].StepLSpinEdit->value(), 3);
}

TEST(FormWaterTypes, SteppedGridTakesTheProfileOfEachColumnsDay) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmWaterTypes w;
  LoadRuns(w, dir, 1);
  w.ShowGraphBtnClick();
  const std::vector<float>& cells = w.cells(1);
  // 30 columns of 30 rows, the grid set by the load.
  ASSERT_EQ(cells.size(), 900u);
  // Column 1 lies 12 days after 1 January: the profile of 20/01/2001. Row 1
  // (-6 cm) in compartment 1, row 2 (-12 cm) in 2, row 30 (-180 cm, on the
  // boundary of compartments 18 and 19) in 18.
  EXPECT_FLOAT_EQ(cells[0], -75.489f);
  EXPECT_FLOAT_EQ(cells[1], -69.703f);
  // A depth right on a boundary belongs to the compartment above it.
  EXPECT_FLOAT_EQ(cells[29], 88.250f);
  // Column 30 asks for 27 December, after the last profile (26/12/2001):
  // the last profile.  26/12/2001 360    -5.0  0.342    -46.803
  EXPECT_FLOAT_EQ(cells[30 * 29], -46.803f);
  EXPECT_FALSE(w.Charts[1].Chart->isHidden());
  EXPECT_FALSE(w.Charts[4].Chart->isHidden());
  // Run 2 is not loaded, so its chart stays hidden, while the composite is drawn even for a single
  // run.
  EXPECT_TRUE(w.Charts[2].Chart->isHidden());

  // Colours: the smallest value black, the largest full red.
  const auto& c = w.Charts[1];
  // The extremes of the drawn cells set the colour scale, not those of the whole profile file.
  const auto [lo, hi] = std::minmax_element(cells.begin(), cells.end());
  const int loCell = int(lo - cells.begin()), hiCell = int(hi - cells.begin());
  EXPECT_EQ(c.Image.pixel(loCell / 30, loCell % 30), qRgb(0, 0, 0));
  EXPECT_EQ(c.Image.pixel(hiCell / 30, hiCell % 30), qRgb(255, 0, 0));
  // Cut down to a whole number, not rounded.
  const int a = int((cells[0] - *lo) / (*hi - *lo) * 255);
  EXPECT_EQ(c.Image.pixel(0, 0), qRgb(a, 0, 0));
  // 15 levels for a run's chart, 10 for the composite.
  EXPECT_EQ(c.ContourSeries.size(), 15u);
  EXPECT_EQ(w.Charts[4].ContourSeries.size(), 10u);

  w.btnInvertColorsClick();
  // Asked of the class and not of w: the setting is not the form's own.
  EXPECT_TRUE(TfrmWaterTypes::invertColors());
  EXPECT_EQ(w.btnInvertColors->text(), "RGB");
  EXPECT_EQ(w.Charts[1].Image.pixel(loCell / 30, loCell % 30), qRgb(255, 255, 255));
  // Each channel is turned into 255 minus itself, so (a, 0, 0) becomes (255 - a, 255, 255).
  EXPECT_EQ(w.Charts[1].Image.pixel(0, 0), qRgb(255 - a, 255, 255));
  // The second click restores the colours and also leaves the class-wide setting as it was, so
  // that later tests start with the normal ones.
  w.btnInvertColorsClick();
  EXPECT_EQ(w.btnInvertColors->text(), "Invert Colors");
  EXPECT_EQ(w.Charts[1].Image.pixel(0, 0), qRgb(a, 0, 0));
}

TEST(FormWaterTypes, PrintsTheViewFromAboveToAPdfFile) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmWaterTypes w;
  LoadRuns(w, dir, 1);
  w.ShowGraphBtnClick();
  const QString pdf = QString::fromStdString(dir.file("chart.pdf"));
  // The scripted answer to the print dialog: a file name in place of a printer.
  d.printFiles = {pdf};
  w.Charts[4].PrintAction->trigger();
  EXPECT_EQ(d.printDialogs, 1);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("%PDF"));
  EXPECT_TRUE(d.shown.empty());
}

TEST(FormWaterTypes, EveryProfileModeHasAColumnPerProfile) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmWaterTypes w;
  LoadRuns(w, dir, 1);
  // A time step of 0 days switches from fixed steps to one column for each profile.
  w.Runs[1].TStepLSpinEdit->setValue(0);
  // 100 rows of 3 cm reach -300 cm, 100 cm below the profile, to test the rows that have no
  // compartment.
  w.Runs[1].NofStepsSpinEdit->setValue(100);
  w.Runs[1].StepLSpinEdit->setValue(3);
  w.VAPRadioGroup->setItemIndex(1);
  w.ShowGraphBtnClick();
  // 36 columns of 100 rows: more than 1000 cells; row 100 (-300 cm) lies
  // below the profile and takes the deepest compartment.
  ASSERT_EQ(w.cells(1).size(), 3600u);
  EXPECT_EQ(w.Charts[1].Columns, 36);
  // 10/01/2001 10    -5.0  0.300 (column 1, row 1); 19/06/2001 -15.0  0.281
  // (column 17, row 4 at -12 cm in compartment 2); -195.0 0.360 (row 100).
  EXPECT_FLOAT_EQ(w.cells(1)[0], 0.300f);
  // Profile 17 is 160 days after 10 January, which is 19 June; its cells start at 100 × 16, and
  // row 4 is 3 further on.
  EXPECT_FLOAT_EQ(w.cells(1)[100 * 16 + 3], 0.281f);
  EXPECT_FLOAT_EQ(w.cells(1)[99], 0.360f);
}

TEST(FormWaterTypes, CompositeAddsTheRunsCellsByPlace) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmWaterTypes w;
  LoadRuns(w, dir, 3);
  // Run 2 a smaller grid: its cells add to the first cells of the composite
  // by place, and nothing beyond its block.
  w.Runs[2].NofTStepsSpinEdit->setValue(2);
  w.ShowGraphBtnClick();
  const auto& composite = w.Charts[4];
  ASSERT_EQ(composite.Surface.size(), 900u);
  ASSERT_EQ(w.cells(2).size(), 60u);
  // Cell 5 lies within the 60 cells of run 2 and has three terms; cell 600 lies beyond them and
  // has two. The sum is made in double, as the composite holds doubles.
  EXPECT_DOUBLE_EQ(composite.Surface[5], double(w.cells(1)[5]) + w.cells(2)[5] + w.cells(3)[5]);
  EXPECT_DOUBLE_EQ(composite.Surface[600], double(w.cells(1)[600]) + w.cells(3)[600]);
  // Runs 1 and 3 drew the same grid: equal intensities in red and blue.
  const QRgb p = composite.Image.pixel(20, 0);
  EXPECT_EQ(qRed(p), qBlue(p));
  EXPECT_EQ(qGreen(p), 0);  // beyond run 2's block
  // The values of run 2's colours at its left; none on chart 1.
  EXPECT_EQ(w.Charts[1].Legend, nullptr);
  ASSERT_NE(w.Charts[2].Legend, nullptr);
  const auto [lo, hi] = std::minmax_element(w.cells(2).begin(), w.cells(2).end());
  // The scale spans run 2's own cells, the same range that its colours are spread over.
  EXPECT_DOUBLE_EQ(w.Charts[2].Legend->dataRange().lower, *lo);
  EXPECT_DOUBLE_EQ(w.Charts[2].Legend->dataRange().upper, *hi);
  EXPECT_EQ(w.Charts[2].Legend->gradient().color(*hi, w.Charts[2].Legend->dataRange()), QColor(0, 255, 0));
}

TEST(FormWaterTypes, OneCellGridAndChartOptions) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmWaterTypes w;
  LoadRuns(w, dir, 1);
  w.Runs[1].NofTStepsSpinEdit->setValue(1);
  w.Runs[1].NofStepsSpinEdit->setValue(1);
  w.ShowGraphBtnClick();
  // One value: no range to scale it in, half intensity; no contour lines.
  EXPECT_EQ(w.Charts[1].Image.pixel(0, 0), qRgb(128, 0, 0));
  EXPECT_TRUE(w.Charts[1].ContourSeries.empty());

  // Loading again sets the steps back from 1 to their defaults, which gives the options below a
  // full grid with contours.
  LoadRuns(w, dir, 1);
  w.ShowGraphBtnClick();
  auto& c = w.Charts[1];
  c.CheckBoxSS->setChecked(false);
  w.CheckBoxSS1Click(1);
  EXPECT_FALSE(c.SurfaceSeries->visible());
  c.CheckBoxSC->setChecked(false);
  w.CheckBoxSC1Click(1);
  for (QCPCurve* curve : c.ContourSeries) EXPECT_FALSE(curve->visible());
  // Unticking "2D" shows the 3D view in place of the view from above; on
  // this display without OpenGL it says that it cannot be drawn.
  c.CheckBox2D->setChecked(false);
  w.CheckBox2D1Click(1);
  EXPECT_TRUE(c.Chart->isHidden());
  EXPECT_FALSE(c.Chart3D->Widget->isHidden());
  // Graph is null when the 3D view could not be made; the widget is there all the same, to carry
  // the message.
  EXPECT_EQ(c.Chart3D->Graph, nullptr);
  c.CheckBox2D->setChecked(true);
  w.CheckBox2D1Click(1);
  EXPECT_FALSE(c.Chart->isHidden());
  EXPECT_TRUE(c.Chart3D->Widget->isHidden());
  // The walls show behind a hidden surface, apart from the chart's colour.
  EXPECT_NE(c.Chart->axisRect()->backgroundBrush().color(), QColor(255, 255, 225));
  c.CheckBoxSW->setChecked(false);
  w.CheckBoxSW1Click(1);
  // Without the walls the plot area has no fill of its own.
  EXPECT_EQ(c.Chart->axisRect()->backgroundBrush().style(), Qt::NoBrush);
  c.CheckBoxCE->setChecked(false);
  w.CheckBoxCE1Click(1);
  // With the box off, the lines drop their colours by level and take the red of run 1.
  for (QCPCurve* curve : c.ContourSeries) EXPECT_EQ(curve->pen().color(), QColor(Qt::red));

  // Puts the form back to its start: run and cells gone, the options ticked again and the charts
  // hidden.
  w.NewBtnClick();
  EXPECT_FALSE(w.loaded(1));
  EXPECT_TRUE(w.cells(1).empty());
  EXPECT_TRUE(c.CheckBoxSS->isChecked());
  EXPECT_TRUE(c.Chart->isHidden());
}

TEST(FormWaterTypes, ContoursLeaveOutConcentrationsAtZero) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmWaterTypes w;
  LoadRuns(w, dir, 1);
  w.VAPRadioGroup->setItemIndex(3);
  w.ShowGraphBtnClick();
  const auto& c = w.Charts[1];
  for (std::size_t i = 0; i < c.Surface.size(); ++i) {
    // NaN in Contour marks a cell through which no line may run; Surface keeps the real value, so
    // the surface has no holes.
    if (c.Surface[i] <= 0.000001)
      EXPECT_TRUE(std::isnan(c.Contour[i]));
    else
      EXPECT_DOUBLE_EQ(c.Contour[i], c.Surface[i]);
  }
  // Every point of a level's line lies on a cell edge, where the values of
  // the edge's two ends, interpolated linearly, give the level.
  ASSERT_EQ(c.ContourSeries.size(), 15u);
  // Counts the points tested, since the loops below would also pass if the curves held none.
  int checked = 0;
  for (QCPCurve* curve : c.ContourSeries) {
    // Each curve carries its level as a property, so the test need not work the levels out again.
    const double level = curve->property("level").toDouble();
    for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it) {
      // A NaN point is a break between two pieces of the same level's line, not a place on it.
      if (std::isnan(it->key)) continue;
      // The chart counts columns and rows from 1, the cells from 0.
      const double x = it->key - 1, y = it->value - 1;  // column and row from 0
      auto v = [&](int t, int d) { return c.Contour[std::size_t(c.Rows * t + d)]; };
      double at;
      // A whole x means a crossing between two rows of one column. At x = 2, y = 3.25 the value is
      // v(2,3) plus a quarter of the step to v(2,4).
      if (x == std::floor(x)) {
        const int t = int(x), d = int(std::floor(y));
        // On the last row there is no next cell to read, and the point must be the cell itself.
        at = d + 1 < c.Rows ? v(t, d) + (y - d) * (v(t, d + 1) - v(t, d)) : v(t, d);
      } else {
        const int t = int(std::floor(x)), d = int(y);
        // With x between two columns, y has to be whole; a point with neither would lie inside a
        // cell, on no edge.
        ASSERT_EQ(y, std::floor(y));
        at = v(t, d) + (x - t) * (v(t + 1, d) - v(t, d));
      }
      // The tolerance grows with the level above 1 and stays at 1e-9 below it. An end blanked to
      // NaN makes the value NaN and fails here, so this also shows that no line touches a blanked
      // cell.
      EXPECT_NEAR(at, level, 1e-9 * std::max(1.0, std::abs(level)));
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(FormWaterTypes, AKeyLoadedAfterTheProfilesIsNotDrawnUntilItsProfilesAre) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmWaterTypes w;
  LoadRuns(w, dir, 1);
  w.Runs[2].KeyFileNameEdit->setText(RichKeyFile(dir, "TWO.KEY"));
  w.KeyFile2LoadBtnClick();
  EXPECT_TRUE(w.loaded(2));
  w.ShowGraphBtnClick();
  EXPECT_FALSE(w.Charts[1].Chart->isHidden());
  // Run 2 has a key but no profiles yet: Show passes it over without a message and still draws run
  // 1.
  EXPECT_TRUE(w.Charts[2].Chart->isHidden());
  EXPECT_TRUE(w.cells(2).empty());
  // Its key set the period to its own: the profiles are read again for it.
  w.LoadVapBtnClick();
  w.ShowGraphBtnClick();
  EXPECT_FALSE(w.Charts[2].Chart->isHidden());
  // Its key stretched the period to the end of 2002: 36 profiles in 2001 and 35 in 2002.
  EXPECT_EQ(w.totalProfiles(2), 71);
  EXPECT_TRUE(d.shown.empty());
}

TEST(FormWaterTypes, AYearOfDailyProfilesInEveryProfileModeDrawsAtOnce) {
  // 365 daily profiles of the fixture's first one, each a little wetter.
  TempDir dir;
  QFile vap(QString::fromStdString(RichFolder + "R2001.VAP"));
  ASSERT_TRUE(vap.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = vap.readAll().split('\n');
  // The fixture's two heading lines and a blank one, as the new file needs the same layout.
  QByteArray text = lines[0] + "\n" + lines[1] + "\n\n";
  for (int day = 0; day < 365; ++day) {
    const QDate date = QDate(2001, 1, 1).addDays(day);
    // The 20 compartment lines of one profile. The date takes characters 0 to 10, 11 to 22 are
    // kept, the new value fills 23 to 29 in width 7, and the rest follows from 30, so the columns
    // stay where the reader expects them.
    for (int i = 23; i < 43; ++i)
      text += QString::asprintf("%3d/%02d/%4d", date.day(), date.month(), date.year()).toLatin1() +
              lines[i].mid(11, 12) + QString::asprintf("%7.3f", 0.1 + day / 1000.0).toLatin1() + lines[i].mid(30) +
              "\n";
    // The blank line that ends a profile.
    text += "\n";
  }
  dir.write("R2001.VAP", text.toStdString());
  QFile in(QString::fromStdString(RichFolder + "VADO.KEY"));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  QByteArray key = in.readAll();
  key.replace("PATH    = ''", QByteArray("PATH    = '") + dir.file("").c_str() + "'");
  dir.write("DAILY.KEY", key.toStdString());

  test::ScriptedDialogs d;
  TfrmWaterTypes w;
  // The same file in all three runs, so that the drawing has three full grids and their composite
  // to do.
  for (int n = 1; n <= 3; ++n) w.Runs[std::size_t(n)].KeyFileNameEdit->setText(QString::fromStdString(dir.file("DAILY.KEY")));
  w.KeyFile1LoadBtnClick();
  w.KeyFile2LoadBtnClick();
  w.KeyFile3LoadBtnClick();
  SetPeriod(w, QDate(2001, 1, 1), QDate(2001, 12, 31));
  w.LoadVapBtnClick();
  ASSERT_TRUE(d.shown.empty());
  ASSERT_EQ(w.totalProfiles(1), 365);
  for (int n = 1; n <= 3; ++n) {
    // 0 time steps also ask for one column per profile.
    w.Runs[std::size_t(n)].NofTStepsSpinEdit->setValue(0);
    w.Runs[std::size_t(n)].NofStepsSpinEdit->setValue(100);
  }
  // The quantity whose column was rewritten above, from 0.100 on the first day to 0.464 on the
  // last.
  w.VAPRadioGroup->setItemIndex(1);
  QElapsedTimer timer;
  // Started after the files are read, so the limit covers the drawing alone.
  timer.start();
  w.ShowGraphBtnClick();
  // A generous limit for four charts of 36500 cells each; work that grows with the square of the
  // cell count would overrun it.
  EXPECT_LT(timer.elapsed(), 3000);
  ASSERT_EQ(w.cells(1).size(), 36500u);
  // The driest cell (0.100 on 1 January) black, the wettest (0.464 on
  // 31 December) full red.
  EXPECT_EQ(w.Charts[1].Image.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(w.Charts[1].Image.pixel(364, 99), qRgb(255, 0, 0));
}
