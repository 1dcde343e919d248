#include "soil/heat.h"

#include <cmath>

#include "runcontrol/filenames.h"
#include "runcontrol/keyword.h"
#include "runcontrol/precision.h"
#include "runcontrol/refuse.h"
#include "runcontrol/stop.h"
#include "runcontrol/units.h"
#include "soil/tridag.h"

namespace vado {

namespace {

// Angular frequency of the yearly wave, rad/d, a single-precision constant.
constexpr double OMEGA = sp(0.0172);

// The five components of the soil for de Vries, in the order water, gas,
// quartz, clay minerals, organic matter: density kg/m3, specific heat J/kg/C,
// conductivity W/m/C, and the weighting factors in wet soil (water the
// continuous medium) and in dry soil (gas the continuous medium).
constexpr int NCOMP = 5;
constexpr double DENSITY[NCOMP] = {1000.0, 1.2, 2660.0, 2650.0, 1300.0};
constexpr double SPECHEAT[NCOMP] = {4180.0, 1010.0, 800.0, 900.0, 1920.0};
constexpr double CONDUCT[NCOMP] = {0.57, 0.025, 8.8, 2.92, 0.25};
constexpr double WETWEIGHT[NCOMP] = {1.0, 1.590126167238597, 0.2473996008780628, 0.7244178344452218,
                                     1.2475610120703535};
constexpr double DRYWEIGHT[NCOMP] = {0.18264774684418247, 1.0, 0.014463790103937243,
                                     0.6628253686917971, sp(0.45)};

// Water contents at and below which the soil conducts as dry soil, and at
// and above which as wet soil; in between the conductivity is interpolated.
constexpr double THETADRY = 0.02;
constexpr double THETAWET = 0.05;

// Weighted mean conductivity, W/m/C, of the volume fractions x.
double meanConductivity(const double (&x)[NCOMP], const double (&weight)[NCOMP]) {
  double sum = 0.0, norm = 0.0;
  for (int k = 0; k < NCOMP; ++k) {
    sum += weight[k] * x[k] * CONDUCT[k];
    norm += weight[k] * x[k];
  }
  return sum / norm;
}

double wetConductivity(double (&x)[NCOMP], double water) {
  x[0] = water;
  return meanConductivity(x, WETWEIGHT);
}

double dryConductivity(double (&x)[NCOMP], double water) {
  x[0] = water;
  return 1.25 * meanConductivity(x, DRYWEIGHT);
}

// The yearly wave at depth z (cm, negative), damped and delayed with depth.
double wave(const HEASET& hea, int DAYNR, double z) {
  const double ratio = z / hea.DDAMP;
  return hea.TMEAN + hea.TAMPLI * std::sin(OMEGA * (DAYNR - hea.TIMREF + 91.0) + ratio) * std::exp(ratio);
}

// One implicit step of heat conduction: TAV above the surface at the distance
// DISNOD(1) from node 1, no heat flux through the bottom.
void conduction(VadoState& s, const SoilState& soil) {
  const int n = s.profil.NUMNOD;
  const Arr<double, MACP>& DZ = s.profil.DZ;
  NODES& nodes = s.nodes;
  const double DT = s.clock.DT;

  Arr<double, MACP> theta, cap, con, A, B, C, R;
  for (int i = 1; i <= n; ++i) theta[i] = 0.5 * (nodes.THETA[i] + nodes.THETM1[i]);
  DEVRIES(n, theta, nodes.THETAS, cap, con, soil.FQUARTZ, soil.FCLAY, soil.FORG);

  for (int i = 1; i <= n; ++i) {
    // Conductivities at the upper and the lower boundary of node i.
    const double above = i == 1 ? con[1] : 0.5 * (con[i - 1] + con[i]);
    A[i] = -above * DT / (DZ[i] * nodes.DISNOD[i]);
    C[i] = i < n ? -0.5 * (con[i] + con[i + 1]) * DT / (DZ[i] * nodes.DISNOD[i + 1]) : 0.0;
    B[i] = cap[i] - A[i] - C[i];
    R[i] = cap[i] * nodes.TSOIL[i];
  }
  R[1] -= A[1] * s.metday.TAV;

  int ierr = 0;
  TRIDAG(n, A, B, C, R, nodes.TSOIL, ierr);
  if (ierr != 0) STOP("Error SoilTmp/Tridag");
}

}  // namespace

void RDHEA(const std::string& PROJECT, const std::string& PATH, int LOGF, int& SWSHF, HEASET& hea,
           Arr<double, MACP>& TEMPI, int NUMNOD) {
  const std::string name = fullFileName(PATH, PROJECT, ".HEA");
  const std::string filnam = shortFileName(PROJECT, ".HEA");
  const std::string found = findFile(name);
  if (found.empty()) {
    writeLine(LOGF, "VADO can not find the input file");
    writeLine(LOGF, name);
    STOP("The .HEA file was not found: VADO stopped !");
  }
  const int unit = FINDUNIT(20);
  openInput(unit, found);

  SWSHF = RSINTR(unit, filnam, LOGF, "SWSHF", 1, 2);
  if (SWSHF == 1) {
    hea.TAMPLI = RSDOUR(unit, filnam, LOGF, "TAMPLI", 0.0f, 50.0f);
    hea.TMEAN = RSDOUR(unit, filnam, LOGF, "TMEAN", 5.0f, 30.0f);
    hea.DDAMP = RSDOUR(unit, filnam, LOGF, "DDAMP", 0.0f, 500.0f);
    // The wave's damping and delay divide the depth by it.
    refuseUnlessPositive(LOGF, filnam, "DDAMP", hea.DDAMP, "SWSHF = 1");
    hea.TIMREF = RSDOUR(unit, filnam, LOGF, "TIMREF", 0.0f, 366.0f);
  } else {
    JMPLBL(unit, filnam, LOGF, "TEMPI");
    RFDOUR(unit, filnam, LOGF, "TEMPI", -10.0f, 40.0f, TEMPI.data(), MACP, NUMNOD);
  }
  closeUnit(unit);
}

void SOILTMP(VadoState& s, SoilState& soil) {
  if (s.SWSHF == 1) {
    for (int i = 1; i <= s.profil.NUMNOD; ++i) {
      s.nodes.TSOIL[i] = wave(soil.hea, s.clock.DAYNR, s.nodes.Z[i]);
    }
  } else {
    conduction(s, soil);
  }
}

void DEVRIES(int NUMNOD, const Arr<double, MACP>& THETA, const Arr<double, MACP>& POROS,
             Arr<double, MACP>& HEACAP, Arr<double, MACP>& HEACON, const Arr<double, MACP>& FQUARTZ,
             const Arr<double, MACP>& FCLAY, const Arr<double, MACP>& FORG) {
  for (int i = 1; i <= NUMNOD; ++i) {
    const double theta = THETA[i];
    double x[NCOMP] = {theta, POROS[i] - theta, FQUARTZ[i], FCLAY[i], FORG[i]};

    double cap = 0.0;
    for (int k = 0; k < NCOMP; ++k) cap += x[k] * DENSITY[k] * SPECHEAT[k];
    HEACAP[i] = cap * 1.0e-6;

    double lambda;
    if (theta >= THETAWET) {
      lambda = wetConductivity(x, theta);
    } else if (theta <= THETADRY) {
      lambda = dryConductivity(x, theta);
    } else {
      const double dry = dryConductivity(x, THETADRY);
      const double wet = wetConductivity(x, THETAWET);
      lambda = dry + (wet - dry) * (theta - THETADRY) / 0.03;
    }
    // W/m/C to J/cm/d/C.
    HEACON[i] = lambda * 864.0;
  }
}

}  // namespace vado
