#pragma once

#include "crop/cropsoil.h"
#include "crop/irrday.h"
#include "crop/metday.h"
#include "runcontrol/clock.h"
#include "runcontrol/profil.h"
#include "soil/baltot.h"
#include "soil/nodes.h"
#include "soil/soilstate.h"

namespace vado {

// The totals of a time step, once all its fluxes are known: advances the
// ponding layer and takes off the runoff (with extended drainage, SWDRA 2,
// against the surface water level WLS through the resistance RSRO), adds the
// day's transpiration TRA of the crop, the interval and the cumulative totals,
// and computes the water balance error of the run so far. The error goes
// into the ponding layer where it fits; the rest becomes the correction flux
// QCORR, spread over what is left of the day.
void INTEGRAL(const PROFIL& profil, int SWDRA, const CLOCK& clock, const METDAY& met,
              const IRRDAY& irr, double WLS, double RSRO, NODES& nodes, CROPSOIL& crop,
              SoilState& soil);

// Zeroes the cumulative totals; the storages, the solute of the ponding
// water among them, keep their values.
void ZEROCUMU(BALTOT& bal);

// Zeroes the interval totals of nodes 1 .. NUMNOD (and INQ of the bottom) and
// the interval's day count.
void ZEROINTR(int NUMNOD, BALTOT& bal);

}  // namespace vado
