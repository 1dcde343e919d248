#include "crop/cropgrowth.h"

#include <algorithm>
#include <cmath>

#include "crop/assim.h"
#include "runcontrol/precision.h"
#include "runcontrol/stop.h"
#include "runcontrol/tables.h"

namespace vado {

double waterRatio(double actual, double potential) { return potential > 0 ? actual / potential : 1.0; }

double grossAssimilation(int DAYNR, double DAYLEN, double SINPROD, double COSPROD, double AMAX,
                         double EFF, double LAI, double KDIF, double RAD, double TMNF) {
  double DAYGROSS;
  TOTASS(DAYNR, DAYLEN, AMAX, EFF, LAI, KDIF, RAD, SINPROD, COSPROD, DAYGROSS);
  // CO2 (44 g/mol) to CH2O (30 g/mol).
  return DAYGROSS * TMNF * 30.0 / 44.0;
}

double maintenanceRespiration(double BASE, double RFSE, double Q10, double TAV, double GASS) {
  // Nothing to maintain needs no respiration, whatever the temperature
  // response (a Q10 of 0 below 25 C would make it 0 times infinity).
  if (BASE * RFSE <= 0) return 0;
  return std::min(BASE * RFSE * std::pow(Q10, (TAV - 25.0) / 10.0), GASS);
}

double partitionSum(double FR, double FL, double FS, double FO) { return FR + (FL + FS + FO) * (1.0 - FR); }

double conversionFactor(double FR, double CVR, double FL, double CVL, double FS, double CVS,
                        double FO, double CVO) {
  // The fractions must place the whole increase, and the roots can take no
  // more than all of it (beyond that the sum holds with negative growth
  // above ground).
  if (std::fabs(partitionSum(FR, FL, FS, FO) - 1.0) > 0.0001 || FR > 1) STOP("Partitioning error");
  // Assimilates needed per kg of dry matter. An organ that gets nothing
  // needs nothing, whatever its efficiency (also 0).
  auto need = [](double fraction, double efficiency) { return fraction > 0 ? fraction / efficiency : 0.0; };
  double above = 0;
  if (FR < 1) above = (1.0 - FR) * (need(FL, CVL) + need(FS, CVS) + need(FO, CVO));
  return 1.0 / (need(FR, CVR) + above);
}

void checkCarbonBalance(double ASRC, double DMI, double SUM, double CVF, double GASS) {
  // With a conversion efficiency of 0 for an organ that gets assimilates,
  // no dry matter is formed and all of them are spent: nothing to balance.
  if (CVF <= 0) return;
  if (std::fabs((ASRC - DMI * SUM / CVF) / std::max(0.0001, GASS)) > 0.0001) STOP("Carbon balance error");
}

double rootingIncrease(double RDCLIM, double RD, double RRI, double FR, double PGASS) {
  if (FR <= 0 || PGASS < 1) return 0;
  return std::min(RDCLIM - RD, RRI);
}

double leafDeath(double LEAFWT, double RATIO, double PERDL, double LAI, double KDIF) {
  const double stress = LEAFWT * (1.0 - RATIO) * PERDL;
  // A canopy beyond the critical leaf area 3.2 / KDIF shades its lowest
  // leaves to death; one that intercepts no diffuse light shades none.
  double shading = 0;
  if (KDIF > 0) {
    const double LC = sp(3.2) / KDIF;
    shading = LEAFWT * LIMIT(0, sp(0.03), sp(0.03) * (LAI - LC) / LC);
  }
  return std::min(std::max(stress, shading), LEAFWT);
}

}  // namespace vado
