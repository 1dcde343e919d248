#pragma once

#include "runcontrol/farray.h"

namespace vado {

// Limits of the drainage input.
inline constexpr int MADRTAB = 366;  // rows of a dated table
inline constexpr int MAQDRTAB = 25;  // rows of the flux table of drainage method 1
inline constexpr int MAPER = 10;     // management periods of the surface water system
inline constexpr int MAQH = 10;      // rows of a discharge table, phases of an automatic weir
inline constexpr int NSTTAB = 22;    // levels of the storage table of the surface water system

// Settings of the basic drainage file (.DRB), filled anew for every run.
// Lengths in cm (levels negative below the surface), times in d. Fields that
// the run's method does not read keep earlier values; the flux routine reads
// only those of its method.
struct DRBSET {
  int DRAMET = 0;  // 1 flux table, 2 drain formula of Hooghoudt or Ernst, 3 up to five levels
  // Drain formula (method 2).
  int IPOS = 0;  // position of the drain, 1 .. 5
  double BASEGW = 0;  // level of the impervious layer
  double KHTOP = 0, KHBOT = 0;  // horizontal saturated conductivities of the top and bottom layers, cm/d
  double KVTOP = 0, KVBOT = 0;  // vertical saturated conductivities, cm/d
  double GEOFAC = 0;  // geometry factor of the radial resistance
  double ZINTF = 0;   // level of the interface of the fine and the coarse layer
  double WETPER = 0;  // wet perimeter of the drain
  double ENTRES = 0;  // entry resistance of the drain
  // Per level (method 2 uses level 1).
  Arr<double, MAXLEV> L;       // spacing
  Arr<double, MAXLEV> ZBOTDR;  // bottom of the drain tube or channel
  Arr<double, MAXLEV> DRARES, INFRES;  // drainage and infiltration resistance
  Arr<int, MAXLEV> SWALLO;     // 1 both directions, 2 no drainage, 3 no infiltration
  Arr<int, MAXLEV> SWDTYP;     // 1 drain tube, 2 open channel
  // Flux table (method 1): (|groundwater level|, flux) pairs.
  Arr<double, 2 * MAQDRTAB> QDRTAB;
  int NQDRTAB = 0;  // values held
  // Channel levels of each level (method 3): (days since the base date + 1, level) pairs.
  Arr<Arr<double, 2 * MADRTAB>, MAXLEV> CHLTAB;
  Arr<int, MAXLEV> NCHLTAB;  // values held
};

// Settings of the extended drainage file (.DRE) and its surface water system,
// filled anew for every run. Levels are relative to the soil surface. The
// number of levels NRSRF, the switches SWSRF and SWSEC and the primary level
// table live in DRAFLX, where the soil module reads them.
struct DRESET {
  int NRPRI = 0;  // primary levels: 1 when level 1 is a separate primary system, else 0
  int NRSEC = 0;  // secondary levels, NRPRI+1 .. NRSRF
  // Per level.
  Arr<int, MAXLEV> SWDTYP;     // 0 open channel, otherwise closed drain
  Arr<double, MAXLEV> L;       // spacing, cm
  Arr<double, MAXLEV> ZBOTDR;  // bottom of the channel or drain
  Arr<double, MAXLEV> GWLINF;  // groundwater level at which infiltration is largest
  Arr<double, MAXLEV> RDRAIN, RINFI;  // drainage and infiltration resistance, d
  Arr<double, MAXLEV> RENTRY, REXIT;  // entry and exit resistance of an open channel, d
  Arr<double, MAXLEV> WIDTHR;  // bottom width of an open channel, cm
  Arr<double, MAXLEV> TALUDR;  // side slope of an open channel, height over width
  // Given secondary levels (SWSEC 1): (days since the base date + 1, level) pairs.
  Arr<double, 2 * MADRTAB> WLSTAB;
  int NWLSTAB = 0;  // values held
  // Simulated secondary level (SWSEC 2).
  double OSSWLM = 0;  // oscillation warning criterion, cm
  int NMPER = 0;      // management periods
  Arr<int, MAPER> IMPEND;   // last day of each period as a day index
  Arr<int, MAPER> SWMAN;    // 1 fixed weir, 2 automatic weir
  Arr<double, MAPER> WSCAP; // supply capacity, cm/d
  Arr<double, MAPER> WLDIP; // allowed dip below the target before supply starts, cm
  Arr<int, MAPER> INTWL;    // target adjustment interval of an automatic weir, d
  Arr<double, MAPER> HBWEIR;  // weir crest; lowest position of an automatic weir
  Arr<double, MAPER> ALPHAW;  // weir coefficient giving cm/d for a head in cm
  Arr<double, MAPER> BETAW;   // weir exponent
  Arr<int, MAPER> NQH;        // rows of each period's discharge table
  Arr<double, MAPER> DROPR;   // largest drop rate of an automatic weir's target, cm/d
  Arr<double, MAPER> HDEPTH;  // depth of the head that steers the automatic weir
  Arr<int, MAPER> NODHD;      // compartment of HDEPTH
  Arr<int, MAPER> NPHASE;     // phases of each automatic weir scheme
  int SWQHR = 0;              // 1 weir formula, 2 discharge table
  Arr2<double, MAPER, MAQH> HTAB, QTAB;  // discharge tables: level, discharge (cm/d)
  Arr2<double, MAPER, MAQH> WLSMAN;      // target level of each phase
  Arr2<double, MAPER, MAQH> GWLCRIT;     // groundwater level below which a phase is allowed
  Arr2<double, MAPER, MAQH> HCRIT;       // head at HDEPTH below which a phase is allowed
  Arr2<double, MAPER, MAQH> VCRIT;       // unsaturated volume above which a phase is allowed
  // Storage table: 22 descending levels, then the 22 storages (cm) at them.
  Arr<double, 2 * NSTTAB> STTAB;
};

// The drainage settings of the run that the soil module keeps.
struct DRASET {
  DRBSET drb;
  DRESET dre;
};

}  // namespace vado
