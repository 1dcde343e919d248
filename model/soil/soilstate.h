#pragma once

#include "drainage/draset.h"
#include "output/drfswb.h"
#include "output/outfiles.h"
#include "output/simfiles.h"
#include "runcontrol/farray.h"
#include "soil/baltot.h"
#include "soil/bbcset.h"
#include "soil/draflx.h"
#include "soil/headwork.h"
#include "soil/heaset.h"
#include "soil/reduceva.h"
#include "soil/sltset.h"

namespace vado {

// Water content and conductivity of node 1 at the head of a dry soil surface,
// which the top boundary needs in every call, with the node's layer and
// coefficients they were computed from: they change only when hysteresis or
// the mobile fraction changes those. LAYER 0: not computed since the soil's
// functions were read.
struct DRYSURFACE {
  int LAYER = 0;
  double THETAR = 0, THETAS = 0, ALFAMG = 0, FMOB = 0;
  double THETA = 0, K = 0;
};

// What the soil module keeps between its calls besides NODES. It starts as
// zero, is never reset as a whole and survives from one run to the next.
struct SoilState {
  BALTOT bal;  // balance totals and the storages VOLACT, VOLINI, SAMINI
  BBCSET bbc;  // bottom boundary settings of the run
  SLTSET slt;  // solute settings
  EVASTATE eva;  // soil evaporation reduction, kept for the whole simulation

  // Per-node working arrays of the hydraulic functions and the head solver.
  Arr<double, MACP> HM1;         // head at the start of the step, cm
  Arr<int, MACP> HYSDIR;         // hysteresis branch: +1 wetting, -1 drying
  Arr<double, MACP> CAPNOD;      // differential moisture capacity, 1/cm
  Arr<double, MACP> KNODE;       // conductivity of each node, cm/d
  Arr<double, MACP + 1> KMEAN;   // conductivity across the upper boundary of a node; NUMNOD+1: bottom
  Arr<double, MACP> FMOB;        // mobile fraction (1 without preferential flow)
  Arr<double, MACP> DTHIM;       // change of immobile water content since the start of the step
  Arr<double, MAHO> FMSLOP;      // slope of each layer's mobile-fraction line
  Arr<double, MACP> DZFRDN;      // (DZ(i)/2) / DISNOD(i+1)
  Arr<double, MACP> DZFRUP;      // (DZ(i)/2) / DISNOD(i)
  HEADWORK head;                 // the head solver's working vectors
  DRYSURFACE dry;                // node 1 at a dry surface

  // Solid phase for solute sorption and heat flow.
  Arr<double, MAHO> BDENS;       // dry bulk density of each layer, g/cm3
  Arr<double, MACP> FQUARTZ;     // volume fraction of sand plus silt
  Arr<double, MACP> FCLAY;       // volume fraction of clay
  Arr<double, MACP> FORG;        // volume fraction of organic matter

  // Solute state per node, mg/cm3 (of water, or of soil for CMSY and CISY).
  Arr<double, MACP> CIM;         // concentration in the immobile water
  Arr<double, MACP> CMLW;        // working copy of the concentration
  Arr<double, MACP> CMSY;        // dissolved plus sorbed, mobile part
  Arr<double, MACP> CISY;        // dissolved plus sorbed, immobile part

  Arr<double, 4> GWLHIS;         // the last four groundwater levels, cm

  // Shrinkage cracks.
  double SHRINB = 0, SHRINC = 0; // exponent and linear coefficient of residual shrinkage
  int NODZNC = 0;                // node at the crack evaluation depth ZNCRACK
  Arr<double, MACP> QCRIN;       // lateral infiltration from the cracks, cm/d
  double CRAREA = 0;             // crack share of the soil surface
  double PONDCR = 0;             // ponding water that moves into the cracks in the step, cm
  double QCRACK = 0;             // sum of QCRIN, cm/d
  double QDRAR = 0;              // rapid drainage from the cracks, cm/d
  double VCRACK = 0;             // water stored in the cracks, cm
  double VCRACKM1 = 0;           // VCRACK at the previous WATCON
  double WLCRACK = 0;            // level of the water in the cracks, cm; 0: none within the crack depth

  // Storages.
  double VOLSAT = 0;             // water the profile holds at saturation, cm
  double VOLM1 = 0;              // VOLACT at the previous WATCON, cm

  // Boundary conditions and fluxes of the time step, handed from one process
  // to the next.
  double QBOT = 0;               // bottom flux, cm/d, positive upward
  double QDRTOT = 0;             // drainage of all levels, cm/d
  Arr<double, MACP> SUMDRA;      // drainage of all levels from each node, cm/d
  double GWLGIV = 0;             // groundwater level that bottom option 1 gives, cm
  double EVAP = 0;               // actual soil evaporation rate, cm/d
  double TRARAT = 0;             // actual transpiration rate of the step, cm/d
  int FLTOPHEAD = 0;             // 1: the surface is the head HSURF; 0: the flux QTOP of the clock
  double HSURF = 0;              // surface head under head control, cm
  int FLEVLIM = 0;               // 1: the soil limited evaporation in this step
  int FLSAT = 0;                 // 1: every node has a head of at least 0
  int HCERR = 0;                 // error of the head solver's tridiagonal solve: 0, 100 or 110

  // Groundwater level in the head profile.
  int NODGWL = 0;                // lowest unsaturated node above the saturated zone at the bottom
  int FLPERCH = 0;               // 1: a perched saturated zone lies above unsaturated soil
  int NODPERCH = 0;              // the unsaturated node directly above it; 0: it reaches the surface

  DRAFLX dra;                    // drainage fluxes and surface water levels
  DRASET drs;                    // settings of the drainage file of the run
  Arr<double, MACP> TEMPI;       // initial soil temperatures of the heat file, C
  HEASET hea;                    // settings of the temperature wave

  // Output files: units and first-call flags of the per-run writers, and the
  // first-call flags of the whole-simulation files (their units are in OUTSET).
  OUTFILES out;
  int UNDRF = 0, FLDRF = 0;      // drainage fluxes .DRF
  int UNSWB = 0, FLSWB = 0;      // surface water balance .SWB
  DRFSWB swf;                    // what the .DRF and .SWB writers remember between output days
  SIMFILES sim;                  // whole-simulation files
};

}  // namespace vado
