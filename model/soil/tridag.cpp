#include "soil/tridag.h"

#include <cassert>
#include <cmath>

namespace vado {

namespace {

constexpr double SMALLEST_PIVOT = 3.0e-38;

// Below this many rows the elimination runs from the top only.
constexpr int TWO_ENDED_ROWS = 8;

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

// The same system eliminated from both ends at once towards a middle row k:
// rows 1..k-1 downward, u(j) = y(j) - e(j) u(j+1), rows k+1..N upward,
// u(j) = z(j) - d(j) u(j-1), then row k, then the substitutions outward.
// Each elimination is a chain in which every row waits for the one before;
// two chains of half the length run side by side and take half the time.
// Nothing is written into U unless every pivot passes; false otherwise.
bool fromBothEnds(int N, FView<const double, 1> a, FView<const double, 1> b,
                  FView<const double, 1> c, FView<const double, 1> f, FView<double, 1> u) {
  double g[MACP + 1];  // e(j) above the middle row, d(j) below it
  double w[MACP + 1];  // y(j) above, z(j) below
  const int k = (N + 1) / 2;
  bool ok = std::fabs(b[N]) >= SMALLEST_PIVOT;
  // The first and the last row.
  double p = b[1], q = b[N];
  double y = f[1] / p, z = f[N] / q;
  w[1] = y;
  w[N] = z;
  // Rows 2..k-1 and N-1..k+1 side by side; with N even the lower part has
  // one row more.
  int i = 2, j = N - 1;
  for (; i <= k - 1; ++i, --j) {
    g[i - 1] = c[i - 1] / p;
    g[j + 1] = a[j + 1] / q;
    p = b[i] - a[i] * g[i - 1];
    q = b[j] - c[j] * g[j + 1];
    ok &= (std::fabs(p) >= SMALLEST_PIVOT) & (std::fabs(q) >= SMALLEST_PIVOT);
    y = (f[i] - a[i] * y) / p;
    z = (f[j] - c[j] * z) / q;
    w[i] = y;
    w[j] = z;
  }
  for (; j >= k + 1; --j) {
    g[j + 1] = a[j + 1] / q;
    q = b[j] - c[j] * g[j + 1];
    ok &= std::fabs(q) >= SMALLEST_PIVOT;
    z = (f[j] - c[j] * z) / q;
    w[j] = z;
  }
  g[k - 1] = c[k - 1] / p;
  g[k + 1] = a[k + 1] / q;
  const double gamma = b[k] - a[k] * g[k - 1] - c[k] * g[k + 1];
  ok &= std::fabs(gamma) >= SMALLEST_PIVOT;
  if (!ok) return false;
  double up = (f[k] - a[k] * y - c[k] * z) / gamma, uq = up;
  u[k] = up;
  // Outward from the middle row; the upper part has one row fewer with N even.
  i = k - 1;
  j = k + 1;
  for (; i >= 1; --i, ++j) {
    up = w[i] - g[i] * up;
    uq = w[j] - g[j] * uq;
    u[i] = up;
    u[j] = uq;
  }
  for (; j <= N; ++j) {
    uq = w[j] - g[j] * uq;
    u[j] = uq;
  }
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
  // The elimination from both ends meets other pivots than the one from the
  // top; where one of them vanishes, the system is solved from the top,
  // whose pivots decide whether it fails.
  if (N >= TWO_ENDED_ROWS && fromBothEnds(N, a, b, c, f, u)) return;
  fromTop(N, a, b, c, f, u, IERR);
}

}  // namespace vado
