#include "soil/nodefun.h"

#include <algorithm>
#include <cmath>

#include "runcontrol/stop.h"
#include "runcontrol/tables.h"

namespace vado {

namespace {

// Retention curve of the closed form with the given parameters.
double closedTheta(double h, double thr, double ths, double alpha, double n, double m) {
  if (h >= -0.01) return ths;
  return thr + (ths - thr) / std::pow(1.0 + std::pow(std::fabs(alpha * h), n), m);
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
  double se = (theta - thr) / (ths - thr);
  double n = hyd.COFGEN(6, L), m = hyd.COFGEN(7, L);
  return -std::fabs(std::pow(std::pow(se, -1.0 / m) - 1.0, 1.0 / n) / nodes.ALFAMG[i]);
}

double HCONODE(int i, double theta, const NODES& nodes, const HYDPAR& hyd, int SWMOBI,
               const Arr<double, MACP>& FMOB) {
  int L = nodes.LAYER[i];
  if (hyd.SWPHYS[L] == 1) {
    double se = (theta - nodes.THETAR[i]) / (nodes.THETAS[i] - nodes.THETAR[i]);
    // Near saturation the closed form is steep: a straight line from the
    // value at Se 0.99 to Ks (extrapolated above Se 1).
    if (se > 0.99) return hyd.KSAT99[L] + (hyd.KSAT[L] - hyd.KSAT99[L]) * (se - 0.99) / 0.01;
    if (se < 0.001) return 1.0e-10;
    double m = hyd.COFGEN(7, L);
    double lambda = hyd.COFGEN(5, L) / m - 2.0;
    double f = 1.0 - std::pow(1.0 - std::pow(se, 1.0 / m), m);
    double k = hyd.COFGEN(3, L) * std::pow(se, lambda) * (f * f);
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
    double c;
    if (profil.SWMOBI == 1) {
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
      double theta2 =
          closedTheta(h2, f2 * hyd.COFGEN(1, L), f2 * hyd.COFGEN(2, L), alpha, n, m);
      c = (theta2 - nodes.THETA[i]) / dh;
    } else {
      double x = std::fabs(alpha * h);
      c = std::fabs(n * m * alpha * (nodes.THETAS[i] - nodes.THETAR[i]) * std::pow(x, n - 1.0) /
                    std::pow(1.0 + std::pow(x, n), m + 1.0));
    }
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
  if (hyd.SWPHYS[L] != 1 || profil.SWMOBI == 1 || h > -1.0e-8) {
    nodes.THETA[i] = THENODE(i, h, nodes, hyd);
    capacity = DMCNODE(i, h, nodes, hyd, profil, FMSLOP);
    return;
  }
  double n = hyd.COFGEN(6, L), m = hyd.COFGEN(7, L);
  double alpha = nodes.ALFAMG[i];
  double dth = nodes.THETAS[i] - nodes.THETAR[i];
  double x = std::fabs(alpha * h);
  double xn = std::pow(x, n);           // (alpha |h|)^n
  double pm = std::pow(1.0 + xn, m);    // (1 + (alpha |h|)^n)^m
  nodes.THETA[i] = h >= -0.01 ? nodes.THETAS[i] : nodes.THETAR[i] + dth / pm;
  double c = std::fabs(n * m * alpha * dth * (xn / x) / (pm * (1.0 + xn)));
  if (c < 1.0e-7 && h > -1.0) c = 1.0e-7;
  capacity = c;
}

}  // namespace vado
