#pragma once

#include <initializer_list>

#include "drainage/draset.h"
#include "soil/draflx.h"

namespace vado {

// Drainage flux QDRA(1..NRSRF) of the step (cm/d, positive out of the soil)
// between the soil and each level of the extended drainage file, against the
// primary level WLP or the secondary level WLS of the surface water system;
// also the drain levels HDRAIN, the wetted perimeters WETPER and the flux QDRD
// into the secondary system. With a simulated secondary level the channels
// draw no more than the storage WST and the supply capacity of the current
// management period can give. GWL, POND and PONDMX in cm, T and DT in d.
void BOCODRE(const DRESET& dre, double GWL, double POND, double PONDMX, double T, double DT,
             double WLS, DRAFLX& dra);

// One list-directed console line of the values (a leading blank, then each
// value in a field of 25), for the diagnostics of a failed balance.
void listLine(std::initializer_list<double> values);

}  // namespace vado
