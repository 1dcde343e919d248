/*
 * Loads the grass crop file into one parameter set, reading keys strictly in the order of the
 * calls, so moving a call changes the file layout accepted. Tables and the uptake block go through
 * readers shared with the other crop kinds. Checks spanning several keys wait until all of them
 * are read, and root densities are scaled last.
 */
#include "crop/rdgrass.h"

#include "runcontrol/filenames.h"
#include "runcontrol/keyword.h"
#include "runcontrol/refuse.h"
#include "runcontrol/units.h"

namespace vado {

void RDGRASS(const std::string& CRPFIL, const std::string& PATH, int LOGF, GRASSPAR& p) {
  const std::string filnam = shortFileName(CRPFIL, ".CRP");
  const int unit = openCropFile(CRPFIL, PATH, LOGF);
  auto real = [&](const char* label, float lower, float upper) {
    return RSDOUR(unit, filnam, LOGF, label, lower, upper);
  };
  // One pair of bounds covers arguments and values alike: the 366 that admits a crop day also
  // admits 366 as a fraction. The stored count is of numbers, so three pairs give 6.
  auto table = [&](const char* label, float lower, float upper, CropTable& t) {
    t.n = readCropTable(unit, filnam, LOGF, label, lower, upper, t.v.data(), MACRPDTB);
  };

  p = GRASSPAR{};
  p.TDWI = real("TDWI", 0.0f, 10000.0f);
  p.LAIEM = real("LAIEM", 0.0f, 10.0f);
  p.RGRLAI = real("RGRLAI", 0.0f, 1.0f);
  table("SLATB", 0.0f, 366.0f, p.SLATB);
  p.SSA = real("SSA", 0.0f, 1.0f);
  p.SPAN = real("SPAN", 0.0f, 366.0f);
  p.TBASE = real("TBASE", -10.0f, 30.0f);
  p.KDIF = real("KDIF", 0.0f, 2.0f);
  // A sward that takes no diffuse light would assimilate as if every leaf
  // were sunlit, and its critical leaf area divides by KDIF.
  refuseUnlessPositive(LOGF, filnam, "KDIF", p.KDIF);
  p.KDIR = real("KDIR", 0.0f, 2.0f);
  p.EFF = real("EFF", 0.0f, 10.0f);
  table("AMAXTB", 0.0f, 366.0f, p.AMAXTB);
  table("TMPFTB", -10.0f, 50.0f, p.TMPFTB);
  table("TMNFTB", -10.0f, 50.0f, p.TMNFTB);
  p.CVL = real("CVL", 0.0f, 1.0f);
  p.CVR = real("CVR", 0.0f, 1.0f);
  p.CVS = real("CVS", 0.0f, 1.0f);
  p.Q10 = real("Q10", 0.0f, 5.0f);
  // Q10 = 0 would respire every assimilate below 25 C.
  refuseUnlessPositive(LOGF, filnam, "Q10", p.Q10);
  p.RML = real("RML", 0.0f, 1.0f);
  p.RMR = real("RMR", 0.0f, 1.0f);
  p.RMS = real("RMS", 0.0f, 1.0f);
  table("RFSETB", 0.0f, 366.0f, p.RFSETB);
  table("FRTB", 0.0f, 366.0f, p.FRTB);
  table("FLTB", 0.0f, 366.0f, p.FLTB);
  table("FSTB", 0.0f, 366.0f, p.FSTB);
  // Each efficiency is judged with its partition table, hence only after FRTB, FLTB and FSTB are
  // in.
  refuseUnfedConversion(LOGF, filnam, "CVR", p.CVR, "FRTB", p.FRTB);
  refuseUnfedConversion(LOGF, filnam, "CVL", p.CVL, "FLTB", p.FLTB);
  refuseUnfedConversion(LOGF, filnam, "CVS", p.CVS, "FSTB", p.FSTB);
  p.PERDL = real("PERDL", 0.0f, 3.0f);
  table("RDRRTB", 0.0f, 366.0f, p.RDRRTB);
  table("RDRSTB", 0.0f, 366.0f, p.RDRSTB);
  readUptakeParameters(unit, filnam, LOGF, p);
  p.RDI = real("RDI", 0.0f, 1000.0f);
  p.RRI = real("RRI", 0.0f, 100.0f);
  p.RDC = real("RDC", 0.0f, 1000.0f);
  closeUnit(unit);

  // Needs the NRDCTB set by readUptakeParameters. A uniform density of 2 sums to about 2 and
  // becomes about 1.
  normaliseRootDensity(LOGF, filnam, p.RDCTB, p.NRDCTB);
}

}  // namespace vado
