#pragma once
// The editors' string grids on QTableWidget. The grid's row 0 is its header
// row, shown as the table's horizontal header; data rows 1, 2, ... are the
// table's rows 0, 1, ... . These helpers take grid rows (header = 0) and
// columns (Cells[col, row] order), so the editors keep the row numbers of
// their file layouts. A column that shows row numbers is an ordinary
// column 0 whose cells cannot be edited.
#include <QString>
#include <QStringList>

class QTableWidget;

namespace vadogui {

// Number of grid rows, the header row included.
int RowCount(const QTableWidget* grid);
// Sets the number of grid rows, the header row included (at least 1).
void SetRowCount(QTableWidget* grid, int rows);

// The text of a cell; row 0 gives the column's heading. Outside the grid: "".
QString Cells(const QTableWidget* grid, int col, int row);
// Sets a cell (row 0: the heading); ignored outside the grid.
void SetCells(QTableWidget* grid, int col, int row, const QString& text);

// The current cell in grid rows (1 = first data row; 0 when none).
int CurrentRow(const QTableWidget* grid);
int CurrentCol(const QTableWidget* grid);
void SetCurrentCell(QTableWidget* grid, int col, int row);

// The texts of column col from row 1 down to the first empty cell.
QStringList ColumnValues(const QTableWidget* grid, int col);

// Widens each column to show its heading whole (never narrows one) and
// gives the grid at least the width that shows every column beside its
// vertical scroll bar.
void FitColumns(QTableWidget* grid);

}  // namespace vadogui
