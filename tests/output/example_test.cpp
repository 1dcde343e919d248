// The shipped example (examples/debilt on the weather of station 260), run
// by the program itself; its output files are read by their fixed columns
// and must conserve water: within a file, from file to file and from one run
// to the next. Every tolerance is the rounding of the printed fields
// involved, half a unit of their last digit each.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "columnreader.h"
#include "common/tempdir.h"
#include "runcontrol/dates.h"

namespace fs = std::filesystem;
using namespace columns;

namespace {

// The runs of the example's key file: one per calendar year (FMAY = 1), each
// with its own output name, output every day.
struct ExampleRun {
  std::string name;
  int year;
};
const std::vector<ExampleRun> RUNS = {
    {"DB2001", 2001}, {"DB2002", 2002}, {"DB2003", 2003}, {"DB2004", 2004}, {"DB2005", 2005}};

// Half a unit of the last digit of F.2 and F.1 fields, of F8.3 fields.
constexpr double F2 = 0.005;
constexpr double F1 = 0.05;
constexpr double F3 = 0.0005;
constexpr double SLACK = 1e-9;

Date dateOf(int year, int daynr) {
  int month = 0;
  int day = 0;
  vado::NRTODA(year, daynr, month, day);
  return {day, month, year};
}

int daysIn(int year) { return vado::isLeap(year) ? 366 : 365; }

std::string text(const Date& d) {
  return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

class Example : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    const fs::path examples = fs::path(VADO_SOURCE_DIR) / "examples";
    for (const auto& e : fs::directory_iterator(examples / "debilt")) {
      fs::copy_file(e.path(), dir_->path() / e.path().filename());
    }
    for (const auto& e : fs::directory_iterator(examples / "weather")) {
      if (e.path().filename().string().rfind("ST260.", 0) == 0) {
        fs::copy_file(e.path(), dir_->path() / e.path().filename());
      }
    }
    const std::string command =
        "cd '" + dir_->path().string() + "' && '" + VADO_BINARY + "' > console.txt 2>&1";
    const int status = std::system(command.c_str());
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static void TearDownTestSuite() { dir_.reset(); }

  void SetUp() override {
    ASSERT_EQ(code_, 99) << dir_->read("console.txt") << dir_->read("VADO207d.LOG");
  }

  static std::string file(const std::string& name) { return dir_->file(name); }

  static std::unique_ptr<TempDir> dir_;
  static int code_;
};

std::unique_ptr<TempDir> Example::dir_;
int Example::code_ = -1;

}  // namespace

// Every day of every run has its row, and on every row the change of storage
// is what came in at the top and the bottom less what left: net rain plus net
// irrigation plus the bottom flux, minus runoff, transpiration, soil
// evaporation and lateral drainage.
TEST_F(Example, EveryWaterBalanceRowConservesWater) {
  // Eight printed fields, one of them (net irrigation) with one decimal.
  const double tolerance = 7 * F2 + F1 + SLACK;
  EXPECT_TRUE(dir_->exists("SUC.CEX"));
  for (const ExampleRun& run : RUNS) {
    SCOPED_TRACE(run.name);
    std::vector<WBA> wba;
    ASSERT_NO_THROW(wba = readWBA(file(run.name + ".WBA")));
    ASSERT_EQ(static_cast<int>(wba.size()), daysIn(run.year));
    for (std::size_t k = 0; k < wba.size(); ++k) {
      const WBA& r = wba[k];
      ASSERT_EQ(r.date, dateOf(run.year, static_cast<int>(k) + 1));
      const double in = r.NetRain + r.NetIrr + r.BottomFlux;
      const double out = r.Runoff + r.ActTransp + r.ActEvap + r.DrainFlux;
      EXPECT_NEAR(r.DeltaStorage, in - out, tolerance) << text(r.date);
      EXPECT_LE(r.NetRain, r.GrossRain) << text(r.date);
      EXPECT_LE(r.ActTransp, r.PotTransp + 2 * F2) << text(r.date);
      EXPECT_LE(r.ActEvap, r.PotEvap + 2 * F2) << text(r.date);
    }
  }
}

// The gross rain of every day is the rainfall of the weather file (mm) in cm.
TEST_F(Example, GrossRainIsTheRainOfTheWeatherFile) {
  for (const ExampleRun& run : RUNS) {
    SCOPED_TRACE(run.name);
    std::vector<INC> inc;
    std::vector<std::string> weather;
    ASSERT_NO_THROW(inc = readINC(file(run.name + ".INC")));
    ASSERT_NO_THROW(weather = records(file("ST260." + std::to_string(run.year).substr(1))));
    ASSERT_EQ(weather.size(), inc.size());
    for (std::size_t k = 0; k < inc.size(); ++k) {
      const std::vector<std::string> item = items(weather[k]);
      ASSERT_EQ(item.size(), 11u) << weather[k];
      const Date day{static_cast<int>(number(item[1])), static_cast<int>(number(item[2])),
                     static_cast<int>(number(item[3]))};
      ASSERT_EQ(inc[k].date, day);
      EXPECT_NEAR(inc[k].GrossRain, number(item[9]) / 10, F3 + SLACK) << text(day);
    }
  }
}

