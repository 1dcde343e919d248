#pragma once
// The frame of the two irrigation editors, whose captions after Load and
// after Save as do not repeat the words of their untitled caption.
#include "shell/editorform.h"

namespace vadogui {

class IrrigationEditor : public EditorForm {
  Q_OBJECT

 public:
  // Load: the dialog, the missing-file box, New, then the reader; the
  // caption "<loadedKind> - " + the name without folder.
  void LoadBtnClick() override;
  // Save and Save as as in the frame, the caption after Save as being
  // "<savedKind> - " + the name without folder.
  void SaveBtnClick();
  void SaveAsBtnClick();

 protected:
  IrrigationEditor(const EditorKind& kind, const QString& loadedKind, const QString& savedKind, QWidget* parent);

 private:
  QString loadedKind_;
  QString savedKind_;
};

}  // namespace vadogui
