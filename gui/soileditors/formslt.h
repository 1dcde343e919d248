#pragma once
// The solute editor: one .SLT file, the solute in rain and the initial
// concentrations of the profile, diffusion, dispersion and root uptake, and
// the optional adsorption, decomposition, exchange with immobile water and
// residence in the saturated zone.
#include <initializer_list>
#include <vector>

#include "shell/editorform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vadogui {

class TfrmSLT : public EditorForm {
  Q_OBJECT

 public:
  explicit TfrmSLT(QWidget* parent = nullptr);

  // Page "Parameters 1".
  QLineEdit* CPREEdit;
  QLineEdit* LDISEdit;
  QLineEdit* DDIFEdit;
  QLineEdit* TSCFEdit;
  QTableWidget* CMLIStringGrid;  // grid rows 1..60; column 0 the compartment, 1 the concentration
  QPushButton* ClearCMLIBtn;
  QCheckBox* SWSPCheckBox;
  QWidget* AdsorptionPanel;
  QLineEdit* KFEdit;
  QLineEdit* FREXPEdit;
  QLineEdit* CREFEdit;
  // Page "Parameters2".
  QCheckBox* SWDCCheckBox;
  QWidget* DecompositionPanel;
  QLineEdit* RTHETAEdit;
  QLineEdit* BEXPEdit;
  QLineEdit* GAMPAREdit;
  QLineEdit* DECPOTEdit;
  QTableWidget* FDEPTHStringGrid;  // grid rows 1..10; column 0 the layer, 1 the factor
  QPushButton* ClearFDepthBtn;
  QCheckBox* SWBRCheckBox;
  QLabel* CDRAINLBL;
  QLineEdit* CDRAINEDit;
  QWidget* BreakThroughPanel;
  QLineEdit* HAQUIFEdit;
  QLineEdit* POROSEDit;
  QLineEdit* KFSATEdit;
  QLineEdit* DECSATEdit;
  QLineEdit* CDRAINIEdit;
  QCheckBox* SWPREFCheckBox;
  QWidget* preferentialPanel;
  QLineEdit* KMOBILEdit;

 public slots:
  void SWSPCheckBoxClick();
  void SWDCCheckBoxClick();
  void SWBRCheckBoxClick();
  void SWPREFCheckBoxClick();
  void ClearCMLIBtnClick();
  void ClearFDepthBtnClick();
  void CMLIStringGridExit();
  void FDEPTHStringGridExit();

 protected:
  void setDefaults() override;
  void readKeys(TextFile& f) override;
  void writeFile(KeyFileWriter& w) override;
  void checkRanges() override;

 private:
  struct Range {
    QLineEdit* edit;
    double lo;
    double hi;
  };
  void CheckGridRange(QTableWidget* grid, double lo, double hi);
  // CheckEditRange of each edit with its bounds, in the order given.
  void checkEdits(std::initializer_list<QLineEdit*> edits);

  std::vector<Range> ranges_;
};

}  // namespace vadogui
