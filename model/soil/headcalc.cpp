#include "soil/headcalc.h"

#include <cmath>
#include <cstdint>

#include "soil/nodefun.h"
#include "soil/tridag.h"

namespace vado {

namespace {

constexpr int MAXIT = 6;              // convergence tests per attempt
constexpr double HEADTOP_TEST = 50.0;  // above this top-node head (cm) no node passes

// One call of the solver: the step's tridiagonal system and the node values
// before its latest solve. `omp simd` marks the loops whose nodes are
// independent of each other, so that they vectorise.
class HeadSolver {
 public:
  // The node vectors are taken as views of their first NUMNOD (+1) elements,
  // their bounds tested once here rather than at every access.
  HeadSolver(const PROFIL& profil, const HYDPAR& hyd, const METDAY& met, NODES& nodes,
             CLOCK& clock, SoilState& soil, TopBoundary top)
      : p_(profil), hyd_(hyd), met_(met), nd_(nodes), clk_(clock), s_(soil), top_(top),
        n_(profil.NUMNOD), DZ_(profil.DZ.upTo(n_)), DISNOD_(nodes.DISNOD.upTo(n_ + 1)),
        H_(nodes.H.upTo(n_)), THETA_(nodes.THETA.upTo(n_)), THETM1_(nodes.THETM1.upTo(n_)),
        HM1_(soil.HM1.upTo(n_)), CAPNOD_(soil.CAPNOD.upTo(n_)), KNODE_(soil.KNODE.upTo(n_)),
        KMEAN_(soil.KMEAN.upTo(n_ + 1)), DTHIM_(soil.DTHIM.upTo(n_)),
        A_(soil.head.A.upTo(n_)), B_(soil.head.B.upTo(n_)), C_(soil.head.C.upTo(n_)),
        F_(soil.head.F.upTo(n_)), HOLD_(soil.head.HOLD.upTo(n_)),
        THETOLD_(soil.head.THETOLD.upTo(n_)), CAPOLD_(soil.head.CAPOLD.upTo(n_)),
        DTHIMP_(soil.head.DTHIMP.upTo(n_)), FMOBM1_(soil.head.FMOBM1.upTo(n_)),
        SINK_(soil.head.SINK.upTo(n_)),
        closed_(allClosed(profil, hyd)), path_(fastestPath()) {}

  // The method runs compiled for every x86-64 processor and once more for
  // processors with AVX2 and FMA, whose loops over the nodes take four at a
  // time; both give the same bits. Its steps are inlined into both.
  void run() {
    if (path_ == NodePath::AVX2) {
      runAvx2();
    } else {
      steps();
    }
  }

 private:
  enum Outcome { ITERATE, SHORTENED, DIVIDE, ACCEPT };

  [[gnu::target("avx2,fma")]] void runAvx2() { steps(); }

