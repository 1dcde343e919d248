#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>

#include "runcontrol/modules.h"
#include "soil/heat.h"
#include "soil/soil.h"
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

// The heat file as the heat editor writes it, with both methods, on the
// method `swshf`.
std::string heatFile(int swshf) {
  return withLine(fixture("heat.hea"), "SWSHF", "  SWSHF = " + std::to_string(swshf) + " ! Switch, method\n");
}

struct Read {
  int SWSHF = -1;
  HEASET hea{-1, -1, -1, -1};
  Arr<double, MACP> TEMPI;
  Outcome out;
};

// Reads `text` as FIELD.HEA (stored under `stored`) for `numnod` compartments.
Read readHEA(const std::string& text, int numnod = 12, const std::string& stored = "FIELD.HEA") {
  TempDir dir;
  dir.write(stored, text);
  Read r;
  r.TEMPI.fill(-99);
  r.out = runReader(dir, [&] { RDHEA("FIELD", dir.folder(), LOG, r.SWSHF, r.hea, r.TEMPI, numnod); });
  return r;
}

// The model's state of a column for the heat routines alone, on the heap.
struct Column {
  std::unique_ptr<VadoState> s = std::make_unique<VadoState>();
  std::unique_ptr<SoilState> soil = std::make_unique<SoilState>();

  // Compartments of the thicknesses dz, the grid as the initial state lays it out.
  explicit Column(const std::vector<double>& dz) {
    PROFIL& p = s->profil;
    NODES& n = s->nodes;
    p.NUMNOD = static_cast<int>(dz.size());
    for (int i = 1; i <= p.NUMNOD; ++i) p.DZ[i] = dz[i - 1];
    n.Z[1] = -p.DZ[1] / 2;
    n.DISNOD[1] = p.DZ[1] / 2;
    for (int i = 2; i <= p.NUMNOD; ++i) {
      n.Z[i] = n.Z[i - 1] - (p.DZ[i - 1] + p.DZ[i]) / 2;
      n.DISNOD[i] = n.Z[i - 1] - n.Z[i];
    }
    n.DISNOD[p.NUMNOD + 1] = p.DZ[p.NUMNOD] / 2;
    // Water content 0.30, porosity 0.45, quartz 0.35, clay 0.15, organic matter 0.05.
    for (int i = 1; i <= p.NUMNOD; ++i) {
      n.THETA[i] = n.THETM1[i] = 0.30;
      n.THETAS[i] = 0.45;
      soil->FQUARTZ[i] = 0.35;
      soil->FCLAY[i] = 0.15;
      soil->FORG[i] = 0.05;
    }
  }

  // Heat stored in the column above the temperature 0, J/cm2, with the
  // heat capacity of the step's mean water content.
  double heat() const {
    const int n = s->profil.NUMNOD;
    Arr<double, MACP> theta, cap, con;
    for (int i = 1; i <= n; ++i) theta[i] = 0.5 * (s->nodes.THETA[i] + s->nodes.THETM1[i]);
    DEVRIES(n, theta, s->nodes.THETAS, cap, con, soil->FQUARTZ, soil->FCLAY, soil->FORG);
    double sum = 0;
    for (int i = 1; i <= n; ++i) sum += cap[i] * s->profil.DZ[i] * s->nodes.TSOIL[i];
    return sum;
  }
  // The heat flux into the surface at the end of the step, J/cm2/d: the
  // surface conductivity over the distance from TAV to node 1.
  double surfaceFlux() const {
    Arr<double, MACP> theta, cap, con;
    theta[1] = 0.5 * (s->nodes.THETA[1] + s->nodes.THETM1[1]);
    DEVRIES(1, theta, s->nodes.THETAS, cap, con, soil->FQUARTZ, soil->FCLAY, soil->FORG);
    return con[1] * (s->metday.TAV - s->nodes.TSOIL[1]) / s->nodes.DISNOD[1];
  }
};

}  // namespace

