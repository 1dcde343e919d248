/*
 * Drives OUTVAP and OUTTEP on small made-up profiles and compares the text of abc.VAP and abc.TEP
 * with strings built column by column. Each test fills an OutputRun, calls a writer, closes the
 * files with closeAll and only then reads the text back. What is open is kept in run.files between
 * calls, so a second call on the same run goes on with the same file, while a new OutputRun has a
 * scratch folder of its own.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "output/writers.h"

using namespace vado;

namespace {

const std::string VAPHEAD =
    "*      date       depth  water       head     solute  temp       Wflux       Sflux\n"
    "*                    cm    (-)         cm     mg/cm3     C        cm/d    mg/cm2/d\n";

// Three compartments of 1, 2 and 4 cm with water flowing down through the
// lower ones and up through the surface.
void fillProfile(OutputRun& run) {
  run.profil.NUMNOD = 3;
  const double z[] = {-0.5, -2.0, -5.0}, theta[] = {0.4, 0.35, 0.3}, h[] = {-10.5, -100.0, -1234.5678},
               cml[] = {0.5, 0.0, 1.0e-3}, tsoil[] = {10.26, 9.0, -0.04};
  // One flux more than there are compartments: Q[i] belongs to the top of compartment i, Q[4] to
  // the bottom of the profile, positive upwards. Compartment 1 gets (0.2 - 0.1) / 2 = 0.05 cm/d
  // and, at 0.5 mg/cm3, a solute flux of 0.025.
  const double q[] = {0.2, -0.1, -0.3, -0.5};
  for (int i = 1; i <= 3; ++i) {
    run.nodes.Z[i] = z[i - 1];
    run.nodes.THETA[i] = theta[i - 1];
    run.nodes.H[i] = h[i - 1];
    run.nodes.CML[i] = cml[i - 1];
    run.nodes.TSOIL[i] = tsoil[i - 1];
  }
  for (int i = 1; i <= 4; ++i) run.nodes.Q[i] = q[i - 1];
}

}  // namespace

TEST(ProfileFile, FirstBlockMarkedThenPlainBlocksEachEndedByAnEmptyLine) {
  OutputRun run;
  run.runset.SWSOLU = 1;
  run.runset.SWHEA = 1;
  fillProfile(run);
  OUTVAP(run.files, run.runset, run.outset, run.clock, run.profil, run.nodes);
  // Same run and same clock: the rows repeat without a second header, with a blank in place of the
  // asterisk.
  OUTVAP(run.files, run.runset, run.outset, run.clock, run.profil, run.nodes);
  run.closeAll();
  // Water flux: the mean of the fluxes through the top and the bottom of each
  // compartment (the last one through the bottom of the profile); solute flux
  // = water flux x concentration.
  const std::string rows[] = {
      std::string("    -0.5") + "  0.400" + "    -10.500" + "  0.500E+00" + "  10.3" + "   0.500E-01" + "   0.250E-01",
      std::string("    -2.0") + "  0.350" + "   -100.000" + "  0.000E+00" + "   9.0" + "  -0.200E+00" + "   0.000E+00",
      std::string("    -5.0") + "  0.300" + "  -1234.568" + "  0.100E-02" + "  -0.0" + "  -0.400E+00" + "  -0.400E-03",
  };
  std::string expected = VAPHEAD;
  for (const std::string& row : rows) expected += "*15/03/1990  13" + row + "\n";
  expected += "\n";
  for (const std::string& row : rows) expected += " 15/03/1990  13" + row + "\n";
  expected += "\n";
  EXPECT_EQ(run.dir.read("abc.VAP"), expected);
}

TEST(ProfileFile, WithoutHeatAndSolutesTheStateHoldsMinus99Point9AndZero) {
  OutputRun run;
  fillProfile(run);
  OUTVAP(run.files, run.runset, run.outset, run.clock, run.profil, run.nodes);
  run.closeAll();
  const std::string text = run.dir.read("abc.VAP");
  const std::string first = text.substr(VAPHEAD.size(), text.find('\n', VAPHEAD.size()) - VAPHEAD.size());
  EXPECT_EQ(first, std::string("*15/03/1990  13") + "    -0.5" + "  0.400" + "    -10.500" + "  0.000E+00" +
                       " -99.9" + "   0.500E-01" + "   0.000E+00");
  // Upward and downward flow alike: temperature, concentration and solute
  // flux columns of every row.
  for (std::size_t row = VAPHEAD.size(); row < text.size() - 1; row = text.find('\n', row) + 1) {
    // Date and day (15), depth (8), water content (7) and head (11) fill the first 41 characters;
    // concentration (11) and temperature (6) make up these 17.
    EXPECT_EQ(text.substr(row + 41, 17), "  0.000E+00 -99.9");
    EXPECT_EQ(text.substr(row + 70, 13), "   0.000E+00\n");
  }
  // The nodes themselves are overwritten, not just the printed columns: fillProfile had left 10.26
  // in TSOIL[1] and 0.5 in CML[1].
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(run.nodes.TSOIL[i], -99.9);
    EXPECT_EQ(run.nodes.CML[i], 0.0);
  }
}

TEST(TemperatureFile, EveryFifthCompartmentAndAHeaderForEveryColumn) {
  const std::string head8 =
      "*DATE      DAY Compartment number------------------------------\n"
      "*dd/mm/yyyy nr      1     6    11    16    21    26    31    36\n"
      "*<========><==><====><====><====><====><====><====><====><====>\n";
  const std::string head10 =
      "*DATE      DAY Compartment number------------------------------------------\n"
      "*dd/mm/yyyy nr      1     6    11    16    21    26    31    36    41    46\n"
      "*<========><==><====><====><====><====><====><====><====><====><====><====>\n";
  // Temperature of compartment i: i / 10 degrees.
  const auto values = [](int count) {
    std::string text;
    for (int k = 0; k < count; ++k) {
      char field[16];
      std::snprintf(field, sizeof field, "%6.1f", (1 + 5 * k) / 10.0);
      text += field;
    }
    return text;
  };
  // The header has at least 8 columns, even when the row fills fewer: 12 compartments give only 1,
  // 6 and 11. With 40 the last column is 36, and with 50 it is 46, which needs the header of 10.
  struct Case {
    int numnod;
    std::string file;
  } cases[] = {
      {12, head8 + " 15/03/1990  13" + "   0.1   0.6   1.1" + "\n"},
      {40, head8 + " 15/03/1990  13" + values(8) + "\n"},
      {50, head10 + " 15/03/1990  13" + values(10) + "\n"},  // 1 .. 46 on one row
  };
  for (const Case& c : cases) {
    // A fresh run for each case, so that its file begins with a header fitting its own NUMNOD.
    OutputRun run;
    run.profil.NUMNOD = c.numnod;
    for (int i = 1; i <= c.numnod; ++i) run.nodes.TSOIL[i] = i / 10.0;
    OUTTEP(run.files, run.runset, run.outset, run.clock, run.profil, run.nodes);
    run.closeAll();
    EXPECT_EQ(run.dir.read("abc.TEP"), c.file) << c.numnod << " compartments";
  }
}