  [[gnu::always_inline]] void steps() {
    const auto fmob = s_.FMOB.upTo(n_);
#pragma omp simd
    for (int i = 1; i <= n_; ++i) {
      HM1_[i] = H_[i];
      THETM1_[i] = THETA_[i];
      FMOBM1_[i] = fmob[i];
    }
    sinks();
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

  // Net sink of every node, which stays the same through the step: root
  // uptake less the infiltration from the cracks, then the drainage of each
  // level in use (the others drain nothing).
  [[gnu::always_inline]] void sinks() {
    const auto QROT = nd_.QROT.upTo(n_), QCRIN = s_.QCRIN.upTo(n_);
#pragma omp simd
    for (int i = 1; i <= n_; ++i) SINK_[i] = QROT[i] - QCRIN[i];
    for (int l = 0; l < s_.dra.NRLEVS; ++l) {
      for (int i = 1; i <= n_; ++i) SINK_[i] += s_.dra.QDRAIN.column(i)[l];
    }
  }

  // Every layer closed-form and no preferential flow: the nodes are then
  // evaluated as a column, several at a time.
  static bool allClosed(const PROFIL& profil, const HYDPAR& hyd) {
    if (profil.SWMOBI == 1) return false;
    for (int L = 1; L <= profil.NUMLAY; ++L) {
      if (hyd.SWPHYS[L] != 1) return false;
    }
    return true;
  }

  bool headBottom() const { return s_.bbc.SWBOTB == 1 || s_.bbc.SWBOTB == 5; }

  // Conductance of a head-controlled surface towards node 1 (0 under flux control).
  double topConductance() const {
    if (s_.FLTOPHEAD == 0) return 0.0;
    return clk_.DT * KMEAN_[1] / (DISNOD_[1] * DZ_[1]);
  }

  // The flux part of row i's right side for the present boundary values: the
  // gravity parts of the Darcy fluxes, the boundary fluxes and the sink.
  double fluxTerms(int i) const {
    double upper;
    if (i > 1) {
      upper = KMEAN_[i];
    } else {
      upper = s_.FLTOPHEAD == 0 ? -clk_.QTOP : KMEAN_[1];
    }
    double lower = i < n_ ? KMEAN_[i + 1] : -s_.QBOT;
    double f = clk_.DT / DZ_[i] * (upper - lower - SINK_[i]);
    if (i == 1 && s_.FLTOPHEAD == 1) f += topConductance() * s_.HSURF;
    return f;
  }

  // Diagonal of a row rebuilt in full (the top row, and a lone node).
  double diagonal(int i) const {
    double b = CAPNOD_[i] - A_[i] - C_[i];
    if (i == 1) b += topConductance();
    return b;
  }

  // Storage part of a right side rebuilt in full from the latest iterate:
  // the change of mobile and of immobile water since the start of the step.
  // (The increments of the other rows add the immobile change of one
  // iteration; a full rebuild takes it whole, or the row would lose it.)
  double storage(int i) const {
    return THETM1_[i] - THETA_[i] - DTHIM_[i] + CAPNOD_[i] * H_[i];
  }

  [[gnu::always_inline]] void assemble() {
    clk_.NUMBIT = 1;
    const double dt = clk_.DT;
    // The rows between the top and the bottom, all alike.
#pragma omp simd
    for (int i = 2; i < n_; ++i) {
      A_[i] = -dt * KMEAN_[i] / (DZ_[i] * DISNOD_[i]);
      C_[i] = -dt * KMEAN_[i + 1] / (DZ_[i] * DISNOD_[i + 1]);
      B_[i] = CAPNOD_[i] - A_[i] - C_[i];
      F_[i] = CAPNOD_[i] * H_[i] - DTHIM_[i] + dt / DZ_[i] * (KMEAN_[i] - KMEAN_[i + 1] - SINK_[i]);
    }
    // The top and the bottom row, one row in a column of one node.
    for (int i : {1, n_}) {
      A_[i] = i > 1 ? -dt * KMEAN_[i] / (DZ_[i] * DISNOD_[i]) : 0.0;
      C_[i] = i < n_ ? -dt * KMEAN_[i + 1] / (DZ_[i] * DISNOD_[i + 1]) : 0.0;
      B_[i] = diagonal(i);
      F_[i] = CAPNOD_[i] * H_[i] - DTHIM_[i] + fluxTerms(i);
    }
    if (headBottom()) {
      A_[n_] = 0.0;
      B_[n_] = 1.0;
      F_[n_] = H_[n_];
    }
  }

  // Saves the iterate, solves into H and updates the nodes from the new heads.
  [[gnu::always_inline]] bool solve() {
#pragma omp simd
    for (int i = 1; i <= n_; ++i) {
      HOLD_[i] = H_[i];
      THETOLD_[i] = THETA_[i];
      CAPOLD_[i] = CAPNOD_[i];
    }
    TRIDAG(n_, s_.head.A, s_.head.B, s_.head.C, s_.head.F, nd_.H, s_.HCERR);
    if (s_.HCERR != 0) return false;
    if (closed_) {
      THEDMCNODES(n_, nd_, s_.head.column, s_.CAPNOD, path_);
      return true;
    }
    for (int i = 1; i <= n_; ++i) {
      if (p_.SWMOBI == 1) {
        int L = nd_.LAYER[i];
        s_.FMOB[i] = mobileFraction(H_[i], L, p_, s_.FMSLOP);
        nd_.THETAR[i] = hyd_.COFGEN(1, L) * s_.FMOB[i];
        nd_.THETAS[i] = hyd_.COFGEN(2, L) * s_.FMOB[i];
        DTHIMP_[i] = DTHIM_[i];
        DTHIM_[i] = (FMOBM1_[i] - s_.FMOB[i]) * p_.THETIM[L];
      }
      THEDMCNODE(i, H_[i], nd_, hyd_, p_, s_.FMSLOP, CAPNOD_[i]);
    }
    return true;
  }

  // The system for the next solve: the top row in full with the present top
  // condition, the other rows by the change of capacity and water content,
  // then the bottom row by option. Conductivities stay frozen.
  [[gnu::always_inline]] void rebuild() {
    B_[1] = diagonal(1);
    F_[1] = storage(1) + fluxTerms(1);
#pragma omp simd
    for (int i = 2; i <= n_; ++i) {
      B_[i] = B_[i] - CAPOLD_[i] + CAPNOD_[i];
      F_[i] = F_[i] - CAPOLD_[i] * HOLD_[i] + CAPNOD_[i] * H_[i] - THETA_[i] +
              THETOLD_[i] - DTHIM_[i] + DTHIMP_[i];
    }
    switch (s_.bbc.SWBOTB) {
      case 7:  // free drainage: unit gradient with the bottom node's present conductivity
        KNODE_[n_] = HCONODE(n_, THETA_[n_], nd_, hyd_, p_.SWMOBI, s_.FMOB);
        s_.QBOT = -KNODE_[n_];
        F_[n_] = storage(n_) + fluxTerms(n_);
        break;
      case 1:
      case 5:
        B_[n_] = 1.0;
        F_[n_] = H_[n_];
        break;
      case 8:  // free outflow: zero pressure at the bottom of the profile once it is reached
        if (H_[n_] > -DISNOD_[n_ + 1] + 0.001) {
          A_[n_] = 0.0;
          B_[n_] = 1.0;
          F_[n_] = -DISNOD_[n_ + 1];
        }
        break;
      default:
        break;
    }
  }

  // The iterate passes when every node has changed little in water content
  // and relatively little in head; what follows a failure does not depend on
  // which node failed, so all nodes are tested in one pass that vectorises.
  [[gnu::always_inline]] Outcome test() {
    if (p_.SWNUMS == 1) return ACCEPT;
    const double thetol = p_.THETOL;
    // A flag as wide as a value and flat vectors (node i at i - 1) with a
    // counter as wide as an address, so that the loop vectorises and loads
    // the nodes side by side.
    std::int64_t fails = H_[1] <= HEADTOP_TEST ? 0 : 1;
    const double *H = H_.data(), *HOLD = HOLD_.data();
    const double *THETA = THETA_.data(), *THETOLD = THETOLD_.data();
    for (long j = 0; j < n_; ++j) {
      const double h = H[j];
      const double scale = std::fabs(h) < 10.0 ? 10.0 : std::fabs(h);
      const bool water = std::fabs(THETOLD[j] - THETA[j]) <= thetol;
      const bool head = std::fabs(h - HOLD[j]) / scale <= 0.01;
      fails |= (water && head) ? 0 : 1;
    }
    if (fails == 0) return ACCEPT;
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
        DTHIM_[i] = 0.0;
        s_.FMOB[i] = FMOBM1_[i];
        nd_.THETAR[i] = hyd_.COFGEN(1, L) * s_.FMOB[i];
        nd_.THETAS[i] = hyd_.COFGEN(2, L) * s_.FMOB[i];
      }
      H_[i] = HM1_[i];
      THETA_[i] = THETM1_[i];
      KNODE_[i] = HCONODE(i, THETA_[i], nd_, hyd_, p_.SWMOBI, s_.FMOB);
      CAPNOD_[i] = DMCNODE(i, H_[i], nd_, hyd_, p_, s_.FMSLOP);
      if (i >= 2) KMEAN_[i] = (KNODE_[i - 1] + KNODE_[i]) / 2.0;
    }
    KMEAN_[n_ + 1] = KNODE_[n_];
    top_(p_, hyd_, met_, nd_, clk_, s_);
  }

