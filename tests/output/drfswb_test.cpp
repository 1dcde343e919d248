// The drainage flux file .DRF, the surface water balance .SWB and the
// management file .MAN, byte for byte.
#include <gtest/gtest.h>

#include "fixture.h"
#include "output/drfswb.h"
#include "runcontrol/stop.h"
#include "runcontrol/units.h"

using namespace vado;

namespace {

// Both expected .DRF files share this block. The lines ahead of it differ with NRPRI, so they stay
// in the test; with NRPRI = 1 one of them is an extra empty line.
const std::string DRF_LEGEND =
    "* Meaning of symbols:\n"
    "* - CQD(*)  : Drainage fluxes all levels\n"
    "* - CQDRD   : Total of drainage fluxes into surface water reservoir (SWSRF>=1)\n"
    "* - CRUNO   : Surface runoff (increment can be <0.0)\n"
    "* - CQDRAR  : Rapid drainage (increment always >= 0.0)\n"
    "* - cum     : cumulative value\n"
    "* - inc     : incremental value\n"
    "*\n"
    "* DATE            CQD(1)  CQD(2)  CQD(3)  CQD(4)  CQD(5)   CQDRD   CRUNO  CQDRAR\n"
    "* dd/mm/yyyy  nr    inc/    inc/    inc/    inc/    inc/    inc/    inc/    inc/\n"
    "*                    cum     cum     cum     cum     cum     cum     cum     cum\n"
    "*                   [cm]    [cm]    [cm]    [cm]    [cm]    [cm]    [cm]    [cm]\n"
    "* <============><======><======><======><======><======><======><======><======>\n";

// Compared byte for byte, so the blanks before some line ends and the stars inside a line are part
// of what is expected.
const std::string SWB_HEADING =
    "* Surface water system:\n"
    "*\n"
    "* - GWL           : groundwater level + ponding (<0. = below s.s)\n"
    "* - WLST          : target level,  aut. weir (<0. = b.s.s.) \n"
    "* - WLST          : weir crest,   fixed weir (<0. = b.s.s.) \n"
    "* - WLS           : surface water level (<0. = b.s.s.) \n"
    "* - WST           : storage in sw-reservoir, per unit area of* subcatchment\n"
    "* - D+RO+R        : drainage fluxes (>0. = into sw) + runoff +* rapid drainage\n"
    "* - QSUPP         : external supply to sw-reservoir\n"
    "* - QOUT          : outflow from sw-reservoir\n"
    "*\n"
    "*DATE              GWL   WLST    WLS   WST D+RO+R  QSUPP   QOUT D+RO+R  QSUPP   QOUT\n"
    "*dd/mm/yyyy  nr                               inc    inc    inc    cum    cum    cum\n"
    "*                 [cm]   [cm]   [cm]  [cm]   [cm]   [cm]   [cm]   [cm]   [cm]   [cm]\n"
    "*<============><=====><=====><=====><====><=====><=====><=====><=====><=====><=====>\n";

// Expected only when a management file is written: with SWSEC = 1 there is no .MAN at all.
const std::string MAN_HEADING =
    "* Surface water management:\n"
    "*\n"
    "* - SWMAN         : type of weir (f = fixed; a = automatic)\n"
    "* - GWL           : groundwater level + ponding (<0. = below s.s)\n"
    "* - HWLMAN        : pressure head used for target level (cm)\n"
    "* - VTAIR         : total air volume in soil profile (cm)\n"
    "* - WLST          : target level of autom. weir (<0. = b.s.s.) \n"
    "*              or : crest  level of fixed  weir (<0. = b.s.s.) \n"
    "* - WLS           : surface water level (<0. = b.s.s.) \n"
    "* - QOUT          : surface water outflow (<0. = supply)\n"
    "* - NUMADJ        : number of adjustments of target level\n"
    "* - OVERFL        : flag for overflow of aut. weir (o)\n"
    "* - CREST         : Crest level (<0. = b.s.s.)\n"
    "*\n"
    "*DATE           SWMAN     GWL HWLMAN  VTAIR   WLST    WLS   QOUT NUMADJ OVERFL  CREST\n"
    "*dd/mm/yyyy  nr          [cm]   [cm]   [cm]   [cm]   [cm]   [cm]'   [cm]\n"
    "*<============><=====><=====><=====><=====><=====><=====><=====><=====><=====><=====>\n";

// A run on 15 March 1990 at T = 12.5 with a management of two periods: a
// fixed weir at -120 cm up to day index 10, an automatic weir (lowest
// position -130 cm) up to day index 365.
struct SwRun : OutputRun {
  DRAFLX dra;
  DRESET dre;
  // Handed to both writers and kept over all calls of a test. It also holds the unit and flag of
  // the .MAN file, which close() needs.
  DRFSWB mem;
  int UNDRF = 0, FLDRF = 0, UNSWB = 0, FLSWB = 0;
  double WLS = -118.44;

