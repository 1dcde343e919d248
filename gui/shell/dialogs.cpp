/*
 * Supplies the Qt implementation of the message, file and print dialogs, and the switch that lets
 * another object take its place. Callers reach the implementation through dialogs(), which looks
 * up the current choice at each call. The file dialogs pass their filter through qtFilter first,
 * so callers keep to the form with "|" separators.
 */
#include "shell/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QStringList>

namespace vadogui {
namespace {

class QtDialogs final : public Dialogs {
 public:
  Answer message(QWidget* parent, BoxKind kind, const QString& text, BoxButtons buttons) override {
    // Ok stands for BoxButtons::Ok; each of the other sets replaces it as a whole.
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    if (buttons == BoxButtons::YesNo) shown = QMessageBox::Yes | QMessageBox::No;
    if (buttons == BoxButtons::YesNoCancel) shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    if (buttons == BoxButtons::OkCancel) shown = QMessageBox::Ok | QMessageBox::Cancel;
    QMessageBox::Icon icon = QMessageBox::Information;
    if (kind == BoxKind::Error) icon = QMessageBox::Critical;
    if (kind == BoxKind::Confirmation) icon = QMessageBox::Question;
    QMessageBox box(icon, QStringLiteral("VadoGui"), text, shown, parent);
    switch (box.exec()) {
      case QMessageBox::Ok: return Answer::Ok;
      case QMessageBox::Yes: return Answer::Yes;
      case QMessageBox::No: return Answer::No;
      case QMessageBox::Cancel: return Answer::Cancel;
      // A result that is none of the four buttons counts as Ok in a box with Ok alone and as
      // Cancel elsewhere, even in a Yes/No box, so confirmBox takes it for a refusal.
      default: return buttons == BoxButtons::Ok ? Answer::Ok : Answer::Cancel;
    }
  }

  QString openFileName(QWidget* parent, const QString& filter, const QString& initialName,
                       const QString& title) override {
    return QFileDialog::getOpenFileName(parent, title, initialName, qtFilter(filter));
  }

  QString saveFileName(QWidget* parent, const QString& filter, const QString& initialName,
                       const QString& defaultExtension, const QString& title) override {
    // A dialog object is used because Qt's static save function takes no default suffix.
    QFileDialog dialog(parent, title, initialName, qtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!defaultExtension.isEmpty()) dialog.setDefaultSuffix(defaultExtension);
    if (!initialName.isEmpty()) dialog.selectFile(initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
  }

  bool printDialog(QWidget* parent, QPrinter& printer) override {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
  }
};

QtDialogs qtDialogs;
// Borrowed, never deleted here: whoever installs an object must keep it alive until another one or
// nullptr is set.
Dialogs* current = nullptr;

}  // namespace

Dialogs& dialogs() { return current ? *current : qtDialogs; }

void setDialogs(Dialogs* d) { current = d; }

QString qtFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  // Parts are taken in pairs, and a last caption without a pattern is dropped: "Text|*.a|All"
  // gives "Text (*.a)". An empty filter has a single part and gives an empty string.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    // Filters may carry blanks around their parts ("DRE files (*.DRE) | *.DRE").
    QString patterns = parts[i + 1].trimmed();
    // Qt separates the patterns within parentheses by blanks, not semicolons.
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString caption = parts[i].trimmed();
    const QString shown = QStringLiteral("(") + patterns + QLatin1Char(')');
    // Captions often show their patterns already ("Key Files (*.key)").
    out << (caption.endsWith(shown) ? caption : caption + QLatin1Char(' ') + shown);
  }
  return out.join(QStringLiteral(";;"));
}

}  // namespace vadogui
