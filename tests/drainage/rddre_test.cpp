// The extended drainage file: levels relative to the surface, the storage
// table, the surface water settings, and every consistency check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "drainage/rddre.h"
#include "runcontrol/dates.h"
#include "runcontrol/precision.h"
#include "runcontrol/reader_run.h"

using namespace vado;
using readertest::LOG;
using readertest::Outcome;
using readertest::runReader;
using readertest::withLine;

namespace {

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(VADO_SOURCE_DIR) + "/tests/drainage/data/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Read {
  DRESET dre;
  DRAFLX dra;
  double WLS = 77, RSRO = 0, WSTINI = 77;
  Outcome out;
};

// Twenty compartments of 10 cm; the run starts at T on 1 January of BYEAR.
Read readDRE(const std::string& text, double T = 0.0, int BYEAR = 2001) {
  TempDir dir;
  if (!text.empty()) dir.write("DITCH.DRE", text);
  Arr<double, MACP> dz;
  for (int i = 1; i <= 20; ++i) dz[i] = 10.0;
  Read r;
  r.out = runReader(dir, [&] {
    RDDRE("DITCH   ", dir.folder(), 1, BYEAR, 1, T, 20, dz, LOG, r.dre, r.dra, r.WLS, r.RSRO, r.WSTINI);
  });
  return r;
}

// Cross-section of the ditch of DITCH.DRE (bottom width 100 cm, side slope
// 0.66, 100 m apart) per unit area, d cm deep.
double ditch(double d) { return d * (100.0 + d / 0.66) / 10000.0; }

// Rows of a dated level table for every day of the leap year 2004 and one
// more, at the altitude `level`.
std::string everyDayOf2004(const std::string& level) {
  std::string t;
  for (int daynr = 1; daynr <= 367; ++daynr) {
    int month = 0, day = 0;
    NRTODA(2004, std::min(daynr, 366), month, day);
    t += std::to_string(day) + " " + std::to_string(month) + " " + level + "\n";
  }
  return t;
}

}  // namespace

