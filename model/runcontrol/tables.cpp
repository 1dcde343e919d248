/*
 * Looks values up by scanning a table from its first entry, and clamps numbers to a range.
 */
#include "runcontrol/tables.h"

#include <cassert>

namespace vado {

double AFGEN(const double* table, int n, double x) {
  assert(n >= 2);
  if (x <= table[0]) return table[1];
  for (int i = 2; i <= n / 2; ++i) {
    double xi = table[2 * i - 2], yi = table[2 * i - 1];
    double xp = table[2 * i - 4], yp = table[2 * i - 3];
    // x is above xp here, so the divisor is positive even with repeated x values. Points (0, 10),
    // (2, 20) and x = 0.5 give 12.5.
    if (xi >= x) return yp + (x - xp) * (yi - yp) / (xi - xp);
    if (xi < xp) return yp;
  }
  return table[n - 1];
}

int STEPNR(const double* table, int n, double x) {
  assert(n >= 1);
  if (x <= table[0]) return 1;
  for (int i = 2; i <= n; ++i) {
    // A descending value also ends the table: 1, 5, 0 with x = 7 gives 2.
    if (table[i - 1] > x || table[i - 1] < table[i - 2]) return i - 1;
  }
  return n;
}

double LIMIT(double lower, double upper, double x) {
  if (x < lower) return lower;
  if (x > upper) return upper;
  return x;
}

}  // namespace vado
