#include "runcontrol/timer.h"
#include "runcontrol/vado.h"

namespace vado {

namespace {

// The crop model that the calendar names for the current position; any other
// type calls none.
void CROP(Modules& m, int task, VadoState& s) {
  switch (s.cropcal.CROPTYPE[s.clock.IRUN][s.cropcal.ICROP]) {
    case 1:
      m.CROPS(task, s);
      break;
    case 2:
      m.CROPD(task, s);
      break;
    case 3:
      m.GRASS(task, s);
      break;
    default:
      break;
  }
}

// One day: crop start or bare soil, irrigation, weather, the soil's time
// steps, crop rates, the end of the day.
void DAY(Modules& m, VadoState& s, Timer& timer) {
  CLOCK& c = s.clock;
  CROPCAL& cal = s.cropcal;
  CROPSOIL& crop = s.cropsoil;
  const bool full = c.IPASS == 2;

  if (cal.FLCROPINIT == 0 && cal.CROPSTAT == 2) {
    cal.FLCROPINIT = 1;
    CROP(m, TASKINIT, s);
    crop.RDNEG = -crop.RD;
    if (full) m.IRRIG(TASKRATE, s);
  } else if (cal.CROPSTAT == 1) {
    m.NOCROP(s);
  }

  if (full && (s.irrday.FLFIXIRG != 0 || s.irrday.FLSCHED != 0)) {
    m.IRRIG(TASKDAY, s);
  } else {
    s.irrday.GIRD = 0;
    s.irrday.ISUAS = 0;
  }

  m.METEO(s);

  // The day's transpiration starts from nothing: the soil adds the uptake of
  // the day's steps, the potential pass sets it to the potential. Nothing of
  // the pass before (the potential pass's last PTRA) may count as today's.
  crop.TRA = 0;
  c.FLDAYSTART = 1;
  while (c.FLDAYEND == 0) {
    if (full) m.SOIL(TASKRATE, s);
    timer.TIMER(TASKRATE, s);
  }

  if (cal.CROPSTAT == 2) {
    // The potential pass shows the crop without water stress.
    if (!full) crop.TRA = s.metday.PTRA;
    CROP(m, TASKRATE, s);
    crop.RDNEG = -crop.RD;
    // A crop that matured closes nothing; a forced end or dead leaves close
    // its irrigation scheduling.
    if (full && cal.CROPEND >= 2) m.IRRIG(TASKCLOSE, s);
  }

  if (full) m.SOIL(TASKDAY, s);
  if (full && cal.FLCROPINIT != 0) CROP(m, TASKDAY, s);
  timer.TIMER(TASKDAY, s);
}

}  // namespace

void SIMULATE(Modules& m, VadoState& s) {
  if (s.profil.SWSCAL == 1) s.runset.NRUN = s.profil.NSCALE;
  const int nrun = s.runset.NRUN;
  Timer timer;
  CLOCK& c = s.clock;
  for (int irun = 1; irun <= nrun; ++irun) {
    c.IRUN = irun;
    for (int ipass = 1; ipass <= 2; ++ipass) {
      c.IPASS = ipass;
      timer.TIMER(TASKINIT, s);
      if (ipass == 2) {
        m.SOIL(TASKINIT, s);
        m.IRRIG(TASKINIT, s);
      }
      while (c.FLRUNEND == 0) DAY(m, s, timer);
      if (ipass == 2) m.SOIL(TASKCLOSE, s);
    }
  }
}

}  // namespace vado