TEST(RDDRE, ManagedSystemRelativeToTheSurface) {
  Read r = readDRE(fixture("DITCH.DRE"));
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  const DRESET& d = r.dre;
  EXPECT_EQ(r.RSRO, 0.5);
  EXPECT_EQ(r.dra.NRSRF, 2);
  EXPECT_EQ(r.dra.SWSRF, 2);
  EXPECT_EQ(r.dra.SWSEC, 2);
  EXPECT_EQ(d.NRPRI, 0);
  EXPECT_EQ(d.NRSEC, 2);
  EXPECT_EQ(d.SWDTYP[1], 0);
  EXPECT_EQ(d.SWDTYP[2], 1);
  EXPECT_EQ(d.L[1], 10000.0);
  EXPECT_EQ(d.ZBOTDR[1], -150.0);
  EXPECT_EQ(d.ZBOTDR[2], -90.0);
  EXPECT_EQ(d.GWLINF[1], -300.0);  // already relative to the surface
  EXPECT_EQ(d.TALUDR[1], 0.66);
  EXPECT_EQ(d.RINFI[2], 100.0);
  EXPECT_EQ(r.WLS, -110.0);
  EXPECT_EQ(r.dra.WLST, -110.0);
  EXPECT_EQ(d.OSSWLM, 2.5);
  EXPECT_EQ(d.NMPER, 2);
  EXPECT_EQ(d.IMPEND[1], 90);  // 31 March
  EXPECT_EQ(d.IMPEND[2], 365);
  EXPECT_EQ(d.SWMAN[1], 2);
  EXPECT_EQ(d.INTWL[1], 7);
  EXPECT_EQ(d.WLDIP[2], 10.0);
  EXPECT_EQ(d.SWQHR, 1);
  EXPECT_EQ(d.HBWEIR[1], -130.0);
  EXPECT_EQ(d.HBWEIR[2], -120.0);
  // 5 m3/s for a head of 1 m over 100 ha, in cm/d for a head in cm.
  EXPECT_DOUBLE_EQ(d.ALPHAW[1], 5.0 * std::pow(100.0, -0.5) * sp(8.64) / 100.0);
  EXPECT_EQ(d.BETAW[2], 1.5);
  EXPECT_EQ(d.DROPR[1], 10.0);
  EXPECT_EQ(d.HDEPTH[1], -50.0);
  EXPECT_EQ(d.NODHD[1], 5);
  EXPECT_EQ(d.NPHASE[1], 2);
  EXPECT_EQ(d.WLSMAN(1, 1), -120.0);
  EXPECT_EQ(d.WLSMAN(1, 2), -105.0);
  EXPECT_EQ(d.GWLCRIT(1, 2), -80.0);
  EXPECT_EQ(d.HCRIT(1, 2), -100.0);
  EXPECT_EQ(d.VCRIT(1, 2), 5.0);

  // Storage table: 100, 0, then twenty steps of 7.5 cm down to the ditch
  // bottom; only the open ditch holds water.
  const Arr<double, 44>& st = d.STTAB;
  EXPECT_EQ(st[1], 100.0);
  EXPECT_EQ(st[2], 0.0);
  EXPECT_EQ(st[3], -7.5);
  EXPECT_EQ(st[22], -150.0);
  EXPECT_NEAR(st[22 + 22], 0.0, 1e-15);
  EXPECT_NEAR(st[22 + 17], ditch(37.5), 1e-15);  // -112.5 cm
  EXPECT_NEAR(st[22 + 2], ditch(150.0), 1e-15);
  // Above the surface: full to the surface plus the water over the top width.
  EXPECT_NEAR(st[22 + 1], (ditch(150.0) * 10000.0 + 100.0 * (100.0 + 300.0 / 0.66)) / 10000.0, 1e-13);
  // The initial storage lies on the table's line between -105 and -112.5 cm.
  const double want = ditch(37.5) + 2.5 * (ditch(45.0) - ditch(37.5)) / 7.5;
  EXPECT_NEAR(r.dra.WST, want, 1e-15);
  EXPECT_EQ(r.WSTINI, r.dra.WST);
  EXPECT_EQ(r.dra.NUMADJ, 0);
}

TEST(RDDRE, DischargeTablesAndAPassedOverPrimaryTable) {
  Read r = readDRE(fixture("DITCHQH.DRE"));
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  const DRESET& d = r.dre;
  EXPECT_EQ(d.SWQHR, 2);
  EXPECT_EQ(r.dra.NWLPTAB, 0);
  EXPECT_EQ(d.NQH[1], 4);
  EXPECT_EQ(d.NQH[2], 2);
  EXPECT_EQ(d.HTAB(1, 1), 100.0);
  EXPECT_EQ(d.QTAB(1, 2), 2.0);
  // The crest lies where the discharge ends.
  EXPECT_EQ(d.HBWEIR[1], -130.0);
  EXPECT_EQ(d.HBWEIR[2], -120.0);
  // A storage table down to -150 cm: levels 100, 0, -7.5, ..., -150.
  EXPECT_EQ(d.STTAB[12], -75.0);
}

