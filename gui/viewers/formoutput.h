#pragma once
// The graph set-up: one key file, or two with "compare two runs", a period
// inside the simulated period, the kind of graph and, for an x-y graph, one
// output variable for each of the axes X, Y1 and Y2. Show... reads the output
// files that the graph needs and opens the graph window.
#include <QDate>
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "shell/keyobject.h"
#include "viewers/outputreaders.h"
#include "viewers/graphwindows.h"
#include "viewers/outputvariables.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextBrowser;
class QWidget;

namespace vadogui {

class TRadioGroup;

class TfrmOutPut : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmOutPut(QWidget* parent = nullptr);
  ~TfrmOutPut() override;

  void NewBtnClick();
  void ExitBtnClick();
  void GraphTypeRadioGroupClick();
  void ComparecheckBoxClick();
  void KeyFileName1BrowseBtnClick();
  void KeyFileName2BrowseBtnClick();
  void AcceptKeyBtnClick();
  void XChangeBtnClick();
  void Y1ChangeBtnClick();
  void Y2ChangeBtnClick();
  void MiscRadiogroupClick();
  void MeteoRadioGroupClick();
  void CropRadioGroupClick();
  void SoilStateVarsRadioGroupClick();
  void SoilWaterBalRadioGroupClick();
  void SurfWaterBalRadioGroupClick();
  void SoluteBalRadioGroupClick();
  void SoilStateVarsSpinEditExit();
  void AcceptBtnClick();
  void ShowGraphBtnClick();

  // The graph windows that Show... opens (ShowXYGraph and ShowXDepthGraph);
  // a test puts its own in their place.
  std::function<void(QWidget*, const TXYGraphSettings&)> XYGraphWindow = ShowXYGraph;
  std::function<void(QWidget*, const TXDepthGraphSettings&)> XDepthGraphWindow = ShowXDepthGraph;

  // The axis choices.
  int xVar() const { return XVar; }
  int y1Var() const { return Y1Var; }
  int y2Var() const { return Y2Var; }
  const TKeyObject* keyObject(int run) const { return run == 1 ? KeyObject1.get() : KeyObject2.get(); }

  // Top panel
  QWidget* Panel1;
  QPushButton* NewBtn;
  QPushButton* ShowGraphBtn;
  QPushButton* ExitBtn;
  QLabel* LoadingLabel;
  QTabWidget* PageControl1;
  QWidget* tbshtCharacteristics;
  QWidget* tbshtHelp;
  QTextBrowser* HelpRichEdit;
  TRadioGroup* GraphTypeRadioGroup;
  // Key files
  QWidget* KeyFileGroupBox;
  QLineEdit* KeyFileName1Edit;
  QPushButton* KeyFileName1BrowseBtn;
  QLineEdit* KeyFileName2Edit;
  QPushButton* KeyFileName2BrowseBtn;
  QPushButton* AcceptKeyBtn;
  QCheckBox* ComparecheckBox;
  // Period
  QTabWidget* PeriodPageControl;
  QWidget* DisplayPage;
  QSpinBox* BeginDaySpinEdit;
  QSpinBox* BeginMonthSpinEdit;
  QSpinBox* BeginYearSpinEdit;
  QSpinBox* EndDaySpinEdit;
  QSpinBox* EndMonthSpinEdit;
  QSpinBox* EndYearSpinEdit;
  QWidget* Simulation1Page;
  QLabel* Sim1FromLabel;
  QLabel* Sim1ToLabel;
  QWidget* Simulation2Page;
  QLabel* Sim2FromLabel;
  QLabel* Sim2ToLabel;
  // Plot
  QTabWidget* PlotPageControl;
  QWidget* XDepthPage;
  TRadioGroup* ShowRadioGroup;
  QWidget* XYPage;
  QWidget* XAxisGroupBox;
  QLabel* XAxisLabel;
  QPushButton* XChangeBtn;
  QWidget* Y1AxisGroupBox;
  QLabel* Y1AxisLabel;
  QPushButton* Y1ChangeBtn;
  QWidget* Y2AxisGroupBox;
  QLabel* Y2AxisLabel;
  QPushButton* Y2ChangeBtn;
  QWidget* OptionPanel;
  QTabWidget* OptionPageControl;
  TRadioGroup* MiscRadiogroup;
  TRadioGroup* MeteoRadioGroup;
  TRadioGroup* CropRadioGroup;
  TRadioGroup* SoilStateVarsRadioGroup;
  TRadioGroup* SoilWaterBalRadioGroup;
  TRadioGroup* SurfWaterBalRadioGroup;
  TRadioGroup* SoluteBalRadioGroup;
  QWidget* DepthGroupBox;
  QSpinBox* SoilStateVarsSpinEdit;
  QCheckBox* CumulativeCheckBox;
  QPushButton* AcceptBtn;

 private:
  void SetVariableCaption();
  void ClearOptionGroups();
  void LoadReaders();
  void PassSettings(TXYGraphSettings& s) const;
  void PassSettings(TXDepthGraphSettings& s) const;
  // One option group clicked: the others deselected, PickedVar its code.
  void optionClicked(TRadioGroup* group, int firstCode);
  // Reads one key file (run 1 or 2); false when it cannot be read.
  bool acceptKey(int run);
  void resetAxes();
  // The x-y window's reader roles, for the axis role's code and run.
  void serveRole(TRoleReaders& role, SeriesRange& range, int code, int run);

  // Axis choices
  int XVar = 0, Y1Var = 0, Y2Var = 0;
  int PickedVar = 0;
  int ChosenVar = 0;
  QString ChosenCaption;
  int XSoilDepth = 0, Y1SoilDepth = 0, Y2SoilDepth = 0;
  int DepthValue = 0;
  int AxisInChange = 0;  // 1 X, 2 Y1, 3 Y2
  QString XCaption, Y1Caption, Y2Caption;
  QDate Run1Start, Run1End, Run2Start, Run2End;
  QDate PeriodStart, PeriodEnd;

  bool CompareRuns = false;
  std::unique_ptr<TKeyObject> KeyObject1, KeyObject2;
  // The readers of the last x-y graph, one per class and run (index run - 1).
  std::unique_ptr<TMeteoObject> Meteo[2];
  std::unique_ptr<TCRPObject> Crop[2];
  std::unique_ptr<TVAPObject> Profile[2];
  std::unique_ptr<TWBAObject> WBA[2];
  std::unique_ptr<TINCObject> INC[2];
  std::unique_ptr<TSWBObject> SWB[2];
  std::unique_ptr<TSBAObject> SBA[2];
  // The readers of a depth graph, freed when its window has closed.
  std::unique_ptr<TVAPObject> ProfileReader1, ProfileReader2;
  // The readers of each axis role and the records they cover.
  TRoleReaders RoleY1Run1, RoleY1Run2, RoleY2Run1, RoleY2Run2, RoleX;
  SeriesRange RangeY1Run1, RangeY1Run2, RangeY2Run1, RangeY2Run2, RangeX;
};

}  // namespace vadogui
