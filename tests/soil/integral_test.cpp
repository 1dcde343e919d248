/*
 * Checks the bookkeeping of one time step: INTEGRAL turns fluxes into ponding, runoff and running
 * totals, then compares those totals with the change in stored water and puts the difference into
 * the ponding or a correction flux. Totals holds the whole model state for a single call, so a
 * test sets the inputs, calls run and reads the results from the same object. ZEROINTR and
 * ZEROCUMU clear two separate groups of totals, and the last test pins down where each one stops.
 */
#include <gtest/gtest.h>

#include "soil/integral.h"

using namespace vado;

namespace {

struct Totals {
  // VOLACT equals VOLINI, so the profile starts without any storage change and a balance error
  // comes only from what a test adds.
  Totals() {
    p.NUMNOD = 40;
    p.PONDMX = 2;
    clock.DT = 0.01;
    soil.bal.VOLACT = 30;
    soil.bal.VOLINI = 30;
  }
  void run(int SWDRA = 0, double WLS = 0, double RSRO = 0) {
    INTEGRAL(p, SWDRA, clock, met, irr, WLS, RSRO, nodes, crop, soil);
  }
  PROFIL p;
  CLOCK clock;
  METDAY met;
  IRRDAY irr;
  NODES nodes;
  CROPSOIL crop;
  SoilState soil;
};

}  // namespace

TEST(Integral, PondingRunoffAndTheBalanceError) {
  // Each case: the ponding before, what comes in, the storage the profile
  // lost since the start (VOLINI - VOLACT, which sets the balance error), and
  // the ponding, runoff and correction flux after the step.
  struct Case {
    const char* what;
    double dt, t, pond, raiflx, lost;
    int swdra, swcrack;
    double wls, pondAfter, runoff, qcorr;
  };
  // The expected values follow error = net inflow + lost - ponding. A surplus gives a negative
  // QCORR, divided by the part of the day that is left: at T 10.75 an error of 0.01 cm over 0.25 d
  // gives -0.04. In the last case -0.5 - 1 = -1.5; the ponding takes 1 of it and the remaining
  // -0.5 over 0.5 d gives +1.0.
  const Case cases[] = {
      {"1 cm in 0.001 d grows the layer by 0.1 cm, the rest runs off", 0.001, 0, 0, 1000, 1.0, 0, 0, 0, 0.1,
       0.9, 0},
      {"5.0E-7 cm is no ponding", 0.001, 0, 0, 5e-4, 0, 0, 0, 0, 0, 0, 0},
      {"the excess over PONDMX runs off", 0.01, 0, 2.5, 0, 2.5, 0, 0, 0, 2, 0.5, 0},
      {"with cracks nothing runs off; what is above PONDMX becomes the correction", 0.01, 0, 2.5,
       0, 2.5, 0, 1, 0, 2, 0, -0.5},
      {"surface water above the field flows onto it", 0.01, 0, 0, 0, 0, 2, 0, 10, 0.2, -0.2, 0},
      {"an error without ponding is spread over the rest of the day", 0.01, 10.75, 0, 0, 0.01, 0,
       0, 0, 0, 0, -0.04},
      {"an error that fits goes into the ponding", 0.01, 0, 1, 0, 1.5, 0, 0, 0, 1.5, 0, 0},
      {"the part above PONDMX becomes the correction", 0.01, 0, 1, 0, 2.5, 0, 0, 0, 2, 0, -0.5},
      {"with extended drainage all of it ponds", 0.01, 0, 1, 0, 2.5, 2, 0, 0, 2.5, 0, 0},
      {"a deficit larger than the ponding", 0.01, 0.5, 1, 0, -0.5, 0, 0, 0, 0, 0, 1.0},
  };
  for (const Case& c : cases) {
    // A fresh state for each case, because CRUNO accumulates and equals RUNOFF only after a first
    // step.
    Totals s;
    s.clock.DT = c.dt;
    s.clock.T = c.t;
    s.nodes.POND = c.pond;
    // Only the ponding sees this rain; the cumulative totals take GRAI and NRAI. The first case
    // therefore closes through its lost water: 1.0 - 0.9 runoff - 0.1 ponding = 0.
    s.met.RAIFLX = c.raiflx;
    s.p.SWCRACK = c.swcrack;
    // With no ponding threshold the full level of 10 cm drives the inflow: 10 / 0.5 * 0.01 d = 0.2
    // cm, booked as negative runoff.
    s.p.PONDMX = c.wls > 0 ? 0 : 2;
    s.soil.bal.VOLINI = s.soil.bal.VOLACT + c.lost;
    s.run(c.swdra, c.wls, 0.5);
    EXPECT_NEAR(s.nodes.POND, c.pondAfter, 1e-12) << c.what;
    EXPECT_NEAR(s.soil.bal.RUNOFF, c.runoff, 1e-12) << c.what;
    EXPECT_NEAR(s.soil.bal.CRUNO, c.runoff, 1e-12) << c.what;
    EXPECT_NEAR(s.soil.bal.QCORR, c.qcorr, 1e-12) << c.what;
  }
}

