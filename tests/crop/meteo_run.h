#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "common/tempdir.h"
#include "crop/meteo.h"
#include "runcontrol/dates.h"
#include "runcontrol/stop.h"
#include "runcontrol/units.h"

// The weather module run as the main program runs it: a data folder of its
// own, the log open and registered, the state of a bare field in the full
// pass on a date of 2003.
namespace meteotest {

constexpr int LOG = 90;

// One record of a weather file.
inline std::string weather(int dd, int mm, double rad, double tmin, double tmax, double hum,
                           double wind, double rain, double etref, int yyyy = 2003) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "'Wag' %2d %2d %4d %8.1f %6.1f %6.1f %6.3f %5.2f %5.1f %5.1f\n", dd,
                mm, yyyy, rad, tmin, tmax, hum, wind, rain, etref);
  return buf;
}

// One record of a rainfall file.
inline std::string rain(int dd, int mm, int hr, int mn, double amount, int yyyy = 2003) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "'Wag' %2d %2d %4d %2d %2d %6.2f\n", dd, mm, yyyy, hr, mn, amount);
  return buf;
}

struct Outcome {
  int code;             // 0 when METEO returned
  std::string console;  // what was printed
  std::string log;      // what the log holds
};

class Field {
 public:
  Field() : state_(std::make_unique<vado::VadoState>()) {
    vado::VadoState& s = *state_;
    s.runset.PATH = dir_.folder();
    s.runset.METFIL = "WAG    ";
    s.runset.LAT = 52.0;
    s.runset.ALT = 10.0;
    s.runset.SWETR = 1;
    s.clock.IRUN = 1;
    s.clock.IPASS = 2;
    s.clock.IYEAR = 2003;
    s.clock.FLNEWYEAR = 1;
    s.clock.DT = 0.5;
    s.cropcal.CROPSTAT = 1;
    s.outset.LOGF = LOG;
    vado::openOutput(LOG, dir_.file("VADO207d.LOG"), "UNKNOWN");
    vado::registerLog(LOG);
  }
  ~Field() {
    vado::registerLog(-1);
    vado::closeAll();
  }

  const TempDir& dir() const { return dir_; }
  vado::VadoState& s() { return *state_; }
  vado::MeteoState& m() { return meteo_; }

  // Puts a crop of calendar type `croptype` on the field.
  void crop(int croptype) {
    s().cropcal.CROPSTAT = 2;
    s().cropcal.ICROP = 1;
    s().cropcal.CROPTYPE[1][1] = croptype;
  }

  // METEO on day `dd`/`mm` of the clock's year, with T at the start of that
  // day counted from 1 January. A call that returns has closed every file
  // but the log.
  Outcome day(int dd, int mm) {
    vado::VadoState& st = s();
    st.clock.DAYNR = vado::DATONR(st.clock.IYEAR, mm, dd);
    st.clock.T = st.clock.DAYNR - 1;
    testing::internal::CaptureStdout();
    int code = vado::runProtected([&] {
      vado::METEO(st, meteo_);
      for (int u = 0; u < vado::MAXUNIT; ++u) {
        if (u != LOG) {
          EXPECT_FALSE(vado::isOpen(u)) << "unit " << u << " left open";
        }
      }
    });
    std::string console = testing::internal::GetCapturedStdout();
    if (vado::isOpen(LOG)) vado::outputOn(LOG).flush();
    return {code, console, dir_.read("VADO207d.LOG")};
  }

 private:
  TempDir dir_;
  std::unique_ptr<vado::VadoState> state_;
  vado::MeteoState meteo_;
};

}  // namespace meteotest
