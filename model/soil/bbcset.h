#pragma once

#include "runcontrol/farray.h"

namespace vado {

// Settings of the run's bottom boundary file (.BBC) that the soil module keeps.
struct BBCSET {
  int SWBOTB = 0;                // bottom option 1..8; 0 until a file chose one
  Arr<double, 732> GWLTAB;       // option 1: (time, groundwater level in cm) pairs
  int NGWLTAB = 0;               // values held in GWLTAB, two per row (the n of AFGEN)
};

}  // namespace vado
