#include "soil/nodefun.h"

#include <algorithm>
#include <cmath>

#include "runcontrol/stop.h"
#include "runcontrol/tables.h"
#include "soil/explog.h"

namespace vado {

namespace {

// The powers of the closed form at head h, by way of logarithms: with
// x = alpha |h|, XN = x^n and the relative saturation SE = (1 + x^n)^-m.
struct Powers {
  double x, xn, se;
};
[[gnu::always_inline]] inline Powers powersAt(double h, double alpha, double n, double m) {
  const double x = std::fabs(alpha * h);
  const double xn = explog::exp(n * explog::log(x));
  return {x, xn, explog::exp(-m * explog::log1p(xn))};
}

// Water content of the closed form; saturated from -0.01 cm up.
[[gnu::always_inline]] inline double thetaOf(double h, double thr, double ths, double se) {
  const double theta = thr + (ths - thr) * se;
  return h >= -0.01 ? ths : theta;
}

// Capacity of the closed form, |n m alpha (ths - thr) x^(n-1) / (1 + x^n)^(m+1)|:
// 1.0E-7 at saturation and at least that above -1 cm.
[[gnu::always_inline]] inline double capacityOf(double h, double alpha, double n, double m,
                                                double dth, const Powers& p) {
  const double c = std::fabs(n * m * alpha * dth * (p.xn / p.x) * p.se / (1.0 + p.xn));
  return h > -1.0e-8 || (c < 1.0e-7 && h > -1.0) ? 1.0e-7 : c;
}

// Conductivity of the closed form, Ks Se^lambda (1 - (1 - Se^(1/m))^m)^2,
// between the relative saturations 0.001 and 0.99. The difference from 1 is
// formed by expm1 and log1p, without the cancellation that makes it inexact
// on the dry side.
[[gnu::always_inline]] inline double conductivityOf(double se, double ks, double lambda, double m) {
  const double lse = explog::log(se);
  const double f = -explog::expm1(m * explog::log1p(-explog::exp(lse / m)));
  return ks * explog::exp(lambda * lse) * (f * f);
}

// Conductivity of the closed form at a relative saturation: a straight line
// from the value at 0.99 to Ks above (extrapolated above 1, where the closed
// form is steep), 1.0E-10 cm/d below 0.001.
[[gnu::always_inline]] inline double conductivityAt(double se, double ks, double lambda, double m,
                                                    double ksat, double ksat99) {
  const double wet = ksat99 + (ksat - ksat99) * (se - 0.99) / 0.01;
  const double mid = conductivityOf(se, ks, lambda, m);
  return se > 0.99 ? wet : (se < 0.001 ? 1.0e-10 : mid);
}

// Retention curve of the closed form with the given parameters.
double closedTheta(double h, double thr, double ths, double alpha, double n, double m) {
  if (h >= -0.01) return ths;
  return thetaOf(h, thr, ths, powersAt(h, alpha, n, m).se);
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
    double m = hyd.COFGEN(7, L);
    double k = conductivityAt(se, hyd.COFGEN(3, L), hyd.COFGEN(5, L) / m - 2.0, m, hyd.KSAT[L],
                              hyd.KSAT99[L]);
    // The mobile fraction multiplies the closed form's middle range only.
    if (SWMOBI == 1 && se <= 0.99 && se >= 0.001) k *= FMOB[i];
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
      return capacityOf(h, alpha, n, m, nodes.THETAS[i] - nodes.THETAR[i], powersAt(h, alpha, n, m));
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
  const double n = hyd.COFGEN(6, L), m = hyd.COFGEN(7, L), alpha = nodes.ALFAMG[i];
  const double thr = nodes.THETAR[i], ths = nodes.THETAS[i];
  const Powers p = powersAt(h, alpha, n, m);
  nodes.THETA[i] = thetaOf(h, thr, ths, p.se);
  capacity = capacityOf(h, alpha, n, m, ths - thr, p);
}

double closedSaturation(double h, double alpha, double n, double m) {
  return powersAt(h, alpha, n, m).se;
}

double closedConductivity(double se, double ks, double lambda, double m) {
  return conductivityOf(se, ks, lambda, m);
}

namespace {

// The loops of THEDMCNODES and HCONODES run over the nodes first..last-1 of
// one layer, in flat vectors (element 0 is node 1). Each is compiled once for
// every x86-64 processor, two nodes at a time, and once for processors with
// AVX2, four at a time; both give the bits of the one-node functions above.
struct LayerCoefficients {
  double n, m, ks, lambda, ksat, ksat99;
};

LayerCoefficients layerCoefficients(const HYDPAR& hyd, int L) {
  const double m = hyd.COFGEN(7, L);
  return {hyd.COFGEN(6, L), m, hyd.COFGEN(3, L), hyd.COFGEN(5, L) / m - 2.0, hyd.KSAT[L],
          hyd.KSAT99[L]};
}

struct ThetaCapacityVectors {
  const double *h, *alpha, *thr, *ths;
  double *theta, *cap;
};

[[gnu::always_inline]] inline void thetaCapacityLoop(const ThetaCapacityVectors& v, int first,
                                                     int last, const LayerCoefficients& c) {
  const double* __restrict h = v.h;
  const double* __restrict alpha = v.alpha;
  const double* __restrict thr = v.thr;
  const double* __restrict ths = v.ths;
  double* __restrict theta = v.theta;
  double* __restrict cap = v.cap;
  const double n = c.n, m = c.m;
  for (int j = first; j < last; ++j) {
    const Powers p = powersAt(h[j], alpha[j], n, m);
    theta[j] = thetaOf(h[j], thr[j], ths[j], p.se);
    cap[j] = capacityOf(h[j], alpha[j], n, m, ths[j] - thr[j], p);
  }
}

void thetaCapacityBase(const ThetaCapacityVectors& v, int first, int last,
                       const LayerCoefficients& c) {
  thetaCapacityLoop(v, first, last, c);
}
[[gnu::target("avx2")]] void thetaCapacityAvx2(const ThetaCapacityVectors& v, int first, int last,
                                               const LayerCoefficients& c) {
  thetaCapacityLoop(v, first, last, c);
}

struct ConductivityVectors {
  const double *theta, *thr, *ths;
  double* k;
};

[[gnu::always_inline]] inline void conductivityLoop(const ConductivityVectors& v, int first,
                                                    int last, const LayerCoefficients& c) {
  const double* __restrict theta = v.theta;
  const double* __restrict thr = v.thr;
  const double* __restrict ths = v.ths;
  double* __restrict k = v.k;
  const double ks = c.ks, lambda = c.lambda, m = c.m, ksat = c.ksat, ksat99 = c.ksat99;
  for (int j = first; j < last; ++j) {
    const double se = (theta[j] - thr[j]) / (ths[j] - thr[j]);
    k[j] = conductivityAt(se, ks, lambda, m, ksat, ksat99);
  }
}

void conductivityBase(const ConductivityVectors& v, int first, int last,
                      const LayerCoefficients& c) {
  conductivityLoop(v, first, last, c);
}
[[gnu::target("avx2")]] void conductivityAvx2(const ConductivityVectors& v, int first, int last,
                                              const LayerCoefficients& c) {
  conductivityLoop(v, first, last, c);
}

// Runs one of the loops above over each run of nodes of one layer among
// nodes 1..n, on the path asked for if the processor has it.
template <class Vectors>
void byLayer(int n, const NODES& nodes, const HYDPAR& hyd, NodePath path, const Vectors& v,
             void (*base)(const Vectors&, int, int, const LayerCoefficients&),
             void (*avx2)(const Vectors&, int, int, const LayerCoefficients&)) {
  const auto loop = path == NodePath::AVX2 && pathAvailable(path) ? avx2 : base;
  const int* layer = nodes.LAYER.upTo(n).data();
  for (int first = 0; first < n;) {
    int last = first + 1;
    while (last < n && layer[last] == layer[first]) ++last;
    loop(v, first, last, layerCoefficients(hyd, layer[first]));
    first = last;
  }
}

}  // namespace

bool pathAvailable(NodePath path) {
  if (path == NodePath::BASE) return true;
  static const bool avx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return avx2;
}

NodePath fastestPath() { return pathAvailable(NodePath::AVX2) ? NodePath::AVX2 : NodePath::BASE; }

void THEDMCNODES(int n, NODES& nodes, const HYDPAR& hyd, Arr<double, MACP>& CAPNOD, NodePath path) {
  const ThetaCapacityVectors v{nodes.H.upTo(n).data(),      nodes.ALFAMG.upTo(n).data(),
                               nodes.THETAR.upTo(n).data(), nodes.THETAS.upTo(n).data(),
                               nodes.THETA.upTo(n).data(),  CAPNOD.upTo(n).data()};
  byLayer(n, nodes, hyd, path, v, thetaCapacityBase, thetaCapacityAvx2);
}

void HCONODES(int n, const NODES& nodes, const HYDPAR& hyd, Arr<double, MACP>& KNODE, NodePath path) {
  const ConductivityVectors v{nodes.THETA.upTo(n).data(), nodes.THETAR.upTo(n).data(),
                              nodes.THETAS.upTo(n).data(), KNODE.upTo(n).data()};
  byLayer(n, nodes, hyd, path, v, conductivityBase, conductivityAvx2);
}

}  // namespace vado
