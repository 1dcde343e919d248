#pragma once
// Values of the heat, solute and bottom boundary files between the file
// and the controls: a real read into an edit in fixed notation, a number
// list read into a grid column, and the number lists as they are written.
#include <QString>
#include <QStringList>

class QLineEdit;
class QTableWidget;

namespace vadogui {

class KeyFileWriter;
class TextFile;

// The real of label (interactive reader) into edit, in fixed notation with
// at least digits decimals and every further one the value has, so that
// Load and Save never change a value. A value the user chose to pass over
// leaves the edit as it was (empty after New).
void ReadRealEdit(TextFile& f, const QString& label, QLineEdit* edit, int digits);

// The reals of label (interactive reader) into column col of rows 1, 2, ...
// of grid, shown as by ReadRealEdit. A list longer than the grid fills the
// grid and throws CustomError label + ": more than N values", so that no
// value of the file is dropped unseen.
void ReadValueColumn(TextFile& f, const QString& label, QTableWidget* grid, int col, int digits);

// values right-aligned in width characters, 10 to a line, then one line
// break; nothing at all for an empty list. A text that fills its field or
// is longer gets one blank in front, so that it never runs into the value
// before it and the model reads every value of the list.
void WriteValueList(KeyFileWriter& w, const QStringList& values, int width);

}  // namespace vadogui
