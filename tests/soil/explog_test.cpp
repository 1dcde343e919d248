#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "soil/explog.h"

using namespace vado;

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// The distance of `got` from the exact value `ref` (in extended precision, 64
// significant bits) in units of the last place of a double at `ref`.
double ulps(double got, long double ref) {
  int e = 0;
  std::frexp(static_cast<double>(std::fabs(ref)), &e);
  const long double ulp = std::ldexp(1.0L, std::max(e - 53, -1074));
  return static_cast<double>(std::fabs(static_cast<long double>(got) - ref) / ulp);
}

struct Function {
  const char* name;
  double (*ours)(double);
  long double (*exact)(long double);
  // Arguments drawn from each of these ranges.
  std::vector<std::pair<double, double>> ranges;
};

}  // namespace

// Against the extended-precision functions of the library, far more precise
// than a double: within one unit in the last place over the whole range, on
// both sides of each reduction boundary and near the points where a naive
// formula cancels.
TEST(ExpLog, WithinOneUnitInTheLastPlace) {
  const Function functions[] = {
      {"exp", explog::exp, [](long double x) { return std::exp(x); },
       {{-745.0, 709.78}, {-2.0, 2.0}, {-1e-8, 1e-8}, {-740.0, -708.0}}},
      {"expm1", explog::expm1, [](long double x) { return std::expm1(x); },
       {{-50.0, 50.0}, {-1.2, 1.2}, {0.3, 0.5}, {-1e-8, 1e-8}, {-745.0, 709.78}}},
      {"log", explog::log, [](long double x) { return std::log(x); },
       {{0.5, 2.0}, {1.0 - 1e-8, 1.0 + 1e-8}, {1e-300, 1e-290}, {1e290, 1e300}, {1e-320, 1e-310}}},
      {"log1p", explog::log1p, [](long double x) { return std::log1p(x); },
       {{-0.999, 3.0}, {-1e-8, 1e-8}, {-0.5, -0.25}, {1.0, 1e10}, {1e100, 1e300}}},
  };
  std::mt19937_64 random(22);
  for (const Function& f : functions) {
    double worst = 0, where = 0;
    for (auto [lo, hi] : f.ranges) {
      std::uniform_real_distribution<double> x(lo, hi);
      for (int k = 0; k < 100000; ++k) {
        const double v = x(random);
        const double e = ulps(f.ours(v), f.exact(v));
        if (e > worst) {
          worst = e;
          where = v;
        }
      }
    }
    EXPECT_LT(worst, 1.0) << f.name << " at " << where;
  }
}

TEST(ExpLog, LimitsAndSpecialValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(explog::exp(0.0), 1.0);
  EXPECT_EQ(explog::exp(709.79), INF);
  EXPECT_EQ(explog::exp(INF), INF);
  EXPECT_EQ(explog::exp(-746.0), 0.0);
  EXPECT_EQ(explog::exp(-INF), 0.0);
  EXPECT_EQ(explog::exp(-745.0), std::exp(-745.0));  // the smallest subnormal
  EXPECT_TRUE(std::isnan(explog::exp(nan)));

  EXPECT_EQ(explog::expm1(0.0), 0.0);
  EXPECT_EQ(explog::expm1(1e-300), 1e-300);
  EXPECT_EQ(explog::expm1(-INF), -1.0);
  EXPECT_EQ(explog::expm1(-40.0), -1.0);
  EXPECT_EQ(explog::expm1(710.0), INF);
  EXPECT_TRUE(std::isnan(explog::expm1(nan)));

  EXPECT_EQ(explog::log(1.0), 0.0);
  EXPECT_EQ(explog::log(0.0), -INF);
  EXPECT_EQ(explog::log(INF), INF);
  EXPECT_TRUE(std::isnan(explog::log(-1.0)));
  EXPECT_TRUE(std::isnan(explog::log(nan)));
  EXPECT_EQ(explog::log(4.9406564584124654e-324), std::log(4.9406564584124654e-324));

  EXPECT_EQ(explog::log1p(0.0), 0.0);
  EXPECT_EQ(explog::log1p(1e-300), 1e-300);
  EXPECT_EQ(explog::log1p(-1.0), -INF);
  EXPECT_EQ(explog::log1p(INF), INF);
  EXPECT_TRUE(std::isnan(explog::log1p(-2.0)));
  EXPECT_TRUE(std::isnan(explog::log1p(nan)));
}

// The usual forms give the bits of the general functions over their whole
// usual range, its ends included, and the range tests refuse what lies
// beyond, a NaN among it.
TEST(ExpLog, TheUsualFormsGiveTheSameBits) {
  struct Usual {
    const char* name;
    double (*general)(double);
    double (*usual)(double);
    bool (*inRange)(double);
    double lo, hi;  // the usual range, [lo, hi] or [lo, hi)
    double beyond[3];
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Usual forms[] = {
      {"exp", explog::exp, explog::expUsual, explog::usualExp, -708.0, 709.0,
       {-708.0001, 709.0001, nan}},
      {"expm1", explog::expm1, explog::expm1Usual, explog::usualExpm1, -36.0, -1e-300,
       {-36.0001, 0.0, nan}},
      {"log", explog::log, explog::logUsual, explog::usualLog, 0x1p-1022, 1.7e308,
       {0x1p-1023, INF, nan}},
      {"log1p", explog::log1p, explog::log1pUsual, explog::usualLog1p, -0.999999, 1.7e308,
       {-1.0, INF, nan}},
  };
  std::mt19937_64 random(7);
  for (const Usual& f : forms) {
    std::vector<double> xs = {f.lo, f.hi};
    std::uniform_real_distribution<double> whole(f.lo, f.hi), near(-2.0, 2.0);
    // Over the range, and spread over its orders of magnitude.
    std::uniform_real_distribution<double> exponent(-1021.0, 1023.0);
    for (int k = 0; k < 200000; ++k) {
      xs.push_back(whole(random));
      xs.push_back(std::clamp(near(random), f.lo, f.hi));
      const double scaled = std::exp2(exponent(random));
      if (scaled >= f.lo && scaled <= f.hi) xs.push_back(scaled);
      if (-scaled >= f.lo && -scaled <= f.hi) xs.push_back(-scaled);
    }
    for (double x : xs) {
      ASSERT_TRUE(f.inRange(x)) << f.name << " " << x;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(f.usual(x)),
                std::bit_cast<std::uint64_t>(f.general(x)))
          << f.name << " at " << x;
    }
    for (double x : f.beyond) EXPECT_FALSE(f.inRange(x)) << f.name << " " << x;
  }
}
