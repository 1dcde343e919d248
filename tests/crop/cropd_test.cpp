#include "crop/cropd.h"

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

// A detailed crop of crop position 1 at De Bilt, emerging on 1 May 2001, in
// a folder of its own that holds `crp` as CROP.CRP.
struct Crop {
  TempDir dir;
  std::unique_ptr<VadoState> s;
  std::unique_ptr<CROPDSTATE> st = std::make_unique<CROPDSTATE>();
  croptest::Outcome outcome{};

  explicit Crop(const std::string& crp) : s(croptest::state(dir)) {
    dir.write("CROP.CRP", crp);
    s->runset.LAT = 52.1;
    s->clock.DAYNR = 121;
    for (int k = 1; k <= 3; ++k) s->cropcal.CROPTYPE[1][k] = 2;
  }
  croptest::Model model() {
    return [this](int task) { CROPD(task, *s, *st); };
  }
  // One pass (the state's IPASS) over `days`.
  Crop& run(const std::vector<Weather>& days, const std::function<void()>& afterDay = {}) {
    outcome = croptest::run(dir, [&] { croptest::season(*s, model(), days, afterDay); });
    return *this;
  }
};

// The potential gross assimilation (kg CH2O/ha/d) of the saturated canopy of
// saturate.crp (LAI 2, AMAX 5) on day `daynr`: every leaf at AMAX over the
// day length, with the Gauss weights of the depth and of the day.
double saturatedGross(int daynr) {
  double DAYLEN, PHOTODAYLEN, SINPROD, COSPROD;
  ASTRO(daynr, 52.1, DAYLEN, PHOTODAYLEN, SINPROD, COSPROD);
  const double k = (2 + sp(1.6)) / sp(3.6);
  return DAYLEN * 2.0 * 5.0 * k * k * 30.0 / 44.0;
}

// saturate.crp with the day-time temperature that stops assimilation (the
// reduction factor of AMAX is 0 at 33 C and above): only death and ageing.
std::vector<Weather> withoutAssimilation(int n, double TAV = 20) {
  std::vector<Weather> days(static_cast<std::size_t>(n));
  for (Weather& w : days) {
    w.TAVD = 35;
    w.TAV = TAV;
  }
  return days;
}

}  // namespace

TEST(Cropd, StartSplitsTheInitialWeightOverTheOrgans) {
  Crop a(fixture("detailed.crp"));
  a.s->cropcal.CROPEND = 5;  // task 1 clears it
  a.outcome = croptest::run(a.dir, [&] { CROPD(TASKINIT, *a.s, *a.st); });
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  const CROPDSTATE& st = *a.st;
  const CROPSOIL& cs = a.s->cropsoil;
  // 75 kg/ha: a fifth to the roots, of the rest three quarters to the
  // leaves and a quarter to the stems, none to the tubers.
  EXPECT_DOUBLE_EQ(st.ROOTWT, 15.0);
  EXPECT_DOUBLE_EQ(st.LEAFWT, 45.0);
  EXPECT_DOUBLE_EQ(st.STEMWT, 15.0);
  EXPECT_EQ(st.ORGWT, 0.0);
  EXPECT_DOUBLE_EQ(st.ABOVEWT, 60.0);
  EXPECT_EQ(st.leaves.NCLASS, 1);
  // The leaf area of the emergence leaves, not LAIEM of the file (0.0589).
  EXPECT_DOUBLE_EQ(cs.LAI, 0.003 * 45.0);
  EXPECT_DOUBLE_EQ(st.LAIEXPO, 0.003 * 45.0);
  EXPECT_EQ(cs.DVS, 0.0);
  EXPECT_EQ(cs.RD, 10.0);
  EXPECT_EQ(cs.RDCLIM, 50.0);
  EXPECT_EQ(cs.CF, 1.0);
  EXPECT_EQ(cs.SWCF, 1);
  EXPECT_EQ(cs.KDIF, 1.0);
  EXPECT_EQ(cs.KDIR, 0.75);
  EXPECT_EQ(cs.COFAB, 0.25);
  EXPECT_EQ(cs.RSC, 70.0);
  EXPECT_EQ(cs.HLIM3H, -320.0);
  EXPECT_EQ(cs.HLIM4, -8000.0);
  EXPECT_EQ(cs.ADCRH, 0.5);
  EXPECT_EQ(cs.ECSLOP, 12.0);
  EXPECT_EQ(cs.NRDCTB, 4);
  EXPECT_EQ(cs.RDCTB[2], st.par.RDCTB[2]);
  EXPECT_EQ(a.s->cropcal.CROPEND, 0);

  // The root zone: the crop's maximum within the soil's, but never less than
  // the initial depth.
  struct Case {
    double RDS, RDI, RDCLIM;
  };
  for (const Case& c : {Case{30, 10, 30}, Case{30, 40, 40}}) {
    Crop b(replaced(fixture("detailed.crp"), "  RDI    =   10.00", "  RDI    = " + std::to_string(c.RDI)));
    b.s->profil.RDS = c.RDS;
    b.outcome = croptest::run(b.dir, [&] { CROPD(TASKINIT, *b.s, *b.st); });
    ASSERT_EQ(b.outcome.code, 0) << b.outcome.console;
    EXPECT_EQ(b.s->cropsoil.RDCLIM, c.RDCLIM);
    EXPECT_EQ(b.s->cropsoil.RD, c.RDI);
  }
}

