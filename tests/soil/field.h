#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "runcontrol/modules.h"
#include "runcontrol/state.h"
#include "runcontrol/timer.h"
#include "soil/initsol.h"
#include "soil/soil.h"
#include "soiltest.h"

// A field of the reference soil run by the soil module's own time step with
// the real boundary routines and the model's clock, day by day: the column,
// its bottom option and its weather are set by the test, and with
// s.runset.SWSOLU = 1 the solute settings in soil.slt before the start.
namespace fieldtest {

using namespace vado;

class Field {
 public:
  // `numnod` compartments of `dz` cm; bottom option `swbotb`.
  Field(int numnod, double dz, int swbotb) {
    soiltest::readLayer(s.hydpar, 1, soiltest::closedForm());
    PROFIL& p = s.profil;
    p.NUMNOD = numnod;
    p.NUMLAY = 1;
    p.BOTCOM[1] = numnod;
    for (int i = 1; i <= numnod; ++i) p.DZ[i] = dz;
    p.SWNUMS = 2;
    p.THETOL = 1.0e-4;
    p.DTMIN = 1.0e-4;
    p.DTMAX = 0.2;
    p.PONDMX = 100.0;
    RUNSET& r = s.runset;
    r.SSDNR = 1;
    r.SSYEAR = 2001;
    r.ESDNR = 365;
    r.ESYEAR = 2001;
    r.FMAY = 1;
    r.NRUN = 1;
    s.clock.IRUN = 1;
    s.clock.IPASS = 2;
    soil.bbc.SWBOTB = swbotb;
  }

  // The option-1 table of groundwater levels: (time, level) pairs.
  void levelTable(std::initializer_list<double> pairs) {
    soil.bbc.NGWLTAB = 0;
    for (double v : pairs) soil.bbc.GWLTAB[++soil.bbc.NGWLTAB] = v;
  }
  // Starts the run with heads hydrostatic below the level gwl.
  void hydrostatic(double gwl) {
    s.profil.SWINCO = 2;
    s.profil.GWLI = gwl;
    start();
  }
  // Starts the run with the heads h(1..NUMNOD).
  void heads(const std::function<double(int)>& h) {
    s.profil.SWINCO = 1;
    for (int i = 1; i <= s.profil.NUMNOD; ++i) s.profil.HI[i] = h(i);
    start();
  }

  // Weather of the following days, cm/d.
  void weather(double peva, double rain) {
    s.metday.PEVA = peva;
    s.metday.RAIFLX = s.metday.NRAI = s.metday.GRAI = rain;
  }

  // One day of time steps; `each` sees the state after every step.
  void day(const std::function<void()>& each = {}) {
    CLOCK& c = s.clock;
    c.FLDAYSTART = 1;
    while (c.FLDAYEND == 0) {
      SOIL(TASKRATE, s, soil);
      if (each) each();
      timer.TIMER(TASKRATE, s);
    }
    SOIL(TASKDAY, s, soil);
    timer.TIMER(TASKDAY, s);
  }
  void days(int n) {
    for (int k = 0; k < n; ++k) day();
  }

  // The run's water balance error, cm, as the totals and storages give it.
  double balanceError() const {
    const BALTOT& b = soil.bal;
    return b.CNRAI + b.CNIRD + b.CQBOT - b.CRUNO - b.CTRA - b.CEVAP - b.CQDRA - b.CQDRAR + b.VOLINI -
           b.VOLACT - s.nodes.POND - soil.VCRACK;
  }

  VadoState s;
  SoilState soil;
  Timer timer;

 private:
  void start() {
    timer.TIMER(TASKINIT, s);
    INITSOL(s.profil, s.hydpar, s.runset.SWSOLU, s.clock.T, s.clock.DT, 0, s.nodes, soil);
  }
};

}  // namespace fieldtest
