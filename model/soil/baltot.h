#pragma once

#include "runcontrol/farray.h"

namespace vado {

// Cumulative (since the start of the run) and interval (since the last output
// day) totals of every water and solute flux. Water in cm, solute in mg/cm2;
// fluxes positive upward, drainage positive out of the soil.
struct BALTOT {
  // cumulative water
  double CRAIN = 0, CNRAI = 0;   // gross and net rain
  double CGIRD = 0, CNIRD = 0;   // gross and net irrigation
  double CRUNO = 0;              // runoff
  double CPTRA = 0, CTRA = 0;    // potential and actual transpiration
  double CPEVA = 0, CEVAP = 0;   // potential and actual soil evaporation
  double CQDRA = 0;              // lateral drainage of all levels, without rapid drainage
  Arr<double, MAXLEV> CQD;       // lateral drainage of each level
  double CQDRAR = 0;             // rapid drainage from the cracks
  double CQBOT = 0;              // bottom flux, positive = inflow
  double CQTOP = 0, CQTOPH = 0;  // surface flux from the fluxes and from the head solution
  double CQDRD = 0, CQSUPP = 0, CQOUT = 0;  // surface water system
  double WSTINI = 0;             // surface water storage at the start of the run
  // cumulative solute and solute amounts
  double SQPREC = 0, SQIRR = 0, DECTOT = 0, ROTTOT = 0, SQBOT = 0, SQDRA = 0, SQRAP = 0, SQSUR = 0;
  double SAMPND = 0;
  double SAMPRO = 0, SAMCRA = 0, SAMAQ = 0, SAMINI = 0;
  // storages
  double VOLACT = 0, VOLINI = 0;
  // interval water totals
  double IRAIN = 0, INRAI = 0, IGIRD = 0, INIRD = 0, IINTC = 0, IRUNO = 0;
  double IPTRA = 0, ITRA = 0, IPEVA = 0, IEVAP = 0, IQDRA = 0, IQDRAR = 0, IQBOT = 0;
  Arr<double, MACP + 1> INQ;       // flux across the upper boundary of each node; NUMNOD+1: bottom
  Arr<double, MACP> INQROT;        // root water uptake of each node
  Arr2<double, MAXLEV, MACP> INQDRA;  // drainage of each level from each node
  int INDAYS = 0;                  // days in the interval
  // values of the current step
  double RUNOFF = 0;  // cm
  double QTOPH = 0;   // cm/d
  double QCORR = 0;   // cm/d, correction flux
};

}  // namespace vado
