#pragma once
// The bottom boundary editor: one .BBC file, which of eight lower boundary
// conditions of the soil column the model applies, with the data of that
// condition (dated tables of groundwater levels, bottom fluxes or bottom
// pressure heads, a sine of the bottom flux, a deep aquifer, a flux -
// groundwater level relation) and the graphs of the tables and the aquifer.
#include <memory>

#include "shell/editorform.h"
#include "shell/formviewxyinput.h"

class QCheckBox;
class QComboBox;
class QCPGraph;
class QCPTextElement;
class QCustomPlot;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vadogui {

class TfrmBBC : public EditorForm {
  Q_OBJECT

 public:
  explicit TfrmBBC(QWidget* parent = nullptr);
  ~TfrmBBC() override;

  // Above the notebook: item index = option - 1.
  QComboBox* CHOICEComboBox;
  int Option() const;
  // Selects option 1..8 and runs CHOICEComboBoxChange.
  void SetOption(int option);

  // Page "Condition 1". The three dated grids: rows 1..366, columns 0 day,
  // 1 month, 2 value.
  QGroupBox* C1GroupBox;
  QTableWidget* C1StringGrid;
  QPushButton* C1ClearBtn;
  QPushButton* C1ShowBtn;
  QCustomPlot* C1Chart;
  QCPGraph* Series1;
  QCPTextElement* C1ChartTitle;
  // Page "Condition 2".
  QGroupBox* C2GroupBox;
  QCheckBox* SWC2CheckBox;
  QGroupBox* SWC2GroupBox;
  QLineEdit* C2AVEEdit;
  QLineEdit* C2AMPEdit;
  QLineEdit* C2MAXEdit;
  QPushButton* FillBtn;
  QTableWidget* C2StringGrid;
  QPushButton* C2ClearBtn;
  QPushButton* C2ShowBtn;
  QCustomPlot* C2Chart;
  QCPGraph* Series2;
  QCPTextElement* C2ChartTitle;
  // Page "Condition 3".
  QGroupBox* Condition3GroupBox;
  QComboBox* ShapeComboBox;
  QLineEdit* HDRAINEdit;
  QLineEdit* RimlayEdit;
  QGroupBox* CourseGroupBox;
  QLineEdit* AQAVEEdit;
  QLineEdit* AQAMPEdit;
  QLineEdit* AQTAMXEDit;
  QLineEdit* AQPEREDIT;
  QPushButton* C3ShowButton;
  // Page "Condition 4".
  QGroupBox* Condition4GroupBox;
  QLineEdit* COFQHAEdit;
  QLineEdit* COFQHBEdit;
  // Page "Condition 5".
  QGroupBox* C5GroupBox;
  QTableWidget* C5StringGrid;
  QPushButton* C5ClearBtn;
  QPushButton* C5ShowBtn;
  QCustomPlot* C5Chart;
  QCPGraph* Series3;
  QCPTextElement* C5ChartTitle;
  // Page "6, 7 or 8".
  QLabel* C678Label;
  QLabel* C678Image;

  // The aquifer graph filled from the four aquifer edits, not yet shown;
  // throws ConvertError for an edit that is no number and CustomError for
  // a period of 0 or a head that overflows.
  std::unique_ptr<TfrmViewXYInput> CreateAquiferGraph();

  // The range check; without failure the option's page is shown again.
  void RCheckBtnClick();

 public slots:
  void CHOICEComboBoxChange();
  void SWC2CheckBoxClick();
  void C1ClearBtnClick();
  void C2ClearBtnClick();
  void C5ClearBtnClick();
  void C1ShowBtnClick();
  void C2ShowBtnClick();
  void C5ShowBtnClick();
  void FillBtnClick();
  void C3ShowButtonClick();
  void C1StringGridExit();
  void C2StringGridExit();
  void C5StringGridExit();
  void EXitBtnClick();

 protected:
  void setDefaults() override;
  void readKeys(TextFile& f) override;
  void writeFile(KeyFileWriter& w) override;
  void checkRanges() override;

 private:
  void CheckDateTable(QTableWidget* grid, double lo, double hi);
  void clearTable(QTableWidget* grid, QCustomPlot* chart, const QString& valueHeading);
  void showTable(QTableWidget* grid, QCustomPlot* chart, QCPGraph* series, QCPTextElement* title,
                 const QString& caption);
  void readDateTable(TextFile& f, QTableWidget* grid, const QString& name);
  void writeDateTable(KeyFileWriter& w, QTableWidget* grid);
  void readShape(TextFile& f);
  QString shapeValue() const;

  // The points of the aquifer graph.
  TXYData XYData;
};

}  // namespace vadogui
