#pragma once
// The simple crop editor: one .CRP file of the simple crop model (length of
// the crop cycle, light extinction, leaf area index or soil cover, crop
// factor or height, rooting depth and yield response as functions of the
// development stage, water and salt stress, interception, root density).
#include "cropeditors/cropeditor.h"

class QRadioButton;

namespace vadogui {

class TfrmCRPS : public CropEditor {
  Q_OBJECT

 public:
  explicit TfrmCRPS(QWidget* parent = nullptr);

  // IDEV: 1 fixed length, 2 variable length of the crop cycle.
  QGroupBox* DevelopmentGroupBox;
  QRadioButton* FixedLengthRadioBtn;
  QRadioButton* VariableLengthRadioBtn;
  QGroupBox* FixedLengthGroupBox;
  QGroupBox* VariableLengthGroupBox;
  // SWGC: 1 leaf area index, 2 soil cover fraction.
  QGroupBox* LAIGroupBox;
  QRadioButton* rdbtnLAI;
  QRadioButton* rdbtnSCF;
  // SWCF: 1 crop factor, 2 crop height.
  QGroupBox* CFGroupBox;
  QRadioButton* rdbtnCF;
  QRadioButton* rdbtnCH;

 public slots:
  void FixedLengthRadioBtnClick();
  void VariableLengthRadioBtnClick();
  void rdbtnLAIClick();
  void rdbtnSCFClick();
  void rdbtnCFClick();
  void rdbtnCHClick();

  void ShowLAIBtnClick() { ShowTable(QStringLiteral("GCTB")); }
  void ShowCFBtnClick() { ShowTable(QStringLiteral("CFTB")); }
  void ShowRDBtnClick() { ShowTable(QStringLiteral("RDTB")); }
  void ShowKYBtnClick() { ShowTable(QStringLiteral("KYTB")); }
  void ShowRDCBtnClick() { ShowTable(QStringLiteral("RDCTB")); }
  void ClearLAIBtnClick() { ClearTable(QStringLiteral("GCTB")); }
  void ClearCFBtnClick() { ClearTable(QStringLiteral("CFTB")); }
  void ClearRDBtnClick() { ClearTable(QStringLiteral("RDTB")); }
  void ClearKYBtnClick() { ClearTable(QStringLiteral("KYTB")); }
  void ClearRDCBtnClick() { ClearTable(QStringLiteral("RDCTB")); }

  // Leaving a grid: every filled cell must be a number.
  void CommonStringGridExit(QTableWidget* grid) { NumGridExit(grid); }

 protected:
  void setDefaults() override;
  void readKeys(TextFile& f) override;
  void writeFile(KeyFileWriter& w) override;
  void checkRanges() override;
  GraphSetup graphSetup(const QString& key) const override;

 private:
  void ReadCRPfile(TextFile& f);
  void WriteCRPfile(KeyFileWriter& w);
  void setFixedLength(bool fixed);
  void setLeafAreaIndex(bool lai);
  void setCropFactor(bool cropFactor);
};

}  // namespace vadogui
