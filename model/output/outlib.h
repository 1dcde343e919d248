#pragma once
#include <string>
#include <string_view>

#include "runcontrol/units.h"

namespace vado {

// Opens the per-run output file PATH + base name (a run's OUTFIL) + extension,
// the blanks that pad both keys removed, on the first free even unit from 10
// with the key file's open status ("UNKNOWN" replaces an existing file, "NEW" stops
// when the file exists) and stores the unit.
OutFile& openRunFile(int& unit, std::string_view path, std::string_view base, std::string_view ext,
                     std::string_view status);

// The 15 columns that begin every data row: day (I3), "/", month (I2.2), "/",
// year (I4) and the clock time T rounded to whole days (I4). `marked` writes
// "*" and the day as I2, so that readers skip the row as a comment.
void putDate(std::string& out, int daynr, int iyear, double t, bool marked = false);

// The date with which putDate (unmarked) began `row`, day (I3), "/", month
// (I2.2), "/" and year (I4), again: at the end of that row (`out` is `row`)
// or in another record. Copied, since a row's date is written once.
void putDateAgain(std::string& out, const std::string& row);

// One console record under carriage control: its first character is not
// shown but sets the advance ("+" overwrites the current line, anything else
// starts a new one); an empty record is an empty line.
void screen(std::string_view record);

}  // namespace vado
