// The program itself on the shipped example's soil and the weather of
// station 260: a detailed potato crop in 2001 and a mown grass sward in 2002,
// with output every day. The crop files are read by their fixed columns, as
// the viewers read them; the water balance of every day must close, and the
// crop's transpiration ratio must be the soil's.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

#include "croptest.h"
#include "output/columnreader.h"
#include "runcontrol/dates.h"

using croptest::fixture;
using croptest::replaced;
using namespace columns;

namespace {

namespace fs = std::filesystem;

constexpr double F2 = 0.005;  // half a unit of the last digit of an F.2 field

// The daily records of a crop file after its three header lines.
std::vector<std::string> cropRecords(const TempDir& dir, const std::string& name) {
  std::vector<std::string> all = lines(dir.file(name));
  EXPECT_GT(all.size(), 3u) << name;
  if (all.size() <= 3) return {};
  return {all.begin() + 3, all.end()};
}

// The .WBA row of a day number of `year`.
const WBA& wbaOf(const std::vector<WBA>& wba, int daynr) { return wba[static_cast<std::size_t>(daynr - 1)]; }

// Transpiration of the days first..last from the cumulative balance, actual
// over potential.
double transpirationRatio(const std::vector<WBA>& wba, int first, int last) {
  const double pot = wbaOf(wba, last).PotTransp - (first > 1 ? wbaOf(wba, first - 1).PotTransp : 0);
  const double act = wbaOf(wba, last).ActTransp - (first > 1 ? wbaOf(wba, first - 1).ActTransp : 0);
  return act / pot;
}

// The example's soil and key file and the weather files `years` in `dir`.
void copyExample(const TempDir& dir, std::initializer_list<const char*> years) {
  const fs::path examples = fs::path(VADO_SOURCE_DIR) / "examples";
  for (const char* f : {"DEBILT.VAD", "DEBILT.BBC", "TOPSOIL.SOL", "SUBSOIL.SOL", "VADO.KEY"}) {
    fs::copy_file(examples / "debilt" / f, dir.path() / f);
  }
  for (const char* year : years) fs::copy_file(examples / "weather" / year, dir.path() / year);
}

// A crop calendar NAME.CAL of one crop, `row` in its columns.
void writeCalendar(const TempDir& dir, const std::string& name, const std::string& row) {
  dir.write(name + ".CAL", "* CRPFIL Type CAPFIL  EMERGENCE  END_crop   START_sch\n  " + row + "\n* End of table\n");
}

// The program's exit code in `dir`, -1 when it did not exit.
int runModel(const TempDir& dir) {
  const std::string command = "cd '" + dir.path().string() + "' && '" + VADO_BINARY + "' > console.txt 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every day closes its water balance (eight printed fields).
void expectDailyBalancesClose(const std::vector<WBA>& wba) {
  for (const WBA& r : wba) {
    const double in = r.NetRain + r.NetIrr + r.BottomFlux;
    const double out = r.Runoff + r.ActTransp + r.ActEvap + r.DrainFlux;
    EXPECT_NEAR(r.DeltaStorage, in - out, 7 * F2 + 0.05 + 1e-9);
  }
}

}  // namespace

TEST(CropRun, DetailedCropAndGrassSeasons) {
  TempDir dir;
  copyExample(dir, {"ST260.001", "ST260.002"});
  dir.write("DETAILED.CRP", fixture("detailed.crp"));
  dir.write("GRASS.CRP", fixture("grass.crp"));
  writeCalendar(dir, "POTATO", "'DETAILED' 2 ''       1  5      30  9       1  5");
  writeCalendar(dir, "MEADOW", "'GRASS'    3 ''       1  4      31 10       1  4");
  std::string key = dir.read("VADO.KEY");
  key = replaced(key, "ESRUN   = 31 12 2005", "ESRUN   = 31 12 2002");
  key = replaced(key, "'POTATO'  ''      'DEBILT'  'DB2001'", "'POTATO'  ''      'DEBILT'  'CD2001'");
  key = replaced(key, "'POTATO'  ''      'DEBILT'  'DB2002'", "'MEADOW'  ''      'DEBILT'  'GR2002'");
  dir.write("VADO.KEY", key);
  ASSERT_EQ(runModel(dir), 99) << dir.read("console.txt") << dir.read("VADO207d.LOG");

  // Every day of both years closes its water balance (eight printed fields).
  std::vector<WBA> wba2001, wba2002;
  ASSERT_NO_THROW(wba2001 = readWBA(dir.file("CD2001.WBA")));
  ASSERT_NO_THROW(wba2002 = readWBA(dir.file("GR2002.WBA")));
  expectDailyBalancesClose(wba2001);
  expectDailyBalancesClose(wba2002);

  // The potato: a record every day from 1 May (day 121), the crop's day
  // counting on, until it matures or is ended on 30 September (day 273).
  const std::vector<std::string> potato = cropRecords(dir, "CD2001.CR1");
  EXPECT_EQ(lines(dir.file("CD2001.CR1"))[0], "*DATE       DAY ID DVS  LAI  CF/H  RD  CRT0 CRT1 CPWDM CWDM  CPWSO CWSO *");
  ASSERT_GT(potato.size(), 60u);
  ASSERT_LE(potato.size(), 153u);
  double dvs = 0;
  for (std::size_t k = 0; k < potato.size(); ++k) {
    const std::string& r = potato[k];
    SCOPED_TRACE(r);
    ASSERT_EQ(r.size(), 73u);
    ASSERT_NO_THROW(date(r));
    EXPECT_EQ(integer(r, 12, 15), 121 + static_cast<int>(k));
    EXPECT_EQ(integer(r, 16, 19), static_cast<int>(k) + 1);
    const double d = real(r, 20, 24);
    EXPECT_GE(d, dvs);  // development never goes back
    dvs = d;
    EXPECT_GE(real(r, 25, 29), 0.0);
    EXPECT_GE(real(r, 30, 35), 1.0);
    EXPECT_LE(integer(r, 36, 39), 50);  // the crop's maximum within the soil's 60 cm
    for (int first : {40, 45}) {
      EXPECT_GE(real(r, first, first + 4), 0.0);
      EXPECT_LE(real(r, first, first + 4), 1.0);
    }
    for (int first : {50, 56, 62, 68}) EXPECT_GE(integer(r, first, first + 5), 0);
    EXPECT_GE(integer(r, 56, 61), integer(r, 68, 73));  // the tubers are part of the dry matter
  }
  const std::string& lastPotato = potato.back();
  const int potatoEnd = integer(lastPotato, 12, 15);
  EXPECT_TRUE(potatoEnd == 273 || real(lastPotato, 20, 24) >= 2.0) << lastPotato;
  EXPECT_GT(integer(lastPotato, 62, 67), 1000);  // potential tubers, kg/ha
  // The crop's CRT0 is the soil's transpiration over the potential of its days.
  EXPECT_NEAR(real(lastPotato, 40, 44), transpirationRatio(wba2001, 121, potatoEnd), F2 + 0.002);

  // The grass: every day from 1 April (day 91) to its forced end on 31
  // October (day 304); mown by the model, the harvest only ever adding up.
  const std::vector<std::string> grass = cropRecords(dir, "GR2002.CR1");
  EXPECT_EQ(lines(dir.file("GR2002.CR1"))[0], "*DATE       DAY ID LAI  RD  CRT0 PSTDM STDM  PHADM HADM *");
  ASSERT_EQ(grass.size(), 214u);
  int harvest = 0, potentialHarvest = 0;
  for (std::size_t k = 0; k < grass.size(); ++k) {
    const std::string& r = grass[k];
    SCOPED_TRACE(r);
    ASSERT_EQ(r.size(), 57u);
    EXPECT_EQ(integer(r, 12, 15), 91 + static_cast<int>(k));
    EXPECT_EQ(integer(r, 16, 19), static_cast<int>(k) + 1);
    EXPECT_GT(real(r, 20, 24), 0.0);
    EXPECT_LE(integer(r, 25, 28), 40);
    EXPECT_LE(integer(r, 34, 39), 4200 + 600);  // mown once past 4200 kg/ha
    EXPECT_GE(integer(r, 46, 51), potentialHarvest);
    EXPECT_GE(integer(r, 52, 57), harvest);
    potentialHarvest = integer(r, 46, 51);
    harvest = integer(r, 52, 57);
  }
  EXPECT_EQ(grass.back().substr(0, 15), " 31/10/2002 304");
  EXPECT_GT(potentialHarvest, 4000);
  EXPECT_NEAR(real(grass.back(), 29, 33), transpirationRatio(wba2002, 91, 304), F2 + 0.002);
}

// A sward sown on 1 January and ended by force on 31 December of the wet
// year 2000 (93 cm of rain, some of it on New Year's day), with output every
// day. Each pass transpires only its own days: the full pass starts with
// nothing of the potential pass's last day. So no leaf area overflows its
// field, the sward is mown about as often and as much as without water
// stress, the canopy intercepts what its leaf area gives by the
// interception formula, and the water balance closes.
TEST(CropRun, GrassOfAWholeYearTranspiresOnlyItsOwnDays) {
  TempDir dir;
  copyExample(dir, {"ST260.000"});
  dir.write("GRASS.CRP", fixture("grass.crp"));
  writeCalendar(dir, "MEADOW", "'GRASS'    3 ''       1  1      31 12       1  1");
  std::string key = dir.read("VADO.KEY");
  key = replaced(key, "SSRUN   = 1 1 2001", "SSRUN   = 1 1 2000");
  key = replaced(key, "ESRUN   = 31 12 2005", "ESRUN   = 31 12 2000");
  key = replaced(key, "'POTATO'  ''      'DEBILT'  'DB2001'", "'MEADOW'  ''      'DEBILT'  'GR2000'");
  for (const char* later : {"DB2002", "DB2003", "DB2004", "DB2005"}) {
    key = replaced(key, std::string("   ''       'POTATO'  ''      'DEBILT'  '") + later + "'\n", "");
  }
  dir.write("VADO.KEY", key);
  ASSERT_EQ(runModel(dir), 99) << dir.read("console.txt") << dir.read("VADO207d.LOG");

  // A record every day; the leaf area index always fits its field.
  const std::vector<std::string> grass = cropRecords(dir, "GR2000.CR1");
  ASSERT_EQ(grass.size(), 366u);
  std::vector<double> lai;
  for (const std::string& r : grass) {
    ASSERT_NO_THROW(lai.push_back(real(r, 20, 24))) << r;
    EXPECT_GE(lai.back(), 0.0) << r;
    EXPECT_LE(lai.back(), 10.0) << r;
  }
  // A wet year: the harvest within 3 % of the potential harvest.
  const double potentialHarvest = integer(grass.back(), 46, 51), harvest = integer(grass.back(), 52, 57);
  EXPECT_GT(potentialHarvest, 15000);
  EXPECT_NEAR(harvest, potentialHarvest, 0.03 * potentialHarvest);

  // Interception of each day by the formula of Von Hoyningen-Hune and
  // Braden with COFAB 0.25 mm, from the day's rain and the leaf area at the
  // start of the day: the sward's first (LAIEM 0.63 and 280 kg/ha of stems
  // at 0.0004 ha/kg), then that of the record before.
  const std::vector<INC> inc = readINC(dir.file("GR2000.INC"));
  ASSERT_EQ(inc.size(), 366u);
  double rain = 0, intercepted = 0;
  for (std::size_t k = 0; k < inc.size(); ++k) {
    const double L = k == 0 ? 0.63 + 0.0004 * 280 : lai[k - 1];
    const double P = inc[k].GrossRain * 10, cover = std::min(L / 3, 1.0);
    const double byHand = L < 0.001 ? 0.0 : 0.25 * L * (1 - 1 / (1 + cover * P / (0.25 * L))) / 10;
    // Half a unit of the .INC field and of the leaf area's F5.2.
    EXPECT_NEAR(inc[k].Interception, byHand, 0.0005 + 0.0002) << grass[k];
    rain += inc[k].GrossRain;
    intercepted += inc[k].Interception;
  }
  EXPECT_NEAR(rain, 93.24, 0.01);
  EXPECT_LT(intercepted, 0.11 * rain);

  // Every day closes its water balance, and so does the year.
  const std::vector<WBA> wba = readWBA(dir.file("GR2000.WBA"));
  ASSERT_EQ(wba.size(), 366u);
  expectDailyBalancesClose(wba);
  const BAL bal = readBAL(dir.file("GR2000.BAL"));
  EXPECT_NEAR(bal.inSum - bal.outSum, bal.change, 3 * F2 + 1e-9);
  EXPECT_NEAR(bal.interception, intercepted, F2 + 366 * 0.0005);

  // No file of the run holds a number that is not one.
  const std::regex notANumber("(^|[^a-z])(nan|inf)([^a-z]|$)", std::regex::icase);
  for (const auto& e : fs::directory_iterator(dir.path())) {
    EXPECT_FALSE(std::regex_search(dir.read(e.path().filename().string()), notANumber)) << e.path().filename();
  }
}
