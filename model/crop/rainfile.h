#pragma once
#include <string>

#include "crop/metday.h"

namespace vado {

// Reads the detailed rainfall of day DAYNR from the rainfall file METFIL + "R"
// + "." + the last three characters of YEARTEXT, in the data folder PATH,
// into RAITIM, RAIINT and FLDETRAIN of `md`. The records give the rain
// accumulated since midnight; each interval's intensity is scaled by the
// day's net over gross rain (GRAI and NRAI of `md` are today's). Places not
// used hold the time 2.0, beyond the day.
void RDRAIN(const std::string& PATH, const std::string& METFIL, const std::string& YEARTEXT,
            int DAYNR, int LOGF, METDAY& md);

}  // namespace vado
