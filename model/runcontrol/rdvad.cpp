/*
 * Reads the soil profile file into PROFIL and stops the model at the first value it cannot accept.
 * Keys are taken in a fixed order, because each read expects its label on the next data line; a
 * switch decides whether its dependent keys are read or a jump moves on to a later key. Counts
 * come before the arrays they size, and checks that join several keys follow once those keys are
 * known. Table rows are read through the file object and keys through its unit, both sharing one
 * position.
 */
#include "runcontrol/rdvad.h"

#include <string>

#include "runcontrol/console.h"
#include "runcontrol/filenames.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/freeformat.h"
#include "runcontrol/keyword.h"
#include "runcontrol/linefile.h"
#include "runcontrol/precision.h"
#include "runcontrol/refuse.h"
#include "runcontrol/stop.h"
#include "runcontrol/tablerow.h"
#include "runcontrol/units.h"

namespace vado {

namespace {

constexpr int MAXROWS = 10;  // rows of the texture and the mobile-fraction table

// A combination of options that the soil module cannot handle.
[[noreturn]] void forbidden(int logf, const std::string& filnam, const char* what) {
  std::string msg = std::string(" ") + what + " is not allowed; adapt: " + filnam;
  writeLine(logf, msg);
  CONSOLE(msg);
  STOP("Check log file");
}

// Unlike forbidden, this sends its message to the log only; `detail` brings its own leading comma.
[[noreturn]] void fatal(int logf, const std::string& filnam, const std::string& detail) {
  writeLine(logf, " Fatal error in file: " + filnam + detail);
  STOP("Check log file");
}

// The initial soil state builds the layers from BOTCOM: each layer must end
// below the one above, and the last at the bottom compartment.
void checkBottomCompartments(int logf, const std::string& filnam, const PROFIL& p) {
  // With BOTCOM = 10, 10 the second layer is refused with a lower limit of 11. A single layer
  // skips the loop and meets only the test below.
  for (int i = 2; i <= p.NUMLAY; ++i) {
    if (p.BOTCOM[i] <= p.BOTCOM[i - 1]) {
      fatal(logf, filnam, ", the variable BOTCOM(" + std::to_string(i) + ") =" + fmtI(p.BOTCOM[i], 10) +
                              " while lower limit =" + fmtI(p.BOTCOM[i - 1] + 1, 10));
    }
  }
  // BOTCOM = 10, 30 passes the loop but stops here when NUMNOD is 40, as compartments 31 to 40
  // would belong to no layer.
  if (p.BOTCOM[p.NUMLAY] != p.NUMNOD) {
    fatal(logf, filnam, ", the variable BOTCOM(" + std::to_string(p.NUMLAY) + ") =" +
                            fmtI(p.BOTCOM[p.NUMLAY], 10) + " while NUMNOD =" + fmtI(p.NUMNOD, 10));
  }
}

}  // namespace

void RDVAD(const std::string& project, const std::string& path, int logf, PROFIL& p) {
  const std::string name = fullFileName(path, project, ".VAD");
  const std::string filnam = shortFileName(project, ".VAD");
  const std::string found = findFile(name);
  if (found.empty()) {
    writeLine(logf, "VADO can not find the input file");
    writeLine(logf, name);
    STOP("The .VAD file was not found: VADO stopped !");
  }
  const int unit = FINDUNIT(22);
  LineFile& file = openInput(unit, found);
  auto real = [&](const char* label, float lower, float upper) {
    return RSDOUR(unit, filnam, logf, label, lower, upper);
  };
  auto integer = [&](const char* label, int lower, int upper) {
    return RSINTR(unit, filnam, logf, label, lower, upper);
  };
  auto reals = [&](const char* label, float lower, float upper, double* values, int nmax, int nreq) {
    RFDOUR(unit, filnam, logf, label, lower, upper, values, nmax, nreq);
  };
  auto jump = [&](const char* label) { JMPLBL(unit, filnam, logf, label); };

  p.PONDMX = real("PONDMX", 0.0f, 1000.0f);
  p.SWCFBS = integer("SWCFBS", 0, 1);
  if (p.SWCFBS == 1) {
    p.CFBS = real("CFBS", 0.5f, 1.5f);
  } else {
    // The next read must find SWREDU, so a CFBS line that is still in the file has to be passed
    // over. CFBS keeps its earlier value.
    jump("SWREDU");
  }
  p.SWREDU = integer("SWREDU", 0, 2);
  if (p.SWREDU >= 1) {
    p.COFRED = real("COFRED", 0.0f, 1.0f);
    // The cumulative method divides by it.
    if (p.SWREDU == 2 && !(p.COFRED > 0.0)) {
      fatal(logf, filnam, ", the variable COFRED =" + fmtD(p.COFRED, 10, 4) + " should be larger than 0 when SWREDU = 2");
    }
    p.RSIGNI = real("RSIGNI", 0.0f, 1.0f);
  } else {
    jump("DTMIN");
  }
  p.DTMIN = real("DTMIN", 1.0e-8f, 0.1f);
  p.DTMAX = real("DTMAX", 0.01f, 0.5f);
  p.SWNUMS = integer("SWNUMS", 1, 2);
  p.THETOL = real("THETOL", 1.0e-5f, 0.01f);

  p.NUMLAY = integer("NUMLAY", 1, MAHO);
  p.NUMNOD = integer("NUMNOD", 1, MACP);
  // NUMNOD is the upper bound and NUMLAY the number of values required, so both must be read
  // before this.
  RFINTR(unit, filnam, logf, "BOTCOM", 1, p.NUMNOD, p.BOTCOM.data(), MAHO, p.NUMLAY);
  checkBottomCompartments(logf, filnam, p);
  reals("DZ", 1.0e-6f, 500.0f, p.DZ.data(), MACP, p.NUMNOD);
  RFCHAR(unit, filnam, logf, "SOLFIL", p.SOLFIL.data(), 8, MAHO, p.NUMLAY);

  // Texture rows, layer by layer from the top; a layer without a row keeps
  // what it had.
  const std::string textureRow = "a texture table row";
  for (int n = 0; nextTableRow(file, n, textureRow);) {
    // Tested before n is raised: ten rows fill entries 1 to 10, and an eleventh stops the model.
    if (n == MAXROWS) {
      writeLine(logf, " Fatal error in file: " + filnam + ", the texture table holds more than " +
                          std::to_string(MAXROWS) + " rows");
      STOP("VAD - swmobi_table too long");
    }
    ++n;
    ListReader(file, textureRow).read(p.PSand[n]).read(p.PSilt[n]).read(p.PClay[n]).read(p.OrgMat[n]);
    // The bulk density divides by the mineral part, 1 - OrgMat.
    if (!(p.OrgMat[n] < 1.0)) {
      fatal(logf, filnam, ", the variable OrgMat(" + std::to_string(n) + ") =" + fmtD(p.OrgMat[n], 10, 4) +
                              " while it must be smaller than 1");
    }
  }

  p.RDS = real("RDS", 1.0f, 1000.0f);
  p.SWHYST = integer("SWHYST", 0, 2);
  if (p.SWHYST >= 1) {
    p.TAU = real("TAU", 0.0f, 1.0f);
  } else {
    jump("SWSCAL");
  }

  p.SWSCAL = integer("SWSCAL", 0, 1);
  // Together with the two tests under SWMOBI this leaves at most one of hysteresis, scaling and
  // preferential flow switched on.
  if (p.SWSCAL == 1 && p.SWHYST >= 1) forbidden(logf, filnam, "Hysteresis in combination with scaling");
  if (p.SWSCAL == 1) {
    p.NSCALE = integer("NSCALE", 1, MAXRUN);
    // Only an existing layer can be scaled.
    p.ISCLAY = integer("ISCLAY", 1, p.NUMLAY);
    // RADOUR reads on until a comment line or a full array, so one of these must end the FSCALE
    // list, whereas RFDOUR stops once its required count is found. More factors than NSCALE are
    // accepted.
    p.NFSCALE = RADOUR(unit, filnam, logf, "FSCALE", 0.0f, 100.0f, p.FSCALE.data(), MAXRUN);
    // Every scaling run takes its own factor.
    if (p.NFSCALE < p.NSCALE) {
      fatal(logf, filnam, ", the array FSCALE holds" + fmtI(p.NFSCALE, 10) + " values while NSCALE =" +
                              fmtI(p.NSCALE, 10));
    }
  } else {
    jump("SWMOBI");
  }

  p.SWMOBI = integer("SWMOBI", 0, 1);
  if (p.SWMOBI == 1) {
    if (p.SWHYST >= 1) forbidden(logf, filnam, "Hysteresis in combination with preferential flow");
    if (p.SWSCAL == 1) forbidden(logf, filnam, "Scaling in combination with preferential flow");
    const std::string mobileRow = "a mobile-fraction table row";
    for (int n = 0; nextTableRow(file, n, mobileRow);) {
      if (n == MAXROWS) STOP("VAD - swmobi_table too long");
      ++n;
      ListReader(file, mobileRow).read(p.PF1[n]).read(p.FM1[n]).read(p.PF2[n]).read(p.FM2[n]).read(p.THETIM[n]);
      // The slope of the mobile-fraction line divides by PF2 - PF1.
      if (p.PF2[n] == p.PF1[n]) {
        fatal(logf, filnam, ", the variable PF2(" + std::to_string(n) + ") =" + fmtD(p.PF2[n], 10, 4) +
                                " while it must differ from PF1");
      }
    }
  } else {
    // Clears values left from an earlier read, so that all five arrays are zero when SWMOBI = 0.
    for (auto* a : {&p.PF1, &p.FM1, &p.PF2, &p.FM2, &p.THETIM}) a->fill(0.0);
    jump("SWCRACK");
  }

  p.SWCRACK = integer("SWCRACK", 0, 1);
  if (p.SWCRACK == 1) {
    p.SHRINA = real("SHRINA", 0.0f, 2.0f);
    p.MOISR1 = real("MOISR1", 0.0f, 5.0f);
    p.MOISRD = real("MOISRD", 0.0f, 1.0f);
    p.ZNCRACK = real("ZNCRACK", -100.0f, 0.0f);
    p.GEOMF = real("GEOMF", 0.0f, 100.0f);
    // Shrinkage in fewer than one dimension would take more height than
    // volume and make the crack volume negative.
    if (!(sp(p.GEOMF) >= 1.0)) {
      refuseInput(logf, filnam, "the variable GEOMF =" + fmtD(p.GEOMF, 10, 4) + " should be at least 1 when SWCRACK = 1");
    }
    p.DIAMPOL = real("DIAMPOL", 0.0f, 100.0f);
    // The infiltration from the cracks divides by the polygons' width.
    refuseUnlessPositive(logf, filnam, "DIAMPOL", p.DIAMPOL, "SWCRACK = 1");
    p.RAPCOEF = real("RAPCOEF", 0.0f, 10000.0f);
    p.DIFDES = real("DIFDES", 0.0f, 10000.0f);
    reals("THETCR", 0.0f, 1.0f, p.THETCR.data(), MAHO, p.NUMLAY);
  } else {
    p.SHRINA = p.MOISR1 = p.MOISRD = p.ZNCRACK = p.GEOMF = p.DIAMPOL = p.RAPCOEF = p.DIFDES = 0.0;
    jump("SWDIVD");
  }

  p.SWDIVD = integer("SWDIVD", 0, 1);
  if (p.SWDIVD == 1) {
    reals("COFANI", 0.0f, 1000.0f, p.COFANI.data(), MAHO, p.NUMLAY);
  } else {
    jump("SWINCO");
  }

  p.SWINCO = integer("SWINCO", 1, 2);
  if (p.SWINCO == 1) {
    reals("HI", -1.0e10f, 10000.0f, p.HI.data(), MACP, p.NUMNOD);
  } else {
    // The search goes past HI lines that are still in the file. With SWINCO = 1 reading ends after
    // HI, and GWLI keeps its earlier value.
    jump("GWLI");
    p.GWLI = real("GWLI", -5000.0f, 100.0f);
  }

  // Reached only when every test has passed, since each refusal stops the model.
  closeUnit(unit);
}

}  // namespace vado
