#pragma once
#include <string>

#include "runcontrol/dates.h"
#include "runcontrol/farray.h"

namespace vado {

// One row of the key file's sub-run table; a blank name means no file.
struct SUBRUN {
  std::string IRGFIL = std::string(8, ' ');  // fixed irrigation file (.IRG)
  std::string CALFIL = std::string(8, ' ');  // crop calendar (.CAL)
  std::string DRFIL = std::string(8, ' ');   // drainage file (.DRB or .DRE)
  std::string BBCFIL = std::string(8, ' ');  // bottom boundary file (.BBC)
  std::string OUTFIL = std::string(8, ' ');  // base name of the run's output files
};

// The run settings of the key file.
struct RUNSET {
  std::string PROJECT = std::string(8, ' ');  // base name of .VAD, .SLT and .HEA
  std::string PATH;                           // data folder, ending with its separator
  int SSDNR = 0, SSYEAR = 0;                  // start of the simulation
  int ESDNR = 0, ESYEAR = 0;                  // end of the simulation
  int FMAY = 0;                               // first month of the agricultural year
  std::string METFIL = std::string(7, ' ');   // base name of the weather files
  double LAT = 0;                             // latitude, degrees north
  double ALT = 0;                             // altitude, m
  int SWETR = 0;
  int SWRAI = 0;
  int SWDRA = 0;
  int SWSOLU = 0;
  int SWHEA = 0;
  int FLCONT = 0;   // 1: the runs follow each other in time
  int NRUN = 0;     // number of runs
  int FLRDCAL = 0;  // 1 until the clock has read the crop calendars
  Arr<SUBRUN, MAXRUN> SUBRUNS;
};

// Output switches of the key file and the units of the whole-simulation files.
struct OUTSET {
  int SWSCRE = 0;
  int PERIOD = 0;
  int SWRES = 0;
  Arr<DAYDATE, MAXOUTDAT> OUTDAT;
  int NOUTDAT = 0;
  std::string STATUS = "UNKNOWN";  // "UNKNOWN" or "NEW    "
  int SWVAP = 0;
  int SWDRF = 0;
  int SWSWB = 0;
  int SWZFO = 0;
  std::string ZFONAM = std::string(8, ' ');
  int SWZUN = 0;
  std::string ZUNNAM = std::string(8, ' ');
  int SWZTE = 0;
  std::string ZTENAM = std::string(8, ' ');
  int SWZIR = 0;
  std::string ZIRNAM = std::string(8, ' ');
  int UNZFO = 0, UNZUN = 0, UNZTE = 0, UNZIR = 0;
  int LOGF = 0;
};

}  // namespace vado
