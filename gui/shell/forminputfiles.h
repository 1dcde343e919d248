#pragma once
// The input-file check: lists every input file that a run of a chosen key
// file needs and ticks those that exist.
#include <QDialog>
#include <QSet>
#include <QString>
#include <memory>

#include "shell/keyobject.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace vadogui {

class TfrmInputFiles : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmInputFiles(QWidget* parent = nullptr);
  ~TfrmInputFiles() override;

  // Start state: edit and list empty, Accept disabled on a red panel.
  void FormActivate();
  void edtKeyFileChange();
  void btnKeyBrowseClick();
  void btnAcceptClick();

  // The summary of the key file read last (none before a check, or after a
  // key file that could not be read).
  const TKeyObject* keyObject() const { return KeyObject.get(); }

 private:
  void listInputFiles();
  void addEntry(const QString& name, const QString& extension);

  QLineEdit* edtKeyFile;
  QPushButton* btnKeyBrowse;
  QWidget* pnlAccept;
  QPushButton* btnAccept;
  QListWidget* ChcklstbxInputFiles;
  std::unique_ptr<TKeyObject> KeyObject;
  QSet<QString> listed;  // the entries of the list, for the test of a repeat
};

}  // namespace vadogui