TEST(Cropd, SaturatedCanopyInThePotentialAndTheFullPass) {
  // Leaf area 2 that new leaves do not change (RGRLAI 0), every leaf at
  // AMAX, no respiration, conversion without loss, half of the dry matter
  // to the roots and, from DVS 0.01, half of the rest to the tubers. The
  // temperature sum grows by 10 a day: DVS 0.25 a day to anthesis (40), 0.5
  // after it (20), mature at DVS 2 on the sixth day. The full pass gets half
  // the potential transpiration every day.
  Crop a(fixture("saturate.crp"));
  std::vector<Weather> days(8);
  days[1].FLOUTPUT = 1;
  days[3].FLOUTPUT = 1;
  std::vector<double> trarel, crt0, crt1;
  a.outcome = croptest::run(a.dir, [&] {
    croptest::bothPasses(*a.s, a.model(), days, 121, 1, [&] {
      trarel.push_back(a.s->cropsoil.TRAREL);
      crt0.push_back(a.st->CRT0);
      crt1.push_back(a.st->CRT1);
    });
  });
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  ASSERT_EQ(trarel.size(), 12u);
  // Without water stress in the potential pass; half in the full pass, CRT1
  // from DVS 1 on (the fourth day).
  for (int d = 0; d < 6; ++d) {
    EXPECT_EQ(trarel[d], 1.0);
    EXPECT_EQ(crt0[d], 1.0);
    EXPECT_EQ(crt1[d], 1.0);
    EXPECT_EQ(trarel[6 + d], 0.5);
    EXPECT_EQ(crt0[6 + d], 0.5);
    EXPECT_EQ(crt1[6 + d], d < 3 ? 1.0 : 0.5);
  }
  EXPECT_EQ(a.s->cropcal.CROPEND, 1);
  EXPECT_EQ(a.s->clock.DAYNR, 126);

  // The dry matter of the full pass against the sum of the days' closed-form
  // assimilation; the potential pass had twice the growth.
  double sum = 0, sumTubers = 0;
  for (int daynr = 121; daynr <= 126; ++daynr) {
    sum += saturatedGross(daynr);
    if (daynr > 121) sumTubers += saturatedGross(daynr);
  }
  EXPECT_NEAR(a.st->ROOTWT, 500 + 0.25 * sum, 1e-9);
  EXPECT_NEAR(a.st->ABOVEWT, 500 + 0.25 * sum, 1e-9);
  EXPECT_NEAR(a.st->ORGWT, 0.125 * sumTubers, 1e-9);
  EXPECT_NEAR(a.st->POTABOVE(1, 6), 500 + 0.5 * sum, 1e-9);
  EXPECT_NEAR(a.st->POTORG(1, 6), 0.25 * sumTubers, 1e-9);

  // The file of the full pass: the output days and the crop's last day,
  // each with the potential values of its crop day; crop height 40 cm per
  // unit of DVS, roots 1.2 cm deeper a day from 10 cm.
  EXPECT_EQ(a.dir.read("RESULT.CR1"),
            "*DATE       DAY ID DVS  LAI  CF/H  RD  CRT0 CRT1 CPWDM CWDM  CPWSO CWSO *\n"
            "*dd/mm/yyyy  nr              -/cm  cm            kg/ha kg/ha kg/ha kg/ha*\n"
            "*<============><==><===><===><====><==><===><===><====><====><====><====>\n"
            "  2/05/2001 122   2 0.50 2.00  20.0  12 0.50 1.00   600   550    25    12\n"
            "  4/05/2001 124   4 1.00 2.00  40.0  15 0.50 0.50   700   600    75    38\n"
            "  6/05/2001 126   6 2.00 2.00  80.0  17 0.50 0.50   802   651   126    63\n");
  EXPECT_EQ(a.st->out.open, 0);
}

