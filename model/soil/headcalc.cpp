#include "soil/headcalc.h"

#include <cmath>

#include "soil/nodefun.h"
#include "soil/tridag.h"

namespace vado {

namespace {

constexpr int MAXIT = 6;              // convergence tests per attempt
constexpr double HEADTOP_TEST = 50.0;  // above this top-node head (cm) no node passes

// One call of the solver: the step's tridiagonal system and the node values
// before its latest solve.
class HeadSolver {
 public:
  HeadSolver(const PROFIL& profil, const HYDPAR& hyd, const METDAY& met, NODES& nodes,
             CLOCK& clock, SoilState& soil, TopBoundary top)
      : p_(profil), hyd_(hyd), met_(met), nd_(nodes), clk_(clock), s_(soil), top_(top),
        n_(profil.NUMNOD) {}

  void run() {
    for (int i = 1; i <= n_; ++i) {
      s_.HM1[i] = nd_.H[i];
      nd_.THETM1[i] = nd_.THETA[i];
      FMOBM1_[i] = s_.FMOB[i];
    }
    for (;;) {
      assemble();
      if (!solve()) return;
      Outcome outcome = ITERATE;
      while (outcome == ITERATE) {
        rebuild();
        if (!solve()) return;
        outcome = test();
      }
      if (outcome == ACCEPT) break;
      if (outcome == DIVIDE) divide();
      restart();
    }
    accept();
  }

 private:
  enum Outcome { ITERATE, SHORTENED, DIVIDE, ACCEPT };

  // Net sink of node i: root uptake and drainage of all five levels, less
  // the infiltration from the cracks.
  double sink(int i) const {
    double s = nd_.QROT[i] - s_.QCRIN[i];
    for (int l = 1; l <= MAXLEV; ++l) s += s_.dra.QDRAIN(l, i);
    return s;
  }

  bool headBottom() const { return s_.bbc.SWBOTB == 1 || s_.bbc.SWBOTB == 5; }

  // Conductance of a head-controlled surface towards node 1 (0 under flux control).
  double topConductance() const {
    if (s_.FLTOPHEAD == 0) return 0.0;
    return clk_.DT * s_.KMEAN[1] / (nd_.DISNOD[1] * p_.DZ[1]);
  }

  // The flux part of row i's right side for the present boundary values: the
  // gravity parts of the Darcy fluxes, the boundary fluxes and the sink.
  double fluxTerms(int i) const {
    double upper;
    if (i > 1) {
      upper = s_.KMEAN[i];
    } else {
      upper = s_.FLTOPHEAD == 0 ? -clk_.QTOP : s_.KMEAN[1];
    }
    double lower = i < n_ ? s_.KMEAN[i + 1] : -s_.QBOT;
    double f = clk_.DT / p_.DZ[i] * (upper - lower - sink(i));
    if (i == 1 && s_.FLTOPHEAD == 1) f += topConductance() * s_.HSURF;
    return f;
  }

  // Diagonal of a row rebuilt in full (the top row, and a lone node).
  double diagonal(int i) const {
    double b = s_.CAPNOD[i] - A_[i] - C_[i];
    if (i == 1) b += topConductance();
    return b;
  }

  // Storage part of a right side rebuilt in full from the latest iterate.
  double storage(int i) const {
    return nd_.THETM1[i] - nd_.THETA[i] - s_.DTHIM[i] + DTHIMP_[i] + s_.CAPNOD[i] * nd_.H[i];
  }

  void assemble() {
    clk_.NUMBIT = 1;
    const double dt = clk_.DT;
    for (int i = 1; i <= n_; ++i) {
      A_[i] = i > 1 ? -dt * s_.KMEAN[i] / (p_.DZ[i] * nd_.DISNOD[i]) : 0.0;
      C_[i] = i < n_ ? -dt * s_.KMEAN[i + 1] / (p_.DZ[i] * nd_.DISNOD[i + 1]) : 0.0;
      B_[i] = diagonal(i);
      F_[i] = s_.CAPNOD[i] * nd_.H[i] - s_.DTHIM[i] + fluxTerms(i);
    }
    if (headBottom()) {
      A_[n_] = 0.0;
      B_[n_] = 1.0;
      F_[n_] = nd_.H[n_];
    }
  }

  // Saves the iterate, solves into H and updates the nodes from the new heads.
  bool solve() {
    for (int i = 1; i <= n_; ++i) {
      HOLD_[i] = nd_.H[i];
      THETOLD_[i] = nd_.THETA[i];
      CAPOLD_[i] = s_.CAPNOD[i];
    }
    TRIDAG(n_, A_, B_, C_, F_, nd_.H, s_.HCERR);
    if (s_.HCERR != 0) return false;
    for (int i = 1; i <= n_; ++i) {
      if (p_.SWMOBI == 1) {
        int L = nd_.LAYER[i];
        s_.FMOB[i] = mobileFraction(nd_.H[i], L, p_, s_.FMSLOP);
        nd_.THETAR[i] = hyd_.COFGEN(1, L) * s_.FMOB[i];
        nd_.THETAS[i] = hyd_.COFGEN(2, L) * s_.FMOB[i];
        DTHIMP_[i] = s_.DTHIM[i];
        s_.DTHIM[i] = (FMOBM1_[i] - s_.FMOB[i]) * p_.THETIM[L];
      }
      THEDMCNODE(i, nd_.H[i], nd_, hyd_, p_, s_.FMSLOP, s_.CAPNOD[i]);
    }
    return true;
  }

