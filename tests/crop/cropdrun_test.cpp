// The program itself on the shipped example's soil and the weather of
// station 260: a detailed potato crop in 2001 and a mown grass sward in 2002,
// with output every day. The crop files are read by their fixed columns, as
// the viewers read them; the water balance of every day must close, and the
// crop's transpiration ratio must be the soil's.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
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

}  // namespace

TEST(CropRun, DetailedCropAndGrassSeasons) {
  TempDir dir;
  const fs::path examples = fs::path(VADO_SOURCE_DIR) / "examples";
  for (const char* f : {"DEBILT.VAD", "DEBILT.BBC", "TOPSOIL.SOL", "SUBSOIL.SOL", "VADO.KEY"}) {
    fs::copy_file(examples / "debilt" / f, dir.path() / f);
  }
  for (const char* year : {"ST260.001", "ST260.002"}) fs::copy_file(examples / "weather" / year, dir.path() / year);
  dir.write("DETAILED.CRP", fixture("detailed.crp"));
  dir.write("GRASS.CRP", fixture("grass.crp"));
  dir.write("POTATO.CAL",
            "* CRPFIL Type CAPFIL  EMERGENCE  END_crop   START_sch\n"
            "  'DETAILED' 2 ''       1  5      30  9       1  5\n"
            "* End of table\n");
  dir.write("MEADOW.CAL",
            "* CRPFIL Type CAPFIL  EMERGENCE  END_crop   START_sch\n"
            "  'GRASS'    3 ''       1  4      31 10       1  4\n"
            "* End of table\n");
  std::string key = dir.read("VADO.KEY");
  key = replaced(key, "ESRUN   = 31 12 2005", "ESRUN   = 31 12 2002");
  key = replaced(key, "'POTATO'  ''      'DEBILT'  'DB2001'", "'POTATO'  ''      'DEBILT'  'CD2001'");
  key = replaced(key, "'POTATO'  ''      'DEBILT'  'DB2002'", "'MEADOW'  ''      'DEBILT'  'GR2002'");
  dir.write("VADO.KEY", key);

  const std::string command = "cd '" + dir.path().string() + "' && '" + VADO_BINARY + "' > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 99) << dir.read("console.txt") << dir.read("VADO207d.LOG");

  // Every day of both years closes its water balance (eight printed fields).
  std::vector<WBA> wba2001, wba2002;
  ASSERT_NO_THROW(wba2001 = readWBA(dir.file("CD2001.WBA")));
  ASSERT_NO_THROW(wba2002 = readWBA(dir.file("GR2002.WBA")));
  for (const std::vector<WBA>* wba : {&wba2001, &wba2002}) {
    for (const WBA& r : *wba) {
      const double in = r.NetRain + r.NetIrr + r.BottomFlux;
      const double out = r.Runoff + r.ActTransp + r.ActEvap + r.DrainFlux;
      EXPECT_NEAR(r.DeltaStorage, in - out, 7 * F2 + 0.05 + 1e-9);
    }
  }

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
