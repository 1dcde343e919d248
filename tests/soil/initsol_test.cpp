#include <gtest/gtest.h>

#include <cmath>

#include "soil/initsol.h"
#include "soil/nodefun.h"
#include "soil/watcon.h"
#include "soiltest.h"

using namespace vado;
using namespace soiltest;

namespace {

// Layer 1 the reference soil (theta_s 0.42), layer 2 a soil with theta_s 0.45.
class Initsol : public testing::Test {
 protected:
  void SetUp() override {
    readLayer(hyd, 1, closedForm(), 1);
    readLayer(hyd, 2, closedForm(0.02, 0.45, 10, 0.01, 0.5, 2.0, 0.02), 1);
    profile({10, 10, 10, 10}, {2, 4});
    profil.SWINCO = 2;
    profil.GWLI = -100;
  }
  void profile(const std::vector<double>& dz, const std::vector<int>& botcom) {
    profil.NUMNOD = static_cast<int>(dz.size());
    profil.NUMLAY = static_cast<int>(botcom.size());
    for (int i = 1; i <= profil.NUMNOD; ++i) profil.DZ[i] = dz[i - 1];
    for (int L = 1; L <= profil.NUMLAY; ++L) profil.BOTCOM[L] = botcom[L - 1];
  }
  Outcome init(int SWSOLU = 0, double T = 0) {
    return runReader(dir, [&] { INITSOL(profil, hyd, SWSOLU, T, 0.01, LOG, nodes, soil); });
  }
  TempDir dir;
  HYDPAR hyd;
  PROFIL profil;
  NODES nodes;
  SoilState soil;
};

}  // namespace

TEST_F(Initsol, GridAndLayers) {
  profile({10}, {1});
  ASSERT_EQ(init().code, 0);
  EXPECT_EQ(nodes.Z[1], -5);
  EXPECT_EQ(nodes.DISNOD[1], 5);
  EXPECT_EQ(nodes.DISNOD[2], 5);
  EXPECT_EQ(soil.DZFRDN[1], 1);
  EXPECT_EQ(soil.DZFRUP[1], 1);

  profile({1, 1, 2}, {3});
  ASSERT_EQ(init().code, 0);
  EXPECT_EQ((std::vector<double>{nodes.Z[1], nodes.Z[2], nodes.Z[3]}), (std::vector<double>{-0.5, -1.5, -3.0}));
  EXPECT_EQ((std::vector<double>{nodes.DISNOD[1], nodes.DISNOD[2], nodes.DISNOD[3], nodes.DISNOD[4]}),
            (std::vector<double>{0.5, 1.0, 1.5, 1.0}));
  EXPECT_EQ(soil.DZFRDN[1], 0.5);
  EXPECT_EQ(soil.DZFRUP[2], 0.5);
  EXPECT_DOUBLE_EQ(soil.DZFRDN[2], 0.5 / 1.5);
  EXPECT_DOUBLE_EQ(soil.DZFRUP[3], 1.0 / 1.5);

  profile({2, 2, 2, 2, 2}, {2, 5});
  ASSERT_EQ(init().code, 0);
  std::vector<int> layer;
  for (int i = 1; i <= 5; ++i) layer.push_back(nodes.LAYER[i]);
  EXPECT_EQ(layer, (std::vector<int>{1, 1, 2, 2, 2}));
  EXPECT_EQ(nodes.THETAS[3], 0.45);
  EXPECT_EQ(nodes.THETAR[3], 0.02);
  EXPECT_DOUBLE_EQ(soil.VOLSAT, 4 * 0.42 + 6 * 0.45);
}