TEST(RDDRE, PrimaryAndGivenSecondaryLevels) {
  Read r = readDRE(fixture("PRIMARY.DRE"), 5.0);
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.dra.SWSRF, 3);
  EXPECT_EQ(r.dre.NRPRI, 1);
  EXPECT_EQ(r.dra.SWSEC, 1);
  EXPECT_EQ(r.dra.NWLPTAB, 4);
  EXPECT_EQ(r.dra.WLPTAB[3], 182);  // 1 July
  EXPECT_EQ(r.dra.WLPTAB[4], -170.0);
  // At T = 5 (day index 6): primary -150 - 20 * 5 / 181 cm, secondary -90 + (5 / 10) * 2.
  EXPECT_DOUBLE_EQ(r.dra.WLP, -150.0 - 20.0 * 5.0 / 181.0);
  EXPECT_DOUBLE_EQ(r.WLS, -89.0);
  // Storage of the secondary ditch only, bottom -150 cm: levels down in steps of 7.5 cm.
  EXPECT_EQ(r.dre.STTAB[22], -150.0);
  // At -89 cm the ditch is 61 cm deep, between the table levels -90 and -82.5.
  auto ditch2 = [](double d) { return d * (50.0 + d / 1.0) / 5000.0; };
  EXPECT_NEAR(r.dra.WST, ditch2(60.0) + (ditch2(67.5) - ditch2(60.0)) / 7.5, 1e-13);

  // A primary level 50 cm below the surface is accepted, 10 cm above it not.
  EXPECT_EQ(readDRE(withLine(fixture("PRIMARY.DRE"), "1     7 330.0", "1 7 450.0\n")).out.code, 0);
}

TEST(RDDRE, WithoutASurfaceWaterSystem) {
  std::string text = withLine(fixture("DITCH.DRE"), "SWSRF", "SWSRF = 1\n");
  Read r = readDRE(text);
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.dra.SWSRF, 1);
  EXPECT_EQ(r.dra.SWSEC, 0);
  EXPECT_EQ(r.dra.NRSRF, 2);
  EXPECT_EQ(r.WLS, 0.0);
  EXPECT_EQ(r.WSTINI, 0.0);
}

