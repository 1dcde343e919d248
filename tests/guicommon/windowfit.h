#pragma once
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QSpinBox>
#include <QString>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>
#include <string>

#include "guicommon/scripteddialogs.h"
#include "shell/editorform.h"

namespace vadogui::test {

// Shows a new editor of type Form: it opens within a screen of 1280 x 800
// (title bar and task bar left room), every grid heading and spin edit is
// whole; after load (a file, a choice) and on every page of its notebooks
// the window keeps its size.
template <class Form>
void ExpectWindowFitsAndKeepsItsSize(const std::function<void(Form&)>& load) {
  ScriptedDialogs d;
  Form form;
  form.show();
  QCoreApplication::processEvents();
  const QSize size = form.size();
  EXPECT_LE(size.width(), 1280 - 20);
  EXPECT_LE(size.height(), 800 - 80);
  EXPECT_GE(size.height(), form.minimumSizeHint().height());
  for (QTableWidget* grid : form.template findChildren<QTableWidget*>())
    for (int col = 0; col < grid->columnCount(); ++col)
      EXPECT_GE(grid->horizontalHeader()->sectionSize(col), grid->horizontalHeader()->sectionSizeHint(col))
          << grid->objectName().toStdString() << " column " << col;
  auto spinsWhole = [&] {
    for (QSpinBox* spin : form.template findChildren<QSpinBox*>()) {
      if (spin->isVisible()) {
        EXPECT_EQ(spin->width(), spin->sizeHint().width()) << spin->objectName().toStdString();
      }
    }
  };
  spinsWhole();
  load(form);
  for (QTabWidget* tabs : form.template findChildren<QTabWidget*>()) {
    for (int page = 0; page < tabs->count(); ++page) {
      tabs->setCurrentIndex(page);
      QCoreApplication::processEvents();
      EXPECT_EQ(form.size(), size) << tabs->objectName().toStdString() << " page " << page;
      spinsWhole();
    }
  }
}

// The number of whole rows a grid shows.
inline int ShownRows(const QTableWidget* grid) {
  return grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
}

}  // namespace vadogui::test
