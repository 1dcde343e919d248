#include "soil/tridag.h"

#include <cmath>

namespace vado {

namespace {

constexpr double SMALLEST_PIVOT = 3.0e-38;

}  // namespace

void TRIDAG(int N, const Arr<double, MACP>& A, const Arr<double, MACP>& B,
            const Arr<double, MACP>& C, const Arr<double, MACP>& F, Arr<double, MACP>& U,
            int& IERR) {
  if (std::fabs(B[1]) < SMALLEST_PIVOT) {
    IERR = 100;
    return;
  }
  Arr<double, MACP> g;  // elimination factors
  double p = B[1];
  U[1] = F[1] / p;
  for (int j = 2; j <= N; ++j) {
    g[j] = C[j - 1] / p;
    p = B[j] - A[j] * g[j];
    if (std::fabs(p) < SMALLEST_PIVOT) {
      IERR = 110;
      return;
    }
    U[j] = (F[j] - A[j] * U[j - 1]) / p;
  }
  for (int j = N - 1; j >= 1; --j) U[j] -= g[j + 1] * U[j + 1];
}

}  // namespace vado
