#include "crop/irrig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "croptest.h"
#include "runcontrol/modules.h"
#include "runcontrol/precision.h"

using croptest::fixture;
using croptest::Outcome;
using croptest::replaced;

namespace {

using namespace vado;

// The closed-form soil of the column: theta_r 0.01, theta_s 0.42, alpha
// 0.02 /cm, n 1.5.
constexpr double THR = 0.01, THS = 0.42, ALPHA = 0.02, NVG = 1.5, MVG = 1.0 - 1.0 / NVG;

double theta(double h) {
  if (h >= -0.01) return THS;
  return THR + (THS - THR) / std::pow(1.0 + std::pow(ALPHA * -h, NVG), MVG);
}

double head(double th) {
  const double se = (th - THR) / (THS - THR);
  return -std::pow(std::pow(se, -1.0 / MVG) - 1.0, 1.0 / NVG) / ALPHA;
}

// The root zone of the tests: 30 cm over compartments of 4 cm, seven whole
// and half of the eighth; HLIM3 between -400 and -600, HLIM4 -8000.
constexpr double ROOTS = 30.0, H3 = -500.0, H4 = -8000.0;
double thetaFC() { return sp(theta(-100.0)); }
// Depths of the root zone at a uniform head, by hand.
double TAW() { return ROOTS * (thetaFC() - sp(theta(H4))); }
double RAW() { return ROOTS * (thetaFC() - sp(theta(H3))); }
// The uniform head at which the root zone lacks `def` cm to field capacity.
double headForDeficit(double def) { return head(theta(-100.0) - def / ROOTS); }

// A scheduling file with every key: the switches of `on` are 1 and followed
// by their rows; the tables of the switches that are 0 hold a row as well,
// which must be passed over.
std::string capText(const std::map<std::string, std::string>& on, const std::string& phormc = "0",
                    const std::string& dcrit = "-25.0") {
  std::string t =
      "**********************************************************************\n"
      "* Irrigation scheduling criteria\n"
      "**********************************************************************\n"
      "ISUAS = 1       ! surface\n"
      "CIRRS = 0.5     ! mg/cm3\n";
  for (const std::string key : {"TCS1", "TCS2", "TCS3", "TCS4", "TCS5", "DCS1", "DCS2"}) {
    const auto it = on.find(key);
    t += "*\n" + key + " = " + (it != on.end() ? "1" : "0") + "\n";
    if (key == "TCS5") t += "PHORMC = " + phormc + "\nDCRIT = " + dcrit + "\n";
    t += "*    DVS    value\n";
    t += it != on.end() ? it->second : std::string("     0.0    1.0\n");
    t += "* End of table\n";
  }
  return t;
}

// Run 1 in the full pass on a column of ten compartments of 4 cm of one
// closed-form layer, with a crop at position 1 rooting 30 cm deep, in its
// tenth day, inside its scheduling period; at field capacity.
struct Field {
  TempDir dir;
  std::unique_ptr<VadoState> s = croptest::state(dir);
  std::unique_ptr<IRRSTATE> st = std::make_unique<IRRSTATE>();

  Field() {
    PROFIL& p = s->profil;
    p.NUMLAY = 1;
    p.NUMNOD = 10;
    HYDPAR& hyd = s->hydpar;
    hyd.SWPHYS[1] = 1;
    hyd.COFGEN(1, 1) = THR;
    hyd.COFGEN(2, 1) = THS;
    hyd.COFGEN(4, 1) = ALPHA;
    hyd.COFGEN(6, 1) = NVG;
    hyd.COFGEN(7, 1) = MVG;
    for (int i = 1; i <= p.NUMNOD; ++i) {
      p.DZ[i] = 4.0;
      s->nodes.LAYER[i] = 1;
      s->nodes.THETAR[i] = THR;
      s->nodes.THETAS[i] = THS;
      s->nodes.ALFAMG[i] = ALPHA;
      s->nodes.Z[i] = -4.0 * i + 2.0;
      s->nodes.DISNOD[i] = i == 1 ? 2.0 : 4.0;
    }
    heads(-100.0);
    CROPSOIL& c = s->cropsoil;
    c.RDNEG = -ROOTS;
    c.HLIM3H = -400.0;
    c.HLIM3L = -600.0;
    c.HLIM4 = H4;
    c.DVS = 0.5;
    c.TRAREL = 1.0;
    s->cropcal.DAYCRP = 10;
    s->cropcal.SCHEDSTAT = 2;
    s->runset.FMAY = 1;
    s->clock.BYEAR = 2001;
  }