// Each .INC row is the day's step of the cumulative .WBA columns, and the
// rows of a run summed up to any day give that day's .WBA row, its last one
// included.
TEST_F(Example, IncrementsAddUpToTheCumulativeBalance) {
  struct Column {
    const char* name;
    double INC::*inc;
    double WBA::*wba;
    double rounding;  // of the .WBA value
  };
  const Column terms[] = {
      {"gross rain", &INC::GrossRain, &WBA::GrossRain, F2},
      {"gross irrigation", &INC::GrossIrr, &WBA::GrossIrr, F1},
      {"interception", &INC::Interception, &WBA::Interception, 2 * F2 + 2 * F1},
      {"runoff", &INC::Runoff, &WBA::Runoff, F2},
      {"potential transpiration", &INC::PotTransp, &WBA::PotTransp, F2},
      {"transpiration", &INC::ActTransp, &WBA::ActTransp, F2},
      {"potential evaporation", &INC::PotEvap, &WBA::PotEvap, F2},
      {"evaporation", &INC::ActEvap, &WBA::ActEvap, F2},
      {"drainage", &INC::DrainFlux, &WBA::DrainFlux, F2},
      {"bottom flux", &INC::BottomFlux, &WBA::BottomFlux, F2},
  };
  for (const ExampleRun& run : RUNS) {
    SCOPED_TRACE(run.name);
    std::vector<WBA> wba;
    std::vector<INC> inc;
    ASSERT_NO_THROW(wba = readWBA(file(run.name + ".WBA")));
    ASSERT_NO_THROW(inc = readINC(file(run.name + ".INC")));
    ASSERT_EQ(inc.size(), wba.size());
    for (const Column& c : terms) {
      double sum = 0;
      double before = 0;
      for (std::size_t k = 0; k < inc.size(); ++k) {
        ASSERT_EQ(inc[k].date, wba[k].date);
        const double step = inc[k].*c.inc;
        sum += step;
        const double now = wba[k].*c.wba;
        const double roundingBefore = k == 0 ? 0 : c.rounding;
        EXPECT_NEAR(step, now - before, F3 + c.rounding + roundingBefore + SLACK)
            << c.name << " on " << text(inc[k].date);
        EXPECT_NEAR(sum, now, (k + 1) * F3 + c.rounding + SLACK) << c.name << " on " << text(inc[k].date);
        before = now;
      }
    }
  }
}

// The report of a run: in minus out is the change of storage, which is the
// last .WBA row's; each term is that row's; the period is the run's year; the
// initial storage of a run is the final storage of the run before it.
TEST_F(Example, ReportInMinusOutIsTheChangeOfStorage) {
  double finalBefore = 0;
  for (std::size_t r = 0; r < RUNS.size(); ++r) {
    const ExampleRun& run = RUNS[r];
    SCOPED_TRACE(run.name);
    BAL bal;
    std::vector<WBA> wba;
    ASSERT_NO_THROW(bal = readBAL(file(run.name + ".BAL")));
    ASSERT_NO_THROW(wba = readWBA(file(run.name + ".WBA")));
    const WBA& last = wba.back();
    const std::string y = std::to_string(run.year);
    EXPECT_EQ(bal.period, " 1/01/" + y + " until  31/12/" + y);
    EXPECT_DOUBLE_EQ(bal.depth, 200.0);

    EXPECT_NEAR(bal.inSum, bal.rain + bal.irrigation + bal.bottom, 3 * F2 + SLACK);
    EXPECT_NEAR(bal.inSum - bal.outSum, bal.change, 3 * F2 + SLACK);
    EXPECT_NEAR(bal.final - bal.initial, bal.change, 3 * F2 + SLACK);
    EXPECT_NEAR(bal.change, last.DeltaStorage, 2 * F2 + SLACK);

    EXPECT_NEAR(bal.rain, last.GrossRain, 2 * F2 + SLACK);
    EXPECT_NEAR(bal.irrigation, last.GrossIrr, F2 + F1 + SLACK);
    EXPECT_NEAR(bal.bottom, last.BottomFlux, 2 * F2 + SLACK);
    EXPECT_NEAR(bal.interception, last.Interception, 3 * F2 + 2 * F1 + SLACK);
    EXPECT_NEAR(bal.runoff, last.Runoff, 2 * F2 + SLACK);
    EXPECT_NEAR(bal.transpiration, last.ActTransp, 2 * F2 + SLACK);
    EXPECT_NEAR(bal.evaporation, last.ActEvap, 2 * F2 + SLACK);
    // No lateral drainage in the example: no level rows, and the lateral
    // flux of the .WBA is the crack flux alone.
    EXPECT_EQ(bal.levels, 0);
    EXPECT_NEAR(bal.crack, last.DrainFlux, 2 * F2 + SLACK);

    // The next run starts from the storage this one ended with, to the
    // same printed digits.
    if (r > 0) {
      EXPECT_EQ(bal.initial, finalBefore);
    }
    finalBefore = bal.final;
  }
}

