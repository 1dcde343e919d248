#include "crop/grass.h"

#include <algorithm>

#include "crop/astro.h"
#include "runcontrol/filenames.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/modules.h"
#include "runcontrol/refuse.h"
#include "runcontrol/tables.h"

namespace vado {

namespace {

// A sward whose shoots pass these weights (kg/ha) is mown; late in the
// season at the lower one.
constexpr double MOWLIMIT = 4200, MOWLIMITLATE = 3700;
constexpr int LATEDAY = 210;
// Roots stop growing above this weight (kg/ha).
constexpr double MAXROOTWT = 2500;

// Stops on a table value that leaves a weight undefined on crop day `d`.
[[noreturn]] void undefinedWeight(const VadoState& s, const std::string& what, int d) {
  const CROPCAL& cal = s.cropcal;
  refuseInput(s.outset.LOGF, shortFileName(cal.CRPFIL(cal.ICROP, s.clock.IRUN), ".CRP"),
              what + " on crop day" + fmtI(d, 4));
}

// The leaves of leaf area LAIEM, in one class of today's specific leaf area:
// the sward at its start and after every mowing.
void resetLeaves(const VadoState& s, GRASSSTATE& st, double d) {
  const GRASSPAR& p = st.par;
  const double SLA = AFGEN(p.SLATB, d);
  if (SLA <= 0) undefinedWeight(s, "SLATB is 0, so the leaf area LAIEM has no leaf weight", s.cropcal.DAYCRP);
  st.LEAFWT = p.LAIEM / SLA;
  startLeafClasses(st.leaves, st.LEAFWT, SLA);
  st.LEAFAREA = st.leaves.CLASSWT[1] * st.leaves.CLASSSLA[1];
  st.LAIEXPO = p.LAIEM;
}

void start(VadoState& s, GRASSSTATE& st) {
  startCropOutput(st.out);
  const int irun = s.clock.IRUN, icrop = s.cropcal.ICROP;
  GRASSPAR& p = st.par;
  RDGRASS(s.cropcal.CRPFIL(icrop, irun), s.runset.PATH, s.outset.LOGF, p);
  st.life.start(s.clock);

  CROPSOIL& cs = s.cropsoil;
  handSoilParameters(p, cs);
  cs.RDCLIM = std::max(p.RDI, std::min(s.profil.RDS, p.RDC));
  cs.RD = p.RDI;

  const double d = s.cropcal.DAYCRP;
  const double FR = AFGEN(p.FRTB, d);
  st.ROOTWT = p.TDWI * FR;
  st.STEMWT = (1.0 - FR) * AFGEN(p.FSTB, d) * p.TDWI;
  resetLeaves(s, st, d);
  cs.LAI = p.LAIEM + p.SSA * st.STEMWT;

  st.DEADLEAFWT = 0;
  st.DEADSTEMWT = 0;
  st.SHOOTDM = st.STEMWT + st.LEAFWT;
  st.HARVSUM = 0;
  st.SUMPTRA = st.SUMTRA = 0;
  st.CRT0 = 1;
  st.REGROWDAY = 0;
  st.CUTDELAY = 0;
  st.GRRT = st.GRST = st.DRST = st.DRLV = st.RR = 0;
  cs.CF = 1.0;
  cs.SWCF = 1;
  s.cropcal.CROPEND = 0;
}

// The day's rates and the change of the leaf classes; on a mowing day the
// cut, after which the leaves start anew.
void grow(VadoState& s, GRASSSTATE& st) {
  const GRASSPAR& p = st.par;
  CROPSOIL& cs = s.cropsoil;
  const METDAY& m = s.metday;
  const CLOCK& c = s.clock;
  const int DAYCRP = s.cropcal.DAYCRP;
  const double d = DAYCRP;

  const double AMAX = AFGEN(p.AMAXTB, d) * AFGEN(p.TMPFTB, m.TAVD);
  double DAYLEN, PHOTODAYLEN, SINPROD, COSPROD;
  ASTRO(c.DAYNR, s.runset.LAT, DAYLEN, PHOTODAYLEN, SINPROD, COSPROD);
  const double PGASS = grossAssimilation(c.DAYNR, DAYLEN, SINPROD, COSPROD, AMAX, p.EFF, cs.LAI,
                                         p.KDIF, m.RAD, AFGEN(p.TMNFTB, m.TMNR));
  const double RATIO = waterRatio(cs.TRA, m.PTRA);
  cs.TRAREL = LIMIT(0, 1, RATIO);
  const double GASS = PGASS * cs.TRAREL;

  const double RMRES = maintenanceRespiration(p.RMR * st.ROOTWT + p.RML * st.LEAFWT + p.RMS * st.STEMWT,
                                              AFGEN(p.RFSETB, d), p.Q10, m.TAV, GASS);
  const double ASRC = GASS - RMRES;

  const double FR = AFGEN(p.FRTB, d), FL = AFGEN(p.FLTB, d), FS = AFGEN(p.FSTB, d);
  const double CVF = conversionFactor(FR, p.CVR, FL, p.CVL, FS, p.CVS, 0, 1);
  const double DMI = CVF * ASRC;
  checkCarbonBalance(ASRC, DMI, partitionSum(FR, FL, FS, 0), CVF, GASS);

  st.RR = rootingIncrease(cs.RDCLIM, cs.RD, p.RRI, FR, PGASS);
  st.GRRT = st.ROOTWT > MAXROOTWT ? 0.0 : FR * DMI;
  const double ADMI = (1.0 - FR) * DMI;
  const double GRLV = FL * ADMI;

  const double W = leafDeath(st.LEAFWT, RATIO, p.PERDL, cs.LAI, p.KDIF);
  st.DRLV = W + leavesDyingOfAge(st.leaves, W, p.SPAN);
  const double AGEING = physiologicalAgeing(m.TAV, p.TBASE);
  double SLANEW, GLAIEX;
  newLeafArea(st.LAIEXPO, p.RGRLAI, m.TAV, p.TBASE, GRLV, AFGEN(p.SLATB, d), SLANEW, GLAIEX);

  // Stems die by age and by water stress, but no more than there are. More
  // transpiration than the potential is no stress: no stem comes back to life.
  st.GRST = FS * ADMI;
  st.DRST = std::min(AFGEN(p.RDRSTB, d) * st.STEMWT + st.STEMWT * (1.0 - cs.TRAREL) * p.PERDL, st.STEMWT);

  // Mowing, on the shoots of the day before.
  if (st.SHOOTDM > MOWLIMIT || (st.SHOOTDM > MOWLIMITLATE && DAYCRP > LATEDAY)) {
    resetLeaves(s, st, d);
    if (FL <= 0) undefinedWeight(s, "FLTB is 0, so the stems of the mown sward have no weight", DAYCRP);
    st.STEMWT = FS / FL * st.LEAFWT;
    st.DEADLEAFWT = 0;
    st.DEADSTEMWT = 0;
    st.GRST = st.GRRT = st.DRST = st.DRLV = 0;
    const double cut = std::max(0.0, st.SHOOTDM - (st.STEMWT + st.LEAFWT));
    st.HARVSUM += cut;
    st.CUTDELAY = cutDelay(cut);
    st.REGROWDAY = DAYCRP + st.CUTDELAY + 1;
    return;
  }

  updateLeafClasses(st.leaves, W, p.SPAN, AGEING, GRLV, SLANEW, st.LEAFWT, st.LEAFAREA);
  st.LAIEXPO += GLAIEX;
}

void day(VadoState& s, GRASSSTATE& st) {
  const GRASSPAR& p = st.par;
  CROPSOIL& cs = s.cropsoil;
  CROPCAL& cal = s.cropcal;
  const CLOCK& c = s.clock;

  // During the regrowth delay after a mowing nothing grows, dies or ages;
  // the roots go on deepening, as far as the sward's maximum.
  if (cal.DAYCRP >= st.REGROWDAY) grow(s, st);

  st.ROOTWT += st.GRRT;
  st.STEMWT += st.GRST - st.DRST;
  st.DEADLEAFWT += st.DRLV;
  st.DEADSTEMWT += st.DRST;
  st.SHOOTDM = st.LEAFWT + st.DEADLEAFWT + st.STEMWT + st.DEADSTEMWT;
  cs.LAI = st.LEAFAREA + p.SSA * st.STEMWT;
  cs.RD += std::min(st.RR, cs.RDCLIM - cs.RD);

  st.SUMPTRA += s.metday.PTRA;
  st.SUMTRA += cs.TRA;
  st.CRT0 = LIMIT(0, 1, waterRatio(st.SUMTRA, st.SUMPTRA));

  if (c.IPASS == 1) {
    st.POTSHOOT(cal.ICROP, cal.DAYCRP) = st.SHOOTDM;
    st.POTHARV(cal.ICROP, cal.DAYCRP) = st.HARVSUM;
  }

  cal.CROPEND = cropEndCode(false, cal.ENDCROP(cal.ICROP, c.IRUN), c.DAYNR, c.IYEAR);
  // The potential pass writes no output: the sward's life ends with its day.
  if (cal.CROPEND > 0 && c.IPASS == 1) st.life.ACTIVE = 0;
}

void output(const VadoState& s, GRASSSTATE& st) {
  const CROPSOIL& cs = s.cropsoil;
  const CROPCAL& cal = s.cropcal;
  CropRecord r;
  r.LAI = cs.LAI;
  r.RD = cs.RD;
  r.CRT0 = st.CRT0;
  r.WEIGHT = {st.POTSHOOT(cal.ICROP, cal.DAYCRP), st.SHOOTDM, st.POTHARV(cal.ICROP, cal.DAYCRP), st.HARVSUM};
  CROPOUTPUT(st.out, CropLayout::Grass, s, r);
  if (cal.CROPEND > 0) st.life.ACTIVE = 0;
}

}  // namespace

int cutDelay(double cut) {
  if (cut < 2000) return 1;
  if (cut < 2500) return 2;
  if (cut < 3000) return 3;
  if (cut < 3500) return 4;
  if (cut < 4000) return 5;
  return 6;
}

void GRASS(int task, VadoState& s, GRASSSTATE& st) {
  if (task == TASKINIT) {
    start(s, st);
    return;
  }
  if (!st.life.growing(s.clock)) return;
  if (task == TASKRATE) day(s, st);
  if (task == TASKDAY) output(s, st);
}

}  // namespace vado
