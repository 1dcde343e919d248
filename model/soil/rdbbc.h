#pragma once
#include <string>

#include "soil/bbcset.h"

namespace vado {

// Reads the bottom boundary file BBCFIL.BBC of a run from the data folder
// PATH into `bbc`: the first option switched on (SWOPT1 .. SWOPT8, in that
// order) and its settings. Dated rows count days from the run's base date
// (BDAYNR, BYEAR), which is day 1; a row whose month lies before FMAY belongs
// to the year after BYEAR. Day numbers of the sines (C2MAX, AQTAMX) are taken
// in IYEAR. Returns only on success; every failure stops the model.
void RDBBC(const std::string& BBCFIL, const std::string& PATH, int BDAYNR, int BYEAR, int IYEAR,
           int FMAY, int LOGF, BBCSET& bbc);

}  // namespace vado
