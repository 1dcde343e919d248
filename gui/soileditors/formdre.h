#pragma once
// The extended drainage editor: one .DRE file, the altitude of the control
// unit, the resistance of surface runoff, up to five subsurface drainage
// levels and the surface water system (none, or given or simulated levels
// of a secondary system with an optional primary system, management
// periods, weirs by a power relation or a table, automatic weir control),
// with the graphs of the given water levels.
#include "shell/editorform.h"
#include "shell/formviewxyinput.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace vadogui {

class TfrmDRE : public EditorForm {
  Q_OBJECT

 public:
  static constexpr int LevelRows = 366;   // data rows of the primary and secondary level grids
  static constexpr int WeirRows = 10;     // weir power relation and drop rates
  static constexpr int PhaseRows = 100;   // Q-H table and automatic weir scheme

  explicit TfrmDRE(QWidget* parent = nullptr);

  // The notebook (objectName TabbedNotebook1; the frame's TabbedNotebook).
  QTabWidget* TabbedNotebook1;

  // Page "Drainage characteristics". DRCHARStringGrid: one row per level,
  // columns 0 level, 1 SWDTYP, 2 L, 3 ZBOTDR, 4 GWLINF, 5 RDRAIN, 6 RINFI,
  // 7 RENTRY, 8 REXIT, 9 WIDTHR, 10 TALUDR.
  QLineEdit* RSROEdit;
  QSpinBox* NRLEVSSpinEdit;
  QPushButton* DRCHARClearBtn;
  QTableWidget* DRCHARStringGrid;
  QLineEdit* ALTCUEdit;

  // Page "Surface water system".
  QComboBox* SWSRFComboBox;
  QTabWidget* TabbedNotebook2;
  QGroupBox* WLPGroupBox;
  QTableWidget* WLPStringGrid;
  QPushButton* WLPClearBtn;
  QPushButton* WLPShowBtn;
  QComboBox* SWSECComboBox;
  QTabWidget* TabbedNotebook3;
  QGroupBox* WLSGroupBox;
  QTableWidget* WLSStringGrid;
  QPushButton* WLSClearBtn;
  QPushButton* WLSShowBtn;
  QTabWidget* TabbedNotebook4;
  QLineEdit* WLACTEdit;
  QLineEdit* OSSWLMEdit;
  QSpinBox* NMPERSpinEdit;
  QPushButton* MANClearBtn;
  QTableWidget* ManStringGrid;
  QComboBox* SWQHRComboBox;
  QLineEdit* SofCuEdit;
  QLabel* SOFCULabel;
  QPushButton* EXPOClearBtn;
  QTableWidget* EXPOStringGrid;
  QPushButton* SWQHR2ClearBtn;
  QTableWidget* SWQHR2StringGrid;
  QPushButton* DROPRClearBtn;
  QTableWidget* DROPRStringGrid;
  QPushButton* WLSMANClearBtn;
  QTableWidget* WLSMANStringGrid;

  // The points and settings of the two level graphs, filled but not shown;
  // throw CustomError "No data defined." without a point and ConvertError
  // for a cell that is no number.
  void FillWLPGraph(TfrmViewXYInput& graph);
  void FillWLSGraph(TfrmViewXYInput& graph);

  // The exit check of WLACTEdit, whose bounds follow ALTCU.
  void WLACTEditExit();

 public slots:
  void NewBtnClick() override;
  void NRLEVSSpinEditChange();
  void NMPERSpinEditChange();
  void SWSRFComboBoxChange();
  void SWSECComboBoxChange();
  void SWQHRComboBoxChange();
  void DRCHARClearBtnClick();
  void WLPClearBtnClick();
  void WLSClearBtnClick();
  void MANClearBtnClick();
  void EXPOClearBtnClick();
  void SWQHR2ClearBtnClick();
  void DROPRClearBtnClick();
  void WLSMANClearBtnClick();
  void DRCHARStringGridExit();
  void WLPStringGridExit();
  void WLSStringGridExit();
  void ManStringGridExit();
  void EXPOStringGridExit();
  void SWQHR2StringGridExit();
  void DROPRStringGridExit();
  void WLSMANStringGridExit();
  void WLPShowBtnClick();
  void WLSShowBtnClick();

 protected:
  void setDefaults() override;
  void readKeys(TextFile& f) override;
  void writeFile(KeyFileWriter& w) override;
  void checkRanges() override;

 private:
  double altcu() const;
  void fillLevelGraph(QTableWidget* grid, TXYData& data, TfrmViewXYInput& graph);
  void showLevelGraph(void (TfrmDRE::*fill)(TfrmViewXYInput&));
  void CheckGridRange(QTableWidget* grid, int column, double lo, double hi);
  void CheckDRCHAR();
  void CheckWLP();
  void CheckWLS();
  void CheckMAN();
  void CheckEXPO();
  void CheckSWQHR2();
  void CheckDROPR();
  void CheckWLSMAN();

  TXYData WLPData;
  TXYData WLSData;
};

}  // namespace vadogui
