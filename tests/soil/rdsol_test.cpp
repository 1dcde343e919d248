#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "soiltest.h"

using namespace vado;
using namespace soiltest;

namespace {

// Table rows "theta h K" from `first` to `last` (in hundredths), heads from
// `hlow` rising geometrically to 0 at the last row.
std::string rows(int first, int last, double hlow = -1.0e6) {
  std::string s;
  char buf[100];
  for (int r = first; r <= last; ++r) {
    double h = r == last ? 0.0 : hlow * std::pow(1.0e-6, double(r - first) / (last - first));
    std::snprintf(buf, sizeof buf, "%.2f %.10g %.4g\n", r / 100.0, h, 0.1 * r);
    s += buf;
  }
  return s;
}

// `text` with the row that begins with `theta` replaced by `row`.
std::string withRow(std::string text, const std::string& theta, const std::string& row) {
  std::size_t a = text.find(theta + " ");
  text.replace(a, text.find('\n', a) - a, row);
  return text;
}

std::string table(const std::string& body) { return "SWPHYS = 0\n* table\n" + body + "* end\n"; }

struct Read {
  HYDPAR hyd;
  Outcome out;
};

Read readFile(const std::string& text, int SWHYST = 0, int SWMOBI = 0, int L = 1) {
  TempDir dir;
  dir.write("LAYER.SOL", text);
  Read r;
  Arr<double, MAXRUN> fscale;
  r.out = runReader(dir, [&] { RDSOL("LAYER", dir.folder(), L, 0, 0, fscale, 1, LOG, SWHYST, SWMOBI, r.hyd); });
  return r;
}

}  // namespace

TEST(RDSOL, ClosedFormCoefficients) {
  // A table section before the coefficients is passed over.
  std::string text = closedForm();
  text.insert(text.find("COFGEN1"), "* a table that is not used\n0.05 -1e6 0.01\n0.06 -1e5 0.02\n* coefficients\n");
  Read r = readFile(text, 1);
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  const HYDPAR& h = r.hyd;
  EXPECT_EQ(h.SWPHYS[1], 1);
  EXPECT_EQ(h.COFGEN(1, 1), 0.01);
  EXPECT_EQ(h.COFGEN(2, 1), 0.42);
  EXPECT_EQ(h.COFGEN(3, 1), 20.0);
  EXPECT_EQ(h.COFGEN(4, 1), 0.02);
  EXPECT_DOUBLE_EQ(h.COFGEN(7, 1), 1.0 / 3.0);
  EXPECT_DOUBLE_EQ(h.COFGEN(5, 1), 2.5 / 3.0);  // (lambda + 2) m
  EXPECT_EQ(h.COFGEN(6, 1), 1.5);
  EXPECT_EQ(h.COFGEN(8, 1), 0.04);
  EXPECT_EQ(h.THSAT[1], 0.42);
  EXPECT_EQ(h.KSAT[1], 20.0);
  EXPECT_NEAR(h.KSAT99[1], 9.482853803, 1e-9);

  // Without hysteresis the wetting alpha need not be there.
  std::string nowet = closedForm();
  nowet.erase(nowet.find("COFGEN8"));
  EXPECT_EQ(readFile(nowet, 0).out.code, 0);
  // With it, the file ends where COFGEN8 is sought.
  EXPECT_EQ(readFile(nowet, 2).out.code, EXIT_READERROR);
}

TEST(RDSOL, ScalingOfOneLayer) {
  TempDir dir;
  dir.write("A.SOL", closedForm());
  HYDPAR hyd;
  Arr<double, MAXRUN> fscale;
  fscale[1] = 1.5;
  fscale[2] = 2.0;
  Outcome o = runReader(dir, [&] {
    for (int L = 1; L <= 2; ++L) RDSOL("A", dir.folder(), L, 1, 2, fscale, 2, LOG, 0, 0, hyd);
  });
  ASSERT_EQ(o.code, 0) << o.console;
  EXPECT_EQ(hyd.COFGEN(3, 1), 20.0);
  EXPECT_EQ(hyd.COFGEN(4, 1), 0.02);
  EXPECT_EQ(hyd.COFGEN(3, 2), 80.0);
  EXPECT_EQ(hyd.COFGEN(4, 2), 0.04);
  EXPECT_EQ(hyd.COFGEN(8, 2), 0.0);  // not read without hysteresis, never scaled
  EXPECT_EQ(hyd.KSAT[2], 80.0);
  EXPECT_NEAR(hyd.KSAT99[2], 4 * 9.482853803, 4e-9);
}

TEST(RDSOL, TableLimits) {
  // The lowest head is tested against -990000, the highest against -1.0E-6.
  EXPECT_EQ(readFile(table(rows(10, 40, -995000))).out.code, 0);
  EXPECT_EQ(readFile(table(withRow(rows(10, 40), "0.40", "0.40 0.5 4"))).out.code, 0);
  // 97 rows, the most that leaves room for the mirrored rows.
  Read full = readFile(table(rows(1, 97)));
  ASSERT_EQ(full.out.code, 0) << full.out.console;
  EXPECT_EQ(full.hyd.ITHMAX[1], 97);
  EXPECT_EQ(full.hyd.HTAB(1, 99), -full.hyd.HTAB(1, 95));
  // Heads near the largest real still have a midpoint.
  Read huge = readFile(table("0.10 -1e6 1\n0.11 1.7e308 1\n0.12 1.79e308 1\n"));
  ASSERT_EQ(huge.out.code, 0) << huge.out.console;
  EXPECT_DOUBLE_EQ(huge.hyd.HMTAB(1, 11), 1.745e308);
}

