#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "column.h"
#include "runcontrol/modules.h"
#include "soil/soil.h"
#include "soiltest.h"

using namespace vado;
using soiltest::Outcome;
using soiltest::runReader;

namespace {

const char* ZEROFLUX =
    "SWOPT1 = 0\nSWOPT2 = 0\nSWOPT3 = 0\nSWOPT4 = 0\nSWOPT5 = 0\nSWOPT6 = 1\n";
// A bottom that loses 0.25 cm/d whatever the heads.
void seepage(const PROFIL&, const HYDPAR&, int, double, NODES&, SoilState& soil) { soil.QBOT = -0.25; }

// The correction flux the top boundary sees at the start of a day, the
// largest over the run.
double qcorrAtDayStart = 0;
void recordingTop(const PROFIL& p, const HYDPAR& hyd, const METDAY& met, const NODES& nodes,
                  CLOCK& clock, SoilState& soil) {
  if (clock.T == std::floor(clock.T)) {
    qcorrAtDayStart = std::max(qcorrAtDayStart, std::fabs(soil.bal.QCORR));
  }
  columntest::rainTop(p, hyd, met, nodes, clock, soil);
}

// The largest correction flux of the first day of a run, which the top
// boundary sees.
double qcorrFirstDay = 0;
void firstDayTop(const PROFIL& p, const HYDPAR& hyd, const METDAY& met, const NODES& nodes,
                 CLOCK& clock, SoilState& soil) {
  if (clock.DAYNR == 1) qcorrFirstDay = std::max(qcorrFirstDay, std::fabs(soil.bal.QCORR));
  BOCOTOP(p, hyd, met, nodes, clock, soil);
}

const char* FREEDRAIN =
    "SWOPT1 = 0\nSWOPT2 = 0\nSWOPT3 = 0\nSWOPT4 = 0\nSWOPT5 = 0\nSWOPT6 = 0\nSWOPT7 = 1\n";

// The soil module in a data folder of its own: 25 compartments of 2 cm of
// the reference soil, hydrostatic below a level at -30 cm, each run with its
// own bottom boundary file and output name. The test plays the clock: days
// of steps of at most 0.125 d that end at midnight.
class Module : public testing::Test {
 protected:
  void SetUp() override {
    dir.write("LAYER.SOL", soiltest::closedForm());
    dir.write("ZERO.BBC", ZEROFLUX);
    dir.write("FREE.BBC", FREEDRAIN);
    RUNSET& r = s.runset;
    r.PATH = dir.folder();
    r.PROJECT = "TEST    ";
    r.FMAY = 1;
    for (int k = 1; k <= 2; ++k) {
      r.SUBRUNS[k].BBCFIL = "ZERO    ";
      r.SUBRUNS[k].OUTFIL = "RUN" + std::to_string(k) + "    ";
    }
    PROFIL& p = s.profil;
    p.NUMLAY = 1;
    p.NUMNOD = 25;
    p.BOTCOM[1] = 25;
    for (int i = 1; i <= 25; ++i) p.DZ[i] = 2;
    p.SOLFIL[1] = "LAYER   ";
    p.SWINCO = 2;
    p.GWLI = -30;
    p.SWNUMS = 2;
    p.THETOL = 1e-4;
    p.DTMIN = 1e-4;
    p.DTMAX = 0.2;
    s.outset.LOGF = soiltest::LOG;
    s.clock.IPASS = 2;
    startRun(1);
  }

  // The clock at the start of run irun (each run starts at time 0).
  void startRun(int irun) {
    s.clock.IRUN = irun;
    s.clock.T = 0;
    s.clock.DT = 0.1;
    s.clock.DAYNR = s.clock.BDAYNR = 1;
    s.clock.IYEAR = s.clock.BYEAR = 2000;
  }

  // Days `first` .. `last` (1 = the run's first day) with output every
  // `period` days; rain[d] and evap[d] give the weather of day d.
  void days(int first, int last, int period = 0) {
    CLOCK& c = s.clock;
    for (int d = first; d <= last; ++d) {
      s.metday.RAIFLX = s.metday.NRAI = s.metday.GRAI = d < (int)rain.size() ? rain[d] : 0;
      s.metday.PEVA = d < (int)evap.size() ? evap[d] : 0;
      c.FLDAYSTART = 1;
      const double end = d;
      while (c.T < end) {
        c.DT = std::min(0.125, end - c.T);
        SOIL(TASKRATE, s, soil, bc);
        c.T += c.DT;
        maxError = std::max(maxError, std::fabs(columntest::Column::errorOf(soil, s.nodes)));
      }
      c.FLOUTPUT = period > 0 && d % period == 0;
      SOIL(TASKDAY, s, soil, bc);
      ++c.DAYNR;
    }
  }

