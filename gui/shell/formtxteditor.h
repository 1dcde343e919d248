#pragma once
// A plain text editor for any file, to look at and touch up input and
// output files by hand.
#include <QDialog>
#include <QString>
#include <memory>

class QAction;
class QCloseEvent;
class QMenuBar;
class QPlainTextEdit;
class QPrinter;

namespace vadogui {

class TfrmTxtEditor : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmTxtEditor(QWidget* parent = nullptr);
  ~TfrmTxtEditor() override;

  void FormActivate();
  void New1Click();
  void Open1Click();
  // False when the file could not be written (the error box has been shown).
  bool Save1Click();
  void Saveas1Click();
  void Print1Click();
  void PrinterSetup1Click();
  void Exit1Click();
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  void Delete1Click();
  void SelectAll1Click();
  void WordWrap1Click();
  void SetFont1Click();
  void Tab1Click();
  void Slash1Click();
  // Asked on every way of closing: true when the window may close.
  bool FormCloseQuery();

  // Loads the file as Open does after its dialog; false (with the error box)
  // when it cannot be read, the text and the file name then stay as they were.
  bool openFile(const QString& name);

  // The full name of the open file; empty while untitled.
  QString CurFileName;

  QMenuBar* MainMenu1;
  QPlainTextEdit* Memo1;
  QAction* WordWrap1;

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void replaceAll(QChar from);
  // Save as; false only when the chosen file could not be written.
  bool saveAs();

  // Text that was valid UTF-8 is saved as UTF-8; other text byte for byte.
  bool utf8_ = true;
  std::unique_ptr<QPrinter> PrintDialog1;  // the printer of the print and set-up dialogs
};

}  // namespace vadogui
