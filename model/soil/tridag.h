#pragma once

#include "runcontrol/farray.h"

namespace vado {

// Solves A(i) U(i-1) + B(i) U(i) + C(i) U(i+1) = F(i) for i = 1 .. N (A(1)
// and C(N) are not used) by forward elimination and back substitution, into
// U. A pivot smaller than 3.0E-38 in magnitude sets IERR: 100 for the first,
// U untouched; 110 for a later one, U unusable. Otherwise IERR keeps its value.
void TRIDAG(int N, const Arr<double, MACP>& A, const Arr<double, MACP>& B,
            const Arr<double, MACP>& C, const Arr<double, MACP>& F, Arr<double, MACP>& U,
            int& IERR);

}  // namespace vado
