// The program itself on the shipped example's field and weather, with basic
// drainage to a ditch and a drain tube spread over the saturated zone, and
// with extended drainage into a managed surface water system. The output
// files are read by their fixed columns as the viewers read them; every
// tolerance is the rounding of the printed fields involved.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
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

// The example over 2001 and 2002 (two runs, or 2001 alone) with the drainage
// file DRFIL, the bottom closed (FIELD.BBC), output every day. `drainage`,
// when given, is the text of the drainage file in place of the fixture;
// `nextDrfil`, when given, the drainage file of the second run.
struct Program {
  TempDir dir;
  std::string console;
  int code = -1;
  double seconds = 0;  // wall time of the run

  Program(int swdra, const std::string& drfil, bool spread, int years = 2, const std::string& drainage = "",
          const std::string& nextDrfil = "") {
    const fs::path src(VADO_SOURCE_DIR);
    for (const auto& e : fs::directory_iterator(src / "examples" / "debilt")) {
      fs::copy_file(e.path(), dir.path() / e.path().filename());
    }
    for (const char* f : {"ST260.001", "ST260.002"}) fs::copy_file(src / "examples" / "weather" / f, dir.path() / f);
    for (const char* f : {"DITCH.DRE", "TUBES.DRB", "DITCH.DRB", "FIELD.BBC"}) {
      fs::copy_file(src / "tests" / "drainage" / "data" / f, dir.path() / f);
    }
    if (!drainage.empty()) dir.write(drfil + (swdra == 1 ? ".DRB" : ".DRE"), drainage);
    std::string key = dir.read("VADO.KEY");
    key = replaced(key, "ESRUN   = 31 12 2005", years == 2 ? "ESRUN   = 31 12 2002" : "ESRUN   = 31 12 2001");
    std::string rows;
    for (int y = 1; y <= years; ++y) {
      const std::string& file = y == 2 && !nextDrfil.empty() ? nextDrfil : drfil;
      rows += "   ''       'POTATO'  '" + file + "'  'FIELD'  'DB200" + std::to_string(y) + "'\n";
    }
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
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    console = dir.read("console.txt");
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string log() const { return dir.read("VADO207d.LOG"); }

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
  ASSERT_EQ(p.code, 99) << p.console << p.log();
  for (const char* run : {"DB2001", "DB2002"}) {
    const std::vector<double> levels = reportBalance(p, std::string(run) + ".BAL");
    ASSERT_EQ(levels.size(), 2u) << run;
    // The closed bottom leaves drainage as the only way out below.
    EXPECT_GT(levels[0] + levels[1], 5.0) << run;
  }
}

// A run with fewer drainage levels than the one before drains through its
// own levels only: its balance closes, and the fluxes agree with the heads
// (the cumulative difference of the top fluxes, QDIF of .WBA in columns
// 110-115, stays within its rounding).
TEST(VadoDrainage, ARunWithFewerLevelsDrainsThroughItsOwnOnly) {
  Program p(1, "TUBES", true, 2, "", "DITCH");
  ASSERT_EQ(p.code, 99) << p.console << p.log();
  EXPECT_EQ(reportBalance(p, "DB2001.BAL").size(), 2u);
  EXPECT_EQ(reportBalance(p, "DB2002.BAL").size(), 1u);
  for (const char* run : {"DB2001.WBA", "DB2002.WBA"}) {
    double largest = 0;
    for (const std::string& row : p.records(run)) largest = std::max(largest, std::fabs(columns::real(row, 110, 115)));
    EXPECT_LE(largest, 0.005 + 1e-9) << run;
  }
}

TEST(VadoDrainage, ManagedSurfaceWaterClosesBothBalances) {
  Program p(2, "DITCH", false);
  ASSERT_EQ(p.code, 99) << p.console << p.log();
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

namespace {

// A drain formula file: the drain 100 cm deep, 2 m apart, at position IPOS.
std::string drainFormula(int ipos) {
  return "DRAMET = 2\nIPOS = " + std::to_string(ipos) +
         "\nBASEGW = -300.0\nKHTOP = 1.0\nKHBOT = 10.0\nKVTOP = 1.0\nKVBOT = 1.0\nGEOFAC = 4.0\n"
         "ZINTF = -200.0\nLM2 = 2.0\nWETPER = 30.0\nZBOTDR = -100.0\nENTRES = 5.0\n* End of file\n";
}

// Whether a line of an output file holds a value that is not a number or
// did not fit its field. Comment lines begin with "*".
bool garbled(const std::string& line) {
  if (line.empty() || line[0] == '*') return false;
  std::string lower = line;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return line.find('*') != std::string::npos || lower.find("nan") != std::string::npos ||
         lower.find("inf") != std::string::npos;
}

}  // namespace

// Drainage files that an earlier model accepted and then computed with
// garbage, hung on or read wrongly: each is now refused when read, naming the
// file and the key or the row, or runs to a finite result of the right sign.
// No run writes a value that is not a number or does not fit its field, and
// none crawls.
TEST(VadoDrainage, BrokenDrainageFilesAreRefusedOrRunSoundly) {
  using readertest::withLine;
  const std::string ditch = drainagetest::fixture("DITCH.DRE");
  const std::string tubes = drainagetest::fixture("TUBES.DRB");
  const char* ditchRow = "1      0 100.0";
  struct Case {
    const char* what;
    int swdra;
    std::string text;  // the drainage file
    std::string refusal;  // what the log names; empty: the file runs
    bool drainsOnly;  // a run whose levels never infiltrate
  };
  // A ditch without width or entry and exit resistances, with every channel
  // dry for want of a surface water system.
  std::string noWidth = withLine(ditch, ditchRow, "1 0 100.0 350.0 -300.0 100.0 150.0 0.0 0.0 0.0 0.66\n");
  noWidth = withLine(noWidth, "SWSRF", "SWSRF = 1\n");
  // Ernst in the coarse layer with a drain 20 cm above the impervious base
  // and a wet perimeter of 10 m: the radial resistance is negative.
  std::string ernst = withLine(withLine(drainFormula(4), "BASEGW", "BASEGW = -120.0\n"), "ZINTF", "ZINTF = -80.0\n");
  ernst = withLine(withLine(withLine(ernst, "KHBOT", "KHBOT = 1000.0\n"), "KVBOT", "KVBOT = 0.01\n"), "LM2", "LM2 = 1.0\n");
  ernst = withLine(withLine(ernst, "WETPER", "WETPER = 1000.0\n"), "ENTRES", "ENTRES = 0.0\n");
  const std::string given = "SWSEC = 1\n* day month WLS\n 1 1 390.0\n 1 7 380.0\n 1 3 385.0\n* End\n";
  const Case cases[] = {
      {"1: a dry ditch without width", 2, noWidth, "", true},
      {"1: a negative bottom width", 2, withLine(ditch, ditchRow, "1 0 100.0 350.0 -300.0 100.0 150.0 0.8 0.8 -1.0 0.66\n"),
       "DITCH.DRE   , row 1 of the drainage level table: WIDTHR =-.1000D+01 should not be below 0", false},
      {"2: a negative entry resistance", 2, withLine(ditch, ditchRow, "1 0 100.0 350.0 -300.0 100.0 150.0 -0.8 0.8 100.0 0.66\n"),
       "DITCH.DRE   , row 1 of the drainage level table: RENTRY =-.8000D+00 should not be below 0", false},
      {"3: a negative resistance of Ernst's formula", 1, ernst,
       "TUBES.DRB   , the drainage resistance for IPOS = 4 with the groundwater at the drain", false},
      {"4: Ernst in the top layer, the flow region above the interface", 1, drainFormula(5), "", true},
      {"4: Ernst in the top layer, the drain at the interface", 1, withLine(drainFormula(5), "ZINTF", "ZINTF = -100.0\n"),
       "TUBES.DRB   , the drain of IPOS = 5 lies at the interface", false},
      {"5: no conductivity", 1, withLine(drainFormula(1), "KHTOP", "KHTOP = 0.0\n"),
       "TUBES.DRB   , the variable KHTOP =0.0000D+00 should be larger than 0 for IPOS = 1", false},
      {"6: a flux table whose depth falls", 1, "DRAMET = 1\nLM1 = 10.0\n* GWL Q\n -50.0 0.5\n -200.0 0.0\n -100.0 0.2\n* End\n",
       "TUBES.DRB   , row 3 of the drainage flux table", false},
      {"6: a level table whose date falls", 2, withLine(ditch, "SWSEC", given),
       "DITCH.DRE   , row 3 of the secondary level table: the date 1-3 does not follow the date of the row before", false},
      {"7: a period twice", 2, withLine(ditch, "2   31    12", "1 31 12 1 0.2 10.0 1\n"),
       "DITCH.DRE   , the management table holds period 1 twice (rows 1 and 2)", false},
      {"8: a first row directly after SWDTYP", 1, withLine(tubes, "* date and channel level, cm", ""), "", false},
  };
#if defined(__SANITIZE_ADDRESS__)
  const double secondsPerYear = 10.0;  // the sanitizers slow the model down
#else
  const double secondsPerYear = 1.0;
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Program p(c.swdra, c.swdra == 1 ? "TUBES" : "DITCH", false, 1, c.text);
    EXPECT_LT(p.seconds, secondsPerYear);
    if (!c.refusal.empty()) {
      EXPECT_EQ(p.code, vado::EXIT_STOPPED) << p.console;
      EXPECT_NE(p.log().find(" Fatal error in file: " + c.refusal), std::string::npos) << p.log();
      EXPECT_TRUE(p.console.size() >= 15 && p.console.substr(p.console.size() - 15) == "Check log file\n") << p.console;
    } else {
      EXPECT_EQ(p.code, 99) << p.console << p.log();
    }
    for (const auto& e : fs::directory_iterator(p.dir.path())) {
      const std::string ext = e.path().extension().string();
      if (ext != ".WBA" && ext != ".INC" && ext != ".BAL" && ext != ".DRF" && ext != ".SWB" && ext != ".MAN") continue;
      for (const std::string& line : columns::lines(e.path().string())) {
        EXPECT_FALSE(garbled(line)) << e.path().filename() << ": " << line;
      }
    }
    if (!c.refusal.empty()) continue;
    // The cumulative lateral drainage of .WBA (columns 78-85): it never
    // falls where the levels only drain.
    const std::vector<std::string> wba = p.records("DB2001.WBA");
    ASSERT_EQ(wba.size(), 365u);
    double before = 0.0;
    for (const std::string& row : wba) {
      const double lateral = columns::real(row, 78, 85);
      if (c.drainsOnly) {
        EXPECT_GE(lateral, before - 0.01 - 1e-9) << row;
      }
      before = lateral;
    }
    if (c.drainsOnly) {
      EXPECT_GT(before, 0.0);
    }
  }
}
