#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "crop/cropsoil.h"
#include "crop/irrday.h"
#include "crop/metday.h"
#include "runcontrol/clock.h"
#include "soil/bocobot.h"
#include "soil/bocotop.h"
#include "soil/calcgwl.h"
#include "soil/fluxes.h"
#include "soil/headcalc.h"
#include "soil/initsol.h"
#include "soil/integral.h"
#include "soil/watcon.h"
#include "soiltest.h"

// A column of 2 cm compartments of the reference soil, whose boundaries the
// test sets itself: the top is the flux of a surface without ponding or
// cracks, EVAP - rain + QCORR (or whatever the test puts there), the bottom
// the option in bbc.SWBOTB with QBOT or the bottom head set directly.
namespace columntest {

using namespace vado;

// The top of a flux-controlled surface that takes all rain: evaporation
// minus rain and irrigation, plus the correction flux.
inline void rainTop(const PROFIL&, const HYDPAR&, const METDAY& met, const NODES&, CLOCK& clock,
                    SoilState& soil) {
  soil.FLTOPHEAD = 0;
  clock.QTOP = soil.EVAP - (met.RAIFLX + met.NIRD) + soil.bal.QCORR;
}

// A top condition the test has set and that stays.
inline void keptTop(const PROFIL&, const HYDPAR&, const METDAY&, const NODES&, CLOCK&, SoilState&) {}

// Free drainage (unit gradient with the bottom conductivity of the last
// step); any other option keeps what the test set.
inline void directBottom(const PROFIL& p, const HYDPAR&, int, double, NODES&, SoilState& soil) {
  if (soil.bbc.SWBOTB == 7) soil.QBOT = -soil.KMEAN[p.NUMNOD + 1];
}

class Column {
 public:
  Column(int numnod, int swbotb) {
    soiltest::readLayer(hyd, 1, soiltest::closedForm());
    p.NUMNOD = numnod;
    p.NUMLAY = 1;
    p.BOTCOM[1] = numnod;
    for (int i = 1; i <= numnod; ++i) p.DZ[i] = 2.0;
    p.SWNUMS = 2;
    p.THETOL = 1.0e-4;
    p.DTMIN = 1.0e-4;
    p.DTMAX = 0.2;
    p.PONDMX = 0.0;
    soil.bbc.SWBOTB = swbotb;
  }

  // Hydrostatic heads below the level gwl (with bottom option 1 the level
  // of its table).
  void hydrostatic(double gwl) {
    if (soil.bbc.SWBOTB == 1) {
      soil.bbc.GWLTAB[1] = 1;
      soil.bbc.GWLTAB[2] = gwl;
      soil.bbc.NGWLTAB = 2;
    }
    p.SWINCO = 2;
    p.GWLI = gwl;
    INITSOL(p, hyd, 0, 0.0, 0.01, 0, nodes, soil);
  }
  // The same head in every node.
  void uniform(double h) {
    p.SWINCO = 1;
    for (int i = 1; i <= p.NUMNOD; ++i) p.HI[i] = h;
    INITSOL(p, hyd, 0, 0.0, 0.01, 0, nodes, soil);
  }

  // One time step of length dt, the soil processes in the module's order.
  void step(double dt, TopBoundary top = rainTop) {
    clock.DT = dt;
    directBottom(p, hyd, 0, clock.T, nodes, soil);
    top(p, hyd, met, nodes, clock, soil);
    HEADCALC(p, hyd, met, nodes, clock, soil, top);
    ASSERT_EQ(soil.HCERR, 0);
    CALCGWL(p, clock.T, nodes, soil);
    WATCON(p, nodes, met.RAIFLX, met.NIRD, clock.DT, soil);
    FLUXES(p, met, nodes, clock, soil);
    INTEGRAL(p, 0, clock, met, irr, 0.0, 0.0, nodes, crop, soil);
    clock.T += clock.DT;
    // As the clock does, days begin on whole days: the balance correction is
    // spread over what is left of the day.
    if (std::fabs(clock.T - std::round(clock.T)) < 1e-9) clock.T = std::round(clock.T);
  }
  // Steps of dt up to time t; a failed step ends the run.
  void runTo(double t, double dt, TopBoundary top = rainTop) {
    while (clock.T < t - 1e-12 && !testing::Test::HasFatalFailure()) {
      step(std::min(dt, t - clock.T), top);
    }
  }

  // Rain of q cm/d falling all day.
  void rain(double q) { met.RAIFLX = met.NRAI = met.GRAI = q; }

  // The run's water balance error, as the totals and storages give it.
  static double errorOf(const SoilState& soil, const NODES& nodes) {
    const BALTOT& b = soil.bal;
    return b.CNRAI + b.CNIRD + b.CQBOT - b.CRUNO - b.CTRA - b.CEVAP - b.CQDRA - b.CQDRAR +
           b.VOLINI - b.VOLACT - nodes.POND - soil.VCRACK;
  }
  double balanceError() const { return errorOf(soil, nodes); }

  // The height above the bottom node at which the head, linear between the
  // node centres, passes h (searched from the bottom up).
  double heightOf(double h) const {
    const int n = p.NUMNOD;
    for (int i = n; i >= 2; --i) {
      double h1 = nodes.H[i], h2 = nodes.H[i - 1];
      if ((h1 - h) * (h2 - h) <= 0 && h1 != h2) {
        double z = nodes.Z[i] + (h - h1) / (h2 - h1) * (nodes.Z[i - 1] - nodes.Z[i]);
        return z - nodes.Z[n];
      }
    }
    ADD_FAILURE() << "no head " << h << " in the column";
    return 0;
  }

  PROFIL p;
  HYDPAR hyd;
  METDAY met;
  IRRDAY irr;
  CROPSOIL crop;
  CLOCK clock;
  NODES nodes;
  SoilState soil;
};

}  // namespace columntest
