#include "crop/irrig.h"

#include <algorithm>
#include <cmath>

#include "runcontrol/dates.h"
#include "runcontrol/filenames.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/modules.h"
#include "runcontrol/precision.h"
#include "runcontrol/tables.h"
#include "runcontrol/units.h"
#include "soil/nodefun.h"

namespace vado {

namespace {

// Field capacity, cm.
constexpr double HFIELD = -100.0;

// Closes the scheduling output file of the crop in hand, if it is open.
void closeOutput(IRRSTATE& st) {
  if (st.OUTOPEN != 0) closeUnit(st.OUTUNIT);
  st.OUTOPEN = 0;
}

void startRun(VadoState& s, IRRSTATE& st) {
  const SUBRUN& sub = s.runset.SUBRUNS[s.clock.IRUN];
  st.fix.NIRG = 0;
  // A run replaces the scheduling files of an earlier run of its name.
  st.WRITTEN.fill(0);
  if (trimmed(sub.IRGFIL).empty()) {
    s.irrday.FLFIXIRG = 0;
    return;
  }
  s.irrday.FLFIXIRG = 1;
  RDIRG(sub.IRGFIL, s.runset.PATH, s.runset.FMAY, s.clock.BYEAR, s.outset.LOGF, st.fix);
}

void startCrop(VadoState& s, IRRSTATE& st) {
  const std::string& capfil = s.cropcal.CAPFIL(s.cropcal.ICROP, s.clock.IRUN);
  if (trimmed(capfil).empty()) {
    s.irrday.FLSCHED = 0;
  } else {
    s.irrday.FLSCHED = 1;
    RDCAP(capfil, s.runset.PATH, s.outset.LOGF, st.sched);
  }
  st.COUNTER = 1;
  // A crop that matured, or that the end of a run cut off, had no end task:
  // its file is complete and is closed before the next crop may open one.
  closeOutput(st);
}

// The value of a criterion's table at the crop's development stage.
double tableValue(const SCHEDTAB& tab, double DVS) {
  return tab.VALUE[STEPNR(tab.DVS.data(), tab.N, DVS)];
}

// Whether any switched-on timing criterion calls for irrigation today.
bool irrigationDue(const VadoState& s, const SCHEDSET& cap, const ROOTZONE& rz) {
  const CROPSOIL& crop = s.cropsoil;
  const double DVS = crop.DVS;
  const double TAW = rz.TAW, RAW = rz.RAW, AW = rz.AW;
  bool due = false;
  if (cap.SW[TCS1] == 1) {
    const double v = tableValue(cap.TAB[TCS1], DVS);
    due = due || (rz.DEF > 0 && s.cropcal.DAYCRP > 1 && crop.TRAREL < v);
  }
  if (cap.SW[TCS2] == 1) {
    const double v = tableValue(cap.TAB[TCS2], DVS);
    due = due || (TAW - std::min(v * RAW, TAW) > AW);
  }
  if (cap.SW[TCS3] == 1) {
    const double v = tableValue(cap.TAB[TCS3], DVS);
    due = due || (TAW - v * TAW > AW);
  }
  if (cap.SW[TCS4] == 1) {
    const double v = tableValue(cap.TAB[TCS4], DVS);
    due = due || (TAW - AW > v / 10.0);
  }
  if (cap.SW[TCS5] == 1) {
    const double v = tableValue(cap.TAB[TCS5], DVS);
    const int m = NODEATDEPTH(-std::fabs(cap.DCRIT), s.profil);
    const double hcrit = cap.PHORMC == 0 ? -std::fabs(v) : PRHNODE(m, v, s.nodes, s.hydpar);
    due = due || s.nodes.H[m] <= hcrit;
  }
  return due;
}

// The depth of a scheduled irrigation, cm; 0 when neither depth switch is on.
double irrigationDepth(const VadoState& s, const SCHEDSET& cap, const ROOTZONE& rz) {
  const double DVS = s.cropsoil.DVS;
  double gird = 0.0;
  if (cap.SW[DCS1] == 1) gird = std::max(rz.DEF + tableValue(cap.TAB[DCS1], DVS) / 10.0, 0.0);
  if (cap.SW[DCS2] == 1) gird = tableValue(cap.TAB[DCS2], DVS) / 10.0;
  return gird;
}

// The depth in whole mm, the fraction cut off. A depth beyond any integer
// field is held at a bound that still prints as asterisks.
long long wholeMillimetres(double gird) {
  const double mm = std::trunc(gird * 10.0);
  return static_cast<long long>(std::clamp(mm, -1.0e9, 1.0e9));
}

// One line of the crop's scheduling output file, which its first scheduled
// irrigation opens.
void writeSchedule(const VadoState& s, IRRSTATE& st) {
  const CLOCK& c = s.clock;
  const std::string& outfil = s.runset.SUBRUNS[c.IRUN].OUTFIL;
  if (st.OUTOPEN == 0) {
    const int icrop = s.cropcal.ICROP;
    const std::string name = fullFileName(s.runset.PATH, outfil, std::string(".SC") + static_cast<char>('0' + icrop));
    st.OUTUNIT = FINDUNIT(38);
    if (st.WRITTEN[icrop] != 0) {
      // Scheduling after the crop's end goes on in the file that the crop's
      // end closed; its records stay.
      appendOutput(st.OUTUNIT, name);
    } else {
      OutFile& out = openOutput(st.OUTUNIT, name, s.outset.STATUS);
      out.line("*OUTNAM   DATE       ID DEPTH*");
      out.line("*         dd/mm/yyyy    mm   *");
      out.line("*<======><=============><====>");
      st.WRITTEN[icrop] = 1;
    }
    st.OUTOPEN = 1;
  }
  int month = 0, day = 0;
  NRTODA(c.IYEAR, c.DAYNR, month, day);
  std::string& l = st.line;
  l.clear();
  putA(l, outfil, 8);
  putI(l, day, 3);
  l += '/';
  putI(l, month, 2, 2);
  l += '/';
  putI(l, c.IYEAR, 4);
  putI(l, s.cropcal.DAYCRP, 4);
  putI(l, wholeMillimetres(s.irrday.GIRD), 6);
  writeLine(st.OUTUNIT, l);
}

void today(VadoState& s, IRRSTATE& st) {
  IRRDAY& irr = s.irrday;
  const CLOCK& c = s.clock;
  irr.GIRD = 0.0;
  irr.CIRR = 0.0;
  irr.ISUAS = 0;

  const FIXIRG& fix = st.fix;
  for (int k = 1; k <= fix.NIRG; ++k) {
    if (fix.IRGYEAR[k] == c.IYEAR && fix.IRGDAYNR[k] == c.DAYNR) {
      irr.GIRD = fix.IRGDEP[k] / 10.0;
      irr.CIRR = fix.IRGCON[k];
      irr.ISUAS = fix.IRGTYPE[k];
      break;
    }
  }
  // A fixed irrigation takes the day; it is not counted.
  if (irr.GIRD > 0.0) return;

  // Only a crop with a scheduling file is scheduled; the criteria of an
  // earlier crop do not carry over to one without.
  bool due = false;
  const SCHEDSET& cap = st.sched;
  if (s.cropcal.SCHEDSTAT == 2 && irr.FLSCHED == 1) {
    irr.GIRD = 0.0;
    irr.CIRR = cap.CIRRS;
    irr.ISUAS = cap.ISUAS;
    const ROOTZONE rz = ROOTWATER(s);
    due = irrigationDue(s, cap, rz);
    if (due) irr.GIRD = irrigationDepth(s, cap, rz);
  }

  ++st.COUNTER;
  if (!due) return;
  // Scheduled irrigations lie at least four counted days apart.
  if (st.COUNTER <= 3) {
    irr.GIRD = 0.0;
    return;
  }
  st.COUNTER = 0;
  writeSchedule(s, st);
}

}  // namespace

int NODEATDEPTH(double z, const PROFIL& profil) {
  double bottom = 0.0;
  for (int i = 1; i <= profil.NUMNOD; ++i) {
    bottom -= profil.DZ[i];
    if (z >= bottom - 0.000001) return i;
  }
  return profil.NUMNOD;
}

ROOTZONE ROOTWATER(const VadoState& s) {
  const PROFIL& p = s.profil;
  const CROPSOIL& crop = s.cropsoil;
  const double RDNEG = crop.RDNEG;
  const int n = NODEATDEPTH(RDNEG, p);
  double zn = 0.0;
  for (int i = 1; i <= n; ++i) zn -= p.DZ[i];
  // The share of compartment n above the root depth. Roots that reach below
  // the profile take the whole column, the last compartment once.
  const double f = RDNEG >= zn - 0.000001 ? (p.DZ[n] - (RDNEG - zn)) / p.DZ[n] : 1.0;
  const double h3 = (crop.HLIM3L + crop.HLIM3H) / 2.0;

  double taw = 0.0, x = 0.0, aw = 0.0, def = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double share = i == n ? f : 1.0;
    auto W = [&](double h) { return sp(THENODE(i, h, s.nodes, s.hydpar)) * p.DZ[i] * share; };
    const double wfc = W(HFIELD), w4 = W(crop.HLIM4), wh = W(s.nodes.H[i]);
    taw += wfc - w4;
    x += W(h3) - w4;
    aw += wh - w4;
    def += wfc - wh;
  }
  return {taw, taw - x, aw, def};
}

void IRRIG(int task, VadoState& s, IRRSTATE& st) {
  switch (task) {
    case TASKINIT:
      startRun(s, st);
      break;
    case TASKRATE:
      startCrop(s, st);
      break;
    case TASKDAY:
      today(s, st);
      break;
    case TASKCLOSE:
      closeOutput(st);
      break;
    default:
      break;
  }
}

}  // namespace vado
