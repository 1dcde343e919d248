#pragma once

#include "runcontrol/state.h"

namespace vado {

// Task codes with which the main program calls the clock, the soil module,
// the crop models and irrigation.
inline constexpr int TASKINIT = 1;
inline constexpr int TASKRATE = 2;
inline constexpr int TASKDAY = 3;
inline constexpr int TASKCLOSE = 4;

// The modules that the main program drives, each given the whole state.
// The program wires in the real modules; tests put recording stubs here.
class Modules {
 public:
  virtual ~Modules() = default;
  virtual void SOIL(int task, VadoState& s) = 0;
  virtual void IRRIG(int task, VadoState& s) = 0;
  virtual void METEO(VadoState& s) = 0;
  virtual void CROPS(int task, VadoState& s) = 0;  // simple crop
  virtual void CROPD(int task, VadoState& s) = 0;  // detailed crop
  virtual void GRASS(int task, VadoState& s) = 0;
  virtual void NOCROP(VadoState& s) = 0;           // bare soil
};

}  // namespace vado
