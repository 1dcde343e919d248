#include "crop/meteo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "crop/penmon.h"
#include "crop/rainfile.h"
#include "runcontrol/dates.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/precision.h"
#include "runcontrol/stop.h"
#include "runcontrol/tables.h"
#include "runcontrol/units.h"

namespace vado {

namespace {

constexpr int BARESOIL = 1;
constexpr int SIMPLECROP = 1, DETAILEDCROP = 2, GRASSCROP = 3;
constexpr double PTRAMIN = 0.000000001;  // mm/d: transpiration never quite stops

bool missing(double v) { return v < MISSING; }

// Today's weather as the file gives it.
struct Today {
  double Rad, TMin, TMax, Hum, Wind, Rain, ETref;
};

// Stops the run, after a log line that begins with the date.
[[noreturn]] void inputError(int logf, int day, int month, int year, const std::string& logText,
                             const std::string& what) {
  writeLine(logf, fmtI(day, 2) + "/" + fmtI(month, 2, 2) + "/" + fmtI(year, 4) + logText);
  STOP("METEO input error - " + what);
}

// The values that today's calculations need, tested in a fixed order: only
// the first that fails reports.
void checkToday(const VadoState& s, const Today& w, int croptype, int day, int month) {
  const int logf = s.outset.LOGF;
  const int year = s.clock.IYEAR;
  const int SWETR = s.runset.SWETR;
  const int CROPSTAT = s.cropcal.CROPSTAT;
  auto fail = [&](const std::string& logText, const std::string& what) {
    inputError(logf, day, month, year, logText, what);
  };
  if (missing(w.Rain)) fail(" - RAI missing", "RAI missing");
  if (SWETR == 0 || missing(w.ETref)) {
    if (missing(w.Wind) || missing(w.Hum) || missing(w.TMax) || missing(w.TMin) || missing(w.Rad)) {
      fail(std::string(" - RAD,TMN,TMX,HUM ") + " or WIN missing", "RAD,TMN,TMX,HUM or WIN missing");
    }
  }
  // Temperatures drive numerical heat flow and every crop except a simple
  // crop of fixed cycle length.
  const bool needTemperature =
      (s.clock.IPASS == 2 && s.SWSHF == 2) ||
      (CROPSTAT == 2 && !(croptype == SIMPLECROP && s.cropsoil.IDEV == 1));
  if (needTemperature && (missing(w.TMin) || missing(w.TMax))) {
    fail("- TMN or TMX missing", "TMN or TMX missing");
  }
  // Radiation above 99999 is the file's other mark of a missing value: a
  // crop must not grow on it.
  if (CROPSTAT == 2 && (croptype == DETAILEDCROP || croptype == GRASSCROP) &&
      (missing(w.Rad) || w.Rad > 99999.0)) {
    fail(" - RAD missing", "RAD missing");
  }
  if (SWETR == 1 && w.ETref < -0.00001) fail("- ETRef missing", "ETRef missing");
  if (SWETR == 0 && w.Rad > 99999.0) fail("- RAD missing", "RAD missing");
}

// Mean minimum temperature of the last seven days up to today (fewer at the
// start of the file), over the days whose minimum is present; missing when
// none is.
double meanMinimum(const WeatherYear& y, int daynr) {
  const int n = std::min(daynr - y.FIRSTD + 1, 7);
  double sum = 0.0;
  int count = 0;
  for (int d = daynr - n + 1; d <= daynr; ++d) {
    if (missing(y.TMin[d])) continue;
    sum += y.TMin[d];
    ++count;
  }
  return count > 0 ? sum / count : y.TMin[daynr];
}

}  // namespace

void INTERCEPTION(double GRAI, double GIRD, int ISUAS, double LAI, double COFAB, double& INTC,
                  double& NRAI, double& NIRD) {
  NRAI = GRAI;
  NIRD = GIRD;
  if (LAI < 0.001) {
    INTC = 0.0;
    return;
  }
  const bool sprinkled = ISUAS == 0;
  const double P = GRAI * 10.0 + (sprinkled ? GIRD * 10.0 : 0.0);  // mm
  const double cover = std::min(LAI / 3.0, 1.0);
  INTC = COFAB > 0.000001 ? COFAB * LAI * (1.0 - 1.0 / (1.0 + cover * P / (COFAB * LAI))) / 10.0 : 0.0;
  // A trace of interception leaves the water as it is but still wets the
  // canopy for the split of the demand.
  if (INTC < 0.001) return;
  if (sprinkled) {
    NRAI = GRAI - GRAI / (GRAI + GIRD) * INTC;
    NIRD = GIRD - GIRD / (GRAI + GIRD) * INTC;
  } else {
    NRAI = GRAI - INTC;
  }
}

void METEO(VadoState& s, MeteoState& m) {
  CLOCK& clock = s.clock;
  const RUNSET& run = s.runset;
  const CROPSOIL& crop = s.cropsoil;
  METDAY& md = s.metday;
  const int logf = s.outset.LOGF;
  const int CROPSTAT = s.cropcal.CROPSTAT;
  const int croptype = s.cropcal.CROPTYPE[clock.IRUN][s.cropcal.ICROP];

  if (clock.FLNEWYEAR != 0) {
    RDMETEO(run.PATH, run.METFIL, clock.IYEAR, logf, m.year);
    clock.FLNEWYEAR = 0;
  }

  const int daynr = clock.DAYNR;
  int month = 0, day = 0;
  NRTODA(clock.IYEAR, daynr, month, day);
  if (daynr < m.year.FIRSTD || daynr > m.year.LASTD) STOP("METEO - no meteo data for today available");
  const WeatherYear& y = m.year;
  const Today w{y.Rad[daynr], y.TMin[daynr], y.TMax[daynr], y.Hum[daynr],
                y.Wind[daynr], y.Rain[daynr], y.ETref[daynr]};
  md.TMNR = meanMinimum(y, daynr);
  checkToday(s, w, croptype, day, month);

  md.RAD = w.Rad * 1000.0;
  md.TAV = (w.TMin + w.TMax) / 2.0;
  md.TAVD = (w.TMax + md.TAV) / 2.0;
  md.GRAI = w.Rain / 10.0;

  INTERCEPTION(md.GRAI, s.irrday.GIRD, s.irrday.ISUAS, crop.LAI, crop.COFAB, m.INTC, md.NRAI,
               md.NIRD);

  // Angstrom coefficients of the station's distance from the equator: the
  // same on both hemispheres (south of about 21 S the slope would turn
  // negative and count clear days as overcast).
  const double A = 0.4885 - sp(0.0052) * std::fabs(run.LAT);
  const double B = 0.1563 + sp(0.0074) * std::fabs(run.LAT);

  // Potential rates, mm/d.
  double ETSOIL = 0.0, ETDRY = 0.0, ETWET = 0.0;
  const int SWCFBS = s.profil.SWCFBS;
  const double CFBS = s.profil.CFBS;
  if (run.SWETR == 1) {
    ETSOIL = w.ETref;
    if (CROPSTAT == 2) {
      ETDRY = ETWET = crop.SWCF == 1 ? w.ETref * crop.CF : w.ETref;
    }
    if (SWCFBS == 1) ETSOIL = w.ETref * CFBS;
  } else {
    // The full pass asks for the rates of the potential pass's days again;
    // where every input is the same bit for bit (always on bare soil) it
    // takes them as they were computed.
    const std::array<double, 13> inputs = {
        static_cast<double>(daynr), run.LAT, run.ALT, A, B, md.RAD, md.TAV, w.Hum, w.Wind, crop.RSC,
        static_cast<double>(crop.SWCF), crop.CF, static_cast<double>(CROPSTAT)};
    PenmonDay& kept = m.penmon[daynr];
    if (std::memcmp(kept.inputs.data(), inputs.data(), sizeof inputs) != 0) {
      PENMON(daynr, run.LAT, run.ALT, A, B, 0.15, 0.23, md.RAD, md.TAV, w.Hum, w.Wind, crop.RSC,
             kept.ETSOIL, kept.ETDRY, kept.ETWET, crop.SWCF, crop.CF, CROPSTAT);
      kept.inputs = inputs;
    }
    ETSOIL = kept.ETSOIL;
    ETDRY = kept.ETDRY;
    ETWET = kept.ETWET;
    if (CROPSTAT == BARESOIL) {
      ETDRY = ETWET = 0.0;
      if (SWCFBS == 1) ETSOIL *= CFBS;
    } else {
      if (crop.SWCF == 1) {
        ETDRY *= crop.CF;
        ETWET *= crop.CF;
      }
      // Under a crop the soil's demand follows the dry canopy's rate.
      if (SWCFBS == 1) ETSOIL = ETDRY * CFBS;
    }
  }

  // Split of the demand over the wet canopy, the dry canopy and the soil.
  md.ATMDEM = ETDRY / 10.0;
  const double WFRAC = ETWET < 0.0001 ? 0.0 : LIMIT(0.0, 1.0, m.INTC * 10.0 / ETWET);
  if (crop.SWGC == 2 && CROPSTAT == 2 && croptype == SIMPLECROP) {
    md.PEVA = (1.0 - WFRAC) * (1.0 - crop.SCF) * ETSOIL / 10.0;
    md.PTRA = std::max((1.0 - WFRAC) * crop.SCF * ETDRY, PTRAMIN) / 10.0;
  } else {
    md.PEVA = std::max(0.0, std::exp(-crop.KDIF * crop.KDIR * crop.LAI) * ETSOIL) / 10.0;
    md.PTRA = std::max((1.0 - WFRAC) * ETDRY - 10.0 * md.PEVA, PTRAMIN) / 10.0;
  }

  md.FLDETRAIN = 0;
  if (run.SWRAI == 1 && clock.IPASS == 2) {
    RDRAIN(run.PATH, run.METFIL, y.YEARTEXT, daynr, logf, md);
  }

  // Rain flux of the first step. With detailed rainfall the first step ends
  // where the second interval begins, dry first interval or not, so that the
  // clock takes each interval's intensity from its start on.
  md.RAIFLX = md.FLDETRAIN == 1 ? md.RAIINT[1] : md.NRAI;
  if (md.FLDETRAIN == 1) {
    const double end = std::trunc(clock.T) + md.RAITIM[2];
    if (end - 0.0001 < clock.T + clock.DT) {
      clock.DT = end - clock.T;
      clock.FLRAINSTEP = 1;
    }
  }
}

}  // namespace vado