  // The period arrays are filled from index 1. The balance nearly closes: 0.5 + 1.0 + 0.1 + 0.02 +
  // 0.3 - 1.2 = 0.72 cm against a storage of 0.6789 cm, a difference of about 0.04 cm, which stays
  // under the size that is reported.
  SwRun() {
    dra.NRSRF = 2;
    dra.SWSEC = 2;
    dra.WLST = -120.0;
    dra.WST = 0.6789;
    dra.HWLMAN = -70.54;
    dra.VTAIR = 13.37;
    dra.NUMADJ = 3;
    dra.OVERFL = 1;
    dre.NMPER = 2;
    dre.IMPEND[1] = 10;
    dre.IMPEND[2] = 365;
    dre.SWMAN[1] = 1;
    dre.SWMAN[2] = 2;
    dre.HBWEIR[1] = -120.0;
    dre.HBWEIR[2] = -130.0;
    nodes.GWL = -85.26;
    bal.WSTINI = 0.5;
    bal.CQDRD = 1.0;
    bal.CRUNO = 0.1;
    bal.CQDRAR = 0.02;
    bal.CQSUPP = 0.3;
    bal.CQOUT = 1.2;
  }
  void drf() { OUTDRF(UNDRF, FLDRF, mem, runset, outset, clock, dra, dre, bal); }
  // One call serves two files: the .SWB and, with SWSEC = 2, the .MAN, whose unit is in mem. The
  // first call of a run writes no output day, so a test that wants a row must call this twice.
  void swb() { OUTSWB(UNSWB, FLSWB, mem, runset, outset, clock, nodes, WLS, dra, dre, bal); }
  // Runs `body` with the console captured; returns its exit code.
  int protect(const std::function<void()>& body, std::string& console) {
    // A stop inside `body` comes back as a return code, so control reaches the line that ends the
    // capture.
    testing::internal::CaptureStdout();
    const int code = runProtected(body);
    console = testing::internal::GetCapturedStdout();
    return code;
  }
  // Tests call this before they read a file back. It goes through all three files, also when a
  // test has written just one of them.
  void close() {
    closeRunFile(UNDRF, FLDRF);
    closeRunFile(UNSWB, FLSWB);
    closeRunFile(mem.UNMAN, mem.FLMAN);
  }
};

}  // namespace

// Each output day gives two rows: "1" holds the increments with two decimals, "2" the cumulative
// values with one. Levels 3 to 5 are printed as zeros although NRSRF is 2.
TEST(DrainageFluxFile, HeadingsAndRowsByteForByte) {
  SwRun run;
  run.dre.NRPRI = 0;
  run.bal.CQD[1] = 1.234;
  run.bal.CQD[2] = -0.5;
  run.bal.CQDRD = 0.734;
  run.bal.CRUNO = 0.2;
  run.bal.CQDRAR = 0.05;
  run.drf();
  // The second output day: increments since the first.
  run.bal.CQD[1] = 2.0;
  // The increment is 1.5 - 0.734 = 0.766, printed as 0.77. CQD(2) and CQDRAR are left alone, so
  // their increments are 0.00 while their cumulative values stay.
  run.bal.CQDRD = 1.5;
  run.bal.CRUNO = 0.1;
  run.drf();
  run.close();
  EXPECT_EQ(run.dir.read("abc.DRF"),
            "* CUMULATIVE DRAINAGE FLUXES, SURFACE RUNOFF AND RAPID DRAINAGE:\n"
            "*\n"
            "* Total number of levels for drainage fluxes :  2\n"
            "*\n"
            "* First level (primary system) IS included in sw-reservoir\n"
            "*\n" +
                DRF_LEGEND +
                "1 15/03/1990  13    1.23   -0.50    0.00    0.00    0.00    0.73    0.20    0.05\n"
                "2 15/03/1990  13     1.2    -0.5     0.0     0.0     0.0     0.7     0.2     0.1\n"
                "1 15/03/1990  13    0.77    0.00    0.00    0.00    0.00    0.77   -0.10    0.00\n"
                "2 15/03/1990  13     2.0    -0.5     0.0     0.0     0.0     1.5     0.1     0.1\n");

  // The next run, with a separate primary system: its file starts anew and
  // its first increments count from the start of the run.
  SwRun& primary = run;
  primary.dre.NRPRI = 1;
  // The totals go back to zero but mem is not replaced. The first increment must be 0.50; counted
  // from the earlier run's total it would be 0.5 - 2.0 = -1.50.
  primary.bal = BALTOT();
  primary.bal.CQD[1] = 0.5;
  primary.bal.CQDRD = 1.0;
  primary.bal.CRUNO = 0.1;
  primary.bal.CQDRAR = 0.02;
  primary.drf();
  primary.close();
  EXPECT_EQ(primary.dir.read("abc.DRF"),
            "* CUMULATIVE DRAINAGE FLUXES, SURFACE RUNOFF AND RAPID DRAINAGE:\n"
            "*\n"
            "* Total number of levels for drainage fluxes :  2\n"
            "*\n"
            "* First level (primary system) NOT included in sw-reservoir\n"
            "*\n"
            "\n" +
                DRF_LEGEND +
                "1 15/03/1990  13    0.50    0.00    0.00    0.00    0.00    1.00    0.10    0.02\n"
                "2 15/03/1990  13     0.5     0.0     0.0     0.0     0.0     1.0     0.1     0.0\n");
}

