#pragma once
#include <string>

#include "common/tempdir.h"
#include "output/outfiles.h"
#include "runcontrol/clock.h"
#include "runcontrol/profil.h"
#include "runcontrol/runset.h"
#include "soil/baltot.h"
#include "soil/nodes.h"

// A run whose output name "abc" is padded to its 8 characters and whose data
// folder is a scratch folder, on 15 March 1990 at T = 12.5 d.
struct OutputRun {
  TempDir dir;
  vado::RUNSET runset;
  vado::OUTSET outset;
  vado::CLOCK clock;
  vado::PROFIL profil;
  vado::NODES nodes;
  vado::BALTOT bal;
  vado::OUTFILES files;

  OutputRun() {
    runset.PATH = dir.folder() + "   ";
    runset.SUBRUNS[1].OUTFIL = "abc     ";
    runset.SSDNR = 1;
    runset.SSYEAR = 1990;
    clock.IRUN = 1;
    clock.IPASS = 2;
    clock.DAYNR = 74;
    clock.IYEAR = 1990;
    clock.T = 12.5;
    clock.BDAYNR = 62;
    clock.BYEAR = 1990;
    outset.STATUS = "UNKNOWN";
  }

  // Closes every per-run file the writers opened, so that its text can be read.
  void closeAll() {
    vado::closeRunFile(files.UNWBA, files.FLWBA);
    vado::closeRunFile(files.UNINC, files.FLINC);
    vado::closeRunFile(files.UNTEP, files.FLTEP);
    vado::closeRunFile(files.UNVAP, files.FLVAP);
    vado::closeRunFile(files.UNSBA, files.FLSBA);
  }
};
