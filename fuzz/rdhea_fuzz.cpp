// The heat file: the input is FUZZ.HEA; its last bytes give the number of
// compartments, the required length of TEMPI (often a short profile, so that
// the fixtures' lists suffice).
#include "fuzzrun.h"
#include "soil/heat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int NUMNOD = in.ConsumeIntegralInRange(1, in.ConsumeBool() ? 12 : vado::MACP);
  fuzzrun::writeFile("FUZZ.HEA", in.ConsumeRemainingBytesAsString());
  fuzzrun::run([&] {
    static vado::Arr<double, vado::MACP> TEMPI;
    TEMPI.fill(0.0);
    vado::HEASET hea;
    int SWSHF = 0;
    vado::RDHEA("FUZZ    ", fuzzrun::folder(), fuzzrun::LOG, SWSHF, hea, TEMPI, NUMNOD);
    if (SWSHF != 1 && SWSHF != 2) fuzzrun::finding("SWSHF is neither 1 nor 2");
    for (int i = 1; i <= NUMNOD; ++i) fuzzrun::finite(TEMPI[i], "TEMPI");
    fuzzrun::finite(hea.TAMPLI, "TAMPLI");
    fuzzrun::finite(hea.TMEAN, "TMEAN");
    fuzzrun::finite(hea.DDAMP, "DDAMP");
    fuzzrun::finite(hea.TIMREF, "TIMREF");
  });
  return 0;
}
