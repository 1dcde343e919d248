#pragma once
// The x-y graph window: a time series of up to four lines (Y1 and Y2 of one
// or two runs against the record dates) or, for any X other than "Date", a
// scatter graph of run 1's Y1 against its X with an optional regression line;
// with printing, copying, the text export, the graph properties and the
// observed values.
#include <QDialog>
#include <QString>
#include <vector>

#include "viewers/graphtools.h"
#include "viewers/outputvariables.h"

class QCPAbstractPlottable;
class QCPAxis;
class QCPCurve;
class QCPGraph;
class QCustomPlot;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QLineEdit;

namespace vadogui {

class TfrmXY : public QDialog {
  Q_OBJECT

 public:
  // settings: what the graph set-up hands over (PassSettings); its readers
  // must stay valid while the window lives.
  TfrmXY(const TXYGraphSettings& settings, QWidget* parent = nullptr);

  // Builds the chart (the first time only).
  void FormActivate();
  void RegresBtnClick();
  void ExitBtnClick();
  // Graph window tools
  void PrintButtonClick();
  void CopyChartBtnClick();
  void SavePlotBtnClick();
  void btnResetPropertiesClick();
  void btnApplyPropertiesClick();
  void chckbxMainTitleClick();
  void chckbxXTitleClick();
  void chckbxLYTitleClick();
  void chckbxRYTitleClick();
  void chckbxXScaleClick();
  void chckbxLYScaleClick();
  void chckbxRYScaleClick();
  void chckbxL1Click();
  void chckbxL2Click();
  void chckbxR1Click();
  void chckbxR2Click();
  void btnClearObservationsClick();
  void btnInsertObservationClick();
  void btnDeleteObservationClick();
  void btnLoadClick();
  void btnApplyObservationsClick();

  QPushButton* PrintButton;
  QPushButton* CopyChartBtn;
  QPushButton* SavePlotBtn;
  QPushButton* RegresBtn;
  QPushButton* ExitBtn;
  QTabWidget* PageControl1;
  QWidget* tbshtGraph;
  QWidget* tbshtProperties;
  QWidget* tbshtObservations;
  QCustomPlot* XY_Chart;
  QCPGraph* XYLineSeriesL1;
  QCPGraph* XYLineSeriesL2;
  QCPGraph* XYLineSeriesR1;
  QCPGraph* XYLineSeriesR2;
  QCPCurve* XYPointSeries1;
  // Graph properties
  TTextOption MainTitle, XTitle, LYTitle, RYTitle;
  TScaleOption XScale, LYScale, RYScale;
  TTextOption L1, L2, R1, R2;
  QPushButton* btnResetProperties;
  QPushButton* btnApplyProperties;
  // Observed values
  QTableWidget* strngrdObservations;
  QPushButton* btnClearObservations;
  QPushButton* btnInsertObservation;
  QPushButton* btnDeleteObservation;
  QPushButton* btnLoad;
  QPushButton* btnApplyObservations;

  // The last file of "Save as Text".
  const QString& exportFileName() const { return ExportFileName; }
  bool regressionShown() const { return RegressionShown; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Value lookup by reader class: the value of code at (slot s, record r;
  // compartment c for profiles); result unchanged for a code the class does
  // not serve.
  void MeteoCase(int code, const TMeteoObject* reader, int s, int r, float& result) const;
  void CRPCase(int code, const TCRPObject* reader, int s, int r, float& result) const;
  void VAPCase(int code, const TVAPObject* reader, int s, int r, int c, float& result) const;
  void WBACase(int code, const TWBAObject* reader, int s, int r, float& result) const;
  void INCCase(int code, const TINCObject* reader, int s, int r, float& result) const;
  void SWBCase(int code, const TSWBObject* reader, int s, int r, float& result) const;
  void SBACase(int code, const TSBAObject* reader, int s, int r, float& result) const;
  QString UnitText(int code) const;
  void WriteTextExport();

  // The reader of a role that serves code (nullptr: none), and the value of
  // code there at (s, r) in compartment c.
  const TDatedRecords* roleReader(const TRoleReaders& role, int code) const;
  float roleValue(const TRoleReaders& role, int code, int s, int r, int c) const;
  // The compartment a soil-state series reads at depth: the first whose node
  // lies at or below it, else the deepest; 0 without compartments.
  static int compartmentAt(const TVAPObject* reader, int depth);
  void buildChart();
  void timeSeries(QCPGraph* series, const TRoleReaders& role, const SeriesRange& range, int code, int depth);
  void scatter();
  void applyAxisScale(const TScaleOption& option, QCPAxis* axis, bool dates, int parts, TAxisEnds& ends);
  void setSeriesActive(QCPAbstractPlottable* series, bool active);

  // Received from the graph set-up
  bool Cumulative;
  bool CompareRuns;
  SeriesRange RangeY1Run1, RangeY1Run2, RangeY2Run1, RangeY2Run2, RangeX;
  int XVar, Y1Var, Y2Var;
  QString XCaption, Y1Caption, Y2Caption;
  int XSoilDepth, Y1SoilDepth, Y2SoilDepth;
  QString KeyFileName1, KeyFileName2;
  TRoleReaders RoleY1Run1, RoleY1Run2, RoleY2Run1, RoleY2Run2, RoleX;

  bool HasY2;
  bool RegressionShown = false;
  QString ExportFileName;
  bool built_ = false;
  // The axis ends that the properties page fixed.
  TAxisEnds XEnds, LYEnds, RYEnds;
  // The scatter points drawn, in order, for the regression.
  std::vector<double> RegressionX, RegressionY;
};

}  // namespace vadogui