TEST(RDHEA, ReadsTheKeysOfItsMethodOnly) {
  // The wave: the four settings; TEMPI is not read.
  Read r = readHEA(heatFile(1));
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.SWSHF, 1);
  EXPECT_EQ(r.hea.TAMPLI, 8.5);
  EXPECT_EQ(r.hea.TMEAN, 11.0);
  EXPECT_EQ(r.hea.DDAMP, 50.0);
  EXPECT_EQ(r.hea.TIMREF, 200.0);
  EXPECT_EQ(r.TEMPI[1], -99);

  // Conduction: the first NUMNOD temperatures, over two lines, found by
  // their label below the wave's block, whose keys stay as they were.
  for (int numnod : {12, 11}) {
    r = readHEA(heatFile(2), numnod);
    ASSERT_EQ(r.out.code, 0) << r.out.console;
    EXPECT_EQ(r.SWSHF, 2);
    EXPECT_EQ(r.hea.TAMPLI, -1);
    EXPECT_EQ(r.hea.TIMREF, -1);
    for (int i = 1; i <= numnod; ++i) EXPECT_EQ(r.TEMPI[i], 7.5 + 0.5 * i) << i;
  }

  // Without the keys of the other method.
  std::string text = "SWSHF = 2\nTEMPI = 1 2 3\n*\n";
  r = readHEA(text, 3);
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.TEMPI[3], 3);
  text = withLine(heatFile(1), "TEMPI", "");
  r = readHEA(text);
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.hea.DDAMP, 50.0);

  // The bounds themselves are accepted.
  text = withLine(heatFile(1), "TAMPLI", "TAMPLI = 50\n");
  text = withLine(text, "TMEAN", "TMEAN = 5\n");
  text = withLine(text, "DDAMP", "DDAMP = 500\n");
  text = withLine(text, "TIMREF", "TIMREF = 366\n");
  r = readHEA(text);
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.hea.TAMPLI, 50);
  EXPECT_EQ(r.hea.DDAMP, 500);
  r = readHEA("SWSHF = 2\nTEMPI = -10 40\n*\n", 2);
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.TEMPI[1], -10);
  EXPECT_EQ(r.TEMPI[2], 40);

  // A file name in other letter case is found.
  r = readHEA(heatFile(1), 12, "field.hea");
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.hea.TMEAN, 11.0);
}

TEST(RDHEA, Refusals) {
  struct Case {
    std::string text;
    const char* log;
    const char* console;
  };
  const std::string wave = heatFile(1), conduction = heatFile(2);
  const Case cases[] = {
      {withLine(wave, "SWSHF", "SWSHF = 0\n"), "the variable SWSHF =         0 while lower limit =", "Check log file"},
      {withLine(wave, "SWSHF", "SWSHF = 3\n"), "the variable SWSHF =         3 while upper limit =", "Check log file"},
      {withLine(wave, "TAMPLI", "TAMPLI = 50.01\n"), "the variable TAMPLI", "Check log file"},
      {withLine(wave, "TAMPLI", "TAMPLI = -0.01\n"), "the variable TAMPLI", "Check log file"},
      {withLine(wave, "TMEAN", "TMEAN = 4.9\n"), "the variable TMEAN", "Check log file"},
      {withLine(wave, "TMEAN", "TMEAN = 30.1\n"), "the variable TMEAN", "Check log file"},
      {withLine(wave, "DDAMP", "DDAMP = 500.5\n"), "the variable DDAMP", "Check log file"},
      {withLine(wave, "TIMREF", "TIMREF = 366.5\n"), "the variable TIMREF", "Check log file"},
      {withLine(wave, "TIMREF", "TIMREF = -1\n"), "the variable TIMREF", "Check log file"},
      // Keys are taken in their order: one that is missing stops at the next.
      {withLine(wave, "TMEAN", ""), "cannot read parameter: TMEAN", "Reading error - SKPLBL"},
      {withLine(conduction, "TEMPI", ""), "Label: TEMPI not found in file: FIELD.HEA", ""},
      {withLine(conduction, "TEMPI", "TEMPI = 1 2 3 4 5 6 7 8 9 10 11\n*\n"),
       " Not enough elements found in array: TEMPI", "Check log file"},
      {withLine(conduction, "TEMPI", "TEMPI = 1 2 3 4 5 6 7 8 9 10 11 40.5\n"),
       ",the variable TEMPI =", "Check log file"},
      {withLine(conduction, "TEMPI", "TEMPI = -10.5 2 3 4 5 6 7 8 9 10 11 12\n"),
       ",the variable TEMPI =", "Check log file"},
  };
  for (const Case& c : cases) {
    Read r = readHEA(c.text);
    EXPECT_EQ(r.out.code, EXIT_STOPPED) << c.log;
    EXPECT_NE(r.out.log.find(c.log), std::string::npos) << c.log << "\n" << r.out.log;
    EXPECT_NE(r.out.console.find(c.console), std::string::npos) << c.log << "\n" << r.out.console;
  }
}

