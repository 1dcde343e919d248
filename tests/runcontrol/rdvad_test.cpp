/*
 * Feeds RDVAD whole profile files and checks the PROFIL it fills, the exit code, the console text
 * and the log. readVad can preset fields of PROFIL before the run, which lets a test tell a field
 * that was cleared from one that was left alone. Three fixtures cover the switches, since
 * hysteresis, scaling and the mobile fraction exclude each other; further texts are made from them
 * by swapping lines. Layers and compartments count from 1, and NUMLAY and NUMNOD set how many
 * values arrays such as SOLFIL and DZ must supply.
 */
#include "runcontrol/rdvad.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "reader_run.h"

using namespace vado;
using readertest::fixture;
using readertest::Outcome;
using readertest::withLine;

namespace {

// Messages show the file name filled up to 12 characters, so the 4 blanks after SOIL.VAD belong to
// the expected text.
const std::string FILNAM = "SOIL.VAD    ";

struct Vad {
  std::unique_ptr<PROFIL> p = std::make_unique<PROFIL>();
  Outcome outcome;
};

// Reads `text` as the profile file of the project SOIL in a folder of its
// own; `before` sets what PROFIL held before.
Vad readVad(const std::string& text, const std::function<void(PROFIL&)>& before = {},
            const std::string& fileName = "SOIL.VAD") {
  TempDir dir;
  dir.write(fileName, text);
  Vad v;
  // An empty function tests false, so without presets the record stays as it was made.
  if (before) before(*v.p);
  // The reader gets the project name and the folder apart and adds .VAD itself; folder() ends with
  // the separator, as the path in MissingProfileFile shows.
  v.outcome = readertest::runReader(dir, [&] { RDVAD("SOIL", dir.folder(), readertest::LOG, *v.p); });
  return v;
}

// The five values of a table row, or of one layer's arrays.
template <class A>
std::vector<double> layer(int i, const A& a, const A& b, const A& c, const A& d) {
  // Takes one value from each of four arrays, so that a single comparison covers a table row and a
  // failure prints the row whole.
  return {a[i], b[i], c[i], d[i]};
}

}  // namespace

