#pragma once
// The depth-profile window: the profile of one quantity on one output day
// for one run, or two runs side by side, stepped or played as an animation
// through the output days; with printing, copying, the text export, the graph
// properties and the observed values.
#include <QDialog>
#include <QString>

#include "viewers/graphtools.h"
#include "viewers/outputvariables.h"

class QCPGraph;
class QCustomPlot;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace vadogui {

class TfrmXDepth : public QDialog {
  Q_OBJECT

 public:
  // settings: what the graph set-up hands over; its profile readers must
  // stay valid while the window lives.
  TfrmXDepth(const TXDepthGraphSettings& settings, QWidget* parent = nullptr);

  // Builds the chart and shows the first profiles (the first time only).
  void FormActivate();
  void SetAxisTitles();
  void DrawProfiles();
  void Reset1BtnClick();
  void Previous1BtnClick();
  void Next1BtnClick();
  void Animate1BtnClick();
  void Stop1BtnClick();
  void Timer1Timer();
  void Reset2BtnClick();
  void Previous2BtnClick();
  void Next2BtnClick();
  void Animate2BtnClick();
  void Stop2BtnClick();
  void Timer2Timer();
  // Graph window tools
  void Print1BtnClick();
  void CopyChartBtnClick();
  void SaveBtnClick();
  void btnResetPropertiesClick();
  void btnApplyPropertiesClick();
  void chckbxMainTitleClick();
  void chckbxXTitleClick();
  void chckbxYTitleClick();
  void chckbxXScaleClick();
  void chckbxYScaleClick();
  void chckbxLegendGraph1Click();
  void chckbxLegendGraph2Click();
  void btnClearObservationsClick();
  void btnInsertObservationClick();
  void btnDeleteObservationClick();
  void btnLoadClick();
  void btnApplyObservationsClick();

  // The controls of one run's panel.
  struct TRunPanel {
    QWidget* Panel = nullptr;
    QLabel* Title = nullptr;
    QPushButton* ResetBtn = nullptr;
    QPushButton* PreviousBtn = nullptr;
    QPushButton* NextBtn = nullptr;
    QSpinBox* DelaySpinEdit = nullptr;
    QProgressBar* ProfileGauge = nullptr;
    QPushButton* AnimateBtn = nullptr;
    QPushButton* StopBtn = nullptr;
    QTimer* Timer = nullptr;
  };
  // Where a run stands: year slot, record within it and step (1 = first).
  struct TStepPosition {
    int Slot = 1;
    int Record = 1;
    int Step = 1;
  };

  QPushButton* Print1Btn;
  QPushButton* CopyChartBtn;
  QPushButton* SaveBtn;
  QTabWidget* PageControl1;
  QWidget* tbshtGraph;
  QWidget* tbshtProperties;
  QWidget* tbshtObservations;
  QWidget* LeftPanel;
  QLabel* Picture;  // the soil column below the run panels
  TRunPanel Run1, Run2;
  QCustomPlot* Profchart1;
  QCPGraph* Pro1LineSeries1;
  QCPGraph* Pro1LineSeries2;
  QCPGraph* Pro1PointSeries1;
  // Graph properties
  TTextOption MainTitle, XTitle, YTitle;
  TScaleOption XScale, YScale;
  TTextOption LegendGraph1, LegendGraph2;
  QPushButton* btnResetProperties;
  QPushButton* btnApplyProperties;
  // Observed values
  QTableWidget* strngrdObservations;
  QPushButton* btnClearObservations;
  QPushButton* btnInsertObservation;
  QPushButton* btnDeleteObservation;
  QPushButton* btnLoad;
  QPushButton* btnApplyObservations;

  const TStepPosition& stepPosition(int run) const { return run == 1 ? StepPosition1 : StepPosition2; }
  int totalProfiles(int run) const { return run == 1 ? TotalProfiles1 : TotalProfiles2; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void WriteTextExport();
  TRunPanel newRunPanel(int run, const QString& caption, const QColor& colour);
  void resetRun(const TRunPanel& p, const SeriesRange& range, TStepPosition& pos, int total);
  void nextRun(const TRunPanel& p, const TVAPObject* reader, TStepPosition& pos, int total);
  void previousRun(const TRunPanel& p, const TVAPObject* reader, TStepPosition& pos);
  void drawRun(QCPGraph* series, const TRunPanel& p, const TVAPObject* reader, const TStepPosition& pos);
  static int countProfiles(const TVAPObject* reader);
  // Adds the values of every profile of reader to span.
  void spanProfiles(const TVAPObject* reader, TValueSpan& span) const;

  // Received from the graph set-up
  bool CompareRuns;
  int ProfileKind;
  SeriesRange Range1, Range2;
  QString KeyFileName1, KeyFileName2;
  const TVAPObject* ProfileReader1;
  const TVAPObject* ProfileReader2;

  TStepPosition StepPosition1, StepPosition2;
  int TotalProfiles1 = 0, TotalProfiles2 = 0;
  QString ExportFileName;
  bool built_ = false;
  // The axis ends that the properties page fixed; the profiles drawn on
  // each step keep them.
  TAxisEnds XEnds, YEnds;
  // The values of every profile the runs hold: an automatic value axis
  // spans them all, so that stepping compares the profiles on one scale.
  TValueSpan ValueSpan;
};

}  // namespace vadogui
