#pragma once
// The window with the water retention curve and the hydraulic conductivity
// curve of the soil layer being edited in the soil hydraulic editor.
#include <QDialog>
#include <vector>

class QCustomPlot;
class QPushButton;

namespace vadogui {

class TfrmSoilGraphs : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmSoilGraphs(QWidget* parent);

  // Filled by the editor before the window is shown.
  bool Analytical = true;  // false: the table rows are drawn
  double ThetaR = 0;
  double ThetaS = 0;
  double Ksat = 0;
  double L = 0;
  double N = 0;
  double M = 0;  // 1 - 1/N
  double AlphaDry = 0;
  double AlphaWet = 0;
  bool Hysteresis = false;  // draw the wetting curve (analytical only)
  struct TableRow {
    double theta;
    double head;
    double conductivity;
  };
  std::vector<TableRow> Table;  // table mode: at least 2, at most 99 rows

  // Computed by the window: the points drawn.
  struct Point {
    double theta;
    double headDry;
    double headWet;
    double conductivity;
  };
  std::vector<Point> Points;  // at most 99

  QPushButton* PRNLEFTBTN;
  QPushButton* PRNRightBTN;
  QCustomPlot* Water_Retention;
  QCustomPlot* H_conductivity;

  double CalcHead(double theta, bool wetting) const;
  double CalcConductivity(double theta) const;

 public slots:
  // Computes the points and draws them again (every activation).
  void FormActivate();
  void PRNLEFTBTNClick();
  void PRNRightBTNClick();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void SampleCurves();
  void CopyTablePoints();
};

}  // namespace vadogui
