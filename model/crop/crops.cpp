#include "crop/crops.h"

#include <algorithm>

#include "crop/rdcrps.h"
#include "runcontrol/modules.h"
#include "runcontrol/tables.h"

namespace vado {

namespace {

// Actual over potential, limited to 0..1. Without potential transpiration
// (no demand, or a stage that development passed within one day) the crop
// suffered no stress: 1.
double stressRatio(double actual, double potential) {
  return potential > 0 ? LIMIT(0, 1, actual / potential) : 1.0;
}

// Leaf area (or soil cover) and crop factor (or height) at the current DVS.
void canopy(const CROPSPAR& p, CROPSOIL& cs) {
  const double gc = AFGEN(p.GCTB.data(), p.NGCTB, cs.DVS);
  if (p.SWGC == 2) {
    // The cover table may hold values up to 2; as a fraction it ends at 1.
    cs.SCF = LIMIT(0, 1, gc);
    cs.LAI = 3 * gc;
  } else {
    cs.LAI = gc;
  }
  cs.CF = AFGEN(p.CFTB.data(), p.NCFTB, cs.DVS);
}

double rootingDepth(const CROPSPAR& p, const CROPSOIL& cs) {
  return std::min(AFGEN(p.RDTB.data(), p.NRDTB, cs.DVS), cs.RDCLIM);
}

void start(VadoState& s, CROPSSTATE& st) {
  startCropOutput(st.out);
  const int irun = s.clock.IRUN, icrop = s.cropcal.ICROP;
  CROPSPAR& p = st.par;
  RDCRPS(s.cropcal.CRPFIL(icrop, irun), s.runset.PATH, s.outset.LOGF, p);
  st.STARTED = 1;

  CROPSOIL& cs = s.cropsoil;
  cs.IDEV = p.IDEV;
  handSoilParameters(p, cs);
  cs.SWGC = p.SWGC;
  cs.SWCF = p.SWCF;

  cs.DVS = 0;
  canopy(p, cs);
  double deepest = 0;
  for (int i = 2; i <= p.NRDTB; i += 2) deepest = std::max(deepest, p.RDTB[i]);
  cs.RDCLIM = std::min(deepest, s.profil.RDS);
  cs.RD = rootingDepth(p, cs);

  st.NSTAGE = p.NKYTB / 2;
  for (int k = 1; k <= st.NSTAGE; ++k) st.DVSKY[k] = p.KYTB[2 * k - 1];
  st.DVR = 0;
  st.CPTRA = 0;
  st.CTRA = 0;
  st.CRT = 1;
  st.SPTRA.fill(0);
  st.STRA.fill(0);
  st.SRATIO.fill(1);
  st.SFACT.fill(1);
  st.RELY = 1;
  s.cropcal.CROPEND = 0;
}

void day(VadoState& s, CROPSSTATE& st) {
  const CROPSPAR& p = st.par;
  CROPSOIL& cs = s.cropsoil;
  const double PTRA = s.metday.PTRA, TRA = cs.TRA;

  const double teff = std::max(0.0, s.metday.TAV - p.TBASE);
  if (p.IDEV == 1) {
    st.DVR = 2.0 / p.LCC;
  } else {
    st.DVR = teff / (cs.DVS < 1 ? p.TSUMEA : p.TSUMAM);
  }
  const int stage = STEPNR(st.DVSKY.data(), st.NSTAGE, cs.DVS);
  cs.TRAREL = stressRatio(TRA, PTRA);
  cs.DVS += st.DVR;
  canopy(p, cs);
  cs.RD = rootingDepth(p, cs);

  st.CPTRA += PTRA;
  st.CTRA += TRA;
  st.CRT = stressRatio(st.CTRA, st.CPTRA);
  st.SPTRA[stage] += PTRA;
  st.STRA[stage] += TRA;
  st.SRATIO[stage] = stressRatio(st.STRA[stage], st.SPTRA[stage]);

  st.RELY = 1;
  for (int k = 1; k <= stage; ++k) {
    st.SFACT[k] = 1 - p.KYTB[2 * k] * (1 - st.SRATIO[k]);
    st.RELY *= st.SFACT[k];
  }

  const CROPCAL& cal = s.cropcal;
  s.cropcal.CROPEND = cropEndCode(cs.DVS >= 2, cal.ENDCROP(cal.ICROP, s.clock.IRUN), s.clock.DAYNR,
                                  s.clock.IYEAR);
}

void output(const VadoState& s, CROPSSTATE& st) {
  const CROPSOIL& cs = s.cropsoil;
  CropRecord r;
  r.DVS = cs.DVS;
  r.LAI = cs.LAI;
  r.CF = cs.CF;
  r.RD = cs.RD;
  r.CRT0 = st.CRT;
  r.CRT1 = st.RELY;
  CROPOUTPUT(st.out, CropLayout::Simple, s, r);
}

}  // namespace

void CROPS(int task, VadoState& s, CROPSSTATE& st) {
  if (task == TASKINIT) {
    start(s, st);
    return;
  }
  // A crop that was never started (the calendar moved on to this model's
  // position while another crop grew) has nothing to advance or print.
  if (st.STARTED == 0) return;
  if (task == TASKRATE) day(s, st);
  if (task == TASKDAY) output(s, st);
}

}  // namespace vado