TEST(RDHEA, UnreadableValue) {
  // A read error that no reader guards ends the model with the file and line.
  Read r = readHEA(withLine(heatFile(1), "TAMPLI", "TAMPLI = warm\n"));
  EXPECT_EQ(r.out.code, EXIT_READERROR);
  EXPECT_NE(r.out.console.find("FIELD.HEA, line 20: cannot read the value of TAMPLI"), std::string::npos)
      << r.out.console;
}

TEST(RDHEA, MissingFile) {
  TempDir dir;
  int swshf = 0;
  HEASET hea;
  Arr<double, MACP> tempi;
  Outcome o = runReader(dir, [&] { RDHEA("FIELD", dir.folder(), LOG, swshf, hea, tempi, 12); });
  EXPECT_EQ(o.code, EXIT_STOPPED);
  EXPECT_EQ(o.console, "The .HEA file was not found: VADO stopped !\n");
  EXPECT_EQ(o.log, "VADO can not find the input file\n" + dir.folder() + "FIELD.HEA\n");
}

TEST(DEVRIES, HeatCapacityAndConductivityByWaterContent) {
  // Porosity 0.45, quartz 0.35, clay 0.15, organic matter 0.05; the values
  // worked out by hand from the component table: dry soil (gas continuous,
  // times 1.25), the interpolated range and wet soil (water continuous).
  struct Case {
    double theta, cap, con;
  };
  const Case cases[] = {{0.01, 1.26968328, 669.349865570146},
                        {0.035, 1.37415298, 858.2518957269074},
                        {0.05, 1.4368348, 1043.0846966011989},
                        {0.30, 2.4815318, 1380.2339486710682}};
  Arr<double, MACP> theta, poros, cap, con, quartz, clay, org;
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    theta[n] = c.theta;
    poros[n] = 0.45;
    quartz[n] = 0.35;
    clay[n] = 0.15;
    org[n] = 0.05;
  }
  DEVRIES(n, theta, poros, cap, con, quartz, clay, org);
  for (int i = 1; i <= n; ++i) {
    EXPECT_NEAR(cap[i], cases[i - 1].cap, 1e-12) << cases[i - 1].theta;
    EXPECT_NEAR(con[i], cases[i - 1].con, 1e-9) << cases[i - 1].theta;
  }
  // The interpolation meets the dry and the wet formula at its ends.
  const double ends[] = {0.02, 0.02 + 1e-12, 0.05 - 1e-12, 0.05};
  for (int i = 1; i <= 4; ++i) theta[i] = ends[i - 1];
  DEVRIES(4, theta, poros, cap, con, quartz, clay, org);
  EXPECT_NEAR(con[1], con[2], 1e-6);
  EXPECT_NEAR(con[3], con[4], 1e-6);
}