  [[gnu::always_inline]] void accept() {
    if (s_.FLTOPHEAD == 1) {
      s_.bal.QTOPH = -KMEAN_[1] * ((s_.HSURF - H_[1]) / DISNOD_[1] + 1.0);
      clk_.QTOP = s_.bal.QTOPH;
    } else {
      s_.bal.QTOPH = clk_.QTOP;
    }
    // Conductivities of the next step, arithmetic means between the nodes;
    // KMEAN(1) is the top boundary's.
    if (closed_) {
      HCONODES(n_, nd_, s_.head.column, s_.KNODE, path_);
    } else {
      for (int i = 1; i <= n_; ++i) {
        KNODE_[i] = HCONODE(i, THETA_[i], nd_, hyd_, p_.SWMOBI, s_.FMOB);
      }
    }
#pragma omp simd
    for (int i = 2; i <= n_; ++i) KMEAN_[i] = (KNODE_[i - 1] + KNODE_[i]) / 2.0;
    KMEAN_[n_ + 1] = KNODE_[n_];
  }

  const PROFIL& p_;
  const HYDPAR& hyd_;
  const METDAY& met_;
  NODES& nd_;
  CLOCK& clk_;
  SoilState& s_;
  TopBoundary top_;
  const int n_;
  const FView<const double, 1> DZ_;
  const FView<double, 1> DISNOD_;
  const FView<double, 1> H_, THETA_, THETM1_, HM1_, CAPNOD_, KNODE_, KMEAN_, DTHIM_;
  const FView<double, 1> A_, B_, C_, F_;
  const FView<double, 1> HOLD_, THETOLD_, CAPOLD_, DTHIMP_, FMOBM1_, SINK_;
  const bool closed_;
  const NodePath path_;
};

}  // namespace

void HEADCALC(const PROFIL& profil, const HYDPAR& hyd, const METDAY& met, NODES& nodes,
              CLOCK& clock, SoilState& soil, TopBoundary topBoundary) {
  HeadSolver(profil, hyd, met, nodes, clock, soil, topBoundary).run();
}

}  // namespace vado
