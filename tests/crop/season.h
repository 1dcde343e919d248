#pragma once
#include <functional>
#include <vector>

#include "runcontrol/modules.h"
#include "runcontrol/state.h"

// A crop model driven through one pass as the main program drives it: task 1
// on the crop's first day, then each day the weather, task 2 and, in the full
// pass, task 3, until the crop reports its end or the days run out. The
// clock's part is played here: the date, T and DAYCRP move on by one day.
namespace croptest {

// One day's weather and soil. In the potential pass TRA is PTRA.
struct Weather {
  double PTRA = 0.4;
  double TRA = 0.2;  // full pass: half the potential transpiration
  double TAV = 20, TAVD = 20, TMNR = 10;
  double RAD = 1e10;  // J/m2/d: saturating light for the canopy fixtures
  int FLOUTPUT = 0;
};

using Model = std::function<void(int task)>;

// `afterDay` is called after each day's tasks.
inline void season(vado::VadoState& s, const Model& model, const std::vector<Weather>& days,
                   const std::function<void()>& afterDay = {}) {
  vado::CLOCK& c = s.clock;
  vado::CROPCAL& cal = s.cropcal;
  cal.FLCROPINIT = 1;
  model(vado::TASKINIT);
  s.cropsoil.RDNEG = -s.cropsoil.RD;
  for (const Weather& w : days) {
    c.T = c.DAYNR;
    c.FLOUTPUT = w.FLOUTPUT;
    s.metday.PTRA = w.PTRA;
    s.metday.TAV = w.TAV;
    s.metday.TAVD = w.TAVD;
    s.metday.TMNR = w.TMNR;
    s.metday.RAD = w.RAD;
    s.cropsoil.TRA = c.IPASS == 1 ? w.PTRA : w.TRA;
    model(vado::TASKRATE);
    s.cropsoil.RDNEG = -s.cropsoil.RD;
    if (c.IPASS == 2) model(vado::TASKDAY);
    if (afterDay) afterDay();
    if (cal.CROPEND > 0) break;
    ++c.DAYNR;
    ++cal.DAYCRP;
  }
}

// The potential pass and then the full pass of one run over the same days,
// each from crop day `firstDay` on day number `dayNr`.
inline void bothPasses(vado::VadoState& s, const Model& model, const std::vector<Weather>& days,
                       int dayNr, int firstDay = 1, const std::function<void()>& afterDay = {}) {
  for (int pass = 1; pass <= 2; ++pass) {
    s.clock.IPASS = pass;
    s.clock.DAYNR = dayNr;
    s.cropcal.DAYCRP = firstDay;
    s.cropcal.CROPEND = 0;
    season(s, model, days, afterDay);
  }
}

}  // namespace croptest