TEST(SOILTMP, TemperatureWave) {
  // Nodes at the surface, at one and at two damping depths.
  Column col({1, 1, 1});
  VadoState& s = *col.s;
  s.nodes.Z[1] = 0;
  s.nodes.Z[2] = -50;
  s.nodes.Z[3] = -100;
  s.SWSHF = 1;
  col.soil->hea = {8.0, 11.0, 50.0, 200.0};

  // On day TIMREF the surface is near its maximum.
  s.clock.DAYNR = 200;
  SOILTMP(s, *col.soil);
  EXPECT_NEAR(s.nodes.TSOIL[1], 11.0 + 8.0 * std::sin(0.0172 * 91), 1e-6);

  // Over a year each depth swings around the mean with the amplitude
  // damped by exp(z/DDAMP), its maximum delayed by -z/(DDAMP omega) days.
  const double omega = 0.0172;
  for (int i = 1; i <= 3; ++i) {
    double hi = -1e9, lo = 1e9, sum = 0;
    int dayOfMax = 0;
    for (int d = 1; d <= 365; ++d) {
      s.clock.DAYNR = d;
      SOILTMP(s, *col.soil);
      double t = s.nodes.TSOIL[i];
      sum += t;
      lo = std::min(lo, t);
      if (t > hi) hi = t, dayOfMax = d;
    }
    const double depth = -s.nodes.Z[i] / 50.0;
    // Sampled once a day a crest is missed by at most half a day.
    const double amp = 8.0 * std::exp(-depth);
    EXPECT_NEAR((hi - lo) / 2, amp, amp * (1 - std::cos(omega / 2)) + 1e-12) << i;
    EXPECT_NEAR(sum / 365, 11.0, 8.0 * 0.02) << i;
    EXPECT_NEAR(dayOfMax, 200 + depth / omega, 1.0) << i;
  }
}

TEST(SOILTMP, StepChangeAtTheSurface) {
  // A deep column at 10 C whose surface is held at 20 C from time 0: on a
  // half space of uniform soil T = 10 + 10 erfc(-z / (2 sqrt(D t))), and
  // the heat taken up is C 10 2 sqrt(D t / pi), D = lambda / C.
  const double t = 0.25;
  std::vector<double> errors;
  for (int steps : {50, 100}) {
    Column col(std::vector<double>(200, 0.5));
    VadoState& s = *col.s;
    s.SWSHF = 2;
    s.metday.TAV = 20;
    for (int i = 1; i <= 200; ++i) s.nodes.TSOIL[i] = 10;
    const double heat0 = col.heat();
    s.clock.DT = t / steps;
    double worst = 0;
    for (int k = 0; k < steps; ++k) {
      // Heat taken up in the step is what the surface conducts in (the
      // implicit flux at the end of the step), to rounding.
      const double before = col.heat();
      SOILTMP(s, *col.soil);
      ASSERT_NEAR(col.heat() - before, col.surfaceFlux() * s.clock.DT, 1e-10 * before);
    }
    const double C = 2.4815318, D = 1380.2339486710682 / C;
    for (int i = 1; i <= 200; ++i) {
      double exact = 10 + 10 * std::erfc(-s.nodes.Z[i] / (2 * std::sqrt(D * t)));
      worst = std::max(worst, std::fabs(s.nodes.TSOIL[i] - exact));
    }
    EXPECT_NEAR(s.nodes.TSOIL[200], 10, 1e-6);  // the bottom has not felt it
    EXPECT_NEAR(col.heat() - heat0, C * 10 * 2 * std::sqrt(D * t / std::numbers::pi), 0.01 * C * 10 * std::sqrt(D * t));
    errors.push_back(worst);
  }
  // Within 0.5 % of the step, and first order in time: the error halves with the step.
  EXPECT_LT(errors[0], 0.05);
  EXPECT_NEAR(errors[0] / errors[1], 2.0, 0.3);
}

