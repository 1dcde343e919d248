#pragma once
// The modal window that shows an editor's x-y table as one line.
#include <QDialog>
#include <QString>
#include <array>

class QCustomPlot;
class QCPGraph;
class QShowEvent;

namespace vadogui {

// Up to 366 points; point i (1 <= i <= NumPoints) is (X[i], Y[i]); element 0
// is unused so the indices are those of the tables.
struct TXYData {
  int NumPoints = 0;
  std::array<double, 367> X{};
  std::array<double, 367> Y{};
};

class TfrmViewXYInput : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmViewXYInput(QWidget* parent = nullptr);

  TXYData XYData;
  QString XTitle;
  QString YTitle;
  QString ChartTitle;
  // Left axis: maximum chosen by the chart (YMaxAuto, YMargin <= 1e-6), the
  // largest y + YMargin (YMaxAuto, YMargin > 0) or YMax; minimum chosen or
  // YMin; label step YIncrement (0: chosen).
  bool YMaxAuto = true;
  double YMax = 0;
  double YMargin = 0;
  bool YMinAuto = true;
  double YMin = 0;
  double YIncrement = 0;
  // Bottom axis: the same without a margin.
  bool XMaxAuto = true;
  double XMax = 0;
  bool XMinAuto = true;
  double XMin = 0;
  double XIncrement = 0;

  QCustomPlot* Chart1;
  QCPGraph* lineseries1;

  // Draws the fields into the chart; runs on every activation of the window.
  void FormActivate();

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace vadogui
