#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vado::explog {

// The exponential and logarithm functions of the closed-form hydraulic
// functions. They are built from additions, multiplications, divisions,
// comparisons and bit operations of IEEE doubles only, without branches or
// tables, so that a loop over the nodes vectorises, and so that a node gives
// the same bits whether it is evaluated alone or two or four at a time, on any
// x86-64 processor (the system library picks its code by processor feature
// and may differ in the last bit). The build contracts no multiplication and
// addition into one; the series take fused multiply-adds (std::fma) where
// they are written, which round once on every processor: one instruction
// where the processor has it, the library's exact routine elsewhere. Each
// function is within one unit in the last place of the exact value over its
// whole range, with the limits of the library functions at zero, infinity and
// outside the domain (a NaN gives a NaN).

namespace detail {

inline constexpr double INF = std::numeric_limits<double>::infinity();
inline constexpr double NAN_ = std::numeric_limits<double>::quiet_NaN();
// ln 2 in two parts; the high part has 32 trailing zero bits, so that its
// product with a power of two up to 2^21 is exact.
inline constexpr double LN2HI = 0x1.62e42feep-1;
inline constexpr double LN2LO = 0x1.a39ef35793c76p-33;
inline constexpr double LOG2E = 0x1.71547652b82fep0;
// Adding 1.5 x 2^52 rounds a double of magnitude below 2^51 to an integer,
// which then stands in the low bits of the sum.
inline constexpr double SHIFT = 0x1.8p52;

[[gnu::always_inline]] inline double fromBits(std::uint64_t u) { return std::bit_cast<double>(u); }
[[gnu::always_inline]] inline std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }
// a b + c, rounded once.
[[gnu::always_inline]] inline double mad(double a, double b, double c) { return std::fma(a, b, c); }

// 2^k for an integer-valued k with -1022 <= k <= 1023.
[[gnu::always_inline]] inline double pow2(double k) { return fromBits(bits(k + (SHIFT + 1023.0)) << 52); }

// x = k ln 2 + r + c with k an integer, |r| <= 0.35 and c the rounding error
// of r, for |x| below 2^50 (beyond, the callers select their limit; the
// reduction then gives some number, without a fault).
struct Reduced {
  double k, r, c;
};
[[gnu::always_inline]] inline Reduced reduce(double x) {
  const double k = (x * LOG2E + SHIFT) - SHIFT;
  const double hi = x - k * LN2HI;  // exact
  const double lo = -k * LN2LO;
  const double r = hi + lo;
  return {k, r, (hi - r) + lo};
}

// exp(r) - 1 - r for |r| <= 0.45: r^2 times the Taylor series of
// (exp(r) - 1 - r) / r^2 to its 13th power, whose remainder is below 1e-19.
// Its three leading terms are summed one after the other, as the accuracy
// needs; the small rest pairwise (Estrin's scheme, with r^2, r^4 and r^8), so
// that the result waits for a few products instead of a dozen in a row.
[[gnu::always_inline]] inline double expm1Tail(double r) {
  constexpr double C5 = 1.0 / 120.0, C6 = 1.0 / 720.0, C7 = 1.0 / 5040.0, C8 = 1.0 / 40320.0,
                   C9 = 1.0 / 362880.0, C10 = 1.0 / 3628800.0, C11 = 1.0 / 39916800.0,
                   C12 = 1.0 / 479001600.0, C13 = 1.0 / 6227020800.0,
                   C14 = 1.0 / 87178291200.0, C15 = 1.0 / 1307674368000.0;
  const double r2 = r * r, r4 = r2 * r2, r8 = r4 * r4;
  const double a0 = mad(mad(C8, r, C7), r2, mad(C6, r, C5));
  const double a1 = mad(mad(C12, r, C11), r2, mad(C10, r, C9));
  const double a2 = mad(C15, r2, mad(C14, r, C13));
  const double rest = mad(a2, r8, mad(a1, r4, a0));  // the terms from r^5 on, over r^5
  return r2 * mad(r, mad(r, mad(r, rest, 1.0 / 24.0), 1.0 / 6.0), 0.5);
}

// (1 + e) 2^k for -1076 <= k <= 1077, in two factors so that neither leaves
// the normal range; the product rounds once, also into the subnormal range.
[[gnu::always_inline]] inline double scale(double onePlusE, double k) {
  const double k1 = (k * 0.5 + SHIFT) - SHIFT;
  return onePlusE * pow2(k1) * pow2(k - k1);
}

// The series' e^r - 1 - r plus the reduction's error c: the tail of the
// exponential and of expm1.
[[gnu::always_inline]] inline double expTail(double r, double c) { return expm1Tail(r) + c; }

