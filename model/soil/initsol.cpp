/*
 * Builds the starting state of the soil column in a fixed order, because later stages read what
 * earlier ones stored in nodes and soil. Geometry comes first, then the layer parameters of the
 * nodes, the heads, the water contents these imply, and from them capacities and conductivities.
 * Solute amounts and crack constants follow for runs that use them, and the stored water is summed
 * last as the reference for later balances.
 */
#include "soil/initsol.h"

#include <algorithm>
#include <cmath>

#include "runcontrol/fortfmt.h"
#include "runcontrol/stop.h"
#include "runcontrol/tables.h"
#include "runcontrol/units.h"
#include "soil/nodefun.h"
#include "soil/watcon.h"

namespace vado {

namespace {

constexpr int MAXSHRINKIT = 1000;

// BOTCOM[L] is the last node of layer L, and L moves on by at most one per node, so a layer needs
// at least one node. Runs before the mobile fraction scales THETAS, so the densities rest on the
// full saturated water content.
void layersAndSolids(const PROFIL& profil, const HYDPAR& hyd, NODES& nodes, SoilState& soil) {
  int L = 1;
  for (int i = 1; i <= profil.NUMNOD; ++i) {
    if (profil.BOTCOM[L] < i) ++L;
    nodes.LAYER[i] = L;
    if (hyd.SWPHYS[L] == 0) {
      nodes.THETAS[i] = hyd.THSAT[L];
    } else {
      nodes.THETAS[i] = hyd.COFGEN(2, L);
      nodes.THETAR[i] = hyd.COFGEN(1, L);
      if (profil.SWHYST == 1) {
        soil.HYSDIR[i] = 1;
        nodes.ALFAMG[i] = hyd.COFGEN(8, L);
      } else {
        soil.HYSDIR[i] = -1;
        nodes.ALFAMG[i] = hyd.COFGEN(4, L);
      }
    }
    // Particle densities 2.7 (minerals) and 1.4 g/cm3 (organic matter).
    double x = profil.OrgMat[L] / (1.0 - profil.OrgMat[L]);
    // With x g of organic matter per gram of minerals, and 0.714 and 0.37 being 1/1.4 and 1/2.7,
    // the divisor is the solid volume per gram of minerals. For OrgMat 0.05 and THETAS 0.43, x is
    // 0.0526, rhom 0.57 / 0.4076 = 1.40 and BDENS 1.47 g/cm3.
    double rhom = (1.0 - nodes.THETAS[i]) / (0.714 * x + 0.37);
    soil.BDENS[L] = (1.0 + x) * rhom;
    soil.FQUARTZ[i] = (profil.PSand[L] + profil.PSilt[L]) * rhom / 2.7;
    soil.FCLAY[i] = profil.PClay[L] * rhom / 2.7;
    soil.FORG[i] = x * rhom / 1.4;
  }
}

void initialSolute(const PROFIL& profil, NODES& nodes, SoilState& soil) {
  SLTSET& slt = soil.slt;
  // The solute of the ponding water and the cracks of an earlier run is gone
  // with that water.
  soil.bal.SAMPND = 0.0;
  slt.CCRACK = 0.0;
  slt.EXCRACK = 0.0;
  soil.bal.SAMINI = 0.0;
  for (int i = 1; i <= profil.NUMNOD; ++i) {
    int L = nodes.LAYER[i];
    double c = slt.CMLI[i];
    double f = soil.FMOB[i];
    double s = soil.BDENS[L] * slt.KF * slt.CREF * std::pow(c / slt.CREF, slt.FREXP);
    nodes.CML[i] = c;
    soil.CMLW[i] = c;
    if (f > 0.995) {
      soil.CIM[i] = 0.0;
      soil.CMSY[i] = nodes.THETA[i] * c + s;
      soil.CISY[i] = 0.0;
    } else {
      soil.CIM[i] = c;
      // THETA already holds the mobile water only, since its limits were scaled by f, so just the
      // sorbed part is multiplied by f.
      soil.CMSY[i] = nodes.THETA[i] * c + f * s;
      soil.CISY[i] = (1.0 - f) * (profil.THETIM[L] * c + s);
    }
    soil.bal.SAMINI += (soil.CMSY[i] + soil.CISY[i]) * profil.DZ[i];
  }
}

// Solves (s + beta s m1) exp(-beta m1) = md for beta. With SHRINC the curve s exp(-SHRINB m) +
// SHRINC m then has slope 1 at m = MOISR1 and the value MOISR1 + MOISRD there.
void crackConstants(const PROFIL& profil, const NODES& nodes, int logf, SoilState& soil) {
  const double s = profil.SHRINA, m1 = profil.MOISR1, md = profil.MOISRD;
  // The update is the one the shrinkage curve was fitted with; it is not the
  // exact derivative of g.
  double beta = -std::log((md + 0.3 * m1) / s) / m1;
  double next = beta;
  for (int it = 1;; ++it) {
    double e = std::exp(-beta * m1);
    double g = (s + beta * s * m1) * e - md;
    double d = (2.0 * s * m1 - beta * s * m1 * m1) * e;
    next = beta - g / d;
    if (std::fabs(next - beta) <= 0.001) break;
    // A NaN fails the test above every time, so input that yields one also ends here.
    if (it == MAXSHRINKIT) {
      writeLine(logf, " INITSOL: the residual shrinkage exponent does not converge in " +
                          std::to_string(MAXSHRINKIT) + " steps; check SHRINA, MOISR1 and MOISRD");
      STOP("INITSOL - no convergence of the shrinkage characteristic");
    }
    beta = next;
  }
  soil.SHRINB = next;
  soil.SHRINC = 1.0 + s * soil.SHRINB * std::exp(-soil.SHRINB * m1);

  soil.NODZNC = 0;
  // Takes the first node from the top at or below ZNCRACK: with 1 cm compartments and ZNCRACK -5,
  // node 6 at -5.5 cm.
  for (int i = 1; i <= profil.NUMNOD && soil.NODZNC == 0; ++i) {
    if (nodes.Z[i] <= profil.ZNCRACK) soil.NODZNC = i;
  }
  if (soil.NODZNC == 0) {
    writeLine(logf, " INITSOL: ZNCRACK =" + fmtF(profil.ZNCRACK, 10, 3) +
                        " cm lies below the centre of the last compartment");
    STOP("INITSOL - ZNCRACK lies below the last compartment");
  }
}

}  // namespace

void INITSOL(const PROFIL& profil, const HYDPAR& hyd, int SWSOLU, double T, double DT, int LOGF,
             NODES& nodes, SoilState& soil) {
  const int numnod = profil.NUMNOD;

  // Grid: nodes at the centres of their compartments.
  nodes.Z[1] = -profil.DZ[1] / 2.0;
  nodes.DISNOD[1] = profil.DZ[1] / 2.0;
  for (int i = 2; i <= numnod; ++i) {
    nodes.Z[i] = nodes.Z[i - 1] - (profil.DZ[i - 1] + profil.DZ[i]) / 2.0;
    nodes.DISNOD[i] = nodes.Z[i - 1] - nodes.Z[i];
  }
  nodes.DISNOD[numnod + 1] = profil.DZ[numnod] / 2.0;

  // The share of the distance between two neighbouring nodes that lies in the node's own
  // compartment. For DZ 1 and 3 cm the distance is 2 cm, DZFRDN[1] is 0.25 and DZFRUP[2] 0.75.
  soil.DZFRDN[1] = (profil.DZ[1] / 2.0) / nodes.DISNOD[2];
  for (int i = 2; i <= numnod - 1; ++i) {
    soil.DZFRUP[i] = (profil.DZ[i] / 2.0) / nodes.DISNOD[i];
    soil.DZFRDN[i] = (profil.DZ[i] / 2.0) / nodes.DISNOD[i + 1];
  }
  soil.DZFRUP[numnod] = (profil.DZ[numnod] / 2.0) / nodes.DISNOD[numnod];

  if (profil.SWMOBI == 1) {
    for (int L = 1; L <= profil.NUMLAY; ++L) {
      soil.FMSLOP[L] = (profil.FM2[L] - profil.FM1[L]) / (profil.PF2[L] - profil.PF1[L]);
    }
  } else {
    for (int i = 1; i <= numnod; ++i) soil.FMOB[i] = 1.0;
    soil.slt.KMOBIL = 0.0;
  }
  for (int i = 1; i <= numnod; ++i) soil.DTHIM[i] = 0.0;

  layersAndSolids(profil, hyd, nodes, soil);

  nodes.POND = 0.0;
  if (profil.SWINCO == 1) {
    for (int i = 1; i <= numnod; ++i) nodes.H[i] = profil.HI[i];
  } else {
    const BBCSET& bbc = soil.bbc;
    nodes.GWL = bbc.SWBOTB == 1 ? AFGEN(bbc.GWLTAB.data(), bbc.NGWLTAB, T + 1.0) : profil.GWLI;
    // A level above the surface starts as ponding.
    nodes.POND = std::max(0.0, nodes.GWL);
    // With GWL -100 cm a node at -30 cm gets a head of -70 cm; nodes below the level get positive
    // heads.
    for (int i = 1; i <= numnod; ++i) nodes.H[i] = nodes.GWL - nodes.Z[i];
  }
  for (int i = 1; i <= numnod; ++i) {
    if (profil.SWMOBI == 1) {
      int L = nodes.LAYER[i];
      double f = mobileFraction(nodes.H[i], L, profil, soil.FMSLOP);
      soil.FMOB[i] = f;
      // THENODE takes both limits from nodes, so they must be scaled before the call below.
      nodes.THETAR[i] = f * hyd.COFGEN(1, L);
      nodes.THETAS[i] = f * hyd.COFGEN(2, L);
    }
    nodes.THETA[i] = THENODE(i, nodes.H[i], nodes, hyd);
  }

  soil.VOLSAT = 0.0;
  for (int i = 1; i <= numnod; ++i) soil.VOLSAT += profil.DZ[i] * hyd.THSAT[nodes.LAYER[i]];

  for (int i = 1; i <= numnod; ++i) {
    nodes.THETM1[i] = nodes.THETA[i];
    soil.HM1[i] = nodes.H[i];
  }

  for (int i = 1; i <= numnod; ++i) {
    // With mobile fractions DMCNODE takes a difference against THETA[i], so the water contents
    // must be set first.
    soil.CAPNOD[i] = DMCNODE(i, nodes.H[i], nodes, hyd, profil, soil.FMSLOP);
    soil.KNODE[i] = HCONODE(i, nodes.THETA[i], nodes, hyd, profil.SWMOBI, soil.FMOB);
    if (i >= 2) soil.KMEAN[i] = (soil.KNODE[i - 1] + soil.KNODE[i]) / 2.0;
  }
  soil.KMEAN[numnod + 1] = soil.KNODE[numnod];
  soil.dry.LAYER = 0;  // the functions may have been read anew
  closedColumn(numnod, nodes, hyd, soil.head.column);

  if (SWSOLU == 1) initialSolute(profil, nodes, soil);

  // The run starts with empty cracks, whatever an earlier run left in them.
  if (profil.SWCRACK == 1) crackConstants(profil, nodes, LOGF, soil);
  soil.CRAREA = 0.0;
  soil.QCRACK = 0.0;
  soil.QDRAR = 0.0;
  soil.PONDCR = 0.0;
  soil.VCRACK = soil.VCRACKM1 = 0.0;
  soil.WLCRACK = 0.0;
  for (int i = 1; i <= numnod; ++i) soil.QCRIN[i] = 0.0;

  // The stored water, without the rain and irrigation of a step.
  WATCON(profil, nodes, 0.0, 0.0, DT, soil);
  // INTEGRAL subtracts the current VOLACT and ponding from VOLINI, so the initial pool has to be
  // counted here too.
  soil.bal.VOLINI = soil.bal.VOLACT + nodes.POND;

  soil.GWLHIS.fill(0.0);
}

}  // namespace vado
