#pragma once

#include "runcontrol/farray.h"
#include "runcontrol/state.h"

namespace vado {

// The simulation clock. TIMER sets each pass to the run's first day, advances
// the time after every step and chooses the next one, ends the days and the
// run and moves the crop calendar on. What it keeps from one call to the next
// is its own: one Timer serves the whole simulation.
struct Timer {
  int OUTCNT = 0;             // days counted towards the output interval PERIOD
  int IRAIREC = 0;            // detailed-rainfall interval of the current step
  int CONTDNR = 0, CONTYEAR = 0;  // first day of the next run when runs follow each other
  int FLHEADER = 0;           // the progress header is on the console
  double MINTIME = 0;         // time of the current day spent in steps at DTMIN, d
  Arr<int, MAXRUN> NCROP;     // crops in each run's calendar

  // task 1: start of a pass; 2: after a time step; 3: end of a day.
  void TIMER(int task, VadoState& s);

 private:
  void startPass(VadoState& s);
  void afterStep(VadoState& s);
  void endDay(VadoState& s);
};

}  // namespace vado
