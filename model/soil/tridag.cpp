#include "soil/tridag.h"

#include <cassert>
#include <cmath>

namespace vado {

namespace {

constexpr double SMALLEST_PIVOT = 3.0e-38;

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
  // Elimination factors; every element used is written first, so the vector
  // is not cleared on each of the solver's many calls.
  // The last solution element is carried in a variable, not read back from U.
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

}  // namespace vado
