#include "soil/solute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runcontrol/modules.h"
#include "runcontrol/timer.h"
#include "soil/bocobot.h"
#include "soil/initsol.h"
#include "soil/soil.h"
#include "field.h"
#include "soiltest.h"

using namespace vado;
using namespace soiltest;
using readertest::withLine;

namespace {

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(VADO_SOURCE_DIR) + "/tests/soil/data/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Read {
  SLTSET slt;
  Outcome out;
};

Read readSLT(const std::string& text, int numnod = 5, int numlay = 2) {
  TempDir dir;
  dir.write("FIELD.SLT", text);
  Read r;
  r.out = runReader(dir, [&] { RDSLT("FIELD   ", dir.folder(), LOG, numnod, numlay, r.slt); });
  return r;
}

// The run's solute balance error: the change of the stored amount minus what
// came in plus what went out.
double solbal(const BALTOT& b) {
  return b.SAMPRO + b.SAMCRA - b.SQPREC - b.SQIRR - b.SQBOT + b.SQDRA + b.SQRAP + b.DECTOT + b.ROTTOT -
         b.SAMINI;
}

// Bulk density of the reference soil (theta_s 0.42, no organic matter).
const double BDENS = (1.0 - 0.42) / 0.37;

// The settings of a solute file that switches sorption, decomposition,
// immobile water and the reservoir off.
void switchedOff(SLTSET& slt) {
  slt.FREXP = slt.CREF = 1.0;
  slt.RTHETA = 0.5;
  slt.HAQUIF = 100.0;
  slt.POROS = 1.0;
}

// A column of `numnod` nodes of `dz` cm of the reference soil at one head,
// with the solute settings of a file that switches everything off; the test
// sets the settings, the initial concentrations and the step's fluxes
// itself. INITSOL gives the geometry and the initial amounts.
struct Column {
  std::unique_ptr<VadoState> state = std::make_unique<VadoState>();
  std::unique_ptr<SoilState> soilState = std::make_unique<SoilState>();
  VadoState& s = *state;
  SoilState& soil = *soilState;
  PROFIL& p = s.profil;
  NODES& nodes = s.nodes;
  SLTSET& slt = soil.slt;
  BALTOT& bal = soil.bal;

  Column(int numnod, double dz, double h = -100, double c = 1.0) {
    readLayer(s.hydpar, 1, closedForm());
    p.NUMNOD = numnod;
    p.NUMLAY = 1;
    p.BOTCOM[1] = numnod;
    p.SWINCO = 1;
    p.DTMAX = 0.5;
    for (int i = 1; i <= numnod; ++i) {
      p.DZ[i] = dz;
      p.HI[i] = h;
      slt.CMLI[i] = c;
    }
    switchedOff(slt);
  }
  // The initial state; call after the settings are in place.
  void start() { INITSOL(p, s.hydpar, 1, 0.0, 0.01, LOG, nodes, soil); }

  // The same flux across every node boundary and the surface, cm/d.
  void flux(double q) {
    for (int i = 1; i <= p.NUMNOD + 1; ++i) nodes.Q[i] = q;
    s.clock.QTOP = q;
    soil.QBOT = q;
  }
  void step(double dt) {
    s.clock.DT = dt;
    SOLUTE(s, soil);
    SLTBAL(s, soil);
  }
  // Dissolved plus sorbed solute of the nodes, mg/cm2.
  double profileAmount() const {
    double m = 0;
    for (int i = 1; i <= p.NUMNOD; ++i) m += (soil.CMSY[i] + soil.CISY[i]) * p.DZ[i];
    return m;
  }
};

}  // namespace

// ---------------------------------------------------------------- RDSLT

TEST(RDSLT, EverySwitchOn) {
  Read r = readSLT(fixture("solute.slt"));
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  const SLTSET& s = r.slt;
  EXPECT_EQ(s.CPRE, 0.02);
  // The array ends once the five values it needs are read.
  const double cmli[] = {0.1, 0.2, 0.3, 0.4, 0.5};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(s.CMLI[i], cmli[i - 1]) << i;
  EXPECT_EQ(s.DDIF, 1.5);
  EXPECT_EQ(s.LDIS, 5.0);
  EXPECT_EQ(s.TSCF, 0.8);
  EXPECT_EQ(s.KF, 0.5);
  EXPECT_EQ(s.FREXP, 0.9);
  EXPECT_EQ(s.CREF, 2.0);
  EXPECT_EQ(s.DECPOT, 0.05);
  EXPECT_EQ(s.GAMPAR, 0.08);
  EXPECT_EQ(s.RTHETA, 0.3);
  EXPECT_EQ(s.BEXP, 0.7);
  EXPECT_EQ(s.FDEPTH[1], 1.0);
  EXPECT_EQ(s.FDEPTH[2], 0.5);
  EXPECT_EQ(s.KMOBIL, 0.2);
  EXPECT_EQ(s.SWBR, 1);
  EXPECT_EQ(s.HAQUIF, 200.0);
  EXPECT_EQ(s.POROS, 0.35);
  EXPECT_EQ(s.KFSAT, 0.1);
  EXPECT_EQ(s.DECSAT, 0.01);
  EXPECT_EQ(s.CDRAIN, 0.07);  // the reservoir starts from CDRAINI, not CDRAIN
}

TEST(RDSLT, SwitchesOffGiveNeutralValues) {
  std::string text = fixture("solute.slt");
  for (const char* key : {"SWSP", "SWDC", "SWPREF", "SWBR"}) text = withLine(text, key, std::string(key) + " = 0\n");
  SLTSET slt;
  slt.FDEPTH.fill(9);
  TempDir dir;
  dir.write("FIELD.SLT", text);
  Outcome o = runReader(dir, [&] { RDSLT("FIELD   ", dir.folder(), LOG, 3, 2, slt); });
  ASSERT_EQ(o.code, 0) << o.console;
  EXPECT_EQ(slt.KF, 0.0);
  EXPECT_EQ(slt.FREXP, 1.0);
  EXPECT_EQ(slt.CREF, 1.0);
  EXPECT_EQ(slt.DECPOT, 0.0);
  EXPECT_EQ(slt.GAMPAR, 0.0);
  EXPECT_EQ(slt.RTHETA, 0.5);
  EXPECT_EQ(slt.BEXP, 0.0);
  for (int L = 1; L <= MAHO; ++L) EXPECT_EQ(slt.FDEPTH[L], 0.0) << L;
  EXPECT_EQ(slt.KMOBIL, 0.0);
  EXPECT_EQ(slt.SWBR, 0);
  EXPECT_EQ(slt.CDRAIN, 0.05);
  EXPECT_EQ(slt.HAQUIF, 100.0);
  EXPECT_EQ(slt.POROS, 1.0);
  EXPECT_EQ(slt.KFSAT, 0.0);
  EXPECT_EQ(slt.DECSAT, 0.0);
}

