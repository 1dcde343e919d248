// The whole-simulation files for the nutrient and pesticide models: their
// records written from a small synthetic state, the unformatted form read
// back with its framing, and two-run simulations of the program.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/tempdir.h"
#include "modelmodules.h"
#include "output/simfiles.h"
#include "runcontrol/dates.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/vado.h"

using namespace vado;

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::string rep(int n, const std::string& field) {
  std::string t;
  for (int k = 0; k < n; ++k) t += field;
  return t;
}

// Ten compartments of 1, 1, 2, 2, 5, 5, 5, 5, 10 and 10 cm in two layers of
// closed-form retention curves with n = 2 (m = 1/2): layer 1 (compartments
// 1-4) theta_r 0, theta_s 0.5, alpha 0.01/cm; layer 2 (5-10) theta_r 0.1,
// theta_s 0.4, alpha 0.1/cm. A simulation from 1 February 2001 to 28
// February 2002 with output every 10 days, on 10 February 2001 (TCUM 40) at
// the end of a 10-day interval.
struct Field {
  TempDir dir;
  std::unique_ptr<VadoState> state = std::make_unique<VadoState>();
  VadoState& s = *state;
  BALTOT bal;
  Arr<double, MACP> TEMPI;
  SIMFILES files;

  Field() {
    s.runset.PATH = dir.folder();
    s.runset.SSDNR = 32, s.runset.SSYEAR = 2001;
    s.runset.ESDNR = 59, s.runset.ESYEAR = 2002;
    s.runset.FLCONT = 1;
    s.runset.SWHEA = 1;
    s.clock.IRUN = 1;
    s.outset.PERIOD = 10;
    s.outset.ZFONAM = "HYDRO   ";
    s.outset.ZUNNAM = "HYDRO   ";
    s.outset.ZTENAM = "TEMPS   ";
    s.outset.ZIRNAM = "IRRIG   ";
    s.clock.IYEAR = 2001, s.clock.DAYNR = 41, s.clock.TCUM = 40.0;

    PROFIL& p = s.profil;
    p.NUMNOD = 10, p.NUMLAY = 2;
    p.BOTCOM[1] = 4, p.BOTCOM[2] = 10;
    const double dz[] = {1, 1, 2, 2, 5, 5, 5, 5, 10, 10};
    const double theta[] = {0.45, 0.44, 0.43, 0.42, 0.35, 0.34, 0.33, 0.32, 0.31, 0.30};
    // Heads that G8.3 holds and heads that need the wider forms.
    const double h[] = {-0.5, 2.5, -10.5, -100, -1234.5678, -15849, 0, -1.0e6, 1234.5, -20.25};
    NODES& n = s.nodes;
    for (int i = 1; i <= 10; ++i) {
      const int L = i <= 4 ? 1 : 2;
      p.DZ[i] = dz[i - 1];
      n.LAYER[i] = L;
      n.THETAR[i] = L == 1 ? 0.0 : 0.1;
      n.THETAS[i] = L == 1 ? 0.5 : 0.4;
      n.ALFAMG[i] = L == 1 ? 0.01 : 0.1;
      n.THETA[i] = theta[i - 1];
      n.H[i] = h[i - 1];
      n.TSOIL[i] = 12.0 - 0.2 * i;
      TEMPI[i] = 10.0 - 0.5 * (i - 1);
    }
    for (int L = 1; L <= 2; ++L) {
      s.hydpar.SWPHYS[L] = 1;
      s.hydpar.COFGEN(6, L) = 2.0;
      s.hydpar.COFGEN(7, L) = 0.5;
    }
    n.GWL = -105.5;
    n.POND = 0.25;
    s.metday.TAV = 12.3;
    s.cropsoil.LAI = 1.5;

    bal.INDAYS = 10;
    bal.IRAIN = 2.0, bal.INRAI = 1.8;
    bal.IGIRD = 1.0, bal.INIRD = 0.9;
    bal.IEVAP = 0.3, bal.IPEVA = 0.5, bal.IPTRA = 0.8, bal.IRUNO = 0.1;
    const double rot[] = {1.0, 0.5, 0.25};
    for (int i = 1; i <= 3; ++i) bal.INQROT[i] = rot[i - 1];
    const double q[] = {-3.0, -2.0, -1.5, -1.0, -0.5, 0.0, 0.5, 1.0, 2.0, -4.0, 10.0};
    for (int i = 1; i <= 11; ++i) bal.INQ[i] = q[i - 1];
    bal.INQDRA(1, 9) = 0.2;
    bal.INQDRA(1, 10) = 0.3;
  }
  ~Field() { closeFiles(); }

  void closeFiles() {
    for (int* unit : {&s.outset.UNZFO, &s.outset.UNZUN, &s.outset.UNZTE, &s.outset.UNZIR}) {
      if (*unit != 0) closeUnit(*unit);
      *unit = 0;
    }
  }
};

// The header records that both forms share, before the layer count and the
// pesticide form's initial temperatures.
const std::string PERIODS = "     2001     2002      31.      59.      10.\n";
const std::string LAYERS =
    "        4       10\n"
    // theta_s of compartments 4 and 10
    "   0.5000   0.4000\n"
    // at -100 cm: 0.5 / sqrt(1 + 1) and 0.1 + 0.3 / sqrt(1 + 10^2)
    "   0.3536   0.1299\n"
    // at -15849 cm: 0.5 / sqrt(1 + 158.49^2) and 0.1 + 0.3 / sqrt(1 + 1584.9^2)
    "   0.0032   0.1002\n"
    // thicknesses in m, 8 a line
    "   0.0100   0.0100   0.0200   0.0200   0.0500   0.0500   0.0500   0.0500\n"
    "   0.1000   0.1000\n"
    "   0.4500   0.4400   0.4300   0.4200   0.3500   0.3400   0.3300   0.3200\n"
    "   0.3100   0.3000\n"
    // groundwater depth and ponding in m
    "   1.0550   0.0025\n";