TEST(RDDRE, ConsistencyStops) {
  struct Case {
    const char* file;
    const char* key;  // the line to replace
    std::string lines;
    const char* stop;  // the last console line
  };
  const std::string longPrimary = "* day month WLP\n" + everyDayOf2004("350.0");
  const std::string longSecondary = "* day month WLS\n" + everyDayOf2004("410.0");
  const char* level2 = "2      1  20.0";
  const char* man1 = "1   31     3";
  const char* man2 = "2   31    12";
  const Case cases[] = {
      {"DITCH.DRE", level2, "3 1 20.0 410.0 -200.0 50.0 100.0\n", "RDDRE: dr. level index not consistent"},
      {"DITCH.DRE", level2, "2 1 20.0 340.0 -200.0 50.0 100.0\n", "RDDRE: levels must be ordered, starting with deepest"},
      {"DITCH.DRE", level2, "2 1 20.0 510.0 -200.0 50.0 100.0\n", "RDDRE: zbotdr must be negative"},
      {"DITCH.DRE", level2, "2 1 20.0 410.0 -50.0 50.0 100.0\n", "RDDRE: gwlinf higher than zbotdr"},
      {"DITCH.DRE", "NRSRF", "NRSRF = 3\n", "RDDRE: incorrect number of drainage levels described"},
      {"DITCH.DRE", "1      0 100.0", "1 1 100.0 350.0 -300.0 100.0 150.0\n", "RDDRE - Deepest sec. level must be open"},
      {"PRIMARY.DRE", "NRSRF", "NRSRF = 1\n", "RDDRE: incorrect number of drainage levels described"},
      {"PRIMARY.DRE", "* day month WLP", longPrimary, "RDDRE - WLPTAB too large"},
      {"PRIMARY.DRE", "1     7 330.0", "1 7 510.0\n", "RDDRE: water level in primary system must be negative"},
      {"PRIMARY.DRE", "* day month WLS", longSecondary, "RDDRE - WLSTAB too large"},
      {"PRIMARY.DRE", "1     1 410.0", "1 1 340.0\n", "WSTLEV : surface water level below bottom of table"},
      {"DITCH.DRE", man1, "1 31 3 2 0.0 5.0 0\n", "RDDRE: INTWL (management interval) must be >= 1 day"},
      {"DITCH.DRE", man1, "1 31 3 3 0.0 5.0 7\n", "RDDRE: SWMAN out of range"},
      {"DITCH.DRE", "NMPER", "NMPER = 3\n", "RDDRE: NRMAN1+NRMAN2 does not match NMPER"},
      {"DITCH.DRE", "2  380.0", "2 355.0 5.0 1.5\n", "RDDRE: HBWEIR/WLDIP supply not possible =< zbotdr !"},
      {"DITCH.DRE", "2  380.0", "1 380.0 5.0 1.5\n", "RDDRE: 4c IMPER not unique"},
      {"DITCH.DRE", "2  380.0", "", "INISRF: section 4c - not enough records"},
      {"DITCH.DRE", "1  10.0  -50.0", "2 10.0 -50.0\n", "RDDRE: #4e swman - imper mismatch"},
      {"DITCH.DRE", "1  10.0  -50.0", "1 10.0 -50.0\n1 10.0 -50.0\n", "RDDRE: two drop rates same period"},
      {"DITCH.DRE", man2, "2 31 12 2 0.2 10.0 1\n", "RDDRE: #4e number of periods for drop rate incorrect"},
      {"DITCH.DRE", "1      2  395.0", "2 2 395.0 -80.0 -100.0 5.0\n", "RDDRE: #4e swman - imper mismatch"},
      {"DITCH.DRE", "1      1  380.0", "1 1 380.0 -1.0 0.0 0.0\n", "RDDRE: #4e - GWLCRIT(1) must be 0."},
      {"DITCH.DRE", "1      1  380.0", "1 1 380.0 0.0 0.0 0.02\n", "RDDRE: #4e - VCRIT(1) must be 0."},
      {"DITCH.DRE", "1      1  380.0", "1 1 380.0 0.0 -0.02 0.0\n", "RDDRE: #4e - HCRIT(1) must be 0."},
      {"DITCH.DRE", "1      1  380.0", "1 1 370.5 0.0 0.0 0.0\n", "RDDRE: #4e - HBWEIR within 1 cm of wlsman(1)"},
      {"DITCH.DRE", "1      2  395.0", "1 2 379.0 -80.0 -100.0 5.0\n", "RDDRE: #4e - WLSMAN inconsistent"},
      {"DITCH.DRE", "1      2  395.0", "1 2 395.0 10.0 -100.0 5.0\n", "RDDRE: #4e - GWLCRIT inconsistent"},
      {"DITCH.DRE", "1      2  395.0", "1 2 395.0 -80.0 10.0 5.0\n", "RDDRE: #4e - HCRIT inconsistent"},
      {"DITCH.DRE", "1      2  395.0", "1 2 395.0 -80.0 -100.0 -5.0\n", "RDDRE: #4e - VCRIT inconsistent"},
      {"DITCHQH.DRE", "1    2 390.0", "1 3 390.0 2.0\n", "RDDRE: QH-table / IMPER - ITAB mismatch"},
      {"DITCHQH.DRE", "1    1 600.0", "1 1 600.001 50.0\n", "RDDRE: first value in HTAB should be AltCu+100.0"},
      {"DITCHQH.DRE", "1    2 390.0", "1 2 390.0 60.0\n", "RDDRE: QH-table - no descending values"},
      {"DITCHQH.DRE", "1    2 390.0", "1 2 600.0 2.0\n", "RDDRE: QH-table - no descending values"},
      {"DITCHQH.DRE", "2    2 380.0", "2 2 380.0 0.5\n", "RDDRE: QQHTAB not going down to zero"},
  };
  for (const Case& c : cases) {
    Read r = readDRE(withLine(fixture(c.file), c.key, c.lines), 0.0, 2004);
    EXPECT_EQ(r.out.code, EXIT_STOPPED) << c.stop;
    const std::string tail = std::string(c.stop) + "\n";
    EXPECT_TRUE(r.out.console.size() >= tail.size() &&
                r.out.console.compare(r.out.console.size() - tail.size(), tail.size(), tail) == 0)
        << c.stop << "\nconsole:\n" << r.out.console;
  }

  // A discharge table without the rows of period 2.
  Read four = readDRE(withLine(withLine(fixture("DITCHQH.DRE"), "2    1 600.0", ""), "2    2 380.0", ""));
  EXPECT_EQ(four.out.code, EXIT_STOPPED);
  EXPECT_EQ(four.out.console, "RDDRE: section 4d - number of periods incorrect\n");

  // One level that is the primary system leaves no secondary system.
  std::string one = withLine(withLine(fixture("PRIMARY.DRE"), "NRSRF", "NRSRF = 1\n"), "2      0  50.0", "");
  Read r = readDRE(one);
  EXPECT_EQ(r.out.code, EXIT_STOPPED);
  EXPECT_EQ(r.out.console, "RDDRE - secondary system not specified\n");

  // Levels below the deepest secondary channel: two console lines, no stop text.
  struct Below {
    const char* file;
    const char* key;
    const char* line;
    const char* first;
  };
  const Below below[] = {
      {"DITCH.DRE", "2  380.0", "2 345.0 5.0 1.5\n", " RDDRE - weir crest level below bottom of\n"},
      {"DITCHQH.DRE", "1    4 360.0", "1 4 340.0 0.0\n", " RDDRE - level in q-h table below bottom of \n"},
      {"DITCH.DRE", "1      2  395.0", "1 2 349.0 -80.0 -100.0 5.0\n", " RDDRE - level of automatic weir below bottom\n"},
  };
  for (const Below& b : below) {
    Read r = readDRE(withLine(fixture(b.file), b.key, b.line));
    EXPECT_EQ(r.out.code, EXIT_STOPPED) << b.first;
    const std::string second = std::string(b.first).find("automatic") != std::string::npos
                                   ? " of deepest channel of secondary system\n"
                                   : " deepest channel of secondary system\n";
    EXPECT_NE(r.out.console.find(std::string(b.first) + second), std::string::npos) << r.out.console;
    EXPECT_EQ(r.out.console.substr(r.out.console.size() - second.size()), second);
  }
}

