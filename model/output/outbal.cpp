#include <string>

#include "output/outlib.h"
#include "output/writers.h"
#include "runcontrol/dates.h"
#include "runcontrol/filenames.h"
#include "runcontrol/fortfmt.h"

namespace vado {

namespace {

// Moves to column `col` (1-based) of the line being built, as a tab edit does.
void tab(std::string& line, int col) { line.resize(static_cast<std::size_t>(col - 1), ' '); }

void putDayMonthYear(std::string& line, int daynr, int year) {
  int month = 0, day = 0;
  NRTODA(year, daynr, month, day);
  putI(line, day, 2);
  line += '/';
  putI(line, month, 2, 2);
  line += '/';
  putI(line, year, 4);
}

// The head and the rules of a balance table: "In" over columns 1-25, "Out"
// over columns 30-57.
const std::string INOUT = "In" + std::string(27, ' ') + "Out";
const std::string RULE = std::string(25, '=') + std::string(4, ' ') + std::string(28, '=');

// Where a balance table puts its colons and how it writes its values.
struct Layout {
  int inColon, outColon, width, decimals;
  bool exponent;
};

// One row of a balance table: an in-term (label, ":" and the value ending in
// column 25) and an out-term (label from column 30, ":" and the value ending
// in column 57); a null label leaves its half blank.
std::string balanceRow(const Layout& l, const char* inLabel, double in, const char* outLabel,
                       double out) {
  std::string line;
  const auto value = [&](double v) {
    if (l.exponent) {
      putE(line, v, l.width, l.decimals);
    } else {
      putF(line, v, l.width, l.decimals);
    }
  };
  if (inLabel != nullptr) {
    line = inLabel;
    tab(line, l.inColon);
    line += ':';
    value(in);
  }
  if (outLabel != nullptr) {
    tab(line, 30);
    line += outLabel;
    tab(line, l.outColon);
    line += ':';
    value(out);
  }
  return line;
}

}  // namespace

void OUTBAL(const RUNSET& runset, const CLOCK& clock, const PROFIL& profil, const NODES& nodes,
            const BALTOT& bal, int NRLEVS, double VCRACK) {
  const int unit = FINDUNIT(10);
  OutFile& out = openOutput(unit, fullFileName(runset.PATH, runset.SUBRUNS[clock.IRUN].OUTFIL, ".BAL"),
                            "UNKNOWN");

  // The period runs from the run's base date, or from the simulation start
  // when that is later, to the day before the clock date: the clock has
  // already moved on to the day after the run.
  int startDay = clock.BDAYNR, startYear = clock.BYEAR;
  if (runset.SSYEAR > startYear || (runset.SSYEAR == startYear && runset.SSDNR > startDay)) {
    startDay = runset.SSDNR;
    startYear = runset.SSYEAR;
  }
  int endDay = clock.DAYNR - 1, endYear = clock.IYEAR;
  if (clock.DAYNR == 1) {
    endYear = clock.IYEAR - 1;
    endDay = isLeap(endYear) ? 366 : 365;
  }
  std::string line = "Period";
  tab(line, 20);
  line += ": ";
  putDayMonthYear(line, startDay, startYear);
  line += " until  ";
  putDayMonthYear(line, endDay, endYear);
  out.line(line);

  const int n = profil.NUMNOD;
  line = "Depth soil profile :";
  putF(line, -nodes.Z[n] + 0.5 * profil.DZ[n], 8, 2);
  line += " cm";
  out.line(line);

  const bool solutes = runset.SWSOLU == 1;
  const double waterFinal = bal.VOLACT + nodes.POND + VCRACK;
  const double soluteFinal = bal.SAMPRO + bal.SAMCRA;
  out.line("");
  line.clear();
  tab(line, 13);
  line += "Water storage";
  if (solutes) {
    tab(line, 36);
    line += "Solute storage";
  }
  out.line(line);
  const auto storage = [&](const char* label, double water, double solute) {
    std::string row = label;
    tab(row, 9);
    row += ':';
    tab(row, 15);
    putF(row, water, 8, 2);
    row += " cm";
    if (solutes) {
      tab(row, 31);
      putE(row, solute, 12, 4);
      row += " mg/cm2";
    }
    out.line(row);
  };
  storage("Final", waterFinal, soluteFinal);
  storage("Initial", bal.VOLINI, bal.SAMINI);
  line.clear();
  tab(line, 13);
  line.append(13, '=');
  if (solutes) {
    tab(line, 33);
    line.append(17, '=');
  }
  out.line(line);
  storage("Change", waterFinal - bal.VOLINI, soluteFinal - bal.SAMINI);

  const Layout water{16, 48, 9, 2, false};
  const double interception = (bal.CRAIN - bal.CNRAI) + (bal.CGIRD - bal.CNIRD);
  out.line("");
  out.line("");
  out.line("Water balance components (cm)");
  out.line("");
  out.line(INOUT);
  out.line(RULE);
  out.line(balanceRow(water, "Rain", bal.CRAIN, "Interception", interception));
  out.line(balanceRow(water, "Irrigation", bal.CGIRD, "Runoff", bal.CRUNO));
  out.line(balanceRow(water, "Bottom flux", bal.CQBOT, "Transpiration", bal.CTRA));
  out.line(balanceRow(water, nullptr, 0, "Soil evaporation", bal.CEVAP));
  out.line(balanceRow(water, nullptr, 0, "Crack flux", bal.CQDRAR));
  if (runset.SWDRA != 0) {
    for (int level = 1; level <= NRLEVS; ++level) {
      std::string label = "Drainage level";
      putI(label, level, 2);
      out.line(balanceRow(water, nullptr, 0, label.c_str(), bal.CQD[level]));
    }
  }
  out.line(RULE);
  out.line(balanceRow(water, "Sum", bal.CRAIN + bal.CGIRD + bal.CQBOT, "Sum",
                      interception + bal.CRUNO + bal.CTRA + bal.CEVAP + bal.CQDRAR + bal.CQDRA));

  if (solutes) {
    const Layout solute{13, 45, 12, 4, true};
    out.line("");
    out.line("");
    out.line("Solute balance components (mg/cm2)");
    out.line("");
    out.line(INOUT);
    out.line(RULE);
    out.line(balanceRow(solute, "Rain", bal.SQPREC, "Decomposition", bal.DECTOT));
    out.line(balanceRow(solute, "Irrigation", bal.SQIRR, "Root uptake", bal.ROTTOT));
    out.line(balanceRow(solute, "Bottom flux", bal.SQBOT, "Cracks", bal.SQRAP));
    out.line(balanceRow(solute, nullptr, 0, "Drainage", bal.SQDRA));
    out.line(RULE);
    out.line(balanceRow(solute, "Sum", bal.SQPREC + bal.SQIRR + bal.SQBOT, "Sum",
                        bal.DECTOT + bal.ROTTOT + bal.SQRAP + bal.SQDRA));
  }
  closeUnit(unit);
}

}  // namespace vado
