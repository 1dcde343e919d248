/*
 * Checks the solute balance file of OUTSBA and the final balance report of OUTBAL against complete
 * expected texts, so a shift of a single blank fails. OUTSBA adds a row per call to a file that
 * stays open in run.files, and closeAll must come before the read. OUTBAL gets no OUTFILES and its
 * report is read straight after the call, so it has to be complete on return. Both report tests
 * share the totals of fillReport and differ in switches and dates.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "output/writers.h"

using namespace vado;

TEST(SoluteBalanceFile, HeaderAndRowsByteForByte) {
  OutputRun run;
  BALTOT& b = run.bal;
  b.SQPREC = 1.0;
  b.SQIRR = 0.5;
  b.DECTOT = 0.0125;
  b.SAMPRO = 12.5;
  b.SQBOT = -0.25;
  b.SQDRA = 0.1;
  b.SAMAQ = 100.0;
  OUTSBA(run.files, run.runset, run.outset, run.clock, run.bal, 1.0e-5);
  // The second call changes only the sign of the balance error; it must add a row under the one
  // header, with the minus sign taking a blank of the field's padding.
  OUTSBA(run.files, run.runset, run.outset, run.clock, run.bal, -1.0e-5);
  run.closeAll();
  // The columns that both rows share. SQTOP is SQPREC + SQIRR = 1.0 + 0.5 = 1.5, and the zero
  // columns are totals that the test leaves unset.
  const std::string row = std::string(" 15/03/1990  13") + "  0.1500E+01" + "  0.1250E-01" + "  0.0000E+00" +
                          "  0.1250E+02" + "  0.0000E+00" + " -0.2500E+00" + "  0.1000E+00" +
                          "  0.0000E+00" + "  0.1000E+03" + "  0.0000E+00";
  EXPECT_EQ(run.dir.read("abc.SBA"),
            "*DATE       DAY      SQTOP      DECTOT      ROTTOT       SAMPRO      SAMCRA       SQBOT       SQDRA       SQRAP       SAMAQ       SQSUR     SOLBAL      DATE*\n"
            "*dd/mm/yyyy  nr      mg/cm2      mg/cm2      mg/cm2      mg/cm2      mg/cm2      mg/cm2      mg/cm2      mg/cm2      mg/cm2      mg/cm2     mg/cm2 dd/mm/yyyy\n"
            "*<========><==><==========><==========><==========><==========><==========><==========><==========><==========><==========><==========><=========><=========>\n" +
                row + "   0.10E-04" + " 15/03/1990\n" + row + "  -0.10E-04" + " 15/03/1990\n");
}

namespace {

// A run of three compartments (1, 2 and 4 cm) whose balance closes: in 77.50
// cm, out 75.00 cm, storage change 2.50 cm; solutes in 3.5, out 1.0, change
// 2.5 mg/cm2.
void fillReport(OutputRun& run) {
  run.profil.NUMNOD = 3;
  run.profil.DZ[1] = 1.0;
  run.profil.DZ[2] = 2.0;
  run.profil.DZ[3] = 4.0;
  run.nodes.Z[1] = -0.5;
  run.nodes.Z[2] = -2.0;
  run.nodes.Z[3] = -5.0;
  // Ponded water counts as storage: the final storage is VOLACT + POND = 30.0 + 0.5 = 30.5 cm,
  // against 28.0 at the start.
  run.nodes.POND = 0.5;
  BALTOT& b = run.bal;
  // Interception is not stored but follows from gross less net: (80 - 78) + (10 - 9.5) = 2.5 cm.
  b.CRAIN = 80.0;
  b.CNRAI = 78.0;
  b.CGIRD = 10.0;
  b.CNIRD = 9.5;
  b.CRUNO = 0.25;
  b.CTRA = 50.25;
  b.CEVAP = 20.0;
  b.CQDRAR = 0.5;
  b.CQDRA = 1.5;
  // The levels must add up to CQDRA (1.2 + 0.3 = 1.5), or the printed lines no longer agree with
  // the sum of 75.00.
  b.CQD[1] = 1.2;
  b.CQD[2] = 0.3;
  b.CQBOT = -12.5;  // outflow through the bottom
  b.VOLACT = 30.0;
  b.VOLINI = 28.0;
  // Solute in the cracks counts as storage too: 10.0 + 0.5 - 8.0 = 2.5 mg/cm2, the same as 3.5 in
  // less 1.0 out.
  b.SAMPRO = 10.0;
  b.SAMCRA = 0.5;
  b.SAMINI = 8.0;
  b.SQPREC = 3.0;
  b.SQIRR = 1.0;
  b.SQBOT = -0.5;
  b.DECTOT = 0.5;
  b.ROTTOT = 0.25;
  b.SQRAP = 0.125;
  b.SQDRA = 0.125;
}

// The left half of the report is 29 characters wide, 25 of rule and 4 blanks; lines with only an
// "Out" entry start with this padding.
const std::string BLANK29(29, ' ');
const std::string RULE = "=========================    ============================\n";

}  // namespace

TEST(BalanceReport, WaterAndSoluteReportByteForByte) {
  OutputRun run;
  fillReport(run);
  run.runset.SWSOLU = 1;
  run.runset.SWDRA = 1;
  run.runset.SSDNR = 74;  // the simulation starts after the run's base date (1 March)
  run.clock.DAYNR = 1;    // the clock stands on the day after the run
  run.clock.IYEAR = 1991;
  // The period starts at the later of simulation start and run start, here day 74 (15 March) over
  // BDAYNR 62. It ends on the day before the clock's, so day 1 of 1991 gives 31/12/1990 and the
  // step back crosses the year.
  OUTBAL(run.runset, run.clock, run.profil, run.nodes, run.bal, 2, 0.0);
  EXPECT_EQ(run.dir.read("abc.BAL"),
            "Period             : 15/03/1990 until  31/12/1990\n"
            "Depth soil profile :    7.00 cm\n"
            "\n"
            "            Water storage          Solute storage\n"
            "Final   :        30.50 cm       0.1050E+02 mg/cm2\n"
            "Initial :        28.00 cm       0.8000E+01 mg/cm2\n"
            "            =============       =================\n"
            "Change  :         2.50 cm       0.2500E+01 mg/cm2\n"
            "\n"
            "\n"
            "Water balance components (cm)\n"
            "\n"
            "In                           Out\n" +
                RULE +
                "Rain           :    80.00    Interception      :     2.50\n"
                "Irrigation     :    10.00    Runoff            :     0.25\n"
                "Bottom flux    :   -12.50    Transpiration     :    50.25\n" +
                BLANK29 + "Soil evaporation  :    20.00\n" +
                BLANK29 + "Crack flux        :     0.50\n" +
                BLANK29 + "Drainage level 1  :     1.20\n" +
                BLANK29 + "Drainage level 2  :     0.30\n" +
                RULE +
                "Sum            :    77.50    Sum               :    75.00\n"
                "\n"
                "\n"
                "Solute balance components (mg/cm2)\n"
                "\n"
                "In                           Out\n" +
                RULE +
                "Rain        :  0.3000E+01    Decomposition  :  0.5000E+00\n"
                "Irrigation  :  0.1000E+01    Root uptake    :  0.2500E+00\n"
                "Bottom flux : -0.5000E+00    Cracks         :  0.1250E+00\n" +
                BLANK29 + "Drainage       :  0.1250E+00\n" +
                RULE +
                "Sum         :  0.3500E+01    Sum            :  0.1000E+01\n");
}

TEST(BalanceReport, WaterOnlyWithoutDrainageReplacesAnOlderReportWhateverTheStatus) {
  OutputRun run;
  fillReport(run);
  run.outset.STATUS = "NEW    ";  // the report is replaced all the same
  run.dir.write("abc.BAL", "an older report\n");
  run.clock.BDAYNR = 91;  // the run starts on 1 April, after the simulation start
  run.clock.DAYNR = 91;   // and ends on 31 March of the next year
  run.clock.IYEAR = 1991;
  // OUTSET is not among the arguments, so the "NEW" status does not reach the writer through them.
  // The run start, day 91, now lies after SSDNR 1 and gives 1 April; the clock's day 91 less one
  // gives 31 March.
  OUTBAL(run.runset, run.clock, run.profil, run.nodes, run.bal, 2, 0.0);
  // Without SWDRA the lines of the drainage levels disappear, yet the "Out" sum stays 75.00: the
  // lines shown add up to 73.50, and the 1.5 cm of drainage is still counted.
  EXPECT_EQ(run.dir.read("abc.BAL"),
            "Period             :  1/04/1990 until  31/03/1991\n"
            "Depth soil profile :    7.00 cm\n"
            "\n"
            "            Water storage\n"
            "Final   :        30.50 cm\n"
            "Initial :        28.00 cm\n"
            "            =============\n"
            "Change  :         2.50 cm\n"
            "\n"
            "\n"
            "Water balance components (cm)\n"
            "\n"
            "In                           Out\n" +
                RULE +
                "Rain           :    80.00    Interception      :     2.50\n"
                "Irrigation     :    10.00    Runoff            :     0.25\n"
                "Bottom flux    :   -12.50    Transpiration     :    50.25\n" +
                BLANK29 + "Soil evaporation  :    20.00\n" +
                BLANK29 + "Crack flux        :     0.50\n" +
                RULE +
                "Sum            :    77.50    Sum               :    75.00\n");
}
