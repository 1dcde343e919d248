#include "crop/grass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "crop/astro.h"
#include "croptest.h"
#include "season.h"

using namespace vado;
using croptest::fixture;
using croptest::replaced;
using croptest::Weather;

namespace {

constexpr double sp(double x) { return static_cast<double>(static_cast<float>(x)); }

// A grass sward of crop position 1 at De Bilt, sown on 1 May 2001, in a
// folder of its own that holds `crp` as CROP.CRP.
struct Sward {
  TempDir dir;
  std::unique_ptr<VadoState> s;
  std::unique_ptr<GRASSSTATE> st = std::make_unique<GRASSSTATE>();
  croptest::Outcome outcome{};

  explicit Sward(const std::string& crp) : s(croptest::state(dir)) {
    dir.write("CROP.CRP", crp);
    s->runset.LAT = 52.1;
    s->clock.DAYNR = 121;
    for (int k = 1; k <= 3; ++k) s->cropcal.CROPTYPE[1][k] = 3;
  }
  croptest::Model model() {
    return [this](int task) { GRASS(task, *s, *st); };
  }
  Sward& run(const std::vector<Weather>& days, const std::function<void()>& afterDay = {}) {
    outcome = croptest::run(dir, [&] { croptest::season(*s, model(), days, afterDay); });
    return *this;
  }
};

// The potential gross assimilation (kg CH2O/ha/d) of the saturated sward of
// meadow.crp (LAI 2, AMAX 50) on day `daynr`.
double saturatedGross(int daynr) {
  double DAYLEN, PHOTODAYLEN, SINPROD, COSPROD;
  ASTRO(daynr, 52.1, DAYLEN, PHOTODAYLEN, SINPROD, COSPROD);
  const double k = (2 + sp(1.6)) / sp(3.6);
  return DAYLEN * 2.0 * 50.0 * k * k * 30.0 / 44.0;
}

// Days on which the sward does not assimilate (the reduction factor of AMAX
// is 0 at 40 C): it neither grows nor, at 20 C mean, ages much.
std::vector<Weather> withoutAssimilation(int n) {
  std::vector<Weather> days(static_cast<std::size_t>(n));
  for (Weather& w : days) w.TAVD = 40;
  return days;
}

}  // namespace

TEST(Grass, StartFromTheFile) {
  Sward a(fixture("grass.crp"));
  a.s->cropsoil.DVS = 0.7;  // grass has no development stage
  a.s->cropcal.CROPEND = 5;
  a.outcome = croptest::run(a.dir, [&] { GRASS(TASKINIT, *a.s, *a.st); });
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  const GRASSSTATE& st = *a.st;
  const CROPSOIL& cs = a.s->cropsoil;
  // 1000 kg/ha: 30 % roots, 40 % of the rest stems; the leaves are those of
  // the leaf area LAIEM (0.63) at the specific leaf area of crop day 1.
  EXPECT_DOUBLE_EQ(st.ROOTWT, 300.0);
  EXPECT_DOUBLE_EQ(st.STEMWT, 280.0);
  EXPECT_DOUBLE_EQ(st.LEAFWT, 0.63 / 0.0015);
  EXPECT_DOUBLE_EQ(st.SHOOTDM, 280.0 + 0.63 / 0.0015);
  EXPECT_DOUBLE_EQ(cs.LAI, 0.63 + 0.0004 * 280.0);
  EXPECT_EQ(st.leaves.NCLASS, 1);
  EXPECT_EQ(st.HARVSUM, 0.0);
  EXPECT_EQ(st.REGROWDAY, 0);
  EXPECT_EQ(cs.RD, 10.0);
  EXPECT_EQ(cs.RDCLIM, 40.0);
  EXPECT_EQ(cs.CF, 1.0);
  EXPECT_EQ(cs.SWCF, 1);
  EXPECT_EQ(cs.DVS, 0.7);
  EXPECT_EQ(cs.KDIF, 0.6);
  EXPECT_EQ(cs.HLIM3H, -200.0);
  EXPECT_EQ(cs.ECMAX, 10.0);
  EXPECT_EQ(cs.NRDCTB, 4);
  EXPECT_EQ(a.s->cropcal.CROPEND, 0);
}

