#include "drainage/divdra.h"

#include <algorithm>
#include <cmath>

namespace vado {

namespace {

// The saturated zone below the groundwater level: its compartments NG ..
// NUMNOD, of which NG holds only its part DS below the level.
struct Zone {
  int ng = 0;
  int n = 0;
  double dgwl = 0;  // depth of the groundwater level, cm
  double ds = 0;    // saturated part of NG
  double tt = 0;    // transmissivity of the zone
  double d = 0;     // thickness of the zone
  const PROFIL* p = nullptr;
  Arr<double, MACP> kh;  // horizontal conductivity of each compartment

  double thick(int i) const { return i == ng ? ds : p->DZ[i]; }
};

// The part of a level's flow region down to depth zb (cm below the surface).
struct Region {
  int nb = 0;       // lowest compartment
  double dzb = 0;   // part of nb inside the region
  double tr = 0;    // transmissivity of the region
};

// The region that ends at depth zb; at or below the bottom of the zone, the
// whole zone.
Region toDepth(const Zone& z, double zb) {
  Region r;
  if (zb >= z.dgwl + z.d) {
    r.nb = z.n;
    r.dzb = z.thick(z.n);
    r.tr = z.tt;
    return r;
  }
  double top = z.dgwl;
  for (int i = z.ng; i <= z.n; ++i) {
    const double t = z.thick(i);
    if (zb <= top + t || i == z.n) {
      r.nb = i;
      r.dzb = std::min(std::max(zb - top, 0.0), t);
      r.tr += r.dzb * z.kh[i];
      return r;
    }
    r.tr += t * z.kh[i];
    top += t;
  }
  return r;
}

// The region, from the groundwater level down, whose transmissivity is tr.
Region toTransmissivity(const Zone& z, double tr) {
  Region r;
  r.tr = tr;
  double sum = 0.0;
  for (int i = z.ng; i <= z.n; ++i) {
    const double seg = z.thick(i) * z.kh[i];
    if (sum + seg >= tr || i == z.n) {
      r.nb = i;
      r.dzb = seg > 0.0 ? std::min((tr - sum) / z.kh[i], z.thick(i)) : z.thick(i);
      return r;
    }
    sum += seg;
  }
  return r;
}

// Depth of the region's lower end.
double depthOf(const Zone& z, const Region& r) {
  double top = z.dgwl;
  for (int i = z.ng; i < r.nb; ++i) top += z.thick(i);
  return top + r.dzb;
}

struct Active {
  int il;
  double q;
  double L;
};

}  // namespace

void DIVDRA(const PROFIL& profil, const Arr<double, MAHO>& KSAT, const Arr<int, MACP>& LAYER,
            double GWL, const Arr<double, MAXLEV>& L, DRAFLX& dra) {
  const int n = profil.NUMNOD;
  const int nl = dra.NRLEVS;
  for (int il = 1; il <= nl; ++il) {
    for (int i = 1; i <= n; ++i) dra.QDRAIN(il, i) = 0.0;
  }
  bool any = false;
  for (int il = 1; il <= nl; ++il) any = any || std::fabs(dra.QDRA[il]) > 1.0e-10;
  if (!any) return;

  Zone z;
  z.p = &profil;
  z.n = n;
  z.dgwl = -std::min(GWL, 0.0);
  double bottom = 0.0;
  for (int i = 1; i <= n && z.ng == 0; ++i) {
    bottom += profil.DZ[i];
    if (bottom >= z.dgwl) z.ng = i;
  }
  // A groundwater level below the profile leaves no compartment to drain.
  if (z.ng == 0) return;
  z.ds = bottom - z.dgwl;

  // Transmissivity, thickness and vertical resistance of the saturated zone.
  double& tt = z.tt;
  double& d = z.d;
  double rv = 0.0;
  for (int i = z.ng; i <= n; ++i) {
    const int lay = LAYER[i];
    z.kh[i] = KSAT[lay];
    const double kv = z.kh[i] * profil.COFANI[lay];
    const double t = z.thick(i);
    tt += t * z.kh[i];
    d += t;
    if (t > 0.0) rv += t / kv;
  }
  // A saturated zone without thickness or transmissivity cannot drain.
  if (!(tt > 0.0) || !(d > 0.0)) return;
  const double khm = tt / d;
  const double kvm = d / rv;
  const double s = std::sqrt(kvm / khm);

  // The active levels, widest spacing first.
  Active act[MAXLEV];
  int na = 0;
  for (int il = 1; il <= nl; ++il) {
    if (std::fabs(dra.QDRA[il]) > 1.0e-10) act[na++] = {il, dra.QDRA[il], L[il]};
  }
  for (int a = 0; a < na - 1; ++a) {
    for (int b = a + 1; b < na; ++b) {
      if (act[a].L < act[b].L) std::swap(act[a], act[b]);
    }
  }
  // Weight of the levels at and after each position.
  double cum[MAXLEV];
  for (int a = na - 1; a >= 0; --a) cum[a] = std::fabs(act[a].q * act[a].L) + (a + 1 < na ? cum[a + 1] : 0.0);

  double trPrev = 0.0;
  for (int a = 0; a < na; ++a) {
    const double zl = std::min(z.dgwl + 0.25 * act[a].L * s, z.dgwl + d);
    Region r;
    if (a == 0) {
      r = toDepth(z, zl);
    } else {
      r = toTransmissivity(z, trPrev * cum[a] / cum[a - 1]);
      if (depthOf(z, r) > zl) r = toDepth(z, zl);
    }
    trPrev = r.tr;
    const int il = act[a].il;
    const double q = act[a].q;
    if (!(r.tr > 0.0)) {
      // A region of no depth (a layer without vertical conductivity) takes
      // the whole flux from the first saturated compartment that conducts.
      int i = z.ng;
      while (i < n && !(z.thick(i) * z.kh[i] > 0.0)) ++i;
      dra.QDRAIN(il, i) = q;
      continue;
    }
    for (int i = z.ng; i < r.nb; ++i) dra.QDRAIN(il, i) = q * z.thick(i) * z.kh[i] / r.tr;
    dra.QDRAIN(il, r.nb) = q * r.dzb * z.kh[r.nb] / r.tr;
  }
}

}  // namespace vado
