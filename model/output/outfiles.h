#pragma once

#include <string>

namespace vado {

// The per-run output files: for each its file unit and whether it has been
// opened in the current run (0 = not yet). The soil module keeps one set
// between calls, clears the flags at every run's initialisation and closes the
// opened files at the end of the run; each writer opens its file and writes
// the header when it finds its flag 0.
struct OUTFILES {
  int UNWBA = 0, FLWBA = 0;  // cumulative water balance .WBA
  int UNINC = 0, FLINC = 0;  // water balance increments .INC
  int UNTEP = 0, FLTEP = 0;  // soil temperatures .TEP
  int UNVAP = 0, FLVAP = 0;  // profiles .VAP
  int UNSBA = 0, FLSBA = 0;  // solute balance .SBA
  std::string row;           // the record being written: the daily rows reuse its room
};

// Closes a per-run file at the end of its run and clears its flag. A file that
// was not opened in this run is left alone: its unit is the one of an earlier
// run and may by now belong to another file.
void closeRunFile(int unit, int& flag);

}  // namespace vado
