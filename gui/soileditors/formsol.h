#pragma once
// The soil hydraulic editor: one .SOL file, a layer described by a table of
// water content, pressure head and conductivity or by the Mualem - Van
// Genuchten parameters, with the built-in soil series, the pedotransfer
// functions, the conversion to a table and the curve window.
#include <memory>

#include "shell/editorform.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace vadogui {

class TfrmSoilGraphs;

class TfrmSOL : public EditorForm {
  Q_OBJECT

 public:
  explicit TfrmSOL(QWidget* parent = nullptr);
  ~TfrmSOL() override;

  // MethodRadioGroup "Method of specification": 0 "Table ", 1 "Analytical
  // functions" (= SWPHYS).
  QGroupBox* MethodRadioGroup;
  QRadioButton* MethodTableRadio;
  QRadioButton* MethodAnalyticalRadio;
  int MethodIndex() const;
  // Selects the item and runs MethodRadioGroupClick.
  void SetMethodIndex(int index);

  // Page "Table".
  QTableWidget* TableStringGrid;  // grid rows 1..99, columns 0..2
  QPushButton* TableBtn;
  // Page "Analytical function".
  QGroupBox* MVGGroupBox;
  QLineEdit* CofGen1Edit;
  QLineEdit* CofGen2Edit;
  QLineEdit* CofGen3Edit;
  QLineEdit* CofGen4Edit;
  QLineEdit* CofGen5Edit;
  QLineEdit* CofGen6Edit;
  QLineEdit* CofGen8Edit;
  QPushButton* btnRendal;
  QPushButton* btnHypres;
  QPushButton* btnPedoTran;
  QPushButton* MVGBtn;
  QPushButton* btnConvert;
  // Page "Database".
  QTabWidget* tbdntbkDataBase;
  QTableWidget* strngrdRendal;
  QPushButton* btnAcceptRendal;
  QTableWidget* strngrdHypres;
  QPushButton* btnAcceptHypres;
  QGroupBox* grpbxSoilProperties;
  QGroupBox* rdgrpToporSub;
  QRadioButton* TopsoilRadio;
  QRadioButton* SubsoilRadio;
  QLineEdit* edtPC;
  QLineEdit* edtPS;
  QLineEdit* edtPO;
  QLineEdit* edtBD;
  QPushButton* btnAccept;

  // The topsoil indicator of the pedotransfer functions: 1 topsoil, 0 subsoil.
  int TopSoil = 1;

  // The curve window filled for the current method, not yet shown; throws
  // ConvertError for a parameter that is no number and CustomError "No data
  // to show" for a table of fewer than 2 filled rows.
  std::unique_ptr<TfrmSoilGraphs> CreateGraphForm();

  // Head and conductivity at a water content, parameters from the edits.
  double VGPressureHead(double theta) const;
  double VGConductivity(double theta) const;

 public slots:
  void MethodRadioGroupClick();
  void GraphBtnClick();
  // The table's exit check (also run when the focus leaves the table).
  void TableStringGridExit();
  void TabbedNoteBookChange();
  void btnRendalClick();
  void btnHypresClick();
  void btnPedoTranClick();
  void btnAcceptRendalClick();
  void btnAcceptHypresClick();
  void btnAcceptClick();
  void rdgrpToporSubClick();
  void btnConvertClick();

 protected:
  void setDefaults() override;
  void readKeys(TextFile& f) override;
  void writeFile(KeyFileWriter& w) override;
  void checkRanges() override;

 private:
  void FillRendalTable();
  void FillHypresTable();
  void MakeVGTable();
  void CheckSOLTable();
  void openDatabase(int page);
  void closeDatabase();
  void acceptSeriesRow(QTableWidget* grid, int firstValueCol);

  QButtonGroup* methodButtons_;
  QList<QLineEdit*> cofGenEdits_;
};

}  // namespace vadogui