TEST_F(Initsol, InitialHeads) {
  // Hydrostatic below a level at -100 cm: the node at -25 cm has h = -75 cm.
  ASSERT_EQ(init().code, 0);
  EXPECT_EQ(nodes.GWL, -100);
  EXPECT_EQ(nodes.POND, 0);
  EXPECT_EQ(nodes.H[3], -75);
  double stored = 0;
  for (int i = 1; i <= 4; ++i) stored += nodes.THETA[i] * 10;
  EXPECT_DOUBLE_EQ(soil.bal.VOLACT, stored);
  EXPECT_DOUBLE_EQ(soil.bal.VOLINI, stored);

  // A level above the surface ponds; every head is the level plus the depth.
  profil.GWLI = 20;
  ASSERT_EQ(init().code, 0);
  EXPECT_EQ(nodes.POND, 20);
  EXPECT_EQ(nodes.H[1], 25);
  EXPECT_EQ(nodes.H[4], 55);
  EXPECT_EQ(nodes.THETA[1], 0.42);
  EXPECT_DOUBLE_EQ(soil.bal.VOLINI, 20 * 0.42 + 20 * 0.45 + 20);

  // The bottom boundary's level table, at the start of day T + 1.
  soil.bbc.SWBOTB = 1;
  const double tab[] = {1, -50, 11, -150};
  for (int k = 0; k < 4; ++k) soil.bbc.GWLTAB[k + 1] = tab[k];
  soil.bbc.NGWLTAB = 4;
  ASSERT_EQ(init(0, 4.0).code, 0);
  EXPECT_DOUBLE_EQ(nodes.GWL, -90);
  EXPECT_DOUBLE_EQ(nodes.H[1], -85);

  // Given heads; with them the conductivities and capacities of the nodes.
  profil.SWINCO = 1;
  profil.GWLI = 0;
  nodes.GWL = 999;
  double hi[] = {-100, -1000, -10, -10};
  for (int i = 1; i <= 4; ++i) profil.HI[i] = hi[i - 1];
  ASSERT_EQ(init().code, 0);
  EXPECT_EQ(nodes.GWL, 999);
  EXPECT_EQ(nodes.POND, 0);
  EXPECT_EQ(nodes.H[2], -1000);
  EXPECT_NEAR(nodes.THETA[2], 0.10133964510308225, 1e-12);
  EXPECT_NEAR(soil.KNODE[1], 0.14732658339954798, 1e-12);
  EXPECT_NEAR(soil.KNODE[2], 0.00012917935086629366, 1e-15);
  EXPECT_NEAR(soil.CAPNOD[1], 0.00096814039640457353, 1e-15);
  EXPECT_DOUBLE_EQ(soil.KMEAN[2], (soil.KNODE[1] + soil.KNODE[2]) / 2);
  EXPECT_EQ(soil.KMEAN[5], soil.KNODE[4]);
  EXPECT_EQ(soil.HM1[2], -1000);
  EXPECT_EQ(nodes.THETM1[2], nodes.THETA[2]);
}

TEST_F(Initsol, BulkDensityAndSolidFractions) {
  for (int L = 1; L <= 2; ++L) {
    profil.OrgMat[L] = 0.02;
    profil.PSand[L] = 0.5;
    profil.PSilt[L] = 0.3;
    profil.PClay[L] = 0.2;
  }
  ASSERT_EQ(init().code, 0);
  EXPECT_NEAR(soil.BDENS[1], 1.53895139, 5e-9);
  EXPECT_NEAR(soil.BDENS[2], 1.45935046, 5e-9);
  EXPECT_NEAR(soil.FQUARTZ[3], 0.42375213251884875, 1e-12);
  EXPECT_NEAR(soil.FCLAY[3], 0.10593803312971219, 1e-12);
  EXPECT_NEAR(soil.FORG[3], 0.020847863662552694, 1e-12);
  EXPECT_NEAR(soil.FQUARTZ[1], 0.446865885201695, 1e-12);

  profil.OrgMat[2] = 0;
  ASSERT_EQ(init().code, 0);
  EXPECT_DOUBLE_EQ(soil.BDENS[2], 0.55 / 0.37);
  EXPECT_EQ(soil.FORG[3], 0);
}

TEST_F(Initsol, HysteresisBranchAtTheStart) {
  for (int swhyst : {0, 1, 2}) {
    profil.SWHYST = swhyst;
    ASSERT_EQ(init().code, 0);
    EXPECT_EQ(soil.HYSDIR[1], swhyst == 1 ? 1 : -1) << swhyst;
    EXPECT_EQ(nodes.ALFAMG[1], swhyst == 1 ? 0.04 : 0.02) << swhyst;
    EXPECT_EQ(nodes.ALFAMG[3], swhyst == 1 ? 0.02 : 0.01) << swhyst;
  }
}

