// The program itself on the shipped example's field and weather, with basic
// drainage to a ditch and a drain tube spread over the saturated zone, and
// with extended drainage into a managed surface water system. The output
// files are read by their fixed columns as the viewers read them; every
// tolerance is the rounding of the printed fields involved.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/tempdir.h"
#include "drainage_run.h"
#include "output/columnreader.h"

namespace fs = std::filesystem;

namespace {

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto p = text.find(from);
  EXPECT_NE(p, std::string::npos) << from;
  if (p != std::string::npos) text.replace(p, from.size(), to);
  return text;
}

// The example over 2001 and 2002 with the drainage file DRFIL, the bottom
// closed (FIELD.BBC), output every day.
struct Program {
  TempDir dir;
  std::string console;

  Program(int swdra, const std::string& drfil, bool spread) {
    const fs::path src(VADO_SOURCE_DIR);
    for (const auto& e : fs::directory_iterator(src / "examples" / "debilt")) {
      fs::copy_file(e.path(), dir.path() / e.path().filename());
    }
    for (const char* f : {"ST260.001", "ST260.002"}) fs::copy_file(src / "examples" / "weather" / f, dir.path() / f);
    for (const char* f : {"DITCH.DRE", "TUBES.DRB", "FIELD.BBC"}) {
      fs::copy_file(src / "tests" / "drainage" / "data" / f, dir.path() / f);
    }
    std::string key = dir.read("VADO.KEY");
    key = replaced(key, "ESRUN   = 31 12 2005", "ESRUN   = 31 12 2002");
    const std::string rows = "   ''       'POTATO'  '" + drfil + "'  'FIELD'  'DB2001'\n   ''       'POTATO'  '" + drfil +
                             "'  'FIELD'  'DB2002'\n";
    const auto first = key.find("   ''       'POTATO'");
    const auto end = key.find("* End of the sub-run table");
    key = key.substr(0, first) + rows + key.substr(end);
    key = replaced(key, "SWDRA   = 0 ", "SWDRA   = " + std::to_string(swdra) + " ");
    key = replaced(key, "SWVAP   = 1 ", swdra == 2 ? "SWVAP   = 0\nSWDRF   = 1\nSWSWB   = 1\n! " : "SWVAP   = 0 ");
    dir.write("VADO.KEY", key);
    if (spread) {
      dir.write("DEBILT.VAD", replaced(dir.read("DEBILT.VAD"), "SWDIVD  = 0", "SWDIVD  = 1\nCOFANI  = 1.0 0.5"));
    }
    const std::string command = "cd '" + dir.path().string() + "' && '" + VADO_BINARY + "' > console.txt 2>&1";
    const int status = std::system(command.c_str());
    console = dir.read("console.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 99) << console << dir.read("VADO207d.LOG");
  }

  std::vector<std::string> records(const std::string& name) const {
    return columns::records(dir.file(name));
  }
};

// The water balance of a run's report: in minus out equals the change of
// storage, within the rounding of the F.2 fields; returns the drainage of
// each level.
std::vector<double> reportBalance(const Program& p, const std::string& bal) {
  const std::string text = p.dir.read(bal);
  std::smatch m;
  auto number = [&](const std::string& pattern) {
    EXPECT_TRUE(std::regex_search(text, m, std::regex(pattern))) << pattern << "\n" << text;
    return std::stod(m[1]);
  };
  const double change = number(R"(Change  :\s+(-?[0-9.]+) cm)");
  EXPECT_TRUE(std::regex_search(text, m, std::regex(R"(Sum\s+:\s+(-?[0-9.]+)\s+Sum\s+:\s+(-?[0-9.]+))"))) << text;
  const double in = std::stod(m[1]), out = std::stod(m[2]);
  EXPECT_NEAR(in - out, change, 0.011 + 1e-9) << bal;
  std::vector<double> levels;
  const std::regex level(R"(Drainage level \d\s+:\s+(-?[0-9.]+))");
  for (std::sregex_iterator i(text.begin(), text.end(), level), e; i != e; ++i) {
    levels.push_back(std::stod((*i)[1]));
  }
  return levels;
}

}  // namespace