// The records of the interval that both forms share after the top record:
// heads, water contents, and root uptake and downward fluxes as m/d over
// the 10 days.
const std::string PROFILE =
    "   -0.500 2.50      -10.500 -100.000 -1234.57 -15849.0 0.00     -.10E+07\n"
    " .123E+04  -20.250\n"
    " 0.45000 0.44000 0.43000 0.42000 0.35000 0.34000 0.33000 0.32000 0.31000 0.30000\n"
    " 0.00100 0.00050 0.00025 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000\n"
    " 0.00300 0.00200 0.00150 0.00100 0.00050 0.00000 -.00050 -.00100 -.00200 0.00400\n"
    " -.01000\n";

}  // namespace

TEST(HydrologicalFile, NutrientFormHeaderAndIntervalRecords) {
  Field f;
  f.s.outset.SWZFO = 1;
  OUTZFO(f.files, f.s, f.bal, 1, f.TEMPI);
  EXPECT_EQ(f.files.FLZFO, 1);
  EXPECT_GE(f.s.outset.UNZFO, 72);
  OUTZFO(f.files, f.s, f.bal, 1, f.TEMPI);
  f.closeFiles();
  const std::string expected =
      PERIODS + "       10        2        1\n" + LAYERS +
      // TCUM; gross precipitation 3 cm, interception 0.3 cm, evaporation,
      // 0, potential evaporation, potential transpiration and runoff as m/d;
      // groundwater depth and ponding in m
      "    40. .003000 .000300 .000300 .000000 .000500 .000800 .000100  1.0550  0.0025\n" +
      PROFILE +
      // drainage of the one level from compartments 9 and 10
      " 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0.00020 0.00030\n";
  EXPECT_EQ(f.dir.read("HYDRO.ZFO"), expected);
  EXPECT_DOUBLE_EQ(f.s.cropsoil.SCF, 0.0);
}

TEST(HydrologicalFile, PesticideFormWithoutDrainageLevels) {
  Field f;
  f.s.outset.SWZFO = 2;
  OUTZFO(f.files, f.s, f.bal, 0, f.TEMPI);
  OUTZFO(f.files, f.s, f.bal, 0, f.TEMPI);
  f.closeFiles();
  const std::string expected =
      PERIODS + "       10        2        0\n" + LAYERS +
      // initial temperatures
      "  10.0000   9.5000   9.0000   8.5000   8.0000   7.5000   7.0000   6.5000\n"
      "   6.0000   5.5000\n"
      // rain and irrigation apart, gross and intercepted
      "    40. .002000 .001000 .000200 .000100 .000300 .000000 .000500 .000800 .000100  1.0550  0.0025\n" +
      PROFILE +
      // no drainage record; soil cover 1.5 / 3, LAI, air and soil temperatures
      "  0.5000  1.5000   12.30  11.8000  11.6000  11.4000  11.2000  11.0000  10.8000  10.6000  10.4000\n"
      "  10.2000  10.0000\n";
  EXPECT_EQ(f.dir.read("HYDRO.TFO"), expected);
  EXPECT_FALSE(f.dir.exists("HYDRO.ZFO"));
}

TEST(HydrologicalFile, OutputOnListedDatesOnlyGivesAnIntervalOfMinus10) {
  Field f;
  f.s.outset.SWZFO = 1;
  f.s.outset.PERIOD = 0;
  OUTZFO(f.files, f.s, f.bal, 0, f.TEMPI);
  f.closeFiles();
  EXPECT_EQ(lines(f.dir.read("HYDRO.ZFO"))[0], "     2001     2002      31.      59.     -10.");
}

// The pesticide form (switch 2) sets the soil cover to LAI / 3, at most 1,
// on every output day and prints that; the header and the nutrient form
// leave it alone. The switch also chooses the extension.
TEST(HydrologicalFile, PesticideFormSetsSoilCoverOnOutputDays) {
  struct Case {
    bool unformatted;
    int SW;
    double LAI;
    double SCF;  // after the output day; 0.7 before
    const char* file;
  } cases[] = {
      {false, 2, 1.5, 0.5, "HYDRO.TFO"}, {false, 2, 4.5, 1.0, "HYDRO.TFO"},
      {false, 2, 0.0, 0.0, "HYDRO.TFO"}, {false, 1, 1.5, 0.7, "HYDRO.ZFO"},
      {true, 2, 2.4, 0.8, "HYDRO.TUN"},  {true, 2, 3.3, 1.0, "HYDRO.TUN"},
      {true, 1, 1.5, 0.7, "HYDRO.ZUN"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file + std::string(" LAI ") + std::to_string(k.LAI));
    Field f;
    auto write = k.unformatted ? OUTZUN : OUTZFO;
    (k.unformatted ? f.s.outset.SWZUN : f.s.outset.SWZFO) = k.SW;
    f.s.cropsoil.LAI = k.LAI;
    f.s.cropsoil.SCF = 0.7;
    write(f.files, f.s, f.bal, 0, f.TEMPI);
    EXPECT_DOUBLE_EQ(f.s.cropsoil.SCF, 0.7);
    write(f.files, f.s, f.bal, 0, f.TEMPI);
    EXPECT_NEAR(f.s.cropsoil.SCF, k.SCF, 1e-15);
    f.closeFiles();
    EXPECT_TRUE(f.dir.exists(k.file));
    if (!k.unformatted && k.SW == 2) {
      // The soil cover begins the second-to-last line.
      const std::vector<std::string> rows = lines(f.dir.read(k.file));
      EXPECT_DOUBLE_EQ(std::stod(rows[rows.size() - 2].substr(0, 8)), k.SCF);
    }
  }
}

