#pragma once
// The irrigation scheduling editor: the application method and the solute
// concentration of irrigation water, one active timing criterion out of
// five and one active depth criterion out of two, each criterion with its
// table of values against the crop's development stage.
#include <array>

#include "cropeditors/irrigationeditor.h"
#include "shell/formviewxyinput.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vadogui {

class TRadioGroup;

class TfrmCAP : public IrrigationEditor {
  Q_OBJECT

 public:
  static constexpr int TableRows = 7;
  // The criteria in the order of the file; ADS..CPM are the timing
  // criteria 1 to 5, BFC and FD the depth criteria 1 and 2.
  enum Criterion { ADS, RAW, TAW, ADA, CPM, BFC, FD, Criteria };

  explicit TfrmCAP(QWidget* parent = nullptr);

  struct Table {
    QGroupBox* GroupBox;  // TC1GroupBox .. TC5GroupBox, DC1GroupBox, DC2GroupBox
    QTableWidget* Grid;   // ADSStringGrid ..
    QPushButton* ClearBtn;
    QPushButton* ShowBtn;
  };
  std::array<Table, Criteria> Tables;

  QLineEdit* CIRRSEdit;
  TRadioGroup* AMETRadioGroup;
  TRadioGroup* TCRadioGroup;
  QLineEdit* DepthEdit;
  TRadioGroup* TC5RadioGroup;
  TRadioGroup* DCRadioGroup;

  // Fills the viewer with the table's graph: the rows from row 1 while
  // both cells are filled. False when there is no such row; a cell that is
  // no number throws ConvertError.
  bool MakeGraph(Criterion c, TfrmViewXYInput& viewer) const;
  // The range check of one table: development stages 0..2, then the values
  // lo..hi; throws CustomError at the first failure.
  void CheckTable(Criterion c, double lo, double hi);

 public slots:
  void ADSClearBtnClick() { ClearTable(ADS); }
  void RAWClearBtnClick() { ClearTable(RAW); }
  void TAWClearBtnClick() { ClearTable(TAW); }
  void ADAClearBtnClick() { ClearTable(ADA); }
  void CPMClearBtnClick() { ClearTable(CPM); }
  void BFCClearBtnClick() { ClearTable(BFC); }
  void FDClearBtnClick() { ClearTable(FD); }
  void ADSShowBtnClick() { ShowTable(ADS); }
  void RAWShowBtnClick() { ShowTable(RAW); }
  void TAWShowBtnClick() { ShowTable(TAW); }
  void ADAShowBtnClick() { ShowTable(ADA); }
  void CPMShowBtnClick() { ShowTable(CPM); }
  void BFCShowBtnClick() { ShowTable(BFC); }
  void FDShowBtnClick() { ShowTable(FD); }
  void ADSStringGridExit() { NumGridExit(Tables[ADS].Grid); }
  void RAWStringGridExit() { NumGridExit(Tables[RAW].Grid); }
  void TAWStringGridExit() { NumGridExit(Tables[TAW].Grid); }
  void ADAStringGridExit() { NumGridExit(Tables[ADA].Grid); }
  void CPMStringGridExit() { NumGridExit(Tables[CPM].Grid); }
  void BFCStringGridExit() { NumGridExit(Tables[BFC].Grid); }
  void FDStringGridExit() { NumGridExit(Tables[FD].Grid); }
  void TCRadioGroupClick();
  void DCRadioGroupClick();

 protected:
  void setDefaults() override;
  // ReadCAPfile
  void readKeys(TextFile& f) override;
  // WriteCAPfile
  void writeFile(KeyFileWriter& w) override;
  void checkRanges() override;

 private:
  void ClearTable(Criterion c);
  void ShowTable(Criterion c);
  // Rows of development stage and value below the switch, up to the first
  // comment line after them; a key line before any row leaves the table
  // empty.
  void readTable(TextFile& f, Criterion c);
  // The table's rows from row 1 while the development stage is filled.
  void writeRows(KeyFileWriter& w, Criterion c) const;
  // The criterion's switch in the file: 1 when its radio group chooses it.
  QString switchOf(Criterion c) const;
};

}  // namespace vadogui
