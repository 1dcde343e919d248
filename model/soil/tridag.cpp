#include "soil/tridag.h"

#include <cassert>
#include <cmath>

#include "soil/nodefun.h"

namespace vado {

namespace {

constexpr double SMALLEST_PIVOT = 3.0e-38;

// Below this many rows the elimination runs from the top only: there the
// four chains (which need six rows at least) save little time and round a
// little more.
constexpr int FOUR_CHAIN_ROWS = 16;

// The Thomas algorithm: forward elimination from the first row, back
// substitution from the last. Elimination factors: every element used is
// written first, so the vector is not cleared on each of the solver's many
// calls; the last solution element is carried in a variable.
void fromTop(int N, FView<const double, 1> a, FView<const double, 1> b, FView<const double, 1> c,
             FView<const double, 1> f, FView<double, 1> u, int& IERR) {
  double g[MACP + 1];
  double p = b[1];
  double uj = f[1] / p;
  u[1] = uj;
  for (int j = 2; j <= N; ++j) {
    g[j] = c[j - 1] / p;
    p = b[j] - a[j] * g[j];
    if (std::fabs(p) < SMALLEST_PIVOT) {
      IERR = 110;
      return;
    }
    uj = (f[j] - a[j] * uj) / p;
    u[j] = uj;
  }
  for (int j = N - 1; j >= 1; --j) {
    uj = u[j] - g[j + 1] * uj;
    u[j] = uj;
  }
}

// Work vectors of the elimination in four chains, indexed by row: the
// elimination factor g, the eliminated right side y and the eliminated
// coupling column s; the substitution turns y and s into their solutions.
// Every element read has been written first.
struct Eliminated {
  double g[MACP + 1];
  double y[MACP + 1];
  double s[MACP + 1];
};

// A chain of the elimination, running down (dir = +1: back = A, ahead = C)
// or up (dir = -1: back = C, ahead = A). row is the row reached, r the
// reciprocal of its pivot, y and s its eliminated right side and coupling
// column; in the substitution, y and s are the solutions of the row solved
// last.
struct Chain {
  FView<const double, 1> back, ahead;
  int dir;
  int row;
  double r, y, s;
};

// The first row of a chain; coupling is its coefficient of the unknown in
// the other half (0 at an end of the system).
[[gnu::always_inline]] inline Chain firstRow(FView<const double, 1> back,
                                             FView<const double, 1> ahead, int dir, int row,
                                             double coupling, FView<const double, 1> b,
                                             FView<const double, 1> f, Eliminated& e, bool& ok) {
  ok &= std::fabs(b[row]) >= SMALLEST_PIVOT;
  const double r = 1.0 / b[row];
  const Chain ch{back, ahead, dir, row, r, f[row] * r, coupling * r};
  e.g[row] = ahead[row] * r;
  e.y[row] = ch.y;
  e.s[row] = ch.s;
  return ch;
}

// The chain's next row. Its pivot is p = B - (back A') r', with the product
// of the two coefficients formed beside the chain, so that the row waits for
// the one before only by a product, a difference and the reciprocal: one
// division per row where the factor and the right side would take two. The
// coupling column of a chain from an end of the system stays 0 and is left
// out (COUPLED false).
template <bool COUPLED>
[[gnu::always_inline]] inline void nextRow(Chain& ch, FView<const double, 1> b,
                                           FView<const double, 1> f, Eliminated& e, bool& ok) {
  const int i = ch.row + ch.dir;
  const double p = b[i] - ch.back[i] * ch.ahead[ch.row] * ch.r;
  ok &= std::fabs(p) >= SMALLEST_PIVOT;
  ch.r = 1.0 / p;
  ch.y = (f[i] - ch.back[i] * ch.y) * ch.r;
  ch.row = i;
  e.g[i] = ch.ahead[i] * ch.r;
  e.y[i] = ch.y;
  if constexpr (COUPLED) {
    ch.s = -(ch.back[i] * ch.s) * ch.r;
    e.s[i] = ch.s;
  }
}

// The row between a chain from above and one from below, solved; both
// chains then hold its solutions for the substitution.
[[gnu::always_inline]] inline void meetingRow(Chain& down, Chain& up, FView<const double, 1> a,
                                              FView<const double, 1> b, FView<const double, 1> c,
                                              FView<const double, 1> f, Eliminated& e, bool& ok) {
  const int k = down.row + 1;
  const double gamma = b[k] - a[k] * c[k - 1] * down.r - c[k] * a[k + 1] * up.r;
  ok &= std::fabs(gamma) >= SMALLEST_PIVOT;
  const double r = 1.0 / gamma;
  e.y[k] = (f[k] - a[k] * down.y - c[k] * up.y) * r;
  e.s[k] = (-(a[k] * down.s) - c[k] * up.s) * r;
  down.y = up.y = e.y[k];
  down.s = up.s = e.s[k];
}

// One row of the substitution back along a chain towards its first row.
template <bool COUPLED>
[[gnu::always_inline]] inline void substitute(Chain& ch, Eliminated& e) {
  const int j = ch.row;
  ch.y = e.y[j] -= e.g[j] * ch.y;
  ch.s = e.s[j] = (COUPLED ? e.s[j] : 0.0) - e.g[j] * ch.s;
  ch.row = j - ch.dir;
}

// The system split into an upper half 1..m and a lower half m+1..N, each
// eliminated from both its ends towards a meeting row. An elimination is a
// chain in which each row waits for the one before, mostly for the division
// by its pivot; four chains of a quarter of the length run side by side and
// keep the divider busy, where one chain would leave it idle most of the
// time. Each half is solved for its right side (y) and for its column of the
// coupling to the unknown next to it in the other half (s), so that
// u(j) = y(j) - s(j) u(m+1) above and u(j) = y(j) - s(j) u(m) below; u(m) and
// u(m+1) follow from those two rows. Nothing is written into U unless every
// pivot passes; false otherwise.
[[gnu::always_inline]] inline bool inFourChains(int N, FView<const double, 1> a,
                                                FView<const double, 1> b, FView<const double, 1> c,
                                                FView<const double, 1> f, FView<double, 1> u) {
  Eliminated e;
  // Four chains of h or h + 1 rows (the first `longer` take one more) and a
  // meeting row in each half: k1 above m, and the row after the third chain.
  const int h = (N - 2) / 4, longer = (N - 2) % 4;
  const int k1 = 1 + h + (longer > 0);
  const int m = k1 + h + (longer > 1);
  bool ok = true;
  Chain ch[4] = {firstRow(a, c, +1, 1, 0.0, b, f, e, ok),
                 firstRow(c, a, -1, m, c[m], b, f, e, ok),
                 firstRow(a, c, +1, m + 1, a[m + 1], b, f, e, ok),
                 firstRow(c, a, -1, N, 0.0, b, f, e, ok)};
  for (int step = 1; step < h; ++step) {
    nextRow<false>(ch[0], b, f, e, ok);
    nextRow<true>(ch[1], b, f, e, ok);
    nextRow<true>(ch[2], b, f, e, ok);
    nextRow<false>(ch[3], b, f, e, ok);
  }
  if (longer > 0) nextRow<false>(ch[0], b, f, e, ok);
  if (longer > 1) nextRow<true>(ch[1], b, f, e, ok);
  if (longer > 2) nextRow<true>(ch[2], b, f, e, ok);
  meetingRow(ch[0], ch[1], a, b, c, f, e, ok);
  meetingRow(ch[2], ch[3], a, b, c, f, e, ok);
  if (!ok) return false;
  if (longer > 0) substitute<false>(ch[0], e);
  if (longer > 1) substitute<true>(ch[1], e);
  if (longer > 2) substitute<true>(ch[2], e);
  for (int step = 0; step < h; ++step) {
    substitute<false>(ch[0], e);
    substitute<true>(ch[1], e);
    substitute<true>(ch[2], e);
    substitute<false>(ch[3], e);
  }
  // u(m) + s(m) u(m+1) = y(m) and s(m+1) u(m) + u(m+1) = y(m+1).
  const double det = 1.0 - e.s[m] * e.s[m + 1];
  if (std::fabs(det) < SMALLEST_PIVOT) return false;
  const double um = (e.y[m] - e.s[m] * e.y[m + 1]) / det;
  const double um1 = e.y[m + 1] - e.s[m + 1] * um;
  for (int j = 1; j <= m; ++j) u[j] = e.y[j] - e.s[j] * um1;
  for (int j = m + 1; j <= N; ++j) u[j] = e.y[j] - e.s[j] * um;
  return true;
}

}  // namespace

void TRIDAG(int N, const Arr<double, MACP>& A, const Arr<double, MACP>& B,
            const Arr<double, MACP>& C, const Arr<double, MACP>& F, Arr<double, MACP>& U,
            int& IERR) {
  assert(N >= 1);
  const auto a = A.upTo(N), b = B.upTo(N), c = C.upTo(N), f = F.upTo(N);
  const auto u = U.upTo(N);
  if (std::fabs(b[1]) < SMALLEST_PIVOT) {
    IERR = 100;
    return;
  }
  // The elimination in four chains meets other pivots than the one from the
  // top; where one of them vanishes, the system is solved from the top,
  // whose pivots decide whether it fails. It runs compiled for the fastest
  // processor path (with AVX2 the three-operand instructions copy no
  // registers and the loops over all rows take four at a time), with the same
  // bits on each.
  if (N >= FOUR_CHAIN_ROWS && onPath<inFourChains>(fastestPath(), N, a, b, c, f, u)) return;
  fromTop(N, a, b, c, f, u, IERR);
}

}  // namespace vado
