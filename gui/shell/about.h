#pragma once
// The about box: the windowed program and the model, with the model's
// history and the notes of this version from files beside the program.
#include <QDialog>
#include <QString>

class QEvent;
class QTabWidget;
class QTextBrowser;

namespace vadogui {

class TAboutF1 : public QDialog {
  Q_OBJECT

 public:
  // programFolder: where MAINHIST.RTF and MAINVRSN.RTF lie (with its
  // trailing separator); empty for the program's own folder.
  explicit TAboutF1(QWidget* parent = nullptr, const QString& programFolder = QString());

  // Each time the box becomes the active window: the first page, and the
  // two files loaded where they exist.
  void FormActivate();

  QTabWidget* PageControl1;
  QTabWidget* PageControl2;
  QTextBrowser* RichEditHist;
  QTextBrowser* RichEditVersion;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QString programFolder_;
};

}  // namespace vadogui
