#pragma once
// The basic drainage editor: one .DRB file, lateral drainage by a table of
// drainage flux against groundwater level (method 1), by the drain formula
// of Hooghoudt or Ernst (method 2) or by up to five drainage levels with
// their resistances and, for open channels, dated channel water levels
// (method 3), with the graphs of the flux table and the channel levels.
#include <array>

#include "shell/editorform.h"
#include "shell/formviewxyinput.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace vadogui {

class TfrmDRB : public EditorForm {
  Q_OBJECT

 public:
  static constexpr int Levels = 5;
  static constexpr int FluxRows = 25;      // data rows of the flux table
  static constexpr int ChannelRows = 366;  // data rows of a channel level table

  explicit TfrmDRB(QWidget* parent = nullptr);

  // Above the notebook: item index = DRAMET - 1.
  QComboBox* MethodComboBox;
  QSpinBox* NRLEVSSpinEdit;

  // The notebook (its objectName is MethodTabbedNoteBook; TabbedNotebook of
  // the frame is the same widget).
  QTabWidget* MethodTabbedNoteBook;

  // Page "Method 1": columns 0 groundwater level, 1 flux, rows 1..25.
  QGroupBox* Method1GroupBox;
  QLineEdit* LM1Edit;
  QTableWidget* QDRStringGrid;
  QPushButton* QDRClearBtn;
  QPushButton* QDRShowButton;

  // Page "Method 2".
  QGroupBox* ProfileGroupBox;
  QComboBox* IPOSComboBox;
  QLineEdit* BASEGWEdit;
  QLineEdit* KHTOPEdit;
  QLineEdit* KHBOTEdit;
  QLineEdit* KVTOPEdit;
  QLineEdit* KVBOTEdit;
  QLineEdit* GEOFACEdit;
  QLineEdit* ZINTFEdit;
  QGroupBox* DrainGroupBox;
  QLineEdit* LM2Edit;
  QLineEdit* WETPEREdit;
  QLineEdit* ZBOTDREdit;
  QLineEdit* ENTRESEdit;

  // Page "Method 3": one page per level; index 0 is level 1. The channel
  // grids: columns 0 day, 1 month, 2 level, rows 1..366.
  QTabWidget* M3TabbedNotebook;
  struct Level {
    QGroupBox* group;
    QLineEdit* drares;
    QLineEdit* infres;
    QComboBox* swallo;
    QComboBox* swdtyp;
    QLineEdit* spacing;
    QLineEdit* zbotdr;
    QGroupBox* ditch;
    QTableWidget* grid;
    QPushButton* clear;
    QPushButton* show;
  };
  std::array<Level, Levels> Level_{};

  int Method() const;  // DRAMET, 1..3

  // The point records and settings of the two graphs, filled but not shown;
  // the Show handlers show them. Throw CustomError "No data defined." when
  // the table has no point and ConvertError for a cell that is no number.
  void FillFluxGraph(TfrmViewXYInput& graph);
  void FillChannelGraph(int level, TfrmViewXYInput& graph);

  // The range check; without failure the method's page is shown again.
  void RCheckBtnClick();

 public slots:
  void MethodComboBoxChange();
  void NRLEVSSpinEditChange();
  void IPOSComboBoxChange();
  void SWDTYPComboBoxChange(int level);
  void QDRClearBtnClick();
  void OWLClearBtnClick(int level);
  void QDRStringGridExit();
  void OWLStringGridExit(int level);
  void QDRShowButtonClick();
  void OWL1ShowButtonClick(int level);
  // The flux table check of the range check.
  void QDRStringGridRC();

 protected:
  void setDefaults() override;
  void readKeys(TextFile& f) override;
  void writeFile(KeyFileWriter& w) override;
  void checkRanges() override;

 private:
  void setMethod(int method);
  void CheckChannelLevels(QTableWidget* grid);
  void showGraph(TfrmViewXYInput& graph, TXYData& data);

  TXYData FluxData;
  TXYData ChannelData;
  std::array<QLabel*, 5> method2Labels_{};  // labels of KHBOT, KVTOP, KVBOT, GEOFAC, ZINTF
};

}  // namespace vadogui
