#pragma once
#include <QString>

class QPrinter;
class QWidget;

namespace vadogui {

// Every message box and file dialog of the program goes through the one
// Dialogs object in use, so that tests can answer them.
enum class BoxKind { Information, Error, Confirmation };
enum class BoxButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class Answer { Ok, Yes, No, Cancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A message box of the given kind with the given buttons; the answer.
  virtual Answer message(QWidget* parent, BoxKind kind, const QString& text, BoxButtons buttons) = 0;
  // An open dialog with a filter in the form "Key Files (*.key)|*.key" (pairs
  // of caption and pattern separated by "|"); the chosen name, empty when
  // cancelled. The title, when not empty, is the dialog's caption.
  virtual QString openFileName(QWidget* parent, const QString& filter, const QString& initialName,
                               const QString& title = QString()) = 0;
  // A save dialog; defaultExtension (without ".") is appended to a name typed
  // without one, when not empty.
  virtual QString saveFileName(QWidget* parent, const QString& filter, const QString& initialName,
                               const QString& defaultExtension, const QString& title = QString()) = 0;
  // The print dialog for printer: true when the user chose to print; the
  // printer then holds the choice (a printer, or a file to print to).
  virtual bool printDialog(QWidget* parent, QPrinter& printer) = 0;
};

// The Dialogs object in use: the one set last, else the Qt one.
Dialogs& dialogs();
// Installs d (not owned); nullptr returns to the Qt dialogs.
void setDialogs(Dialogs* d);

// The usual boxes.
inline void informationBox(QWidget* parent, const QString& text) {
  dialogs().message(parent, BoxKind::Information, text, BoxButtons::Ok);
}
inline void errorBox(QWidget* parent, const QString& text) {
  dialogs().message(parent, BoxKind::Error, text, BoxButtons::Ok);
}
// A confirmation box with Yes and No: true on Yes.
inline bool confirmBox(QWidget* parent, const QString& text) {
  return dialogs().message(parent, BoxKind::Confirmation, text, BoxButtons::YesNo) == Answer::Yes;
}

// The filter of the dialogs ("Text|*.a;*.b|All|*.*") in Qt's form
// ("Text (*.a *.b);;All (*.*)").
QString qtFilter(const QString& filter);

}  // namespace vadogui
