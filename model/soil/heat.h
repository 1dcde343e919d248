#pragma once
#include <string>

#include "runcontrol/state.h"
#include "soil/soilstate.h"

namespace vado {

// Reads the heat file PROJECT.HEA of the data folder PATH: the method SWSHF,
// the settings of the temperature wave and the NUMNOD initial temperatures
// TEMPI.
void RDHEA(const std::string& PROJECT, const std::string& PATH, int LOGF, int NUMNOD, int& SWSHF,
           SoilState& soil);

// Soil temperatures TSOIL: the temperature wave at the day (SWSHF 1), or one
// step of heat conduction (SWSHF 2).
void SOILTMP(VadoState& s, SoilState& soil);

}  // namespace vado
