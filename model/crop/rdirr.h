#pragma once
#include <string>

#include "runcontrol/farray.h"

namespace vado {

// Capacities: fixed irrigations of a run, rows of a criterion table.
inline constexpr int MAIRG = 366;
inline constexpr int MASCHROW = 7;

// The fixed irrigations of a run, in the order of the file.
struct FIXIRG {
  Arr<int, MAIRG> IRGYEAR;    // year
  Arr<int, MAIRG> IRGDAYNR;   // day number within the year
  Arr<double, MAIRG> IRGDEP;  // depth, mm
  Arr<double, MAIRG> IRGCON;  // solute concentration, mg/cm3
  Arr<int, MAIRG> IRGTYPE;    // 0 sprinkling, 1 surface
  int NIRG = 0;               // number of records read
};

// The seven switches of a scheduling file: five timing criteria and two
// ways to set the depth. Each switch that is on has its table of
// (development stage, value) rows.
enum SchedSwitch { TCS1 = 1, TCS2, TCS3, TCS4, TCS5, DCS1, DCS2, NSCHEDSW = DCS2 };

struct SCHEDTAB {
  Arr<double, MASCHROW> DVS;    // development stage at which each row begins
  Arr<double, MASCHROW> VALUE;
  int N = 0;                    // number of rows read
};

// The scheduling criteria of the current crop.
struct SCHEDSET {
  int ISUAS = 0;     // kind of scheduled irrigation: 0 sprinkling, 1 surface
  double CIRRS = 0;  // solute concentration of the scheduled water, mg/cm3
  Arr<int, NSCHEDSW> SW;        // SW[TCS1] .. SW[DCS2]: 1 on, 0 off
  Arr<SCHEDTAB, NSCHEDSW> TAB;  // the table of each switch that is on
  int PHORMC = 0;    // TCS5 table holds 0 pressure heads (cm), 1 water contents
  double DCRIT = 0;  // depth at which TCS5 is tested, cm, negative below the surface
};

// Reads the fixed irrigation file IRGFIL + ".IRG" in PATH. Its records carry
// no year: a month before FMAY falls in BYEAR + 1, any other in BYEAR. A
// record is refused for a day beyond its month's length in that year, a
// depth below 0 or above 500 mm, a concentration below 0, or a kind other
// than 0 and 1.
void RDIRG(const std::string& IRGFIL, const std::string& PATH, int FMAY, int BYEAR, int LOGF,
           FIXIRG& irg);

// Reads the scheduling file CAPFIL + ".CAP" in PATH into a cleared `cap`. A
// DCS2 depth below 0, or a DCS2 depth or DCS1 amount above 500 mm, is refused.
void RDCAP(const std::string& CAPFIL, const std::string& PATH, int LOGF, SCHEDSET& cap);

}  // namespace vado