TEST(SOILTMP, ConductionConservesHeatAndComesToRestAtTheAirTemperature) {
  // Compartments of unequal thickness in two soils, drying through the step.
  Column col({1, 1, 2, 2, 2, 5, 5, 10, 10, 10});
  VadoState& s = *col.s;
  SoilState& soil = *col.soil;
  s.SWSHF = 2;
  for (int i = 1; i <= 10; ++i) {
    s.nodes.THETA[i] = i <= 5 ? 0.03 + 0.02 * i : 0.35;
    s.nodes.THETM1[i] = s.nodes.THETA[i] + 0.01;
    s.nodes.THETAS[i] = i <= 5 ? 0.42 : 0.50;
    soil.FQUARTZ[i] = i <= 5 ? 0.5 : 0.1;
    soil.FCLAY[i] = i <= 5 ? 0.05 : 0.35;
    soil.FORG[i] = i <= 5 ? 0.03 : 0.0;
    s.nodes.TSOIL[i] = 5.0 + i;
  }
  // No flux through the bottom: what enters at the top is all the change.
  s.metday.TAV = 3.0;
  s.clock.DT = 0.05;
  for (int k = 0; k < 20; ++k) {
    const double before = col.heat();
    SOILTMP(s, soil);
    ASSERT_NEAR(col.heat() - before, col.surfaceFlux() * s.clock.DT, 1e-12 * before) << k;
  }
  // In the end every node takes the air temperature, and keeps it.
  s.clock.DT = 1.0;
  for (int k = 0; k < 200; ++k) SOILTMP(s, soil);
  for (int i = 1; i <= 10; ++i) EXPECT_NEAR(s.nodes.TSOIL[i], 3.0, 1e-9) << i;
  for (int i = 1; i <= 10; ++i) s.nodes.TSOIL[i] = 3.0;
  SOILTMP(s, soil);
  for (int i = 1; i <= 10; ++i) EXPECT_DOUBLE_EQ(s.nodes.TSOIL[i], 3.0) << i;

  // One compartment: the surface only.
  Column one({10});
  one.s->SWSHF = 2;
  one.s->metday.TAV = 20;
  one.s->clock.DT = 0.1;
  SOILTMP(*one.s, *one.soil);
  EXPECT_NEAR(one.heat(), one.surfaceFlux() * 0.1, 1e-12);
  EXPECT_GT(one.s->nodes.TSOIL[1], 0);
  EXPECT_LT(one.s->nodes.TSOIL[1], 20);
}

namespace {

const char* ZEROFLUX = "SWOPT1 = 0\nSWOPT2 = 0\nSWOPT3 = 0\nSWOPT4 = 0\nSWOPT5 = 0\nSWOPT6 = 1\n";

// The soil module with heat flow, in a data folder of its own: 12
// compartments of 5 cm of the reference soil, hydrostatic below -40 cm,
// with a closed bottom, days of steps of at most half a day.
class HeatRun : public testing::Test {
 protected:
  void SetUp() override {
    dir.write("LAYER.SOL", closedForm());
    dir.write("ZERO.BBC", ZEROFLUX);
    RUNSET& r = s->runset;
    r.PATH = dir.folder();
    r.PROJECT = "FIELD   ";
    r.FMAY = 1;
    r.SWHEA = 1;
    for (int k = 1; k <= 2; ++k) {
      r.SUBRUNS[k].BBCFIL = "ZERO    ";
      r.SUBRUNS[k].OUTFIL = "RUN" + std::to_string(k) + "    ";
    }
    PROFIL& p = s->profil;
    p.NUMLAY = 1;
    p.NUMNOD = 12;
    p.BOTCOM[1] = 12;
    for (int i = 1; i <= 12; ++i) p.DZ[i] = 5;
    p.SOLFIL[1] = "LAYER   ";
    p.SWINCO = 2;
    p.GWLI = -40;
    p.SWNUMS = 2;
    p.THETOL = 1e-4;
    p.DTMIN = 1e-4;
    p.DTMAX = 0.5;
    s->outset.LOGF = LOG;
    s->clock.IPASS = 2;
    startRun(1);
  }
  void startRun(int irun) {
    CLOCK& c = s->clock;
    c.IRUN = irun;
    c.T = 0;
    c.DAYNR = c.BDAYNR = 150;
    c.IYEAR = c.BYEAR = 2001;
  }
  void days(int n) {
    CLOCK& c = s->clock;
    for (int d = 0; d < n; ++d) {
      c.FLDAYSTART = 1;
      const double end = std::floor(c.T) + 1;
      while (c.T < end) {
        c.DT = std::min(0.5, end - c.T);
        SOIL(TASKRATE, *s, *soil);
        c.T += c.DT;
      }
      SOIL(TASKDAY, *s, *soil);
      ++c.DAYNR;
    }
  }

