#pragma once
#include <string>

#include "drainage/draset.h"

namespace vado {

// Reads the basic drainage file PATH + DRFIL + ".DRB" of the run into `drb`
// and sets the number of drainage levels NRLEVS (1 unless the file gives up to
// five levels). Dated tables count from the base date (BDAYNR, BYEAR), a month
// before FMAY in the following year; the spacing of each level is read only
// when the drainage is spread over the compartments (SWDIVD 1).
void RDDRB(const std::string& DRFIL, const std::string& PATH, int BDAYNR, int BYEAR, int FMAY,
           int SWDIVD, int LOGF, DRBSET& drb, int& NRLEVS);

}  // namespace vado
