#include "soil/soil.h"

#include "drainage/bocodrb.h"
#include "drainage/bocodre.h"
#include "drainage/divdra.h"
#include "drainage/rddrb.h"
#include "drainage/rddre.h"
#include "drainage/swbal.h"
#include "output/drfswb.h"
#include "output/simfiles.h"
#include "output/writers.h"
#include "runcontrol/filenames.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/modules.h"
#include "runcontrol/stop.h"
#include "runcontrol/tables.h"
#include "runcontrol/units.h"
#include "soil/calcgwl.h"
#include "soil/crack.h"
#include "soil/fluxes.h"
#include "soil/headcalc.h"
#include "soil/heat.h"
#include "soil/hysteresis.h"
#include "soil/initsol.h"
#include "soil/integral.h"
#include "soil/rdbbc.h"
#include "soil/rdsol.h"
#include "soil/reduceva.h"
#include "soil/rootex.h"
#include "soil/solute.h"
#include "soil/watcon.h"

namespace vado {

namespace {

// Task 1. The first run, and every run of a simulation whose runs do not
// follow each other, reads all soil input and starts from the initial state;
// a run that continues the previous one keeps its soil state and settings
// and reads only its own bottom boundary and drainage files.
void initRun(VadoState& s, SoilState& soil) {
  const RUNSET& run = s.runset;
  const OUTSET& out = s.outset;
  const PROFIL& p = s.profil;
  CLOCK& c = s.clock;
  const SUBRUN& sub = run.SUBRUNS[c.IRUN];
  const bool fullInit = c.IRUN == 1 || run.FLCONT == 0;

  c.QTOP = 0.0;
  if (fullInit) {
    if (run.SWSOLU == 1) RDSLT(run.PROJECT, run.PATH, out.LOGF, p.NUMNOD, p.NUMLAY, soil.slt);
    if (run.SWHEA == 1) RDHEA(run.PROJECT, run.PATH, out.LOGF, s.SWSHF, soil.hea, soil.TEMPI, p.NUMNOD);
  }
  RDBBC(sub.BBCFIL, run.PATH, c.BDAYNR, c.BYEAR, c.IYEAR, run.FMAY, out.LOGF, soil.bbc);
  if (fullInit) {
    for (int L = 1; L <= p.NUMLAY; ++L) {
      RDSOL(p.SOLFIL[L], run.PATH, L, p.SWSCAL, p.ISCLAY, p.FSCALE, c.IRUN, out.LOGF, p.SWHYST,
            p.SWMOBI, s.hydpar);
    }
    if (p.SWCRACK == 1) checkShrinkage(p, s.hydpar, shortFileName(run.PROJECT, ".VAD"), out.LOGF);
    INITSOL(p, s.hydpar, run.SWSOLU, c.T, c.DT, out.LOGF, s.nodes, soil);
    if (p.SWHYST != 0) checkHysteresisLayers(p.SWHYST, p.NUMLAY, s.hydpar);
    if (run.SWHEA == 1) {
      if (s.SWSHF == 1) {
        SOILTMP(s, soil);
      } else {
        for (int i = 1; i <= p.NUMNOD; ++i) s.nodes.TSOIL[i] = soil.TEMPI[i];
      }
    }
    soil.sim = SIMFILES{};
  }
  soil.out.FLTEP = soil.out.FLWBA = soil.out.FLINC = soil.out.FLVAP = soil.out.FLSBA = 0;
  soil.FLDRF = soil.FLSWB = 0;
  soil.dra.FLSWBAL = 0;

  if (run.SWDRA == 1) {
    RDDRB(sub.DRFIL, run.PATH, c.BDAYNR, c.BYEAR, run.FMAY, p.SWDIVD, out.LOGF, soil.drs.drb,
          soil.dra.NRLEVS);
  } else if (run.SWDRA == 2) {
    RDDRE(sub.DRFIL, run.PATH, c.BDAYNR, c.BYEAR, run.FMAY, c.T, p.NUMNOD, p.DZ, out.LOGF,
          soil.drs.dre, soil.dra, s.WLS, s.RSRO, soil.bal.WSTINI);
    soil.dra.NRLEVS = soil.dra.NRSRF;
    if (out.SWSWB == 1) {
      OUTSWB(soil.UNSWB, soil.FLSWB, soil.swf, run, out, c, s.nodes, s.WLS, soil.dra, soil.drs.dre,
             soil.bal);
    }
  }

  // The levels of an earlier run's drainage that this run lacks drain no
  // more; its own levels get their fluxes in every step.
  soil.dra.QDRA.fill(0.0);
  soil.dra.QDRAIN.fill(0.0);

  ZEROINTR(p.NUMNOD, soil.bal);
  ZEROCUMU(soil.bal);

  if (fullInit) {
    if (out.SWZFO > 0) OUTZFO(soil.sim, s, soil.bal, soil.dra.NRLEVS, soil.TEMPI);
    if (out.SWZUN > 0) OUTZUN(soil.sim, s, soil.bal, soil.dra.NRLEVS, soil.TEMPI);
    if (out.SWVAP == 1) OUTVAP(soil.out, run, out, c, p, s.nodes);
  }
}

// Task 2: the processes of one time step, in the order in which each hands
// its results to the next. T is the time at the start of the step.
void step(VadoState& s, SoilState& soil, const SoilBoundaries& bc) {
  const RUNSET& run = s.runset;
  const PROFIL& p = s.profil;
  const HYDPAR& hyd = s.hydpar;
  const METDAY& met = s.metday;
  CLOCK& c = s.clock;
  NODES& nodes = s.nodes;
  DRAFLX& dra = soil.dra;

  if (c.FLDAYSTART != 0) {
    soil.EVAP = REDUCEVA(p.SWREDU, p.COFRED, p.RSIGNI, met.PEVA, met.NRAI, met.NIRD, c.DAYNR,
                         c.DAYSTA, c.IRUN, run.FLCONT, soil.eva);
    soil.bal.QCORR = 0.0;
    CALCGWL(p, c.T, nodes, soil);
    c.FLDAYSTART = 0;
  }

  // Lateral drainage only while the column holds groundwater.
  if (nodes.GWL <= 998.0) {
    if (run.SWDRA == 1) {
      BOCODRB(soil.drs.drb, nodes.GWL, nodes.POND, c.T, dra.NRLEVS, dra.QDRA);
    } else if (run.SWDRA == 2) {
      BOCODRE(soil.drs.dre, nodes.GWL, nodes.POND, p.PONDMX, c.T, c.DT, s.WLS, dra);
    }
  } else {
    for (int l = 1; l <= dra.NRLEVS; ++l) dra.QDRA[l] = 0.0;
    // Nor does the surface water receive drainage then.
    dra.QDRD = 0.0;
  }
  if (run.SWDRA > 0) {
    if (p.SWDIVD == 1) {
      DIVDRA(p, hyd.KSAT, nodes.LAYER, nodes.GWL, run.SWDRA == 1 ? soil.drs.drb.L : soil.drs.dre.L, dra);
    } else {
      // Each level drains from the bottom node only.
      for (int l = 1; l <= dra.NRLEVS; ++l) {
        for (int i = 1; i < p.NUMNOD; ++i) dra.QDRAIN(l, i) = 0.0;
        dra.QDRAIN(l, p.NUMNOD) = dra.QDRA[l];
      }
    }
  }

  bc.bottom(p, hyd, run.SWDRA, c.T, nodes, soil);
  if (p.SWCRACK == 1) CRACK(p, hyd, nodes, c.DT, soil);
  bc.top(p, hyd, met, nodes, c, soil);
  ROOTEX(nodes, p, s.cropsoil, met, hyd.THSAT, run.SWSOLU, soil.TRARAT);

  HEADCALC(p, hyd, met, nodes, c, soil, bc.top);
  if (soil.HCERR > 0) STOP("Error in HeadCalc");

  CALCGWL(p, c.T, nodes, soil);
  if (run.SWHEA == 1) SOILTMP(s, soil);
  WATCON(p, nodes, met.RAIFLX, met.NIRD, c.DT, soil);
  if (p.SWHYST != 0) UPDATE(p, hyd, nodes, soil);
  FLUXES(p, met, nodes, c, soil);
  INTEGRAL(p, run.SWDRA, c, met, s.irrday, s.WLS, s.RSRO, nodes, s.cropsoil, soil);

  if (run.SWDRA == 2) {
    // The primary level at the end of the step, for the drainage of the next.
    if (dra.SWSRF == 3) dra.WLP = AFGEN(dra.WLPTAB.data(), dra.NWLPTAB, c.T + c.DT + 1.0);
    if (dra.SWSEC == 2) {
      WLEVBAL(soil.drs.dre, p, nodes, c.T, c.DT, soil.bal.RUNOFF, soil.QDRAR, s.WLS, dra, soil.bal);
    } else if (dra.SWSEC == 1) {
      WBALLEV(soil.drs.dre, c.T, c.DT, soil.bal.RUNOFF, soil.QDRAR, s.WLS, dra, soil.bal);
    }
  }
  if (run.SWSOLU == 1) {
    SOLUTE(s, soil);
    SLTBAL(s, soil);
  }
}

// Task 3: the day's sums and, on an output day, the output files.
void endDay(VadoState& s, SoilState& soil) {
  const RUNSET& run = s.runset;
  const OUTSET& out = s.outset;
  const PROFIL& p = s.profil;
  const CLOCK& c = s.clock;
  BALTOT& bal = soil.bal;

  s.cropsoil.TRA = 0.0;
  ++bal.INDAYS;
  if (s.irrday.GIRD > 0.0 && out.SWZIR == 1) OUTZIR(soil.sim, s);
  if (c.FLOUTPUT == 0) return;

  OUTWBA(soil.out, run, out, c, s.nodes, bal, soil.VCRACK);
  OUTINC(soil.out, run, out, c, bal);
  if (run.SWHEA == 1) OUTTEP(soil.out, run, out, c, p, s.nodes);
  if (out.SWZTE == 1) OUTZTE(soil.sim, s, soil.TEMPI);
  if (out.SWVAP == 1) OUTVAP(soil.out, run, out, c, p, s.nodes);
  if (run.SWSOLU == 1) {
    // The change of the stored amount minus what came in plus what went out.
    double solbal = bal.SAMPRO + bal.SAMCRA - bal.SQPREC - bal.SQIRR - bal.SQBOT + bal.SQDRA +
                    bal.SQRAP + bal.DECTOT + bal.ROTTOT - bal.SAMINI;
    OUTSBA(soil.out, run, out, c, bal, solbal);
  }
  if (run.SWDRA == 2 && out.SWDRF == 1) OUTDRF(soil.UNDRF, soil.FLDRF, soil.swf, run, out, c, soil.dra, soil.drs.dre, bal);
  if (run.SWDRA == 2 && out.SWSWB == 1) {
    OUTSWB(soil.UNSWB, soil.FLSWB, soil.swf, run, out, c, s.nodes, s.WLS, soil.dra, soil.drs.dre, bal);
  }
  if (out.SWZFO > 0) OUTZFO(soil.sim, s, bal, soil.dra.NRLEVS, soil.TEMPI);
  if (out.SWZUN > 0) OUTZUN(soil.sim, s, bal, soil.dra.NRLEVS, soil.TEMPI);
  ZEROINTR(p.NUMNOD, bal);
}

// A head in 11 columns with 3 decimals; one too large for that in an
// exponent form of the same width, so that the file always holds the state.
void putHead(std::string& line, double h) {
  std::string field = fmtF(h, 11, 3);
  if (field.find('*') != std::string::npos) field = fmtE(h, 11, 4);
  line += field;
}

// The final heads of the run, ten to a line; each run replaces the file.
void writeFinalHeads(const std::string& PATH, int NUMNOD, const Arr<double, MACP>& H) {
  const int unit = FINDUNIT(80);
  OutFile& file = openOutput(unit, fullFileName(PATH, "HFINAL", ".DAT"), "UNKNOWN");
  std::string line;
  for (int i = 1; i <= NUMNOD; ++i) {
    putHead(line, H[i]);
    if (i % 10 == 0 || i == NUMNOD) {
      file.line(line);
      line.clear();
    }
  }
  closeUnit(unit);
}

// Task 4: the end of the run.
void endRun(VadoState& s, SoilState& soil) {
  const RUNSET& run = s.runset;
  const OUTSET& out = s.outset;
  BALTOT& bal = soil.bal;
  OUTFILES& files = soil.out;

  OUTBAL(run, s.clock, s.profil, s.nodes, bal, soil.dra.NRLEVS, soil.VCRACK);
  writeFinalHeads(run.PATH, s.profil.NUMNOD, s.nodes.H);
  // The initial storage of a run that continues this one, with the water
  // in the cracks, which it keeps.
  bal.VOLINI = bal.VOLACT + s.nodes.POND + soil.VCRACK;
  closeRunFile(files.UNWBA, files.FLWBA);
  closeRunFile(files.UNINC, files.FLINC);
  if (run.SWSOLU == 1) {
    bal.SAMINI = bal.SAMPRO + bal.SAMCRA;
    closeRunFile(files.UNSBA, files.FLSBA);
  }
  if (run.SWHEA == 1) closeRunFile(files.UNTEP, files.FLTEP);
  if (out.SWVAP == 1) closeRunFile(files.UNVAP, files.FLVAP);
  if (run.SWDRA == 2 && out.SWSWB == 1) {
    closeRunFile(soil.UNSWB, soil.FLSWB);
    closeRunFile(soil.swf.UNMAN, soil.swf.FLMAN);
  }
  if (run.SWDRA == 2 && out.SWDRF == 1) closeRunFile(soil.UNDRF, soil.FLDRF);
}

}  // namespace

void SOIL(int TASK, VadoState& s, SoilState& soil, const SoilBoundaries& bc) {
  switch (TASK) {
    case TASKRATE:
      step(s, soil, bc);
      break;
    case TASKDAY:
      endDay(s, soil);
      break;
    case TASKCLOSE:
      endRun(s, soil);
      break;
    default:
      initRun(s, soil);
      break;
  }
}

}  // namespace vado