TEST(RDSLT, MissingFile) {
  TempDir dir;
  SLTSET slt;
  Outcome o = runReader(dir, [&] { RDSLT("FIELD   ", dir.folder(), LOG, 5, 2, slt); });
  EXPECT_NE(o.code, 0);
  EXPECT_EQ(o.console, "The .SLT file was not found: VADO stopped !\n");
  EXPECT_EQ(o.log, "VADO can not find the input file\n" + dir.folder() + "FIELD.SLT\n");
}

TEST(RDSLT, Refusals) {
  const std::string file = fixture("solute.slt");
  struct Case {
    std::string text;
    int numnod, numlay;
    std::string message;  // on the console and in the log
    std::string stop;     // the console's last line
  };
  const std::string head = " Fatal error in file: FIELD.SLT   , ";
  const Case cases[] = {
      {file, 7, 2, " Not enough elements found in array: CMLI", "Check log file"},
      {file, 5, 3, " Not enough elements found in array: FDEPTH", "Check log file"},
      {withLine(file, "CPRE", "CPRE = 150\n"), 5, 2,
       head + "the variable CPRE =0.1500D+03 while upper limit =0.1000D+03", "Check log file"},
      {withLine(file, "LDIS", ""), 5, 2, " Fatal error in file: FIELD.SLT    cannot read parameter: LDIS",
       "Reading error - SKPLBL"},
      {withLine(file, "HAQUIF", ""), 5, 2, "Label: HAQUIF not found in file: FIELD.SLT   ", ""},
      // Values within their ranges that the transport would divide by.
      {withLine(file, "CREF", "CREF = 0\n"), 5, 2,
       head + "the variable CREF =0.0000D+00 should be larger than 0 when SWSP = 1", "Check log file"},
      {withLine(file, "FREXP", "FREXP = 0\n"), 5, 2,
       head + "the variable FREXP =0.0000D+00 should be larger than 0 when SWSP = 1", "Check log file"},
      {withLine(file, "HAQUIF", "HAQUIF = 0\n"), 5, 2,
       head + "the variable HAQUIF =0.0000D+00 should be larger than 0 when SWBR = 1", "Check log file"},
      {withLine(withLine(file, "POROS", "POROS = 0\n"), "KFSAT", "KFSAT = 0\n"), 5, 2,
       head + "the variables POROS and KFSAT are both 0 when SWBR = 1", "Check log file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Read r = readSLT(c.text, c.numnod, c.numlay);
    EXPECT_NE(r.out.code, 0);
    EXPECT_NE(r.out.log.find(c.message + "\n"), std::string::npos) << r.out.log;
    EXPECT_NE(r.out.console.find(c.message + "\n"), std::string::npos) << r.out.console;
    if (!c.stop.empty()) {
      const std::string tail = c.stop + "\n";
      ASSERT_GE(r.out.console.size(), tail.size());
      EXPECT_EQ(r.out.console.substr(r.out.console.size() - tail.size()), tail);
    }
  }

  // The same values pass where their switch leaves them unused, or where the
  // other term of the reservoir's capacity holds the solute.
  const std::string accepted[] = {
      withLine(withLine(file, "CREF", "CREF = 0\n"), "SWSP", "SWSP = 0\n"),
      withLine(withLine(file, "HAQUIF", "HAQUIF = 0\n"), "SWBR", "SWBR = 0\n"),
      withLine(file, "POROS", "POROS = 0\n"),
  };
  for (const std::string& text : accepted) EXPECT_EQ(readSLT(text).out.code, 0);
}

// ---------------------------------------------------------------- SOLUTE

TEST(Solute, ConservativeTracerFollowsTheAdvectionDispersionSolution) {
  // Rain of 0.5 mg/cm3 infiltrates at 1 cm/d into a 100 cm column that holds
  // 1 mg/cm3 everywhere, with a dispersion length of 1 cm and no diffusion.
  // The steps are those the scheme allows.
  Column col(100, 1.0);
  col.slt.LDIS = 1.0;
  col.slt.CPRE = 0.5;
  col.start();
  const double theta = col.nodes.THETA[1];
  const double m0 = col.profileAmount();
  col.flux(-1.0);
  col.s.metday.RAIFLX = 1.0;
  const double tEnd = 10.0;
  double t = 0, dt = 0.01;
  while (t < tEnd - 1e-12) {
    dt = std::min(dt, tEnd - t);
    col.step(dt);
    t += dt;
    dt = col.s.clock.DTSOLU;
  }

  // What came in at 0.5 replaced what left through the bottom at the
  // initial concentration, which the front has not reached.
  EXPECT_NEAR(col.bal.SAMPND, 0.0, 1e-12);
  EXPECT_NEAR(col.bal.SAMPRO, m0 - 0.5 * 1.0 * tEnd, 1e-12 * m0);
  EXPECT_NEAR(col.bal.SQBOT, -1.0 * tEnd, 1e-12 * m0);
  EXPECT_NEAR(solbal(col.bal), 0.0, 1e-12 * m0);

  // The profile against the solution of the advection-dispersion equation
  // for a flux-type inlet in a semi-infinite column, v = q / theta and
  // D = LDIS v: C = 1 - 0.5 A(z, t).
  const double v = 1.0 / theta, d = 1.0 * v;
  auto analytical = [&](double z) {
    const double s = 2.0 * std::sqrt(d * tEnd);
    const double a = 0.5 * std::erfc((z - v * tEnd) / s) +
                     std::sqrt(v * v * tEnd / (M_PI * d)) * std::exp(-std::pow(z - v * tEnd, 2) / (4 * d * tEnd)) -
                     0.5 * (1 + v * z / d + v * v * tEnd / d) * std::exp(v * z / d) * std::erfc((z + v * tEnd) / s);
    return 1.0 - 0.5 * a;
  };
  double worst = 0, front = 0, exact = 0;
  for (int i = 1; i <= 100; ++i) {
    const double z = -col.nodes.Z[i];
    worst = std::max(worst, std::fabs(col.nodes.CML[i] - analytical(z)));
    if (i > 1 && col.nodes.CML[i - 1] < 0.75 && col.nodes.CML[i] >= 0.75) {
      const double c1 = col.nodes.CML[i - 1], c2 = col.nodes.CML[i];
      front = z - 1.0 + (0.75 - c1) / (c2 - c1);
    }
  }
  for (double z = 0; z < 100; z += 0.001) {
    if (analytical(z) >= 0.75) {
      exact = z;
      break;
    }
  }
  // The 1 cm nodes resolve the front, spread over sqrt(2 D t) = 8.6 cm; the
  // explicit step without its added dispersion 0.5 DT v2 would be off by
  // several times this.
  EXPECT_LT(worst, 0.001);
  EXPECT_NEAR(front, exact, 0.1);
  EXPECT_NEAR(exact, v * tEnd, 1.0);  // near the convective front q t / theta
}

TEST(Solute, StepInputBreaksThroughAsTheFluxInletSolutionSays) {
  // Water of 1 mg/cm3 enters a 200 cm column of 1 cm nodes free of solute
  // at 1 cm/d, with a dispersion length of 1 cm, in the steps the scheme
  // allows. The outflow, at the bottom node's concentration, reaches half
  // the inflow's when the flux-averaged solution for a flux-type inlet,
  // C = 0.5 erfc((L - v t) / (2 sqrt(D t))) + 0.5 exp(v L / D) erfc((L + v t) / (2 sqrt(D t))),
  // does at L = 200 cm, v = q / theta and D = LDIS v.
  Column col(200, 1.0, -100, 0.0);
  col.slt.LDIS = 1.0;
  col.slt.CPRE = 1.0;
  col.start();
  col.flux(-1.0);
  col.s.metday.RAIFLX = 1.0;
  const double v = 1.0 / col.nodes.THETA[1], d = 1.0 * v, L = 200.0;
  auto exact = [&](double t) {
    const double s = 2.0 * std::sqrt(d * t);
    return 0.5 * std::erfc((L - v * t) / s) + 0.5 * std::exp(v * L / d) * std::erfc((L + v * t) / s);
  };
  double lo = 1.0, hi = 100.0;
  while (hi - lo > 1e-6) ((exact(0.5 * (lo + hi)) < 0.5) ? lo : hi) = 0.5 * (lo + hi);
  const double t50 = 0.5 * (lo + hi);

  double t = 0, dt = 0.01, before = 0, model = 0;
  while (model == 0 && t < 100) {
    col.step(dt);
    const double c = col.nodes.CML[200];
    if (c >= 0.5) model = t + dt * (0.5 - before) / (c - before);
    before = c;
    t += dt;
    dt = col.s.clock.DTSOLU;
  }
  EXPECT_NEAR(t50, L / v, 1.0);
  EXPECT_NEAR(model, t50, 0.1);
  EXPECT_NEAR(solbal(col.bal), 0.0, 1e-12 * col.bal.SQPREC);
}

TEST(SoluteRun, WithoutDispersionConcentrationsStayWithinThoseThatEntered) {
  // Neither dispersion nor diffusion: rain of 1 mg/cm3 at 1 cm/d on 50 cm of
  // 0.5 cm nodes free of solute over a water table at 50 cm, in the model's
  // steps of up to 0.5 d. The step bound keeps the explicit scheme within
  // the Courant limit and the step disperses at least as upwind differencing
  // does: every concentration stays within 0 .. 1.
  fieldtest::Field f(100, 0.5, 1);
  f.s.profil.DTMAX = 0.5;
  f.s.runset.SWSOLU = 1;
  SLTSET& slt = f.soil.slt;
  slt.CPRE = 1.0;
  switchedOff(slt);
  f.levelTable({1, -50});
  f.hydrostatic(-50);
  f.weather(0.0, 1.0);
  double highest = 0, lowest = 0;
  for (int d = 0; d < 60; ++d) {
    f.day([&] {
      for (int i = 1; i <= 100; ++i) {
        highest = std::max(highest, f.s.nodes.CML[i]);
        lowest = std::min(lowest, f.s.nodes.CML[i]);
      }
    });
  }
  EXPECT_LE(highest, 1.0 + 1e-9);
  EXPECT_GT(f.s.nodes.CML[100], 0.9);  // the front has passed the whole column
  EXPECT_GE(lowest, 0.0);
  EXPECT_NEAR(solbal(f.soil.bal), 0.0, 1e-9 * f.soil.bal.SQPREC);
}

TEST(SoluteRun, ClayWithCracksKeepsItsSoluteBalance) {
  // 80 cm of a shrinking clay in 2 cm nodes over free drainage: a dry spring
  // opens cracks, then 40 mm of rain at 1 mg/cm3 every tenth day, part of it
  // falling into the cracks and running down their walls, which exchange
  // solute with the matrix. Over the year the crack water never holds a
  // negative amount, and the solute balance closes to 1e-4 of what came in.
  fieldtest::Field f(40, 2.0, 7);
  soiltest::readLayer(f.s.hydpar, 1, soiltest::closedForm(0.01, 0.55, 5, 0.01, 0.5, 1.3, 0.02));
  PROFIL& p = f.s.profil;
  p.SWCRACK = 1;
  p.SHRINA = 0.7;
  p.MOISR1 = 1.0;
  p.MOISRD = 0.1;
  p.GEOMF = 3;
  p.DIAMPOL = 20;
  p.RAPCOEF = 0.1;
  p.THETCR[1] = 0.50;
  p.ZNCRACK = -5;
  p.DIFDES = 0.1;
  f.s.runset.SWSOLU = 1;
  SLTSET& slt = f.soil.slt;
  slt.CPRE = 1.0;
  slt.LDIS = 1.0;
  switchedOff(slt);
  f.hydrostatic(-80);
  double lowest = 0, highest = 0;
  for (int d = 1; d <= 365; ++d) {
    const bool rain = d > 100 && d % 10 == 0;
    f.weather(rain ? 0.0 : 0.3, rain ? 4.0 : 0.0);
    f.day([&] {
      lowest = std::min({lowest, f.soil.bal.SAMCRA, f.soil.slt.CCRACK});
      highest = std::max(highest, f.soil.bal.SAMCRA);
    });
  }
  const BALTOT& b = f.soil.bal;
  EXPECT_GT(b.SQPREC, 90.0);
  EXPECT_GT(highest, 0.1);  // the cracks took solute
  EXPECT_GT(b.SQRAP, 0.0);
  EXPECT_GT(lowest, -1e-15);  // rounding
  EXPECT_LT(std::fabs(solbal(b)), 1e-4 * b.SQPREC);
  EXPECT_LT(std::fabs(f.balanceError()), 1e-3);
}

TEST(Solute, StableStep) {
  // Three nodes of 2 cm, the last in a layer saturated at 0.38; water
  // contents 0.3, 0.25, 0.2. Diffusion from the boundary water content
  // between the last two nodes, 0.225, and the bottom layer's saturated
  // content: Dd = DDIF 0.225^2.33 / 0.38^2 for DDIF = 1. Each node allows
  // 0.5 dz2 theta / (Deff + 0.5 q dz), with Deff = |Q(i)| LDIS / theta + Dd
  // and q the larger flux across the node's two boundaries (none below node
  // 3): without dispersion the Courant limit theta dz / q (Deff is at least
  // 1e-8), without flow the diffusion limit 0.5 dz2 theta / Dd. The step is
  // at most DTMAX and at least 0.001 d.
  const double dd = std::pow(0.225, 2.3299999237060547) / (0.38 * 0.38);
  struct Case {
    double ddif, ldis, q1, q2, q3, dtsolu;
  };
  const Case cases[] = {
      {1.0, 2.0, -1.0, -0.5, -0.2, 0.6 / (2.0 / 0.3 + dd + 1.0)},  // node 1
      {1.0, 2.0, 0.0, -0.5, -0.2, 0.5 / (4.0 + dd + 0.5)},         // node 2
      {0.0, 0.0, -3.0, -0.5, -0.2, 0.6 / (1e-8 + 3.0)},            // Courant, node 1
      {0.0, 0.0, 0.0, 0.5, -1.0, 0.4 / (1e-8 + 1.0)},              // Courant, node 3
      {10.0, 2.0, 0.0, 0.0, 0.0, 0.4 / (10.0 * dd)},               // diffusion, node 3
      {0.0, 2.0, 0.0, 0.0, 0.0, 0.5},                              // no flow, no diffusion: DTMAX
      {1.0, 2.0, -500.0, 0.0, 0.0, 0.001},                         // the floor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dtsolu);
    Column col(3, 2.0);
    col.p.NUMLAY = 2;
    col.p.BOTCOM[1] = 2;
    col.p.BOTCOM[2] = 3;
    readLayer(col.s.hydpar, 2, closedForm(0.02, 0.38));
    col.slt.DDIF = c.ddif;
    col.slt.LDIS = c.ldis;
    col.start();
    const double theta[] = {0.3, 0.25, 0.2};
    for (int i = 1; i <= 3; ++i) col.nodes.THETA[i] = theta[i - 1];
    col.nodes.Q[1] = c.q1;
    col.nodes.Q[2] = c.q2;
    col.nodes.Q[3] = c.q3;
    col.nodes.Q[4] = 0.0;
    col.step(0.001);
    EXPECT_NEAR(col.s.clock.DTSOLU, c.dtsolu, 1e-12);
  }
}

TEST(Solute, DecompositionFactors) {
  // One step of 0.01 d without flow: every node loses k times its amount
  // per day, k = DECPOT fT fW FDEPTH.
  struct Case {
    int swhea;
    double tsoil, rtheta, bexp;
    std::function<double(double theta)> factor;  // fT fW
  };
  const double gampar = 0.08;
  const Case cases[] = {
      {0, 40, 0.2, 0.7, [](double) { return 1.0; }},  // no heat flow: no temperature factor
      {1, 40, 0.2, 0.7, [&](double) { return std::exp(15 * gampar); }},  // above 35 C as at 35 C
      {1, 35, 0.2, 0.7, [&](double) { return std::exp(15 * gampar); }},
      {1, 10, 0.2, 0.7, [&](double) { return std::exp(-10 * gampar); }},
      {0, 20, 0.4, 0.7, [](double theta) { return std::pow(theta / 0.4, 0.7); }},  // drier than RTHETA
      {0, 20, 0.4, 0.0, [](double) { return 1.0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.swhea << " " << c.tsoil << " " << c.rtheta << " " << c.bexp);
    Column col(4, 2.0);
    col.s.runset.SWHEA = c.swhea;
    col.slt.DECPOT = 0.1;
    col.slt.GAMPAR = gampar;
    col.slt.RTHETA = c.rtheta;
    col.slt.BEXP = c.bexp;
    col.slt.FDEPTH[1] = 0.5;
    col.start();
    for (int i = 1; i <= 4; ++i) col.nodes.TSOIL[i] = c.tsoil;
    const double m0 = col.profileAmount();
    col.step(0.01);
    const double k = 0.1 * c.factor(col.nodes.THETA[1]) * 0.5;
    EXPECT_NEAR(col.bal.DECTOT, k * m0 * 0.01, 1e-14);
    EXPECT_NEAR(col.profileAmount(), m0 * (1 - 0.01 * k), 1e-14);
    EXPECT_NEAR(col.nodes.CML[1], 1.0 - 0.01 * k, 1e-14);
  }
}

TEST(Solute, ConcentrationFromTheAmount) {
  // A node that holds `amount` mg/cm3 of soil, with no flow, reaches the
  // concentration at which water and sorption together hold that amount.
  struct Case {
    double kf, frexp, cref, amount;
  };
  const Case cases[] = {
      {0.0, 1.0, 1.0, 0.3},     // no sorption: CML = CMSY / THETA
      {0.5, 1.0, 1.0, 0.3},     // linear: CMSY / (KF BDENS + THETA)
      {0.5, 1.0005, 1.0, 0.3},  // within 0.001 of 1: linear, no iteration
      {0.5, 0.8, 2.0, 0.3},     // Freundlich, by successive substitution
      {100.0, 5.0, 1.0, 50.0},  // substitution oscillates: strong sorption with a high exponent
      {0.5, 0.8, 2.0, 5e-9},    // however small, the amount keeps its concentration
      {0.5, 0.8, 2.0, -1e-12},  // an amount not above 0 carries none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kf << " " << c.frexp << " " << c.amount);
    Column col(1, 2.0);
    col.slt.KF = c.kf;
    col.slt.FREXP = c.frexp;
    col.slt.CREF = c.cref;
    col.start();
    const double theta = col.nodes.THETA[1];
    col.soil.CMSY[1] = c.amount;
    col.step(0.01);
    const double cml = col.nodes.CML[1];
    EXPECT_EQ(col.soil.CMSY[1], c.amount);
    if (c.amount <= 0) {
      EXPECT_EQ(cml, 0.0);
      continue;
    }
    if (std::fabs(c.frexp - 1) < 0.001) {
      EXPECT_DOUBLE_EQ(cml, c.amount / (c.kf * BDENS + theta));
    } else {
      const double held = theta * cml + BDENS * c.kf * c.cref * std::pow(cml / c.cref, c.frexp);
      EXPECT_NEAR(held / c.amount, 1.0, 0.002) << cml;
    }
  }
}

TEST(Solute, SurfacePool) {
  Column col(5, 2.0);
  col.start();
  col.slt.CPRE = 0.02;
  col.s.metday.RAIFLX = 2.0;
  col.s.metday.NIRD = 1.0;
  col.s.irrday.CIRR = 0.1;
  const double m0 = col.profileAmount();

  // Without infiltration the rain and irrigation solute stays at the surface.
  col.flux(0.0);
  col.s.clock.QTOP = -1e-6;
  col.step(0.1);
  EXPECT_DOUBLE_EQ(col.bal.SAMPND, (2.0 * 0.02 + 1.0 * 0.1) * 0.1);
  EXPECT_EQ(col.profileAmount(), m0);
  EXPECT_DOUBLE_EQ(col.bal.SAMPRO, m0 + 0.014);
  EXPECT_NEAR(solbal(col.bal), 0.0, 1e-15);

  // Infiltration of 3 cm/d under 0.5 cm of ponding takes the share of the
  // water that enters: CTOP = 0.014 / (0.5 + 0.3) = 0.0175 mg/cm3.
  col.s.metday.RAIFLX = col.s.metday.NIRD = 0;
  col.nodes.POND = 0.5;
  col.s.clock.QTOP = -3.0;
  const double cmsy1 = col.soil.CMSY[1];
  col.step(0.1);
  EXPECT_DOUBLE_EQ(col.slt.CTOP, 0.0175);
  EXPECT_DOUBLE_EQ(col.bal.SAMPND, 0.014 - 3.0 * 0.0175 * 0.1);
  EXPECT_DOUBLE_EQ(col.soil.CMSY[1], cmsy1 + 3.0 * 0.0175 * 0.1 / 2.0);
  EXPECT_NEAR(solbal(col.bal), 0.0, 1e-15);
}

TEST(Solute, BottomBoundary) {
  // Water from below brings the saturated zone's concentration; water that
  // leaves takes the bottom node's.
  for (double q : {0.5, -0.5}) {
    SCOPED_TRACE(q);
    Column col(3, 2.0, -100, 0.5);
    col.slt.CDRAIN = 0.3;
    col.start();
    col.flux(0.0);
    col.nodes.Q[4] = col.soil.QBOT = q;
    const double cmsy3 = col.soil.CMSY[3];
    col.step(0.1);
    const double c = q > 0 ? 0.3 : 0.5;
    EXPECT_DOUBLE_EQ(col.soil.CMSY[3], cmsy3 + q * c * 0.1 / 2.0);
    EXPECT_DOUBLE_EQ(col.bal.SQBOT, q * c * 0.1);
    EXPECT_NEAR(solbal(col.bal), 0.0, 1e-15);
  }

  // Over many steps the bottom concentration changes while water leaves: the
  // balance takes the concentration the outflow carried.
  Column col(10, 1.0);
  col.slt.LDIS = 1.0;
  for (int i = 1; i <= 10; ++i) col.slt.CMLI[i] = 0.1 * i;
  col.start();
  col.flux(-2.0);
  for (int k = 0; k < 200; ++k) col.step(0.01);
  EXPECT_LT(col.nodes.CML[10], 0.9);
  EXPECT_NEAR(solbal(col.bal), 0.0, 1e-13);
}

TEST(Solute, RootUptakeAndDrainage) {
  // Roots take 0.8 of the node's concentration with their water; drains take
  // the node's, and water from a drain brings CDRAIN.
  Column col(3, 2.0, -100, 0.5);
  col.slt.TSCF = 0.8;
  col.slt.CDRAIN = 0.3;
  col.start();
  col.flux(0.0);
  col.nodes.QROT[1] = 0.2;
  col.soil.dra.QDRAIN(1, 2) = 0.1;
  col.soil.dra.QDRAIN(3, 3) = -0.05;
  const double cmsy[] = {col.soil.CMSY[1], col.soil.CMSY[2], col.soil.CMSY[3]};
  col.step(0.1);
  EXPECT_DOUBLE_EQ(col.bal.ROTTOT, 0.8 * 0.2 * 0.5 * 0.1);
  EXPECT_DOUBLE_EQ(col.bal.SQDRA, (0.1 * 0.5 - 0.05 * 0.3) * 0.1);
  EXPECT_DOUBLE_EQ(col.soil.CMSY[1], cmsy[0] - 0.008 / 2.0);
  EXPECT_DOUBLE_EQ(col.soil.CMSY[2], cmsy[1] - 0.005 / 2.0);
  EXPECT_DOUBLE_EQ(col.soil.CMSY[3], cmsy[2] + 0.0015 / 2.0);
  EXPECT_NEAR(solbal(col.bal), 0.0, 1e-15);
}

TEST(Solute, CrackWater) {
  Column col(5, 2.0, -100, 0.5);
  col.start();
  col.p.SWCRACK = 1;
  col.p.DIFDES = 0.5;
  col.flux(0.0);
  col.slt.CPRE = 0.02;
  SoilState& soil = col.soil;
  const double dt = 0.1;

  // Rain falls on cracks that take 30 % of the surface: its solute reaches
  // the surface pool and the crack water in those shares, once.
  col.s.metday.RAIFLX = 2.0;
  soil.CRAREA = 0.3;
  soil.VCRACKM1 = 0;
  soil.VCRACK = 2.0 * 0.3 * dt;
  col.step(dt);
  EXPECT_DOUBLE_EQ(col.bal.SAMPND, 0.7 * 2.0 * 0.02 * dt);
  EXPECT_DOUBLE_EQ(col.slt.CCRACK, 0.02);
  EXPECT_DOUBLE_EQ(col.bal.SAMCRA, 0.3 * 2.0 * 0.02 * dt);
  EXPECT_NEAR(solbal(col.bal), 0.0, 1e-15);

  // The crack water runs down the walls of the nodes above its level: they
  // give solute to it, which joins the crack water in the next step.
  soil.WLCRACK = -4.0;  // nodes 1 and 2
  soil.VCRACKM1 = soil.VCRACK;
  soil.VCRACK += 2.0 * 0.3 * dt;
  col.step(dt);
  const double win = 2.0 * 0.3 * dt;
  const double e = 2 * (0.5 - 0.02) * win * 0.5 * 2.0;
  EXPECT_NEAR(col.slt.CCRACK, 0.02, 1e-15);
  EXPECT_NEAR(col.slt.EXCRACK, e, 1e-15);
  EXPECT_NEAR(col.bal.SAMCRA, soil.VCRACK * col.slt.CCRACK + e, 1e-15);
  EXPECT_NEAR(solbal(col.bal), 0.0, 1e-15);

  // Cracks through which no water passes keep that solute.
  col.s.metday.RAIFLX = 0;
  soil.WLCRACK = 0;
  soil.VCRACKM1 = soil.VCRACK;
  soil.VCRACK = 0;
  const double held = col.bal.SAMCRA;
  col.step(dt);
  EXPECT_EQ(col.slt.CCRACK, 0.0);
  EXPECT_NEAR(col.bal.SAMCRA, held, 1e-15);
  EXPECT_NEAR(solbal(col.bal), 0.0, 1e-15);

  // Water that enters the cracks and all infiltrates into node 1 within the
  // step carries all of it into the soil.
  soil.PONDCR = 0;
  soil.VCRACKM1 = 0;
  soil.VCRACK = 0;
  soil.QCRIN[1] = soil.QCRACK = 0.6;
  col.s.metday.RAIFLX = 2.0;  // 0.06 cm of rain into the cracks, as much as infiltrates
  const double cmsy1 = soil.CMSY[1];
  col.step(dt);
  EXPECT_NEAR(col.bal.SAMCRA, 0.0, 1e-15);
  EXPECT_NEAR((soil.CMSY[1] - cmsy1) * 2.0, held + 0.3 * 2.0 * 0.02 * dt, 1e-15);
  EXPECT_NEAR(solbal(col.bal), 0.0, 1e-15);
}

TEST(Solute, TheCrackShareOfTheSurfaceIsTakenOnce) {
  // Cracks take 30 % of the surface; rain of 2 cm/d at 0.02 mg/cm3 and
  // irrigation of 1 cm/d at 0.1 mg/cm3 in a step of 0.1 d: the surface pool
  // gets 70 % of their solute, the crack water 30 %.
  Column col(5, 2.0);
  col.start();
  col.p.SWCRACK = 1;
  col.slt.CPRE = 0.02;
  col.s.metday.RAIFLX = 2.0;
  col.s.metday.NIRD = 1.0;
  col.s.irrday.CIRR = 0.1;
  SoilState& soil = col.soil;
  const double dt = 0.1, supplied = (2.0 * 0.02 + 1.0 * 0.1) * dt;
  soil.CRAREA = 0.3;
  soil.VCRACKM1 = 0;
  soil.VCRACK = 0.3 * 3.0 * dt;
  col.flux(0.0);
  col.s.clock.QTOP = 0.0;
  col.step(dt);
  EXPECT_DOUBLE_EQ(col.bal.SAMPND, 0.7 * supplied);
  EXPECT_DOUBLE_EQ(col.bal.SAMCRA, 0.3 * supplied);
  EXPECT_NEAR(solbal(col.bal), 0.0, 1e-15);

  // Ponding water that moves into the cracks carries the pool's
  // concentration, also when none infiltrates: 0.2 cm of the pond leave,
  // 0.3 cm stay.
  col.s.metday.RAIFLX = col.s.metday.NIRD = 0;
  soil.PONDCR = 0.2;
  col.nodes.POND = 0.3;
  soil.VCRACKM1 = soil.VCRACK;
  soil.VCRACK += 0.2;
  const double pool = col.bal.SAMPND, cracks = col.bal.SAMCRA;
  col.step(dt);
  EXPECT_DOUBLE_EQ(col.slt.CTOP, pool / 0.5);
  EXPECT_DOUBLE_EQ(col.bal.SAMPND, 0.3 * pool / 0.5);
  EXPECT_DOUBLE_EQ(col.bal.SAMCRA, cracks + 0.2 * pool / 0.5);
  EXPECT_NEAR(solbal(col.bal), 0.0, 1e-15);

  // A pond that infiltrates whole into the matrix (the surface flux holds
  // the matrix share only) takes all its solute along.
  soil.PONDCR = 0;
  col.nodes.POND = 0;
  soil.VCRACKM1 = soil.VCRACK;
  col.s.clock.QTOP = -0.3 / dt;
  const double m0 = col.profileAmount(), left = col.bal.SAMPND;
  col.step(dt);
  EXPECT_NEAR(col.bal.SAMPND, 0.0, 1e-18);
  EXPECT_NEAR(col.profileAmount() - m0, left, 1e-15);
  EXPECT_NEAR(solbal(col.bal), 0.0, 1e-15);
}

TEST(Solute, TheCrackWallsExchangeNoMoreThanIsHeld) {
  // Rain of 1 mg/cm3 runs down the walls of cracks in a column that holds
  // no solute; the exchange E = (CML - Cin) Win DIFDES DZ of the five nodes
  // would take -1 x 0.06 x 100 x 10 = -60 mg/cm2 from crack water that
  // holds 0.06: all of it, and no more, goes to the nodes.
  Column col(5, 2.0, -100, 0.0);
  col.start();
  col.p.SWCRACK = 1;
  col.p.DIFDES = 100.0;
  col.slt.CPRE = 1.0;
  col.flux(0.0);
  col.s.metday.RAIFLX = 2.0;
  SoilState& soil = col.soil;
  const double dt = 0.1;
  soil.CRAREA = 0.3;
  soil.VCRACKM1 = 0;
  soil.VCRACK = 0.06;
  soil.WLCRACK = -10.0;
  col.step(dt);
  EXPECT_NEAR(col.bal.SAMCRA, 0.0, 1e-15);
  EXPECT_GE(col.bal.SAMCRA, 0.0);
  for (int i = 1; i <= 5; ++i) EXPECT_NEAR(soil.CMSY[i] * 2.0, 0.06 / 5, 1e-15) << i;
  EXPECT_NEAR(solbal(col.bal), 0.0, 1e-15);

  // Crack water free of solute takes from the nodes at most what they hold.
  col.slt.CPRE = 0.0;
  soil.VCRACKM1 = soil.VCRACK;
  col.step(dt);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_GE(soil.CMSY[i], 0.0) << i;
    EXPECT_NEAR(soil.CMSY[i], 0.0, 1e-15) << i;
  }
  EXPECT_NEAR(col.bal.SAMCRA, 0.06, 1e-15);
  EXPECT_NEAR(solbal(col.bal), 0.0, 1e-15);
}

TEST(Solute, AmountsAreKeptHoweverSmall) {
  // A pulse of 1e-5 mg/cm3 in the top two nodes spreads as it moves down:
  // most nodes it reaches hold less than 1e-6 mg/cm3. Every amount is kept,
  // so the balance closes to rounding, and no concentration turns negative.
  Column col(60, 1.0, -100, 0.0);
  col.slt.CMLI[1] = col.slt.CMLI[2] = 1.0e-5;
  col.slt.LDIS = 1.0;
  col.start();
  col.flux(-1.0);
  const double m0 = col.profileAmount();
  double t = 0, dt = 0.01;
  while (t < 5 - 1e-12) {
    dt = std::min(dt, 5 - t);
    col.step(dt);
    t += dt;
    dt = col.s.clock.DTSOLU;
  }
  int small = 0;
  for (int i = 1; i <= 60; ++i) {
    EXPECT_GE(col.nodes.CML[i], 0.0) << i;
    if (col.soil.CMSY[i] > 0 && col.soil.CMSY[i] < 1e-6) ++small;
  }
  EXPECT_GT(small, 20);
  EXPECT_NEAR(col.profileAmount(), m0, 1e-6 * m0);  // hardly any has left yet
  EXPECT_NEAR(solbal(col.bal), 0.0, 1e-12 * m0);
}

TEST(Solute, ImmobileWater) {
  // A node of which 40 % holds immobile water of 0.1 cm3/cm3, free of
  // solute at first, no sorption.
  auto setUp = [](Column& col, double kmobil) {
    col.p.THETIM[1] = 0.1;
    col.start();
    col.flux(0.0);
    col.soil.FMOB[1] = 0.6;
    col.soil.CIM[1] = col.soil.CISY[1] = 0;
    col.slt.KMOBIL = kmobil;
  };
  {
    // A slow exchange moves KMOBIL (CML - CIM) DT in a step.
    Column col(1, 2.0);
    setUp(col, 0.05);
    const double cmsy = col.soil.CMSY[1];
    col.step(0.1);
    EXPECT_DOUBLE_EQ(col.soil.CMSY[1], cmsy - 0.005);
    EXPECT_DOUBLE_EQ(col.soil.CISY[1], 0.005);
    EXPECT_DOUBLE_EQ(col.soil.CIM[1], 0.005 / 0.1 / 0.4);
  }
  {
    // A fast one brings both to one concentration and holds them there;
    // nothing is lost or made.
    Column col(1, 2.0);
    setUp(col, 100.0);
    const double theta = col.nodes.THETA[1];
    const double m0 = col.profileAmount();
    for (int k = 0; k < 50; ++k) col.step(0.2);
    const double c = theta * 1.0 / (theta + 0.4 * 0.1);
    EXPECT_NEAR(col.nodes.CML[1], c, 1e-12);
    EXPECT_NEAR(col.soil.CIM[1], c, 1e-12);
    EXPECT_NEAR(col.profileAmount(), m0, 1e-14);
  }
  {
    // Preferential flow: the mobile fraction follows the head at the start,
    // 0.9 - 0.2 (pF 2 - 1) = 0.7 at -100 cm, and the mobile water content is
    // that of the fraction's retention curve. Linear sorption (KF 0.5) in
    // both parts at one concentration: nothing is exchanged, and each part
    // decomposes at DECPOT its dissolved and sorbed amount, so that both
    // concentrations fall by a factor 1 - DECPOT DT a step.
    Column col(3, 2.0, -100, 0.8);
    mobileLayer(col.p);
    col.slt.KF = 0.5;
    col.slt.DECPOT = 0.2;
    col.slt.FDEPTH[1] = 1;
    col.slt.KMOBIL = 0.3;
    col.start();
    col.flux(0.0);
    const double f = 0.7, theta = f * (0.01 + 0.41 * std::pow(1 + std::pow(2.0, 1.5), -1.0 / 3));
    const double held = (theta + f * 0.5 * BDENS + (1 - f) * (0.05 + 0.5 * BDENS)) * 0.8 * 3 * 2.0;
    EXPECT_NEAR(col.soil.FMOB[2], f, 1e-15);
    EXPECT_NEAR(col.nodes.THETA[2], theta, 1e-15);
    EXPECT_NEAR(col.bal.SAMINI, held, 1e-14);
    for (int k = 0; k < 10; ++k) col.step(0.1);
    const double c = 0.8 * std::pow(1 - 0.2 * 0.1, 10);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_NEAR(col.nodes.CML[i], c, 1e-14) << i;
      EXPECT_NEAR(col.soil.CIM[i], c, 1e-14) << i;
    }
    EXPECT_NEAR(col.bal.DECTOT, held * (1 - std::pow(1 - 0.2 * 0.1, 10)), 1e-14);
    EXPECT_NEAR(solbal(col.bal), 0.0, 1e-14);
  }
}

