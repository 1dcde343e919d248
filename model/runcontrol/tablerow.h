#pragma once
#include <string>

#include "runcontrol/linefile.h"

namespace vado {

// Moves to the next row of a table that a reader reads itself in free format
// (rows below a keyword line). Blank lines are passed over everywhere, comment
// lines as long as no row has been read (a column header); the first comment
// line after a row ends the table. Returns true with the file standing before
// the row, false at the end of the table (its comment line consumed). The end
// of the file within a table is a read error naming `what`.
bool nextTableRow(LineFile& file, int rowsRead, const std::string& what);

}  // namespace vado