// Without heat flow the pesticide form writes the model's mark of a missing
// value, -99.9, for the initial and the daily soil temperatures.
TEST(HydrologicalFile, PesticideFormWithoutHeatMarksTheTemperaturesMissing) {
  Field f;
  f.s.outset.SWZFO = 2;
  f.s.runset.SWHEA = 0;
  OUTZFO(f.files, f.s, f.bal, 0, f.TEMPI);
  OUTZFO(f.files, f.s, f.bal, 0, f.TEMPI);
  f.closeFiles();
  const std::vector<std::string> rows = lines(f.dir.read("HYDRO.TFO"));
  ASSERT_EQ(rows.size(), 22u);
  EXPECT_EQ(rows[11], rep(8, " -99.9000"));
  EXPECT_EQ(rows[12], " -99.9000 -99.9000");
  EXPECT_EQ(rows[20], "  0.5000  1.5000   12.30" + rep(8, " -99.9000"));
  EXPECT_EQ(rows[21], " -99.9000 -99.9000");
}

// Values that their field's edit cannot hold (a negative runoff as F7.6, a
// flux of 1000 m/d or 1e6 m/d as F7.5) are written in the same width with
// fewer decimals, or in an exponent form, never as asterisks.
TEST(HydrologicalFile, ValuesBeyondTheirEditKeepTheirFieldWidth) {
  Field f;
  f.s.outset.SWZFO = 1;
  f.bal.IRUNO = -0.1;  // -0.0001 m/d over the 10 days
  f.bal.INQ[1] = -1.0e6;  // 1000 m/d downwards
  f.bal.INQ[2] = -1.0e9;  // 1e6 m/d
  OUTZFO(f.files, f.s, f.bal, 0, f.TEMPI);
  OUTZFO(f.files, f.s, f.bal, 0, f.TEMPI);
  f.closeFiles();
  const std::vector<std::string> rows = lines(f.dir.read("HYDRO.ZFO"));
  ASSERT_EQ(rows.size(), 18u);
  EXPECT_EQ(rows[11], "    40. .003000 .000300 .000300 .000000 .000500 .000800 -.00010  1.0550  0.0025");
  EXPECT_EQ(rows[16].substr(0, 24), " 1000.00 0.1E+07 0.00150");
}

// A run that restarts at the simulation start (the soil module clears the
// flag) writes a whole file of its own, named with its number, even when
// output files must be new; the first run's file is complete and closed.
TEST(HydrologicalFile, ARestartedRunWritesAFileOfItsOwn) {
  Field f;
  f.s.outset.SWZFO = 1;
  f.s.outset.STATUS = "NEW    ";
  f.s.runset.FLCONT = 0;
  OUTZFO(f.files, f.s, f.bal, 0, f.TEMPI);
  OUTZFO(f.files, f.s, f.bal, 0, f.TEMPI);
  const int unit = f.s.outset.UNZFO;
  f.files.FLZFO = 0;
  f.s.clock.IRUN = 2;
  f.s.nodes.THETA[1] = 0.25;
  EXPECT_NO_THROW(OUTZFO(f.files, f.s, f.bal, 0, f.TEMPI));
  EXPECT_FALSE(isOpen(unit) && outputOn(unit).name().find("HYDRO.ZFO") != std::string::npos);
  OUTZFO(f.files, f.s, f.bal, 0, f.TEMPI);
  f.closeFiles();
  const std::string run1 = PERIODS + "       10        2        0\n" + LAYERS +
                           "    40. .003000 .000300 .000300 .000000 .000500 .000800 .000100  1.0550  0.0025\n" +
                           PROFILE;
  std::string run2 = run1;
  run2.replace(run2.find("   0.4500   0.4400"), 9, "   0.2500");
  run2.replace(run2.find(" 0.45000 0.44000"), 8, " 0.25000");
  EXPECT_EQ(f.dir.read("HYDRO.ZFO"), run1);
  EXPECT_EQ(f.dir.read("HYDRO_2.ZFO"), run2);
}

namespace {

// The records of a sequential unformatted file: each framed by its length
// in bytes before and after, as 4-byte little-endian integers.
struct Unformatted {
  std::vector<std::string> records;
  std::int32_t integer(std::size_t r, std::size_t k) const {
    std::uint32_t v = 0;
    for (int b = 3; b >= 0; --b) v = (v << 8) | static_cast<unsigned char>(records[r][4 * k + b]);
    return static_cast<std::int32_t>(v);
  }
  float real(std::size_t r, std::size_t k) const {
    const std::uint32_t v = static_cast<std::uint32_t>(integer(r, k));
    float x;
    std::memcpy(&x, &v, sizeof x);
    return x;
  }
  std::size_t values(std::size_t r) const { return records[r].size() / 4; }
};

std::uint32_t word(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int b = 3; b >= 0; --b) v = (v << 8) | static_cast<unsigned char>(bytes[at + b]);
  return v;
}

Unformatted readUnformatted(const std::string& bytes) {
  Unformatted u;
  std::size_t at = 0;
  while (at < bytes.size()) {
    EXPECT_LE(at + 4, bytes.size());
    if (at + 4 > bytes.size()) break;
    const std::uint32_t length = word(bytes, at);
    EXPECT_LE(at + 8 + length, bytes.size()) << "record " << u.records.size() + 1;
    if (at + 8 + length > bytes.size()) break;
    EXPECT_EQ(word(bytes, at + 4 + length), length) << "record " << u.records.size() + 1;
    u.records.push_back(bytes.substr(at + 4, length));
    at += 8 + length;
  }
  return u;
}

}  // namespace