TEST(Solute, SaturatedZoneReservoir) {
  // 0.2 cm/d drains from the bottom node at 0.5 mg/cm3 into a reservoir of
  // 200 cm, porosity 0.3, KFSAT 0.1 (capacity X = 0.3 + 0.1 BDENS).
  auto setUp = [](Column& col, double decsat) {
    col.slt.SWBR = 1;
    col.slt.HAQUIF = 200;
    col.slt.POROS = 0.3;
    col.slt.KFSAT = 0.1;
    col.slt.DECSAT = decsat;
    col.slt.CDRAIN = 0.07;
    col.start();
    col.flux(0.0);
    col.soil.dra.QDRAIN(1, 3) = 0.2;
    col.soil.QDRTOT = 0.2;
  };
  {
    Column col(3, 2.0, -100, 0.5);
    setUp(col, 0.01);
    col.step(0.1);
    const double x = 0.3 + 0.1 * BDENS;
    EXPECT_NEAR(col.slt.CDRAIN, 0.07 + 0.1 / x * ((0.2 * 0.5 - 0.2 * 0.07) / 200 - 0.01 * 0.07 * x), 1e-15);
    EXPECT_DOUBLE_EQ(col.bal.SAMAQ, col.slt.CDRAIN * 0.3 * 200);
    EXPECT_DOUBLE_EQ(col.bal.SQDRA, 0.2 * 0.5 * 0.1);
    EXPECT_DOUBLE_EQ(col.bal.SQSUR, 0.2 * 0.07 * 0.1);
  }
  {
    // Decomposition of 10/d in steps of 0.5 d would take five times what
    // the reservoir holds: it takes all, and no more.
    Column col(3, 2.0, -100, 0.5);
    setUp(col, 10.0);
    col.slt.CDRAIN = 50;
    for (int k = 0; k < 300; ++k) {
      col.step(0.5);
      ASSERT_GE(col.slt.CDRAIN, 0.0) << k;
      ASSERT_LE(col.slt.CDRAIN, 50.0) << k;
    }
  }
}