TEST(Rdvad, ReadsHysteresisCracksSpreadDrainageAndGivenHeads) {
  Vad v = readVad(fixture("vad_on.vad"));
  ASSERT_EQ(v.outcome.code, 0) << v.outcome.console;
  const PROFIL& p = *v.p;
  EXPECT_EQ(p.PONDMX, 0.5);
  EXPECT_EQ(p.SWCFBS, 1);
  EXPECT_EQ(p.CFBS, 1.2);
  EXPECT_EQ(p.SWREDU, 2);
  EXPECT_EQ(p.COFRED, 0.35);
  EXPECT_EQ(p.RSIGNI, 0.5);
  EXPECT_EQ(p.DTMIN, 1.0e-8);  // both bounds of their ranges
  EXPECT_EQ(p.DTMAX, 0.5);
  EXPECT_EQ(p.SWNUMS, 2);
  EXPECT_EQ(p.THETOL, 0.0001);
  EXPECT_EQ(p.NUMLAY, 2);
  EXPECT_EQ(p.NUMNOD, 5);
  // BOTCOM holds the last compartment of each layer: 2 and 5 give layer 1 compartments 1 to 2 and
  // layer 2 compartments 3 to 5, which ends at NUMNOD.
  EXPECT_EQ(p.BOTCOM[1], 2);
  EXPECT_EQ(p.BOTCOM[2], 5);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(p.DZ[i], i);
  EXPECT_EQ(p.SOLFIL[1], "TOPSOIL ");
  EXPECT_EQ(p.SOLFIL[2], "SUBSOIL ");
  EXPECT_EQ(layer(1, p.PSand, p.PSilt, p.PClay, p.OrgMat), (std::vector<double>{0.60, 0.30, 0.10, 0.05}));
  EXPECT_EQ(layer(2, p.PSand, p.PSilt, p.PClay, p.OrgMat), (std::vector<double>{0.20, 0.50, 0.30, 0.01}));
  EXPECT_EQ(p.RDS, 80.0);
  // Hysteresis is on here, so scaling and the mobile fraction must be off, or the reader stops.
  EXPECT_EQ(p.SWHYST, 1);
  EXPECT_EQ(p.TAU, 0.2);
  EXPECT_EQ(p.SWSCAL, 0);
  EXPECT_EQ(p.NSCALE, 0);
  EXPECT_EQ(p.SWMOBI, 0);
  EXPECT_EQ(p.SWCRACK, 1);
  EXPECT_EQ(p.SHRINA, 0.5);
  EXPECT_EQ(p.MOISR1, 0.6);
  EXPECT_EQ(p.MOISRD, 0.05);
  EXPECT_EQ(p.ZNCRACK, -5.0);
  EXPECT_EQ(p.GEOMF, 3.0);
  EXPECT_EQ(p.DIAMPOL, 40.0);
  EXPECT_EQ(p.RAPCOEF, 0.1);
  EXPECT_EQ(p.DIFDES, 0.2);
  EXPECT_EQ(p.THETCR[1], 0.45);
  EXPECT_EQ(p.THETCR[2], 0.40);
  EXPECT_EQ(p.SWDIVD, 1);
  EXPECT_EQ(p.COFANI[1], 1.0);
  EXPECT_EQ(p.COFANI[2], 2.0);
  EXPECT_EQ(p.SWINCO, 1);
  // SWINCO = 1 takes a head for each compartment; SWINCO = 2 takes GWLI in their place, as the
  // next test shows.
  EXPECT_EQ(p.HI[1], -100.0);
  EXPECT_EQ(p.HI[5], 10000.0);  // the upper bound
  EXPECT_EQ(p.GWLI, 0.0);       // never looked for: its line is out of range
  EXPECT_EQ(v.outcome.log, "");
}

TEST(Rdvad, SkipsSwitchedOffBlocksAndReadsScaling) {
  // What PROFIL held before shows which fields a switched-off block clears
  // and which it leaves alone. The file's name on disk is in lower case.
  Vad v = readVad(fixture("vad_off.vad"), [](PROFIL& p) {
    // 7 is the mark: a field that still holds 7 was left alone, one that holds 0 was cleared.
    p.CFBS = p.COFRED = p.RSIGNI = p.TAU = 7;
    for (auto* a : {&p.PF1, &p.FM1, &p.PF2, &p.FM2, &p.THETIM, &p.THETCR, &p.COFANI}) a->fill(7);
    p.SHRINA = p.MOISR1 = p.MOISRD = p.ZNCRACK = p.GEOMF = p.DIAMPOL = p.RAPCOEF = p.DIFDES = 7;
    p.HI.fill(7);
  }, "soil.vad");
  ASSERT_EQ(v.outcome.code, 0) << v.outcome.console;
  const PROFIL& p = *v.p;
  EXPECT_EQ(p.SWCFBS, 0);
  EXPECT_EQ(p.CFBS, 7);
  EXPECT_EQ(p.SWREDU, 0);
  EXPECT_EQ(p.COFRED + p.RSIGNI, 14);
  EXPECT_EQ(p.DTMIN, 0.1);
  EXPECT_EQ(p.DTMAX, 0.01);
  EXPECT_EQ(p.NUMLAY, 1);
  EXPECT_EQ(p.BOTCOM[1], 3);
  EXPECT_EQ(p.SOLFIL[1], "LOAM    ");
  EXPECT_EQ(layer(1, p.PSand, p.PSilt, p.PClay, p.OrgMat), (std::vector<double>{0.4, 0.4, 0.2, 0.02}));
  EXPECT_EQ(p.RDS, 1000.0);
  EXPECT_EQ(p.SWHYST, 0);
  EXPECT_EQ(p.TAU, 7);
  EXPECT_EQ(p.SWSCAL, 1);
  EXPECT_EQ(p.NSCALE, 3);
  EXPECT_EQ(p.ISCLAY, 1);
  // All factors up to the comment line, more than NSCALE.
  ASSERT_EQ(p.NFSCALE, 4);
  EXPECT_EQ(p.FSCALE[1], 0.5);
  EXPECT_EQ(p.FSCALE[4], 3.0);
  EXPECT_EQ(p.SWMOBI, 0);
  // SWMOBI = 0 clears the table over all MAHO layers, not just the one layer in use.
  for (int i = 1; i <= MAHO; ++i) {
    EXPECT_EQ(std::vector<double>({p.PF1[i], p.FM1[i], p.PF2[i], p.FM2[i], p.THETIM[i]}),
              std::vector<double>(5, 0.0)) << "layer " << i;
  }
  EXPECT_EQ(p.SWCRACK, 0);
  // The single crack parameters are cleared, while the array THETCR keeps its 7.
  EXPECT_EQ(p.SHRINA + p.MOISR1 + p.MOISRD + p.ZNCRACK + p.GEOMF + p.DIAMPOL + p.RAPCOEF + p.DIFDES, 0);
  EXPECT_EQ(p.THETCR[1], 7);
  EXPECT_EQ(p.SWDIVD, 0);
  EXPECT_EQ(p.COFANI[1], 7);
  EXPECT_EQ(p.SWINCO, 2);
  EXPECT_EQ(p.HI[1], 7);
  EXPECT_EQ(p.GWLI, -5000.0);
}

