#pragma once

#include "crop/weatherfile.h"
#include "runcontrol/state.h"

namespace vado {

// What the weather module keeps between its daily calls: the weather of the
// current calendar year and the day's interception.
struct MeteoState {
  WeatherYear year;
  double INTC = 0;  // interception of the day, cm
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
