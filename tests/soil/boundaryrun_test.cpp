#include <gtest/gtest.h>

#include <cmath>

#include "field.h"
#include "soil/nodefun.h"

using namespace vado;
using fieldtest::Field;

namespace {

// The steady upward flux from a water table L cm below a surface held at
// hdry: the q for which the height of the surface above the table,
// integral from hdry to 0 of dh / (1 + q / K(h)), equals L. K(h) is the
// model's conductivity of the reference soil; the integral is taken in
// ln|h| by Simpson's rule.
double steadyEvaporation(const Field& f, double L, double hdry) {
  const NODES& nodes = f.s.nodes;
  const HYDPAR& hyd = f.s.hydpar;
  auto K = [&](double h) { return HCONODE(1, THENODE(1, h, nodes, hyd), nodes, hyd, 0, f.soil.FMOB); };
  auto height = [&](double q) {
    const int N = 20000;
    const double lo = std::log(1.0e-8), hi = std::log(-hdry), d = (hi - lo) / N;
    double sum = 0;
    for (int k = 0; k <= N; ++k) {
      double a = std::exp(lo + k * d);
      double w = k == 0 || k == N ? 1 : k % 2 ? 4 : 2;
      sum += w * a / (1 + q / K(-a));
    }
    return 1.0e-8 + sum * d / 3;
  };
  double qlo = 0.01, qhi = 10;
  for (int it = 0; it < 60; ++it) {
    double q = (qlo + qhi) / 2;
    (height(q) > L ? qlo : qhi) = q;
  }
  return (qlo + qhi) / 2;
}

// Retention curve of the reference soil, written out.
double thetaRef(double h) { return 0.01 + 0.41 * std::pow(1 + std::pow(0.02 * -h, 1.5), -1.0 / 3); }

}  // namespace

TEST(BoundaryRun, MaximumEvaporationApproachesTheSteadyClosedForm) {
  // A surface that dries to -275000 cm above a water table 100 cm deep (the
  // level of bottom option 1), until the flux is steady.
  double closed = 0;
  std::vector<double> ratio;
  for (double dz : {2.0, 1.0}) {
    const int n = static_cast<int>(100 / dz);
    Field f(n, dz, 1);
    f.levelTable({1, -100});
    f.hydrostatic(-100);
    if (closed == 0) closed = steadyEvaporation(f, 100, -275000);
    f.weather(2.0, 0.0);
    double last = 0;
    int day = 0;
    for (; day < 1000; ++day) {
      f.day();
      if (day > 30 && std::fabs(f.s.nodes.Q[1] - last) < 1e-7) break;
      last = f.s.nodes.Q[1];
    }
    ASSERT_LT(day, 1000) << dz;
    EXPECT_EQ(f.soil.FLTOPHEAD, 1);
    EXPECT_EQ(f.soil.HSURF, -275000);
    EXPECT_EQ(f.soil.FLEVLIM, 1);
    // Steady: what leaves at the top enters at the bottom, and is the evaporation.
    EXPECT_NEAR(f.s.nodes.Q[n + 1], f.s.nodes.Q[1], 1e-5);
    EXPECT_NEAR(f.soil.EVAP, f.s.nodes.Q[1], 1e-9);
    EXPECT_LT(std::fabs(f.balanceError()), 1e-4);
    ratio.push_back(f.s.nodes.Q[1] / closed);
  }
  EXPECT_NEAR(closed, 0.23829, 1e-5);
  // About 10 % above the closed form on 2 cm compartments and 5 % on 1 cm:
  // the error halves with the compartment size.
  EXPECT_NEAR(ratio[0], 1.10, 0.02);
  EXPECT_NEAR(ratio[1], 1.05, 0.015);
  EXPECT_NEAR((ratio[0] - 1) / (ratio[1] - 1), 2.0, 0.3);
}