TEST(HydrologicalFile, UnformattedRecordsReadBackWithTheirFraming) {
  Field f;
  f.s.outset.SWZUN = 2;
  OUTZUN(f.files, f.s, f.bal, 1, f.TEMPI);
  OUTZUN(f.files, f.s, f.bal, 1, f.TEMPI);
  f.closeFiles();
  const std::string bytes = f.dir.read("HYDRO.TUN");
  // The layer counts: 12 bytes, 10, 2 and 1, 12 bytes again.
  EXPECT_EQ(bytes.substr(28, 20), std::string("\x0c\0\0\0\x0a\0\0\0\x02\0\0\0\x01\0\0\0\x0c\0\0\0", 20));
  const Unformatted u = readUnformatted(bytes);
  // Ten header records (the pesticide form's initial temperatures the
  // last), then the interval's top record, heads, water contents, root
  // uptake, fluxes, the one drainage level and the cover and temperatures.
  ASSERT_EQ(u.records.size(), 17u);
  const std::size_t sizes[] = {5, 3, 2, 2, 2, 2, 10, 10, 2, 10, 12, 10, 10, 10, 11, 10, 13};
  for (std::size_t r = 0; r < 17; ++r) EXPECT_EQ(u.values(r), sizes[r]) << "record " << r + 1;

  EXPECT_EQ(u.integer(0, 0), 2001);
  EXPECT_EQ(u.integer(0, 1), 2002);
  EXPECT_EQ(u.real(0, 2), 31.0f);
  EXPECT_EQ(u.real(0, 3), 59.0f);
  EXPECT_EQ(u.real(0, 4), 10.0f);
  EXPECT_EQ(u.integer(2, 0), 4);
  EXPECT_EQ(u.integer(2, 1), 10);
  EXPECT_FLOAT_EQ(u.real(3, 1), 0.4f);
  EXPECT_NEAR(u.real(4, 0), 0.5 / std::sqrt(2.0), 1e-7);
  EXPECT_NEAR(u.real(4, 1), 0.1 + 0.3 / std::sqrt(101.0), 1e-7);
  EXPECT_NEAR(u.real(5, 0), 0.5 / std::sqrt(1 + 158.49 * 158.49), 1e-8);
  EXPECT_NEAR(u.real(5, 1), 0.1 + 0.3 / std::sqrt(1 + 1584.9 * 1584.9), 1e-7);
  EXPECT_FLOAT_EQ(u.real(6, 8), 0.1f);
  EXPECT_FLOAT_EQ(u.real(7, 9), 0.3f);
  EXPECT_FLOAT_EQ(u.real(8, 0), 1.055f);
  EXPECT_FLOAT_EQ(u.real(9, 1), 9.5f);

  const float top[] = {40, 0.002f, 0.001f, 0.0002f, 0.0001f, 0.0003f, 0, 0.0005f, 0.0008f, 0.0001f, 1.055f, 0.0025f};
  for (std::size_t k = 0; k < 12; ++k) EXPECT_FLOAT_EQ(u.real(10, k), top[k]) << k;
  // Heads whole, none lost to a field width.
  EXPECT_FLOAT_EQ(u.real(11, 4), -1234.5678f);
  EXPECT_FLOAT_EQ(u.real(11, 7), -1.0e6f);
  EXPECT_FLOAT_EQ(u.real(12, 0), 0.45f);
  EXPECT_FLOAT_EQ(u.real(13, 2), 0.00025f);
  const float down[] = {0.003f, 0.002f, 0.0015f, 0.001f, 0.0005f, 0, -0.0005f, -0.001f, -0.002f, 0.004f, -0.01f};
  for (std::size_t k = 0; k < 11; ++k) EXPECT_FLOAT_EQ(u.real(14, k), down[k]) << k;
  EXPECT_FLOAT_EQ(u.real(15, 9), 0.0003f);
  EXPECT_FLOAT_EQ(u.real(16, 0), 0.5f);
  EXPECT_FLOAT_EQ(u.real(16, 1), 1.5f);
  EXPECT_FLOAT_EQ(u.real(16, 2), 12.3f);
  EXPECT_FLOAT_EQ(u.real(16, 12), 10.0f);
}

TEST(TemperatureFile, HeaderInitialProfileThenOneLinePerOutputDay) {
  Field f;
  f.s.clock.TCUM = 40.75;
  OUTZTE(f.files, f.s, f.TEMPI);
  f.s.clock.DAYNR = 51, f.s.clock.TCUM = 50.75;
  f.s.metday.TAV = -3.45;
  OUTZTE(f.files, f.s, f.TEMPI);
  f.closeFiles();
  std::string folder = f.dir.folder();
  folder.insert(0, 50 - folder.size(), ' ');
  const std::string expected =
      "* Filename     : \n" + folder + "TEMPS.ZTE   \n" +
      "* FileContent  : soil temperature profiles\n"
      "* ProducerId   :     \n"
      "* ProducerDate :\n"
      // initial temperatures, the top one for the air
      "2001  41    40  10.0  10.0   9.5   9.0   8.5   8.0   7.5   7.0   6.5   6.0   5.5\n"
      "2001  41    40  12.3  11.8  11.6  11.4  11.2  11.0  10.8  10.6  10.4  10.2  10.0\n"
      "2001  51    50  -3.5  11.8  11.6  11.4  11.2  11.0  10.8  10.6  10.4  10.2  10.0\n";
  EXPECT_EQ(f.dir.read("TEMPS.ZTE"), expected);
}

TEST(TemperatureFile, EveryCompartmentOfALongProfileOnItsLine) {
  Field f;
  f.s.profil.NUMNOD = 120;
  for (int i = 1; i <= 120; ++i) f.s.nodes.TSOIL[i] = i == 120 ? -99.9 : 5.0;
  OUTZTE(f.files, f.s, f.TEMPI);
  f.closeFiles();
  const std::vector<std::string> rows = lines(f.dir.read("TEMPS.ZTE"));
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[6].size(), 14u + 6 * 121);
  EXPECT_EQ(rows[6].substr(rows[6].size() - 12), "   5.0 -99.9");
}

