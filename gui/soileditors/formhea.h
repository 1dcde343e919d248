#pragma once
// The heat editor: one .HEA file, soil temperatures computed numerically
// from initial temperatures per compartment or analytically from an annual
// sine wave at the soil surface that is damped with depth.
#include "shell/editorform.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vadogui {

class TfrmHEA : public EditorForm {
  Q_OBJECT

 public:
  explicit TfrmHEA(QWidget* parent = nullptr);

  // MethodRadioGroup "Method of calculation": 0 "Numerical " (SWSHF 2),
  // 1 "Analytical " (SWSHF 1).
  QGroupBox* MethodRadioGroup;
  QRadioButton* NumericalRadio;
  QRadioButton* AnalyticalRadio;
  int MethodIndex() const;
  // Selects the item and runs MethodRadioGroupClick.
  void SetMethodIndex(int index);

  // Page "Parameters".
  QGroupBox* NumericalGroupBox;
  QTableWidget* TempIStringGrid;  // grid rows 1..60; column 0 the compartment, 1 the temperature
  QPushButton* ClearTEMPIBtn;
  QGroupBox* AnalyticalGroupBox;
  QLineEdit* DDAMPEdit;
  QLineEdit* TIMREFEdit;
  QLineEdit* TMEANEdit;
  QLineEdit* TAmpliEdit;

 public slots:
  void MethodRadioGroupClick();
  void ClearTEMPIBtnClick();
  void TempIStringGridExit();

 protected:
  void setDefaults() override;
  void readKeys(TextFile& f) override;
  void writeFile(KeyFileWriter& w) override;
  void checkRanges() override;

 private:
  void CheckTEMPI();

  QButtonGroup* methodButtons_;
};

}  // namespace vadogui
