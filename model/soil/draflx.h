#pragma once

#include "runcontrol/farray.h"

namespace vado {

// The drainage fluxes and surface water levels that the soil module keeps
// between its calls and hands to the drainage routines. Without drainage
// (SWDRA 0) everything stays 0: no level is in use and no node drains.
struct DRAFLX {
  int NRLEVS = 0;                     // drainage levels in use, 0 .. 5
  int NRSRF = 0;                      // levels of the extended drainage file
  int SWSRF = 0;                      // surface water: 1 none, 2 one system, 3 with a separate primary system
  int SWSEC = 0;                      // level of the secondary system: 1 given, 2 simulated
  Arr<double, MAXLEV> QDRA;           // flux of each level, cm/d, positive out of the soil
  Arr2<double, MAXLEV, MACP> QDRAIN;  // flux of each level from each node, cm/d
  double WLP = 0;                     // level of the primary system, cm
  Arr<double, 732> WLPTAB;            // primary levels: (days since the base date + 1, level) pairs
  int NWLPTAB = 0;                    // values held in WLPTAB (the n of AFGEN)
  int FLSWBAL = 0;                    // 0 until the run's first surface water balance
  Arr<double, MAXLEV> HDRAIN;         // water level in the drain or channel of each level, cm
  Arr<double, MAXLEV> WETPER;         // wetted perimeter of each open channel, cm
  double QDRD = 0;                    // flux of the secondary levels into the surface water, cm/d
  double WLST = 0;                    // target level of an automatic weir or crest of a fixed weir, cm
  double WST = 0;                     // storage of the surface water system, cm
  int IMPER = 0;                      // current management period
  double HWLMAN = 0;                  // head at the steering depth at the last target adjustment, cm
  double VTAIR = 0;                   // unsaturated pore volume at the last target adjustment, cm
  int OVERFL = 0;                     // 1: the automatic weir did not hold its target in the last step
  int NUMADJ = 0;                     // changes of the target level or crest in the run
  Arr<double, 4> WLSOSC;              // the last four surface water levels, oldest first, cm
};

}  // namespace vado