TEST(Rdvad, ReadsTheMobileFractionTable) {
  Vad v = readVad(fixture("vad_mobi.vad"), [](PROFIL& p) { p.PF1.fill(7); });
  ASSERT_EQ(v.outcome.code, 0) << v.outcome.console;
  const PROFIL& p = *v.p;
  EXPECT_EQ(p.SWREDU, 1);
  EXPECT_EQ(p.COFRED, 1.0);
  EXPECT_EQ(p.RSIGNI, 0.0);
  EXPECT_EQ(p.BOTCOM[1], 1);
  EXPECT_EQ(p.SWMOBI, 1);
  EXPECT_EQ(std::vector<double>({p.PF1[1], p.FM1[1], p.PF2[1], p.FM2[1], p.THETIM[1]}),
            (std::vector<double>{1.0, 0.9, 3.0, 0.5, 0.05}));
  // A row that goes on on the next line.
  EXPECT_EQ(std::vector<double>({p.PF1[2], p.FM1[2], p.PF2[2], p.FM2[2], p.THETIM[2]}),
            (std::vector<double>{1.5, 0.8, 3.5, 0.4, 0.04}));
  EXPECT_EQ(p.PF1[3], 7);  // rows that the table does not hold are left alone
  EXPECT_EQ(p.SWCRACK, 0);
  EXPECT_EQ(p.SWINCO, 2);
  // 100 is the upper limit itself and is accepted; RangesAndCounts refuses 100.5.
  EXPECT_EQ(p.GWLI, 100.0);
}

