#include "drainage/swbal.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "drainage/bocodre.h"
#include "drainage/swtable.h"
#include "runcontrol/console.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/stop.h"
#include "runcontrol/tables.h"

namespace vado {

namespace {

void addUp(double QDRD, double qsupp, double qout, double DT, BALTOT& bal) {
  bal.CQDRD += QDRD * DT;
  bal.CQSUPP += qsupp * DT;
  bal.CQOUT += qout * DT;
}

// Discharge over the weir of period p at the level `level`: the weir formula
// for the head above the crest HBWEIR (none below it), or the discharge table.
double discharge(const DRESET& dre, int p, double level, double crest) {
  if (dre.SWQHR == 1) return dre.ALPHAW[p] * std::pow(std::max(level - crest, 0.0), dre.BETAW[p]);
  return QHTAB(level, p, dre);
}

// A new target level of the automatic weir of period p: the highest phase
// whose groundwater, pore volume and head criteria the soil meets.
void adjustTarget(const DRESET& dre, int p, const PROFIL& profil, const NODES& nodes, double GWL,
                  double DT, DRAFLX& dra) {
  int k = dre.NPHASE[p];
  while (k > 1 && GWL > dre.GWLCRIT(p, k)) --k;
  dra.VTAIR = 0.0;
  for (int i = 1; i <= profil.NUMNOD; ++i) dra.VTAIR += (nodes.THETAS[i] - nodes.THETA[i]) * std::fabs(profil.DZ[i]);
  while (k > 1 && dra.VTAIR < dre.VCRIT(p, k)) --k;
  dra.HWLMAN = nodes.H[dre.NODHD[p]];
  while (k > 1 && dra.HWLMAN > dre.HCRIT(p, k)) --k;
  const double target = dre.WLSMAN(p, k);
  // A falling target drops at most DROPR times the present time step.
  if (target < dra.WLST && dre.DROPR[p] > 0.001) {
    dra.WLST = std::max(target, dra.WLST - dre.DROPR[p] * DT);
  } else {
    dra.WLST = target;
  }
}

}  // namespace

void WBALLEV(const DRESET& dre, double T, double DT, double RUNOFF, double QRAPID, double& WLS,
             DRAFLX& dra, BALTOT& bal) {
  const double start = WSTLEV(WLS, dre.STTAB);
  WLS = AFGEN(dre.WLSTAB.data(), dre.NWLSTAB, T + DT + 1.0);
  dra.WST = WSTLEV(WLS, dre.STTAB);
  const double x = (dra.QDRD + QRAPID) * DT + start + RUNOFF - dra.WST;
  addUp(dra.QDRD, x > 0.0 ? 0.0 : -x / DT, x > 0.0 ? x / DT : 0.0, DT, bal);
}

void WLEVBAL(const DRESET& dre, const PROFIL& profil, const NODES& nodes, double T, double DT,
             double RUNOFF, double QRAPID, double& WLS, DRAFLX& dra, BALTOT& bal) {
  dra.OVERFL = 0;
  const int day = static_cast<int>(std::trunc(T + 1.0));
  int p = 1;
  while (p <= dre.NMPER && dre.IMPEND[p] < day) ++p;
  if (p > dre.NMPER) STOP("WLEVBAL: error sw-management periods");
  dra.IMPER = p;
  const bool automatic = dre.SWMAN[p] == 2;

  const double before = dra.WLST;
  if (!automatic) {
    dra.WLST = dre.HBWEIR[p];
  } else {
    // The target is set at the run's first balance and at the start of
    // every adjustment interval.
    const double x = (T + 1.0) / dre.INTWL[p];
    if (dra.FLSWBAL == 0 || x - std::trunc(x) < 1.0e-5) adjustTarget(dre, p, profil, nodes, nodes.GWL, DT, dra);
  }
  if (std::fabs(dra.WLST - before) > 1.0e-5) ++dra.NUMADJ;

  const Arr<double, 2 * NSTTAB>& sttab = dre.STTAB;
  const double zb = dre.ZBOTDR[dre.NRPRI + 1];
  const double wstt = WSTLEV(dra.WLST, sttab);
  // Supply starts when the level dips WLDIP below the target.
  const double wlsup = dra.WLST - dre.WLDIP[p];
  double wstsup = 0.0, wsc = 0.0;
  if (wlsup > zb + 0.0001) {
    wstsup = WSTLEV(wlsup, sttab);
    wsc = dre.WSCAP[p];
  }

  const double qin = dra.QDRD + QRAPID;
  const double s0 = dra.WST + qin * DT + RUNOFF;
  const double smax = s0 + wsc * DT;
  double qsupp = 0.0, qout = 0.0;
  if (smax < 1.0e-7) {
    if (smax < -0.1) STOP("WLEVBAL: error algorithm for sw falling dry");
    // The system falls dry: the storage ends at zero, so what the step left
    // flows out and what it lacked is supplied beyond the capacity.
    qsupp = wsc;
    if (smax < 0.0) {
      qsupp -= smax / DT;
    } else {
      qout = smax / DT;
    }
    dra.WST = 0.0;
    WLS = zb;
  } else if (smax < wstsup) {
    qsupp = wsc;
    dra.WST = smax;
    WLS = WLEVST(smax, sttab);
  } else if (s0 <= wstsup) {
    qsupp = (wstsup - dra.WST - qin * DT - RUNOFF) / DT;
    dra.WST = wstsup;
    WLS = wlsup;
  } else if (s0 <= wstt) {
    dra.WST = s0;
    WLS = WLEVST(s0, sttab);
  } else {
    bool overWeir = true;
    if (automatic) {
      // The automatic weir holds its target while it can pass the surplus.
      const double qneed = (s0 - wstt) / DT;
      const double capacity = dre.SWQHR == 1 ? discharge(dre, p, WLS, dre.HBWEIR[p]) : QHTAB(dra.WLST, p, dre);
      if (capacity > qneed) {
        qout = qneed;
        WLS = dra.WLST;
        dra.WST = wstt;
        overWeir = false;
      } else {
        dra.OVERFL = 1;
      }
    }
    if (overWeir) {
      // Outflow over the weir at its crest (an automatic weir at its lowest
      // position): the end level balances storage and discharge.
      const double crest = dre.HBWEIR[p];
      const double qtop = dre.SWQHR == 1 ? discharge(dre, p, sttab[1], crest) : dre.QTAB(p, 1);
      if (RUNOFF / DT + qin > qtop) {
        listLine({dra.QDRD, QRAPID, RUNOFF, DT});
        STOP("LEVBAL: surface water system has overflowed !");
      }
      double low = crest, high = sttab[1], mid = 0.0, snew = 0.0, qmid = 0.0;
      do {
        mid = (low + high) / 2.0;
        const double smid = WSTLEV(mid, sttab);
        qmid = discharge(dre, p, mid, crest);
        snew = (qin - qmid) * DT + dra.WST + RUNOFF;
        if (snew < smid) {
          high = mid;
        } else {
          low = mid;
        }
      } while (high - low > 0.001);
      WLS = mid;
      dra.WST = snew;
      qout = qmid;
    }
  }
  addUp(dra.QDRD, qsupp, qout, DT, bal);

  // Warn of a level that swings up and down by more than OSSWLM.
  Arr<double, 4>& w = dra.WLSOSC;
  w[1] = w[2];
  w[2] = w[3];
  w[3] = w[4];
  w[4] = WLS;
  const double d1 = w[2] - w[1], d2 = w[3] - w[2], d3 = w[4] - w[3];
  if (d1 * d2 < 0.0 && d2 * d3 < 0.0 && std::fabs(d2) > dre.OSSWLM) {
    CONSOLE("");
    CONSOLE(" >>sw-level oscillation of " + fmtF(std::fabs(d2), 4, 1) + " cm; advise reduction of dtmax");
  }
  dra.FLSWBAL = 1;
}

}  // namespace vado