  TempDir dir;
  std::unique_ptr<VadoState> s = std::make_unique<VadoState>();
  std::unique_ptr<SoilState> soil = std::make_unique<SoilState>();
};

}  // namespace

TEST_F(HeatRun, InitialTemperaturesAndSteps) {
  // Conduction starts from TEMPI and moves towards the air temperature.
  dir.write("FIELD.HEA", heatFile(2));
  s->metday.TAV = 25;
  Outcome o = runReader(dir, [&] {
    SOIL(TASKINIT, *s, *soil);
    EXPECT_EQ(s->SWSHF, 2);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(s->nodes.TSOIL[i], 7.5 + 0.5 * i) << i;
    days(2);
    SOIL(TASKCLOSE, *s, *soil);
  });
  ASSERT_EQ(o.code, 0) << o.console;
  for (int i = 1; i < 12; ++i) {
    EXPECT_GT(s->nodes.TSOIL[i], 7.5 + 0.5 * i) << i;
    EXPECT_GT(s->nodes.TSOIL[i], s->nodes.TSOIL[i + 1]) << i;
  }
  EXPECT_LT(s->nodes.TSOIL[1], 25);

  // A run that follows keeps the temperatures and reads no heat file.
  const Arr<double, MACP> kept = s->nodes.TSOIL;
  std::filesystem::remove(dir.path() / "FIELD.HEA");
  s->runset.FLCONT = 1;
  startRun(2);
  o = runReader(dir, [&] { SOIL(TASKINIT, *s, *soil); });
  ASSERT_EQ(o.code, 0) << o.console;
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(s->nodes.TSOIL[i], kept[i]) << i;

  // Runs that do not follow each other read it again.
  s->runset.FLCONT = 0;
  o = runReader(dir, [&] { SOIL(TASKINIT, *s, *soil); });
  EXPECT_EQ(o.code, EXIT_STOPPED);
  EXPECT_EQ(o.console, "The .HEA file was not found: VADO stopped !\n");
}

TEST_F(HeatRun, TheWaveFromTheFirstDay) {
  // The wave is there from the initialisation, on the run's first day, and
  // follows the day number.
  dir.write("FIELD.HEA", heatFile(1));
  Outcome o = runReader(dir, [&] {
    SOIL(TASKINIT, *s, *soil);
    EXPECT_EQ(s->SWSHF, 1);
    for (int i = 1; i <= 12; ++i) {
      const double z = -2.5 - 5.0 * (i - 1);
      EXPECT_NEAR(s->nodes.TSOIL[i], 11 + 8.5 * std::sin(0.0172 * (150 - 200 + 91) + z / 50) * std::exp(z / 50), 1e-6)
          << i;
    }
    days(3);
    EXPECT_NEAR(s->nodes.TSOIL[1], 11 + 8.5 * std::sin(0.0172 * (152 - 200 + 91) - 0.05) * std::exp(-0.05), 1e-6);
    SOIL(TASKCLOSE, *s, *soil);
  });
  ASSERT_EQ(o.code, 0) << o.console;
}
