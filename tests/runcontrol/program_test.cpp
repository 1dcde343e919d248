#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/fullfs.h"
#include "common/tempdir.h"

namespace {

namespace fs = std::filesystem;

const std::string RUN = std::string(VADO_SOURCE_DIR) + "/tests/runcontrol/data/run/";

// The key file in the folder, the soil profile, the calendar, the soil's
// hydraulic functions and bottom boundary and the weather in data/ (the
// weather files' names on disk are in lower case).
void inputFiles(const TempDir& dir) {
  fs::create_directories(dir.path() / "data");
  fs::copy_file(RUN + "VADO.KEY", dir.path() / "VADO.KEY");
  fs::copy_file(RUN + "FIELD.VAD", dir.path() / "data/FIELD.VAD");
  fs::copy_file(RUN + "CROPS.CAL", dir.path() / "data/CROPS.CAL");
  fs::copy_file(RUN + "MAIZE.CRP", dir.path() / "data/MAIZE.CRP");
  fs::copy_file(RUN + "LOAM.SOL", dir.path() / "data/LOAM.SOL");
  fs::copy_file(RUN + "BOTTOM.BBC", dir.path() / "data/BOTTOM.BBC");
  fs::copy_file(RUN + "weather.001", dir.path() / "data/weather.001");
  fs::copy_file(RUN + "weather.002", dir.path() / "data/weather.002");
}

// Runs the program in `dir`; returns its exit code, its console in `out`.
int runVado(const TempDir& dir, std::string& out) {
  std::string command = "cd '" + dir.path().string() + "' && '" + VADO_BINARY +
                        "' > console.txt 2>&1";
  int status = std::system(command.c_str());
  out = dir.read("console.txt");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(Program, NormalEndLeavesAnEmptyMarkerAndExits99) {
  TempDir dir;
  inputFiles(dir);
  dir.write("SUC.CEX", "from an earlier run");
  dir.write("VADO207d.LOG", "an old log\n");
  std::string out;
  EXPECT_EQ(runVado(dir, out), 99);
  EXPECT_EQ(out, "\n Running VADO ....\n VADO 2.07d ready\n99\n");
  ASSERT_TRUE(dir.exists("SUC.CEX"));
  EXPECT_EQ(dir.read("SUC.CEX"), "");
  ASSERT_TRUE(dir.exists("VADO207d.LOG"));
  EXPECT_EQ(dir.read("VADO207d.LOG"), "");
}

TEST(Program, AStopLeavesNoMarkerEvenAnOldOne) {
  struct Case {
    const char* name;
    void (*damage)(const TempDir&);
    int code;
    std::string console, log;
  } cases[] = {
      {"no key file", [](const TempDir& d) { fs::remove(d.path() / "VADO.KEY"); }, 1,
       "\n Running VADO ....\nThe VADO.KEY file was not found: VADO stopped !\n",
       "VADO can not find the input file VADO.KEY\n"},
      {"no calendar", [](const TempDir& d) { fs::remove(d.path() / "data/CROPS.CAL"); }, 1,
       "\n Running VADO ....\nThe .CAL file was not found: VADO stopped !\n",
       "VADO can not find the input file\ndata/CROPS.CAL\n"},
      {"no weather of the second year", [](const TempDir& d) { fs::remove(d.path() / "data/weather.002"); }, 1,
       "\n Running VADO ....\nMeteorological data file was not found: VADO stopped!\n",
       "VADO can not find the input file\ndata/WEATHER.002\n"},
      {"calendar row cut short",
       [](const TempDir& d) { d.write("data/CROPS.CAL", "* crops\n 'MAIZE' 2 '' 1 5\n"); }, 2, "", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TempDir dir;
    inputFiles(dir);
    k.damage(dir);
    dir.write("SUC.CEX", "");
    std::string out;
    EXPECT_EQ(runVado(dir, out), k.code);
    EXPECT_FALSE(dir.exists("SUC.CEX"));
    std::string log = dir.read("VADO207d.LOG");
    if (k.code == 2) {
      // The read error names the file and line, on the console and in the log.
      EXPECT_NE(out.find("CROPS.CAL, line 2"), std::string::npos) << out;
      EXPECT_NE(log.find("CROPS.CAL, line 2"), std::string::npos) << log;
      continue;
    }
    EXPECT_EQ(out, k.console);
    EXPECT_EQ(log, k.log);
  }
}

// A write that fails (a full disk, a device that takes nothing) stops the
// model naming the file and the system's reason: no marker, no exit code 99,
// and the log says so where it can still be written.
TEST(Program, AFailedWriteStopsTheModelNamingTheFile) {
  struct Case {
    const char* name;
    const char* devFull;    // a file made a link to /dev/full, or none
    const char* smallDisk;  // the folder made a full disk: "data", "." (all), or none
    std::string failing;    // the file that the message names (its start)
    bool logged;            // the log, elsewhere, holds the message too
  } cases[] = {
      {"an output on /dev/full", "data/RESULT1.WBA", nullptr, "data/RESULT1.WBA", true},
      {"the log on /dev/full", "VADO207d.LOG", nullptr, "VADO207d.LOG", false},
      {"a full disk under the outputs", nullptr, "data", "data/RESULT1.", true},
      {"a full disk under the log and the outputs", nullptr, ".", "", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TempDir dir;
    std::unique_ptr<SmallFileSystem> disk;
    if (k.smallDisk != nullptr) {
      disk = std::make_unique<SmallFileSystem>(dir.path() / k.smallDisk, "1m");
      if (!disk->mounted()) GTEST_SKIP() << disk->why();
    }
    inputFiles(dir);
    if (disk) disk->fill();
    if (k.devFull != nullptr) fs::create_symlink("/dev/full", dir.path() / k.devFull);
    // A normal run leaves the log empty; a fourth start value makes the key
    // reader write its warning there.
    std::string key = dir.read("VADO.KEY");
    key.replace(key.find("SSRUN   = 1 1 2001"), 18, "SSRUN   = 1 1 2001 7");
    dir.write("VADO.KEY", key);
    TempDir console;
    std::string command = "cd '" + dir.path().string() + "' && '" + VADO_BINARY + "' > '" +
                          console.file("console.txt") + "' 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string out = console.read("console.txt");
    EXPECT_NE(out.find(" VADO can not write the output file " + k.failing), std::string::npos) << out;
    EXPECT_NE(out.find(": No space left on device"), std::string::npos) << out;
    EXPECT_NE(out.find("Output file can not be written: VADO stopped !"), std::string::npos) << out;
    EXPECT_EQ(out.find("VADO 2.07d ready"), std::string::npos) << out;
    EXPECT_FALSE(dir.exists("SUC.CEX"));
    if (k.logged) {
      const std::string log = dir.read("VADO207d.LOG");
      EXPECT_NE(log.find(" VADO can not write the output file " + k.failing), std::string::npos) << log;
    }
  }
}

namespace {

// Replaces the first `from` in the run folder's file `name` by `to`.
void replaceIn(const TempDir& dir, const std::string& name, const std::string& from, const std::string& to) {
  std::string text = dir.read(name);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << name << ": " << from;
  text.replace(at, from.size(), to);
  dir.write(name, text);
}

// Runs the program on the input files as `damage` leaves them: it stops with
// the refusal `message` on the console and in the log, and leaves no marker.
void expectRefusal(const std::function<void(const TempDir&)>& damage, const std::string& message) {
  TempDir dir;
  inputFiles(dir);
  damage(dir);
  std::string out;
  EXPECT_EQ(runVado(dir, out), 1);
  EXPECT_NE(out.find(message + "\nCheck log file\n"), std::string::npos) << out;
  EXPECT_NE(dir.read("VADO207d.LOG").find(message + "\n"), std::string::npos) << dir.read("VADO207d.LOG");
  EXPECT_FALSE(dir.exists("SUC.CEX"));
}

}  // namespace

// Values that no weather, boundary or date can have, and days beyond their
// month's length, stop the run at once naming the file, the line (or key),
// the date and the value.
TEST(Program, ImpossibleValuesAndDatesAreRefused) {
  const std::string day2 = "  2  1 2001  2290.0   5.6  11.2 0.915  4.49   0.3   0.3";
  const std::string w = " Fatal error in file: WEATHER.001 , line 15, 2-1-2001: ";
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> damage;
    std::string message;  // the refusal's line on the console and in the log
  } cases[] = {
      {"wind of 1e30", [&](const TempDir& d) { replaceIn(d, "data/weather.001", day2, "  2  1 2001  2290.0   5.6  11.2 0.915 1E30   0.3   0.3"); },
       w + "wind speed (m/s) =0.1000D+31 lies outside 0.0000D+00 .. 0.1000D+03"},
      {"vapour pressure of 1e30", [&](const TempDir& d) { replaceIn(d, "data/weather.001", day2, "  2  1 2001  2290.0   5.6  11.2 1E30  4.49   0.3   0.3"); },
       w + "vapour pressure (kPa) =0.1000D+31 lies outside 0.0000D+00 .. 0.1000D+02"},
      {"maximum temperature of 1e30", [&](const TempDir& d) { replaceIn(d, "data/weather.001", day2, "  2  1 2001  2290.0   5.6  1E30 0.915  4.49   0.3   0.3"); },
       w + "maximum temperature (C) =0.1000D+31 lies outside -.9000D+02 .. 0.6000D+02"},
      {"minimum above maximum", [&](const TempDir& d) { replaceIn(d, "data/weather.001", day2, "  2  1 2001  2290.0  12.0  11.2 0.915  4.49   0.3   0.3"); },
       w + "minimum temperature =0.1200D+02 above maximum temperature =0.1120D+02"},
      {"rain of -1 mm", [&](const TempDir& d) { replaceIn(d, "data/weather.001", day2, "  2  1 2001  2290.0   5.6  11.2 0.915  4.49  -1.0   0.3"); },
       w + "rain (mm) =-.1000D+01 lies outside 0.0000D+00 .. 0.2000D+04"},
      {"rain of 1e20 mm", [&](const TempDir& d) { replaceIn(d, "data/weather.001", day2, "  2  1 2001  2290.0   5.6  11.2 0.915  4.49  1E20   0.3"); },
       w + "rain (mm) =0.1000D+21 lies outside 0.0000D+00 .. 0.2000D+04"},
      {"radiation of 60000", [&](const TempDir& d) { replaceIn(d, "data/weather.001", day2, "  2  1 2001 60000.0   5.6  11.2 0.915  4.49   0.3   0.3"); },
       w + "radiation (kJ/m2/d) =0.6000D+05 lies outside 0.0000D+00 .. 0.5000D+05"},
      {"reference evapotranspiration of 50 mm", [&](const TempDir& d) { replaceIn(d, "data/weather.001", day2, "  2  1 2001  2290.0   5.6  11.2 0.915  4.49   0.3  50.0"); },
       w + "reference evapotranspiration (mm) =0.5000D+02 lies outside -.9800D+02 .. 0.3000D+02"},
      {"weather of 29 February 2001", [&](const TempDir& d) { replaceIn(d, "data/weather.001", "  1  3 2001", " 29  2 2001"); },
       " Fatal error in file: WEATHER.001 , line 73: the date 29-2-2001 does not exist"},
      {"detailed rain that falls back", [&](const TempDir& d) {
         replaceIn(d, "VADO.KEY", "SWRAI   = 0", "SWRAI   = 1");
         d.write("data/WEATHERR.001", "'260' 1 1 2001  6 0 4.0\n'260' 1 1 2001 12 0 3.0\n");
       }, " Fatal error in file: WEATHERR.001, line 2, 1-1-2001: rain since midnight (mm) =0.3000D+01 is less than the record before, 0.4000D+01"},
      {"detailed rain of 3000 mm", [&](const TempDir& d) {
         replaceIn(d, "VADO.KEY", "SWRAI   = 0", "SWRAI   = 1");
         d.write("data/WEATHERR.001", "'260' 1 1 2001  6 0 3000.0\n");
       }, " Fatal error in file: WEATHERR.001, line 1, 1-1-2001: rain since midnight (mm) =0.3000D+04 lies outside 0.0000D+00 .. 0.2000D+04"},
      {"detailed rain at 25:00", [&](const TempDir& d) {
         replaceIn(d, "VADO.KEY", "SWRAI   = 0", "SWRAI   = 1");
         d.write("data/WEATHERR.001", "'260' 1 1 2001 25 0 3.0\n");
       }, " Fatal error in file: WEATHERR.001, line 1, 1-1-2001: the time 25:0 lies outside the day"},
      {"detailed rain at the largest hour", [&](const TempDir& d) {
         replaceIn(d, "VADO.KEY", "SWRAI   = 0", "SWRAI   = 1");
         d.write("data/WEATHERR.001", "'260' 1 1 2001 2147483647 0 3.0\n");
       }, " Fatal error in file: WEATHERR.001, line 1, 1-1-2001: the time 2147483647:0 lies outside the day"},
      {"detailed rain of 31 April", [&](const TempDir& d) {
         replaceIn(d, "VADO.KEY", "SWRAI   = 0", "SWRAI   = 1");
         d.write("data/WEATHERR.001", "'260' 31 4 2001 6 0 3.0\n");
       }, " Fatal error in file: WEATHERR.001, line 1: the date 31-4-2001 does not exist"},
      {"a groundwater level of 1e6 cm", [&](const TempDir& d) { d.write("data/BOTTOM.BBC", "SWOPT1 = 1\n  1 1 -100.0\n  1 6 1.0E6\n* end\n"); },
       " Fatal error in file: BOTTOM.BBC  , line 3, 1-6-2001: the groundwater level =0.1000D+07 lies outside -.1000D+05 .. 0.1000D+04"},
      {"a bottom head of -1e5 cm", [&](const TempDir& d) {
         d.write("data/BOTTOM.BBC", "SWOPT1 = 0\nSWOPT2 = 0\nSWOPT3 = 0\nSWOPT4 = 0\nSWOPT5 = 1\n  1 1 -100.0\n  1 6 -1.0E5\n* end\n");
       }, " Fatal error in file: BOTTOM.BBC  , line 7, 1-6-2001: the bottom pressure head =-.1000D+06 lies outside -.1000D+05 .. 0.1000D+05"},
      {"a bottom flux of 1e20 cm/d", [&](const TempDir& d) {
         d.write("data/BOTTOM.BBC", "SWOPT1 = 0\nSWOPT2 = 1\nSWC2 = 2\nC2MAX = 1\n  1 1 -0.1\n  1 6 1.0E20\n* end\n");
       }, " Fatal error in file: BOTTOM.BBC  , line 6, 1-6-2001: the bottom flux =0.1000D+21 lies outside -.1000D+03 .. 0.1000D+03"},
      {"a groundwater level on 30 February", [&](const TempDir& d) { d.write("data/BOTTOM.BBC", "SWOPT1 = 1\n  1 1 -100.0\n 30 2 -120.0\n* end\n"); },
       " Fatal error in file: BOTTOM.BBC  , line 3: the date 30-2-2001 does not exist"},
      {"a start on 29 February 2001", [&](const TempDir& d) { replaceIn(d, "VADO.KEY", "SSRUN   = 1 1 2001", "SSRUN   = 29 2 2001"); },
       " Fatal error in file: VADO.KEY    , SSRUN: the date 29-2-2001 does not exist"},
      {"an end on 31 June", [&](const TempDir& d) { replaceIn(d, "VADO.KEY", "ESRUN   = 31 12 2002", "ESRUN   = 31 6 2002"); },
       " Fatal error in file: VADO.KEY    , ESRUN: the date 31-6-2002 does not exist"},
      {"an output date of 29 February 2001", [&](const TempDir& d) {
         replaceIn(d, "VADO.KEY", "SWODAT  = 0", "SWODAT  = 1\n 28 2 2001\n 29 2 2001\n* end of the dates");
       }, " Fatal error in file: VADO.KEY    , line 15: the date 29-2-2001 does not exist"},
      {"an emergence on 31 April", [&](const TempDir& d) { replaceIn(d, "data/CROPS.CAL", "1  5      1 10", "31  4      1 10"); },
       " Fatal error in file: CROPS.CAL   , line 2: the date 31-4-2001 does not exist"},
      {"a drainage level on 30 February", [&](const TempDir& d) {
         replaceIn(d, "VADO.KEY", "SWDRA   = 0", "SWDRA   = 1");
         replaceIn(d, "VADO.KEY", "   ''      'CROPS'  ''", "   ''      'CROPS'  'TUBES'");
         fs::copy_file(std::string(VADO_SOURCE_DIR) + "/tests/drainage/data/TUBES.DRB", d.path() / "data/TUBES.DRB");
         replaceIn(d, "data/TUBES.DRB", "  1  4  -130.0", " 30  2  -130.0");
       }, " Fatal error in file: TUBES.DRB   , line 14: the date 30-2-2001 does not exist"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    expectRefusal(k.damage, k.message);
  }
}

// Crack and temperature wave settings within their ranges that the model
// cannot work with are refused before the first day, naming the file and
// the key; the same settings with sound values run.
TEST(Program, CrackAndTemperatureWaveSettingsThatCannotWorkAreRefused) {
  // The loam is saturated at 0.42: its void ratio at saturation is
  // 0.42 / 0.58 = 0.7241, above MOISR1 + MOISRD = 0.6.
  const std::string cracks =
      "SWCRACK = 1\nSHRINA  = 0.4\nMOISR1  = 0.5\nMOISRD  = 0.1\nZNCRACK = -5\nGEOMF   = 3\n"
      "DIAMPOL = 20\nRAPCOEF = 0.1\nDIFDES  = 0.1\nTHETCR  = 0.3\n";
  const auto withCracks = [cracks](const std::string& key, const std::string& value) {
    return [=](const TempDir& d) {
      replaceIn(d, "data/FIELD.VAD", "SWCRACK = 0\n", cracks);
      if (!key.empty()) replaceIn(d, "data/FIELD.VAD", key + " = ", key + " = " + value + " ! ");
    };
  };
  const auto withWave = [](const std::string& ddamp) {
    return [=](const TempDir& d) {
      replaceIn(d, "VADO.KEY", "SWHEA   = 0", "SWHEA   = 1");
      d.write("data/FIELD.HEA", "SWSHF  = 1\nTAMPLI = 8.0\nTMEAN  = 10.0\nDDAMP  = " + ddamp + "\nTIMREF = 200\n");
    };
  };
  const std::string vad = " Fatal error in file: FIELD.VAD   , ";
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> damage;
    std::string message;  // the refusal's line on the console and in the log
  } cases[] = {
      {"a geometry factor below 1", withCracks("GEOMF  ", "0.5"),
       vad + "the variable GEOMF =0.5000D+00 should be at least 1 when SWCRACK = 1"},
      {"a geometry factor of 0", withCracks("GEOMF  ", "0"),
       vad + "the variable GEOMF =0.0000D+00 should be at least 1 when SWCRACK = 1"},
      {"polygons of no width", withCracks("DIAMPOL", "0"),
       vad + "the variable DIAMPOL =0.0000D+00 should be larger than 0 when SWCRACK = 1"},
      {"a void ratio above that of saturation", withCracks("MOISR1 ", "0.65"),
       vad + "the variables MOISR1 + MOISRD =0.7500D+00 exceed the void ratio at saturation THSAT / (1 - THSAT) =0.7241D+00 of layer 1"},
      {"a damping depth of 0", withWave("0"),
       " Fatal error in file: FIELD.HEA   , the variable DDAMP =0.0000D+00 should be larger than 0 when SWSHF = 1"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    expectRefusal(k.damage, k.message);
  }
  // A geometry factor of 1 (shrinkage only vertical) and polygons narrower
  // than 1 cm are sound.
  const std::function<void(const TempDir&)> sound[] = {withCracks("", ""), withCracks("GEOMF  ", "1"),
                                                       withCracks("DIAMPOL", "0.5"), withWave("50")};
  for (const auto& soundInput : sound) {
    TempDir dir;
    inputFiles(dir);
    soundInput(dir);
    std::string out;
    EXPECT_EQ(runVado(dir, out), 99) << out;
  }
}