TEST(Rdvad, RangesAndCounts) {
  struct Case {
    const char* file;
    std::string key, line;
    std::string message;  // on the console before "Check log file", and in the log
  };
  // Some limits come from the file itself: BOTCOM may not exceed NUMNOD, which is 5, so 6 is
  // refused, and NUMLAY = 2 asks for two names in SOLFIL. Reals are printed as a fraction with a D
  // exponent: 0.1005D+03 is 0.1005 x 1000 = 100.5.
  const Case cases[] = {
      {"vad_on.vad", "DTMAX", "DTMAX = 0.6\n",
       " Fatal error in file: SOIL.VAD    , the variable DTMAX =0.6000D+00 while upper limit =0.5000D+00"},
      {"vad_on.vad", "RDS", "RDS = 0.5\n",
       " Fatal error in file: SOIL.VAD    , the variable RDS =0.5000D+00 while lower limit =0.1000D+01"},
      {"vad_on.vad", "BOTCOM", "BOTCOM = 2 6\n",
       " Fatal error in file: SOIL.VAD     ,the variable BOTCOM =         6 while upper limit =         5"},
      {"vad_on.vad", "SOLFIL", "SOLFIL = 'TOPSOIL'\n", " Not enough elements found in array: SOLFIL"},
      {"vad_on.vad", "THETCR", "THETCR = 0.45 1.1\n",
       " Fatal error in file: SOIL.VAD     ,the variable THETCR =0.1100D+01 while upper limit =0.1000D+01"},
      {"vad_mobi.vad", "GWLI", "GWLI = 100.5\n",
       " Fatal error in file: SOIL.VAD    , the variable GWLI =0.1005D+03 while upper limit =0.1000D+03"},
  };
  for (const Case& c : cases) {
    Vad v = readVad(withLine(fixture(c.file), c.key, c.line));
    EXPECT_EQ(v.outcome.code, 1) << c.line;
    EXPECT_EQ(v.outcome.console, c.message + "\n" + "Check log file\n");
    EXPECT_EQ(v.outcome.log, c.message + "\n");
  }
}

TEST(Rdvad, FiveHundredCompartmentsOverSeveralLines) {
  auto profile = [](int values) {
    std::string dz = "DZ = ";
    // The values cycle through 1 to 7 while a line holds 10, so a line lost or read twice would
    // shift the later values by 10 % 7 = 3 places in the cycle.
    for (int i = 1; i <= values; ++i) dz += std::to_string(i % 7 + 1) + (i % 10 == 0 ? "\n" : " ");
    // The leading line end closes the open line after 499 values; after 500, where the loop has
    // just ended a line, it leaves a blank line, which the reader accepts.
    dz += "\n* end of DZ\n";
    std::string text = withLine(fixture("vad_off.vad"), "NUMNOD", "NUMNOD = 500\n");
    // The last layer must end at the last compartment, so BOTCOM has to move along with NUMNOD.
    text = withLine(text, "BOTCOM", "BOTCOM = 500\n");
    return withLine(text, "DZ", dz);
  };
  Vad v = readVad(profile(500));
  ASSERT_EQ(v.outcome.code, 0) << v.outcome.console;
  EXPECT_EQ(v.p->NUMNOD, 500);
  EXPECT_EQ(v.p->DZ[1], 2);
  EXPECT_EQ(v.p->DZ[250], 250 % 7 + 1);
  EXPECT_EQ(v.p->DZ[500], 500 % 7 + 1);

  Vad few = readVad(profile(499));
  EXPECT_EQ(few.outcome.code, 1);
  EXPECT_EQ(few.outcome.console, " Not enough elements found in array: DZ\nCheck log file\n");
}

