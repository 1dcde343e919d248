#pragma once

namespace vado {

// The day's irrigation.
struct IRRDAY {
  double GIRD = 0;   // gross irrigation depth of the day, cm
  int ISUAS = 0;     // 0 sprinkling, 1 surface
  double CIRR = 0;   // solute concentration, mg/cm3
  int FLFIXIRG = 0;  // the run has a fixed irrigation file
  int FLSCHED = 0;   // the current crop has a scheduling file
};

}  // namespace vado
