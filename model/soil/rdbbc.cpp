#include "soil/rdbbc.h"

#include <cmath>

#include "runcontrol/console.h"
#include "runcontrol/dates.h"
#include "runcontrol/filenames.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/freeformat.h"
#include "runcontrol/keyword.h"
#include "runcontrol/precision.h"
#include "runcontrol/refuse.h"
#include "runcontrol/stop.h"
#include "runcontrol/tablerow.h"
#include "runcontrol/units.h"

namespace vado {

namespace {

// Physical bounds of the dated tables. A level far outside the profile, or
// a head of many metres, keeps the solver at its smallest step all day
// (hours of run time for one season) and means a wrong unit or sign.
constexpr double GWLMIN = -1.0e4, GWLMAX = 1.0e3;  // groundwater level, cm relative to the surface
constexpr double HBOTMAX = 1.0e4;                  // pressure head of the bottom node, cm
constexpr double QBOTMAX = 100.0;                  // bottom flux, cm/d


// A key that the boundary divides by. Like the range bounds it is judged in
// single precision, where a value too small to hold is 0 (and dividing by
// it would overflow).
void positive(int logf, const std::string& filnam, const char* label, double value) {
  if (!(sp(value) > 0.0)) {
    refuseInput(logf, filnam, std::string("the variable ") + label + " =" + fmtD(value, 10, 4) +
                             " should be larger than 0");
  }
}

struct Reader {
  int unit;
  LineFile& file;
  std::string filnam;
  int logf;
  int BDAYNR, BYEAR, FMAY;

  int integer(const char* label, int lower, int upper) {
    return RSINTR(unit, filnam, logf, label, lower, upper);
  }
  double real(const char* label, float lower, float upper) {
    return RSDOUR(unit, filnam, logf, label, lower, upper);
  }
  // The switch of option n, searched from the top of the file.
  bool option(int n) {
    std::string label = "SWOPT" + std::to_string(n);
    JMPLBL(unit, filnam, logf, label);
    return integer(label.c_str(), 0, 1) == 1;
  }

