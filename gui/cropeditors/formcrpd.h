#pragma once
// The detailed crop editor: one .CRP file of the detailed crop model
// (phenology, initial state, green area, assimilation, conversion,
// respiration, partitioning, death rates, rooting, water and salt stress,
// interception) on seven pages of edits and fourteen tables.
#include "cropeditors/cropeditor.h"

class QComboBox;
class QRadioButton;

namespace vadogui {

class TfrmCRPD : public CropEditor {
  Q_OBJECT

 public:
  explicit TfrmCRPD(QWidget* parent = nullptr);

  // "temperature", "daylength", "both"; the item index is IDSL.
  QComboBox* IDSLComboBox;
  // SWCF: 1 crop factor, 2 crop height.
  QGroupBox* CFGroupBox;
  QRadioButton* rdbtnCF;
  QRadioButton* rdbtnCH;

 public slots:
  void IDSLComboBoxChange();
  void rdbtnCFClick();
  void rdbtnCHClick();

  void CFClearBtnClick() { ClearTable(QStringLiteral("CFTB")); }
  void DTSMClearBtnClick() { ClearTable(QStringLiteral("DTSMTB")); }
  void SLAClearBtnClick() { ClearTable(QStringLiteral("SLATB")); }
  void AMAXClearBtnClick() { ClearTable(QStringLiteral("AMAXTB")); }
  void TMPFClearBtnClick() { ClearTable(QStringLiteral("TMPFTB")); }
  void TMNFClearBtnClick() { ClearTable(QStringLiteral("TMNFTB")); }
  void RFSEClearBtnClick() { ClearTable(QStringLiteral("RFSETB")); }
  void FRClearBtnClick() { ClearTable(QStringLiteral("FRTB")); }
  void FLClearBtnClick() { ClearTable(QStringLiteral("FLTB")); }
  void FSClearBtnClick() { ClearTable(QStringLiteral("FSTB")); }
  void FOClearBtnClick() { ClearTable(QStringLiteral("FOTB")); }
  void RDRRClearBtnClick() { ClearTable(QStringLiteral("RDRRTB")); }
  void RDRSClearBtnClick() { ClearTable(QStringLiteral("RDRSTB")); }
  void RDCClearBtnClick() { ClearTable(QStringLiteral("RDCTB")); }

  void CFShowBtnClick() { ShowTable(QStringLiteral("CFTB")); }
  void DTSMShowBtnClick() { ShowTable(QStringLiteral("DTSMTB")); }
  void SLAShowBtnClick() { ShowTable(QStringLiteral("SLATB")); }
  void AMAXShowBtnClick() { ShowTable(QStringLiteral("AMAXTB")); }
  void TMPFShowBtnClick() { ShowTable(QStringLiteral("TMPFTB")); }
  void TMNFShowBtnClick() { ShowTable(QStringLiteral("TMNFTB")); }
  void RFSEShowBtnClick() { ShowTable(QStringLiteral("RFSETB")); }
  void FRShowBtnClick() { ShowTable(QStringLiteral("FRTB")); }
  void FLShowBtnClick() { ShowTable(QStringLiteral("FLTB")); }
  void FSShowBtnClick() { ShowTable(QStringLiteral("FSTB")); }
  void FOShowBtnClick() { ShowTable(QStringLiteral("FOTB")); }
  void RDRRShowBtnClick() { ShowTable(QStringLiteral("RDRRTB")); }
  void RDRSShowBtnClick() { ShowTable(QStringLiteral("RDRSTB")); }
  void RDCShowBtnClick() { ShowTable(QStringLiteral("RDCTB")); }

 protected:
  void setDefaults() override;
  void readKeys(TextFile& f) override;
  void writeFile(KeyFileWriter& w) override;
  void checkRanges() override;
  GraphSetup graphSetup(const QString& key) const override;

 private:
  void ReadCRPfile(TextFile& f);
  void WriteCRPfile(KeyFileWriter& w);
  // The table's heading and the selection of the crop factor or height.
  void setCropFactor(bool cropFactor);
};

}  // namespace vadogui
