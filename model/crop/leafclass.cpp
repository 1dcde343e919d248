#include "crop/leafclass.h"

#include <algorithm>

namespace vado {

void startLeafClasses(LEAFCLASSES& lc, double weight, double sla) {
  lc.CLASSWT[1] = weight;
  lc.CLASSSLA[1] = sla;
  lc.CLASSAGE[1] = 0;
  lc.NCLASS = 1;
}

double leavesDyingOfAge(const LEAFCLASSES& lc, double W, double SPAN) {
  // Walk past the classes that W empties.
  double R = W;
  int i = lc.NCLASS;
  while (i >= 1 && R > lc.CLASSWT[i]) {
    R -= lc.CLASSWT[i];
    --i;
  }
  // A class at the life span is dropped by the update, so it is counted
  // here as well: its weight goes to the dead leaves, not out of the crop.
  double DALV = 0;
  if (i >= 1 && R > 0 && lc.CLASSAGE[i] >= SPAN) {
    DALV = lc.CLASSWT[i] - R;
    --i;
  }
  while (i >= 1 && lc.CLASSAGE[i] >= SPAN) {
    DALV += lc.CLASSWT[i];
    --i;
  }
  return DALV;
}

double physiologicalAgeing(double TAV, double TBASE) {
  return std::max(0.0, (TAV - TBASE) / (35.0 - TBASE));
}

void newLeafArea(double LAIEXPO, double RGRLAI, double TAV, double TBASE, double GRLV, double SLA,
                 double& SLANEW, double& GLAIEX) {
  SLANEW = SLA;
  GLAIEX = 0;
  if (LAIEXPO < 6) {
    GLAIEX = LAIEXPO * RGRLAI * std::max(0.0, TAV - TBASE);
    const double GLA = std::min(GLAIEX, GRLV * SLA);
    if (GRLV > 0) SLANEW = GLA / GRLV;
  }
}

void updateLeafClasses(LEAFCLASSES& lc, double W, double SPAN, double AGEING, double GRLV,
                       double SLANEW, double& LEAFWT, double& LEAFAREA) {
  int n = lc.NCLASS;
  double R = W;
  while (R > 0 && n >= 1) {
    if (lc.CLASSWT[n] <= R) {
      R -= lc.CLASSWT[n];
      --n;
    } else {
      lc.CLASSWT[n] -= R;
      R = 0;
    }
  }
  while (n >= 1 && lc.CLASSAGE[n] >= SPAN) --n;
  // One class more than the days so far: MALEAF holds them for a whole run.
  for (int i = n; i >= 1; --i) {
    lc.CLASSWT[i + 1] = lc.CLASSWT[i];
    lc.CLASSSLA[i + 1] = lc.CLASSSLA[i];
    lc.CLASSAGE[i + 1] = lc.CLASSAGE[i] + AGEING;
  }
  lc.NCLASS = n + 1;
  lc.CLASSWT[1] = GRLV;
  lc.CLASSSLA[1] = SLANEW;
  lc.CLASSAGE[1] = 0;
  LEAFWT = 0;
  LEAFAREA = 0;
  for (int i = 1; i <= lc.NCLASS; ++i) {
    LEAFWT += lc.CLASSWT[i];
    LEAFAREA += lc.CLASSWT[i] * lc.CLASSSLA[i];
  }
}

}  // namespace vado