  // A dated table at the current position: rows of day, month and value up to
  // the comment line after the last row, each value within lower..upper.
  // Returns the number of values held.
  int table(Arr<double, 2 * MABBCROW>& tab, const char* name, double lower, double upper) {
    const std::string what = std::string("a row of the ") + name + " table";
    int rows = 0;
    while (nextTableRow(file, rows, what)) {
      if (rows == MABBCROW) {
        refuseInput(logf, filnam, std::string("the ") + name + " table holds more than " +
                                 std::to_string(MABBCROW) + " rows");
      }
      int day = 0, month = 0;
      double value = 0;
      ListReader(file, what).read(day).read(month).read(value);
      CHECKDATE(logf, filnam, day, month);
      int year = month < FMAY ? BYEAR + 1 : BYEAR;
      const std::string line = "line " + std::to_string(file.lineNumber());
      checkDayInMonth(logf, filnam, line, day, month, year);
      if (!(value >= lower && value <= upper)) {
        refuseInput(logf, filnam, line + ", " + dateText(day, month, year) + ": the " + name + " =" +
                                      fmtD(value, 10, 4) + " lies outside " + fmtD(lower, 10, 4) + " .. " +
                                      fmtD(upper, 10, 4));
      }
      int dn = DATONR(year, month, day);
      ++rows;
      tab[2 * rows - 1] = FROMTO(BDAYNR, BYEAR, dn, year) + 1;
      tab[2 * rows] = value;
    }
    return 2 * rows;
  }
};

}  // namespace

void RDBBC(const std::string& BBCFIL, const std::string& PATH, int BDAYNR, int BYEAR, int IYEAR,
           int FMAY, int LOGF, BBCSET& bbc) {
  const std::string name = fullFileName(PATH, BBCFIL, ".BBC");
  const std::string filnam = shortFileName(BBCFIL, ".BBC");
  const std::string found = findFile(name);
  if (found.empty()) {
    writeLine(LOGF, "VADO can not find the input file");
    writeLine(LOGF, name);
    STOP("The .BBC file was not found: VADO stopped !");
  }
  const int unit = FINDUNIT(14);
  Reader in{unit, openInput(unit, found), filnam, LOGF, BDAYNR, BYEAR, FMAY};

  int swbotb = 0;
  if (in.integer("SWOPT1", 0, 1) == 1) {
    swbotb = 1;
    bbc.NGWLTAB = in.table(bbc.GWLTAB, "groundwater level", GWLMIN, GWLMAX);
  } else if (in.option(2)) {
    swbotb = 2;
    bbc.SWC2 = in.integer("SWC2", 1, 2);
    if (bbc.SWC2 == 1) {
      bbc.C2AVE = in.real("C2AVE", -10.0f, 10.0f);
      bbc.C2AMP = in.real("C2AMP", -10.0f, 10.0f);
      bbc.C2MAX = in.real("C2MAX", 1.0f, 366.0f);
      // One value a day, the maximum on day C2MAX of the current year.
      int d = FROMTO(BDAYNR, BYEAR, static_cast<int>(bbc.C2MAX), IYEAR) + 1;
      for (int x = 1; x <= MABBCROW; ++x) {
        bbc.QBOTAB[2 * x - 1] = x;
        bbc.QBOTAB[2 * x] = bbc.C2AVE + bbc.C2AMP * std::cos(0.0172 * (x - d));
      }
      bbc.NQBOTAB = 2 * MABBCROW;
    } else {
      // The table follows the C2MAX line, whose value is not used.
      JMPLBL(unit, filnam, LOGF, "C2MAX");
      in.file.next();
      bbc.NQBOTAB = in.table(bbc.QBOTAB, "bottom flux", -QBOTMAX, QBOTMAX);
    }
  } else if (in.option(3)) {
    swbotb = 3;
    bbc.SHAPE = in.real("SHAPE", 0.0f, 1.0f);
    bbc.HDRAIN = in.real("HDRAIN", -1.0e4f, 0.0f);
    bbc.RIMLAY = in.real("RIMLAY", 0.0f, 1.0e5f);
    positive(LOGF, filnam, "RIMLAY", bbc.RIMLAY);
    bbc.AQAVE = in.real("AQAVE", -1000.0f, 1000.0f);
    bbc.AQAMP = in.real("AQAMP", 0.0f, 1000.0f);
    bbc.AQTAMX = in.integer("AQTAMX", 1, 366);
    bbc.AQPER = in.real("AQPER", 0.0f, 366.0f);
    bbc.AQTMAX = FROMTO(BDAYNR, BYEAR, bbc.AQTAMX, IYEAR) + 1;
    // A negligible amplitude makes the period irrelevant: a year is taken.
    if (bbc.AQAMP > 0.1) {
      positive(LOGF, filnam, "AQPER", bbc.AQPER);
      bbc.AQOMEGA = 6.28318 / bbc.AQPER;
    } else {
      bbc.AQOMEGA = 6.28318 / 365.0;
    }
  } else if (in.option(4)) {
    swbotb = 4;
    bbc.COFQHA = in.real("COFQHA", -100.0f, 100.0f);
    bbc.COFQHB = in.real("COFQHB", -1.0f, 1.0f);
  } else if (in.option(5)) {
    swbotb = 5;
    bbc.NHBOTAB = in.table(bbc.HBOTAB, "bottom pressure head", -HBOTMAX, HBOTMAX);
  } else {
    for (int n = 6; n <= 8 && swbotb == 0; ++n) {
      if (in.option(n)) swbotb = n;
    }
  }
  closeUnit(unit);
  // A file that switches nothing on would leave the bottom without a condition.
  if (swbotb == 0) refuseInput(LOGF, filnam, "none of the switches SWOPT1 .. SWOPT8 is 1");
  bbc.SWBOTB = swbotb;
}

}  // namespace vado