TEST(Cropd, CropEndCodes) {
  // Maturity on day 6 (126), a forced end date, and dead leaves: leaves
  // aged at 35 C live SPAN = 3 days and are gone on the fourth, at DVS 1.
  std::string aged = replaced(fixture("saturate.crp"), "  SPAN   =  366.00", "  SPAN   =    3.00");
  struct Case {
    std::string crp;
    bool aging;
    int endDay;   // ENDCROP, day number in 2001
    int lastDay;  // the crop's last day
    int cropend;
  };
  const Case cases[] = {
      {fixture("saturate.crp"), false, 200, 126, 1},
      {fixture("saturate.crp"), false, 123, 123, 2},
      {fixture("saturate.crp"), false, 126, 126, 2},  // mature on its forced end date
      {aged, true, 200, 124, 3},
      {aged, true, 124, 124, 3},  // dead leaves on the forced end date
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endDay);
    Crop a(c.crp);
    a.s->cropcal.ENDCROP(1, 1) = {c.endDay, 2001};
    a.run(c.aging ? withoutAssimilation(8, 35) : std::vector<Weather>(8));
    ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
    EXPECT_EQ(a.s->clock.DAYNR, c.lastDay);
    EXPECT_EQ(a.s->cropcal.CROPEND, c.cropend);
  }
}

TEST(Cropd, LeavesDieOfAgeIntoTheDeadLeaves) {
  // Without growth at 35 C the emergence leaves (500 kg/ha) age one day a
  // day; with a life span of 3 days they die on the fourth. Their weight
  // moves to the dead leaves: the crop's dry matter stays 500.
  Crop a(replaced(fixture("saturate.crp"), "  SPAN   =  366.00", "  SPAN   =    3.00"));
  std::vector<double> living, dead, above;
  a.run(withoutAssimilation(4, 35), [&] {
    living.push_back(a.st->LEAFWT);
    dead.push_back(a.st->DEADLEAFWT);
    above.push_back(a.st->ABOVEWT);
  });
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  EXPECT_EQ(living, (std::vector<double>{500, 500, 500, 0}));
  EXPECT_EQ(dead, (std::vector<double>{0, 0, 0, 500}));
  EXPECT_EQ(above, (std::vector<double>{500, 500, 500, 500}));
  EXPECT_EQ(a.s->cropsoil.LAI, 0.0);
}

TEST(Cropd, LeafDeathByWaterStressAndSelfShading) {
  // One day without growth, 500 kg/ha of leaves of leaf area 2, at 20 C (no
  // leaf dies of age).
  struct Case {
    const char* name;
    double PERDL, KDIF, PTRA, TRA;
    double dead;  // leaf death of the day, kg/ha
  };
  const double LC = sp(3.2) / 2.0;
  const Case cases[] = {
      {"half the transpiration", 0.5, 1.0, 0.4, 0.2, 500 * 0.5 * 0.5},
      // A death rate of 3 a day cannot kill more leaves than there are.
      {"no transpiration", 3.0, 1.0, 0.4, 0.0, 500},
      {"no demand", 3.0, 1.0, 0.0, 0.0, 0},
      // A canopy beyond its critical leaf area 3.2 / KDIF sheds leaves.
      {"self-shading", 0.0, 2.0, 0.4, 0.4, 500 * sp(0.03) * (2.0 - LC) / LC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string crp = replaced(fixture("saturate.crp"), "  PERDL =   0.000", "  PERDL = " + std::to_string(c.PERDL));
    crp = replaced(crp, "  KDIF   =    1.00", "  KDIF   = " + std::to_string(c.KDIF));
    Crop a(crp);
    std::vector<Weather> days = withoutAssimilation(1);
    days[0].PTRA = c.PTRA;
    days[0].TRA = c.TRA;
    a.run(days);
    ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
    EXPECT_NEAR(a.st->DEADLEAFWT, c.dead, 1e-10);
    EXPECT_NEAR(a.st->LEAFWT, 500 - c.dead, 1e-10);
    EXPECT_EQ(a.st->ABOVEWT, 500.0);
  }
}

// saturate.crp with development by day length (IDSL 1) or by day length and
// temperature (IDSL 2) between the critical day length DLC and the optimum
// DLO.
std::string withDayLength(const char* IDSL, const char* DLO, const char* DLC) {
  std::string crp = replaced(fixture("saturate.crp"), "  IDSL   =        0", std::string("  IDSL   =        ") + IDSL);
  crp = replaced(crp, "  DLO    = ", std::string("  DLO    =    ") + DLO);
  return replaced(crp, "  DLC    = ", std::string("  DLC    =    ") + DLC);
}

TEST(Cropd, DayLengthSlowsDevelopmentBeforeAnthesis) {
  double DAYLEN, PHOTO, SINPROD, COSPROD;
  ASTRO(121, 52.1, DAYLEN, PHOTO, SINPROD, COSPROD);
  struct Case {
    const char* DLO;
    const char* DLC;
    double DVS;  // after the first day: 0.25 times the day-length factor
  };
  const Case cases[] = {
      {"20.00", "10.00", 0.25 * (PHOTO - 10) / 10},
      {"24.00", "23.00", 0.0},  // all of May below the critical day length
      {"10.00", "20.00", 0.25 * (20 - PHOTO) / 10},  // a short-day crop
  };
  for (const char* IDSL : {"1", "2"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(IDSL) + ": " + c.DLO + " " + c.DLC);
      Crop a(withDayLength(IDSL, c.DLO, c.DLC));
      a.run(std::vector<Weather>(1));
      ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
      EXPECT_NEAR(a.s->cropsoil.DVS, c.DVS, 1e-15);
    }
  }
}

