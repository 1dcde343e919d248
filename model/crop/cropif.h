#pragma once
#include <array>
#include <string>

#include "runcontrol/dates.h"
#include "runcontrol/state.h"

namespace vado {

// The contract that the simple crop, the detailed crop and grass share with
// the rest of the model: the crop end code and the crop output file.

// The crop end code of a day of task 2. The tests run in a fixed order and
// the later one wins: maturity (1), the forced end date of the calendar (2),
// dead leaves (3). 0 when none holds: the crop grows on.
int cropEndCode(bool mature, const DAYDATE& endcrop, int DAYNR, int IYEAR, bool leavesDead = false);

// The three layouts of the crop output file, one per crop model.
enum class CropLayout { Detailed, Grass, Simple };

// The crop values of one record of the crop output file; the record begins
// with today's date, the time T (rounded, as DAY) and DAYCRP (as ID). Each
// layout prints the fields it has.
struct CropRecord {
  double DVS = 0;            // detailed and simple
  double LAI = 0;
  double CF = 0;             // crop factor or crop height (cm); detailed and simple
  double RD = 0;             // cm, printed rounded
  double CRT0 = 0;           // CRT0 (detailed, grass) or CRT (simple)
  double CRT1 = 0;           // CRT1 (detailed) or RELY (simple)
  // Dry weights in kg/ha, printed rounded: CPWDM, CWDM, CPWSO, CWSO
  // (detailed) or PSTDM, STDM, PHADM, HADM (grass).
  std::array<double, 4> WEIGHT{};
};

// The crop output file of the crop in hand, as a crop model keeps it.
struct CropOutFile {
  int unit = 0;
  int open = 0;      // 1 while the file of the current crop is open
  std::string line;  // record buffer, reused from record to record
};

// Task 1 of a crop model: the next record of this crop opens a new file. A
// file still open from a crop that a run end cut off is closed first.
void startCropOutput(CropOutFile& f);

// Task 3 of a crop model, in the full pass: when an output time is due or the
// crop has ended, opens the file of the crop position at its first record
// (OUTFIL + ".CR" + the position digit, in PATH, with its three header lines),
// writes the record, and closes the file after the crop's last record.
void CROPOUTPUT(CropOutFile& f, CropLayout layout, const VadoState& s, const CropRecord& r);

}  // namespace vado