  // The system for the next solve: the top row in full with the present top
  // condition, the other rows by the change of capacity and water content,
  // then the bottom row by option. Conductivities stay frozen.
  void rebuild() {
    B_[1] = diagonal(1);
    F_[1] = storage(1) + fluxTerms(1);
    for (int i = 2; i <= n_; ++i) {
      B_[i] = B_[i] - CAPOLD_[i] + s_.CAPNOD[i];
      F_[i] = F_[i] - CAPOLD_[i] * HOLD_[i] + s_.CAPNOD[i] * nd_.H[i] - nd_.THETA[i] +
              THETOLD_[i] - s_.DTHIM[i] + DTHIMP_[i];
    }
    switch (s_.bbc.SWBOTB) {
      case 7:  // free drainage: unit gradient with the bottom node's present conductivity
        s_.KNODE[n_] = HCONODE(n_, nd_.THETA[n_], nd_, hyd_, p_.SWMOBI, s_.FMOB);
        s_.QBOT = -s_.KNODE[n_];
        F_[n_] = storage(n_) + fluxTerms(n_);
        break;
      case 1:
      case 5:
        B_[n_] = 1.0;
        F_[n_] = nd_.H[n_];
        break;
      case 8:  // free outflow: zero pressure at the bottom of the profile once it is reached
        if (nd_.H[n_] > -nd_.DISNOD[n_ + 1] + 0.001) {
          A_[n_] = 0.0;
          B_[n_] = 1.0;
          F_[n_] = -nd_.DISNOD[n_ + 1];
        }
        break;
      default:
        break;
    }
  }

  Outcome test() {
    if (p_.SWNUMS == 1) return ACCEPT;
    const bool topLow = nd_.H[1] <= HEADTOP_TEST;
    for (int i = 1; i <= n_; ++i) {
      double h = nd_.H[i];
      double scale = std::fabs(h) < 10.0 ? 10.0 : std::fabs(h);
      bool pass = topLow && std::fabs(THETOLD_[i] - nd_.THETA[i]) <= p_.THETOL &&
                  std::fabs(h - HOLD_[i]) / scale <= 0.01;
      if (pass) continue;
      if (clk_.NUMBIT < MAXIT) {
        ++clk_.NUMBIT;
        const double dt = clk_.DT;
        top_(p_, hyd_, met_, nd_, clk_, s_);
        // The system was built for the step's length: a top boundary that
        // shortens the step has it solved anew from its start.
        return clk_.DT < dt ? SHORTENED : ITERATE;
      }
      if (clk_.DT > 3.0 * p_.DTMIN) return DIVIDE;
      // At the shortest step the last iterate is taken as it is.
    }
    return ACCEPT;
  }

  // A third of the step.
  void divide() {
    clk_.DT /= 3.0;
    clk_.FLLASTSTEP = 0;
    clk_.FLRAINSTEP = 0;
  }

  // The step again from the state at its start.
  void restart() {
    for (int i = 1; i <= n_; ++i) {
      if (p_.SWMOBI == 1) {
        int L = nd_.LAYER[i];
        s_.DTHIM[i] = 0.0;
        s_.FMOB[i] = FMOBM1_[i];
        nd_.THETAR[i] = hyd_.COFGEN(1, L) * s_.FMOB[i];
        nd_.THETAS[i] = hyd_.COFGEN(2, L) * s_.FMOB[i];
      }
      nd_.H[i] = s_.HM1[i];
      nd_.THETA[i] = nd_.THETM1[i];
      s_.KNODE[i] = HCONODE(i, nd_.THETA[i], nd_, hyd_, p_.SWMOBI, s_.FMOB);
      s_.CAPNOD[i] = DMCNODE(i, nd_.H[i], nd_, hyd_, p_, s_.FMSLOP);
      if (i >= 2) s_.KMEAN[i] = (s_.KNODE[i - 1] + s_.KNODE[i]) / 2.0;
    }
    s_.KMEAN[n_ + 1] = s_.KNODE[n_];
    top_(p_, hyd_, met_, nd_, clk_, s_);
  }

  void accept() {
    if (s_.FLTOPHEAD == 1) {
      s_.bal.QTOPH = -s_.KMEAN[1] * ((s_.HSURF - nd_.H[1]) / nd_.DISNOD[1] + 1.0);
      clk_.QTOP = s_.bal.QTOPH;
    } else {
      s_.bal.QTOPH = clk_.QTOP;
    }
    // Conductivities of the next step, arithmetic means between the nodes;
    // KMEAN(1) is the top boundary's.
    for (int i = 1; i <= n_; ++i) {
      s_.KNODE[i] = HCONODE(i, nd_.THETA[i], nd_, hyd_, p_.SWMOBI, s_.FMOB);
      if (i >= 2) s_.KMEAN[i] = (s_.KNODE[i - 1] + s_.KNODE[i]) / 2.0;
    }
    s_.KMEAN[n_ + 1] = s_.KNODE[n_];
  }

  const PROFIL& p_;
  const HYDPAR& hyd_;
  const METDAY& met_;
  NODES& nd_;
  CLOCK& clk_;
  SoilState& s_;
  TopBoundary top_;
  const int n_;
  Arr<double, MACP> A_, B_, C_, F_;
  Arr<double, MACP> HOLD_, THETOLD_, CAPOLD_, DTHIMP_, FMOBM1_;
};

}  // namespace

void HEADCALC(const PROFIL& profil, const HYDPAR& hyd, const METDAY& met, NODES& nodes,
              CLOCK& clock, SoilState& soil, TopBoundary topBoundary) {
  HeadSolver(profil, hyd, met, nodes, clock, soil, topBoundary).run();
}

}  // namespace vado
