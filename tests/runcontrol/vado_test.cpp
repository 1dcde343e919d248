#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/tempdir.h"
#include "runcontrol/modules.h"
#include "runcontrol/vado.h"

using namespace vado;

namespace {

// Modules that note every call as "r<run>p<pass>d<day> <module><task>" and
// may act through hooks as the real modules would.
class Recorder : public Modules {
 public:
  std::vector<std::string> calls;
  std::function<void(const std::string&, int, VadoState&)> hook = [](const std::string&, int, VadoState&) {};

  void SOIL(int task, VadoState& s) override { note("SOIL", task, s); }
  void IRRIG(int task, VadoState& s) override { note("IRRIG", task, s); }
  void METEO(VadoState& s) override { note("METEO", 0, s); }
  void CROPS(int task, VadoState& s) override { note("CROPS", task, s); }
  void CROPD(int task, VadoState& s) override { note("CROPD", task, s); }
  void GRASS(int task, VadoState& s) override { note("GRASS", task, s); }
  void NOCROP(VadoState& s) override {
    note("NOCROP", 0, s);
    s.cropsoil.RDNEG = 0;
    s.cropcal.FLCROPINIT = 0;
  }

 private:
  void note(const std::string& name, int task, VadoState& s) {
    const CLOCK& c = s.clock;
    calls.push_back("r" + std::to_string(c.IRUN) + "p" + std::to_string(c.IPASS) + "d" +
                    std::to_string(c.DAYNR) + " " + name + (task > 0 ? std::to_string(task) : ""));
    hook(name, task, s);
  }
};

// 1 to 3 January 2001, FMAY 1, runs that do not follow each other, two soil
// steps a day; with a `type` other than 0 a calendar in `dir` names one crop
// of that type, emerging on 2 January.
std::unique_ptr<VadoState> shortRuns(const TempDir& dir, int nrun, int type) {
  auto s = std::make_unique<VadoState>();
  RUNSET& r = s->runset;
  r.PATH = dir.folder();
  r.FMAY = 1;
  r.SSDNR = 1, r.SSYEAR = 2001;
  r.ESDNR = 3, r.ESYEAR = 2001;
  r.NRUN = nrun;
  r.FLRDCAL = 1;
  s->profil.SWNUMS = 1;
  s->profil.DTMIN = s->profil.DTMAX = 0.5;
  if (type != 0) {
    dir.write("CROP.CAL", "'MAIZE' " + std::to_string(type) + " '' 2 1 3 1 1 1\n");
    for (int run = 1; run <= nrun; ++run) r.SUBRUNS[run].CALFIL = "CROP    ";
  }
  return s;
}

}  // namespace

TEST(MainLoop, DailyOrderOfBothPassesOfEveryRun) {
  // The crop model reports its end on 3 January with `code`: only a forced
  // end (2) or dead leaves (3) close its irrigation scheduling.
  for (int code : {1, 2, 3}) {
    SCOPED_TRACE(code);
    TempDir dir;
    auto s = shortRuns(dir, 2, 2);
    Recorder m;
    m.hook = [code](const std::string& name, int task, VadoState& st) {
      if (name == "IRRIG" && task == TASKINIT) st.irrday.FLFIXIRG = 1;
      if (name == "CROPD" && task == TASKRATE && st.clock.DAYNR == 3) st.cropcal.CROPEND = code;
    };
    SIMULATE(m, *s);

    std::vector<std::string> expected;
    for (const std::string r : {"r1", "r2"}) {
      auto add = [&](const std::string& when, std::vector<std::string> names) {
        for (const std::string& n : names) expected.push_back(r + when + " " + n);
      };
      add("p1d1", {"NOCROP", "METEO"});
      add("p1d2", {"CROPD1", "METEO", "CROPD2"});
      add("p1d3", {"METEO", "CROPD2"});
      add("p2d1", {"SOIL1", "IRRIG1", "NOCROP", "IRRIG3", "METEO", "SOIL2", "SOIL2", "SOIL3"});
      add("p2d2", {"CROPD1", "IRRIG2", "IRRIG3", "METEO", "SOIL2", "SOIL2", "CROPD2", "SOIL3",
                   "CROPD3"});
      add("p2d3", {"IRRIG3", "METEO", "SOIL2", "SOIL2", "CROPD2"});
      if (code >= 2) add("p2d3", {"IRRIG4"});
      add("p2d3", {"SOIL3", "CROPD3"});
      add("p2d4", {"SOIL4"});
    }
    EXPECT_EQ(m.calls, expected);
  }
}

TEST(MainLoop, CropTypesSelectTheirModel) {
  struct Case {
    int type;
    const char* model;  // "" : none
  } cases[] = {{1, "CROPS"}, {2, "CROPD"}, {3, "GRASS"}, {7, ""}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.type);
    TempDir dir;
    auto s = shortRuns(dir, 1, k.type);
    s->cropsoil.RD = 30;
    Recorder m;
    std::vector<double> rdneg;
    m.hook = [&](const std::string& name, int, VadoState& st) {
      if (name == "METEO") rdneg.push_back(st.cropsoil.RDNEG);
    };
    SIMULATE(m, *s);
    int cropCalls = 0, bare = 0;
    for (const std::string& c : m.calls) {
      const std::string module = c.substr(c.find(' ') + 1, 5);
      if (module == "CROPS" || module == "CROPD" || module == "GRASS") {
        ++cropCalls;
        EXPECT_EQ(module, k.model);
      }
      if (module == "NOCRO") ++bare;
    }
    // Tasks 1 and 2 in both passes and task 3 on both crop days of the full
    // pass; NOCROP only on the bare first day.
    EXPECT_EQ(cropCalls, *k.model != '\0' ? 2 * 3 + 2 : 0);
    EXPECT_EQ(bare, 2);
    // RDNEG follows RD after a crop start even without a model.
    EXPECT_EQ(rdneg, (std::vector<double>{0, -30, -30, 0, -30, -30}));
  }
}

