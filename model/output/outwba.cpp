/*
 * Writes one row of cumulative water balance terms per call and, if SWSCRE asks for it, a shorter
 * balance line or a progress line on the console. The first call of a run opens the file and
 * writes the headings. The row is built in a string kept in OUTFILES, and the console line takes
 * its date from that finished row, so the file row has to be built first.
 */
#include <string>

#include "output/outlib.h"
#include "output/writers.h"
#include "runcontrol/fortfmt.h"

namespace vado {

namespace {

constexpr const char* WBAHEAD[] = {
    "*      DATE DAY   RAIN [cm]     IRR [cm]      RUO    TRA [cm]      EVS [cm]      FLUX [cm]"
    "      DSTOR     GWL  QDIF      Date*",
    "*dd/mm/yyyy  nr    gro....net   gro...net      cm    pot....act    pot....act     lat.....bot"
    "      cm      cm    cm dd/mm/yyyy",
    "*<========><==><=====><=====><====><====><======><=====><=====><=====><=====><======><======>"
    "<======><======><====><=========>",
};
// A row is as wide as the heading's rule.
constexpr std::size_t WBAWIDTH = std::char_traits<char>::length(WBAHEAD[2]);

void screenHeading(int irun) {
  screen("");
  std::string line = " RUN ";
  putI(line, irun, 2);
  // Padding to 19 characters puts the title at the same column for every run number.
  line.resize(19, ' ');
  line += "Cumulative water balance components (cm)";
  screen(line);
  screen("");
  screen("       Date   Rain  Irrig Runoff Transp Evapor  Drain   Qbot    Gwl   Qdif");
  screen("             gross  gross        actual actual    net    net           cum");
}

}  // namespace

void OUTWBA(OUTFILES& files, const RUNSET& runset, const OUTSET& outset, const CLOCK& clock,
            const NODES& nodes, const BALTOT& bal, double VCRACK) {
  if (files.FLWBA == 0) {
    OutFile& out = openRunFile(files.UNWBA, runset.PATH, runset.SUBRUNS[clock.IRUN].OUTFIL,
                               ".WBA", outset.STATUS);
    for (const char* head : WBAHEAD) out.line(head);
    if (outset.SWSCRE == 1) screenHeading(clock.IRUN);
    files.FLWBA = 1;
  }

  // Storage gained since the start, positive when the profile has become wetter: 30.0 + 0.5 + 0.2
  // - 29.0 gives 1.7 cm.
  const double dstor = bal.VOLACT + nodes.POND + VCRACK - bal.VOLINI;
  const double qdif = bal.CQTOPH - bal.CQTOP;
  const double lateral = bal.CQDRA + bal.CQDRAR;
  std::string& row = files.row;
  row.clear();
  row.reserve(WBAWIDTH);
  putDate(row, clock.DAYNR, clock.IYEAR, clock.T);
  // One blank plus the value's width fills one column of the rule: 1 + 6 for the seven characters
  // of <=====>. Change a width here and the heading must change with it.
  const auto field = [&row](double value, int w, int d) {
    putX(row, 1);
    putF(row, value, w, d);
  };
  field(bal.CRAIN, 6, 2);
  field(bal.CNRAI, 6, 2);
  field(bal.CGIRD, 5, 1);
  field(bal.CNIRD, 5, 1);
  field(bal.CRUNO, 7, 2);
  field(bal.CPTRA, 6, 2);
  field(bal.CTRA, 6, 2);
  field(bal.CPEVA, 6, 2);
  field(bal.CEVAP, 6, 2);
  field(lateral, 7, 2);
  field(bal.CQBOT, 7, 2);
  field(dstor, 7, 2);
  field(nodes.GWL, 7, 1);
  field(qdif, 5, 2);
  putDateAgain(row, row);
  outputOn(files.UNWBA).line(row);

  if (outset.SWSCRE == 1) {
    std::string line;
    putDateAgain(line, row);
    for (double value : {bal.CRAIN, bal.CGIRD, bal.CRUNO, bal.CTRA, bal.CEVAP, lateral, bal.CQBOT}) {
      putF(line, value, 7, 2);
    }
    putF(line, nodes.GWL, 7, 1);
    putF(line, qdif, 7, 2);
    screen(line);
  } else if (outset.SWSCRE == 2) {
    std::string line = "+";
    putX(line, 12);
    putI(line, clock.IYEAR, 4);
    putX(line, 3);
    putI(line, clock.DAYNR, 3);
    putX(line, 1);
    // The cast drops the part of the day, so 12.9 is shown as 12.
    putI(line, static_cast<long long>(clock.TCUM), 5);
    screen(line);
  }
}

}  // namespace vado