// 1 + (e^r - 1) of a reduced argument r with its tail: the factor that 2^k
// scales.
[[gnu::always_inline]] inline double expFactor(double r, double tail) { return 1.0 + (r + tail); }

}  // namespace detail

// e^x. Above 709.79 it has overflowed, below -745.2 it rounds to 0; in
// between, the two factors of `scale` take it to infinity or into the
// subnormal range.
[[gnu::always_inline]] inline double exp(double x) {
  const detail::Reduced d = detail::reduce(x);
  const double y = detail::scale(detail::expFactor(d.r, detail::expTail(d.r, d.c)), d.k);
  return x > 709.79 ? detail::INF : (x < -745.2 ? 0.0 : y);
}

namespace detail {

// e^x - 1 from the reduced argument x = k ln 2 + r + c, tail the series'
// e^r - 1 - r plus c, for k <= 1023. With t = 2^k,
// e^x - 1 = (t - 1) + t r + t tail. The first two terms are exact (t - 1
// while |k| <= 53; beyond, t alone, the 1 going to the last term) and their
// sum is split into its rounded value and its error, so that the result
// rounds once.
[[gnu::always_inline]] inline double expm1Scaled(double k, double r, double tail) {
  const double t = pow2(k);
  const bool large = k > 53.0;
  const double a = large ? t : t - 1.0, b = t * r;
  const double sum = a + b;
  const double err = b - (sum - a);
  return sum + ((err + t * tail) - (large ? 1.0 : 0.0));
}

}  // namespace detail

// e^x - 1, without the cancellation of exp(x) - 1 near 0.
[[gnu::always_inline]] inline double expm1(double x) {
  using namespace detail;
  // Small positive x are taken whole (k 0), where the reduction to k = 1
  // would leave a result that the series' rounding affects more.
  const bool whole = x >= 0.0 && x <= 0.45;
  const Reduced red = reduce(x);
  const Reduced d = {whole ? 0.0 : red.k, whole ? x : red.r, whole ? 0.0 : red.c};
  const double r = d.r;
  const double tail = expTail(r, d.c);
  const double e = r + tail;
  // Below k = -53, e^x - 1 is -1 to all digits; above k = 1023, 2^k would
  // overflow: there the scaled factor is taken.
  const double kc = d.k > 1023.0 ? 1023.0 : (d.k < -53.0 ? -53.0 : d.k);
  const double near = expm1Scaled(kc, r, tail);
  const double far = scale(expFactor(r, tail), d.k) - 1.0;
  const double y = d.k == 0.0 ? e : (kc == d.k ? near : far);
  // Below -40, e^x - 1 is -1 to all digits.
  return x > 709.79 ? INF : (x < -40.0 ? -1.0 : y);
}