TEST(Grass, MownSwardInThePotentialAndTheFullPass) {
  // Leaf area 2 that new leaves do not change, every leaf at AMAX, no
  // respiration or death, conversion without loss; a fifth of the dry
  // matter to the roots, the rest half to leaves, half to stems. Shoots of
  // 1400 kg/ha grow by 4/5 of the day's assimilation. The potential pass is
  // mown on day 5 (a cut of 2605: delay 3, growth again from day 9) and day
  // 12 (2476: delay 2); the full pass, at half the transpiration, on day 8
  // (2222: delay 2, growth from day 11). The sward is ended on 16 May.
  Sward a(fixture("meadow.crp"));
  a.s->cropcal.ENDCROP(1, 1) = {136, 2001};
  std::vector<Weather> days(20);
  for (int d = 7; d <= 12; ++d) days[d - 1].FLOUTPUT = 1;
  // No transpiration on the full pass's delay days: the sums go on, the
  // ratio of the last day of growth stays.
  days[8].TRA = days[9].TRA = 0;
  std::vector<double> trarel, potRoot;
  a.outcome = croptest::run(a.dir, [&] {
    croptest::bothPasses(*a.s, a.model(), days, 121, 1, [&] {
      trarel.push_back(a.s->cropsoil.TRAREL);
      if (a.s->clock.IPASS == 1) potRoot.push_back(a.st->ROOTWT);
    });
  });
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  ASSERT_EQ(trarel.size(), 32u);
  EXPECT_EQ(trarel[16 + 8], 0.5);
  EXPECT_EQ(trarel[16 + 9], 0.5);
  EXPECT_EQ(a.s->cropcal.CROPEND, 2);

  // Potential roots: a fifth of each day's assimilation, none on the days of
  // a mowing (5, 12) and of the regrowth delays (6 to 8, 13 and 14).
  double roots = 200;
  for (int d = 1; d <= 16; ++d) {
    if (d < 5 || (d > 8 && d < 12) || d > 14) roots += 0.2 * saturatedGross(120 + d);
    EXPECT_NEAR(potRoot[d - 1], roots, 1e-9) << d;
  }

  // The full pass's file on the output days and the last day. The roots
  // reach the sward's 40 cm on the full pass's mowing day and stay there
  // through its delay.
  EXPECT_EQ(a.dir.read("RESULT.CR1"),
            "*DATE       DAY ID LAI  RD  CRT0 PSTDM STDM  PHADM HADM *\n"
            "*dd/mm/yyyy  nr         cm       kg/ha kg/ha kg/ha kg/ha*\n"
            "*<============><==><===><==><===><====><====><====><====>\n"
            "  7/05/2001 127   7 2.00  40 0.50  2000  4222  2605     0\n"
            "  8/05/2001 128   8 2.00  40 0.50  2000  2000  2605  2222\n"
            "  9/05/2001 129   9 2.00  40 0.44  2822  2000  2605  2222\n"
            " 10/05/2001 130  10 2.00  40 0.40  3647  2000  2605  2222\n"
            " 11/05/2001 131  11 2.00  40 0.41  4476  2414  2605  2222\n"
            " 12/05/2001 132  12 2.00  40 0.42  2000  2830  5081  2222\n"
            " 16/05/2001 136  16 2.00  40 0.44  3683  4507  5081  2222\n");
  EXPECT_EQ(a.st->out.open, 0);
  EXPECT_NEAR(a.s->cropsoil.RD, 40.0, 1e-12);
}

// Stems die by water stress at PERDL times the shortfall of transpiration;
// more transpiration than the potential is no stress and revives none.
TEST(Grass, StemsDieByWaterStressButNeverLessThanNone) {
  Sward a(replaced(fixture("meadow.crp"), "  PERDL =   0.000", "  PERDL =   0.100"));
  std::vector<Weather> days = withoutAssimilation(3);
  days[0].TRA = 0.2;  // half the potential
  days[1].TRA = 0.8;  // twice the potential
  days[2].TRA = 0.4;
  std::vector<double> dead, stems;
  a.run(days, [&] {
    dead.push_back(a.st->DEADSTEMWT);
    stems.push_back(a.st->STEMWT);
  });
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  // 400 kg/ha of stems: 1000 kg/ha less a fifth of roots, half of the rest.
  const double died = 400 * 0.5 * 0.1;
  EXPECT_EQ(dead, (std::vector<double>{died, died, died}));
  EXPECT_EQ(stems, (std::vector<double>{400 - died, 400 - died, 400 - died}));
}

