#pragma once

namespace vado {

// Piecewise-linear function of a table of `n` values x1, y1, x2, y2, ... (n
// is the number of values that were read, an even number). At or below x1
// it gives y1; where the x values descend the table ends and the y before
// applies; beyond the last point it gives the table's last value.
double AFGEN(const double* table, int n, double x);

// Index (1-based) of the step of an ascending step table of `n` values that
// holds x: the last value at or below x, 1 at or below the first value.
int STEPNR(const double* table, int n, double x);

// x clamped to [lower, upper]; with crossed bounds the lower bound wins below it.
double LIMIT(double lower, double upper, double x);

}  // namespace vado
