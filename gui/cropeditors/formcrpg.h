#pragma once
// The grass editor: one .CRP file of the grass model, the parameters of the
// detailed crop without phenology, storage organs and crop factor, most of
// its tables functions of the day number.
#include "cropeditors/cropeditor.h"

namespace vadogui {

class TfrmCrpG : public CropEditor {
  Q_OBJECT

 public:
  explicit TfrmCrpG(QWidget* parent = nullptr);

 public slots:
  void SLAClearBtnClick() { ClearTable(QStringLiteral("SLATB")); }
  void AMAXClearBtnClick() { ClearTable(QStringLiteral("AMAXTB")); }
  void TMPFClearBtnClick() { ClearTable(QStringLiteral("TMPFTB")); }
  void TMNFClearBtnClick() { ClearTable(QStringLiteral("TMNFTB")); }
  void RFSEClearBtnClick() { ClearTable(QStringLiteral("RFSETB")); }
  void FRClearBtnClick() { ClearTable(QStringLiteral("FRTB")); }
  void FLClearBtnClick() { ClearTable(QStringLiteral("FLTB")); }
  void FSClearBtnClick() { ClearTable(QStringLiteral("FSTB")); }
  void RDRRClearBtnClick() { ClearTable(QStringLiteral("RDRRTB")); }
  void RDRSClearBtnClick() { ClearTable(QStringLiteral("RDRSTB")); }
  void RDCClearBtnClick() { ClearTable(QStringLiteral("RDCTB")); }

  void SLAShowBtnClick() { ShowTable(QStringLiteral("SLATB")); }
  void AMAXShowBtnClick() { ShowTable(QStringLiteral("AMAXTB")); }
  void TMPFShowBtnClick() { ShowTable(QStringLiteral("TMPFTB")); }
  void TMNFShowBtnClick() { ShowTable(QStringLiteral("TMNFTB")); }
  void RFSEShowBtnClick() { ShowTable(QStringLiteral("RFSETB")); }
  void FRShowBtnClick() { ShowTable(QStringLiteral("FRTB")); }
  void FLShowBtnClick() { ShowTable(QStringLiteral("FLTB")); }
  void FSShowBtnClick() { ShowTable(QStringLiteral("FSTB")); }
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
  // A table of day numbers: days 0..366, the values yLo..yHi.
  void CheckDayTableRange(const QString& key, double yLo, double yHi);
};

}  // namespace vadogui