TEST(Grass, ASwardThatRespiresAgesAndDies) {
  // The saturated sward of meadow.crp with maintenance respiration (RMR
  // 0.015, RML 0.03, RMS 0.02, reduced to 0.8 for senescence, halved at
  // 15 C by a Q10 of 2), stems dying of age at 2 %/d, and leaves that live
  // one day of ageing at 35 C: at 15 C they age by 12/32 a day, so the first
  // leaves die on crop day 4. New leaves add no leaf area (RGRLAI 0), so the
  // leaf area stays 2 as long as the first leaves live. The shoots pass
  // 4200 kg/ha on day 4; the sward mown on day 5 starts anew from LAIEM
  // without the dead leaves and stems of before.
  std::string crp = fixture("meadow.crp");
  crp = replaced(crp, "  RML    =  0.0000", "  RML    =  0.0300");
  crp = replaced(crp, "  RMR    =  0.0000", "  RMR    =  0.0150");
  crp = replaced(crp, "  RMS    =  0.0000", "  RMS    =  0.0200");
  crp = replaced(crp, "  RFSETB =\n            1.00   1.00\n           366.00   1.00\n",
                 "  RFSETB =\n            1.00   0.80\n           366.00   0.80\n");
  crp = replaced(crp, "  RDRSTB =\n            1.00 0.0000\n           366.00 0.0000\n",
                 "  RDRSTB =\n            1.00 0.0200\n           366.00 0.0200\n");
  crp = replaced(crp, "  SPAN   =  366.00", "  SPAN   =    1.00");
  Sward a(crp);
  a.s->clock.IPASS = 1;
  struct Day {
    double root, leaf, stem, deadLeaf, deadStem, shoots, harvest;
  };
  std::vector<Day> got;
  auto record = [&] {
    const GRASSSTATE& st = *a.st;
    got.push_back({st.ROOTWT, st.LEAFWT, st.STEMWT, st.DEADLEAFWT, st.DEADSTEMWT, st.SHOOTDM, st.HARVSUM});
  };
  std::vector<Weather> days(6);
  for (Weather& w : days) w.TAV = 15;
  a.run(days, record);
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  ASSERT_EQ(got.size(), 6u);

  Day x{200, 1000, 400, 0, 0, 1400, 0};
  for (int d = 1; d <= 4; ++d) {
    SCOPED_TRACE(d);
    const double respiration = (0.015 * x.root + 0.03 * x.leaf + 0.02 * x.stem) * 0.8 * 0.5;
    const double growth = saturatedGross(120 + d) - respiration;
    const double aged = d == 4 ? 1000 : 0;
    const double stemDeath = 0.02 * x.stem;
    x.root += 0.2 * growth;
    x.leaf += 0.4 * growth - aged;
    x.stem += 0.4 * growth - stemDeath;
    x.deadLeaf += aged;
    x.deadStem += stemDeath;
    x.shoots = x.leaf + x.deadLeaf + x.stem + x.deadStem;
    const Day& g = got[d - 1];
    EXPECT_NEAR(g.root, x.root, 1e-9);
    EXPECT_NEAR(g.leaf, x.leaf, 1e-9);
    EXPECT_NEAR(g.stem, x.stem, 1e-9);
    EXPECT_NEAR(g.deadLeaf, x.deadLeaf, 1e-9);
    EXPECT_NEAR(g.deadStem, x.deadStem, 1e-9);
    EXPECT_NEAR(g.shoots, x.shoots, 1e-9);
    EXPECT_EQ(g.harvest, 0);
  }
  ASSERT_LT(got[2].shoots, 4200);
  ASSERT_GT(got[3].shoots, 4200);
  // The mowing day and the first day of the delay: 1000 kg/ha of leaves and
  // as many stems, nothing dead, the roots kept.
  for (int d = 5; d <= 6; ++d) {
    SCOPED_TRACE(d);
    const Day& g = got[d - 1];
    EXPECT_NEAR(g.leaf, 1000, 1e-9);
    EXPECT_NEAR(g.stem, 1000, 1e-9);
    EXPECT_EQ(g.deadLeaf, 0);
    EXPECT_EQ(g.deadStem, 0);
    EXPECT_NEAR(g.shoots, 2000, 1e-9);
    EXPECT_NEAR(g.harvest, x.shoots - 2000, 1e-9);
    EXPECT_NEAR(g.root, x.root, 1e-9);
  }

  // A sward started again leaves the dead stems of the one before: two days
  // without assimilation let 2 % of the stems die each day, the next start
  // has none dead. Shoots hold the dead stems, so they stay at 1400 kg/ha.
  got.clear();
  a.run(withoutAssimilation(2), record);
  a.run(withoutAssimilation(1), record);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_GT(got[1].deadStem, 15);
  for (int k : {0, 2}) {
    EXPECT_NEAR(got[k].deadStem, 0.02 * 400, 1e-9) << k;
    EXPECT_EQ(got[k].deadLeaf, 0) << k;
    EXPECT_NEAR(got[k].shoots, 1400, 1e-9) << k;
  }
}

