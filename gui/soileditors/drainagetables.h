#pragma once
// Tables of the drainage files between the file and the grids.
#include <QString>
#include <QStringList>
#include <functional>

class QTableWidget;

namespace vadogui {

class TextFile;

// Reads the rows of a table: blank and comment lines before it skipped, then
// rows, each split by ExtDatI (name, columns words; 0 = any number) and
// handed to store with its number (1, 2, ...); blank lines between rows are
// skipped and the first comment line (consumed) or the end of the file ends
// the table. A keyed line ("label = ...") where the first row should stand
// means the table has no rows: the file is left positioned on that line so
// that the key is read next. Returns the number of rows.
int ReadRows(TextFile& f, const QString& name, int columns,
             const std::function<void(int row, const QStringList& items)>& store);

// ReadRows into columns 0, 1, ... of grid rows 1, 2, ... . A table longer
// than the grid fills the grid and throws CustomError name + ": more than N
// rows", so that no row of the file is dropped unseen.
int ReadGridTable(TextFile& f, QTableWidget* grid, const QString& name, int columns);

}  // namespace vadogui
