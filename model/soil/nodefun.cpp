#include "soil/nodefun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runcontrol/stop.h"
#include "runcontrol/tables.h"
#include "soil/explog.h"

namespace vado {

namespace {

// The closed form is evaluated by way of logarithms, for `count` nodes at
// once in flat vectors (a node alone is a count of one). Each function of a
// chain (logarithm, power, ...) is taken at all the nodes before the next:
// the nodes are independent of each other, so the processor
// works on many of them at once where a node alone would wait for each
// result in turn, and every loop vectorises. Every element of a work vector
// that is read has been written first. A function takes its usual form (the
// same bits with fewer operations) where all its arguments are in its usual
// range.

// The usual exponential or expm1 in its three parts one after the other over
// the nodes; second(k, r, tail) gives the result.
template <class Second>
[[gnu::always_inline]] inline void expParts(int count, const double* __restrict v,
                                            double* __restrict out, Second second) {
  double k[MACP], r[MACP], t[MACP];
  for (int j = 0; j < count; ++j) {
    const explog::ExpReduced d = explog::expUsualFirst(v[j]);
    k[j] = d.k;
    r[j] = d.r;
    t[j] = d.c;
  }
  for (int j = 0; j < count; ++j) t[j] = explog::expTail(r[j], t[j]);
  for (int j = 0; j < count; ++j) out[j] = second(k[j], r[j], t[j]);
}

// Each function in its usual form where `usual` (all its arguments in the
// usual range), by its parts; otherwise in the general form.
[[gnu::always_inline]] inline void expOf(int count, bool usual, const double* __restrict v,
                                         double* __restrict out) {
  if (usual) {
    expParts(count, v, out,
             [](double k, double r, double t) { return explog::expUsualSecond(k, r, t); });
  } else {
    for (int j = 0; j < count; ++j) out[j] = explog::exp(v[j]);
  }
}

[[gnu::always_inline]] inline void expm1Of(int count, bool usual, const double* __restrict v,
                                           double* __restrict out) {
  if (usual) {
    expParts(count, v, out,
             [](double k, double r, double t) { return explog::expm1UsualSecond(k, r, t); });
  } else {
    for (int j = 0; j < count; ++j) out[j] = explog::expm1(v[j]);
  }
}

// The two halves of the usual logarithm one after the other over the nodes
// (first: that of log or log1p).
template <class First>
[[gnu::always_inline]] inline void logHalves(int count, const double* __restrict v,
                                             double* __restrict out, First first) {
  double k[MACP], f[MACP], s[MACP], c[MACP];
  for (int j = 0; j < count; ++j) {
    const explog::LogHalf l = first(v[j]);
    k[j] = l.k;
    f[j] = l.f;
    s[j] = l.s;
    c[j] = l.c;
  }
  for (int j = 0; j < count; ++j) out[j] = explog::logUsualSecond(k[j], f[j], s[j], c[j]);
}

[[gnu::always_inline]] inline void logOf(int count, bool usual, const double* __restrict v,
                                         double* __restrict out) {
  if (usual) {
    logHalves(count, v, out, [](double x) { return explog::logUsualFirst(x); });
  } else {
    for (int j = 0; j < count; ++j) out[j] = explog::log(v[j]);
  }
}

[[gnu::always_inline]] inline void log1pOf(int count, bool usual, const double* __restrict v,
                                           double* __restrict out) {
  if (usual) {
    logHalves(count, v, out, [](double x) { return explog::log1pUsualFirst(x); });
  } else {
    for (int j = 0; j < count; ++j) out[j] = explog::log1p(v[j]);
  }
}

// The loops below that form a function's arguments also count those outside
// its usual range, in a flag as wide as a value, so that they vectorise.
using Unusual = std::int64_t;

// With x = alpha |h|: x, log x^n, x^n, log(1 + x^n) and the relative
// saturation (1 + x^n)^-m.
[[gnu::always_inline]] inline void saturationsOf(int count, const double* __restrict n,
                                               const double* __restrict m,
                                               const double* __restrict h,
                                               const double* __restrict alpha,
                                               double* __restrict x, double* __restrict lxn,
                                               double* __restrict xn, double* __restrict l1,
                                               double* __restrict se) {
  double v[MACP];
  Unusual odd = 0;
  for (int j = 0; j < count; ++j) {
    x[j] = std::fabs(alpha[j] * h[j]);
    odd |= explog::usualLog(x[j]) ? 0 : 1;
  }
  logOf(count, odd == 0, x, v);
  odd = 0;
  for (int j = 0; j < count; ++j) {
    lxn[j] = n[j] * v[j];
    odd |= explog::usualExp(lxn[j]) ? 0 : 1;
  }
  // x^n in its usual range (a normal number) leaves 1 + x^n in that of log1p.
  expOf(count, odd == 0, lxn, xn);
  log1pOf(count, odd == 0, xn, l1);
  odd = 0;
  for (int j = 0; j < count; ++j) {
    v[j] = -m[j] * l1[j];
    odd |= explog::usualExp(v[j]) ? 0 : 1;
  }
  expOf(count, odd == 0, v, se);
}

// Water content, saturated from -0.01 cm up, and the capacity
// |n m alpha (ths - thr) x^(n-1) / (1 + x^n)^(m+1)|, 1.0E-7 at saturation and
// at least that above -1 cm; also the logarithmic terms, which the
// conductivity at the same state takes again.
[[gnu::always_inline]] inline void thetaCapacitiesOf(int count, const double* __restrict n,
                                                   const double* __restrict m,
                                                   const double* __restrict h,
                                                   const double* __restrict alpha,
                                                   const double* __restrict thr,
                                                   const double* __restrict ths,
                                                   double* __restrict theta,
                                                   double* __restrict cap,
                                                   double* __restrict xn,
                                                   double* __restrict lxn,
                                                   double* __restrict l1) {
  double x[MACP], se[MACP];
  saturationsOf(count, n, m, h, alpha, x, lxn, xn, l1, se);
  for (int j = 0; j < count; ++j) {
    const double dth = ths[j] - thr[j];
    const double wet = thr[j] + dth * se[j];
    theta[j] = h[j] >= -0.01 ? ths[j] : wet;
    const double c =
        std::fabs(n[j] * m[j] * alpha[j] * dth * xn[j] * se[j] / (x[j] * (1.0 + xn[j])));
    cap[j] = h[j] > -1.0e-8 || (c < 1.0e-7 && h[j] > -1.0) ? 1.0e-7 : c;
  }
}

// Conductivity Ks Se^lambda (1 - (1 - Se^(1/m))^m)^2 at the relative
// saturations se between 0.001 and 0.99; the difference from 1 is formed by
// expm1 and log1p, without the cancellation that makes it inexact on the dry
// side.
[[gnu::always_inline]] inline void middleConductivitiesOf(int count, const double* __restrict ks,
                                                        const double* __restrict lambda,
                                                        const double* __restrict m,
                                                        const double* __restrict se,
                                                        double* __restrict k) {
  double lse[MACP], f[MACP];
  for (int j = 0; j < count; ++j) lse[j] = explog::log(se[j]);
  for (int j = 0; j < count; ++j) f[j] = explog::exp(lse[j] / m[j]);
  for (int j = 0; j < count; ++j) f[j] = explog::log1p(-f[j]);
  for (int j = 0; j < count; ++j) f[j] = -explog::expm1(m[j] * f[j]);
  for (int j = 0; j < count; ++j) k[j] = ks[j] * explog::exp(lambda[j] * lse[j]) * (f[j] * f[j]);
}

// The same conductivity from the logarithmic terms of the head at which the
// water content was taken, with log Se = -m log(1 + x^n) and
// log(1 - Se^(1/m)) = log(x^n / (1 + x^n)): below x^n = 1 a difference of
// logarithms of opposite sign, above it log1p of -1 / (1 + x^n) (not worked
// out where no node needs it). Two logarithms or exponentials fewer, the
// same function to round-off.
[[gnu::always_inline]] inline void middleConductivitiesFromLogsOf(
    int count, const double* __restrict ks, const double* __restrict lambda,
    const double* __restrict m, const double* __restrict xn, const double* __restrict lxn,
    const double* __restrict l1, double* __restrict k) {
  double f[MACP], v[MACP];
  Unusual odd = 0;
  for (int j = 0; j < count; ++j) odd |= xn[j] < 1.0 ? 0 : 1;
  if (odd == 0) {
    for (int j = 0; j < count; ++j) f[j] = lxn[j] - l1[j];
  } else {
    odd = 0;
    for (int j = 0; j < count; ++j) {
      v[j] = -1.0 / (1.0 + xn[j]);
      odd |= explog::usualLog1p(v[j]) ? 0 : 1;
    }
    log1pOf(count, odd == 0, v, f);
    for (int j = 0; j < count; ++j) f[j] = xn[j] < 1.0 ? lxn[j] - l1[j] : f[j];
  }
  odd = 0;
  for (int j = 0; j < count; ++j) {
    v[j] = m[j] * f[j];
    odd |= explog::usualExpm1(v[j]) ? 0 : 1;
  }
  expm1Of(count, odd == 0, v, f);
  odd = 0;
  for (int j = 0; j < count; ++j) {
    v[j] = lambda[j] * (-m[j] * l1[j]);
    odd |= explog::usualExp(v[j]) ? 0 : 1;
  }
  double se[MACP];  // Se^lambda
  expOf(count, odd == 0, v, se);
  for (int j = 0; j < count; ++j) k[j] = ks[j] * se[j] * (f[j] * f[j]);
}

// The functions above run through onPath: two nodes at a time on every
// x86-64 processor, four at a time (one instruction for each fused
// multiply-add) on one with AVX2 and FMA; both give the same bits.

bool middleRange(double se) { return !(se > 0.99) && !(se < 0.001); }

// Conductivity at the relative saturation se outside the middle range: a
// straight line from the value at 0.99 to Ks above it (extrapolated above 1,
// where the closed form is steep), 1.0E-10 cm/d below 0.001.
double outerConductivity(double se, double ksat, double ksat99) {
  return se > 0.99 ? ksat99 + (ksat - ksat99) * (se - 0.99) / 0.01 : 1.0e-10;
}

double lambdaOf(const HYDPAR& hyd, int L) { return hyd.COFGEN(5, L) / hyd.COFGEN(7, L) - 2.0; }

// Retention curve of the closed form with the given parameters.
double closedTheta(double h, double thr, double ths, double alpha, double n, double m) {
  double theta, cap, xn, lxn, l1;
  onPath<thetaCapacitiesOf>(fastestPath(), 1, &n, &m, &h, &alpha, &thr, &ths, &theta, &cap, &xn,
                            &lxn, &l1);
  return theta;
}

double lineFraction(double x, int L, const PROFIL& profil, const Arr<double, MAHO>& FMSLOP) {
  return LIMIT(0.3, 1.0, profil.FM1[L] + (x - profil.PF1[L]) * FMSLOP[L]);
}

}  // namespace

double mobileFraction(double h, int L, const PROFIL& profil, const Arr<double, MAHO>& FMSLOP) {
  double x = h <= -1.0 ? std::log10(-h) : 0.0;
  return lineFraction(x, L, profil, FMSLOP);
}

double THENODE(int i, double h, const NODES& nodes, const HYDPAR& hyd) {
  int L = nodes.LAYER[i];
  if (hyd.SWPHYS[L] == 1) {
    return closedTheta(h, nodes.THETAR[i], nodes.THETAS[i], nodes.ALFAMG[i], hyd.COFGEN(6, L),
                       hyd.COFGEN(7, L));
  }
  if (h >= -0.01) return nodes.THETAS[i];
  int r = hyd.ITHMIN[L];
  if (h <= hyd.HTAB(L, r)) return r / 100.0;
  // The saturated row's head is at least -1.0E-6 cm, so the search ends there.
  for (r = r + 1; r < hyd.ITHMAX[L] && h > hyd.HTAB(L, r); ++r) {
  }
  return ((r - 1) + (h - hyd.HTAB(L, r - 1)) / (hyd.HTAB(L, r) - hyd.HTAB(L, r - 1))) / 100.0;
}

double PRHNODE(int i, double theta, const NODES& nodes, const HYDPAR& hyd) {
  int L = nodes.LAYER[i];
  double ths = nodes.THETAS[i];
  if (ths - theta < 1.0e-6) return i == 1 ? nodes.DISNOD[1] : nodes.H[i - 1] + nodes.DISNOD[i];
  if (hyd.SWPHYS[L] == 0) {
    // The row is found from 100 theta in single precision, truncated.
    int r = static_cast<int>(std::max(1.0f, static_cast<float>(100.0 * theta)));
    // Below the driest row the table holds nothing: its head is the nearest value.
    if (r < hyd.ITHMIN[L]) return hyd.HTAB(L, hyd.ITHMIN[L]);
    return hyd.HTAB(L, r) + (theta - r / 100.0) * (hyd.HTAB(L, r + 1) - hyd.HTAB(L, r)) / 0.01;
  }
  double thr = nodes.THETAR[i];
  if (theta - thr < 1.0e-6) return -1.0e12;
  double lse = explog::log((theta - thr) / (ths - thr));
  double n = hyd.COFGEN(6, L), m = hyd.COFGEN(7, L);
  // (Se^(-1/m) - 1)^(1/n) / alpha, the difference formed by expm1.
  return -std::fabs(explog::exp(explog::log(explog::expm1(-lse / m)) / n) / nodes.ALFAMG[i]);
}

double HCONODE(int i, double theta, const NODES& nodes, const HYDPAR& hyd, int SWMOBI,
               const Arr<double, MACP>& FMOB) {
  int L = nodes.LAYER[i];
  if (hyd.SWPHYS[L] == 1) {
    double se = (theta - nodes.THETAR[i]) / (nodes.THETAS[i] - nodes.THETAR[i]);
    if (!middleRange(se)) return outerConductivity(se, hyd.KSAT[L], hyd.KSAT99[L]);
    double k = closedConductivity(se, hyd.COFGEN(3, L), lambdaOf(hyd, L), hyd.COFGEN(7, L));
    // The mobile fraction multiplies the closed form's middle range only.
    if (SWMOBI == 1) k *= FMOB[i];
    return k;
  }
  int rmin = hyd.ITHMIN[L];
  // THENODE returns exactly ITHMIN/100 below the driest row; that must pass.
  if (theta < rmin / 100.0 - 1.0e-9) STOP("HCONODE - calculated water content outside range");
  if (theta >= nodes.THETAS[i] - 0.001) return hyd.KTAB(L, hyd.ITHMAX[L]);
  int r = std::max(rmin, static_cast<int>(100.0 * theta));
  return hyd.KTAB(L, r) + (100.0 * theta - r) * (hyd.KTAB(L, r + 1) - hyd.KTAB(L, r));
}

double DMCNODE(int i, double h, const NODES& nodes, const HYDPAR& hyd, const PROFIL& profil,
               const Arr<double, MAHO>& FMSLOP) {
  int L = nodes.LAYER[i];
  if (hyd.SWPHYS[L] == 1) {
    if (h > -1.0e-8) return 1.0e-7;
    double n = hyd.COFGEN(6, L), m = hyd.COFGEN(7, L);
    double alpha = nodes.ALFAMG[i];
    if (profil.SWMOBI != 1) {
      double theta, c, xn, lxn, l1;
      onPath<thetaCapacitiesOf>(fastestPath(), 1, &n, &m, &h, &alpha, &nodes.THETAR[i],
                                &nodes.THETAS[i], &theta, &c, &xn, &lxn, &l1);
      return c;
    }
    // Numerical derivative that includes the change of the mobile fraction;
    // the step goes downward where upward would leave the unsaturated range.
    double dh = (0.001 * std::fabs(h) + 1.0) * 0.001;
    double h2 = h + dh;
    if (h2 > 0.0) {
      dh = -dh;
      h2 = h + dh;
    }
    double x2 = h2 <= -1.0 ? std::log10(static_cast<float>(std::fabs(h2))) : 0.0;
    double f2 = lineFraction(x2, L, profil, FMSLOP);
    double theta2 = closedTheta(h2, f2 * hyd.COFGEN(1, L), f2 * hyd.COFGEN(2, L), alpha, n, m);
    double c = (theta2 - nodes.THETA[i]) / dh;
    if (c < 1.0e-7 && h > -1.0) c = 1.0e-7;
    return c;
  }
  if (h >= 0.0) return 1.0e-7;
  int rmin = hyd.ITHMIN[L];
  int r = rmin + 1;
  // HMTAB(ITHMAX) = 0 ends the search.
  while (r < hyd.ITHMAX[L] && h > hyd.HMTAB(L, r)) ++r;
  double c = hyd.CTAB(L, r - 1) + (hyd.CTAB(L, r) - hyd.CTAB(L, r - 1)) *
                                      (h - hyd.HMTAB(L, r - 1)) /
                                      (hyd.HMTAB(L, r) - hyd.HMTAB(L, r - 1));
  // Extrapolated beyond the driest interval the line can reach zero or less,
  // which would leave the solver without a capacity.
  if (h < hyd.HMTAB(L, rmin)) c = std::max(c, 1.0e-7);
  return c;
}

void THEDMCNODE(int i, double h, NODES& nodes, const HYDPAR& hyd, const PROFIL& profil,
                const Arr<double, MAHO>& FMSLOP, double& capacity) {
  int L = nodes.LAYER[i];
  if (hyd.SWPHYS[L] != 1 || profil.SWMOBI == 1) {
    nodes.THETA[i] = THENODE(i, h, nodes, hyd);
    capacity = DMCNODE(i, h, nodes, hyd, profil, FMSLOP);
    return;
  }
  const double n = hyd.COFGEN(6, L), m = hyd.COFGEN(7, L);
  double xn, lxn, l1;
  onPath<thetaCapacitiesOf>(fastestPath(), 1, &n, &m, &h, &nodes.ALFAMG[i], &nodes.THETAR[i],
                            &nodes.THETAS[i], &nodes.THETA[i], &capacity, &xn, &lxn, &l1);
}

double closedSaturation(double h, double alpha, double n, double m) {
  double x, lxn, xn, l1, se;
  onPath<saturationsOf>(fastestPath(), 1, &n, &m, &h, &alpha, &x, &lxn, &xn, &l1, &se);
  return se;
}

double closedConductivity(double se, double ks, double lambda, double m) {
  double k;
  onPath<middleConductivitiesOf>(fastestPath(), 1, &ks, &lambda, &m, &se, &k);
  return k;
}

namespace {

// The column functions evaluate nodes 1..k in place, k the last node that
// needs the closed form, in whole groups of four as far as the column
// reaches: the nodes beyond k are saturated (or take the outer conductivity),
// and what the evaluation leaves there is replaced.
int evaluated(int last, int n) { return std::min((last + 3) / 4 * 4, n); }

// THEDMCNODES and HCONODES, inlined into the compilation for each path.
[[gnu::always_inline]] inline void columnThetas(int n, NODES* nodes, CLOSEDCOLUMN* column,
                                                Arr<double, MACP>* CAPNOD) {
  const auto H = nodes->H.upTo(n), THETAS = nodes->THETAS.upTo(n), THETA = nodes->THETA.upTo(n);
  const auto CAP = CAPNOD->upTo(n);
  int last = n;
  while (last >= 1 && H[last] > -1.0e-8) --last;
  const int count = evaluated(last, n);
  if (count > 0) {
    thetaCapacitiesOf(count, column->N.upTo(n).data(), column->M.upTo(n).data(), H.data(),
                      nodes->ALFAMG.upTo(n).data(), nodes->THETAR.upTo(n).data(), THETAS.data(),
                      THETA.data(), CAP.data(), column->XN.upTo(n).data(),
                      column->LXN.upTo(n).data(), column->L1.upTo(n).data());
  }
  // Saturated: theta_s and the smallest capacity, what the curve gives there.
  for (int i = count + 1; i <= n; ++i) {
    THETA[i] = THETAS[i];
    CAP[i] = 1.0e-7;
  }
}

[[gnu::always_inline]] inline void columnConductivities(int n, const NODES* nodes,
                                                        const CLOSEDCOLUMN* column,
                                                        Arr<double, MACP>* KNODE) {
  const auto THETA = nodes->THETA.upTo(n), THETAR = nodes->THETAR.upTo(n);
  const auto THETAS = nodes->THETAS.upTo(n);
  const auto KSAT = column->KSAT.upTo(n), KSAT99 = column->KSAT99.upTo(n);
  const auto K = KNODE->upTo(n);
  double se[MACP + 1];
  for (int i = 1; i <= n; ++i) se[i] = (THETA[i] - THETAR[i]) / (THETAS[i] - THETAR[i]);
  int last = n;
  while (last >= 1 && !middleRange(se[last])) --last;
  const int count = evaluated(last, n);
  if (count > 0) {
    middleConductivitiesFromLogsOf(count, column->KS.upTo(n).data(), column->LAMBDA.upTo(n).data(),
                                   column->M.upTo(n).data(), column->XN.upTo(n).data(),
                                   column->LXN.upTo(n).data(), column->L1.upTo(n).data(), K.data());
  }
  for (int i = 1; i <= n; ++i) {
    const double outer = outerConductivity(se[i], KSAT[i], KSAT99[i]);
    K[i] = middleRange(se[i]) ? K[i] : outer;
  }
}

}  // namespace

bool pathAvailable(NodePath path) {
  if (path == NodePath::BASE) return true;
  static const bool avx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0;
  }();
  return avx2;
}