TEST(IrrigationFile, HeaderThenOneRecordPerIrrigation) {
  Field f;
  f.s.clock.TCUM = 40.75;
  f.s.irrday.GIRD = 2.5;
  f.s.irrday.CIRR = 0.125;
  OUTZIR(f.files, f.s);
  EXPECT_EQ(f.files.FLZIR, 1);
  EXPECT_GE(f.s.outset.UNZIR, 74);
  f.s.clock.DAYNR = 45, f.s.clock.TCUM = 44.0;
  f.s.irrday.GIRD = 0.5;
  f.s.irrday.CIRR = 0.0;
  OUTZIR(f.files, f.s);
  f.closeFiles();
  std::string folder = f.dir.folder();
  folder.insert(0, 50 - folder.size(), ' ');
  const std::string expected =
      "* Filename     : \n" + folder + "IRRIG.ZIR   \n" +
      "* FileContent  : irrigations\n"
      "* ProducerId   :     \n"
      "* ProducerDate :\n"
      // 2.5 cm as m
      "'IRRIGATION' 2001  41    40     0.025     0.125\n"
      "'IRRIGATION' 2001  45    44     0.005     0.000\n";
  EXPECT_EQ(f.dir.read("IRRIG.ZIR"), expected);
}

namespace {

namespace fs = std::filesystem;

// Numbers of a line, separated by blanks; a field of asterisks fails.
std::vector<double> numbers(const std::string& line) {
  std::vector<double> v;
  std::istringstream in(line);
  for (std::string item; in >> item;) {
    std::size_t used = 0;
    v.push_back(std::stod(item, &used));
    EXPECT_EQ(used, item.size()) << line;
  }
  return v;
}

// The data rows of a per-run file: every line that is not a comment.
std::vector<std::string> dataRows(const std::string& text) {
  std::vector<std::string> rows;
  for (const std::string& l : lines(text)) {
    if (!l.empty() && l[0] != '*') rows.push_back(l);
  }
  return rows;
}

// Days from 1 January 2001 to the end of the date a row begins with.
int dayCount(const std::string& row) {
  const int day = std::stoi(row.substr(0, 3)), month = std::stoi(row.substr(4, 2)),
            year = std::stoi(row.substr(7, 4));
  return DATONR(year, month, day) + (year == 2002 ? 365 : 0);
}

// The program's modules, noting the units of the whole-simulation files after
// every soil call, with a fixed surface irrigation of 1.5 cm (0.2 mg/cm3) on
// 10 and 15 April 2001 and 19 July 2002.
class Recording : public ModelModules {
 public:
  std::array<int, 4> units{};

  void SOIL(int task, VadoState& s) override {
    ModelModules::SOIL(task, s);
    units = {s.outset.UNZFO, s.outset.UNZUN, s.outset.UNZTE, s.outset.UNZIR};
  }
  void IRRIG(int task, VadoState& s) override {
    if (task == TASKINIT) s.irrday.FLFIXIRG = 1;
    if (task != TASKDAY) return;
    const CLOCK& c = s.clock;
    const bool wet = (c.IYEAR == 2001 && (c.DAYNR == 100 || c.DAYNR == 105)) ||
                     (c.IYEAR == 2002 && c.DAYNR == 200);
    s.irrday.GIRD = wet ? 1.5 : 0.0;
    s.irrday.CIRR = 0.2;
    s.irrday.ISUAS = 1;
  }
};

// The program's two-year data set (two runs that follow each other, output
// every 10 days, four compartments of 5, 5, 10 and 10 cm of one loam layer,
// free drainage) on bare soil, with the key file's lines `from` replaced.
void twoYears(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& keys) {
  const std::string run = std::string(VADO_SOURCE_DIR) + "/tests/runcontrol/data/run/";
  fs::create_directories(dir.path() / "data");
  for (const char* name : {"FIELD.VAD", "LOAM.SOL", "BOTTOM.BBC", "weather.001", "weather.002"}) {
    fs::copy_file(run + name, dir.path() / "data" / name);
  }
  std::ifstream in(run + "VADO.KEY");
  std::string key((std::istreambuf_iterator<char>(in)), {});
  for (std::size_t at; (at = key.find("'CROPS'")) != std::string::npos;) key.replace(at, 7, "''");
  for (const auto& [from, to] : keys) key.replace(key.find(from), from.size(), to);
  dir.write("VADO.KEY", key);
}

// The data set with all four whole-simulation files: the hydrological file
// formatted in the nutrient form and unformatted in the pesticide form.
struct TwoYears {
  TempDir dir;
  std::unique_ptr<Recording> modules = std::make_unique<Recording>();
  int code = -1;

  TwoYears() {
    twoYears(dir, {{"SWZFO   = 0", "SWZFO   = 1\nZFONAM  = 'HYDRO'"},
                   {"SWZUN   = 0", "SWZUN   = 2\nZUNNAM  = 'HYDRO'"},
                   {"SWZTE   = 0", "SWZTE   = 1\nZTENAM  = 'TEMPS'"},
                   {"SWZIR   = 0", "SWZIR   = 1\nZIRNAM  = 'IRRIG'"}});
    InFolder here(dir.path());
    code = VADO(*modules);
  }
  std::string read(const std::string& name) const { return dir.read("data/" + name); }
};

}  // namespace

