#pragma once

namespace vado {

// Settings of the heat file that the temperature wave needs for the whole
// simulation (the method SWSHF stays with the main program, the initial
// temperatures TEMPI with the soil module).
struct HEASET {
  double TAMPLI = 0;  // amplitude of the yearly temperature wave at the surface, C
  double TMEAN = 0;   // mean yearly temperature, C
  double DDAMP = 0;   // damping depth of the wave, cm
  double TIMREF = 0;  // day number of the maximum temperature at the surface
};

}  // namespace vado
