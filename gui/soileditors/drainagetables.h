#pragma once
// Tables of the drainage files between the file and the grids.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QComboBox;
class QTableWidget;

namespace vadogui {

class KeyFileWriter;
class TextFile;

// A switch read from a file selects item value - 1 of combo; a value that
// names no item throws CustomError label + " out of range [1..N]" rather
// than leaving the combo on no item.
void SelectSwitch(QComboBox* combo, int value, const QString& label);

// One line per grid row from row 1 down to the first row whose first cell
// is empty: cell i right-aligned in widths[i] behind the text before[i].
void WriteRows(KeyFileWriter& w, const QTableWidget* grid, const std::vector<int>& widths,
               const QStringList& before);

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