TEST(WholeSimulationFiles, TwoRunsThatFollowEachOtherFillOneSetOfFiles) {
  TwoYears sim;
  ASSERT_EQ(sim.code, 99) << sim.dir.read("VADO207d.LOG");
  // The main program has closed the four files.
  for (int unit : sim.modules->units) {
    EXPECT_NE(unit, 0);
    EXPECT_FALSE(isOpen(unit)) << unit;
  }
  EXPECT_FALSE(sim.dir.exists("data/HYDRO.ZUN"));
  EXPECT_FALSE(sim.dir.exists("data/HYDRO.TFO"));

  // The output days of both runs, from their water balance files.
  std::vector<std::string> wba = dataRows(sim.read("RESULT1.WBA"));
  const std::size_t run1 = wba.size();
  for (const std::string& r : dataRows(sim.read("RESULT2.WBA"))) wba.push_back(r);
  std::vector<std::string> inc = dataRows(sim.read("RESULT1.INC"));
  for (const std::string& r : dataRows(sim.read("RESULT2.INC"))) inc.push_back(r);
  ASSERT_GT(run1, 30u);
  ASSERT_GT(wba.size(), run1 + 30);
  ASSERT_EQ(inc.size(), wba.size());
  const std::size_t N = wba.size();

  // Formatted file: header, then five lines (no drainage levels) for every
  // output day of both runs.
  const std::vector<std::string> zfo = lines(sim.read("HYDRO.ZFO"));
  ASSERT_EQ(zfo.size(), 9 + 5 * N);
  EXPECT_EQ(zfo[0], "     2001     2002       0.     365.      10.");
  EXPECT_EQ(zfo[1], "        4        1        0");
  EXPECT_EQ(zfo[2], "        4");
  // The loam's closed form: theta_r 0.01, theta_s 0.42, alpha 0.02, n 1.5.
  const auto loam = [](double h) {
    return 0.01 + 0.41 / std::pow(1 + std::pow(0.02 * -h, 1.5), 1 - 1 / 1.5);
  };
  EXPECT_EQ(zfo[3], "   0.4200");
  EXPECT_NEAR(numbers(zfo[4])[0], loam(-100), 5e-5 + 1e-9);
  EXPECT_NEAR(numbers(zfo[5])[0], loam(-15849), 5e-5 + 1e-9);
  EXPECT_EQ(zfo[6], "   0.0500   0.0500   0.1000   0.1000");
  const double dz[] = {0.05, 0.05, 0.1, 0.1};
  std::vector<double> theta = numbers(zfo[7]);
  double thetaRounding = 5e-5;
  double pond = numbers(zfo[8])[1];

  double before = 0;  // TCUM of the previous output day
  for (std::size_t k = 0; k < N; ++k) {
    SCOPED_TRACE(wba[k].substr(0, 11));
    const std::vector<double> top = numbers(zfo[9 + 5 * k]);
    const std::vector<double> th = numbers(zfo[11 + 5 * k]);
    const std::vector<double> rot = numbers(zfo[12 + 5 * k]);
    const std::vector<double> down = numbers(zfo[13 + 5 * k]);
    ASSERT_EQ(top.size(), 10u);
    ASSERT_EQ(numbers(zfo[10 + 5 * k]).size(), 4u);
    ASSERT_EQ(th.size(), 4u);
    ASSERT_EQ(rot.size(), 4u);
    ASSERT_EQ(down.size(), 5u);
    // The day count since the simulation start goes on through both runs.
    const double tcum = dayCount(wba[k]);
    EXPECT_EQ(top[0], tcum);
    ASSERT_GT(tcum, before);
    // Rates are over the days of the interval within its run; run 2 starts
    // its totals at 1 January 2002.
    const double start = k >= run1 ? std::max(before, 365.0) : before;
    const double days = tcum - start;
    const double F76 = 5e-7 * days * 100, F75 = 5e-6 * days * 100, F83 = 5e-4;
    const std::string& row = inc[k];
    auto incValue = [&row](std::size_t column) { return std::stod(row.substr(column - 1, 8)); };
    EXPECT_NEAR(top[1] * days * 100, incValue(16) + incValue(24), F76 + 2 * F83 + 1e-9);  // gross
    EXPECT_NEAR(top[2] * days * 100, incValue(32), F76 + F83 + 1e-9);  // interception
    EXPECT_NEAR(top[3] * days * 100, incValue(72), F76 + F83 + 1e-9);  // evaporation
    EXPECT_EQ(top[4], 0.0);
    EXPECT_NEAR(top[5] * days * 100, incValue(64), F76 + F83 + 1e-9);  // potential evaporation
    EXPECT_NEAR(top[6] * days * 100, incValue(48), F76 + F83 + 1e-9);  // potential transpiration
    EXPECT_NEAR(top[7] * days * 100, incValue(40), F76 + F83 + 1e-9);  // runoff
    // Root uptake is the actual transpiration; the bottom flux, positive
    // down here, is the negative of the balance's.
    EXPECT_NEAR((rot[0] + rot[1] + rot[2] + rot[3]) * days * 100, incValue(56), 4 * F75 + F83 + 1e-9);
    EXPECT_NEAR(down[4] * days * 100, -std::stod(row.substr(88, 8)), F75 + F83 + 1e-9);
    // Within a run each compartment's water change is what came in at its
    // top less what left through its bottom and to the roots; at the
    // surface, net precipitation less evaporation, runoff and the ponding
    // change came in. (Between runs the totals of the days after the first
    // run's last output day are gone.)
    if (start == before) {
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR((th[i] - theta[i]) * dz[i], (down[i] - down[i + 1] - rot[i]) * days,
                    (thetaRounding + 5e-6) * dz[i] + 3 * 5e-6 * days + 1e-9)
            << "compartment " << i + 1;
      }
      EXPECT_NEAR(down[0] * days, (top[1] - top[2] - top[3] - top[7]) * days - (top[9] - pond),
                  4 * 5e-7 * days + 5e-6 * days + 1e-4 + 1e-9);
    }
    theta = th;
    thetaRounding = 5e-6;
    pond = top[9];
    before = tcum;
  }

  // Unformatted pesticide form: ten header records, then six records for
  // every output day, each the same values as the formatted form's.
  const Unformatted tun = readUnformatted(sim.read("HYDRO.TUN"));
  ASSERT_EQ(tun.records.size(), 10 + 6 * N);
  EXPECT_EQ(tun.integer(0, 0), 2001);
  EXPECT_EQ(tun.integer(1, 0), 4);
  for (std::size_t k = 0; k < N; ++k) {
    SCOPED_TRACE(wba[k].substr(0, 11));
    const std::size_t r = 10 + 6 * k;
    const std::vector<double> top = numbers(zfo[9 + 5 * k]);
    EXPECT_EQ(tun.real(r, 0), top[0]);
    EXPECT_NEAR(tun.real(r, 1) + tun.real(r, 2), top[1], 5e-7 + 1e-8);
    EXPECT_NEAR(tun.real(r, 3) + tun.real(r, 4), top[2], 5e-7 + 1e-8);
    const std::vector<double> h = numbers(zfo[10 + 5 * k]);
    const std::vector<double> down = numbers(zfo[13 + 5 * k]);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(tun.real(r + 1, i), h[i], 5e-3 * std::max(1.0, std::fabs(h[i]) / 100));
      EXPECT_NEAR(tun.real(r + 2, i), numbers(zfo[11 + 5 * k])[i], 5e-6 + 1e-7);
    }
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(tun.real(r + 4, i), down[i], 5e-6 + 1e-7);
    // No crop grows (its model is not among these modules): no cover.
    ASSERT_EQ(tun.values(r + 5), 3u + 4);
    EXPECT_EQ(tun.real(r + 5, 0), 0.0f);
  }

  // Soil temperatures: the header, the initial profile and one line on
  // every output day of both runs.
  const std::vector<std::string> zte = lines(sim.read("TEMPS.ZTE"));
  ASSERT_EQ(zte.size(), 5 + 1 + N);
  EXPECT_EQ(zte[2], "* FileContent  : soil temperature profiles");
  for (std::size_t k = 0; k < N; ++k) {
    const int year = std::stoi(wba[k].substr(7, 4));
    const int day = dayCount(wba[k]) - (year == 2002 ? 365 : 0);
    EXPECT_EQ(zte[6 + k].substr(0, 14), fmtI(year, 4) + " " + fmtI(day, 3) + " " + fmtI(dayCount(wba[k]), 5));
  }

  // Irrigations: on their days, whether output days or not.
  const std::vector<std::string> zir = lines(sim.read("IRRIG.ZIR"));
  ASSERT_EQ(zir.size(), 8u);
  EXPECT_EQ(zir[2], "* FileContent  : irrigations");
  EXPECT_EQ(zir[5], "'IRRIGATION' 2001 100   100     0.015     0.200");
  EXPECT_EQ(zir[6], "'IRRIGATION' 2001 105   105     0.015     0.200");
  EXPECT_EQ(zir[7], "'IRRIGATION' 2002 200   565     0.015     0.200");
}

