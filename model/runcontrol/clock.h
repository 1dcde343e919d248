#pragma once

namespace vado {

// The simulation clock (TIMER keeps it).
struct CLOCK {
  int IRUN = 0;         // current run
  int IPASS = 0;        // 1 potential pass, 2 full pass
  double T = 0;         // d since 0:00 of the run's base date
  double TCUM = 0;      // d since 0:00 of 1 January of the start year
  double DT = 0;        // current time step, d
  int DAYNR = 0, IYEAR = 0;  // current date
  int DAYSTA = 0;       // day number of the simulation's start date
  int BDAYNR = 0, BYEAR = 0;  // base date of the run
  int FLDAYSTART = 0;
  int FLLASTSTEP = 0;
  int FLDAYEND = 0;
  int FLRUNEND = 0;
  int FLOUTPUT = 0;
  int FLNEWYEAR = 0;
  int FLRAINSTEP = 0;
  int NUMBIT = 0;       // iterations of the last soil step
  double QTOP = 0;      // surface flux of the last step, cm/d, positive upward
  double DTSOLU = 0;    // largest stable step of solute transport, d
};

}  // namespace vado