TEST(Solute, EveryProcessKeepsTheBalance) {
  // Two layers with immobile water and Freundlich sorption, decomposition
  // with temperature, root uptake, drainage to and from two levels, flow
  // through the bottom both ways, cracks with rain, exchange and rapid
  // drainage, and the reservoir; fluxes that change from step to step.
  Column col(6, 3.0, -80, 0.4);
  PROFIL& p = col.p;
  p.NUMLAY = 2;
  p.BOTCOM[1] = 3;
  p.BOTCOM[2] = 6;
  p.THETIM[1] = p.THETIM[2] = 0.05;
  readLayer(col.s.hydpar, 2, closedForm(0.02, 0.38, 10));
  SLTSET& slt = col.slt;
  slt.CPRE = 0.03;
  slt.DDIF = 1.0;
  slt.LDIS = 4.0;
  slt.TSCF = 0.7;
  slt.KF = 0.4;
  slt.FREXP = 0.85;
  slt.CREF = 1.0;
  slt.DECPOT = 0.02;
  slt.GAMPAR = 0.05;
  slt.RTHETA = 0.3;
  slt.BEXP = 0.5;
  slt.FDEPTH[1] = 1.0;
  slt.FDEPTH[2] = 0.3;
  slt.SWBR = 1;
  slt.HAQUIF = 150;
  slt.POROS = 0.3;
  slt.KFSAT = 0.05;
  slt.DECSAT = 0.01;
  slt.CDRAIN = 0.2;
  col.s.runset.SWHEA = 1;
  col.start();
  slt.KMOBIL = 0.3;
  p.SWCRACK = 1;
  p.DIFDES = 0.2;
  SoilState& soil = col.soil;
  NODES& n = col.nodes;
  for (int i = 1; i <= 6; ++i) {
    soil.FMOB[i] = 0.8;
    soil.CISY[i] = 0.2 * (0.05 * 0.4 + BDENS * 0.4 * std::pow(0.4, 0.85));
    soil.CIM[i] = 0.4;
    n.TSOIL[i] = 12 + i;
  }
  soil.bal.SAMINI = col.profileAmount();
  col.s.irrday.CIRR = 0.15;

  const double dt = 0.01;
  for (int k = 0; k < 400; ++k) {
    const double w = 0.1 * k;
    col.s.metday.RAIFLX = std::max(0.0, 1.5 * std::sin(w));
    col.s.metday.NIRD = k % 50 < 10 ? 0.8 : 0.0;
    col.s.clock.QTOP = -0.6 + 0.5 * std::sin(0.7 * w);
    n.POND = 0.1 + 0.1 * std::cos(w);
    for (int i = 1; i <= 6; ++i) {
      n.THETA[i] = 0.25 + 0.03 * std::sin(w + i);
      n.Q[i] = -0.4 + 0.3 * std::cos(0.3 * w + i);
      n.QROT[i] = i <= 3 ? 0.05 * (1 + std::sin(w)) : 0.0;
    }
    n.Q[7] = soil.QBOT = 0.2 * std::sin(0.5 * w);
    soil.dra.QDRAIN(1, 5) = 0.1 + 0.05 * std::sin(w);
    soil.dra.QDRAIN(2, 6) = -0.03;
    soil.QDRTOT = soil.dra.QDRAIN(1, 5) + soil.dra.QDRAIN(2, 6);
    soil.CRAREA = 0.1 + 0.05 * std::sin(w);
    soil.PONDCR = 0.01 * (1 + std::cos(w));
    soil.QCRIN[2] = 0.2;
    soil.QCRIN[3] = 0.1 + 0.1 * std::sin(w);
    soil.QCRACK = soil.QCRIN[2] + soil.QCRIN[3];
    soil.QDRAR = 0.05;
    soil.WLCRACK = -7.0;
    soil.VCRACKM1 = soil.VCRACK;
    soil.VCRACK = std::max(0.0, soil.VCRACK + soil.PONDCR +
                                    (col.s.metday.RAIFLX * soil.CRAREA - soil.QCRACK - soil.QDRAR) * dt);
    col.step(dt);
  }
  const BALTOT& b = col.bal;
  // Every term took part.
  for (double term : {b.SQPREC, b.SQIRR, b.DECTOT, b.ROTTOT, b.SQDRA, b.SQRAP, b.SAMCRA, b.SAMPND}) {
    EXPECT_GT(term, 1e-4);
  }
  EXPECT_GT(std::fabs(b.SQBOT), 1e-4);
  EXPECT_NEAR(solbal(b), 0.0, 1e-13);
}

