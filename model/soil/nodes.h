#pragma once

#include "runcontrol/farray.h"

namespace vado {

// The discretised soil column: compartments (nodes) 1 (top) .. NUMNOD.
// Depths in cm, negative below the surface; fluxes in cm/d, positive upward.
struct NODES {
  Arr<double, MACP> Z;           // depth of each node's centre
  Arr<double, MACP + 1> DISNOD;  // distance between node centres; 1: surface-node 1, NUMNOD+1: last node-bottom
  Arr<int, MACP> LAYER;          // soil layer of each node
  Arr<double, MACP> H;           // pressure head
  Arr<double, MACP> THETA;       // water content
  Arr<double, MACP> THETM1;      // water content at the start of the step
  Arr<double, MACP> THETAS;      // saturated water content (hysteresis may change it)
  Arr<double, MACP> THETAR;      // residual water content (hysteresis may change it)
  Arr<double, MACP> ALFAMG;      // alpha of the branch each node follows
  double POND = 0;               // ponding depth, cm
  double GWL = 0;                // groundwater level; 999: none
  Arr<double, MACP + 1> Q;       // flux across the upper boundary of each node; NUMNOD+1: bottom
  Arr<double, MACP> QROT;        // root water uptake of each node
  Arr<double, MACP> TSOIL;       // soil temperature
  Arr<double, MACP> CML;         // solute concentration in the soil water, mg/cm3
};

}  // namespace vado