namespace detail {

// x = 2^k m with m in [sqrt(2)/2, sqrt(2)), for a normal positive x.
struct Split {
  double k, m;
};
[[gnu::always_inline]] inline Split split(double x) {
  const std::uint64_t u = bits(x);
  const double e = fromBits((u >> 52) | bits(0x1p52)) - (0x1p52 + 1023.0);
  const double m1 = fromBits((u & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
  const bool big = m1 > 0x1.6a09e667f3bcdp0;
  const double half = m1 * 0.5, above = e + 1.0;
  return {big ? above : e, big ? half : m1};
}

// The series of logOf for f = m - 1 and s = f / (2 + f).
[[gnu::always_inline]] inline double logSeries(double k, double f, double s, double c) {
  const double z = s * s;
  const double w = z * z;
  constexpr double LG1 = 6.666666666666735130e-01, LG2 = 3.999999999940941908e-01,
                   LG3 = 2.857142874366239149e-01, LG4 = 2.222219843214978396e-01,
                   LG5 = 1.818357216161805012e-01, LG6 = 1.531383769920937332e-01,
                   LG7 = 1.479819860511658591e-01;
  const double t1 = w * mad(w, mad(w, LG6, LG4), LG2);
  const double t2 = z * mad(w, mad(w, mad(w, LG7, LG5), LG3), LG1);
  const double R = t2 + t1;
  const double hfsq = 0.5 * f * f;
  return k * LN2HI - ((hfsq - (s * (hfsq + R) + (k * LN2LO + c))) - f);
}

// log(2^k m) + c for m as `split` gives it and a c far smaller than the
// result's last place: c is added before the last rounding.
[[gnu::always_inline]] inline double logOf(double k, double m, double c) {
  // log(1 + f) = 2 atanh(s) with s = f / (2 + f): a series in s^2 with the
  // minimax coefficients of the classic freely distributable mathematical
  // library, whose error is below one unit in the last place.
  const double f = m - 1.0;
  return logSeries(k, f, f / (2.0 + f), c);
}

// log(x) + c for any x.
[[gnu::always_inline]] inline double logPlus(double x, double c) {
  // A subnormal x is first scaled into the normal range.
  const bool sub = x < 0x1p-1022;
  const double scaled = x * 0x1p54;
  const Split p = split(sub ? scaled : x);
  const double y = logOf(p.k - (sub ? 54.0 : 0.0), p.m, c);
  // Zero, negative numbers, infinity and NaN.
  return x > 0.0 ? (x < INF ? y : x) : (x == 0.0 ? -INF : NAN_);
}

// u = 1 + x rounded, and the first-order correction c / u for the rounding
// error c of u (exact while u is below 2^53): log(1 + x) = log(u) + c / u.
// Where u is 0 or infinite, c / u is not a number, but log(u) is then taken
// as it is.
struct OnePlus {
  double u, c;
};
[[gnu::always_inline]] inline OnePlus onePlus(double x) {
  const double u = 1.0 + x;
  return {u, (x - (u - 1.0)) / u};
}

}  // namespace detail

// The natural logarithm.
[[gnu::always_inline]] inline double log(double x) { return detail::logPlus(x, 0.0); }

// log(1 + x), without the loss of the digits of a small x in 1 + x.
[[gnu::always_inline]] inline double log1p(double x) {
  const detail::OnePlus o = detail::onePlus(x);
  return detail::logPlus(o.u, o.c);
}

// The same functions for arguments in their usual range, where no special
// case can arise (results and intermediate values normal numbers): the same
// bits as the functions above, with fewer operations. A caller tests a group
// of arguments with the `usual...` test and takes these where all pass.
//
// The usual forms also come in parts, for loops over many values: the
// logarithm in two halves (up to the division, and the series), the
// exponential and expm1 in three (the reduction, the series, the result). A
// loop that takes one part at all the values before the next waits for
// shorter chains of operations than one that takes each value whole, so that
// the processor has more values under way at once.
[[gnu::always_inline]] inline bool usualExp(double x) { return x >= -708.0 && x <= 709.0; }
[[gnu::always_inline]] inline bool usualExpm1(double x) { return x >= -36.0 && x < 0.0; }
// The reduction x = k ln 2 + r + c, the same for both functions.
using ExpReduced = detail::Reduced;
[[gnu::always_inline]] inline ExpReduced expUsualFirst(double x) { return detail::reduce(x); }
// The tail of the series, the same in every form.
using detail::expTail;
[[gnu::always_inline]] inline double expUsualSecond(double k, double r, double tail) {
  // 2^k with -1021 <= k <= 1023 scales the factor exactly in one product.
  return detail::expFactor(r, tail) * detail::pow2(k);
}
[[gnu::always_inline]] inline double expm1UsualSecond(double k, double r, double tail) {
  return k == 0.0 ? r + tail : detail::expm1Scaled(k, r, tail);
}
[[gnu::always_inline]] inline double expUsual(double x) {
  const ExpReduced d = expUsualFirst(x);
  return expUsualSecond(d.k, d.r, expTail(d.r, d.c));
}
[[gnu::always_inline]] inline double expm1Usual(double x) {
  const ExpReduced d = expUsualFirst(x);
  return expm1UsualSecond(d.k, d.r, expTail(d.r, d.c));
}

[[gnu::always_inline]] inline bool usualLog(double x) {
  return x >= 0x1p-1022 && x < detail::INF;
}
// log(2^k (1 + f)) + c, with s = f / (2 + f).
struct LogHalf {
  double k, f, s, c;
};
[[gnu::always_inline]] inline LogHalf logUsualFirst(double x) {
  const detail::Split p = detail::split(x);
  const double f = p.m - 1.0;
  return {p.k, f, f / (2.0 + f), 0.0};
}
[[gnu::always_inline]] inline double logUsualSecond(double k, double f, double s, double c) {
  return detail::logSeries(k, f, s, c);
}
[[gnu::always_inline]] inline double logUsual(double x) {
  const LogHalf l = logUsualFirst(x);
  return logUsualSecond(l.k, l.f, l.s, l.c);
}

[[gnu::always_inline]] inline bool usualLog1p(double x) { return usualLog(1.0 + x); }
[[gnu::always_inline]] inline LogHalf log1pUsualFirst(double x) {
  const detail::OnePlus o = detail::onePlus(x);
  LogHalf l = logUsualFirst(o.u);
  l.c = o.c;
  return l;
}
[[gnu::always_inline]] inline double log1pUsual(double x) {
  const LogHalf l = log1pUsualFirst(x);
  return logUsualSecond(l.k, l.f, l.s, l.c);
}

}  // namespace vado::explog
