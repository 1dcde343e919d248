/*
 * Builds the push buttons, labelled edits and check boxes of the forms, each as a child of the
 * given parent, which deletes it; the returned pointers do not own.
 */
#include "shell/widgets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vadogui {

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  if (!hint.isEmpty()) b->setToolTip(hint);
  b->setAutoDefault(false);
  return b;
}

QLineEdit* makeEdit(QWidget* parent, QFormLayout* form, const char* name, const QString& label, const QString& hint,
                    QLabel** labelWidget) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setToolTip(hint);
  // The label is made here, not by an addRow that takes text, so that its pointer can be handed
  // out.
  auto* l = new QLabel(label, parent);
  form->addRow(l, e);
  if (labelWidget) *labelWidget = l;
  return e;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(QLatin1String(name));
  return c;
}

}  // namespace vadogui
