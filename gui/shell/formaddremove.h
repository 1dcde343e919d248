#pragma once
// The editor of the user-program list: the programs of the Run menu with
// their menu captions.
#include <QDialog>
#include <QString>

class QPushButton;
class QTabWidget;
class QTableWidget;
class QTextBrowser;

namespace vadogui {

class TfrmAddRemove : public QDialog {
  Q_OBJECT

 public:
  // programFolder: the folder of VadoGui.plg (with its trailing separator).
  // When the parent is the main window, its Run menu is rebuilt from the
  // list on disk as the editor is freed.
  explicit TfrmAddRemove(const QString& programFolder, QWidget* parent = nullptr);
  ~TfrmAddRemove() override;

  void FormCreate();
  void btnBrowseClick();
  void btnRemoveClick();
  void btnSaveClick();
  void FormDestroy();

  // Grid rows (row 0 = the headings) of the list.
  static constexpr int ListRows = 10;

  QTabWidget* AddRemoveNotebook;
  QTableWidget* strngrdAddRemove;
  QPushButton* btnBrowse;
  QPushButton* btnRemove;
  QPushButton* btnSave;
  QTextBrowser* AvailableRichEdit;

 private:
  QString programFolder_;
};

}  // namespace vadogui
