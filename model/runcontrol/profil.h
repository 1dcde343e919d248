/*
 * Holds the soil profile as plain data in arrays of fixed maximum size, where NUMLAY and NUMNOD
 * tell how many entries RDVAD requires of arrays such as BOTCOM and DZ.
 */
#pragma once
#include <string>

#include "runcontrol/farray.h"

namespace vado {

// The settings of the soil profile file, written once by RDVAD.
struct PROFIL {
  double PONDMX = 0;
  int SWCFBS = 0;
  double CFBS = 0;
  int SWREDU = 0;
  double COFRED = 0;
  double RSIGNI = 0;
  double DTMIN = 0;
  double DTMAX = 0;
  int SWNUMS = 0;
  double THETOL = 0;
  int NUMLAY = 0;
  int NUMNOD = 0;
  // Last compartment of each layer: strictly rising, and equal to NUMNOD at entry NUMLAY.
  Arr<int, MAHO> BOTCOM;
  Arr<double, MACP> DZ;
  Arr<std::string, MAHO> SOLFIL;
  Arr<double, MAHO> PSand, PSilt, PClay, OrgMat;
  double RDS = 0;
  int SWHYST = 0;
  double TAU = 0;
  int SWSCAL = 0;
  int NSCALE = 0;
  int ISCLAY = 0;
  Arr<double, MAXRUN> FSCALE;
  int NFSCALE = 0;  // number of FSCALE values read
  int SWMOBI = 0;
  Arr<double, MAHO> PF1, FM1, PF2, FM2, THETIM;
  int SWCRACK = 0;
  double SHRINA = 0, MOISR1 = 0, MOISRD = 0, ZNCRACK = 0, GEOMF = 0, DIAMPOL = 0, RAPCOEF = 0,
         DIFDES = 0;
  Arr<double, MAHO> THETCR;
  int SWDIVD = 0;
  Arr<double, MAHO> COFANI;
  int SWINCO = 0;
  Arr<double, MACP> HI;
  // Read only when SWINCO = 2; HI is read only when it is 1.
  double GWLI = 0;
};

}  // namespace vado
