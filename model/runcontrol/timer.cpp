#include "runcontrol/timer.h"

#include <algorithm>
#include <cmath>

#include "runcontrol/calendar.h"
#include "runcontrol/console.h"
#include "runcontrol/dates.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/modules.h"
#include "runcontrol/precision.h"
#include "runcontrol/units.h"

namespace vado {

namespace {

// Step-control constants that are single-precision numbers.
const double GROWTH = sp(1.1);     // next step after an easy one with no upward surface flux
const double STRETCH = sp(1.2);    // a step this much longer would pass midnight: end the day
const double PONDFRAC = sp(0.02);  // fraction of RSRO while water stands above PONDMX

// The base date of a run starting on (daynr, iyear): 1 FMAY on or before it.
void baseDate(int fmay, CLOCK& c) {
  if (fmay == 1) {
    c.BDAYNR = 1;
    c.BYEAR = c.IYEAR;
    c.T = c.DAYNR - 1;
    return;
  }
  int month, day;
  NRTODA(c.IYEAR, c.DAYNR, month, day);
  c.BYEAR = fmay <= month ? c.IYEAR : c.IYEAR - 1;
  c.BDAYNR = DATONR(c.BYEAR, fmay, 1);
  c.T = FROMTO(c.BDAYNR, c.BYEAR, c.DAYNR, c.IYEAR);
}

// Start time (fraction of the day) of detailed-rainfall interval k; beyond
// the table's last place the day holds no further interval.
double rainTime(const METDAY& m, int k) { return k <= MAXRAIREC ? m.RAITIM[k] : 2.0; }

}  // namespace

void Timer::TIMER(int task, VadoState& s) {
  if (task == TASKINIT) {
    startPass(s);
  } else if (task == TASKRATE) {
    afterStep(s);
  } else {
    endDay(s);
  }
}

void Timer::startPass(VadoState& s) {
  CLOCK& c = s.clock;
  RUNSET& r = s.runset;
  const PROFIL& p = s.profil;
  const bool fresh = c.IRUN == 1 || r.FLCONT == 0;
  if (fresh) {
    c.DAYNR = r.SSDNR;
    c.DAYSTA = r.SSDNR;
    c.IYEAR = r.SSYEAR;
    baseDate(r.FMAY, c);
  }
  if (r.FLRDCAL != 0) {
    RDCAL(s, NCROP);
    r.FLRDCAL = 0;
  }
  IRAIREC = 1;
  MINTIME = 0;
  c.FLOUTPUT = 0;
  c.FLLASTSTEP = 0;
  c.FLDAYEND = 0;
  c.FLRUNEND = 0;
  c.FLRAINSTEP = 0;
  c.FLNEWYEAR = 1;
  if (fresh) {
    OUTCNT = 1;
    c.TCUM = r.SSDNR - 1;
  } else {
    if (s.outset.SWRES == 1) OUTCNT = 1;
    c.T = 0;
    c.DAYNR = c.BDAYNR = CONTDNR;
    c.IYEAR = c.BYEAR = CONTYEAR;
  }
  CALSTART(s);
  c.DT = c.IPASS == 1 ? 1.0 : std::sqrt(p.DTMIN * p.DTMAX);
  if (s.outset.SWSCRE == 2 && FLHEADER == 0) {
    CONSOLE(" Vado 2.07c  Year DayNr Tcum ");
    CONSOLE("             <==> <===> <===>");
    CONSOLE("");
    FLHEADER = 1;
  }
}

void Timer::afterStep(VadoState& s) {
  CLOCK& c = s.clock;
  const RUNSET& r = s.runset;
  const PROFIL& p = s.profil;
  const NODES& n = s.nodes;
  METDAY& m = s.metday;

  const double dt = c.DT;
  c.T += dt;
  if (c.IPASS == 1) {
    c.DT = 1.0;
    c.FLDAYEND = 1;
    return;
  }
  c.TCUM += dt;
  // Steps at the minimum (the day-end step may stretch it by STRETCH, and
  // the soil module may cut a step below it).
  if (dt <= STRETCH * p.DTMIN * (1.0 + 1.0e-9)) MINTIME += dt;
  if (c.FLLASTSTEP != 0) {
    c.FLLASTSTEP = 0;
    c.FLDAYEND = 1;
    // The step was sized to end at midnight, but t + (midnight - t) can round
    // to a hair before it. The next day must start at a whole day: the time
    // left in the day (whole part of T + 1, minus T) divides the balance
    // correction, and the day counters are whole parts of T and TCUM.
    c.T = std::round(c.T);
    c.TCUM = std::round(c.TCUM);
  }
  const double t = c.T;

  // The proposed step, from the water-content change or the iterations.
  if (p.SWNUMS == 1) {
    c.DT = p.DTMAX;
    for (int i = 1; i <= p.NUMNOD; ++i) {
      if (n.H[i] > 0) continue;
      double change = std::fabs(n.THETM1[i] - n.THETA[i]);
      if (change >= 1.0e-6) c.DT = std::min(c.DT, 10.0 * p.THETOL * dt / sp(change));
    }
  } else if (c.NUMBIT < 2) {
    c.DT = c.QTOP > 0 ? dt * 1.25 : dt * GROWTH;
  } else if (c.NUMBIT > 4) {
    c.DT = dt / 1.25;
  } else {
    c.DT = dt;
  }
  if (r.SWSOLU == 1) c.DT = std::min(c.DT, c.DTSOLU);

  // Steps end where a detailed-rainfall interval begins.
  double tr = 0;
  if (m.FLDETRAIN != 0 && c.FLDAYEND == 0) {
    if (c.FLRAINSTEP != 0) {
      m.RAIFLX = m.RAIINT[IRAIREC + 1];
      ++IRAIREC;
      c.FLRAINSTEP = 0;
    }
    tr = std::trunc(t) + rainTime(m, IRAIREC + 1);
    if (tr - 0.0001 < t + c.DT) {
      c.DT = tr - t;
      c.FLRAINSTEP = 1;
    }
  }

  c.DT = std::max(c.DT, p.DTMIN);
  c.DT = std::min(c.DT, p.DTMAX);
  if (r.SWDRA == 2 && (s.WLS > p.PONDMX || n.POND > p.PONDMX)) {
    c.DT = std::min(c.DT, PONDFRAC * s.RSRO);
    // Shortened before the interval starts, the step no longer ends there:
    // the next one must not take the next interval's intensity.
    if (c.FLRAINSTEP != 0 && t + c.DT < tr) c.FLRAINSTEP = 0;
  }

  // A step that would end close before midnight, or beyond it, ends there.
  const double midnight = std::trunc(t + 1.0);
  if (t + STRETCH * c.DT > midnight) {
    c.DT = midnight - t;
    c.FLLASTSTEP = 1;
    // Nor does a step that ends the day: a flag left set would start
    // tomorrow's second interval at tomorrow's first step.
    c.FLRAINSTEP = 0;
  }

  if (c.FLDAYEND != 0) {
    c.FLOUTPUT = 0;
    if (OUTCNT == s.outset.PERIOD) {
      OUTCNT = 0;
      c.FLOUTPUT = 1;
    } else {
      const DAYDATE today{c.DAYNR, c.IYEAR};
      for (int k = 1; k <= s.outset.NOUTDAT; ++k) {
        if (s.outset.OUTDAT[k] == today) {
          c.FLOUTPUT = 1;
          break;
        }
      }
    }
  }
}

void Timer::endDay(VadoState& s) {
  CLOCK& c = s.clock;
  const RUNSET& r = s.runset;
  const PROFIL& p = s.profil;
  // A day spent at the smallest step explains a slow run in the log. Each
  // day starts at the mean of the bounds, so the few steps in which the
  // solver comes down to its minimum do not count: nine tenths of the day
  // at the minimum is a day spent there.
  if (c.IPASS == 2 && MINTIME >= 0.9 && p.DTMIN < p.DTMAX) {
    int month, day;
    NRTODA(c.IYEAR, c.DAYNR, month, day);
    writeLine(s.outset.LOGF, " Warning: on " + dateText(day, month, c.IYEAR) +
                                 " every time step was at its minimum DTMIN =" + fmtE(p.DTMIN, 10, 3) +
                                 " d; the solver converged only slowly");
  }
  if (c.DAYNR == r.ESDNR && c.IYEAR == r.ESYEAR) {
    c.FLRUNEND = 1;
    ++c.DAYNR;
  } else {
    ++c.DAYNR;
    c.FLDAYEND = 0;
    if (c.IPASS == 2) ++OUTCNT;
    if (c.DAYNR > DATONR(c.IYEAR, 12, 31)) {
      c.DAYNR = 1;
      ++c.IYEAR;
      c.FLNEWYEAR = 1;
    }
    if (c.DAYNR == DATONR(c.IYEAR, r.FMAY, 1)) {
      c.FLRUNEND = 1;
      if (c.IPASS == 2) {
        CONTDNR = c.DAYNR;
        CONTYEAR = c.IYEAR;
      }
    } else {
      CALDAY(s, NCROP);
    }
  }
  IRAIREC = 1;
  MINTIME = 0;
  c.DT = std::max(c.DT, std::sqrt(p.DTMIN * p.DTMAX));
}

}  // namespace vado
