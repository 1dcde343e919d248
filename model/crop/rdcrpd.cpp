#include "crop/rdcrpd.h"

#include "runcontrol/filenames.h"
#include "runcontrol/keyword.h"
#include "runcontrol/tables.h"
#include "runcontrol/units.h"

namespace vado {

double AFGEN(const CropTable& t, double x) { return AFGEN(t.v.data(), t.n, x); }

void RDCRPD(const std::string& CRPFIL, const std::string& PATH, int LOGF, CROPDPAR& p) {
  const std::string filnam = shortFileName(CRPFIL, ".CRP");
  const int unit = openCropFile(CRPFIL, PATH, LOGF);
  auto real = [&](const char* label, float lower, float upper) {
    return RSDOUR(unit, filnam, LOGF, label, lower, upper);
  };
  auto integer = [&](const char* label, int lower, int upper) {
    return RSINTR(unit, filnam, LOGF, label, lower, upper);
  };
  auto table = [&](const char* label, float lower, float upper, CropTable& t) {
    t.n = readCropTable(unit, filnam, LOGF, label, lower, upper, t.v.data(), MACRPDTB);
  };

  p = CROPDPAR{};
  p.SWCF = integer("SWCF", 1, 2);
  table("CFTB", 0.0f, p.SWCF == 1 ? 2.01f : 1000.0f, p.CFTB);
  p.IDSL = integer("IDSL", 0, 2);
  if (p.IDSL >= 1) {
    p.DLO = real("DLO", 0.0f, 24.0f);
    p.DLC = real("DLC", 0.0f, 24.0f);
  }
  // Both labels stand in every file, whichever keys the switch reads.
  JMPLBL(unit, filnam, LOGF, "TSUMEA");
  if (p.IDSL != 1) {
    p.TSUMEA = real("TSUMEA", 0.0f, 10000.0f);
    p.TSUMAM = real("TSUMAM", 0.0f, 10000.0f);
  }
  JMPLBL(unit, filnam, LOGF, "DTSMTB");
  table("DTSMTB", 0.0f, 100.0f, p.DTSMTB);
  p.DVSEND = real("DVSEND", 0.0f, 3.0f);
  p.TDWI = real("TDWI", 0.0f, 10000.0f);
  p.LAIEM = real("LAIEM", 0.0f, 10.0f);
  p.RGRLAI = real("RGRLAI", 0.0f, 1.0f);
  table("SLATB", 0.0f, 2.0f, p.SLATB);
  p.SPA = real("SPA", 0.0f, 1.0f);
  p.SSA = real("SSA", 0.0f, 1.0f);
  p.SPAN = real("SPAN", 0.0f, 366.0f);
  p.TBASE = real("TBASE", -10.0f, 30.0f);
  p.KDIF = real("KDIF", 0.0f, 2.0f);
  p.KDIR = real("KDIR", 0.0f, 2.0f);
  p.EFF = real("EFF", 0.0f, 10.0f);
  table("AMAXTB", 0.0f, 100.0f, p.AMAXTB);
  table("TMPFTB", -10.0f, 50.0f, p.TMPFTB);
  table("TMNFTB", -10.0f, 50.0f, p.TMNFTB);
  p.CVL = real("CVL", 0.0f, 1.0f);
  p.CVO = real("CVO", 0.0f, 1.0f);
  p.CVR = real("CVR", 0.0f, 1.0f);
  p.CVS = real("CVS", 0.0f, 1.0f);
  p.Q10 = real("Q10", 0.0f, 5.0f);
  p.RML = real("RML", 0.0f, 1.0f);
  p.RMO = real("RMO", 0.0f, 1.0f);
  p.RMR = real("RMR", 0.0f, 1.0f);
  p.RMS = real("RMS", 0.0f, 1.0f);
  table("RFSETB", 0.0f, 3.0f, p.RFSETB);
  table("FRTB", 0.0f, 3.0f, p.FRTB);
  table("FLTB", 0.0f, 3.0f, p.FLTB);
  table("FSTB", 0.0f, 3.0f, p.FSTB);
  table("FOTB", 0.0f, 3.0f, p.FOTB);
  p.PERDL = real("PERDL", 0.0f, 3.0f);
  table("RDRRTB", 0.0f, 3.0f, p.RDRRTB);
  table("RDRSTB", 0.0f, 3.0f, p.RDRSTB);
  readUptakeParameters(unit, filnam, LOGF, p);
  p.RDI = real("RDI", 0.0f, 1000.0f);
  p.RRI = real("RRI", 0.0f, 100.0f);
  p.RDC = real("RDC", 0.0f, 1000.0f);
  closeUnit(unit);

  normaliseRootDensity(LOGF, filnam, p.RDCTB, p.NRDCTB);

  // The development rate divides by the temperature sum of its phase; the
  // phase after anthesis is reached only when the crop matures after it.
  // Without the sum (0, or not read with IDSL = 1) the crop has no rate.
  if (p.TSUMEA <= 0) {
    refuseCropFile(LOGF, " Fatal error in file: " + filnam +
                             " ,the development before anthesis needs TSUMEA above 0 (read with IDSL = 0 or 2)");
  }
  if (p.DVSEND > 1 && p.TSUMAM <= 0) {
    refuseCropFile(LOGF, " Fatal error in file: " + filnam +
                             " ,the development after anthesis needs TSUMAM above 0 (read with IDSL = 0 or 2)");
  }
}

}  // namespace vado