TEST_F(Initsol, MobileFractionAndInitialSolute) {
  // SWMOBI 0: every node mobile and no exchange coefficient.
  soil.slt.KMOBIL = 3;
  ASSERT_EQ(init().code, 0);
  EXPECT_EQ(soil.FMOB[2], 1);
  EXPECT_EQ(soil.slt.KMOBIL, 0);

  // The line from (pF 1, 0.9) to (pF 3, 0.5): a node at -0.5 cm has pF 0
  // and F = 1.1, limited to 1; one at -100 cm has F 0.7.
  profil.SWMOBI = 1;
  for (int L = 1; L <= 2; ++L) {
    profil.PF1[L] = 1;
    profil.FM1[L] = 0.9;
    profil.PF2[L] = 3;
    profil.FM2[L] = 0.5;
    profil.THETIM[L] = 0.05;
  }
  profil.SWINCO = 1;
  double hi[] = {-0.5, -100, -100, -100};
  for (int i = 1; i <= 4; ++i) profil.HI[i] = hi[i - 1];
  ASSERT_EQ(init().code, 0);
  EXPECT_DOUBLE_EQ(soil.FMSLOP[1], -0.2);
  EXPECT_EQ(soil.FMOB[1], 1);
  EXPECT_DOUBLE_EQ(soil.FMOB[2], 0.7);
  EXPECT_DOUBLE_EQ(nodes.THETAS[2], 0.7 * 0.42);
  EXPECT_DOUBLE_EQ(nodes.THETAR[2], 0.7 * 0.01);
  // The storage holds the immobile water too.
  double stored = 0;
  for (int i = 1; i <= 4; ++i) stored += (nodes.THETA[i] + (1 - soil.FMOB[i]) * 0.05) * 10;
  EXPECT_DOUBLE_EQ(soil.bal.VOLINI, stored);

  // Solute with Freundlich sorption; a fraction of exactly 0.995 counts as
  // partly immobile, F 1 as all mobile.
  for (int L = 1; L <= 2; ++L) {
    profil.FM1[L] = 0.995;
    profil.FM2[L] = 0.995;
  }
  profil.FM1[2] = profil.FM2[2] = 1.0;
  SLTSET& slt = soil.slt;
  slt.KF = 0.5;
  slt.FREXP = 0.9;
  slt.CREF = 2;
  for (int i = 1; i <= 4; ++i) slt.CMLI[i] = 4;
  // Solute an earlier run left in the ponding water and the cracks is gone.
  soil.bal.SAMPND = slt.CCRACK = slt.EXCRACK = 1;
  ASSERT_EQ(init(1).code, 0);
  EXPECT_EQ(soil.bal.SAMPND + slt.CCRACK + slt.EXCRACK, 0);
  double s1 = soil.BDENS[1] * 0.5 * 2 * std::pow(2.0, 0.9);
  double s2 = soil.BDENS[2] * 0.5 * 2 * std::pow(2.0, 0.9);
  EXPECT_EQ(soil.CIM[1], 4);
  EXPECT_DOUBLE_EQ(soil.CMSY[1], nodes.THETA[1] * 4 + 0.995 * s1);
  EXPECT_DOUBLE_EQ(soil.CISY[1], 0.005 * (0.05 * 4 + s1));
  EXPECT_EQ(soil.CIM[3], 0);
  EXPECT_DOUBLE_EQ(soil.CMSY[3], nodes.THETA[3] * 4 + s2);
  EXPECT_EQ(soil.CISY[3], 0);
  EXPECT_EQ(nodes.CML[3], 4);
  EXPECT_EQ(soil.CMLW[3], 4);
  double samini = 0;
  for (int i = 1; i <= 4; ++i) samini += (soil.CMSY[i] + soil.CISY[i]) * 10;
  EXPECT_DOUBLE_EQ(soil.bal.SAMINI, samini);
}

