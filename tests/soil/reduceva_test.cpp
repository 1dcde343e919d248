#include <gtest/gtest.h>

#include <cmath>

#include "runcontrol/rdvad.h"
#include "soil/reduceva.h"
#include "soiltest.h"

using namespace vado;
using namespace soiltest;

namespace {

constexpr int DAYSTA = 100;

// One day of a simulation that starts on DAYSTA, in run 1.
struct Day {
  double peva, rain;
};

std::vector<double> evaporation(int swredu, double cofred, double rsigni, const std::vector<Day>& days,
                                EVASTATE& eva, std::vector<double>* seact = nullptr) {
  std::vector<double> evap;
  int daynr = DAYSTA;
  for (const Day& d : days) {
    evap.push_back(REDUCEVA(swredu, cofred, rsigni, d.peva, d.rain, 0.0, daynr++, DAYSTA, 1, 0, eva));
    if (seact) seact->push_back(eva.SEACT);
  }
  return evap;
}

void expectNear(const std::vector<double>& got, const std::vector<double>& want, double tol) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], tol) << "day " << k + 1;
}

}  // namespace

TEST(REDUCEVA, DaysSinceSignificantRain) {
  // The simulation's first day resets; then the square-root law, COFRED (sqrt t - sqrt(t-1)).
  EVASTATE eva;
  eva.TSIG = 40;
  std::vector<Day> dry(5, Day{0.5, 0.0});
  expectNear(evaporation(1, 0.35, 0.5, dry, eva), {0.35, 0.14497475, 0.11124304, 0.09378222, 0.08262379}, 5e-9);

  // Rain of exactly RSIGNI does not reset; more does, and the next dry day gives (sqrt 2 - 1) COFRED.
  std::vector<double> e = evaporation(1, 0.35, 0.5, {{0.5, 0}, {0.5, 0.5}, {0.5, 0.51}, {0.5, 0}, {0.2, 0.6}}, eva);
  EXPECT_NEAR(e[1], 0.35 * (std::sqrt(2.0) - 1), 1e-12);
  EXPECT_NEAR(e[2], 0.35, 1e-12);
  EXPECT_NEAR(e[3], 0.35 * (std::sqrt(2.0) - 1), 1e-12);
  EXPECT_EQ(e[4], 0.2);  // never more than the potential rate
}

TEST(REDUCEVA, CumulativeSums) {
  // 0.1 cm/d of excess: SEACT follows SEPOT up to COFRED^2 = 0.25 cm, then 0.5 sqrt(SEPOT).
  EVASTATE eva;
  std::vector<double> seact;
  std::vector<Day> days(4, Day{0.3, 0.2});
  std::vector<double> e = evaporation(2, 0.5, 0.2, days, eva, &seact);
  expectNear(seact, {0.1, 0.2, 0.27386128, 0.31622777}, 5e-9);
  EXPECT_NEAR(eva.SEPOT, 0.4, 1e-12);
  // Evaporation is the growth of SEACT plus the rain.
  expectNear(e, {0.3, 0.3, 0.27386128 - 0.2 + 0.2, 0.31622777 - 0.27386128 + 0.2}, 5e-9);

  // Wet days (rain at least PEVA) evaporate PEVA and give back what exceeds it.
  struct Case {
    double rain;
    double seact, sepot;
  };
  for (Case c : {Case{0.35, 0.31622777 - 0.05, std::pow((0.31622777 - 0.05) / 0.5, 2)},
                 Case{0.5, 0.31622777 - 0.2, 0.31622777 - 0.2}, Case{0.3, 0.31622777, 0.4}}) {
    EVASTATE wet = eva;
    double evap = REDUCEVA(2, 0.5, 0.6, 0.3, c.rain, 0.0, DAYSTA + 4, DAYSTA, 1, 0, wet);
    EXPECT_EQ(evap, 0.3) << c.rain;
    EXPECT_NEAR(wet.SEACT, c.seact, 5e-9) << c.rain;
    EXPECT_NEAR(wet.SEPOT, c.sepot, 5e-8) << c.rain;
  }
  // Irrigation counts as rain; SEACT never drops below 0.
  EVASTATE wet = eva;
  REDUCEVA(2, 0.5, 2.0, 0.3, 0.5, 1.0, DAYSTA + 4, DAYSTA, 1, 0, wet);
  EXPECT_EQ(wet.SEACT, 0);
  EXPECT_EQ(wet.SEPOT, 0);
}

TEST(REDUCEVA, ResetOnlyWhereASimulationStarts) {
  // The first day of a later run resets only when the runs do not follow each other.
  struct Case {
    int daynr, irun, flcont;
    double tsig;
  };
  for (Case c : {Case{DAYSTA, 1, 1, 1}, Case{DAYSTA, 2, 0, 1}, Case{DAYSTA, 2, 1, 6}, Case{DAYSTA + 1, 1, 0, 6}}) {
    EVASTATE eva;
    eva.TSIG = 5;
    eva.SEPOT = eva.SEACT = 1;
    REDUCEVA(1, 0.35, 0.5, 0.5, 0, 0, c.daynr, DAYSTA, c.irun, c.flcont, eva);
    EXPECT_EQ(eva.TSIG, c.tsig) << c.daynr << " " << c.irun << " " << c.flcont;
    REDUCEVA(2, 0.5, 0.5, 0.5, 0, 0, c.daynr, DAYSTA, c.irun, c.flcont, eva);
    EXPECT_NEAR(eva.SEPOT, c.tsig == 1 ? 0.5 : 1.5, 1e-12) << c.daynr << " " << c.irun << " " << c.flcont;
  }
  // Without a method the potential rate stands and nothing is kept.
  EVASTATE eva;
  EXPECT_EQ(REDUCEVA(0, 0.35, 0.5, 0.7, 0, 0, DAYSTA, DAYSTA, 1, 0, eva), 0.7);
  EXPECT_EQ(eva.TSIG, 0);
}

TEST(REDUCEVA, CoefficientZeroRefusedForCumulativeSums) {
  // The profile file's reader refuses COFRED 0 for the method that divides by it.
  for (int swredu : {1, 2}) {
    TempDir dir;
    std::string text = readertest::fixture("vad_on.vad");
    text = readertest::withLine(text, "SWREDU", "SWREDU = " + std::to_string(swredu) + "\n");
    dir.write("FIELD.VAD", readertest::withLine(text, "COFRED", "COFRED = 0.0\n"));
    PROFIL p;
    Outcome o = runReader(dir, [&] { RDVAD("FIELD", dir.folder(), LOG, p); });
    if (swredu == 1) {
      EXPECT_EQ(o.code, 0) << o.console << o.log;
    } else {
      EXPECT_EQ(o.code, EXIT_STOPPED);
      EXPECT_NE(o.log.find("FIELD.VAD   , the variable COFRED =0.0000D+00 should be larger than 0"), std::string::npos)
          << o.log;
    }
  }
}
