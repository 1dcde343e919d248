#pragma once

#include <array>

#include "crop/weatherfile.h"
#include "runcontrol/state.h"

namespace vado {

// One day's Penman-Monteith rates (mm/d) and the inputs that gave them:
// DAYNR (0 before the first), LAT, ALT, A, B, RAD, TAV, Hum, Wind, RSC, SWCF,
// CF and CROPSTAT.
struct PenmonDay {
  std::array<double, 13> inputs{};
  double ETSOIL = 0, ETDRY = 0, ETWET = 0;
};

// What the weather module keeps between its daily calls: the weather of the
// current calendar year, the day's interception, and the rates of each day
// of the year as they were computed last (the full pass asks again for the
// days of the potential pass).
struct MeteoState {
  WeatherYear year;
  double INTC = 0;  // interception of the day, cm
  Arr<PenmonDay, 366> penmon;
};

// Interception of gross rain GRAI and gross irrigation GIRD (cm) by a canopy
// of leaf area LAI with interception coefficient COFAB (mm), after Von
// Hoyningen-Hune and Braden. Sprinkled irrigation (ISUAS 0) is intercepted
// with the rain, surface irrigation (ISUAS 1) is not. Gives the interception
// INTC (cm) and the net rain NRAI and net irrigation NIRD (cm).
void INTERCEPTION(double GRAI, double GIRD, int ISUAS, double LAI, double COFAB, double& INTC,
                  double& NRAI, double& NIRD);

// The daily weather module: reads the weather file of a new calendar year,
// takes today's weather, checks that what the day needs is present, and
// fills METDAY (radiation, temperatures, net rain and irrigation, the
// potential rates, the detailed rainfall of the full pass and the rain flux
// of the first step). On days with detailed rainfall it may shorten the first
// step (DT, FLRAINSTEP); it clears FLNEWYEAR.
void METEO(VadoState& s, MeteoState& m);

}  // namespace vado
