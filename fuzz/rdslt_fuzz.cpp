// The solute file: the input is FUZZ.SLT; its last bytes give the number of
// compartments and of soil layers, the required lengths of CMLI and FDEPTH
// (often a short profile, so that the fixtures' arrays suffice).
#include <algorithm>

#include "fuzzrun.h"
#include "soil/solute.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int NUMNOD = in.ConsumeIntegralInRange(1, in.ConsumeBool() ? 12 : vado::MACP);
  const int NUMLAY = in.ConsumeIntegralInRange(1, std::min(NUMNOD, vado::MAHO));
  fuzzrun::writeFile("FUZZ.SLT", in.ConsumeRemainingBytesAsString());
  fuzzrun::run([&] {
    static vado::SLTSET slt;
    slt = vado::SLTSET{};
    vado::RDSLT("FUZZ    ", fuzzrun::folder(), fuzzrun::LOG, NUMNOD, NUMLAY, slt);
    for (int i = 1; i <= NUMNOD; ++i) fuzzrun::finite(slt.CMLI[i], "CMLI");
    for (int l = 1; l <= NUMLAY; ++l) fuzzrun::finite(slt.FDEPTH[l], "FDEPTH");
    const double scalars[] = {slt.CPRE,   slt.DDIF,   slt.LDIS,  slt.TSCF,   slt.KF,
                              slt.FREXP,  slt.CREF,   slt.DECPOT, slt.GAMPAR, slt.RTHETA,
                              slt.BEXP,   slt.KMOBIL, slt.HAQUIF, slt.POROS,  slt.KFSAT,
                              slt.DECSAT, slt.CDRAIN};
    for (double x : scalars) fuzzrun::finite(x, "a solute setting");
  });
  return 0;
}