TEST(BoundaryRun, SoilLimitedEvaporationKeepsADailyRateFreeOfAlternation) {
  // A water table held at 99 cm and a demand of 2 cm/d far above what the
  // soil delivers, with steps of up to 0.2 d. Each day the evaporation of a
  // step the soil limited stands for the rest of the day; steps near the
  // soil's limit are kept short, so that a day does not start with a long
  // step at the full demand that dries the surface far beyond what the soil
  // then delivers. The daily evaporation stays within 5 % of its mean, and
  // the mean is that of a run with steps of at most 0.05 d. The same holds
  // on 0.5 cm compartments above a level at 49 cm.
  struct Case {
    int numnod;
    double dz, level;
  };
  for (const Case& c : {Case{50, 2.0, -99}, Case{100, 0.5, -49}}) {
    double mean[2];
    for (int k = 0; k < 2; ++k) {
      Field f(c.numnod, c.dz, 1);
      f.s.profil.DTMAX = k == 0 ? 0.2 : 0.05;
      f.levelTable({1, c.level});
      f.hydrostatic(c.level);
      f.weather(2.0, 0.0);
      std::vector<double> daily;
      double before = 0;
      for (int day = 1; day <= 200; ++day) {
        f.day();
        daily.push_back(f.soil.bal.CEVAP - before);
        before = f.soil.bal.CEVAP;
      }
      double sum = 0;
      for (int d = 93; d < 200; ++d) sum += daily[d];
      mean[k] = sum / 107;
      for (int d = 93; d < 200; ++d) {
        EXPECT_NEAR(daily[d], mean[k], 0.05 * mean[k]) << c.dz << " cm, DTMAX " << f.s.profil.DTMAX << ", day " << d + 1;
      }
      EXPECT_LT(std::fabs(f.balanceError()), 1e-4);
    }
    EXPECT_NEAR(mean[0], mean[1], 0.01 * mean[1]) << c.dz;
  }
}

TEST(BoundaryRun, PondingAndRunoff) {
  // A day of evaporation, then 40 cm of rain in a day on a column above a
  // water table 100 cm deep; water ponds up to 0.5 cm and runs off.
  Field f(50, 2.0, 1);
  f.levelTable({1, -100});
  f.hydrostatic(-100);
  f.s.profil.PONDMX = 0.5;
  f.weather(0.5, 0.0);
  f.day();
  ASSERT_GT(f.s.clock.QTOP, 0.001);
  f.weather(0.0, 40.0);
  std::vector<double> dt;
  int ponded = 0;
  f.day([&] {
    dt.push_back(f.s.clock.DT);
    // Supply beyond the infiltration capacity: the surface is the ponding layer.
    if (f.soil.FLTOPHEAD == 1 && f.soil.FLSAT == 0 && f.soil.HSURF > 0 && f.soil.HSURF == f.s.nodes.POND) ++ponded;
  });
  // Heavy rain on a drying surface starts with the smallest step.
  EXPECT_EQ(dt[0], f.s.profil.DTMIN);
  // Once the column is full the level of -100 cm never becomes the surface
  // head, which would pull the ponded water back up out of the soil.
  EXPECT_GT(ponded, 0);
  const BALTOT& b = f.soil.bal;
  EXPECT_GT(b.CRUNO, 10.0);
  EXPECT_NEAR(b.VOLACT, f.soil.VOLSAT, 0.01);  // the column has filled
  EXPECT_LE(f.s.nodes.POND, 0.5 + 1e-12);
  EXPECT_NEAR(b.CNRAI, 40.0, 1e-9);
  EXPECT_LT(std::fabs(f.balanceError()), 1e-4);
}

TEST(BoundaryRun, HeadControlledBranches) {
  // Two days of rain on a column of 50 compartments of 2 cm (the centre
  // of node i at 1 - 2i cm); `seen` tells the branch's top condition after step k.
  struct Case {
    const char* name;
    int swbotb;
    std::function<void(Field&)> start;
    double rain;
    std::function<bool(const Field&, int)> seen;
    double pond = -1;  // the ponding at the end, where a closed bottom makes it known
  };
  auto below = [](double gwl) { return [gwl](Field& f) { f.hydrostatic(gwl); }; };
  auto fullColumn = [](const Field& f, int) {
    // The water that does not fit, above a column that is not saturated.
    return f.soil.FLSAT == 0 && f.soil.FLTOPHEAD == 1 && f.soil.HSURF >= 0 &&
           f.soil.HSURF != f.s.nodes.POND && f.soil.KMEAN[1] == 20;
  };
  const Case cases[] = {
      {"saturated column gaining water", 6, below(0.0), 1.0,
       [](const Field& f, int) { return f.soil.FLSAT == 1 && f.soil.FLTOPHEAD == 1 && f.soil.HSURF >= 0 && f.soil.KMEAN[1] == 20; },
       2.0},
      // The first step of the day begins at 0.0045 d.
      {"saturated column losing water", 7, below(0.0), 0.0, [](const Field& f, int k) { return k == 0 && f.s.clock.DT <= 0.001; }},
      // Node 1, at -0.5 cm, takes what it lacks of saturation; the rest ponds.
      {"full column", 6, below(-1.5), 1.0, fullColumn, 2.0 - 2.0 * (0.42 - thetaRef(-0.5))},
      {"full column, level below the surface", 1,
       [](Field& f) {
         f.levelTable({1, -1.5});
         f.hydrostatic(-1.5);
       },
       1.0, fullColumn},
      {"full column under a level above the surface", 1,
       [](Field& f) {
         f.levelTable({1, 1.0});
         f.heads([](int i) { return i == 1 ? -0.5 : 2.0 * i; });
       },
       1.0, [](const Field& f, int) { return f.soil.FLSAT == 0 && f.soil.FLTOPHEAD == 1 && f.soil.HSURF == 1.0; }},
  };
  for (const Case& c : cases) {
    Field f(50, 2.0, c.swbotb);
    c.start(f);
    f.weather(0.0, c.rain);
    int seen = 0, steps = 0;
    for (int d = 0; d < 2; ++d) {
      f.day([&] {
        if (c.seen(f, steps)) ++seen;
        ++steps;
      });
    }
    EXPECT_GT(seen, 0) << c.name;
    EXPECT_LT(std::fabs(f.balanceError()), 1e-4) << c.name;
    if (c.pond >= 0) {
      EXPECT_NEAR(f.s.nodes.POND, c.pond, 1e-6) << c.name;
    }
  }
}

