#pragma once
// The soil profile editor: the .VAD file with ponding, soil evaporation,
// time steps, layers and compartments, the soil hydraulic files of the
// layers, texture, rooting depth, hysteresis, scaling, immobile water,
// cracks, the vertical distribution of drainage and the initial moisture
// state.
#include <utility>
#include <vector>

#include "shell/editorform.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace vadogui {

class TfrmVAD : public EditorForm {
  Q_OBJECT

 public:
  explicit TfrmVAD(QWidget* parent = nullptr);

  // Page 1.
  QLineEdit* PONDMXEdit;
  QCheckBox* chckbxCFBS;
  QLabel* lblCFBS;
  QLineEdit* edtCFBS;
  QComboBox* SWREDUComboBox;
  QLabel* lblCOFRED;
  QLineEdit* COFREDEdit;
  QLabel* lblRSIGNI;
  QLineEdit* RSIGNIEdit;
  QLineEdit* DTMINEdit;
  QLineEdit* DTMAXEdit;
  QLineEdit* THETOLEdit;
  QSpinBox* SWNUMSSpinEdit;
  // Page 2.
  QSpinBox* NumLaySpinEdit;
  QSpinBox* NumNodSpinEdit;
  QTableWidget* BotComStringGrid;
  QTableWidget* DZStringGrid;
  QLabel* lblTotalDepth;
  QPushButton* btnShowDepth;
  QPushButton* btnDef2m;
  QPushButton* btnDef4m;
  QPushButton* btnDef8m;
  QTableWidget* SOLFILStringGrid;
  QPushButton* SolFilBrowseBtn;
  QTableWidget* TextureStringGrid;
  QLineEdit* RDSEdit;
  // Page 3.
  QCheckBox* SWCRACKCheckBox;
  QTabWidget* CrackTabbedNoteBook;
  QLineEdit* SHRINAEdit;
  QLineEdit* MOISR1Edit;
  QLineEdit* MOISRDEdit;
  QLineEdit* ZNCRACKEdit;
  QLineEdit* RAPCOEFEdit;
  QLineEdit* GEOMFEdit;
  QLineEdit* DIFDESEdit;
  QLineEdit* DIAMPOLEdit;
  QTableWidget* THETCRStringGrid;
  QCheckBox* SWMobiCheckBox;
  QWidget* SWMOBIPanel;
  QTableWidget* ThetimStringGrid;
  QComboBox* SWHYSTComboBox;
  QLabel* lblTAU;
  QLineEdit* TAUEdit;
  QCheckBox* SCALCheckBox;
  QWidget* SCALPanel;
  QSpinBox* NSCALESpinEdit;
  QSpinBox* ISCLAYSpinEdit;
  QTableWidget* FSCALEStringGrid;
  // Page 4.
  QGroupBox* SWINCORadioGroup;
  QRadioButton* SWINCONodalRadio;
  QRadioButton* SWINCOEquilibriumRadio;
  QGroupBox* HIGroupBox;
  QTableWidget* HIStringGrid;
  QGroupBox* EquilibriumGroupBox;
  QLineEdit* GWLIEdit;
  QCheckBox* SWDIVDCheckBox;
  QGroupBox* COFANIGroupBox;
  QTableWidget* CofaniStringGrid;
  // Clear buttons of the grids.
  QPushButton* ClearBotComBtn;
  QPushButton* ClearDZBtn;
  QPushButton* ClearSolFilBtn;
  QPushButton* ClearTextureBtn;
  QPushButton* ClearTHETCRBtn;
  QPushButton* ClearThetimBtn;
  QPushButton* ClearFScaleBtn;
  QPushButton* ClearCOFANIBtn;
  QPushButton* ClearHIBtn;

  // SWINCORadioGroup: 0 "nodal pressure heads", 1 "equilibrium with
  // groundwater" (SWINCO - 1).
  int SWINCOIndex() const;
  // Selects the item and runs SWINCORadioGroupClick.
  void SetSWINCOIndex(int index);

 public slots:
  void chckbxCFBSClick();
  void SWREDUComboBoxChange();
  void SWHYSTComboBoxChange();
  void SCALCheckBoxClick();
  void SWCRACKCheckBoxClick();
  void SWMobiCheckBoxClick();
  void SWDIVDCheckBoxClick();
  void SWINCORadioGroupClick();
  void SolFilBrowseBtnClick();
  void btnDef2mClick();
  void btnDef4mClick();
  void btnDef8mClick();
  void btnShowDepthClick();
  // The exit check of every numeric grid (also run when the focus leaves
  // one of them).
  void BotComStringGridExit(QTableWidget* sender);
  void ClearBotComBtnClick();
  void ClearDZBtnClick();
  void ClearSolFilBtnClick();
  void ClearTextureBtnClick();
  void ClearTHETCRBtnClick();
  void ClearThetimBtnClick();
  void ClearFScaleBtnClick();
  void ClearCOFANIBtnClick();
  void ClearHIBtnClick();

 protected:
  void setDefaults() override;
  void readKeys(TextFile& f) override;
  void writeFile(KeyFileWriter& w) override;
  void checkRanges() override;

 private:
  void CheckGridRange(QTableWidget* grid, double lo, double hi, bool integer = false);
  void CheckTexture();
  void CheckThetim();
  void setDefaultProfile(const std::vector<std::pair<int, double>>& blocks);

  QButtonGroup* swincoButtons_;
};

}  // namespace vadogui
