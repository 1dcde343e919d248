#include "crop/rdcrps.h"

#include <cmath>

#include "runcontrol/filenames.h"
#include "runcontrol/keyword.h"
#include "runcontrol/precision.h"
#include "runcontrol/refuse.h"
#include "runcontrol/stop.h"
#include "runcontrol/tables.h"
#include "runcontrol/units.h"

namespace vado {

int openCropFile(const std::string& CRPFIL, const std::string& PATH, int LOGF) {
  const std::string name = fullFileName(PATH, CRPFIL, ".CRP");
  const std::string found = findFile(name);
  if (found.empty()) {
    writeLine(LOGF, "VADO can not find the input file");
    writeLine(LOGF, name);
    STOP("The .CRP file was not found: VADO stopped !");
  }
  const int unit = FINDUNIT(10);
  openInput(unit, found);
  return unit;
}

int readCropTable(int unit, const std::string& filnam, int LOGF, const char* label, float lower,
                  float upper, double* values, int nmax) {
  // A table is used by whole pairs; one without a pair describes nothing.
  int n = RADOUR(unit, filnam, LOGF, label, lower, upper, values, nmax);
  n -= n % 2;
  if (n == 0) refuseInput(LOGF, filnam, std::string("the table ") + label + " holds no pair of values");
  return n;
}

// By the midpoint rule over ten slices. The slice width is kept in single
// precision; the scaled densities show it in their last digits.
void normaliseRootDensity(int LOGF, const std::string& filnam, Arr<double, MARDCTB>& RDCTB,
                          int NRDCTB) {
  const double width = sp(0.1);
  double sum = 0;
  double depth = 0.05;
  for (int k = 1; k <= 10; ++k) {
    sum += AFGEN(RDCTB.data(), NRDCTB, depth) * width;
    depth += 0.1;
  }
  // A table without roots cannot be scaled, and would take no water.
  if (sum <= 0) refuseInput(LOGF, filnam, "the root densities of RDCTB are all 0");
  const double factor = 1.0 / sum;
  for (int i = 2; i <= NRDCTB; i += 2) {
    RDCTB[i] *= factor;
    // Nor can one whose densities at the slices' midpoints are so near 0
    // that the scaled table overflows.
    if (!std::isfinite(RDCTB[i])) {
      refuseInput(LOGF, filnam, "the root densities of RDCTB are too small to scale");
    }
  }
}

void RDCRPS(const std::string& CRPFIL, const std::string& PATH, int LOGF, CROPSPAR& p) {
  const std::string filnam = shortFileName(CRPFIL, ".CRP");
  const int unit = openCropFile(CRPFIL, PATH, LOGF);
  auto real = [&](const char* label, float lower, float upper) {
    return RSDOUR(unit, filnam, LOGF, label, lower, upper);
  };
  auto integer = [&](const char* label, int lower, int upper) {
    return RSINTR(unit, filnam, LOGF, label, lower, upper);
  };
  auto table = [&](const char* label, float lower, float upper, double* values, int nmax) {
    return readCropTable(unit, filnam, LOGF, label, lower, upper, values, nmax);
  };

  p = CROPSPAR{};
  p.IDEV = integer("IDEV", 1, 2);
  if (p.IDEV == 1) {
    p.LCC = integer("LCC", 1, 366);
    JMPLBL(unit, filnam, LOGF, "KDIF");
  } else {
    JMPLBL(unit, filnam, LOGF, "TSUMEA");
    // The development rate of each phase divides by its sum.
    p.TSUMEA = real("TSUMEA", 0.0f, 10000.0f);
    refuseUnlessPositive(LOGF, filnam, "TSUMEA", p.TSUMEA, "IDEV = 2");
    p.TSUMAM = real("TSUMAM", 0.0f, 10000.0f);
    refuseUnlessPositive(LOGF, filnam, "TSUMAM", p.TSUMAM, "IDEV = 2");
    p.TBASE = real("TBASE", -10.0f, 20.0f);
  }
  p.KDIF = real("KDIF", 0.0f, 2.0f);
  p.KDIR = real("KDIR", 0.0f, 2.0f);
  p.SWGC = integer("SWGC", 1, 2);
  p.NGCTB = table("GCTB", 0.0f, p.SWGC == 1 ? 12.0f : 2.0f, p.GCTB.data(), MACRPSTB);
  p.SWCF = integer("SWCF", 1, 2);
  p.NCFTB = table("CFTB", 0.0f, p.SWCF == 1 ? 2.01f : 1000.0f, p.CFTB.data(), MACRPSTB);
  p.NRDTB = table("RDTB", 0.0f, 1000.0f, p.RDTB.data(), MACRPSTB);
  p.NKYTB = table("KYTB", 0.0f, 5.0f, p.KYTB.data(), MACRPSTB);
  readUptakeParameters(unit, filnam, LOGF, p);
  closeUnit(unit);

  normaliseRootDensity(LOGF, filnam, p.RDCTB, p.NRDCTB);
}

}  // namespace vado
