// The fixed irrigation file: the input is FUZZ.IRG; its last bytes give the
// first month of the agricultural year and the run's base year.
#include "crop/rdirr.h"
#include "fuzzrun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int FMAY = in.ConsumeIntegralInRange(1, 12);
  const int BYEAR = in.ConsumeIntegralInRange(0, 3000);
  fuzzrun::writeFile("FUZZ.IRG", in.ConsumeRemainingBytesAsString());
  fuzzrun::run([&] {
    static vado::FIXIRG irg;
    irg = vado::FIXIRG{};
    vado::RDIRG("FUZZ    ", fuzzrun::folder(), FMAY, BYEAR, fuzzrun::LOG, irg);
    for (int k = 1; k <= irg.NIRG; ++k) {
      fuzzrun::finite(irg.IRGDEP[k], "IRGDEP");
      fuzzrun::finite(irg.IRGCON[k], "IRGCON");
    }
  });
  return 0;
}