// What the file may not hold although the consistency checks pass it: each
// refusal names the row or the table and the value, in the log, before the
// stop "Check log file".
TEST(RDDRE, Refusals) {
  struct Case {
    const char* file;
    const char* key;  // the line to replace
    std::string lines;
    const char* log;
  };
  const char* level1 = "1      0 100.0";
  const char* level2 = "2      1  20.0";
  const char* man1 = "1   31     3";
  const char* man2 = "2   31    12";
  std::string phases;
  for (int k = 2; k <= 11; ++k) phases += "1 " + std::to_string(k) + " 395.0 -80.0 -100.0 5.0\n";
  const Case cases[] = {
      // Divisors and signs of the level table.
      {"DITCH.DRE", level2, "2 1 0.0 410.0 -200.0 50.0 100.0\n", "row 2 of the drainage level table: L =0.0000D+00 should be larger than 0"},
      {"DITCH.DRE", level2, "2 1 20.0 410.0 -200.0 0.0 100.0\n", "row 2 of the drainage level table: RDRAIN =0.0000D+00 should be larger than 0"},
      {"DITCH.DRE", level2, "2 1 20.0 410.0 -200.0 50.0 0.0\n", "row 2 of the drainage level table: RINFI =0.0000D+00 should be larger than 0"},
      {"DITCH.DRE", level1, "1 0 100.0 350.0 -300.0 100.0 150.0 0.8 0.8 100.0 0.0\n", "row 1 of the drainage level table: TALUDR =0.0000D+00 should be larger than 0"},
      {"DITCH.DRE", level1, "1 0 100.0 350.0 -300.0 100.0 150.0 -0.8 0.8 100.0 0.66\n", "row 1 of the drainage level table: RENTRY =-.8000D+00 should not be below 0"},
      {"DITCH.DRE", level1, "1 0 100.0 350.0 -300.0 100.0 150.0 0.8 -0.8 100.0 0.66\n", "row 1 of the drainage level table: REXIT =-.8000D+00 should not be below 0"},
      {"DITCH.DRE", level1, "1 0 100.0 350.0 -300.0 100.0 150.0 0.8 0.8 -1.0 0.66\n", "row 1 of the drainage level table: WIDTHR =-.1000D+01 should not be below 0"},
      // Short rows, whether the next line holds values or not.
      {"DITCH.DRE", level1, "1 0 100.0 350.0 -300.0 100.0 150.0 0.8 0.8\n", "row 1 of the drainage level table (an open channel) is short: it holds 9 values on its line, 11 are needed"},
      {"DITCH.DRE", level2, "2 1 20.0 410.0 -200.0 50.0\n", "row 2 of the drainage level table is short: it holds 6 values on its line, 7 are needed"},
      {"DITCH.DRE", man2, "2 31 12 1 0.2 10.0\n", "row 2 of the management table is short: it holds 6 values on its line, 7 are needed"},
      // Values that pass every test but overflow in cm, in the weir formula
      // or in the storage table.
      {"DITCH.DRE", level2, "2 1 1e307 410.0 -200.0 50.0 100.0\n", "row 2 of the drainage level table: L =0.1000+308 m is too large"},
      {"DITCH.DRE", "1  370.0", "1 370.0 5.0 -400.0\n", "row 1 of the weir table: BETAW =-.4000D+03 should be larger than 0"},
      {"DITCH.DRE", "1  370.0", "1 370.0 5.0 0.0\n", "row 1 of the weir table: BETAW =0.0000D+00 should be larger than 0"},
      {"DITCH.DRE", "1  370.0", "1 370.0 1e307 0.01\n", "row 1 of the weir table: ALPHAW =0.1000+308 with BETAW =0.1000D-01 is out of range"},
      {"DITCH.DRE", level1, "1 0 100.0 350.0 -300.0 100.0 150.0 0.8 0.8 1e308 0.66\n", "the storage of the secondary channels at the level 0.1000D+03 cm is out of range"},
      // Dated tables in date order.
      {"PRIMARY.DRE", "1     7 330.0", "1 7 330.0\n1 3 340.0\n", "row 3 of the primary level table: the date 1-3 does not follow the date of the row before"},
      {"PRIMARY.DRE", "11     1 412.0", "1 1 412.0\n", "row 2 of the secondary level table: the date 1-1 does not follow the date of the row before"},
      // Every period once, ending one after the other.
      {"DITCH.DRE", man1, "11 31 3 2 0.0 5.0 7\n", "row 1 of the management table: IMPER = 11 is not one of the 2 management periods (NMPER)"},
      {"DITCH.DRE", man2, "3 31 12 1 0.2 10.0 1\n", "row 2 of the management table: IMPER = 3 is not one of the 2 management periods (NMPER)"},
      {"DITCH.DRE", man2, "1 31 12 1 0.2 10.0 1\n", "the management table holds period 1 twice (rows 1 and 2)"},
      {"DITCH.DRE", man1, "1 31 12 2 0.0 5.0 7\n", "the management table: period 2 (row 2) does not end after period 1"},
      {"DITCH.DRE", "2  380.0", "2 380.0 5.0 1.5\n1 370.0 5.0 1.5\n", "the weir table holds period 1 again in row 3"},
      {"DITCH.DRE", "2  380.0", "3 380.0 5.0 1.5\n", "row 2 of the weir table: IMPER = 3 is not one of the 2 management periods (NMPER)"},
      {"DITCHQH.DRE", "2    2 380.0", "2 2 380.0 0.0\n1 5 355.0 0.0\n", "the discharge table holds period 1 again in row 7"},
      {"DITCHQH.DRE", "1    2 390.0", "1 11 390.0 2.0\n", "row 2 of the discharge table: ITAB = 11 is not a row number 1 .. 10"},
      {"DITCH.DRE", "1      2  395.0", "1 3 395.0 -80.0 -100.0 5.0\n", "row 2 of the automatic weir scheme: IPHASE = 3 should be 2, the row's number within period 1"},
      {"DITCH.DRE", "1      2  395.0", phases, "row 11 of the automatic weir scheme: period 1 has more than 10 phases"},
      {"DITCH.DRE", "1  10.0  -50.0", "1 10.0 -250.0\n", "row 1 of the drop rate table: HDEPTH =-.2500D+03 lies below the bottom of the soil profile"},
  };
  for (const Case& c : cases) {
    Read r = readDRE(withLine(fixture(c.file), c.key, c.lines));
    EXPECT_EQ(r.out.code, EXIT_STOPPED) << c.log;
    const std::string line = std::string(" Fatal error in file: DITCH.DRE   , ") + c.log + "\n";
    EXPECT_NE(r.out.log.find(line), std::string::npos) << line << "log:\n" << r.out.log;
    EXPECT_TRUE(r.out.console.size() >= 15 && r.out.console.substr(r.out.console.size() - 15) == "Check log file\n")
        << c.log << "\nconsole:\n" << r.out.console;
  }
}