TEST(Grass, CutDelayGrowsWithTheCut) {
  struct Case {
    double cut;
    int delay;
  };
  for (const Case& c : {Case{0, 1}, Case{1999, 1}, Case{2000, 2}, Case{2499.99, 2}, Case{2500, 3},
                        Case{3000, 4}, Case{3500, 5}, Case{3999.99, 5}, Case{4000, 6}, Case{9000, 6}}) {
    EXPECT_EQ(cutDelay(c.cut), c.delay) << c.cut;
  }
}

TEST(Grass, LateInTheSeasonTheSwardIsMownSooner) {
  // Shoots of 3800 kg/ha (leaves of leaf area 2, 1000 kg/ha, and 2800 of
  // stems) that do not grow: mown after crop day 210 only; shoots of 4300 at
  // once. The regrown sward holds 1000 kg/ha of leaves and as many stems.
  struct Case {
    const char* TDWI;
    int firstDay;
    int mowDay;
  };
  for (const Case& c : {Case{"7000.00", 209, 211}, Case{"7000.00", 100, 0}, Case{"8250.00", 100, 100}}) {
    SCOPED_TRACE(c.firstDay);
    Sward a(replaced(fixture("meadow.crp"), "  TDWI   = 1000.00", std::string("  TDWI   = ") + c.TDWI));
    a.s->cropcal.DAYCRP = c.firstDay;
    int mown = 0;
    a.run(withoutAssimilation(4), [&] {
      if (mown == 0 && a.st->HARVSUM > 0) mown = a.s->cropcal.DAYCRP;
    });
    ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
    EXPECT_EQ(mown, c.mowDay);
    if (c.mowDay > 0) {
      const double shoots = 0.8 * 0.5 * std::stod(c.TDWI) + 1000;
      EXPECT_NEAR(a.st->HARVSUM, shoots - 2000, 1e-9);
      EXPECT_NEAR(a.st->SHOOTDM, 2000, 1e-9);
      EXPECT_EQ(a.st->REGROWDAY, c.mowDay + cutDelay(shoots - 2000) + 1);
    }
  }
}

TEST(Grass, RootsStopGrowingAbove2500) {
  // 2400 kg/ha of roots take 30 % of the first day's dry matter and pass
  // 2500; after that they grow no more.
  std::string crp = replaced(fixture("meadow.crp"), "  TDWI   = 1000.00", "  TDWI   = 8000.00");
  crp = replaced(crp, " FRTB =\n           1.00   0.20\n          366.00   0.20\n",
                 " FRTB =\n           1.00   0.30\n          366.00   0.30\n");
  Sward a(crp);
  a.s->clock.IPASS = 1;
  std::vector<double> roots;
  a.run(std::vector<Weather>(3), [&] { roots.push_back(a.st->ROOTWT); });
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  const double first = 2400 + 0.3 * saturatedGross(121);
  ASSERT_GT(first, 2500);
  EXPECT_NEAR(roots[0], first, 1e-9);
  EXPECT_EQ(roots[1], roots[0]);
  EXPECT_EQ(roots[2], roots[0]);
}

TEST(Grass, TablesThatLeaveAWeightUndefinedStopTheRun) {
  // The leaves of LAIEM weigh LAIEM over the specific leaf area, and the
  // stems of a mown sward FSTB over FLTB times the leaves.
  struct Case {
    const char* from;
    const char* to;
    const char* message;
  };
  const Case cases[] = {
      {"  SLATB =\n          1.00 0.0020\n         366.00 0.0020\n",
       "  SLATB =\n          1.00 0.0000\n         366.00 0.0000\n",
       " Fatal error in file: CROP.CRP    , SLATB is 0, so the leaf area LAIEM has no leaf weight on crop day   1"},
      {" FLTB =\n           1.00   0.50\n          366.00   0.50\n",
       " FLTB =\n           1.00   0.00\n          366.00   0.00\n",
       " Fatal error in file: CROP.CRP    , FLTB is 0, so the stems of the mown sward have no weight on crop day   1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // All of the above-ground growth to the stems: shoots of 5800 kg/ha, to
    // be mown on the first day.
    std::string crp = replaced(fixture("meadow.crp"), " FSTB =\n           1.00   0.50\n          366.00   0.50\n",
                               " FSTB =\n           1.00   1.00\n          366.00   1.00\n");
    crp = replaced(crp, "  TDWI   = 1000.00", "  TDWI   = 6000.00");
    Sward a(replaced(crp, c.from, c.to));
    a.run(withoutAssimilation(2));
    EXPECT_EQ(a.outcome.code, EXIT_STOPPED);
    EXPECT_EQ(a.outcome.log, std::string(c.message) + "\n");
    EXPECT_EQ(a.outcome.console, std::string(c.message) + "\nCheck log file\n");
  }
}