TEST_F(Initsol, CrackConstants) {
  // The crack state starts empty, with or without cracks, whatever an
  // earlier run left: fluxes, water and its level.
  auto leftOver = [&] {
    soil.CRAREA = soil.QCRACK = soil.QDRAR = soil.PONDCR = soil.VCRACK = soil.VCRACKM1 = 1;
    soil.WLCRACK = -3;
    soil.QCRIN[2] = 1;
  };
  auto empty = [&] {
    return soil.CRAREA == 0 && soil.QCRACK == 0 && soil.QDRAR == 0 && soil.PONDCR == 0 && soil.VCRACK == 0 &&
           soil.VCRACKM1 == 0 && soil.WLCRACK == 0 && soil.QCRIN[2] == 0;
  };
  leftOver();
  ASSERT_EQ(init().code, 0);
  EXPECT_TRUE(empty());

  profil.SWCRACK = 1;
  profil.SHRINA = 0.5;
  profil.MOISR1 = 0.4;
  profil.MOISRD = 0.05;
  profil.ZNCRACK = -12;
  leftOver();
  ASSERT_EQ(init().code, 0);
  // The iteration worked by hand from its start value: 14 passes.
  EXPECT_NEAR(soil.SHRINB, -2.402954772929769, 1e-12);
  EXPECT_NEAR(soil.SHRINC, -2.141605151666738, 1e-12);
  EXPECT_EQ(soil.NODZNC, 2);  // centres at -5, -15, ...
  EXPECT_TRUE(empty());
  EXPECT_EQ(soil.bal.VOLINI, soil.bal.VOLACT);
}

TEST_F(Initsol, Refusals) {
  struct Case {
    const char* name;
    std::function<void(PROFIL&)> set;
    std::string log, console;
  };
  const Case cases[] = {
      {"ZNCRACK below the last node",
       [](PROFIL& p) { p.SWCRACK = 1; p.SHRINA = 0.5; p.MOISR1 = 0.4; p.MOISRD = 0.05; p.ZNCRACK = -36; },
       " INITSOL: ZNCRACK =   -36.000 cm lies below the centre of the last compartment\n",
       "INITSOL - ZNCRACK lies below the last compartment\n"},
      {"shrinkage without a solution",
       [](PROFIL& p) { p.SWCRACK = 1; p.SHRINA = 0; p.MOISR1 = 0.4; p.MOISRD = 0.05; p.ZNCRACK = -5; },
       " INITSOL: the residual shrinkage exponent does not converge in 1000 steps; check SHRINA, MOISR1 and MOISRD\n",
       "INITSOL - no convergence of the shrinkage characteristic\n"},
  };
  for (const Case& c : cases) {
    PROFIL keep = profil;
    c.set(profil);
    Outcome o = init();
    profil = keep;
    EXPECT_EQ(o.code, EXIT_STOPPED) << c.name;
    EXPECT_EQ(o.log, c.log) << c.name;
    EXPECT_EQ(o.console, c.console) << c.name;
  }
}

TEST(Watcon, StorageOfProfileAndCracks) {
  PROFIL profil;
  profil.NUMNOD = 2;
  profil.DZ[1] = 5;
  profil.DZ[2] = 10;
  profil.THETIM[1] = 0.1;
  NODES nodes;
  nodes.LAYER[1] = nodes.LAYER[2] = 1;
  nodes.THETA[1] = 0.3;
  nodes.THETA[2] = 0.2;
  SoilState soil;
  soil.FMOB[1] = 1;
  soil.FMOB[2] = 0.6;
  soil.bal.VOLACT = 7;
  WATCON(profil, nodes, 1, 1, 0.1, soil);
  EXPECT_EQ(soil.VOLM1, 7);
  EXPECT_DOUBLE_EQ(soil.bal.VOLACT, 0.3 * 5 + (0.2 + 0.4 * 0.1) * 10);
  EXPECT_EQ(soil.VCRACK, 0);  // no cracks: untouched
  // Without immobile water in any layer the mobile fractions do not matter.
  profil.THETIM[1] = 0;
  WATCON(profil, nodes, 1, 1, 0.1, soil);
  EXPECT_DOUBLE_EQ(soil.bal.VOLACT, 0.3 * 5 + 0.2 * 10);

  // Crack water: ponding, the crack share of rain and irrigation, minus
  // infiltration and rapid drainage; never below zero.
  profil.SWCRACK = 1;
  soil.VCRACK = 0.5;
  soil.PONDCR = 0.2;
  soil.CRAREA = 0.1;
  soil.QCRACK = 1;
  soil.QDRAR = 0.5;
  WATCON(profil, nodes, 3, 2, 0.1, soil);
  EXPECT_EQ(soil.VCRACKM1, 0.5);
  EXPECT_DOUBLE_EQ(soil.VCRACK, 0.5 + 0.2 + (5 * 0.1 - 1 - 0.5) * 0.1);
  soil.QDRAR = 50;
  WATCON(profil, nodes, 3, 2, 0.1, soil);
  EXPECT_EQ(soil.VCRACK, 0);
}
