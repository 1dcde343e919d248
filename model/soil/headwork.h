#pragma once

#include "runcontrol/farray.h"
#include "soil/nodefun.h"

namespace vado {

// The working vectors of the head solver. They serve one call only, but live
// as long as the soil state, so that a time step does not clear them: a call
// reads no element it has not written first (DTHIMP, written only with
// preferential flow, stays 0 without).
struct HEADWORK {
  // The tridiagonal system: coefficients of the node above (A), of the node
  // itself (B) and of the node below (C), and the right side F.
  Arr<double, MACP> A, B, C, F;
  // Head, water content and capacity of each node before the latest solve.
  Arr<double, MACP> HOLD, THETOLD, CAPOLD;
  Arr<double, MACP> DTHIMP;  // DTHIM before its latest update
  Arr<double, MACP> FMOBM1;  // mobile fractions at the start of the step
  Arr<double, MACP> SINK;    // net sink of each node in the step
  // A closed-form column's coefficients, set with the initial state, and its
  // latest terms.
  CLOSEDCOLUMN column;
};

}  // namespace vado