TEST(Rdvad, TableLengths) {
  auto rows = [](int n, const char* row) {
    std::string s;
    for (int i = 0; i < n; ++i) s += row;
    return s;
  };
  auto texture = [&](int n) { return withLine(fixture("vad_off.vad"), "0.4", rows(n, " 0.5 0.3 0.2 0.01\n")); };
  auto mobile = [&](int n) {
    // The second row of the fixture is split over two lines, beginning with 1.5 and 3.5; both must
    // go so that the table holds exactly n rows.
    std::string text = withLine(fixture("vad_mobi.vad"), "1.5", "");
    text = withLine(text, "3.5", "");
    return withLine(text, "1.0", rows(n, " 1.0 0.9 3.0 0.5 0.05\n"));
  };

  Vad ten = readVad(texture(10));
  ASSERT_EQ(ten.outcome.code, 0) << ten.outcome.console;
  EXPECT_EQ(ten.p->PSand[10], 0.5);  // more rows than layers are read
  Vad eleven = readVad(texture(11));
  EXPECT_EQ(eleven.outcome.code, 1);
  EXPECT_EQ(eleven.outcome.console, "VAD - swmobi_table too long\n");
  EXPECT_EQ(eleven.outcome.log, " Fatal error in file: SOIL.VAD    , the texture table holds more than 10 rows\n");

  // The mobile-fraction table has the same bounds as the texture table: 10 rows fit, 11 stop the
  // reader.
  Vad mobileTen = readVad(mobile(10));
  ASSERT_EQ(mobileTen.outcome.code, 0) << mobileTen.outcome.console;
  EXPECT_EQ(mobileTen.p->THETIM[10], 0.05);
  Vad mobileEleven = readVad(mobile(11));
  EXPECT_EQ(mobileEleven.outcome.code, 1);
  EXPECT_EQ(mobileEleven.outcome.console, "VAD - swmobi_table too long\n");

  // One texture row for two layers: the second layer keeps what it had.
  Vad one = readVad(withLine(fixture("vad_on.vad"), "0.20", ""), [](PROFIL& p) { p.PSand[2] = 7; });
  ASSERT_EQ(one.outcome.code, 0) << one.outcome.console;
  EXPECT_EQ(one.p->PSand[1], 0.6);
  EXPECT_EQ(one.p->PSand[2], 7);
}

TEST(Rdvad, ForbiddenCombinationsStopAsSoonAsTheSecondSwitchIsKnown) {
  const std::string hystScal = " Hysteresis in combination with scaling is not allowed; adapt: " + FILNAM;
  const std::string hystMobi = " Hysteresis in combination with preferential flow is not allowed; adapt: " + FILNAM;
  const std::string scalMobi = " Scaling in combination with preferential flow is not allowed; adapt: " + FILNAM;
  struct Case {
    int swhyst, swscal;
    std::string swmobiLine;
    std::string message;
  };
  // The NSCALE line is out of range and a SWMOBI of 7 too: a stop with the
  // combination message shows that neither was read.
  const Case cases[] = {
      {2, 1, "SWMOBI = 0\n", hystScal},
      {1, 1, "SWMOBI = 7\n", hystScal},
      {0, 1, "SWMOBI = 1\n", scalMobi},
      {1, 0, "SWMOBI = 1\n", hystMobi},
  };
  for (const Case& c : cases) {
    std::string text = withLine(fixture("vad_off.vad"), "SWHYST", "SWHYST = " + std::to_string(c.swhyst) + "\n");
    // TAU is read once SWHYST is 1 or 2, so it gets a value that passes; with SWHYST = 0 the line
    // is skipped.
    text = withLine(text, "TAU", "TAU = 0.5\n");
    text = withLine(text, "SWSCAL", "SWSCAL = " + std::to_string(c.swscal) + "\n");
    // NSCALE is put out of range only where hysteresis and scaling clash; with SWHYST = 0 the
    // reader must get past NSCALE to reach SWMOBI and report that clash.
    if (c.swhyst >= 1 && c.swscal == 1) text = withLine(text, "NSCALE", "NSCALE = 999\n");
    text = withLine(text, "SWMOBI", c.swmobiLine);
    Vad v = readVad(text);
    EXPECT_EQ(v.outcome.code, 1) << c.message;
    EXPECT_EQ(v.outcome.console, c.message + "\nCheck log file\n");
    EXPECT_EQ(v.outcome.log, c.message + "\n");
  }
}

