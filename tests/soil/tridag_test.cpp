#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "soil/nodefun.h"
#include "soil/tridag.h"

using namespace vado;

namespace {

// Gaussian elimination with partial pivoting on the full matrix.
std::vector<double> denseSolve(std::vector<std::vector<double>> m, std::vector<double> f) {
  const int n = static_cast<int>(f.size());
  for (int k = 0; k < n; ++k) {
    int piv = k;
    for (int r = k + 1; r < n; ++r) {
      if (std::fabs(m[r][k]) > std::fabs(m[piv][k])) piv = r;
    }
    std::swap(m[k], m[piv]);
    std::swap(f[k], f[piv]);
    for (int r = k + 1; r < n; ++r) {
      double x = m[r][k] / m[k][k];
      for (int c = k; c < n; ++c) m[r][c] -= x * m[k][c];
      f[r] -= x * f[k];
    }
  }
  std::vector<double> u(n);
  for (int k = n - 1; k >= 0; --k) {
    double s = f[k];
    for (int c = k + 1; c < n; ++c) s -= m[k][c] * u[c];
    u[k] = s / m[k][k];
  }
  return u;
}

// Solves the system of the given rows with TRIDAG and with the dense solve.
void expectDenseSolution(int n, const std::vector<double>& a, const std::vector<double>& b,
                         const std::vector<double>& c, const std::vector<double>& f) {
  Arr<double, MACP> A, B, C, F, U;
  std::vector<std::vector<double>> m(n, std::vector<double>(n, 0.0));
  for (int i = 1; i <= n; ++i) {
    A[i] = a[i - 1];
    B[i] = b[i - 1];
    C[i] = c[i - 1];
    F[i] = f[i - 1];
    m[i - 1][i - 1] = B[i];
    if (i > 1) m[i - 1][i - 2] = A[i];
    if (i < n) m[i - 1][i] = C[i];
  }
  const std::vector<double> u = denseSolve(m, f);
  // Every processor path gives the same bits.
  std::vector<double> first;
  for (NodePath path : {NodePath::BASE, NodePath::AVX2}) {
    if (!pathAvailable(path)) continue;
    limitNodePath(path);
    int ierr = 7;  // a success leaves it as it was
    TRIDAG(n, A, B, C, F, U, ierr);
    limitNodePath(NodePath::AVX2);
    EXPECT_EQ(ierr, 7) << n;
    for (int i = 1; i <= n; ++i) {
      EXPECT_NEAR(U[i], u[i - 1], 1e-9 * (1 + std::fabs(u[i - 1]))) << n << " " << i;
      if (!first.empty()) {
        EXPECT_EQ(U[i], first[i - 1]) << n << " " << i;
      }
    }
    first.assign(&U[1], &U[1] + n);
  }
}

}  // namespace

TEST(Tridag, AgreesWithADenseSolve) {
  // Systems like the head solver's: negative off-diagonals of very different
  // sizes, a diagonal that barely dominates; short ones are eliminated from
  // the top only, longer ones (with each remainder of the rows over the four
  // chains) in two halves.
  for (int n : {1, 2, 3, 7, 8, 9, 15, 16, 17, 18, 19, 50, 51}) {
    std::vector<double> a(n), b(n), c(n), f(n);
    for (int i = 0; i < n; ++i) {
      a[i] = i == 0 ? 0.0 : -std::pow(10.0, (i * 7) % 9 - 4.0);
      c[i] = i == n - 1 ? 0.0 : -std::pow(10.0, (i * 5) % 7 - 3.0);
      b[i] = 1e-3 - a[i] - c[i];
      f[i] = ((i * 3) % 11) - 5.0;
    }
    expectDenseSolution(n, a, b, c, f);
  }
  // A diagonal of 0 that the elimination from the top passes: in the last
  // row of a short system; in a system split in halves, in its last row and
  // in the first rows of the chains that start where the halves meet, where
  // it stops a chain at once.
  std::vector<double> a(8, 1.0), b(8, 2.0), c(8, 1.0), f{1, 2, 3, 4, 5, 6, 7, 8};
  b[7] = 0.0;
  expectDenseSolution(8, a, b, c, f);
  for (int zero : {19, 10, 11}) {
    std::vector<double> a(20, 1.0), b(20, 2.0), c(20, 1.0), f(20);
    for (int i = 0; i < 20; ++i) f[i] = i - 7.0;
    b[zero] = 0.0;
    expectDenseSolution(20, a, b, c, f);
  }
}

TEST(Tridag, VanishingPivots) {
  Arr<double, MACP> A, B, C, F, U;
  for (int i = 1; i <= 3; ++i) {
    A[i] = 1;
    B[i] = 2;
    C[i] = 1;
    F[i] = i;
    U[i] = -99;
  }
  // First pivot below 3.0E-38: error 100, nothing solved.
  B[1] = 2.9e-38;
  int ierr = 0;
  TRIDAG(3, A, B, C, F, U, ierr);
  EXPECT_EQ(ierr, 100);
  EXPECT_EQ(U[1], -99);
  B[1] = -2.9e-38;
  ierr = 0;
  TRIDAG(3, A, B, C, F, U, ierr);
  EXPECT_EQ(ierr, 100);
  // 3.0E-38 itself is still a pivot.
  B[1] = 3.0e-38;
  ierr = 0;
  TRIDAG(3, A, B, C, F, U, ierr);
  EXPECT_EQ(ierr, 0);

  // A later pivot of 0 (B(2) - A(2) C(1) / B(1) = 2 - 2): error 110 and no
  // back substitution, so U(1) is still F(1) / B(1); the same in longer
  // systems, the longest split in halves.
  for (int n : {3, 10, 20}) {
    for (int i = 1; i <= n; ++i) {
      A[i] = 1;
      B[i] = 2;
      C[i] = 1;
      F[i] = i;
    }
    B[1] = 1;
    C[1] = 2;
    U.fill(-99);
    ierr = 0;
    TRIDAG(n, A, B, C, F, U, ierr);
    EXPECT_EQ(ierr, 110) << n;
    EXPECT_EQ(U[1], 1.0) << n;
    EXPECT_EQ(U[n], -99) << n;
  }
}
