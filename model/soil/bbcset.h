#pragma once

#include "runcontrol/farray.h"

namespace vado {

// Rows a dated table of the bottom boundary file may hold.
inline constexpr int MABBCROW = 366;

// Settings of the run's bottom boundary file (.BBC) that the soil module keeps.
// Table abscissae count days from the run's base date, the base date being 1;
// each table's count is the number of values held, two per row (the n of AFGEN).
struct BBCSET {
  int SWBOTB = 0;                // bottom option 1..8; 0 until a file chose one

  // Option 1: groundwater level given.
  Arr<double, 2 * MABBCROW> GWLTAB;  // (time, groundwater level in cm) pairs
  int NGWLTAB = 0;

  // Option 2: bottom flux given, as a sine (SWC2 1) or a dated table (SWC2 2).
  int SWC2 = 0;
  double C2AVE = 0, C2AMP = 0;   // mean and amplitude of the sine, cm/d
  double C2MAX = 0;              // day number of the sine's maximum
  Arr<double, 2 * MABBCROW> QBOTAB;  // (time, bottom flux in cm/d, positive upward) pairs
  int NQBOTAB = 0;

  // Option 3: flux from a deep aquifer through a resistant layer.
  double SHAPE = 0;              // shape factor of the groundwater level, -
  double HDRAIN = 0;             // mean drain base, cm
  double RIMLAY = 0;             // vertical resistance of the layer, d
  double AQAVE = 0, AQAMP = 0;   // mean and amplitude of the aquifer head, cm
  int AQTAMX = 0;                // day number of the aquifer head's maximum
  double AQPER = 0;              // period of the aquifer head sine, d
  double AQTMAX = 0;             // AQTAMX as a time of the run's tables, d
  double AQOMEGA = 0;            // angular frequency of the aquifer head sine, rad/d

  // Option 4: flux COFQHA * exp(COFQHB * |GWL|).
  double COFQHA = 0;             // cm/d
  double COFQHB = 0;             // 1/cm

  // Option 5: pressure head of the bottom node given.
  Arr<double, 2 * MABBCROW> HBOTAB;  // (time, head in cm) pairs
  int NHBOTAB = 0;
};

}  // namespace vado
