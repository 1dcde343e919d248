/*
 * Lets callers count the header as row 0 by shifting row numbers by one between the grid and the
 * QTableWidget. Cells and SetCells check the bounds against RowCount and turn row 0 into the
 * horizontal header item, so code built on them, such as ColumnValues, needs no checks of its own.
 */
#include "shell/stringgrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

namespace vadogui {

int RowCount(const QTableWidget* grid) { return grid->rowCount() + 1; }

void SetRowCount(QTableWidget* grid, int rows) { grid->setRowCount(std::max(rows, 1) - 1); }

QString Cells(const QTableWidget* grid, int col, int row) {
  if (col < 0 || col >= grid->columnCount() || row < 0 || row >= RowCount(grid)) return QString();
  const QTableWidgetItem* item = row == 0 ? grid->horizontalHeaderItem(col) : grid->item(row - 1, col);
  // A cell that was never filled has no item and reads as empty.
  return item ? item->text() : QString();
}

void SetCells(QTableWidget* grid, int col, int row, const QString& text) {
  if (col < 0 || col >= grid->columnCount() || row < 0 || row >= RowCount(grid)) return;
  if (row == 0) {
    grid->setHorizontalHeaderItem(col, new QTableWidgetItem(text));
    return;
  }
  // An existing item is changed in place and so keeps its flags and alignment. Empty text creates
  // no item where there was none.
  if (QTableWidgetItem* item = grid->item(row - 1, col)) {
    item->setText(text);
    return;
  }
  if (!text.isEmpty()) grid->setItem(row - 1, col, new QTableWidgetItem(text));
}

int CurrentRow(const QTableWidget* grid) { return grid->currentRow() + 1; }

int CurrentCol(const QTableWidget* grid) { return grid->currentColumn(); }

void SetCurrentCell(QTableWidget* grid, int col, int row) { grid->setCurrentCell(row - 1, col); }

QStringList ColumnValues(const QTableWidget* grid, int col) {
  QStringList values;
  for (int row = 1; row < RowCount(grid); ++row) {
    const QString text = Cells(grid, col, row);
    if (text.isEmpty()) break;
    values << text;
  }
  return values;
}

void FitColumns(QTableWidget* grid) {
  QHeaderView* header = grid->horizontalHeader();
  int width = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
  if (!grid->verticalHeader()->isHidden()) width += grid->verticalHeader()->sizeHint().width();
  for (int col = 0; col < grid->columnCount(); ++col) {
    // The width is summed after the resize, so it counts the widened columns.
    header->resizeSection(col, std::max(header->sectionSize(col), header->sectionSizeHint(col)));
    width += header->sectionSize(col);
  }
  grid->setMinimumWidth(std::max(grid->minimumWidth(), width));
}

}  // namespace vadogui