TEST(SurfaceWaterFiles, InitialStateThenRowsWithTheManagement) {
  SwRun run;
  run.swb();  // the run's initialisation: headings and the initial state only
  run.swb();  // an output day in the automatic weir's period
  // D+RO+R rises from 1.12 to 2.0 + 0.1 + 0.02 = 2.12, an increment of 1.00; outflow rises by 1.7
  // - 1.2 = 0.50, and the unchanged supply gives 0.00.
  run.bal.CQDRD = 2.0;
  run.bal.CQOUT = 1.7;
  // The time goes back from 12.5 to 5.0, so the period has to be found from T at each call: 5.0 is
  // within IMPEND[1] = 10, whereas 12.5 fell in period 2.
  run.clock.T = 5.0;  // an output day in the fixed weir's period
  run.dra.OVERFL = 0;
  run.swb();
  run.close();
  const std::string date = " 15/03/1990  13";
  EXPECT_EQ(run.dir.read("abc.SWB"),
            SWB_HEADING +
                "*>> initial      -85.3 -120.0 -118.4   0.7   0.00   0.00   0.00   0.00   0.00   0.00\n" + date +
                "  -85.3 -120.0 -118.4   0.7   1.12   0.30   1.20   1.12   0.30   1.20\n"
                " 15/03/1990   5  -85.3 -120.0 -118.4   0.7   1.00   0.00   0.50   2.12   0.30   1.70\n");
  // QOUT is the outflow increment less the supply increment: 1.20 - 0.30 = 0.9, then 0.50 - 0.00 =
  // 0.5. CREST is HBWEIR of the period, and the fixed weir shows "-" for HWLMAN and VTAIR. The
  // initial state has no row here.
  EXPECT_EQ(run.dir.read("abc.MAN"),
            MAN_HEADING + date + "    a    -85.3  -70.5   13.4 -120.0 -118.4    0.9      3      o -130.0\n" +
                " 15/03/1990   5    f    -85.3     -      -  -120.0 -118.4    0.5      3      - -120.0\n");
  // The period found by the last call is left in dra.
  EXPECT_EQ(run.dra.IMPER, 1);
}

TEST(SurfaceWaterFiles, GivenLevelWritesNoManagementAndShowsPondingAtTheSurface) {
  SwRun run;
  run.dra.SWSEC = 1;
  run.nodes.GWL = 0.0;
  // With the groundwater at the surface the GWL column shows the ponding: 0.0 + 1.26, printed as
  // 1.3.
  run.nodes.POND = 1.26;
  run.swb();
  run.close();
  EXPECT_FALSE(run.dir.exists("abc.MAN"));
  EXPECT_NE(run.dir.read("abc.SWB").find("*>> initial        1.3 -120.0"), std::string::npos);
}

// A difference of 0.05 cm passes silently and 0.06 cm is reported. A storage of exactly zero gives
// no message, although it is 1.0 cm off.
TEST(SurfaceWaterFiles, CumulativeBalanceErrorIsReportedAbove5mm) {
  struct Case {
    double wst;
    const char* console;
  };
  // In 0.5 + 1.25 + 0.25, out 1.0: the storage should be 1.0 cm.
  const Case cases[] = {
      {1.05, ""},
      {1.06, "\n >>Error in cumulative water balance of sw: 0.06\n"},
      {0.0, ""},
  };
  for (const Case& c : cases) {
    SwRun run;
    run.bal.CQDRD = 1.0;
    run.bal.CRUNO = 0.25;
    run.bal.CQDRAR = 0.0;
    run.bal.CQSUPP = 0.25;
    run.bal.CQOUT = 1.0;
    // Uses up the initial call, so that the captured one is an output day.
    run.swb();
    run.dra.WST = c.wst;
    std::string console;
    // The message is only a warning: the exit code stays 0 with or without it.
    EXPECT_EQ(run.protect([&] { run.swb(); }, console), 0);
    // An empty line and the message (the console may first end a progress line).
    const std::string want = c.console;
    if (want.empty()) {
      EXPECT_EQ(console.find(">>"), std::string::npos) << c.wst << console;
    } else {
      // The size is tested first, because the unsigned subtraction would wrap on a shorter console
      // text and compare would throw.
      EXPECT_TRUE(console.size() >= want.size() && console.compare(console.size() - want.size(), want.size(), want) == 0)
          << c.wst << console;
    }
    run.close();
  }
}

TEST(SurfaceWaterFiles, OutputDayBeyondTheLastPeriodStops) {
  SwRun run;
  run.swb();
  // One day past IMPEND[2] = 365, so no period covers it.
  run.clock.T = 366.0;
  std::string console;
  EXPECT_EQ(run.protect([&] { run.swb(); }, console), EXIT_STOPPED);
  const std::string stop = "OUTSWB: err. sw-management periods\n";
  EXPECT_TRUE(console.size() >= stop.size() && console.compare(console.size() - stop.size(), stop.size(), stop) == 0)
      << console;
}
