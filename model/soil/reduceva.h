#pragma once

namespace vado {

// What the soil evaporation reduction remembers from day to day, for the
// whole simulation; reset only by significant rain or a simulation's first day.
struct EVASTATE {
  double TSIG = 0;   // days since the last significant rain (SWREDU 1)
  double SEPOT = 0;  // cumulative potential evaporation excess over rain and irrigation, cm (SWREDU 2)
  double SEACT = 0;  // cumulative actual evaporation, cm (SWREDU 2)
};

// The day's actual soil evaporation rate (cm/d) from the potential one PEVA,
// by method SWREDU: 0 none, 1 days since significant rain (COFRED in
// cm/d^1/2), 2 cumulative sums (COFRED in cm^1/2). NRAI + NIRD above RSIGNI
// counts as significant rain (cm). Called once a day, at its first step.
double REDUCEVA(int SWREDU, double COFRED, double RSIGNI, double PEVA, double NRAI, double NIRD,
                int DAYNR, int DAYSTA, int IRUN, int FLCONT, EVASTATE& eva);

}  // namespace vado