TEST(RDSOL, Refusals) {
  const std::string F = " Fatal error in file: LAYER.SOL   : ";
  const std::string hyst =
      " Error in file:LAYER.SOL   : In order to calculate hysteresis, the soil hydraulic functions\n"
      " should be described by the Mualem-Van Genuchten model;\n"
      " please adapt the *.SOL file\n";
  const std::string pref =
      " Error in file:LAYER.SOL   : In order to calculate preferential flow, the soil hydraulic functions\n"
      " should be described by the Mualem-Van Genuchten model;\n"
      " please adapt the *.SOL file\n";
  std::string lowest = F + "the lowest pressure head in\n"
                           " the table of the soil hydraulic functions should be smaller than or equal to -1.0e6\n";
  std::string highest = F + "the highest pressure head in\n"
                            " the table of the soil hydraulic functions should be equal to zero\n";
  std::string last001 = withRow(rows(10, 40), "0.40", "0.40 -0.01 4");
  std::string offGrid = withRow(rows(10, 40), "0.20", "0.205 -5000 2");
  std::string falling = withRow(rows(10, 40), "0.21", "0.21 -1e7 2.1");
  // Heads that rise by about 1e-314 cm: the capacity 0.01 / rise overflows.
  std::string flat = table("0.10 -1e6 1\n0.11 -1e-300 1\n0.12 -0.99999999999999e-300 1\n0.13 0 1\n");

  struct Case {
    const char* name;
    std::string text;
    int SWHYST, SWMOBI;
    std::string log;      // what the log must hold
    std::string console;  // what the console must show
  };
  const Case cases[] = {
      {"hysteresis with a table", table(rows(10, 40)), 1, 0, hyst, hyst + "Check log file\n"},
      {"preferential flow with a table", table(rows(10, 40)), 0, 1, pref, pref + "Check log file\n"},
      {"100 rows", table(rows(1, 97) + rows(1, 3)), 0, 0, F + "more than 99 rows in the table\n",
       "RDSOL - table too long\n"},
      {"lowest head above -990000", table(rows(10, 40, -985000)), 0, 0, lowest, lowest + "Check log file\n"},
      {"highest head -0.01", table(last001), 0, 0, highest, highest + "Check log file\n"},
      {"two rows", table(rows(10, 11)), 0, 0, F + "the table of the soil hydraulic functions needs at least three rows\n",
       "Check log file\n"},
      {"not in steps of 0.01", table(offGrid), 0, 0, F + "the water contents of the table should rise in steps of 0.01\n",
       "Check log file\n"},
      {"saturated above 0.97", table(rows(40, 98)), 0, 0,
       F + "the water contents of the table should lie between 0.01 and 0.97\n", "Check log file\n"},
      {"first water content beyond any row", table(withRow(rows(10, 40), "0.10", "310E+06 -1e6 1")), 0, 0,
       F + "the water contents of the table should lie between 0.01 and 0.97\n", "Check log file\n"},
      {"last water content beyond any row", table(withRow(rows(10, 40), "0.40", "-1e10 0 4")), 0, 0,
       F + "the water contents of the table should lie between 0.01 and 0.97\n", "Check log file\n"},
      {"heads not rising", table(falling), 0, 0,
       F + "the pressure heads of the table should rise with the water content\n", "Check log file\n"},
      {"heads rising by less than a finite capacity", flat, 0, 0,
       F + "the pressure heads of the table should rise with the water content\n", "Check log file\n"},
      {"n = 1", closedForm(0.01, 0.42, 20, 0.02, 0.5, 1.0), 0, 0, F + "COFGEN6 (n) should be larger than 1\n",
       "Check log file\n"},
      {"theta_s = theta_r", closedForm(0.25, 0.25), 0, 0,
       F + "COFGEN2 (saturated water content) should be larger than COFGEN1\n", "Check log file\n"},
  };
  for (const Case& c : cases) {
    Read r = readFile(c.text, c.SWHYST, c.SWMOBI);
    EXPECT_EQ(r.out.code, EXIT_STOPPED) << c.name;
    EXPECT_EQ(r.out.log, c.log) << c.name;
    EXPECT_EQ(r.out.console, c.console) << c.name;
  }

  // The range test of COFGEN2 starts at the value of COFGEN1.
  Read below = readFile(closedForm(0.2, 0.15));
  EXPECT_EQ(below.out.code, EXIT_STOPPED);
  EXPECT_NE(below.out.log.find("the variable COFGEN2"), std::string::npos) << below.out.log;
}

TEST(RDSOL, MissingFile) {
  TempDir dir;
  HYDPAR hyd;
  Arr<double, MAXRUN> fscale;
  Outcome o = runReader(dir, [&] { RDSOL("NONE    ", dir.folder(), 1, 0, 0, fscale, 1, LOG, 0, 0, hyd); });
  EXPECT_EQ(o.code, EXIT_STOPPED);
  EXPECT_EQ(o.log, "VADO can not find the input file: " + dir.folder() + "NONE.SOL\n");
  EXPECT_EQ(o.console, "The .SOL file was not found: VADO stopped !\n");
}