TEST(BoundaryRun, EveryBottomOption) {
  // Five days of 1 cm/d rain on 50 compartments of 2 cm above a level at -50 cm;
  // `check` holds what the option makes known at the end.
  struct Case {
    int option;
    std::function<void(BBCSET&)> settings;
    std::function<void(const Field&)> check;
  };
  const Case cases[] = {
      // A level below the column: the bottom node hydrostatic with it (-200 + 99).
      {1, [](BBCSET& b) { b.GWLTAB[1] = 1, b.GWLTAB[2] = -200, b.NGWLTAB = 2; },
       [](const Field& f) { EXPECT_EQ(f.s.nodes.H[50], -101); }},
      {2, [](BBCSET& b) { b.QBOTAB[1] = 1, b.QBOTAB[2] = -0.1, b.NQBOTAB = 2; },
       [](const Field& f) { EXPECT_NEAR(f.soil.bal.CQBOT, -0.5, 1e-12); }},
      {3,
       [](BBCSET& b) {
         b.SHAPE = 1, b.HDRAIN = -100, b.RIMLAY = 100, b.AQAVE = -150, b.AQAMP = 0, b.AQOMEGA = 6.28318 / 365;
       },
       // Downward towards an aquifer head of -150 cm: (-150 - GWL) / 100.
       [](const Field& f) { EXPECT_NEAR(f.soil.QBOT, (-150 - f.s.nodes.GWL) / 100, 0.01); }},
      {4, [](BBCSET& b) { b.COFQHA = -0.5, b.COFQHB = -0.02; },
       [](const Field& f) { EXPECT_NEAR(f.soil.QBOT, -0.5 * std::exp(-0.02 * std::fabs(f.s.nodes.GWL)), 0.005); }},
      {5, [](BBCSET& b) { b.HBOTAB[1] = 1, b.HBOTAB[2] = 10, b.NHBOTAB = 2; },
       [](const Field& f) { EXPECT_EQ(f.s.nodes.H[50], 10); }},
      {6, [](BBCSET&) {}, [](const Field& f) { EXPECT_EQ(f.soil.bal.CQBOT, 0); }},
      {7, [](BBCSET&) {}, [](const Field& f) { EXPECT_LT(f.soil.bal.CQBOT, -1); }},
      // Outflow once the bottom saturates, at zero pressure at the bottom of
      // the profile (1 cm below the node), to within the switch's 0.001 cm.
      {8, [](BBCSET&) {},
       [](const Field& f) {
         EXPECT_LT(f.soil.bal.CQBOT, -1);
         EXPECT_NEAR(f.s.nodes.H[50], -1, 0.001);
       }},
  };
  for (const Case& c : cases) {
    Field f(50, 2.0, c.option);
    c.settings(f.soil.bbc);
    f.hydrostatic(-50);
    f.weather(0.0, 1.0);
    f.days(5);
    SCOPED_TRACE(c.option);
    c.check(f);
    EXPECT_LT(std::fabs(f.balanceError()), 1e-4);
  }
}

TEST(BoundaryRun, RainFasterThanThePondingLayerMayGrowRunsOff) {
  // 150 cm/d on a soil that takes 20 cm/d: the ponding layer may grow by 100
  // cm/d at most, and what is beyond runs off, so the balance closes.
  Field f(50, 2.0, 1);
  f.levelTable({1, -100});
  f.hydrostatic(-100);
  f.s.profil.PONDMX = 1.0;
  f.weather(0.1, 150.0);
  f.days(3);
  EXPECT_LT(std::fabs(f.balanceError()), 1e-9);
  EXPECT_EQ(f.s.nodes.POND, 1.0);
  EXPECT_GT(f.soil.bal.CRUNO, 3 * (150.0 - 100.0));
}