// Without irrigation the simulation makes no irrigation file.
TEST(WholeSimulationFiles, NoIrrigationNoIrrigationFile) {
  TempDir dir;
  twoYears(dir, {{"SWZIR   = 0", "SWZIR   = 1\nZIRNAM  = 'IRRIG'"}});
  auto modules = std::make_unique<ModelModules>();
  InFolder here(dir.path());
  ASSERT_EQ(VADO(*modules), 99);
  EXPECT_FALSE(dir.exists("data/IRRIG.ZIR"));
}

// Runs that restart at the simulation start (two runs of 2001) write a set
// of whole files each: one header and the records of its run, the first run
// under the names of the key file, the second with "_2" added. The second
// run repeats the first, so its files hold the same records.
TEST(WholeSimulationFiles, RunsThatRestartWriteASetOfFilesEach) {
  TempDir dir;
  twoYears(dir, {{"ESRUN   = 31 12 2002", "ESRUN   = 31 12 2001"},
                 {"SWZFO   = 0", "SWZFO   = 1\nZFONAM  = 'HYDRO'"},
                 {"SWZUN   = 0", "SWZUN   = 2\nZUNNAM  = 'HYDRO'"},
                 {"SWZTE   = 0", "SWZTE   = 1\nZTENAM  = 'TEMPS'"},
                 {"SWZIR   = 0", "SWZIR   = 1\nZIRNAM  = 'IRRIG'"}});
  auto modules = std::make_unique<Recording>();
  {
    InFolder here(dir.path());
    ASSERT_EQ(VADO(*modules), 99) << dir.read("VADO207d.LOG");
  }
  for (int unit : modules->units) EXPECT_FALSE(isOpen(unit)) << unit;
  const std::size_t N = dataRows(dir.read("data/RESULT1.WBA")).size();
  ASSERT_GT(N, 30u);
  ASSERT_EQ(dataRows(dir.read("data/RESULT2.WBA")).size(), N);
  for (const char* run : {"", "_2"}) {
    SCOPED_TRACE(std::string("run ") + (run[0] == 0 ? "1" : "2"));
    const std::string base = std::string("data/HYDRO") + run;
    const std::vector<std::string> zfo = lines(dir.read(base + ".ZFO"));
    ASSERT_EQ(zfo.size(), 9 + 5 * N);
    EXPECT_EQ(zfo[0], "     2001     2001       0.     365.      10.");
    // Only the first line holds the simulation period: one header.
    for (std::size_t k = 1; k < zfo.size(); ++k) EXPECT_NE(zfo[k], zfo[0]) << k;
    // Every record after it is an output day of the run, in time order.
    double before = 0;
    for (std::size_t k = 0; k < N; ++k) {
      const double tcum = numbers(zfo[9 + 5 * k])[0];
      EXPECT_GT(tcum, before);
      before = tcum;
    }
    EXPECT_EQ(before, 10.0 * N);  // output every 10 days
    EXPECT_EQ(readUnformatted(dir.read(base + ".TUN")).records.size(), 10 + 6 * N);
    const std::vector<std::string> zte = lines(dir.read(std::string("data/TEMPS") + run + ".ZTE"));
    ASSERT_EQ(zte.size(), 5 + 1 + N);
    EXPECT_EQ(zte[1].substr(zte[1].size() - 12), run[0] == 0 ? "TEMPS.ZTE   " : "TEMPS_2.ZTE ");
    const std::vector<std::string> zir = lines(dir.read(std::string("data/IRRIG") + run + ".ZIR"));
    ASSERT_EQ(zir.size(), 7u);
    EXPECT_EQ(zir[5], "'IRRIGATION' 2001 100   100     0.015     0.200");
    EXPECT_EQ(zir[6], "'IRRIGATION' 2001 105   105     0.015     0.200");
  }
  EXPECT_EQ(dir.read("data/HYDRO.ZFO"), dir.read("data/HYDRO_2.ZFO"));
  EXPECT_EQ(dir.read("data/HYDRO.TUN"), dir.read("data/HYDRO_2.TUN"));
  EXPECT_FALSE(dir.exists("data/HYDRO_1.ZFO"));
}

