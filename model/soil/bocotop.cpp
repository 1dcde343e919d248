#include "soil/bocotop.h"

#include <algorithm>

#include "soil/nodefun.h"

namespace vado {

namespace {

constexpr double HDRY = -275000.0;  // head of a dry soil surface, cm

// An upward flux above this share of what the soil can deliver is close to
// the soil's limit; a step near the limit takes at most this share of the
// water the top compartment holds above its content at a dry surface.
constexpr double NEARLIMIT = 0.5;
constexpr double DRYSHARE = 0.25;

// Node 1 at the dry-surface head, computed again only when the node's layer
// or coefficients changed since the last call.
const DRYSURFACE& drySurface(const PROFIL& profil, const HYDPAR& hyd, const NODES& nodes,
                             SoilState& soil) {
  DRYSURFACE& d = soil.dry;
  const double fmob = soil.FMOB[1];
  if (d.LAYER != nodes.LAYER[1] || d.THETAR != nodes.THETAR[1] || d.THETAS != nodes.THETAS[1] ||
      d.ALFAMG != nodes.ALFAMG[1] || d.FMOB != fmob) {
    d.LAYER = nodes.LAYER[1];
    d.THETAR = nodes.THETAR[1];
    d.THETAS = nodes.THETAS[1];
    d.ALFAMG = nodes.ALFAMG[1];
    d.FMOB = fmob;
    d.THETA = THENODE(1, HDRY, nodes, hyd);
    d.K = HCONODE(1, d.THETA, nodes, hyd, profil.SWMOBI, soil.FMOB);
  }
  return d;
}

// A shorter step no longer ends the day or a rainfall interval.
void shorten(CLOCK& clock, double dt) {
  clock.DT = dt;
  clock.FLLASTSTEP = 0;
  clock.FLRAINSTEP = 0;
}

}  // namespace

void BOCOTOP(const PROFIL& profil, const HYDPAR& hyd, const METDAY& met, const NODES& nodes,
             CLOCK& clock, SoilState& soil) {
  const double pond = nodes.POND;
  const double h1 = nodes.H[1];
  const double k1 = soil.KNODE[1];
  const double ksat = hyd.KSAT[1];
  // Rain and irrigation that reach the soil matrix, not the cracks.
  const double qs = (1.0 - soil.CRAREA) * (met.RAIFLX + met.NIRD);
  const double qold = clock.QTOP;
  // The surface flux with all ponded water (but what goes into the cracks)
  // offered to the soil within the step.
  auto withPond = [&] { return soil.EVAP - (pond - soil.PONDCR) / clock.DT - qs + soil.bal.QCORR; };

  const DRYSURFACE& dry = drySurface(profil, hyd, nodes, soil);
  const double thd = dry.THETA;
  const double kd = dry.K;
  soil.FLEVLIM = 0;

  clock.QTOP = pond > 1.0e-6 ? withPond() : soil.EVAP - qs + soil.bal.QCORR;

  // Heavy rain on a surface that was drying: restart with the smallest step.
  if (clock.DT > profil.DTMIN + 1.0e-9 && pond < 1.0e-7 && qold > 0.001 && clock.QTOP < -1.0) {
    shorten(clock, profil.DTMIN);
    clock.QTOP = withPond();
  }

  // The largest upward flux towards a dry surface, and the largest
  // infiltration from the ponding layer (at least the saturated conductivity).
  const double kmd = (kd + k1) / 2.0;
  const double evamax = (h1 - HDRY) * kmd / nodes.DISNOD[1] - kmd;
  const double kmsat = (ksat + k1) / 2.0;
  soil.KMEAN[1] = kmsat;
  const double infmax = std::max((pond - h1) * kmsat / nodes.DISNOD[1] + kmsat, ksat);
  const double ql = std::max(-infmax, std::min(evamax, clock.QTOP));

  // Water the step would add to the column, or to its part above a perched zone.
  const bool perched = soil.FLPERCH == 1 && soil.NODPERCH > 0;
  const double roomin = perched ? clock.DT * (nodes.Q[soil.NODPERCH + 1] - ql)
                                : clock.DT * (soil.QBOT - ql - soil.TRARAT - soil.QDRTOT + soil.QCRACK);

  soil.FLSAT = 1;
  for (int i = 1; i <= profil.NUMNOD && soil.FLSAT == 1; ++i) {
    if (nodes.H[i] < 0.0) soil.FLSAT = 0;
  }
  soil.FLTOPHEAD = 0;

  if (soil.FLSAT == 1) {
    if (roomin > -1.0e-6) {
      // A saturated column that gains water: the surface head is the water added.
      soil.FLTOPHEAD = 1;
      soil.HSURF = roomin;
      soil.KMEAN[1] = ksat;
      return;
    }
    // A saturated column that loses water: small steps.
    if (clock.DT > profil.DTMIN + 0.001) {
      shorten(clock, 0.001);
      clock.QTOP = withPond();
    }
  } else {
    double room = 0.0;
    if (perched) {
      for (int i = 1; i <= soil.NODPERCH; ++i) {
        const int L = nodes.LAYER[i];
        room += (nodes.THETAS[i] - nodes.THETA[i] - (1.0 - soil.FMOB[i]) * profil.THETIM[L]) * profil.DZ[i];
      }
    } else {
      room = soil.VOLSAT - soil.bal.VOLACT;
    }
    if (roomin >= room) {
      // The column cannot take the water. A given groundwater level at or
      // above the surface stands on it; one below the surface would pull
      // water up out of the soil into the ponding layer.
      soil.FLTOPHEAD = 1;
      soil.HSURF = soil.bbc.SWBOTB == 1 && soil.GWLGIV >= 0.0 ? soil.GWLGIV : roomin - room;
      soil.KMEAN[1] = ksat;
      return;
    }
  }

  // Whether the soil delivers the demand is judged from the state at the
  // start of the step, which holds over a short step only: a long step at the
  // full demand would dry the surface far beyond the soil's limit, and the
  // small rate that the next step then delivers would stand for the rest of
  // the day, so that days of high and of low evaporation alternate.
  if (clock.QTOP > 0.0 && clock.QTOP > NEARLIMIT * evamax) {
    const double dt = std::max(profil.DTMIN, DRYSHARE * profil.DZ[1] * (nodes.THETA[1] - thd) / clock.QTOP);
    if (clock.DT > dt) {
      shorten(clock, dt);
      if (pond > 1.0e-6) clock.QTOP = withPond();
    }
  }

  if (clock.QTOP >= 0.0 && clock.QTOP > evamax) {
    // The soil cannot deliver the demand: the surface dries out.
    soil.FLTOPHEAD = 1;
    soil.HSURF = HDRY;
    soil.FLEVLIM = 1;
    soil.KMEAN[1] = kmd;
  } else if (clock.QTOP < 0.0 && clock.QTOP < -infmax) {
    // The soil cannot take the supply: it ponds.
    soil.FLTOPHEAD = 1;
    soil.HSURF = pond;
  }
}

}  // namespace vado
