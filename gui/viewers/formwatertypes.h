#pragma once
// The three-run profile viewer: the profiles of up to three runs, each given
// by its key file, as time × depth grids of pressure head, water content,
// temperature or solute concentration, one chart per run with its surface
// and contour, and a composite in which run 1 drives the red, run 2 the green
// and run 3 the blue intensity of each grid cell.
//
// Each chart shows its grid in 3D, a surface over time and depth at the
// height of each cell's value with its contour on the floor, or, with "2D"
// ticked, seen from above: coloured cells with time columns across and depth
// rows down, and the contour as lines of equal value through them.
#include <QDate>
#include <QDialog>
#include <QImage>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "viewers/surface3d.h"

class QAction;
class QCheckBox;
class QCPColorScale;
class QCPCurve;
class QCPItemPixmap;
class QCustomPlot;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextBrowser;
class QToolBar;

namespace vadogui {

class TKeyObject;
class TVAPObject;
class TRadioGroup;

class TfrmWaterTypes : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmWaterTypes(QWidget* parent = nullptr);

  void NewBtnClick();
  // Browse for the key file of run 1, 2 or 3 (the three "Browse..." buttons).
  void KeyFileName1BrowseBtnClick(int run);
  void KeyFileName1EditChange();
  void KeyFileName2EditChange();
  void KeyFileName3EDitChange();
  void KeyFile1LoadBtnClick();
  void KeyFile2LoadBtnClick();
  void KeyFile3LoadBtnClick();
  void LoadVapBtnClick();
  void ShowGraphBtnClick();
  void btnInvertColorsClick();
  // The chart options, acting on chart 1..4 (the chart of the clicked box).
  void CheckBox2D1Click(int chart);
  void CheckBoxCE1Click(int chart);
  void CheckBoxSS1Click(int chart);
  void CheckBoxSW1Click(int chart);
  void CheckBoxSC1Click(int chart);

  // The controls of one run (1..3).
  struct TRunControls {
    QLineEdit* KeyFileNameEdit = nullptr;
    QPushButton* BrowseBtn = nullptr;
    QPushButton* LoadBtn = nullptr;
    QTabWidget* TDTabbedNoteBook = nullptr;
    QSpinBox* NofTStepsSpinEdit = nullptr;  // time columns
    QSpinBox* TStepLSpinEdit = nullptr;     // days per column
    QLabel* TimeLabel = nullptr;
    QSpinBox* NofStepsSpinEdit = nullptr;   // depth rows
    QSpinBox* StepLSpinEdit = nullptr;      // cm per row
    QLabel* DepthLabel = nullptr;
    QGroupBox* SGroupBox = nullptr;
    QLabel* SFromLabel = nullptr;
    QLabel* SToLabel = nullptr;
  };
  // The page of one chart (1..3 the runs, 4 the composite).
  struct TChartPage {
    // The chart's toolbar: the whole grid in sight again, print, copy.
    QAction* WholeGridAction = nullptr;
    QAction* PrintAction = nullptr;
    QAction* CopyAction = nullptr;
    QWidget* Page = nullptr;
    QToolBar* TeeCommander = nullptr;
    QWidget* TCPanel = nullptr;
    QCheckBox* CheckBox2D = nullptr;
    QCheckBox* CheckBoxCE = nullptr;  // "Color Each Level"
    QCheckBox* CheckBoxSS = nullptr;  // "Show Surface"
    QCheckBox* CheckBoxSW = nullptr;  // "Show Walls"
    QCheckBox* CheckBoxSC = nullptr;  // "Show Contour"
    QCustomPlot* Chart = nullptr;  // the view from above
    std::unique_ptr<TSurface3D> Chart3D;
    QCPItemPixmap* SurfaceSeries = nullptr;
    std::vector<QCPCurve*> ContourSeries;  // one line per level
    // The values of the colours at the left (runs 2 and 3; chart 1 has none,
    // and the composite's colours mix three runs).
    QCPColorScale* Legend = nullptr;
    int ContourLevels = 10;
    QColor ContourColour;
    // The surface drawn: columns × rows values, value of (t, d) at
    // Rows × (t − 1) + d − 1, and the contour's (NaN: left out).
    int Columns = 0;
    int Rows = 0;
    std::vector<double> Surface;
    // The smallest and largest value of Surface, which scale its colours.
    double SurfaceMin = 0;
    double SurfaceMax = 0;
    std::vector<double> Contour;
    QImage Image;
  };

  QPushButton* NewBtn;
  QPushButton* ShowGraphBtn;
  QPushButton* LoadVapBtn;
  QPushButton* btnInvertColors;
  QLabel* LoadingLabel;
  QTabWidget* TabbedNotebook1;
  QWidget* SetUpPage;
  QTextBrowser* HelpMemo;
  QGroupBox* KeyFileGroupBox;
  TRadioGroup* VAPRadioGroup;
  QGroupBox* GridGroupBox;
  QGroupBox* TimingGroupBox;
  QTabWidget* PeriodTabbedNoteBook;
  QSpinBox* BeginDaySpinEdit;
  QSpinBox* BeginMonthSpinEdit;
  QSpinBox* BeginYearSpinEdit;
  QSpinBox* EndDaySpinEdit;
  QSpinBox* EndMonthSpinEdit;
  QSpinBox* EndYearSpinEdit;
  std::array<TRunControls, 4> Runs;     // [1..3]
  std::array<TChartPage, 5> Charts;     // [1..4]

  // The grid values of the last drawing of run n (1..3): the value of time
  // column t and depth row d at ND × (t − 1) + d − 1.
  const std::vector<float>& cells(int run) const { return Cells[std::size_t(run)]; }
  bool loaded(int run) const { return Loaded[std::size_t(run)]; }
  int totalProfiles(int run) const { return TotalProfiles[std::size_t(run)]; }
  static bool invertColors();
  // The chart's toolbar commands: the whole grid (in 3D: the view as it
  // opens), print (landscape) and copy to the clipboard; each on the view
  // shown.
  void wholeGrid(int chart);
  void printChart(int chart);
  void copyChart(int chart);
  // The angles of the 3D view as it opens, in the chart kit's degrees, and
  // its zoom in percent.
  static constexpr double Rotation3D = 317;
  static constexpr double Elevation3D = 342;
  static constexpr double Zoom3D = 72;

 private:
  void loadKey(int run);
  void drawRun(int run);
  void drawComposite();
  // The columns of a run's grid and whether they are stepped.
  int gridColumns(int run, bool& stepped) const;
  // Recolours a chart's surface and redraws its contour lines.
  void paintSurface(int chart);
  void paintContour(int chart);
  QRgb cellColour(int chart, std::size_t cell) const;
  // The intensity 0..255 of cell of run n within its surface's range.
  int intensity(int run, std::size_t cell) const;
  // Shows or hides a chart page's toolbar, panel and chart, the chart in the
  // view its "2D" box chooses.
  void showChart(int chart, bool shown);

  std::array<bool, 4> Loaded{};
  QDate PeriodStart, PeriodEnd;
  std::array<int, 4> TotalProfiles{};
  std::array<std::vector<float>, 4> Cells;
};

}  // namespace vadogui
