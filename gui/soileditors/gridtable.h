#pragma once
// Reading a table of an input file into a string grid, as every editor
// reads its tables: blank and comment lines are skipped up to the first
// row, each row is split into its words (the interactive splitter, with
// name in its question), blank lines between rows are skipped, and the
// first comment line (or the end of the file) ends the table.
#include <QString>

class QTableWidget;

namespace vadogui {

class TextFile;

// Rows go into grid rows 1, 2, ..., their words into columns firstCol ..
// firstCol + columns - 1. A table longer than the grid throws CustomError
// name + ": more than N rows" once it is read, so that no row of the file is
// dropped unseen.
void ReadGridTable(TextFile& f, const QString& name, int columns, QTableWidget* grid, int firstCol);

}  // namespace vadogui
