#pragma once
#include <string>
#include <string_view>

#include "runcontrol/freeformat.h"
#include "runcontrol/linefile.h"

namespace vado {

// Moves to the next row of a table that a reader reads itself in free format
// (rows below a keyword line). Blank lines are passed over everywhere, comment
// lines as long as no row has been read (a column header); the first comment
// line after a row ends the table. Returns true with the file standing before
// the row, false at the end of the table (its comment line consumed). The end
// of the file within a table is a read error naming `what`.
bool nextTableRow(LineFile& file, int rowsRead, const std::string& what);

// Refuses (refuseInput) the table row `record` of the file `filnam` when it
// holds fewer than `need` values: a list-directed read would take the missing
// ones from the lines below it. `row` names the row ("row 2 of the weir
// table").
void checkRowLength(std::string_view record, int need, int logf, const std::string& filnam,
                    const std::string& row);

// The record of the row that nextTableRow found, consumed, once checkRowLength
// has passed it; rowValues reads its values from that line alone (`what`
// names them in a read error).
const std::string& tableRecord(LineFile& file, int need, int logf, const std::string& filnam,
                               const std::string& row);
ListReader rowValues(LineFile& file, int need, int logf, const std::string& filnam,
                     const std::string& row, const std::string& what);

}  // namespace vado
