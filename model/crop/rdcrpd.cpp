/*
 * Loads the detailed crop's parameters from its file into one CROPDPAR and refuses input the model
 * could not compute with. RDCRPD asks for the keys in a fixed order through three small readers
 * that share the open unit, the file name and the log. Range limits judge each value alone; tests
 * that link two values follow once both have been read. The root densities are normalised last,
 * after the file is closed.
 */
#include "crop/rdcrpd.h"

#include "runcontrol/filenames.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/keyword.h"
#include "runcontrol/refuse.h"
#include "runcontrol/tables.h"
#include "runcontrol/units.h"

namespace vado {

// t.n counts numbers, not pairs: a table of three pairs passes 6.
double AFGEN(const CropTable& t, double x) { return AFGEN(t.v.data(), t.n, x); }

// Looks for the first positive share and tests CV only then, so an organ that never gets
// assimilates may keep a CV of 0.
void refuseUnfedConversion(int LOGF, const std::string& filnam, const char* cvLabel, double CV,
                           const char* ftbLabel, const CropTable& FTB) {
  // Places count from 1 and pairs lie flat, so the even places hold the shares: in 0, 0.5, 2, 0
  // the 0.5 at place 2 triggers the test.
  for (int i = 2; i <= FTB.n; i += 2) {
    if (FTB.v[i] > 0) {
      refuseUnlessPositive(LOGF, filnam, cvLabel, CV, std::string(ftbLabel) + " gives the organ a share");
      return;
    }
  }
}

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

  // Values that are not read below, such as DLO and DLC under IDSL 0, are then 0 and not left from
  // an earlier crop.
  p = CROPDPAR{};
  p.SWCF = integer("SWCF", 1, 2);
  // SWCF must be known first: it decides whether the limit suits a factor or a height in cm.
  table("CFTB", 0.0f, p.SWCF == 1 ? 2.01f : 1000.0f, p.CFTB);
  p.IDSL = integer("IDSL", 0, 2);
  if (p.IDSL >= 1) {
    p.DLO = real("DLO", 0.0f, 24.0f);
    p.DLC = real("DLC", 0.0f, 24.0f);
    // The day-length factor rises from DLC to DLO.
    if (p.DLO == p.DLC) {
      refuseInput(LOGF, filnam, "the variables DLO and DLC are both =" + fmtD(p.DLO, 10, 4) +
                                    ": the day-length factor divides by DLO - DLC");
    }
  }
  // The development rate divides by the temperature sum of its phase, also
  // when the day length slows it down (IDSL 1 and 2 alike).
  JMPLBL(unit, filnam, LOGF, "TSUMEA");
  p.TSUMEA = real("TSUMEA", 0.0f, 10000.0f);
  refuseUnlessPositive(LOGF, filnam, "TSUMEA", p.TSUMEA);
  p.TSUMAM = real("TSUMAM", 0.0f, 10000.0f);
  JMPLBL(unit, filnam, LOGF, "DTSMTB");
  table("DTSMTB", 0.0f, 100.0f, p.DTSMTB);
  // TSUMAM is tested only after this read, since DVSEND decides whether 0 is acceptable.
  p.DVSEND = real("DVSEND", 0.0f, 3.0f);
  // The phase after anthesis is reached only by a crop harvested after it.
  if (p.DVSEND > 1) refuseUnlessPositive(LOGF, filnam, "TSUMAM", p.TSUMAM, "DVSEND is above 1");
  p.TDWI = real("TDWI", 0.0f, 10000.0f);
  p.LAIEM = real("LAIEM", 0.0f, 10.0f);
  p.RGRLAI = real("RGRLAI", 0.0f, 1.0f);
  table("SLATB", 0.0f, 2.0f, p.SLATB);
  p.SPA = real("SPA", 0.0f, 1.0f);
  p.SSA = real("SSA", 0.0f, 1.0f);
  p.SPAN = real("SPAN", 0.0f, 366.0f);
  p.TBASE = real("TBASE", -10.0f, 30.0f);
  p.KDIF = real("KDIF", 0.0f, 2.0f);
  // A canopy that takes no diffuse light would assimilate as if every leaf
  // were sunlit, and its critical leaf area divides by KDIF.
  refuseUnlessPositive(LOGF, filnam, "KDIF", p.KDIF);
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
  // Q10 = 0 would respire every assimilate below 25 C.
  refuseUnlessPositive(LOGF, filnam, "Q10", p.Q10);
  p.RML = real("RML", 0.0f, 1.0f);
  p.RMO = real("RMO", 0.0f, 1.0f);
  p.RMR = real("RMR", 0.0f, 1.0f);
  p.RMS = real("RMS", 0.0f, 1.0f);
  table("RFSETB", 0.0f, 3.0f, p.RFSETB);
  table("FRTB", 0.0f, 3.0f, p.FRTB);
  table("FLTB", 0.0f, 3.0f, p.FLTB);
  table("FSTB", 0.0f, 3.0f, p.FSTB);
  table("FOTB", 0.0f, 3.0f, p.FOTB);
  // These tests wait until here because the efficiencies are read before the partitioning tables.
  refuseUnfedConversion(LOGF, filnam, "CVR", p.CVR, "FRTB", p.FRTB);
  refuseUnfedConversion(LOGF, filnam, "CVL", p.CVL, "FLTB", p.FLTB);
  refuseUnfedConversion(LOGF, filnam, "CVS", p.CVS, "FSTB", p.FSTB);
  refuseUnfedConversion(LOGF, filnam, "CVO", p.CVO, "FOTB", p.FOTB);
  p.PERDL = real("PERDL", 0.0f, 3.0f);
  table("RDRRTB", 0.0f, 3.0f, p.RDRRTB);
  table("RDRSTB", 0.0f, 3.0f, p.RDRSTB);
  readUptakeParameters(unit, filnam, LOGF, p);
  p.RDI = real("RDI", 0.0f, 1000.0f);
  p.RRI = real("RRI", 0.0f, 100.0f);
  p.RDC = real("RDC", 0.0f, 1000.0f);
  closeUnit(unit);

  // Works on the RDCTB and NRDCTB that readUptakeParameters filled, so it must come after that
  // call.
  normaliseRootDensity(LOGF, filnam, p.RDCTB, p.NRDCTB);
}

}  // namespace vado
