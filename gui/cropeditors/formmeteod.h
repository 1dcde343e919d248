#pragma once
// The daily weather editor: one weather file of the model, a record per
// day, with table commands, graphs, column arithmetic, reference
// evapotranspiration by five methods, a rainfall generator, and conversions
// of observations in other units into the units of the file.
#include <array>
#include <cstdint>
#include <optional>

#include "shell/editorform.h"
#include "shell/formviewxyinput.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace vadogui {

class TfrmMeteoD : public EditorForm {
  Q_OBJECT

 public:
  // Data rows of the table: one per day of a year.
  static constexpr int Rows = 366;
  // Columns of the table (the file's items in their order).
  enum Column { Station, Day, Month, Year, Rad, TMin, TMax, Hum, Wind, Rain, ETRef, Columns };

  explicit TfrmMeteoD(QWidget* parent = nullptr);

  // The rainfall generator draws from a generator seeded from the clock at
  // each generation, or from this seed when it is set.
  std::optional<std::uint32_t> RainGenSeed;

  // Load reads a file into the table and the notes and keeps the settings of
  // the calculation and conversion pages; a file that cannot be opened
  // shows the platform's file error.
  void LoadBtnClick() override;
  void TabbedNotebook1Click();
  void InsertRecordBtnClick();
  void DeleteRecordBtnClick();
  void FillBtnClick();
  void CopyBtnClick();
  void DisplayBtnClick();
  // Fills the viewer with the graph of DisplaySpinEdit's column; the number
  // of points (0: nothing to show).
  int MakeGraph(TfrmViewXYInput& viewer);
  // The range check of the table; throws CustomError at the first value
  // outside its column's range.
  void DataStringGridRC();
  void btnExecMofCClick();
  void btnExecETrefClick();
  void cmbxETRefChange();
  void btnClearRainGenClick();
  void btnLoadRainGenClick();
  void btnExecRainGenClick();
  // The generator's rain per day number of the months firstMonth to
  // lastMonth of year, from each month's total (mm) and number of rain days
  // (total and rainDays by month, 1..12); every month gets exactly its rain
  // days, amounts drawn from a gamma distribution and scaled to the total.
  // A month whose mean rain per rain day is too small for the distribution
  // stays dry. CustomError when a month's rain days are negative or more
  // than its days.
  static std::array<double, 367> GenerateRainfall(int year, int firstMonth, int lastMonth,
                                                  const std::array<int, 13>& total,
                                                  const std::array<int, 13>& rainDays, std::uint32_t seed);
  void btnExecRadClick();
  void cmbxConvRADChange();
  void btnExecTMNClick();
  void ExecTMXClick();
  void btnExecHUMClick();
  void btnExecConvHeightClick();
  void btnExecWinClick();

  // Shared with the detailed rainfall editor. Fill: the cells of column col
  // (0-based) get text, in every row with includeBlank, else in rows 1 to n,
  // n the number of consecutive filled cells from row 1.
  static void FillColumn(QTableWidget* grid, int col, const QString& text, bool includeBlank);
  // Reads the data lines of a weather file into the grid from row 1 on:
  // item k into column k; the station is read as a quoted string when the
  // line holds a quote. Stops with CustomError, naming the line, at a record
  // that does not have one item for each column (its values would land in
  // the wrong columns), at a line with control characters (no text file),
  // and when there are more data lines than rows.
  static void ReadRecords(TextFile& f, QTableWidget* grid, const QString& name);

  // "Daily weather data"
  QTableWidget* DataStringGrid;
  QPushButton* InsertRecordBtn;
  QPushButton* DeleteRecordBtn;
  QSpinBox* FillSpinEdit;
  QLineEdit* FillEdit;
  QCheckBox* IncludeCheckBox;
  QPushButton* FillBtn;
  QSpinBox* FromSpinEdit;
  QSpinBox* ToSpinEdit;
  QPushButton* CopyBtn;
  QSpinBox* DisplaySpinEdit;
  QCheckBox* chckbxCumulative;
  QPushButton* DisplayBtn;
  // "Calculations"
  QComboBox* cmbxColumn;
  QComboBox* cmbxOperation;
  QLineEdit* edtValue;
  QPushButton* btnExecMofC;
  QLineEdit* edtLatitude;
  QLabel* lblAltitude;
  QLineEdit* edtAltitude;
  QComboBox* cmbxETRef;
  QPushButton* btnExecETref;
  QTableWidget* strngrdRainGen;
  QPushButton* btnClearRainGen;
  QPushButton* btnLoadRainGen;
  QPushButton* btnExecRainGen;
  QComboBox* cmbxFirstMonth;
  QComboBox* cmbxLastMonth;
  // "Conversions"
  QComboBox* cmbxConvRAD;
  QLabel* lblRadLat;
  QLineEdit* edtRadLat;
  QPushButton* btnExecRad;
  QComboBox* cmbxConvTMN;
  QPushButton* btnExecTMN;
  QComboBox* cmbxConvTMX;
  QPushButton* ExecTMX;
  QComboBox* cmbxConvHUM;
  QPushButton* btnExecHUM;
  QLineEdit* edtConvWIN;
  QPushButton* btnExecConvHeight;
  QComboBox* cmbxConvWin;
  QPushButton* btnExecWin;

 protected:
  void setDefaults() override;
  void readKeys(TextFile& f) override;
  void writeFile(KeyFileWriter& w) override;
  void checkRanges() override;

 private:
  QWidget* buildDataPage();
  QWidget* buildCalculationsPage();
  QWidget* buildConversionsPage();
  // The confirmation before a conversion: true on Yes.
  bool confirmConversion();
  // Runs convert(value, row) on every non-empty cell of column col whose
  // value is above -99, writing the result with one decimal.
  template <class Convert>
  void convertColumn(int col, Convert convert);
  void convertTemperature(int col, QComboBox* unit);

  TXYData XYData;
};

}  // namespace vadogui
