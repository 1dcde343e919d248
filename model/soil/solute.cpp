#include "soil/solute.h"

#include <algorithm>
#include <cmath>

#include "runcontrol/console.h"
#include "runcontrol/filenames.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/keyword.h"
#include "runcontrol/precision.h"
#include "runcontrol/refuse.h"
#include "runcontrol/stop.h"
#include "runcontrol/units.h"

namespace vado {

namespace {

// Exponent of the water content in the tortuosity of diffusion, a
// single-precision constant.
constexpr double EXPDIF = sp(2.33);
// The successive substitution on the isotherm starts at least from this
// concentration (mg/cm3), and a smaller one takes its secant capacity.
constexpr double CLOWEST = 1.0e-6;
// Successive substitution on the Freundlich isotherm; when it has not settled
// after this many rounds (strong sorption with an exponent well above 1 makes
// it oscillate), bisection finds the concentration.
constexpr int MAXSUBST = 100;
constexpr int MAXBISECT = 200;
// A node at least this mobile has no immobile part in transport.
constexpr double ALLMOBILE = 0.99;


bool linearSorption(const SLTSET& slt) { return std::fabs(slt.FREXP - 1.0) < 0.001; }

// Sorbed solute per volume of soil at concentration c, for a bulk density
// bdens: the Freundlich isotherm through KF at CREF.
double sorbed(const SLTSET& slt, double bdens, double c) {
  if (slt.KF == 0.0) return 0.0;
  return bdens * slt.KF * slt.CREF * std::pow(c / slt.CREF, slt.FREXP);
}

// The concentration c at which water w (cm3/cm3) and sorption a (KF times
// the bulk density, and the share of the part) together hold the amount m:
// c * (w + a * (c/CREF)^(FREXP-1)) = m.
// A part that holds neither water nor sorbed solute carries no concentration.
double concentration(const SLTSET& slt, double m, double w, double a, double start) {
  if (!(w + a > 0.0)) return 0.0;
  if (linearSorption(slt)) return m / (a + w);
  const double p = slt.FREXP;
  double c = std::max(start, CLOWEST);
  for (int k = 0; k < MAXSUBST; ++k) {
    const double next = m / (a * std::pow(c / slt.CREF, p - 1.0) + w);
    const bool settled = std::fabs(next - c) < 0.001 * next;
    c = next;
    if (settled) return c;
  }
  // The amount held grows with the concentration, and neither the water nor
  // the sorbed part alone may hold more than m: the root lies below both
  // bounds.
  double hi = HUGE_VAL;
  if (w > 0.0) hi = m / w;
  if (a > 0.0) hi = std::min(hi, slt.CREF * std::pow(m / (a * slt.CREF), 1.0 / p));
  double lo = 0.0;
  for (int k = 0; k < MAXBISECT && hi - lo > 1.0e-4 * hi; ++k) {
    const double mid = 0.5 * (lo + hi);
    if (w * mid + a * slt.CREF * std::pow(mid / slt.CREF, p) < m) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return 0.5 * (lo + hi);
}

// Secant capacity (amount per concentration) of the sorbed part at c, per
// unit of a: 1 for linear sorption.
double sorptionFactor(const SLTSET& slt, double c) {
  if (linearSorption(slt)) return 1.0;
  return std::pow(std::max(c, CLOWEST) / slt.CREF, slt.FREXP - 1.0);
}

// Decomposition rate coefficient of node i (1/d): the potential rate reduced
// by temperature (with heat flow only; above 35 C as at 35 C), by dryness
// below RTHETA and by the layer factor.
double decomposition(const SLTSET& slt, int SWHEA, double tsoil, double theta, int L) {
  if (slt.DECPOT == 0.0) return 0.0;
  double ft = 1.0;
  if (SWHEA == 1) ft = tsoil < 35.0 ? std::exp(slt.GAMPAR * (tsoil - 20.0)) : std::exp(15.0 * slt.GAMPAR);
  double fw = 1.0;
  if (slt.RTHETA > 0.0) fw = std::min(1.0, std::pow(theta / slt.RTHETA, slt.BEXP));
  return ft * slt.DECPOT * fw * slt.FDEPTH[L];
}

// What node i gives in the step to the water win (cm) of concentration cin
// that runs down the crack walls above the crack water level, mg/cm2 (a
// negative amount takes solute from it).
double wallExchange(const PROFIL& p, const NODES& nodes, const SoilState& soil, int i, double win,
                    double cin) {
  if (!(nodes.Z[i] > soil.WLCRACK)) return 0.0;
  return (soil.CMLW[i] - cin) * win * p.DIFDES * p.DZ[i];
}

// The factor, at most 1, on all the wall exchanges of the step so that
// neither the crack water nor any node gives more than it holds.
double wallFactor(const PROFIL& p, const NODES& nodes, const SoilState& soil, double win, double cin) {
  double factor = 1.0, sum = 0.0;
  for (int i = 1; i <= p.NUMNOD; ++i) {
    const double e = wallExchange(p, nodes, soil, i, win, cin);
    sum += e;
    const double held = std::max(0.0, soil.CMSY[i] * p.DZ[i]);
    if (e > held) factor = std::min(factor, held / e);
  }
  const double crackHeld = std::max(0.0, soil.VCRACK * soil.slt.CCRACK + soil.slt.EXCRACK);
  if (-sum > crackHeld) factor = std::min(factor, crackHeld / -sum);
  return factor;
}

// The largest step for which the explicit scheme stays stable and keeps the
// concentrations within those that entered: for each node
// 0.5 DZ2 theta / (Deff + 0.5 |q| DZ), with Deff = |Q(i)| LDIS / theta + Dd
// the dispersion and diffusion (the diffusion evaluated once, at the bottom
// boundary) and q the larger flux across its two boundaries. Without
// dispersion this is the Courant limit |q| DT <= theta DZ, without flow the
// diffusion limit. Never above DTMAX nor below 0.001 d.
double stableStep(const PROFIL& p, const HYDPAR& hyd, const NODES& nodes, const SoilState& soil) {
  const SLTSET& slt = soil.slt;
  const int numnod = p.NUMNOD;
  double thb;
  if (numnod > 1) {
    thb = soil.DZFRUP[numnod] * nodes.THETA[numnod - 1] + soil.DZFRDN[numnod - 1] * nodes.THETA[numnod];
  } else {
    thb = nodes.THETA[1];
  }
  const double thsat = hyd.THSAT[nodes.LAYER[numnod]];
  const double ddif = slt.DDIF * std::pow(thb, EXPDIF) / (thsat * thsat);
  double dtsolu = p.DTMAX;
  for (int i = 1; i <= numnod; ++i) {
    const double theta = nodes.THETA[i];
    if (!(theta > 0.0)) {
      dtsolu = 0.0;
      break;
    }
    const double dz = p.DZ[i];
    const double deff = std::max(1.0e-8, std::fabs(nodes.Q[i]) * slt.LDIS / theta + ddif);
    const double q = std::max(std::fabs(nodes.Q[i]), std::fabs(nodes.Q[i + 1]));
    dtsolu = std::min(dtsolu, 0.5 * dz * dz * theta / (deff + 0.5 * q * dz));
  }
  return std::max(dtsolu, 0.001);
}

}  // namespace

void RDSLT(const std::string& PROJECT, const std::string& PATH, int LOGF, int NUMNOD, int NUMLAY,
           SLTSET& slt) {
  const std::string name = fullFileName(PATH, PROJECT, ".SLT");
  const std::string filnam = shortFileName(PROJECT, ".SLT");
  const std::string found = findFile(name);
  if (found.empty()) {
    writeLine(LOGF, "VADO can not find the input file");
    writeLine(LOGF, name);
    STOP("The .SLT file was not found: VADO stopped !");
  }
  const int unit = FINDUNIT(30);
  openInput(unit, found);
  auto real = [&](const char* label, float lower, float upper) {
    return RSDOUR(unit, filnam, LOGF, label, lower, upper);
  };
  auto on = [&](const char* label) { return RSINTR(unit, filnam, LOGF, label, 0, 1) == 1; };

  slt.CPRE = real("CPRE", 0.0f, 100.0f);
  RFDOUR(unit, filnam, LOGF, "CMLI", 0.0f, 1000.0f, slt.CMLI.data(), MACP, NUMNOD);
  JMPLBL(unit, filnam, LOGF, "DDIF");
  slt.DDIF = real("DDIF", 0.0f, 10.0f);
  slt.LDIS = real("LDIS", 0.0f, 100.0f);
  slt.TSCF = real("TSCF", 0.0f, 10.0f);

  const bool sorption = on("SWSP");
  if (sorption) {
    slt.KF = real("KF", 0.0f, 100.0f);
    slt.FREXP = real("FREXP", 0.0f, 10.0f);
    slt.CREF = real("CREF", 0.0f, 1000.0f);
  } else {
    slt.KF = 0.0;
    slt.FREXP = 1.0;
    slt.CREF = 1.0;
    JMPLBL(unit, filnam, LOGF, "SWDC");
  }

  if (on("SWDC")) {
    slt.DECPOT = real("DECPOT", 0.0f, 10.0f);
    slt.GAMPAR = real("GAMPAR", 0.0f, 0.5f);
    slt.RTHETA = real("RTHETA", 0.0f, 0.4f);
    slt.BEXP = real("BEXP", 0.0f, 2.0f);
    RFDOUR(unit, filnam, LOGF, "FDEPTH", 0.0f, 1.0f, slt.FDEPTH.data(), MAHO, NUMLAY);
  } else {
    slt.DECPOT = 0.0;
    slt.GAMPAR = 0.0;
    slt.RTHETA = 0.5;
    slt.BEXP = 0.0;
    slt.FDEPTH.fill(0.0);
    JMPLBL(unit, filnam, LOGF, "SWPREF");
  }

  if (on("SWPREF")) {
    slt.KMOBIL = real("KMOBIL", 0.0f, 100.0f);
  } else {
    slt.KMOBIL = 0.0;
    JMPLBL(unit, filnam, LOGF, "SWBR");
  }

  slt.SWBR = RSINTR(unit, filnam, LOGF, "SWBR", 0, 1);
  if (slt.SWBR == 0) {
    slt.CDRAIN = real("CDRAIN", 0.0f, 100.0f);
    slt.HAQUIF = 100.0;
    slt.POROS = 1.0;
    slt.KFSAT = 0.0;
    slt.DECSAT = 0.0;
  } else {
    JMPLBL(unit, filnam, LOGF, "HAQUIF");
    slt.HAQUIF = real("HAQUIF", 0.0f, 10000.0f);
    slt.POROS = real("POROS", 0.0f, 0.6f);
    slt.KFSAT = real("KFSAT", 0.0f, 100.0f);
    slt.DECSAT = real("DECSAT", 0.0f, 10.0f);
    slt.CDRAIN = real("CDRAINI", 0.0f, 100.0f);
  }
  closeUnit(unit);

  // The isotherm divides by CREF and raises to FREXP - 1 (a zero exponent
  // would also sorb solute where there is none); the reservoir divides by its
  // thickness and by its capacity, porosity plus sorption.
  if (sorption) {
    refuseUnlessPositive(LOGF, filnam, "CREF", slt.CREF, "SWSP = 1");
    refuseUnlessPositive(LOGF, filnam, "FREXP", slt.FREXP, "SWSP = 1");
  }
  if (slt.SWBR == 1) {
    refuseUnlessPositive(LOGF, filnam, "HAQUIF", slt.HAQUIF, "SWBR = 1");
    if (!(sp(slt.POROS) > 0.0) && !(sp(slt.KFSAT) > 0.0)) {
      refuseInput(LOGF, filnam, "the variables POROS and KFSAT are both 0 when SWBR = 1");
    }
  }
}

void SOLUTE(VadoState& s, SoilState& soil) {
  const PROFIL& p = s.profil;
  const METDAY& met = s.metday;
  const HYDPAR& hyd = s.hydpar;
  NODES& nodes = s.nodes;
  SLTSET& slt = soil.slt;
  BALTOT& bal = soil.bal;
  const int numnod = p.NUMNOD;
  const double dt = s.clock.DT;
  const double qtop = s.clock.QTOP;
  const bool cracks = p.SWCRACK == 1;
  const double crarea = cracks ? soil.CRAREA : 0.0;
  const double pondcr = cracks ? soil.PONDCR : 0.0;

  // The explicit scheme takes every flux from the concentrations at the
  // start of the step; the balance takes them from here too.
  for (int i = 1; i <= numnod; ++i) soil.CMLW[i] = nodes.CML[i];
  slt.CDRAINW = slt.CDRAIN;
  const double cdrain = slt.CDRAINW;

  // Rain and irrigation reach the surface pool where they fall on the
  // matrix, the crack water below where they fall into the cracks.
  const double supplied = (met.RAIFLX * slt.CPRE + met.NIRD * s.irrday.CIRR) * dt;
  bal.SAMPND += (1.0 - crarea) * supplied;

  // The pool mixes with the water that leaves it, into the matrix (the
  // surface flux already holds only the matrix's share) and into the cracks.
  const double infiltrated = qtop < -1.0e-6 ? -qtop * dt : 0.0;
  double ftop = 0.0;
  slt.CTOP = 0.0;
  if (infiltrated + pondcr > 0.0) {
    slt.CTOP = bal.SAMPND / (nodes.POND + infiltrated + pondcr);
    ftop = -infiltrated * slt.CTOP;
    bal.SAMPND -= (infiltrated + pondcr) * slt.CTOP;
  }

  // Crack water: what entered in the step mixes with what the cracks held.
  // Cracks through which no water passed keep the solute that entered them
  // until water comes.
  double win = 0.0, cin = 0.0;
  if (cracks) {
    const double fallen = crarea * supplied + pondcr * slt.CTOP;
    const double held = soil.VCRACK + (soil.QDRAR + soil.QCRACK) * dt;
    if (held > 1.0e-5) {
      slt.CCRACK = (slt.CCRACK * soil.VCRACKM1 + fallen + slt.EXCRACK) / held;
      slt.EXCRACK = 0.0;
    } else {
      slt.EXCRACK += slt.CCRACK * soil.VCRACKM1 + fallen;
      slt.CCRACK = 0.0;
    }
    win = crarea * (met.RAIFLX + met.NIRD) * dt + pondcr;
    cin = win > 1.0e-7 ? fallen / win : 0.0;
  }
  const double wall = cracks ? wallFactor(p, nodes, soil, win, cin) : 0.0;

  double fup = ftop;  // amount through the node's upper boundary, positive upward
  double sdra = 0.0;  // drained solute of the step, mg/cm2/d
  for (int i = 1; i <= numnod; ++i) {
    const int L = nodes.LAYER[i];
    const double dz = p.DZ[i];
    const double c = soil.CMLW[i];
    const double theta = nodes.THETA[i];
    const double fmob = soil.FMOB[i];
    const double bdens = soil.BDENS[L];

    // Convection, dispersion and diffusion through the lower boundary, with
    // the boundary values interpolated between the node centres; the term
    // 0.5 DT v2 makes up for the dispersion that the explicit step lacks.
    // Where the dispersion falls short of half the velocity times the node
    // distance, the interpolated concentration would overshoot behind a
    // front: the step then disperses as upwind differencing does, which
    // keeps every concentration within those that entered.
    double flow;
    if (i < numnod) {
      const double cb = soil.DZFRUP[i + 1] * c + soil.DZFRDN[i] * soil.CMLW[i + 1];
      const double thb = soil.DZFRUP[i + 1] * theta + soil.DZFRDN[i] * nodes.THETA[i + 1];
      const double q = nodes.Q[i + 1];
      const double v = thb > 0.0 ? std::fabs(q) / thb : 0.0;
      const double thsat = hyd.THSAT[L];
      const double ddif = slt.DDIF > 0.0 ? slt.DDIF * std::pow(thb, EXPDIF) / (thsat * thsat) : 0.0;
      const double distance = nodes.DISNOD[i + 1];
      const double disp = std::max(ddif + slt.LDIS * v + 0.5 * dt * v * v, 0.5 * v * distance);
      flow = (cb * q + thb * disp * (soil.CMLW[i + 1] - c) / distance) * dt;
    } else {
      // Water from below brings the saturated zone's concentration.
      const double q = nodes.Q[numnod + 1];
      flow = q * (q > 0.0 ? cdrain : c) * dt;
    }

    const double k = decomposition(slt, s.runset.SWHEA, nodes.TSOIL[i], theta, L);
    const double rdec = k * (theta * c + fmob * sorbed(slt, bdens, c));
    bal.DECTOT += rdec * dt * dz;

    const double rrot = slt.TSCF * nodes.QROT[i] * c;
    bal.ROTTOT += rrot * dt;

    // Exchange with the immobile water; an immobile volume that holds neither
    // water nor sorbed solute takes no part. The exchange of a step never
    // carries the two concentrations past each other.
    const double thetim = p.THETIM[L];
    const bool immobile = fmob < ALLMOBILE && thetim >= 0.0 && thetim + slt.KF * bdens > 0.0;
    double rmob = 0.0;
    if (immobile) {
      const double cim = soil.CIM[i];
      const double rm = theta + slt.KF * bdens * fmob * sorptionFactor(slt, c);
      const double ri = (1.0 - fmob) * (thetim + slt.KF * bdens * sorptionFactor(slt, cim));
      const double most = rm * ri / (rm + ri);
      rmob = slt.KMOBIL * (c - cim);
      if (slt.KMOBIL * dt > most) rmob = most * (c - cim) / dt;
    }

    // Drainage of all levels; water that comes from the drains brings CDRAIN.
    double rdra = 0.0;
    for (int l = 1; l <= MAXLEV; ++l) {
      const double qd = soil.dra.QDRAIN(l, i);
      rdra += qd * (qd > 0.0 ? c : cdrain);
    }
    bal.SQDRA += rdra * dt;
    sdra += rdra;

    // Exchange with the water that runs down the crack walls; the crack
    // water receives it at the next step.
    const double e = cracks ? wall * wallExchange(p, nodes, soil, i, win, cin) : 0.0;
    slt.EXCRACK += e;

    // The amounts are kept as they are, however small, so that the balance
    // holds; a node whose amount is not above 0 carries no concentration.
    double& cmsy = soil.CMSY[i];
    cmsy += (flow - fup - e) / dz - (rdec + (rrot + rdra) / dz + rmob) * dt +
            soil.QCRIN[i] * slt.CCRACK * dt / dz;
    nodes.CML[i] = cmsy > 0.0 ? concentration(slt, cmsy, theta, slt.KF * bdens * fmob, c) : 0.0;

    if (immobile) {
      double& cim = soil.CIM[i];
      double& cisy = soil.CISY[i];
      const double rdim = (1.0 - fmob) * k * (thetim * cim + sorbed(slt, bdens, cim));
      bal.DECTOT += rdim * dt * dz;
      cisy += (rmob - rdim) * dt;
      cim = cisy > 0.0 ? concentration(slt, cisy / (1.0 - fmob), thetim, slt.KF * bdens, cim) : 0.0;
    }
    fup = flow;
  }

  // The saturated zone as a mixed reservoir fed by the drained solute; a step
  // never takes more from it than it holds.
  if (slt.SWBR == 1) {
    const double x = slt.POROS + slt.KFSAT * soil.BDENS[nodes.LAYER[numnod]];
    const double gain = dt / x * sdra / slt.HAQUIF;
    double loss = dt * slt.DECSAT * cdrain;
    if (soil.QDRTOT > 0.0) loss += dt / x * soil.QDRTOT * cdrain / slt.HAQUIF;
    slt.CDRAIN = std::max(0.0, cdrain + gain - std::min(loss, cdrain));
  }

  double sam = 0.0;
  for (int i = 1; i <= numnod; ++i) sam += (soil.CMSY[i] + soil.CISY[i]) * p.DZ[i];
  bal.SAMPRO = sam + bal.SAMPND;
  bal.SAMCRA = soil.VCRACK * slt.CCRACK + slt.EXCRACK;
  bal.SAMAQ = slt.CDRAIN * slt.POROS * slt.HAQUIF;

  s.clock.DTSOLU = stableStep(p, hyd, nodes, soil);
}

void SLTBAL(VadoState& s, SoilState& soil) {
  const SLTSET& slt = soil.slt;
  BALTOT& bal = soil.bal;
  const double dt = s.clock.DT;
  bal.SQPREC += s.metday.RAIFLX * slt.CPRE * dt;
  bal.SQIRR += s.metday.NIRD * s.irrday.CIRR * dt;
  const double c = soil.QBOT > 0.0 ? slt.CDRAINW : soil.CMLW[s.profil.NUMNOD];
  bal.SQBOT += soil.QBOT * c * dt;
  bal.SQRAP += soil.QDRAR * slt.CCRACK * dt;
  bal.SQSUR += soil.QDRTOT * slt.CDRAINW * dt;
}

}  // namespace vado
