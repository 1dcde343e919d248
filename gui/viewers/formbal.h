#pragma once
// The balance viewer: the end-of-run report (.BAL) of one sub-run, or of two
// sub-runs of two key files side by side, as text and as bar charts of the
// water and solute balance components.
#include <QDialog>
#include <QString>
#include <memory>

#include "shell/keyobject.h"

class QCheckBox;
class QComboBox;
class QCPBars;
class QCustomPlot;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QWidget;

namespace vadogui {

class TfrmBal : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmBal(QWidget* parent = nullptr);
  ~TfrmBal() override;

  void NewBtnClick();
  void ComparecheckBoxClick();
  void KeyFileName1BrowseBtnClick();
  void KeyFileName2BrowseBtnClick();
  void KeyFileName1EditChange();
  void AcceptKeyBtnClick();
  // Releases both key summaries and closes the form.
  void ExitBtnClick();

  // The summaries of the key files chosen last (none before a choice).
  const TKeyObject* balKey(int run) const { return run == 1 ? BalKey1.get() : BalKey2.get(); }

  QWidget* Panel1;
  QPushButton* NewBtn;
  QCheckBox* ComparecheckBox;
  QPushButton* AcceptKeyBtn;
  QTabWidget* PageControl1;
  QWidget* tbshtSetUp;
  QGroupBox* KeyFileSelectionGroupBox;
  QWidget* Run1Panel;
  QLineEdit* KeyFileName1Edit;
  QPushButton* KeyFileName1BrowseBtn;
  QComboBox* ComboBox1;
  QWidget* Run2Panel;
  QLineEdit* KeyFileName2Edit;
  QPushButton* KeyFileName2BrowseBtn;
  QComboBox* ComboBox2;
  QSplitter* Splitter1;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* Memo2;
  QWidget* tbshtWAter;
  QCustomPlot* chrtWater;
  QCPBars* Series1;
  QCPBars* Series2;
  QWidget* tbshtSolutes;
  QCustomPlot* chrtSolute;
  QCPBars* Series3;
  QCPBars* Series4;

 private:
  // One run's key file choice (run 1 or 2).
  void browseKeyFile(int run);
  // Shows the report of one run; false when it ends the command.
  bool showReport(int run);

  std::unique_ptr<TKeyObject> BalKey1, BalKey2;
  QString Path1, Path2;
};

}  // namespace vadogui
