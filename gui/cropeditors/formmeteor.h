#pragma once
// The detailed rainfall editor: one rainfall file of the model, records of
// station, date, time of day and the rain accumulated on that day up to that
// time, with table commands and the graph of one day's rain.
#include "shell/editorform.h"
#include "shell/formviewxyinput.h"

class QCheckBox;
class QSpinBox;

namespace vadogui {

class TfrmMeteoR : public EditorForm {
  Q_OBJECT

 public:
  static constexpr int Rows = 399;
  enum Column { Station, Day, Month, Year, Hour, Minute, Rain, Columns };

  explicit TfrmMeteoR(QWidget* parent = nullptr);

  // Load reads a file into the table and the notes; a file that cannot be
  // opened shows the platform's file error.
  void LoadBtnClick() override;
  void InsertRecordBtnClick();
  void DeleteRecordBtnClick();
  void FillBtnClick();
  void DisplayBtnClick();
  // Fills the viewer with the accumulated rain of the day of DaySpinEdit and
  // MonthSpinEdit against the minutes since midnight; the number of points.
  int MakeGraph(TfrmViewXYInput& viewer);
  // The range check of the table; throws CustomError at the first value
  // outside its column's range.
  void DataStringGridRC();

  QTableWidget* Datastringgrid;
  QPushButton* InsertRecordBtn;
  QPushButton* DeleteRecordBtn;
  QSpinBox* FillSpinEdit;
  QLineEdit* FillEdit;
  QCheckBox* IncludeCheckBox;
  QPushButton* FillBtn;
  QSpinBox* DaySpinEdit;
  QSpinBox* MonthSpinEdit;
  QPushButton* DisplayBtn;

 protected:
  void setDefaults() override;
  void readKeys(TextFile& f) override;
  void writeFile(KeyFileWriter& w) override;
  void checkRanges() override;

 private:
  TXYData XYData;
};

}  // namespace vadogui
