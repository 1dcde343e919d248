#pragma once
// The crop calendar editor ("crop rotation scheme"): for up to three crops
// of a run the crop data file, the crop model, the scheduling criteria file
// and the dates of emergence, forced end of growth and start of irrigation
// scheduling.
#include <array>

#include "shell/editorform.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace vadogui {

class TfrmCal : public EditorForm {
  Q_OBJECT

 public:
  static constexpr int MaxCrops = 3;

  explicit TfrmCal(QWidget* parent = nullptr);

  // The controls of crop page k are at index k - 1.
  struct CropPage {
    QWidget* Panel;
    QLineEdit* CropFileEdit;
    QPushButton* CropFileBrowseBtn;
    QComboBox* CropTypeComboBox;
    QSpinBox* EmergenceDaySpinEdit;
    QSpinBox* EmergenceMonthSpinEdit;
    QSpinBox* HarvestDaySpinEdit;
    QSpinBox* HarvestMonthSpinEdit;
    QSpinBox* StartDaySpinEdit;
    QSpinBox* StartMonthSpinEdit;
    QLineEdit* CAPFileEdit;
    QPushButton* CAPFileBrowseBtn;
  };
  std::array<CropPage, MaxCrops> Crops;

  QWidget* Panel3;
  QSpinBox* NumberofCropsSpinEdit;
  QPlainTextEdit* AnnotMemo;  // the frame's note memo
  QPushButton* EXitBtn;       // the frame's Exit button

 public slots:
  void CropFile1BrowseBtnClick() { browse(Crops[0].CropFileEdit, crpFilter()); }
  void CropFile2BrowseBtnClick() { browse(Crops[1].CropFileEdit, crpFilter()); }
  void CropFile3BrowseBtnClick() { browse(Crops[2].CropFileEdit, crpFilter()); }
  void CAPFile1BrowseBtnClick() { browse(Crops[0].CAPFileEdit, capFilter()); }
  void CapFile2BrowseBtnClick() { browse(Crops[1].CAPFileEdit, capFilter()); }
  void CapFile3BrowseBtnClick() { browse(Crops[2].CAPFileEdit, capFilter()); }
  void NumberofCropsSpinEditChange();
  void EXitBtnClick() { ExitBtnClick(); }

 protected:
  void setDefaults() override;
  // ReadCALfile
  void readKeys(TextFile& f) override;
  // WriteCALfile
  void writeFile(KeyFileWriter& w) override;

 private:
  static QString crpFilter() { return QStringLiteral("CRP Files(*.CRP)|*.CRP"); }
  static QString capFilter() { return QStringLiteral("CAP Files(*.CAP)|*.CAP"); }
  // The chosen file's name without folder, cut before its first ".".
  void browse(QLineEdit* edit, const QString& filter);
};

}  // namespace vadogui
