/*
 * Replaces the load and save handling of the common editor form, so that the window caption gets
 * one wording after loading and another after saving under a new name.
 */
#include "cropeditors/irrigationeditor.h"

#include <QFileInfo>
#include <QPushButton>

#include "shell/dialogs.h"

namespace vadogui {

IrrigationEditor::IrrigationEditor(const EditorKind& kind, const QString& loadedKind, const QString& savedKind,
                                   QWidget* parent)
    : EditorForm(kind, parent), loadedKind_(loadedKind), savedKind_(savedKind) {
  // Connections from these buttons to this form are dropped first; one left in place would run its
  // handler besides the new one on each click.
  disconnect(SaveBtn, nullptr, this, nullptr);
  disconnect(SaveAsBtn, nullptr, this, nullptr);
  connect(SaveBtn, &QPushButton::clicked, this, &IrrigationEditor::SaveBtnClick);
  connect(SaveAsBtn, &QPushButton::clicked, this, &IrrigationEditor::SaveAsBtnClick);
}

void IrrigationEditor::LoadBtnClick() {
  const QString name = dialogs().openFileName(this, editorKind().openFilter, QString());
  if (name.isEmpty()) return;
  // Tested before NewBtnClick, so a missing file leaves the current data alone.
  if (!QFileInfo::exists(name)) {
    errorBox(this, editorKind().missingFileText);
    return;
  }
  NewBtnClick();
  readNamedFile(name, loadedKind_ + QStringLiteral(" - ") + QFileInfo(name).fileName());
}

// Data without a file name takes this class's Save as, and so also gets its caption.
void IrrigationEditor::SaveBtnClick() {
  if (CurFileName.isEmpty()) {
    SaveAsBtnClick();
    return;
  }
  EditorForm::SaveBtnClick();
}

void IrrigationEditor::SaveAsBtnClick() {
  const QString name =
      dialogs().saveFileName(this, editorKind().saveFilter, CurFileName, editorKind().defaultExtension);
  if (name.isEmpty()) return;
  saveFile(name);
  setWindowTitle(savedKind_ + QStringLiteral(" - ") + QFileInfo(name).fileName());
}

}  // namespace vadogui