TEST(MainLoop, ValuesTheMainProgramSetsBetweenCalls) {
  TempDir dir;
  auto s = shortRuns(dir, 1, 1);
  s->irrday.GIRD = 9, s->irrday.ISUAS = 1, s->irrday.CIRR = 3;
  Recorder m;
  std::vector<std::string> seen;
  m.hook = [&](const std::string& name, int task, VadoState& st) {
    const int pass = st.clock.IPASS;
    if (name == "IRRIG" && task == TASKINIT) st.irrday.FLFIXIRG = 1;
    if (name == "IRRIG" && task == TASKDAY) st.irrday.GIRD = 1.5, st.irrday.ISUAS = 1;
    if (name == "METEO") {
      st.metday.PTRA = 0.4;
      seen.push_back("p" + std::to_string(pass) + " GIRD " + std::to_string(st.irrday.GIRD) +
                     " ISUAS " + std::to_string(st.irrday.ISUAS) + " CIRR " +
                     std::to_string(st.irrday.CIRR) + " T " + std::to_string(st.clock.T) +
                     " DT " + std::to_string(st.clock.DT));
    }
    if (name == "SOIL" && task == TASKRATE) st.cropsoil.TRA = 0.25;
    if (name == "CROPS" && task == TASKINIT) st.cropsoil.RD = 10;
    if (name == "CROPS" && task == TASKRATE) {
      seen.push_back("p" + std::to_string(pass) + " TRA " + std::to_string(st.cropsoil.TRA));
      st.cropsoil.RD += 5;
    }
    if (name == "SOIL" && task == TASKDAY) {
      seen.push_back("p" + std::to_string(pass) + " RDNEG " + std::to_string(st.cropsoil.RDNEG));
    }
  };
  SIMULATE(m, *s);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      // Potential pass: no irrigation, one step of a whole day,
                      // transpiration as the potential.
                      "p1 GIRD 0.000000 ISUAS 0 CIRR 3.000000 T 0.000000 DT 1.000000",
                      "p1 GIRD 0.000000 ISUAS 0 CIRR 3.000000 T 1.000000 DT 1.000000",
                      "p1 TRA 0.400000",
                      "p1 GIRD 0.000000 ISUAS 0 CIRR 3.000000 T 2.000000 DT 1.000000",
                      "p1 TRA 0.400000",
                      "p2 GIRD 1.500000 ISUAS 1 CIRR 3.000000 T 0.000000 DT 0.500000",
                      "p2 RDNEG 0.000000",
                      "p2 GIRD 1.500000 ISUAS 1 CIRR 3.000000 T 1.000000 DT 0.500000",
                      "p2 TRA 0.250000",
                      "p2 RDNEG -15.000000",
                      "p2 GIRD 1.500000 ISUAS 1 CIRR 3.000000 T 2.000000 DT 0.500000",
                      "p2 TRA 0.250000",
                      "p2 RDNEG -20.000000",
                  }));
}

// A crop on the field from the first to the last day of the run: the
// transpiration that each crop day gets is that day's alone, in each pass.
// The soil adds each step's uptake (0.1 cm) and, at its end of the day,
// clears the sum; the potential pass's last potential transpiration does not
// reach the full pass's first day.
TEST(MainLoop, EachDayTranspiresOnlyItsOwnUptake) {
  TempDir dir;
  auto s = shortRuns(dir, 1, 0);
  dir.write("CROP.CAL", "'GRASS' 3 '' 1 1 3 1 1 1\n");
  s->runset.SUBRUNS[1].CALFIL = "CROP    ";
  Recorder m;
  std::vector<std::string> seen;
  m.hook = [&](const std::string& name, int task, VadoState& st) {
    if (name == "METEO") st.metday.PTRA = 0.4 + 0.1 * st.clock.DAYNR;
    if (name == "SOIL" && task == TASKRATE) st.cropsoil.TRA += 0.1;
    if (name == "SOIL" && task == TASKDAY) st.cropsoil.TRA = 0;
    if (name == "GRASS" && task == TASKRATE) {
      seen.push_back("p" + std::to_string(st.clock.IPASS) + "d" + std::to_string(st.clock.DAYNR) + " TRA " +
                     std::to_string(st.cropsoil.TRA));
    }
  };
  SIMULATE(m, *s);
  EXPECT_EQ(seen, (std::vector<std::string>{"p1d1 TRA 0.500000", "p1d2 TRA 0.600000", "p1d3 TRA 0.700000",
                                            "p2d1 TRA 0.200000", "p2d2 TRA 0.200000", "p2d3 TRA 0.200000"}));
}

TEST(MainLoop, ScalingGivesNscaleRunsWithNumberedOutput) {
  TempDir dir;
  auto s = shortRuns(dir, 1, 0);
  s->profil.SWSCAL = 1;
  s->profil.NSCALE = 3;
  s->runset.SUBRUNS[1].OUTFIL = "RES     ";
  Recorder m;
  std::vector<std::string> outfil;
  m.hook = [&](const std::string& name, int task, VadoState& st) {
    if (name == "SOIL" && task == TASKINIT) outfil.push_back(st.runset.SUBRUNS[st.clock.IRUN].OUTFIL);
  };
  SIMULATE(m, *s);
  EXPECT_EQ(s->runset.NRUN, 3);
  EXPECT_EQ(outfil, (std::vector<std::string>{"   RES1 ", "   RES2 ", "   RES3 "}));
}