TEST(VadoDrainage, BasicDrainageSpreadOverTheSaturatedZoneClosesTheBalance) {
  Program p(1, "TUBES", true);
  for (const char* run : {"DB2001", "DB2002"}) {
    const std::vector<double> levels = reportBalance(p, std::string(run) + ".BAL");
    ASSERT_EQ(levels.size(), 2u) << run;
    // The closed bottom leaves drainage as the only way out below.
    EXPECT_GT(levels[0] + levels[1], 5.0) << run;
  }
}

TEST(VadoDrainage, ManagedSurfaceWaterClosesBothBalances) {
  Program p(2, "DITCH", false);
  EXPECT_EQ(p.console.find(">>Error in cumulative water balance of sw"), std::string::npos) << p.console;
  for (const char* run : {"DB2001", "DB2002"}) {
    const std::string name(run);
    const std::vector<double> levels = reportBalance(p, name + ".BAL");
    ASSERT_EQ(levels.size(), 2u);

    // .SWB: the initial storage from the "*>> initial" comment row, then per
    // day storage - initial = inflow + supply - outflow (columns 37-42, 64-84),
    // the increments adding up to the cumulative values.
    const std::vector<std::string> all = columns::lines(p.dir.file(name + ".SWB"));
    double wstini = 0;
    for (const std::string& l : all) {
      if (l.rfind("*>> initial", 0) == 0) wstini = columns::real(l, 37, 42);
    }
    const std::vector<std::string> swb = p.records(name + ".SWB");
    ASSERT_GE(swb.size(), 365u) << name;
    double inc[3] = {0, 0, 0};
    for (const std::string& row : swb) {
      const double wst = columns::real(row, 37, 42);
      const double cum[3] = {columns::real(row, 64, 70), columns::real(row, 71, 77), columns::real(row, 78, 84)};
      for (int j = 0; j < 3; ++j) inc[j] += columns::real(row, 43 + 7 * j, 49 + 7 * j);
      EXPECT_NEAR(wst - wstini, cum[0] + cum[1] - cum[2], 2 * 0.05 + 3 * 0.005 + 1e-9) << row;
      EXPECT_GE(columns::real(row, 30, 36), -150.05) << row;  // never below the ditch bottom
    }
    const std::string& last = swb.back();
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(inc[j], columns::real(last, 64 + 7 * j, 70 + 7 * j), 0.005 * swb.size()) << j;
    EXPECT_GT(columns::real(last, 64, 70), 5.0) << name;  // the ditch drained into the system
    EXPECT_GT(columns::real(last, 78, 84), 5.0) << name;  // and the weir let it out

    // .DRF: the cumulative drainage of both levels is what the report shows.
    std::vector<std::string> drf = p.records(name + ".DRF");
    ASSERT_EQ(drf.size(), 2 * swb.size());
    const std::string& cum = drf.back();
    ASSERT_EQ(cum[0], '2');
    EXPECT_NEAR(columns::real(cum, 17, 24), levels[0], 0.05 + 0.005 + 1e-9);
    EXPECT_NEAR(columns::real(cum, 25, 32), levels[1], 0.05 + 0.005 + 1e-9);

    // .MAN: the automatic weir until 31 March, then the fixed one.
    const std::vector<std::string> man = p.records(name + ".MAN");
    ASSERT_EQ(man.size(), swb.size());
    EXPECT_EQ(man[89].substr(15, 7), "    a  ") << man[89];
    EXPECT_EQ(man[90].substr(15, 7), "    f  ") << man[90];
    EXPECT_EQ(columns::real(man[90], 79, 85), -120.0);
  }
}