  void heads(double h) {
    for (int i = 1; i <= s->profil.NUMNOD; ++i) s->nodes.H[i] = h;
  }
  void scheduling(const std::string& text, int icrop = 1) {
    dir.write("SCHED" + std::to_string(icrop) + ".CAP", text);
    s->cropcal.CAPFIL(icrop, 1) = "SCHED" + std::to_string(icrop) + "  ";
  }
  void fixed(const std::string& text) {
    dir.write("FIXED.IRG", text);
    s->runset.SUBRUNS[1].IRGFIL = "FIXED   ";
  }
  void task(int t) { IRRIG(t, *s, *st); }
  // Task 3 of one day, then the next day.
  double day() {
    task(TASKDAY);
    const double gird = s->irrday.GIRD;
    ++s->clock.DAYNR;
    ++s->cropcal.DAYCRP;
    return gird;
  }
  Outcome run(const std::function<void()>& body) { return croptest::run(dir, body); }
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

const std::vector<std::string> SCHEADER = {"*OUTNAM   DATE       ID DEPTH*", "*         dd/mm/yyyy    mm   *",
                                           "*<======><=============><====>"};

// Every criterion: always due, with a fixed depth of 10 mm.
const std::map<std::string, std::string> ALWAYS = {{"TCS4", "     0.0  -1000.0\n"},
                                                   {"DCS2", "     0.0     10.0\n"}};

}  // namespace

// The records carry no year: those with a month before FMAY belong to the
// year after the base year. Each applies its depth (cm), kind and
// concentration on its own day only; nothing after the closing comment line
// is read.
TEST(FixedIrrigation, RecordsFallOnTheirDatesByTheFirstMonthOfTheYear) {
  struct Case {
    int FMAY;
    int year, daynr;
    double GIRD;
    int ISUAS;
    double CIRR;
  };
  // 15 March is day 74 of 1999 and day 75 of 2000; 20, 21, 22 April 1999 are days 110 .. 112.
  const Case cases[] = {
      {4, 2000, 75, 2.0, 1, 0.0}, {4, 1999, 74, 0.0, 0, 0.0}, {1, 1999, 74, 2.0, 1, 0.0},
      {1, 2000, 75, 0.0, 0, 0.0}, {4, 1999, 110, 0.0, 0, 0.2}, {4, 1999, 111, 0.5, 0, 0.1},
      {4, 1999, 112, 0.0, 0, 0.0}, {4, 2000, 111, 0.0, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.FMAY) + ": day " + std::to_string(c.daynr) + " of " + std::to_string(c.year));
    Field f;
    f.fixed(fixture("fixed.irg"));
    f.s->runset.FMAY = c.FMAY;
    f.s->clock.BYEAR = 1999;
    f.s->clock.IYEAR = c.year;
    f.s->clock.DAYNR = c.daynr;
    const Outcome o = f.run([&] {
      f.task(TASKINIT);
      f.task(TASKDAY);
    });
    ASSERT_EQ(o.code, 0) << o.console << o.log;
    EXPECT_EQ(f.s->irrday.FLFIXIRG, 1);
    EXPECT_EQ(f.st->fix.NIRG, 3);
    EXPECT_DOUBLE_EQ(f.s->irrday.GIRD, c.GIRD);
    EXPECT_EQ(f.s->irrday.ISUAS, c.ISUAS);
    EXPECT_DOUBLE_EQ(f.s->irrday.CIRR, c.CIRR);
  }
}

// Blank names switch both sources off; a run without a fixed file forgets
// the irrigations of the run before.
TEST(FixedIrrigation, BlankNamesMeanNoFile) {
  Field f;
  f.fixed(fixture("fixed.irg"));
  f.s->cropcal.SCHEDSTAT = 1;
  const Outcome o = f.run([&] {
    f.task(TASKINIT);
    f.task(TASKRATE);
    f.s->runset.SUBRUNS[1].IRGFIL = "        ";
    f.task(TASKINIT);
  });
  ASSERT_EQ(o.code, 0) << o.console << o.log;
  EXPECT_EQ(f.s->irrday.FLFIXIRG, 0);
  EXPECT_EQ(f.st->fix.NIRG, 0);
  EXPECT_EQ(f.s->irrday.FLSCHED, 0);
}