TEST(Integral, StepTotals) {
  Totals s;
  s.clock.DT = 0.5;
  s.met.GRAI = 3;
  s.met.NRAI = 2;
  s.met.RAIFLX = 2;
  s.met.NIRD = 0.5;
  s.irr.GIRD = 0.75;
  s.met.PTRA = 0.4;
  s.met.PEVA = 0.3;
  s.soil.TRARAT = 0.25;
  s.soil.EVAP = 0.125;
  s.soil.QBOT = -0.0625;
  s.soil.QDRTOT = 0.1;
  s.soil.QDRAR = 0.05;
  s.soil.dra.NRLEVS = 2;
  // Levels 3 to 5 carry fluxes although NRLEVS is 2, to tell totals limited to the levels in use
  // from those that cover all five.
  for (int l = 1; l <= 5; ++l) {
    s.soil.dra.QDRA[l] = l;
    s.soil.dra.QDRAIN(l, 7) = l;
    s.soil.dra.QDRAIN(l, 40) = 0.5 * l;  // the bottom node
  }
  s.nodes.QROT[3] = 0.2;
  s.nodes.QROT[40] = 0.1;
  // Downward is negative. RAIFLX 2 plus NIRD 0.5 enters the soil, so nothing is left to pond.
  s.clock.QTOP = -2.5 + 0.125;  // all rain and irrigation infiltrate, less evaporation
  s.soil.bal.QTOPH = -2.2;
  s.crop.TRA = 1;
  s.run();
  const BALTOT& b = s.soil.bal;
  EXPECT_EQ(s.nodes.POND, 0);
  EXPECT_DOUBLE_EQ(s.crop.TRA, 1.125);
  // Taken from TRARAT, 0.25 * 0.5; the root extraction of the nodes would sum to 0.15.
  EXPECT_DOUBLE_EQ(b.ITRA, 0.125);
  EXPECT_DOUBLE_EQ(b.INQROT[3], 0.1);
  EXPECT_DOUBLE_EQ(b.INQROT[40], 0.05);
  EXPECT_DOUBLE_EQ(b.IQDRA, 0.075);  // with rapid drainage
  EXPECT_DOUBLE_EQ(b.CQDRA, 0.05);   // without
  EXPECT_DOUBLE_EQ(b.IQDRAR, 0.025);
  EXPECT_DOUBLE_EQ(b.CQDRAR, 0.025);
  EXPECT_DOUBLE_EQ(b.INQDRA(2, 7), 1.0);
  EXPECT_DOUBLE_EQ(b.INQDRA(1, 40), 0.25);
  EXPECT_EQ(b.INQDRA(3, 7), 0);       // only the levels in use
  EXPECT_EQ(b.INQDRA(3, 40), 0);
  EXPECT_DOUBLE_EQ(b.CQD[5], 2.5);    // every level
  // Interception is gross minus net, for irrigation (0.75 - 0.5) as well as for rain (3 - 2).
  EXPECT_DOUBLE_EQ(b.IINTC, (0.25 + 1) * 0.5);
  EXPECT_DOUBLE_EQ(b.IRAIN, 1.5);
  EXPECT_DOUBLE_EQ(b.CRAIN, 1.5);
  EXPECT_DOUBLE_EQ(b.INRAI, 1.0);
  EXPECT_DOUBLE_EQ(b.CNRAI, 1.0);
  EXPECT_DOUBLE_EQ(b.IGIRD, 0.375);
  EXPECT_DOUBLE_EQ(b.CGIRD, 0.375);
  EXPECT_DOUBLE_EQ(b.INIRD, 0.25);
  EXPECT_DOUBLE_EQ(b.CNIRD, 0.25);
  EXPECT_DOUBLE_EQ(b.IPTRA, 0.2);
  EXPECT_DOUBLE_EQ(b.CPTRA, 0.2);
  EXPECT_DOUBLE_EQ(b.IPEVA, 0.15);
  EXPECT_DOUBLE_EQ(b.CPEVA, 0.15);
  EXPECT_DOUBLE_EQ(b.IEVAP, 0.0625);
  EXPECT_DOUBLE_EQ(b.CEVAP, 0.0625);
  EXPECT_DOUBLE_EQ(b.IQBOT, -0.03125);
  EXPECT_DOUBLE_EQ(b.CQBOT, -0.03125);
  EXPECT_DOUBLE_EQ(b.CTRA, 0.125);
  EXPECT_DOUBLE_EQ(b.CQTOP, -1.1875);
  EXPECT_DOUBLE_EQ(b.CQTOPH, -1.1);
  // The error of these totals, spread over the day that is left (all of it).
  double err = 1.0 + 0.25 - 0.03125 - 0.125 - 0.0625 - 0.05 - 0.025;
  // The storage did not change and nothing ponds, so the whole net inflow of 0.95625 cm counts as
  // error.
  EXPECT_NEAR(b.QCORR, -err, 1e-12);
}