// The profiles of the .VAP files, as the depth graphs read them: 50
// compartments down to the report's 200 cm, one profile for every output day
// but the comment-marked first one of a run, and in each the water that the
// balance says the profile holds. The sandy example never ponds (its
// saturated conductivity is far above any day's rain), so the profile holds
// all of the storage.
TEST_F(Example, ProfilesHoldTheWaterOfTheBalance) {
  for (std::size_t r = 0; r < RUNS.size(); ++r) {
    const ExampleRun& run = RUNS[r];
    SCOPED_TRACE(run.name);
    VAP vap;
    std::vector<WBA> wba;
    BAL bal;
    ASSERT_NO_THROW(vap = readVAP(file(run.name + ".VAP")));
    ASSERT_NO_THROW(wba = readWBA(file(run.name + ".WBA")));
    ASSERT_NO_THROW(bal = readBAL(file(run.name + ".BAL")));
    ASSERT_EQ(vap.NumComp(), 50);
    EXPECT_NEAR(vap.CompBottom.back(), -bal.depth, 1e-6);
    std::vector<double> dz;
    double top = 0;
    for (double bottom : vap.CompBottom) {
      dz.push_back(top - bottom);
      top = bottom;
    }
    // The first run's comment block is the initial profile, so its first
    // output day is stored; a later run continues the one before it and
    // marks its first output day instead.
    const std::size_t skipped = r == 0 ? 0 : 1;
    ASSERT_EQ(vap.profiles.size(), wba.size() - skipped);
    // Theta to three decimals over the whole depth; the report's storage and
    // the change of storage to two.
    const double tolerance = bal.depth * F3 + 2 * F2 + SLACK;
    for (std::size_t k = 0; k < vap.profiles.size(); ++k) {
      const Profile& p = vap.profiles[k];
      const WBA& day = wba[k + skipped];
      ASSERT_EQ(p.date, day.date);
      double storage = 0;
      for (int i = 0; i < vap.NumComp(); ++i) {
        storage += p.Theta[i] * dz[i];
        // Loamy sand in compartments 1-15, sand below (their .SOL files).
        const bool top = i < 15;
        EXPECT_GE(p.Theta[i], top ? 0.02 : 0.01);
        EXPECT_LE(p.Theta[i], top ? 0.43 : 0.36);
        // Neither heat flow nor solutes are simulated.
        EXPECT_EQ(p.Temp[i], -99.9);
        EXPECT_EQ(p.Conc[i], 0.0);
        EXPECT_EQ(p.SoluteFlux[i], 0.0);
      }
      EXPECT_NEAR(storage, bal.initial + day.DeltaStorage, tolerance) << text(p.date);
    }
  }
}

// The potato's output, read with the columns of the kind its calendar gives:
// a record every day from emergence on 1 May until it matures before the end
// date of 30 September, roots no deeper than its table's 50 cm, and a
// cumulative relative transpiration that is the soil's transpiration over
// its potential in the .WBA (neither is counted before the crop emerges).
TEST_F(Example, CropOutputFollowsItsCalendarAndTheSoilsTranspiration) {
  std::vector<int> kinds;
  ASSERT_NO_THROW(kinds = cropKinds(file("POTATO.CAL")));
  ASSERT_EQ(kinds, std::vector<int>{1});
  for (const ExampleRun& run : RUNS) {
    SCOPED_TRACE(run.name);
    std::vector<Crop> crop;
    std::vector<WBA> wba;
    ASSERT_NO_THROW(crop = readCrop(file(run.name + ".CR1"), kinds[0]));
    ASSERT_NO_THROW(wba = readWBA(file(run.name + ".WBA")));
    ASSERT_FALSE(crop.empty());
    const int emergence = vado::DATONR(run.year, 5, 1);
    ASSERT_LE(emergence - 1 + static_cast<int>(crop.size()), vado::DATONR(run.year, 9, 30));
    for (std::size_t k = 0; k < crop.size(); ++k) {
      const Crop& c = crop[k];
      const int daynr = emergence + static_cast<int>(k);
      ASSERT_EQ(c.date, dateOf(run.year, daynr));
      EXPECT_GE(c.LAI, 0.0);
      EXPECT_LE(c.LAI, 4.2);
      EXPECT_GE(c.RootDepth, 5.0);
      EXPECT_LE(c.RootDepth, 50.0);
      EXPECT_GE(c.RelYield, 0.0);
      EXPECT_LE(c.RelYield, 1.0);
      const WBA& day = wba[daynr - 1];
      if (day.PotTransp >= 1.0) {
        // The ratio of two fields rounded to 0.005 each.
        const double ratio = day.ActTransp / day.PotTransp;
        EXPECT_NEAR(c.CumRelTransp, ratio, F2 + F2 * (1 + ratio) / day.PotTransp + SLACK) << text(c.date);
      }
    }
  }
}
