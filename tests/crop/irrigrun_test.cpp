// A year of the shipped example run by the program with fixed and scheduled
// irrigations: the irrigation of each day is what the .IRG file and the
// .SC1 records say, and the water balance closes with it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "croptest.h"
#include "runcontrol/dates.h"
#include "output/columnreader.h"

using croptest::replaced;
using namespace columns;

namespace {

namespace fs = std::filesystem;

// Half a unit of the last digit of F.2, F.1 and F8.3 fields.
constexpr double F2 = 0.005, F1 = 0.05, F3 = 0.0005, SLACK = 1e-9;

std::string text(const Date& d) {
  return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

}  // namespace

TEST(IrrigationRun, EveryIrrigationReachesTheSoilAndTheBalanceCloses) {
  TempDir dir;
  const fs::path examples = fs::path(VADO_SOURCE_DIR) / "examples";
  for (const auto& e : fs::directory_iterator(examples / "debilt")) {
    fs::copy_file(e.path(), dir.path() / e.path().filename());
  }
  fs::copy_file(examples / "weather" / "ST260.001", dir.path() / "ST260.001");
  std::string key = dir.read("VADO.KEY");
  key = replaced(key, "ESRUN   = 31 12 2005", "ESRUN   = 31 12 2001");
  key = replaced(key, "   ''       'POTATO'  ''      'DEBILT'  'DB2001'", "   'FIXED'  'POTATO'  ''      'DEBILT'  'DB2001'");
  for (const char* later : {"DB2002", "DB2003", "DB2004", "DB2005"}) {
    key = replaced(key, std::string("   ''       'POTATO'  ''      'DEBILT'  '") + later + "'\n", "");
  }
  dir.write("VADO.KEY", key);
  // The potatoes (1 May to 30 September) are scheduled from 15 May.
  dir.write("POTATO.CAL", replaced(dir.read("POTATO.CAL"), "'POTATO' 1   ''       1  5      30  9       1  5",
                                   "'POTATO' 1   'POTATO' 1  5      30  9      15  5"));
  // Sprinkled on bare soil, at the surface and sprinkled under the crop, and
  // the largest depth accepted, 500 mm, at the surface on a day of 30 mm of
  // rain. Irrigation depths (cm) by day number of 2001.
  std::map<int, double> irrigations = {{vado::DATONR(2001, 4, 15), 2.5},
                                       {vado::DATONR(2001, 6, 10), 1.5},
                                       {vado::DATONR(2001, 7, 20), 3.0},
                                       {vado::DATONR(2001, 9, 19), 50.0}};
  dir.write("FIXED.IRG",
            "* day month depth conc type\n"
            "  15  4  25.0  0.0  0\n"
            "  10  6  15.0  0.0  1\n"
            "  20  7  30.0  0.0  0\n"
            "  19  9 500.0  0.0  1\n"
            "* end\n");
  // Sprinkling of 20 mm whenever half of the readily available water is used.
  dir.write("POTATO.CAP",
            "ISUAS = 0\nCIRRS = 0.0\nTCS1 = 0\n"
            "TCS2 = 1\n* DVS fraction\n 0.0 0.5\n* end\n"
            "TCS3 = 0\nTCS4 = 0\nTCS5 = 0\nDCS1 = 0\n"
            "DCS2 = 1\n* DVS mm\n 0.0 20.0\n* end\n");

  const std::string command = "cd '" + dir.path().string() + "' && '" + VADO_BINARY + "' > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 99) << dir.read("console.txt") << dir.read("VADO207d.LOG");

  // The scheduled irrigations: 20 mm each, inside the scheduling period,
  // at least four days apart.
  const std::vector<std::string> sc = lines(dir.file("DB2001.SC1"));
  ASSERT_GT(sc.size(), 3u);
  EXPECT_EQ(sc[0], "*OUTNAM   DATE       ID DEPTH*");
  int previous = 0;
  for (std::size_t k = 3; k < sc.size(); ++k) {
    const std::string& r = sc[k];
    ASSERT_EQ(r.size(), 29u) << r;
    EXPECT_EQ(r.substr(0, 8), "DB2001  ");
    const Date d{integer(r, 9, 11), integer(r, 13, 14), integer(r, 16, 19)};
    const int daynr = vado::DATONR(d.year, d.month, d.day);
    EXPECT_GE(daynr, vado::DATONR(2001, 5, 15)) << r;
    EXPECT_EQ(integer(r, 20, 23), daynr - vado::DATONR(2001, 5, 1) + 1) << r;  // the crop's day
    EXPECT_EQ(integer(r, 24, 29), 20) << r;
    if (previous > 0) {
      EXPECT_GE(daynr - previous, 4) << r;
    }
    previous = daynr;
    irrigations[daynr] = 2.0;
  }

  // Each day's gross irrigation is the day's fixed or scheduled depth.
  const std::vector<INC> inc = readINC(dir.file("DB2001.INC"));
  ASSERT_EQ(inc.size(), 365u);
  double total = 0;
  for (const INC& r : inc) {
    const auto it = irrigations.find(vado::DATONR(r.date.year, r.date.month, r.date.day));
    const double expected = it == irrigations.end() ? 0.0 : it->second;
    EXPECT_NEAR(r.GrossIrr, expected, F3 + SLACK) << text(r.date);
    total += expected;
  }

  // Every day's balance closes, and so does the year's report.
  const std::vector<WBA> wba = readWBA(dir.file("DB2001.WBA"));
  ASSERT_EQ(wba.size(), 365u);
  for (const WBA& r : wba) {
    const double in = r.NetRain + r.NetIrr + r.BottomFlux;
    const double out = r.Runoff + r.ActTransp + r.ActEvap + r.DrainFlux;
    EXPECT_NEAR(r.DeltaStorage, in - out, 7 * F2 + F1 + SLACK) << text(r.date);
    EXPECT_LE(r.NetIrr, r.GrossIrr) << text(r.date);
  }
  EXPECT_NEAR(wba.back().GrossIrr, total, F1 + SLACK);
  const BAL bal = readBAL(dir.file("DB2001.BAL"));
  EXPECT_NEAR(bal.irrigation, total, F2 + SLACK);
  EXPECT_NEAR(bal.inSum, bal.rain + bal.irrigation + bal.bottom, 3 * F2 + SLACK);
  EXPECT_NEAR(bal.inSum - bal.outSum, bal.change, 3 * F2 + SLACK);
  EXPECT_NEAR(bal.final - bal.initial, bal.change, 3 * F2 + SLACK);
}