TEST(Rdvad, LayerAndScalingSettingsMustFitTheProfile) {
  struct Case {
    const char* file;
    std::string key, line;
    std::string log;
    std::string console;
  };
  // BOTCOM must rise by at least 1 per layer, so after 5 the lower limit is 6, and its last value
  // must equal NUMNOD. FSCALE may hold more values than NSCALE but not fewer. ISCLAY may not
  // exceed NUMLAY, which is 1 in vad_off.vad. The ISCLAY message also reaches the console; the
  // other three go to the log alone.
  const Case cases[] = {
      {"vad_on.vad", "BOTCOM", "BOTCOM = 5 5\n",
       " Fatal error in file: SOIL.VAD    , the variable BOTCOM(2) =         5 while lower limit =         6\n",
       "Check log file\n"},
      {"vad_on.vad", "BOTCOM", "BOTCOM = 2 4\n",
       " Fatal error in file: SOIL.VAD    , the variable BOTCOM(2) =         4 while NUMNOD =         5\n",
       "Check log file\n"},
      {"vad_off.vad", "NSCALE", "NSCALE = 5\n",
       " Fatal error in file: SOIL.VAD    , the array FSCALE holds         4 values while NSCALE =         5\n",
       "Check log file\n"},
      {"vad_off.vad", "ISCLAY", "ISCLAY = 2\n",
       " Fatal error in file: SOIL.VAD    , the variable ISCLAY =         2 while upper limit =         1\n",
       " Fatal error in file: SOIL.VAD    , the variable ISCLAY =         2 while upper limit =         1\n"
       "Check log file\n"},
  };
  for (const Case& c : cases) {
    Vad v = readVad(withLine(fixture(c.file), c.key, c.line));
    EXPECT_EQ(v.outcome.code, 1) << c.line;
    EXPECT_EQ(v.outcome.log, c.log);
    EXPECT_EQ(v.outcome.console, c.console);
  }
  // Rows that would make the initial state divide by zero: no organic
  // matter fraction of 1 (no mineral part), no mobile-fraction line through
  // two points at the same head.
  struct Row {
    const char* file;
    std::string row, bad, log;
  };
  const Row rows[] = {
      {"vad_mobi.vad", "  0.3 0.3 0.4 0.0\n", "  0.3 0.3 0.4 1.0\n",
       " Fatal error in file: SOIL.VAD    , the variable OrgMat(1) =0.1000D+01 while it must be smaller than 1\n"},
      {"vad_mobi.vad", "  1.0  0.9  3.0  0.5  0.05\n", "  1.0  0.9  1.0  0.5  0.05\n",
       " Fatal error in file: SOIL.VAD    , the variable PF2(1) =0.1000D+01 while it must differ from PF1\n"},
  };
  for (const Row& r : rows) {
    std::string text = fixture(r.file);
    // The rows are found by their exact text, blanks included; without this check a changed
    // fixture would make find return npos and replace throw.
    ASSERT_NE(text.find(r.row), std::string::npos) << r.row;
    text.replace(text.find(r.row), r.row.size(), r.bad);
    Vad v = readVad(text);
    EXPECT_EQ(v.outcome.code, 1) << r.bad;
    EXPECT_EQ(v.outcome.log, r.log);
    EXPECT_EQ(v.outcome.console, "Check log file\n");
  }
  // Exactly NSCALE factors, and the deepest layer scaled.
  std::string text = withLine(fixture("vad_off.vad"), "NSCALE", "NSCALE = 4\n");
  Vad v = readVad(text);
  EXPECT_EQ(v.outcome.code, 0) << v.outcome.console;
}

TEST(Rdvad, MissingProfileFile) {
  TempDir dir;
  PROFIL p;
  // readVad would write the file, so the reader is run directly in an empty folder; the log must
  // give the full path it looked for, on a line of its own.
  Outcome out = readertest::runReader(dir, [&] { RDVAD("SOIL", dir.folder(), readertest::LOG, p); });
  EXPECT_EQ(out.code, 1);
  EXPECT_EQ(out.console, "The .VAD file was not found: VADO stopped !\n");
  EXPECT_EQ(out.log, "VADO can not find the input file\n" + dir.folder() + "SOIL.VAD\n");
}
