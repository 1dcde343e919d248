/*
 * Simulates one crop from its start values to its end in daily steps. The initial call reads the
 * crop file, divides the starting weight over the organs and marks the crop as growing. Each rate
 * call then derives assimilation, partitioning and death from the state of the previous day and
 * adds them up. The potential pass leaves its daily weights in the crop's state, where the output
 * call of the full pass finds them for comparison.
 */
#include "crop/cropd.h"

#include <algorithm>

#include "crop/astro.h"
#include "runcontrol/modules.h"
#include "runcontrol/tables.h"

namespace vado {

namespace {

// Development before anthesis by day length: from 0 at the critical day
// length DLC to 1 at the optimum DLO (the reader refuses the two equal).
double dayLengthFactor(double PHOTODAYLEN, double DLO, double DLC) {
  // Also holds for an optimum below the critical length, as both differences change sign: DLC 16,
  // DLO 10 and a day of 13 give -3 / -6 = 0.5.
  return LIMIT(0, 1, (PHOTODAYLEN - DLC) / (DLO - DLC));
}

void start(VadoState& s, CROPDSTATE& st) {
  startCropOutput(st.out);
  const int irun = s.clock.IRUN, icrop = s.cropcal.ICROP;
  CROPDPAR& p = st.par;
  RDCRPD(s.cropcal.CRPFIL(icrop, irun), s.runset.PATH, s.outset.LOGF, p);
  st.life.start(s.clock);

  CROPSOIL& cs = s.cropsoil;
  cs.SWCF = p.SWCF;
  handSoilParameters(p, cs);

  // Never below the initial depth, so the room left for rooting starts at 0 or more: RDI 10, RDS
  // 80 and RDC 120 give 80.
  cs.RDCLIM = std::max(p.RDI, std::min(s.profil.RDS, p.RDC));
  cs.RD = p.RDI;
  cs.DVS = 0;

  // FR is a share of the whole weight, the others of what remains: TDWI 100, FR 0.5 and FL 0.6
  // give 50 to the roots and 30 to the leaves.
  const double FR = AFGEN(p.FRTB, 0), FL = AFGEN(p.FLTB, 0), FS = AFGEN(p.FSTB, 0), FO = AFGEN(p.FOTB, 0);
  st.ROOTWT = p.TDWI * FR;
  const double above = (1.0 - FR) * p.TDWI;
  st.LEAFWT = FL * above;
  st.STEMWT = FS * above;
  st.ORGWT = FO * above;

  startLeafClasses(st.leaves, st.LEAFWT, AFGEN(p.SLATB, 0));
  // The emergence leaf area follows from the initial weight; LAIEM of the
  // file is not used.
  const double LAIEM = st.leaves.CLASSSLA[1] * st.LEAFWT;
  st.LAIEXPO = LAIEM;
  cs.LAI = LAIEM + p.SSA * st.STEMWT + p.SPA * st.ORGWT;

  st.DEADLEAFWT = 0;
  st.DEADSTEMWT = 0;
  st.ABOVEWT = st.LEAFWT + st.DEADLEAFWT + st.STEMWT + st.DEADSTEMWT + st.ORGWT;
  st.SUMPTRA = st.SUMTRA = st.SUMPTRA1 = st.SUMTRA1 = 0;
  st.CRT0 = st.CRT1 = 1;
  cs.CF = AFGEN(p.CFTB, 0);
  s.cropcal.CROPEND = 0;
}

void day(VadoState& s, CROPDSTATE& st) {
  const CROPDPAR& p = st.par;
  CROPSOIL& cs = s.cropsoil;
  const METDAY& m = s.metday;
  const CLOCK& c = s.clock;
  CROPCAL& cal = s.cropcal;
  // The stage at the start of the day, kept because cs.DVS moves on before the day is done.
  const double DVS = cs.DVS;

  double DAYLEN, PHOTODAYLEN, SINPROD, COSPROD;
  ASTRO(c.DAYNR, s.runset.LAT, DAYLEN, PHOTODAYLEN, SINPROD, COSPROD);

  // Development.
  const double DTSUM = AFGEN(p.DTSMTB, m.TAV);
  double DVR;
  if (DVS < 1) {
    const double DVRED = p.IDSL >= 1 ? dayLengthFactor(PHOTODAYLEN, p.DLO, p.DLC) : 1.0;
    DVR = DTSUM * DVRED / p.TSUMEA;
  } else {
    DVR = DTSUM / p.TSUMAM;
  }

  // Assimilation, reduced by water stress.
  const double AMAX = AFGEN(p.AMAXTB, DVS) * AFGEN(p.TMPFTB, m.TAVD);
  const double PGASS = grossAssimilation(c.DAYNR, DAYLEN, SINPROD, COSPROD, AMAX, p.EFF, cs.LAI,
                                         p.KDIF, m.RAD, AFGEN(p.TMNFTB, m.TMNR));
  // Kept unlimited for leafDeath, where a ratio above 1 gives no stress; only TRAREL is limited.
  const double RATIO = waterRatio(cs.TRA, m.PTRA);
  cs.TRAREL = LIMIT(0, 1, RATIO);
  const double GASS = PGASS * cs.TRAREL;

  const double RMRES = maintenanceRespiration(
      p.RMR * st.ROOTWT + p.RML * st.LEAFWT + p.RMS * st.STEMWT + p.RMO * st.ORGWT,
      AFGEN(p.RFSETB, DVS), p.Q10, m.TAV, GASS);
  // Respiration is capped at GASS, so a poor day brings growth to a halt without drawing on the
  // organs.
  const double ASRC = GASS - RMRES;

  // Partitioning and conversion into dry matter.
  const double FR = AFGEN(p.FRTB, DVS), FL = AFGEN(p.FLTB, DVS), FS = AFGEN(p.FSTB, DVS),
               FO = AFGEN(p.FOTB, DVS);
  const double CVF = conversionFactor(FR, p.CVR, FL, p.CVL, FS, p.CVS, FO, p.CVO);
  const double DMI = CVF * ASRC;
  checkCarbonBalance(ASRC, DMI, partitionSum(FR, FL, FS, FO), CVF, GASS);

  // Takes the potential PGASS, so water stress alone does not stop the roots from deepening.
  const double RR = rootingIncrease(cs.RDCLIM, cs.RD, p.RRI, FR, PGASS);

  // Growth and death of the organs. No organ loses more than it has.
  const double GRRT = FR * DMI;
  const double DRRT = std::min(st.ROOTWT * AFGEN(p.RDRRTB, DVS), st.ROOTWT);
  const double ADMI = (1.0 - FR) * DMI;
  const double GRLV = FL * ADMI;

  const double W = leafDeath(st.LEAFWT, RATIO, p.PERDL, cs.LAI, p.KDIF);
  // Counted before updateLeafClasses changes the classes, with the same W and SPAN that it
  // receives.
  const double DRLV = W + leavesDyingOfAge(st.leaves, W, p.SPAN);
  const double AGEING = physiologicalAgeing(m.TAV, p.TBASE);
  double SLANEW, GLAIEX;
  newLeafArea(st.LAIEXPO, p.RGRLAI, m.TAV, p.TBASE, GRLV, AFGEN(p.SLATB, DVS), SLANEW, GLAIEX);

  const double GRST = FS * ADMI;
  const double DRST = std::min(AFGEN(p.RDRSTB, DVS) * st.STEMWT, st.STEMWT);
  const double GWSO = FO * ADMI;

  // The rates above all rest on the old state; updating a weight or the stage earlier would mix
  // two days.
  cs.DVS = DVS + DVR;

  // Integration.
  double LEAFAREA;
  updateLeafClasses(st.leaves, W, p.SPAN, AGEING, GRLV, SLANEW, st.LEAFWT, LEAFAREA);
  st.LAIEXPO += GLAIEX;
  st.ROOTWT += GRRT - DRRT;
  st.STEMWT += GRST - DRST;
  st.ORGWT += GWSO;
  st.DEADLEAFWT += DRLV;
  st.DEADSTEMWT += DRST;
  st.ABOVEWT = st.LEAFWT + st.DEADLEAFWT + st.STEMWT + st.DEADSTEMWT + st.ORGWT;
  cs.LAI = LEAFAREA + p.SSA * st.STEMWT + p.SPA * st.ORGWT;
  cs.RD += RR;
  cs.CF = AFGEN(p.CFTB, cs.DVS);

  st.SUMPTRA += m.PTRA;
  st.SUMTRA += cs.TRA;
  st.CRT0 = LIMIT(0, 1, waterRatio(st.SUMTRA, st.SUMPTRA));
  // Tests the new stage, so the day on which DVS reaches 1 already counts.
  if (cs.DVS < 1) {
    st.CRT1 = 1;
  } else {
    st.SUMPTRA1 += m.PTRA;
    st.SUMTRA1 += cs.TRA;
    st.CRT1 = LIMIT(0, 1, waterRatio(st.SUMTRA1, st.SUMPTRA1));
  }

  // Stored by crop position and crop day, the same indices by which output looks them up.
  if (c.IPASS == 1) {
    st.POTABOVE(cal.ICROP, cal.DAYCRP) = st.ABOVEWT;
    st.POTORG(cal.ICROP, cal.DAYCRP) = st.ORGWT;
  }

  // The stage condition keeps a young crop with very little leaf from being ended. In the full
  // pass ACTIVE stays set, or the last day's record would not be written.
  cal.CROPEND = cropEndCode(cs.DVS >= p.DVSEND, cal.ENDCROP(cal.ICROP, c.IRUN), c.DAYNR, c.IYEAR,
                            cs.LAI <= 0.002 && cs.DVS > 0.5);
  // The potential pass writes no output: the crop's life ends with its day.
  if (cal.CROPEND > 0 && c.IPASS == 1) st.life.ACTIVE = 0;
}

void output(const VadoState& s, CROPDSTATE& st) {
  const CROPSOIL& cs = s.cropsoil;
  const CROPCAL& cal = s.cropcal;
  CropRecord r;
  r.DVS = cs.DVS;
  r.LAI = cs.LAI;
  r.CF = cs.CF;
  r.RD = cs.RD;
  r.CRT0 = st.CRT0;
  r.CRT1 = st.CRT1;
  r.WEIGHT = {st.POTABOVE(cal.ICROP, cal.DAYCRP), st.ABOVEWT, st.POTORG(cal.ICROP, cal.DAYCRP), st.ORGWT};
  CROPOUTPUT(st.out, CropLayout::Detailed, s, r);
  if (cal.CROPEND > 0) st.life.ACTIVE = 0;
}

}  // namespace

void CROPD(int task, VadoState& s, CROPDSTATE& st) {
  // Comes before the growing test, which fails until start has marked the crop active for this run
  // and pass.
  if (task == TASKINIT) {
    start(s, st);
    return;
  }
  if (!st.life.growing(s.clock)) return;
  if (task == TASKRATE) day(s, st);
  if (task == TASKDAY) output(s, st);
}

}  // namespace vado