TEST(Integral, Zeroing) {
  BALTOT b;
  b.INQ.fill(1);
  b.INQROT.fill(1);
  b.INQDRA.fill(1);
  b.ITRA = b.IQDRA = b.IINTC = b.IPTRA = b.IPEVA = b.IEVAP = b.IRUNO = b.IQBOT = 1;
  b.IQDRAR = b.IRAIN = b.IGIRD = b.INRAI = b.INIRD = 1;
  b.INDAYS = 5;
  ZEROINTR(40, b);
  for (int i = 1; i <= 41; ++i) EXPECT_EQ(b.INQ[i], 0) << i;
  // INQ has one flux more than there are nodes, so 41 entries are cleared for 40 nodes. The ones
  // left just beyond show that the clearing stops there.
  EXPECT_EQ(b.INQ[42], 1);
  EXPECT_EQ(b.INQROT[40], 0);
  EXPECT_EQ(b.INQROT[41], 1);
  EXPECT_EQ(b.INQDRA(5, 40), 0);
  for (double v : {b.ITRA, b.IQDRA, b.IINTC, b.IPTRA, b.IPEVA, b.IEVAP, b.IRUNO, b.IQBOT, b.IQDRAR,
                   b.IRAIN, b.IGIRD, b.INRAI, b.INIRD}) {
    EXPECT_EQ(v, 0);
  }
  EXPECT_EQ(b.INDAYS, 0);

  b.CTRA = b.CQDRA = b.CQBOT = b.CQTOP = b.CPTRA = b.CPEVA = b.CEVAP = b.CRUNO = 1;
  b.CRAIN = b.CNRAI = b.CGIRD = b.CNIRD = b.CQDRAR = b.CQDRD = b.CQSUPP = b.CQOUT = b.CQTOPH = 1;
  b.SQBOT = b.SQDRA = b.SQSUR = b.SQRAP = b.DECTOT = b.ROTTOT = b.SQPREC = b.SQIRR = 1;
  b.CQD.fill(1);
  // A value other than the 1 used above, so that a storage that was cleared or mixed up with a
  // total would show.
  b.VOLACT = b.VOLINI = b.SAMPRO = b.SAMCRA = b.SAMAQ = b.SAMINI = b.SAMPND = 2;
  ZEROCUMU(b);
  for (double v : {b.CTRA, b.CQDRA, b.CQBOT, b.CQTOP, b.CPTRA, b.CPEVA, b.CEVAP, b.CRUNO, b.CRAIN,
                   b.CNRAI, b.CGIRD, b.CNIRD, b.CQDRAR, b.CQDRD, b.CQSUPP, b.CQOUT, b.CQTOPH,
                   b.SQBOT, b.SQDRA, b.SQSUR, b.SQRAP, b.DECTOT, b.ROTTOT, b.SQPREC, b.SQIRR,
                   b.CQD[1], b.CQD[5]}) {
    EXPECT_EQ(v, 0);
  }
  // The storages keep their amounts, the ponding water's solute among them.
  for (double v : {b.VOLACT, b.VOLINI, b.SAMPRO, b.SAMCRA, b.SAMAQ, b.SAMINI, b.SAMPND}) EXPECT_EQ(v, 2);
}