TEST(RDDRE, BoundsThatPass) {
  // A first discharge row exactly at 100 cm above the surface passes; so do
  // weir rows whose periods do not follow each other.
  EXPECT_EQ(readDRE(withLine(fixture("DITCHQH.DRE"), "1    1 600.0", "1 1 600.0 50.0\n")).out.code, 0);
  std::string text = withLine(fixture("DITCH.DRE"), "1  370.0", "");
  text = withLine(text, "2  380.0", "2 380.0 5.0 1.5\n1 370.0 5.0 1.5\n");
  Read r = readDRE(text);
  EXPECT_EQ(r.out.code, 0) << r.out.console;
  // Only fixed weirs: no drop rate or scheme tables, but the label LABEL4e.
  text = withLine(fixture("DITCH.DRE"), "1   31     3", "1 31 3 1 0.0 5.0 7\n");
  EXPECT_EQ(readDRE(text).out.code, 0);
  text = withLine(fixture("DITCHQH.DRE"), "LABEL4e", "");
  r = readDRE(text);
  EXPECT_EQ(r.out.code, EXIT_STOPPED);
  EXPECT_NE(r.out.console.find("Label: LABEL4e not found"), std::string::npos) << r.out.console;
}

TEST(RDDRE, MissingFileAndRangeOfTheInitialLevel) {
  Read r = readDRE("");
  EXPECT_EQ(r.out.code, EXIT_STOPPED);
  EXPECT_NE(r.out.log.find("VADO can not find the input file\n"), std::string::npos) << r.out.log;
  EXPECT_NE(r.out.log.find("DITCH.DRE"), std::string::npos) << r.out.log;
  EXPECT_NE(r.out.console.find("The .DRE file was not found: VADO stopped !"), std::string::npos);
  // WLACT lies between the bottom of the deepest secondary channel and the surface.
  r = readDRE(withLine(fixture("DITCH.DRE"), "WLACT", "WLACT = 349.0\n"));
  EXPECT_EQ(r.out.code, EXIT_STOPPED);
  EXPECT_NE(r.out.log.find("WLACT"), std::string::npos) << r.out.log;
  EXPECT_EQ(readDRE(withLine(fixture("DITCH.DRE"), "WLACT", "WLACT = 350.0\n")).out.code, 0);
  // A row that cannot be read ends the model with a read error.
  r = readDRE(withLine(fixture("DITCH.DRE"), "1   31     3", "1 31 March 2 0.0 5.0 7\n"));
  EXPECT_EQ(r.out.code, EXIT_READERROR);
}