namespace {

NodePath mostPath = NodePath::AVX2;

}  // namespace

void limitNodePath(NodePath most) { mostPath = most; }

NodePath fastestPath() {
  const bool avx2 = mostPath == NodePath::AVX2 && pathAvailable(NodePath::AVX2);
  return avx2 ? NodePath::AVX2 : NodePath::BASE;
}

void closedColumn(int n, const NODES& nodes, const HYDPAR& hyd, CLOSEDCOLUMN& column) {
  for (int i = 1; i <= n; ++i) {
    const int L = nodes.LAYER[i];
    if (hyd.SWPHYS[L] != 1) continue;  // a tabulated layer's nodes are not evaluated as a column
    const double* cof = hyd.COFGEN.column(L);  // COFGEN(1..8, L)
    column.N[i] = cof[5];
    column.M[i] = cof[6];
    column.KS[i] = cof[2];
    column.LAMBDA[i] = lambdaOf(hyd, L);
    column.KSAT[i] = hyd.KSAT[L];
    column.KSAT99[i] = hyd.KSAT99[L];
  }
}

void THEDMCNODES(int n, NODES& nodes, CLOSEDCOLUMN& column, Arr<double, MACP>& CAPNOD,
                 NodePath path) {
  onPath<columnThetas>(path, n, &nodes, &column, &CAPNOD);
}

void HCONODES(int n, const NODES& nodes, const CLOSEDCOLUMN& column, Arr<double, MACP>& KNODE,
              NodePath path) {
  onPath<columnConductivities>(path, n, &nodes, &column, &KNODE);
}

}  // namespace vado
