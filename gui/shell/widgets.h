#pragma once
// Controls of the forms, made with the component's name as their objectName,
// so that each can be found by it.
#include <QString>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vadogui {

// A push button with its hint; it never acts as the dialog's default button,
// so Return in an edit presses nothing.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint = QString());
// An edit with its hint, added to `form` as a row with its label; the label
// is handed out through `labelWidget` when the form shows or hides it.
QLineEdit* makeEdit(QWidget* parent, QFormLayout* form, const char* name, const QString& label, const QString& hint,
                    QLabel** labelWidget = nullptr);
QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption);

}  // namespace vadogui
