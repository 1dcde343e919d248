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
