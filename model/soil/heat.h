#pragma once
#include <string>

#include "runcontrol/farray.h"
#include "runcontrol/state.h"
#include "soil/heaset.h"
#include "soil/soilstate.h"

namespace vado {

// Reads the heat file PROJECT.HEA of the data folder PATH: the method SWSHF
// (1 temperature wave, 2 heat conduction), the settings of the wave or the
// first NUMNOD initial temperatures TEMPI. The keys of the other method may
// be absent and leave their fields as they are.
void RDHEA(const std::string& PROJECT, const std::string& PATH, int LOGF, int& SWSHF, HEASET& hea,
           Arr<double, MACP>& TEMPI, int NUMNOD);

// Soil temperatures TSOIL of the NODES: the temperature wave of the day
// (SWSHF 1), or one implicit step of heat conduction (SWSHF 2) with the day's
// mean air temperature TAV above the surface and no heat flux through the
// bottom.
void SOILTMP(VadoState& s, SoilState& soil);

// Volumetric heat capacity HEACAP (J/cm3/C) and thermal conductivity HEACON
// (J/cm/d/C) of nodes 1..NUMNOD by de Vries, from the water content THETA,
// the porosity POROS and the solid fractions of quartz, clay and organic
// matter.
void DEVRIES(int NUMNOD, const Arr<double, MACP>& THETA, const Arr<double, MACP>& POROS,
             Arr<double, MACP>& HEACAP, Arr<double, MACP>& HEACON, const Arr<double, MACP>& FQUARTZ,
             const Arr<double, MACP>& FCLAY, const Arr<double, MACP>& FORG);

}  // namespace vado