  // One whole run of `n` days.
  Outcome run(int n) {
    return runReader(dir, [&] {
      SOIL(TASKINIT, s, soil, bc);
      days(1, n, n);
      SOIL(TASKCLOSE, s, soil, bc);
    });
  }

  std::vector<std::string> finalHeadLines() {
    std::istringstream in(dir.read("HFINAL.DAT"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  TempDir dir;
  VadoState s;
  SoilState soil;
  SoilBoundaries bc;
  std::vector<double> rain, evap;
  double maxError = 0;
};

}  // namespace

TEST_F(Module, FinalHeadsTenToALine) {
  ASSERT_EQ(run(2).code, 0);
  std::vector<std::string> lines = finalHeadLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 110u);
  EXPECT_EQ(lines[1].size(), 110u);
  EXPECT_EQ(lines[2].size(), 55u);
  for (int i = 1; i <= 25; ++i) {
    std::string field = lines[(i - 1) / 10].substr((i - 1) % 10 * 11, 11);
    EXPECT_EQ(field[7], '.') << field;
    EXPECT_NEAR(std::stod(field), s.nodes.H[i], 5e-4) << i;
  }

  // Heads too large for 3 decimals in 11 columns keep their value in an
  // exponent form of the same width.
  const std::pair<double, const char*> heads[] = {{12.3456, "     12.346"},
                                                  {-999999.999, "-999999.999"},
                                                  {-1000000.5, "-0.1000E+07"},
                                                  {-1.0e10, "-0.1000E+11"}};
  for (int k = 0; k < 4; ++k) s.nodes.H[k + 1] = heads[k].first;
  ASSERT_EQ(runReader(dir, [&] { SOIL(TASKCLOSE, s, soil, bc); }).code, 0);
  lines = finalHeadLines();
  ASSERT_EQ(lines.size(), 3u);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(lines[0].substr(k * 11, 11), heads[k].second);
}

TEST_F(Module, TasksOtherThanTwoToFourInitialise) {
  for (int task : {0, 1, 5}) {
    s.nodes.H.fill(7);
    s.clock.QTOP = 3;
    ASSERT_EQ(runReader(dir, [&] { SOIL(task, s, soil, bc); }).code, 0) << task;
    EXPECT_EQ(s.nodes.H[1], -29) << task;
    EXPECT_EQ(s.clock.QTOP, 0) << task;
  }
}

TEST_F(Module, ARunThatFollowsKeepsTheSoilState) {
  // Run 1 drains freely under rain; run 2 has a closed bottom.
  bc = {columntest::rainTop, columntest::directBottom};
  s.runset.SUBRUNS[1].BBCFIL = "FREE    ";
  rain = {0, 1, 1, 1};
  s.outset.SWVAP = 1;
  for (int flcont : {1, 0}) {
    SCOPED_TRACE(flcont);
    s.runset.FLCONT = flcont;
    dir.write("LAYER.SOL", soiltest::closedForm());
    startRun(1);
    ASSERT_EQ(run(3).code, 0);
    const Arr<double, MACP> hEnd = s.nodes.H;
    const double stored = soil.bal.VOLACT + s.nodes.POND;
    ASSERT_NE(hEnd[1], -29);

    std::filesystem::remove(dir.path() / "LAYER.SOL");
    startRun(2);
    Outcome o = runReader(dir, [&] { SOIL(TASKINIT, s, soil, bc); });
    if (flcont == 1) {
      // No hydraulic file is read again; the heads are those of HFINAL.DAT.
      ASSERT_EQ(o.code, 0) << o.console;
      std::vector<std::string> lines = finalHeadLines();
      for (int i = 1; i <= 25; ++i) {
        EXPECT_EQ(s.nodes.H[i], hEnd[i]);
        EXPECT_NEAR(std::stod(lines[(i - 1) / 10].substr((i - 1) % 10 * 11, 11)), hEnd[i], 5e-4);
      }
      EXPECT_EQ(soil.bal.VOLINI, stored);
      EXPECT_EQ(soil.bal.CNRAI, 0);
      EXPECT_EQ(soil.bbc.SWBOTB, 6);  // its own bottom boundary file
      EXPECT_FALSE(dir.exists("RUN2.VAP"));  // no initial profile
    } else {
      // Every run reads all soil input and starts afresh.
      EXPECT_NE(o.code, 0);
      EXPECT_NE(o.console.find("The .SOL file was not found: VADO stopped !"), std::string::npos);
      dir.write("LAYER.SOL", soiltest::closedForm());
      ASSERT_EQ(runReader(dir, [&] {
                  SOIL(TASKINIT, s, soil, bc);
                  EXPECT_EQ(s.nodes.H[1], -29);
                  EXPECT_EQ(s.nodes.H[25], 19);
                  SOIL(TASKCLOSE, s, soil, bc);
                }).code,
                0);
      EXPECT_TRUE(dir.exists("RUN2.VAP"));
    }
  }
}

// A system whose first pivot vanishes: no capacity and no conductivity below node 1.
void noPivot(const PROFIL&, const HYDPAR&, int, double, NODES&, SoilState& soil) {
  soil.CAPNOD[1] = 0;
  soil.KMEAN[2] = 0;
}

TEST_F(Module, AFailedSolveStopsTheModel) {
  bc = {columntest::rainTop, noPivot};
  Outcome o = runReader(dir, [&] {
    SOIL(TASKINIT, s, soil, bc);
    s.clock.FLDAYSTART = 1;
    SOIL(TASKRATE, s, soil, bc);
  });
  EXPECT_NE(o.code, 0);
  EXPECT_EQ(o.console, "Error in HeadCalc\n");
  EXPECT_EQ(o.log, "");
  EXPECT_EQ(soil.HCERR, 100);
}

TEST_F(Module, ThirtyDaysOfWeatherKeepTheBalanceClosed) {
  // Rain and evaporation that change from day to day over a bottom that
  // loses a fixed 0.25 cm/d: the solver's imbalance shows at the top.
  bc = {recordingTop, seepage};
  qcorrAtDayStart = 0;
  s.profil.GWLI = -150;  // unsaturated throughout
  rain = {0, 0, 0.8, 0, 0, 2.0, 0.3, 0, 0, 0, 1.2, 0, 0.5, 0, 0, 3.0,
          0, 0, 0, 0.2, 0, 0, 1.5, 0, 0, 0, 0.7, 0, 0, 2.5, 0};
  evap.assign(31, 0);
  for (int d = 1; d <= 30; ++d) evap[d] = rain[d] > 0 ? 0.05 : 0.25;
  double qdif = 0, endError = 0;
  Outcome o = runReader(dir, [&] {
    SOIL(TASKINIT, s, soil, bc);
    days(1, 15, 10);
    // Output on day 10: the interval has counted days 11 .. 15 since.
    EXPECT_EQ(soil.bal.INDAYS, 5);
    double since = 0;
    for (int d = 11; d <= 15; ++d) since += rain[d];
    EXPECT_NEAR(soil.bal.IRAIN, since, 1e-12);
    days(16, 30, 10);
    qdif = soil.bal.CQTOPH - soil.bal.CQTOP;
    endError = columntest::Column::errorOf(soil, s.nodes);
    SOIL(TASKCLOSE, s, soil, bc);
  });
  ASSERT_EQ(o.code, 0) << o.console;
  EXPECT_LT(maxError, 1e-4);
  EXPECT_EQ(qcorrAtDayStart, 0);  // each day starts without correction
  // The solver's own imbalance of the surface flux over the 30 days (QDIF)
  // does not pile up in the totals: the correction flux takes it out.
  EXPECT_GT(std::fabs(qdif), 1e-6);
  EXPECT_LT(std::fabs(endError), 0.2 * std::fabs(qdif));
  EXPECT_EQ(soil.bal.INDAYS, 0);
  // A record on each output day only.
  for (const char* file : {"RUN1.WBA", "RUN1.INC"}) {
    std::istringstream in(dir.read(file));
    int records = 0;
    for (std::string line; std::getline(in, line);) records += !line.empty() && line[0] != '*';
    EXPECT_EQ(records, 3) << file;
  }
}

TEST_F(Module, ATableSoilRunsWithItsOwnFunctions) {
  // The same soil as a table file: the module reads the table and every
  // node's water content is the table's at its head.
  const soiltest::TableSoil table;
  dir.write("LAYER.SOL", table.text());
  bc = {recordingTop, seepage};
  s.profil.GWLI = -150;
  rain = {0, 0, 0.8, 0, 0, 2.0, 0.3, 0, 0, 0, 1.2};
  evap.assign(11, 0.1);
  Outcome o = run(10);
  ASSERT_EQ(o.code, 0) << o.console;
  EXPECT_EQ(s.hydpar.SWPHYS[1], 0);
  // The solver's imbalance, of the order of THETOL in a column of 50 cm.
  EXPECT_LT(maxError, 2e-4);
  for (int i = 1; i <= 25; ++i) {
    ASSERT_LT(s.nodes.H[i], 0) << i;
    EXPECT_NEAR(s.nodes.THETA[i], table.theta(s.nodes.H[i]), 1e-9) << i;
  }
}

std::string g_trace;
TEST_F(Module, ARunThatFollowsKeepsTheCrackWaterAndThePondsSolute) {
  // Run 1 dries 50 cm of the reference soil over a closed bottom until
  // cracks open, then rain of 1 mg/cm3 falls into them, and on its last day
  // 30 cm of it pond on the wetted surface. Run 2 follows and starts from
  // that state: its water balance In - Out equals the change of the water
  // in the profile, the ponding layer and the cracks, and so does that of
  // both runs together; no correction flux moves water on its first day,
  // and its solute balance closes with the pond's and the cracks' solute
  // counted at its start.
  s.runset.FLCONT = 1;
  s.runset.SWSOLU = 1;
  std::string none;
  for (int i = 1; i <= 25; ++i) none += " 0";
  dir.write("TEST.SLT", "CPRE = 1.0\nCMLI =" + none +
                            "\nDDIF = 0.0\nLDIS = 1.0\nTSCF = 0.0\nSWSP = 0\nSWDC = 0\nSWPREF = 0\nSWBR = 0\nCDRAIN = 0.0\n");
  PROFIL& p = s.profil;
  p.GWLI = -150;
  p.PONDMX = 50;
  soiltest::referenceCracks(p);
  p.DIAMPOL = 60;
  p.RAPCOEF = 0.01;
  p.DIFDES = 0.1;
  const BALTOT& b = soil.bal;
  auto inOut = [&] {
    return b.CNRAI + b.CNIRD + b.CQBOT - b.CRUNO - b.CTRA - b.CEVAP - b.CQDRAR - b.CQDRA;
  };
  auto stored = [&] { return b.VOLACT + s.nodes.POND + soil.VCRACK; };

  rain = {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 30};
  evap = {0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0, 0.5, 0.5, 0.5, 0.5, 0};
  double start1 = 0;
  Outcome first = runReader(dir, [&] {
    SOIL(TASKINIT, s, soil, bc);
    start1 = b.VOLINI;
    days(1, 12, 12);
    SOIL(TASKCLOSE, s, soil, bc);
  });
  ASSERT_EQ(first.code, 0) << first.console;
  ASSERT_GT(s.nodes.POND, 10.0);
  ASSERT_GT(soil.VCRACK, 0.1);
  ASSERT_GT(b.SAMPND, 10.0);
  const double inOut1 = inOut();

  startRun(2);
  rain = {0, 0, 0, 3, 0, 0, 0};
  evap = {0, 0.5, 0.5, 0, 0.5, 0.5, 0.5};
  bc.top = firstDayTop;
  qcorrFirstDay = 0;
  double start2 = 0, samini2 = 0;
  Outcome second = runReader(dir, [&] {
    SOIL(TASKINIT, s, soil, bc);
    days(1, 6, 6);
    start2 = b.VOLINI;
    samini2 = b.SAMINI;
    SOIL(TASKCLOSE, s, soil, bc);
  });
  ASSERT_EQ(second.code, 0) << second.console;
  EXPECT_NEAR(inOut(), stored() - start2, 0.01);
  EXPECT_NEAR(inOut1 + inOut(), stored() - start1, 0.01);
  EXPECT_LT(qcorrFirstDay, 1e-9);
  const double present = b.SAMPRO + b.SAMCRA;
  const double solbal = present - b.SQPREC - b.SQIRR - b.SQBOT + b.SQDRA + b.SQRAP + b.DECTOT + b.ROTTOT - samini2;
  EXPECT_LT(std::fabs(solbal), 1e-6 * present);

  // The report's storage counts the cracks: its change is In - Out.
  std::istringstream report(dir.read("RUN2.BAL"));
  double change = 0, in = 0, out = 0;
  for (std::string line; std::getline(report, line);) {
    if (line.rfind("Change", 0) == 0) change = std::stod(line.substr(line.find(':') + 1));
    if (line.rfind("Sum", 0) == 0) {
      in = std::stod(line.substr(16, 10));
      out = std::stod(line.substr(48));
      break;
    }
  }
  EXPECT_NEAR(in - out, change, 0.015);  // each printed to 0.01 cm
  EXPECT_NEAR(change, 3.0 - 2.5, 0.015);
}
