#pragma once
// The key file editor: project, data folder, period, output times, weather
// station, the sub-run table, processes and optional outputs of a
// simulation.
#include "shell/editorform.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace vadogui {

class TfrmKEY : public EditorForm {
  Q_OBJECT

 public:
  // Grid sizes in data rows (the header row comes on top).
  static constexpr int DateRows = 1000;
  static constexpr int SubRunRows = 70;
  // The most output dates written to a file.
  static constexpr int MaxWrittenDates = 366;

  explicit TfrmKEY(QWidget* parent = nullptr);

  // New and Load work on the command-line key file when the program has one.
  void NewBtnClick() override;
  void LoadBtnClick() override;

  void PathBrowseBtnClick();
  void StationBrowseBtnClick();
  void SWDRAComboBoxChange();
  void ZFOCheckBoxClick();
  void ZUNCheckBoxClick();
  void ZTECheckBoxClick();
  void ZIRCheckBoxClick();
  void DatesStringGridExit();
  void ClearAllBtnClick();
  void InsertDateBtnClick();
  void DeleteDateBtnClick();
  void ClearSubRunBtnClick();
  void ClearCellBtnClick();
  void ClearRowBtnClick();
  void ClearColBtnClick();
  void InsertRowBtnClick();
  void DeleteRowBtnClick();

  // "General"
  QLineEdit* ProjectEdit;
  QLineEdit* PathEdit;
  QPushButton* PathBrowseBtn;
  QLineEdit* StationEdit;
  QPushButton* StationBrowseBtn;
  QLineEdit* LatitudeEdit;
  QLineEdit* AltitudeEdit;
  QCheckBox* SWETRCheckBox;
  QCheckBox* SWRAICheckBox;
  // "Timing"
  QSpinBox* StartDaySpinEdit;
  QSpinBox* StartMonthSpinEdit;
  QSpinBox* StartYearSpinEdit;
  QSpinBox* EndDaySpinEdit;
  QSpinBox* EndMonthSpinEdit;
  QSpinBox* EndYearSpinEdit;
  QSpinBox* FirstMonthSpinEdit;
  QSpinBox* PeriodSpinEdit;
  QCheckBox* ResetCheckBox;
  QTableWidget* DatesStringGrid;
  QPushButton* InsertDateBtn;
  QPushButton* DeleteDateBtn;
  QPushButton* ClearAllBtn;
  // "Sub-run(s)"
  QTableWidget* RerunStringGrid;
  QPushButton* ClearSubRunBtn;
  QPushButton* ClearCellBtn;
  QPushButton* ClearRowBtn;
  QPushButton* ClearColBtn;
  QPushButton* InsertRowBtn;
  QPushButton* DeleteRowBtn;
  // "Run options"
  QComboBox* SWDRAComboBox;
  QCheckBox* SWSOLUCheckBox;
  QCheckBox* SWHEACheckBox;
  QCheckBox* SWVAPCheckBox;
  QCheckBox* SWDRFCheckBox;
  QCheckBox* SWSWBCheckBox;
  QGroupBox* ZENOROutputGroupBox;
  QCheckBox* ZFOCheckBox;
  QLineEdit* ZFOEdit;
  QCheckBox* ZUNCheckBox;
  QLineEdit* ZUNEdit;
  QGroupBox* RdgTirmo;  // "Tirmo compatible" (item 0), "Zenor compatible" (item 1)
  QRadioButton* TirmoRadioButton;
  QRadioButton* ZenorRadioButton;
  QCheckBox* ZTECheckBox;
  QLineEdit* ZTEEdit;
  QCheckBox* ZIRCheckBox;
  QLineEdit* ZIREdit;

 protected:
  void setDefaults() override;
  void readKeys(TextFile& f) override;
  void writeFile(KeyFileWriter& w) override;
  void checkRanges() override;

 private:
  QWidget* buildGeneralPage();
  QWidget* buildTimingPage();
  QWidget* buildSubRunPage();
  QWidget* buildRunOptionsPage();
  void readOutputDates(TextFile& f);
  void readSubRuns(TextFile& f);
  void readDrainageOutputs(TextFile& f);

  QLabel* ZFOLabel;
  QLabel* ZUNLabel;
  QLabel* ZTELabel;
  QLabel* ZIRLabel;
};

}  // namespace vadogui
