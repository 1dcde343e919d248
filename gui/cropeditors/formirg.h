#pragma once
// The fixed irrigation editor: the list of irrigation applications of a
// fixed irrigation file, each with day, month, depth, solute concentration
// and type.
#include "cropeditors/irrigationeditor.h"

class QPushButton;
class QTableWidget;

namespace vadogui {

class TfrmIRG : public IrrigationEditor {
  Q_OBJECT

 public:
  static constexpr int Rows = 366;
  enum Column { Day, Month, Depth, Concentration, Type, Columns };

  explicit TfrmIRG(QWidget* parent = nullptr);

  QTableWidget* IRGStringGrid;
  QPushButton* ClearIRGBtn;
  QPushButton* btnDeleteRow;

 public slots:
  void ClearIRGBtnClick();
  void btnDeleteRowClick();
  void IRGStringGridExit();
  // The range check of the table, column by column; throws CustomError at
  // the first value outside its column's range.
  void IRGStringGridRC();

 protected:
  void setDefaults() override;
  void readKeys(TextFile& f) override;
  void writeFile(KeyFileWriter& w) override;
  void checkRanges() override;
};

}  // namespace vadogui