namespace {

// The fields of a formatted record line by the widths of their edits (one
// blank and the edit's width): each must hold a number and nothing else.
std::vector<double> fields(const std::string& line, const std::vector<int>& widths) {
  std::vector<double> v;
  std::size_t at = 0;
  for (int w : widths) {
    if (at >= line.size()) break;
    const std::string field = line.substr(at, static_cast<std::size_t>(w));
    at += static_cast<std::size_t>(w);
    EXPECT_EQ(field[0], ' ') << line;
    const std::size_t first = field.find_first_not_of(' ');
    std::size_t used = 0;
    EXPECT_NE(first, std::string::npos) << line;
    if (first == std::string::npos) continue;
    v.push_back(std::stod(field.substr(first), &used));
    EXPECT_EQ(first + used, field.size()) << "field '" << field << "' of\n" << line;
  }
  EXPECT_EQ(at, line.size()) << line;
  return v;
}

std::vector<int> widths(int n, int w) { return std::vector<int>(static_cast<std::size_t>(n), w); }

}  // namespace

// A field flooded from the surface water in February of both years (its
// level 5 cm above the surface, extended drainage into a ditch) takes water
// from it: the runoff is negative. The hydrological file of either form holds
// no asterisks, and every record reads back with the widths of its edits,
// the runoff rates agreeing with the increments of .INC.
TEST(WholeSimulationFiles, AFloodedFieldWritesItsNegativeRunoffInTheFieldWidths) {
  const std::string flood =
      "ALTCU  = 0.0\nRSRO   = 0.5\nNRSRF  = 1\n"
      "* LEV SWDTYP L ZBOTDR GWLINF RDRAIN RINFI RENTRY REXIT WIDTHR TALUDR\n"
      "    1      0 100.0 -100.0 -200.0 100.0 150.0 0.8 0.8 100.0 0.66\n"
      "* End of the level table\nSWSRF  = 2\nSWSEC  = 1\n* day month WLS\n"
      "  1  1 -50.0\n  1  2   5.0\n 28  2   5.0\n  1  3 -50.0\n 31 12 -50.0\n* End of file\n";
  for (int form : {1, 2}) {
    SCOPED_TRACE(form == 1 ? "nutrient form" : "pesticide form");
    TempDir dir;
    twoYears(dir, {{"SWDRA   = 0", "SWDRA   = 2"},
                   {"SWVAP   = 0", "SWVAP   = 0\nSWDRF   = 0\nSWSWB   = 0"},
                   {"''     'BOTTOM'", "'FLOOD' 'BOTTOM'"},
                   {"''     'BOTTOM'", "'FLOOD' 'BOTTOM'"},
                   {"SWZFO   = 0", "SWZFO   = " + std::to_string(form) + "\nZFONAM  = 'HYDRO'"}});
    dir.write("data/FLOOD.DRE", flood);
    auto modules = std::make_unique<ModelModules>();
    {
      InFolder here(dir.path());
      ASSERT_EQ(VADO(*modules), 99) << dir.read("VADO207d.LOG");
    }
    std::vector<std::string> inc = dataRows(dir.read("data/RESULT1.INC"));
    const std::size_t run1 = inc.size();
    for (const std::string& r : dataRows(dir.read("data/RESULT2.INC"))) inc.push_back(r);
    const std::vector<std::string> hyd = lines(dir.read(form == 1 ? "data/HYDRO.ZFO" : "data/HYDRO.TFO"));
    const std::size_t header = form == 1 ? 9 : 10, perDay = form == 1 ? 6 : 7;
    ASSERT_EQ(hyd.size(), header + perDay * inc.size());
    for (std::size_t k = 0; k < header; ++k) fields(hyd[k], widths(8, 9));
    const int rates = form == 1 ? 7 : 9;  // the F7.6 fields of the top record
    int negative = 0;
    double before = 0;
    for (std::size_t k = 0; k < inc.size(); ++k) {
      const std::size_t r = header + perDay * k;
      std::vector<int> top = {7};
      for (int j = 0; j < rates + 2; ++j) top.push_back(8);
      const std::vector<double> t = fields(hyd[r], top);
      fields(hyd[r + 1], widths(8, 9));  // heads
      for (std::size_t j = 2; j <= 5; ++j) fields(hyd[r + j], widths(10, 8));  // contents, uptake, fluxes, drainage
      if (form == 2) fields(hyd[r + 6], {8, 8, 8, 9, 9, 9, 9});  // cover, LAI, air and soil temperatures
      ASSERT_EQ(t.size(), top.size());
      // The runoff rate of the interval against its total in .INC (columns 40-47).
      const double tcum = t[0];
      const double days = tcum - (k >= run1 ? std::max(before, 365.0) : before);
      const double runoff = std::stod(inc[k].substr(39, 8));
      EXPECT_NEAR(t[rates] * days * 100, runoff, 5e-6 * days * 100 + 5e-4 + 1e-9) << hyd[r];
      negative += runoff < -0.01;
      before = tcum;
    }
    EXPECT_GE(negative, 2);
    for (const std::string& l : hyd) EXPECT_EQ(l.find('*'), std::string::npos) << l;
  }
}