// Development by day length alone runs a whole season, exactly as by day
// length and temperature on the same sums: 10 degree days a day, a quarter
// of TSUMEA slowed by the day length before anthesis, half of TSUMAM after
// it, until DVSEND.
TEST(Cropd, DayLengthAloneDevelopsLikeDayLengthAndTemperature) {
  std::vector<double> dvs[3];
  for (int IDSL : {1, 2}) {
    Crop a(withDayLength(IDSL == 1 ? "1" : "2", "20.00", "10.00"));
    a.run(std::vector<Weather>(30), [&] { dvs[IDSL].push_back(a.s->cropsoil.DVS); });
    ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
    EXPECT_EQ(a.s->cropcal.CROPEND, 1);
  }
  EXPECT_EQ(dvs[1], dvs[2]);
  std::vector<double> byHand;
  double d = 0;
  for (int daynr = 121; d < 2; ++daynr) {
    double DAYLEN, PHOTO, SINPROD, COSPROD;
    ASTRO(daynr, 52.1, DAYLEN, PHOTO, SINPROD, COSPROD);
    d += d < 1 ? 10.0 * (PHOTO - 10) / 10 / 40 : 10.0 / 20;
    byHand.push_back(d);
  }
  ASSERT_EQ(dvs[1].size(), byHand.size());
  for (std::size_t k = 0; k < byHand.size(); ++k) EXPECT_NEAR(dvs[1][k], byHand[k], 1e-12) << k;
}

TEST(Cropd, PartitioningIsCheckedOnTheDay) {
  struct Case {
    const char* from;
    const char* to;
    int lastDay;
  };
  const Case cases[] = {
      // Tuber fractions rising to 0.6 leave the fractions above 1 from the
      // second day, at DVS 0.25; the first, at DVS 0, is whole.
      {"  FOTB = \n           0.00   0.00\n           0.01   0.50\n           2.00   0.50\n",
       "  FOTB = \n           0.00   0.00\n           0.01   0.50\n           2.00   0.60\n", 122},
      // Roots taking 1.5 times the increase balance with negative growth above.
      {"  FRTB = \n           0.00   0.50\n", "  FRTB = \n           0.00   1.50\n", 121},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    Crop a(replaced(fixture("saturate.crp"), c.from, c.to));
    a.run(std::vector<Weather>(4));
    EXPECT_EQ(a.outcome.code, EXIT_STOPPED);
    EXPECT_EQ(a.outcome.console, "Partitioning error\n");
    EXPECT_EQ(a.outcome.log, "");
    EXPECT_EQ(a.s->clock.DAYNR, c.lastDay);
  }
}

TEST(Cropd, LeavesAloneACropItDidNotStart) {
  // The calendar moved on to a detailed crop's position while another crop
  // grew, or the crop of the pass before is still held.
  Crop a(fixture("saturate.crp"));
  a.s->cropsoil.LAI = 1.25;
  a.outcome = croptest::run(a.dir, [&] {
    CROPD(TASKRATE, *a.s, *a.st);
    CROPD(TASKDAY, *a.s, *a.st);
    EXPECT_EQ(a.s->cropsoil.LAI, 1.25);

    a.s->clock.IPASS = 1;
    croptest::season(*a.s, a.model(), std::vector<Weather>(2));
    a.s->clock.IPASS = 2;
    const double lai = a.s->cropsoil.LAI, dvs = a.s->cropsoil.DVS;
    CROPD(TASKRATE, *a.s, *a.st);
    CROPD(TASKDAY, *a.s, *a.st);
    EXPECT_EQ(a.s->cropsoil.LAI, lai);
    EXPECT_EQ(a.s->cropsoil.DVS, dvs);
  });
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  EXPECT_FALSE(a.dir.exists("RESULT.CR1"));
}