// The readers' refusals: missing files, a list or table too long, a bad
// date, keys out of order, missing or out of range, and rows that cannot be
// read (the run time's own error, exit code 2).
TEST(IrrigationFiles, Refusals) {
  std::string many = "* more fixed irrigations than a year has days\n";
  for (int k = 0; k < 367; ++k) many += " 1 1 1.0 0.0 0\n";
  many += "* end\n";
  const std::string cap = capText({{"TCS5", "  0.0 300.0\n"}, {"DCS2", "  0.0 20.0\n"}});
  const std::string missing;
  struct Case {
    const char* name;
    bool fixedFile;    // the .IRG file of task 1, else the .CAP file of task 2
    std::string text;  // empty: no file
    int code;
    std::string console, log;
  };
  const Case cases[] = {
      {"missing .IRG", true, missing, 1, "The .IRG file was not found: VADO stopped !",
       "VADO can not find the input file\n"},
      {"367 records", true, many, 1, "Check log file",
       " Fatal error in file: FIXED.IRG   , the list holds more than 366 irrigations\n"},
      {"month 13", true, "* list\n 15 13 20.0 0.0 1\n* end\n", 1, "Check log file", "the date with day"},
      {"day 0", true, "* list\n 0 3 20.0 0.0 1\n* end\n", 1, "Check log file", "the date with day"},
      {"a word for a depth", true, "* list\n 15 3 twenty 0.0 1\n* end\n", 2, "FIXED.IRG", ""},
      {"no comment line after the list", true, "* list\n 15 3 20.0 0.0 1\n", 2, "FIXED.IRG", ""},
      {"no record", true, "* list\n* end\n", 2, "FIXED.IRG", ""},
      {"missing .CAP", false, missing, 1, "The .CAP file was not found: VADO stopped !",
       "VADO can not find the input file\n"},
      {"ISUAS 2", false, replaced(cap, "ISUAS = 1", "ISUAS = 2"), 1, "Check log file", "ISUAS ="},
      {"CIRRS 101", false, replaced(cap, "CIRRS = 0.5", "CIRRS = 101"), 1, "Check log file", "CIRRS ="},
      {"DCRIT 25", false, replaced(cap, "DCRIT = -25.0", "DCRIT = 25"), 1, "Check log file", "DCRIT ="},
      {"PHORMC 2", false, replaced(cap, "PHORMC = 0", "PHORMC = 2"), 1, "Check log file", "PHORMC ="},
      {"DCS1 3", false, replaced(cap, "DCS1 = 0", "DCS1 = 3"), 1, "Check log file", "DCS1 ="},
      {"CIRRS first", false, replaced(cap, "ISUAS = 1       ! surface\n", ""), 1, "Reading error - SKPLBL",
       "cannot read parameter: ISUAS"},
      {"TCS1 not third", false, replaced(cap, "*\nTCS1 = 0", "*\nEXTRA = 0\nTCS1 = 0"), 1,
       "Reading error - SKPLBL", "cannot read parameter: TCS1"},
      {"no TCS3", false, replaced(cap, "TCS3 = 0", "TCS9 = 0"), 1, "", "Label: TCS3 not found in file"},
      {"eight rows", false, replaced(cap, "  0.0 20.0\n", "0 1\n1 1\n2 1\n3 1\n4 1\n5 1\n6 1\n7 1\n"), 1,
       "Check log file", " Fatal error in file: SCHED1.CAP  , the table of DCS2 holds more than 7 rows\n"},
      {"a switch on without rows", false,
       replaced(cap, "TCS2 = 0\n*    DVS    value\n     0.0    1.0\n", "TCS2 = 1\n"), 2, "SCHED1.CAP", ""},
      {"a row of one value", false, replaced(cap, "  0.0 300.0\n", "  0.0\n"), 2, "SCHED1.CAP", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Field f;
    if (c.fixedFile) {
      f.fixed(c.text);
    } else {
      f.scheduling(c.text);
    }
    const std::string name = c.fixedFile ? "FIXED.IRG" : "SCHED1.CAP";
    if (c.text.empty()) std::filesystem::remove(f.dir.path() / name);
    const Outcome o = f.run([&] { f.task(c.fixedFile ? TASKINIT : TASKRATE); });
    EXPECT_EQ(o.code, c.code) << o.console << o.log;
    EXPECT_NE(o.console.find(c.console), std::string::npos) << o.console;
    EXPECT_NE(o.log.find(c.log), std::string::npos) << o.log;
    if (c.text.empty()) {
      EXPECT_NE(o.log.find(f.dir.file(name) + "\n"), std::string::npos) << o.log;
    }
  }
}

// Root depth 30 cm over compartments of 4 cm: 1 to 7 count whole, 8 (28 to
// 32 cm) half. Each compartment's weight shows as the deficit it adds when
// it alone is dry.
TEST(ScheduledIrrigation, RootZoneCountsTheCompartmentsAboveTheRootDepth) {
  struct Case {
    double RDNEG;
    std::vector<double> share;  // of compartments 1 .. 10
  };
  const Case cases[] = {
      {-30.0, {1, 1, 1, 1, 1, 1, 1, 0.5, 0, 0}},
      {-28.0, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0}},
      {-2.0, {0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // Roots below the 40 cm of the column take each compartment once.
      {-55.0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  const double dry = sp(theta(-100.0)) - sp(theta(-1000.0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.RDNEG);
    Field f;
    f.s->cropsoil.RDNEG = c.RDNEG;
    double sum = 0;
    for (int j = 1; j <= 10; ++j) {
      f.heads(-100.0);
      f.s->nodes.H[j] = -1000.0;
      const ROOTZONE rz = ROOTWATER(*f.s);
      EXPECT_NEAR(rz.DEF, c.share[j - 1] * 4.0 * dry, 1e-12) << "compartment " << j;
      sum += c.share[j - 1] * 4.0;
    }
    // At a uniform head each quantity is the zone's depth times a
    // difference of water contents.
    f.heads(-2000.0);
    const ROOTZONE rz = ROOTWATER(*f.s);
    const double fc = sp(theta(-100.0)), w4 = sp(theta(H4));
    EXPECT_NEAR(rz.TAW, sum * (fc - w4), 1e-12);
    EXPECT_NEAR(rz.RAW, sum * (fc - sp(theta(H3))), 1e-12);
    EXPECT_NEAR(rz.AW, sum * (sp(theta(-2000.0)) - w4), 1e-12);
    EXPECT_NEAR(rz.DEF, sum * (fc - sp(theta(-2000.0))), 1e-12);
  }
}

// Each timing criterion on both sides of its threshold, worked by hand from
// the closed form: the depletion TAW - AW is the deficit to field capacity.
TEST(ScheduledIrrigation, EachCriterionTriggersAtItsThreshold) {
  struct Case {
    const char* name;
    std::string key, rows;
    double deficit;                 // of the uniform heads, cm
    double H7 = 0;                  // when not 0: the head of compartment 7 (24 to 28 cm) ...
    double others = -50.0;          // ... and of the others
    std::string phormc = "0", dcrit = "-25.0";
    double TRAREL = 1.0;
    int DAYCRP = 10;
    bool due;
  };
  const std::string tcs5theta = "0.0 " + std::to_string(theta(-300.0)) + "\n";
  const Case cases[] = {
      {"TCS1 stressed", "TCS1", "0.0 0.8\n", 1.0, 0, 0, "0", "-25.0", 0.7, 10, true},
      {"TCS1 less stressed", "TCS1", "0.0 0.8\n", 1.0, 0, 0, "0", "-25.0", 0.9, 10, false},
      {"TCS1 first crop day", "TCS1", "0.0 0.8\n", 1.0, 0, 0, "0", "-25.0", 0.7, 1, false},
      {"TCS1 at field capacity", "TCS1", "0.0 0.8\n", 0.0, 0, 0, "0", "-25.0", 0.7, 10, false},
      {"TCS2 past half of RAW", "TCS2", "0.0 0.5\n", 0.55 * RAW(), 0, 0, "0", "-25.0", 1.0, 10, true},
      {"TCS2 before half of RAW", "TCS2", "0.0 0.5\n", 0.45 * RAW(), 0, 0, "0", "-25.0", 1.0, 10, false},
      {"TCS2 beyond TAW", "TCS2", "0.0 5.0\n", 0.9 * TAW(), 0, 0, "0", "-25.0", 1.0, 10, false},
      {"TCS3 past half of TAW", "TCS3", "0.0 0.5\n", 0.55 * TAW(), 0, 0, "0", "-25.0", 1.0, 10, true},
      {"TCS3 before half of TAW", "TCS3", "0.0 0.5\n", 0.45 * TAW(), 0, 0, "0", "-25.0", 1.0, 10, false},
      {"TCS4 past 20 mm", "TCS4", "0.0 20.0\n", 2.05, 0, 0, "0", "-25.0", 1.0, 10, true},
      {"TCS4 before 20 mm", "TCS4", "0.0 20.0\n", 1.95, 0, 0, "0", "-25.0", 1.0, 10, false},
      {"TCS5 head below", "TCS5", "0.0 300.0\n", 0, -310.0, -50.0, "0", "-25.0", 1.0, 10, true},
      {"TCS5 negative value", "TCS5", "0.0 -300.0\n", 0, -310.0, -50.0, "0", "-25.0", 1.0, 10, true},
      {"TCS5 head above", "TCS5", "0.0 300.0\n", 0, -290.0, -5000.0, "0", "-25.0", 1.0, 10, false},
      {"TCS5 at 24 cm", "TCS5", "0.0 300.0\n", 0, -310.0, -50.0, "0", "-24.0", 1.0, 10, false},
      {"TCS5 water content below", "TCS5", tcs5theta, 0, -310.0, -50.0, "1", "-25.0", 1.0, 10, true},
      {"TCS5 water content above", "TCS5", tcs5theta, 0, -290.0, -50.0, "1", "-25.0", 1.0, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Field f;
    f.scheduling(capText({{c.key, c.rows}, {"DCS2", "0.0 10.0\n"}}, c.phormc, c.dcrit));
    if (c.H7 != 0) {
      f.heads(c.others);
      f.s->nodes.H[7] = c.H7;
    } else {
      f.heads(c.deficit > 0 ? headForDeficit(c.deficit) : -100.0);
    }
    f.s->cropsoil.TRAREL = c.TRAREL;
    f.s->cropcal.DAYCRP = c.DAYCRP;
    const Outcome o = f.run([&] {
      f.task(TASKRATE);
      f.st->COUNTER = 3;  // the next counted day may irrigate
      f.task(TASKDAY);
    });
    ASSERT_EQ(o.code, 0) << o.console << o.log;
    if (c.H7 == 0 && c.deficit > 0) {
      EXPECT_NEAR(ROOTWATER(*f.s).DEF, c.deficit, 1e-5);
    }
    EXPECT_DOUBLE_EQ(f.s->irrday.GIRD, c.due ? 1.0 : 0.0);
    EXPECT_EQ(f.dir.exists("RESULT.SC1"), c.due);
  }
}

// The depth: back to field capacity plus the table's amount, never
// negative; the fixed depth wins when both are on; neither gives 0, which is
// still a scheduled irrigation with its record.
TEST(ScheduledIrrigation, DepthByDeficitOrFixedAmount) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> depth;
    double deficit;
    double GIRD;
    std::string mm;  // the record's depth field
  };
  const Case cases[] = {
      {"DCS1 less 5 mm", {{"DCS1", "0.0 -5.0\n"}}, 2.05, 2.05 - 0.5, "    15"},
      {"DCS1 less 5 mm, little deficit", {{"DCS1", "0.0 -5.0\n"}}, 0.3, 0.0, "     0"},
      {"DCS1 plus 5 mm at field capacity", {{"DCS1", "0.0 5.0\n"}}, 0.0, 0.5, "     5"},
      {"DCS1 and DCS2", {{"DCS1", "0.0 -5.0\n"}, {"DCS2", "0.0 25.0\n"}}, 2.05, 2.5, "    25"},
      {"neither", {}, 2.05, 0.0, "     0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Field f;
    std::map<std::string, std::string> on = c.depth;
    on["TCS4"] = "0.0 -1000.0\n";
    f.scheduling(capText(on));
    f.heads(c.deficit > 0 ? headForDeficit(c.deficit) : -100.0);
    const Outcome o = f.run([&] {
      f.task(TASKRATE);
      f.st->COUNTER = 3;
      f.task(TASKDAY);
    });
    ASSERT_EQ(o.code, 0) << o.console << o.log;
    EXPECT_NEAR(f.s->irrday.GIRD, c.GIRD, 1e-5);
    EXPECT_EQ(f.st->COUNTER, 0);
    const std::vector<std::string> sc = linesOf(f.dir.read("RESULT.SC1"));
    ASSERT_EQ(sc.size(), 4u);
    EXPECT_EQ(sc[3], "RESULT   10/04/2001  10" + c.mm);
  }
}

// The value of a table is that of its last row whose stage is not above DVS,
// the first row's below it; a later crop uses only the rows of its own file.
TEST(ScheduledIrrigation, TablesFollowTheDevelopmentStage) {
  struct Case {
    int crop;
    double DVS;
    bool due;  // depletion 0.7 of TAW against the table's fraction
  };
  const Case cases[] = {{1, -0.1, true}, {1, 0.99, true}, {1, 1.0, false}, {1, 3.0, false},
                        {2, 0.0, true},  {2, 3.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.crop) + " at " + std::to_string(c.DVS));
    Field f;
    f.scheduling(capText({{"TCS3", "0.0 0.5\n1.0 0.9\n"}, {"DCS2", "0.0 10.0\n"}}), 1);
    f.scheduling(capText({{"TCS3", "0.0 0.6\n"}, {"DCS2", "0.0 10.0\n"}}), 2);
    f.heads(headForDeficit(0.7 * TAW()));
    f.s->cropsoil.DVS = c.DVS;
    const Outcome o = f.run([&] {
      f.task(TASKRATE);
      if (c.crop == 2) {
        f.s->cropcal.ICROP = 2;
        f.task(TASKRATE);
      }
      f.st->COUNTER = 3;
      f.task(TASKDAY);
    });
    ASSERT_EQ(o.code, 0) << o.console << o.log;
    EXPECT_EQ(f.st->sched.TAB[TCS3].N, c.crop == 1 ? 2 : 1);
    EXPECT_DOUBLE_EQ(f.s->irrday.GIRD, c.due ? 1.0 : 0.0);
  }
}

// Scheduled irrigations come at least four counted days apart, the first on
// the third task 3 call after the crop's start; the days before the
// scheduling period count too. Each writes a record to the crop's file,
// which the end of the crop closes.
TEST(ScheduledIrrigation, FourCountedDaysApartWithTheirRecords) {
  Field f;
  f.scheduling(capText(ALWAYS));
  std::vector<double> gird;
  std::string closed;
  const Outcome o = f.run([&] {
    f.task(TASKRATE);
    f.s->cropcal.SCHEDSTAT = 1;
    gird.push_back(f.day());
    f.s->cropcal.SCHEDSTAT = 2;
    for (int d = 2; d <= 12; ++d) {
      gird.push_back(f.day());
      if (gird.back() > 0) {
        EXPECT_DOUBLE_EQ(f.s->irrday.CIRR, 0.5);
        EXPECT_EQ(f.s->irrday.ISUAS, 1);
      }
    }
    f.task(TASKCLOSE);
    closed = f.dir.read("RESULT.SC1");
  });
  ASSERT_EQ(o.code, 0) << o.console << o.log;
  EXPECT_EQ(gird, (std::vector<double>{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}));
  // Calls 3, 7 and 11 fall on 12, 16 and 20 April 2001, crop days 12, 16, 20.
  std::vector<std::string> expected = SCHEADER;
  expected.push_back("RESULT   12/04/2001  12    10");
  expected.push_back("RESULT   16/04/2001  16    10");
  expected.push_back("RESULT   20/04/2001  20    10");
  EXPECT_EQ(linesOf(closed), expected);
}

// A fixed irrigation of 0 mm leaves the day to scheduling; one of 5 mm takes
// the day and is not counted.
TEST(ScheduledIrrigation, AFixedIrrigationTakesTheDayUncounted) {
  Field f;
  f.fixed("* 10 and 11 April\n 10 4 5.0 0.1 0\n 11 4 0.0 0.2 0\n* end\n");
  f.scheduling(capText(ALWAYS));
  std::vector<double> gird, cirr;
  const Outcome o = f.run([&] {
    f.task(TASKINIT);
    f.task(TASKRATE);
    for (int d = 1; d <= 4; ++d) {
      gird.push_back(f.day());
      cirr.push_back(f.s->irrday.CIRR);
    }
  });
  ASSERT_EQ(o.code, 0) << o.console << o.log;
  EXPECT_EQ(gird, (std::vector<double>{0.5, 0, 0, 1}));
  EXPECT_EQ(cirr, (std::vector<double>{0.1, 0.5, 0.5, 0.5}));
}

// A crop without a scheduling file is not scheduled, even inside its
// scheduling period and with the criteria of the crop before still held.
TEST(ScheduledIrrigation, ACropWithoutSchedulingFileIsNotScheduled) {
  Field f;
  f.fixed("* far away\n 1 1 5.0 0.0 0\n* end\n");
  f.scheduling(capText(ALWAYS));
  std::vector<double> gird;
  const Outcome o = f.run([&] {
    f.task(TASKINIT);
    f.task(TASKRATE);
    for (int d = 1; d <= 3; ++d) gird.push_back(f.day());
    f.task(TASKCLOSE);
    f.s->cropcal.ICROP = 2;
    f.task(TASKRATE);
    for (int d = 1; d <= 8; ++d) gird.push_back(f.day());
  });
  ASSERT_EQ(o.code, 0) << o.console << o.log;
  EXPECT_EQ(f.s->irrday.FLFIXIRG, 1);
  EXPECT_EQ(f.s->irrday.FLSCHED, 0);
  EXPECT_EQ(gird, (std::vector<double>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(f.dir.exists("RESULT.SC2"));
}

// Scheduling that goes on after the crop's end (the period starting on bare
// soil) writes on in the file that the end closed: the crop's records stay,
// under one header.
TEST(ScheduledIrrigation, AfterTheCropsEndItsFileGoesOn) {
  Field f;
  f.scheduling(capText(ALWAYS));
  const Outcome o = f.run([&] {
    f.task(TASKINIT);
    f.task(TASKRATE);
    for (int d = 1; d <= 3; ++d) f.day();  // 12 April
    f.task(TASKCLOSE);
    // Bare soil: no crop day counts.
    for (int d = 1; d <= 4; ++d) {  // 16 April
      f.s->cropcal.DAYCRP = 0;
      f.day();
    }
  });
  ASSERT_EQ(o.code, 0) << o.console << o.log;
  std::vector<std::string> expected = SCHEADER;
  expected.push_back("RESULT   12/04/2001  12    10");
  expected.push_back("RESULT   16/04/2001   0    10");
  EXPECT_EQ(linesOf(f.dir.read("RESULT.SC1")), expected);
}

// Each crop position writes its own file. A crop that matured gets no end
// task: its file is closed when the next crop starts, so that a later run
// with the same output name replaces it whole.
TEST(ScheduledIrrigation, ACropsFileIsClosedByItsEndOrByTheNextCrop) {
  Field f;
  f.scheduling(capText(ALWAYS), 1);
  f.scheduling(capText(ALWAYS), 2);
  std::string first;
  const Outcome o = f.run([&] {
    f.task(TASKRATE);
    for (int d = 1; d <= 3; ++d) f.day();  // 12 April
    f.s->cropcal.ICROP = 2;
    f.s->cropcal.DAYCRP = 1;
    f.task(TASKRATE);
    first = f.dir.read("RESULT.SC1");
    for (int d = 1; d <= 3; ++d) f.day();  // 15 April
    f.task(TASKCLOSE);
    // The next run, under the same output name.
    f.s->clock.DAYNR = 200;
    f.s->cropcal.ICROP = 1;
    f.s->cropcal.DAYCRP = 1;
    f.task(TASKINIT);
    f.task(TASKRATE);
    for (int d = 1; d <= 3; ++d) f.day();  // 21 July
  });
  ASSERT_EQ(o.code, 0) << o.console << o.log;
  std::vector<std::string> one = SCHEADER, two = SCHEADER, again = SCHEADER;
  one.push_back("RESULT   12/04/2001  12    10");
  two.push_back("RESULT   15/04/2001   3    10");
  again.push_back("RESULT   21/07/2001   3    10");
  EXPECT_EQ(linesOf(first), one);
  EXPECT_EQ(linesOf(f.dir.read("RESULT.SC2")), two);
  EXPECT_EQ(linesOf(f.dir.read("RESULT.SC1")), again);
}