// ---------------------------------------------------------------- a run

namespace {

const char* ZEROFLUX = "SWOPT1 = 0\nSWOPT2 = 0\nSWOPT3 = 0\nSWOPT4 = 0\nSWOPT5 = 0\nSWOPT6 = 1\n";

// A closed bottom, with drainage to one level from the bottom node and
// infiltration from another level into the node above it.
void drainedBottom(const PROFIL& p, const HYDPAR& hyd, int SWDRA, double T, NODES& nodes, SoilState& soil) {
  BOCOBOT(p, hyd, SWDRA, T, nodes, soil);
  DRAFLX& dra = soil.dra;
  dra.NRLEVS = 2;
  dra.QDRAIN(1, p.NUMNOD) = dra.QDRA[1] = 0.08;
  dra.QDRAIN(2, p.NUMNOD - 1) = dra.QDRA[2] = -0.02;
  soil.QDRTOT = 0.06;
}

}  // namespace

TEST(Solute, ARunKeepsItsBalance) {
  // Twenty days of a bare field with a crop's uptake: rain of 0.03 mg/cm3,
  // irrigation of 0.1 mg/cm3, drainage, sorption, decomposition and the
  // reservoir, driven by the model's clock and the soil module with its .SLT
  // file; output every 5 days.
  TempDir dir;
  dir.write("LAYER.SOL", closedForm());
  dir.write("ZERO.BBC", ZEROFLUX);
  std::string slt = fixture("solute.slt");
  std::string cmli = "CMLI =";
  for (int i = 1; i <= 25; ++i) cmli += i <= 10 ? " 0.5" : " 0.2";
  slt = withLine(slt, "CMLI", cmli + "\n");
  slt = withLine(slt, "CPRE", "CPRE = 0.03\n");
  slt = withLine(slt, "SWPREF", "SWPREF = 0\n");
  dir.write("TEST.SLT", slt);

  auto state = std::make_unique<VadoState>();
  auto soilState = std::make_unique<SoilState>();
  VadoState& s = *state;
  SoilState& soil = *soilState;
  RUNSET& r = s.runset;
  r.PATH = dir.folder();
  r.PROJECT = "TEST    ";
  r.SWSOLU = 1;
  r.SSDNR = 1;
  r.SSYEAR = r.ESYEAR = 2001;
  r.ESDNR = 365;
  r.FMAY = 1;
  r.NRUN = 1;
  r.SUBRUNS[1].BBCFIL = "ZERO    ";
  r.SUBRUNS[1].OUTFIL = "RUN1    ";
  PROFIL& p = s.profil;
  p.NUMLAY = 2;
  p.NUMNOD = 25;
  p.BOTCOM[1] = 10;
  p.BOTCOM[2] = 25;
  for (int i = 1; i <= 25; ++i) p.DZ[i] = 2;
  p.SOLFIL[1] = p.SOLFIL[2] = "LAYER   ";
  p.SWINCO = 2;
  p.GWLI = -40;
  p.SWNUMS = 2;
  p.THETOL = 1e-4;
  p.DTMIN = 1e-4;
  p.DTMAX = 0.2;
  p.PONDMX = 1.0;
  s.outset.LOGF = LOG;
  s.outset.PERIOD = 5;
  s.clock.IRUN = 1;
  s.clock.IPASS = 2;
  CROPSOIL& crop = s.cropsoil;
  crop.RD = 30;
  crop.RDNEG = -30;
  crop.RDCLIM = 30;
  crop.HLIM1 = -10;
  crop.HLIM2U = crop.HLIM2L = -25;
  crop.HLIM3H = -400;
  crop.HLIM3L = -800;
  crop.HLIM4 = -8000;
  crop.ADCRH = 5;
  crop.ADCRL = 1;
  crop.ECMAX = 100;
  const double rdctb[] = {0, 1, 1, 1};
  for (int i = 1; i <= 4; ++i) crop.RDCTB[i] = rdctb[i - 1];
  crop.NRDCTB = 4;
  const SoilBoundaries bc{BOCOTOP, drainedBottom};
  Timer timer;

  const double rain[] = {0, 0.5, 0, 0, 1.2, 0.3, 0, 0, 0, 2.0, 0, 0, 0.4, 0, 0, 0, 0.8, 0, 0, 0, 0.2};
  double maxError = 0, longest = 0;
  Outcome o = runReader(dir, [&] {
    timer.TIMER(TASKINIT, s);
    SOIL(TASKINIT, s, soil, bc);
    CLOCK& c = s.clock;
    for (int d = 1; d <= 20; ++d) {
      s.metday.RAIFLX = s.metday.NRAI = s.metday.GRAI = rain[d];
      const bool irrigated = d == 3 || d == 12;
      s.metday.NIRD = s.irrday.GIRD = irrigated ? 1.5 : 0;
      s.irrday.CIRR = irrigated ? 0.1 : 0;
      s.metday.PEVA = 0.1;
      s.metday.PTRA = s.metday.ATMDEM = 0.3;
      c.FLDAYSTART = 1;
      while (c.FLDAYEND == 0) {
        // No step is longer than the solute scheme allows (or DTMIN).
        if (d > 1 || c.T > 0) longest = std::max(longest, c.DT / std::max(c.DTSOLU, p.DTMIN));
        SOIL(TASKRATE, s, soil, bc);
        maxError = std::max(maxError, std::fabs(solbal(soil.bal)));
        timer.TIMER(TASKRATE, s);
      }
      SOIL(TASKDAY, s, soil, bc);
      timer.TIMER(TASKDAY, s);
    }
    SOIL(TASKCLOSE, s, soil, bc);
  });
  ASSERT_EQ(o.code, 0) << o.console;
  const BALTOT& b = soil.bal;
  for (double term : {b.SQPREC, b.SQIRR, b.DECTOT, b.ROTTOT, b.SQDRA}) EXPECT_GT(term, 1e-3);
  // A step that would end shortly before midnight is stretched to it.
  EXPECT_LE(longest, 1.2 + 1e-6);
  EXPECT_LT(maxError, 1e-12 * b.SAMINI);

  // The balance file's last record shows it too.
  std::istringstream in(dir.read("RUN1.SBA"));
  std::string line, last;
  int records = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '*') {
      last = line;
      ++records;
    }
  }
  EXPECT_EQ(records, 4);
  ASSERT_GE(last.size(), 146u);
  EXPECT_LT(std::fabs(std::stod(last.substr(135, 11))), 1e-12 * b.SAMINI);
}
