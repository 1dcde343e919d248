// The soil hydraulic functions file of one layer: the input is FUZZ.SOL; its
// last bytes choose the layer and the options of the soil profile file
// (as the profile reader admits them: scaling excludes hysteresis and
// preferential flow).
#include "fuzzrun.h"
#include "soil/rdsol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int L = in.ConsumeIntegralInRange(1, vado::MAHO);
  const int SWSCAL = in.ConsumeBool() ? 1 : 0;
  const int SWHYST = SWSCAL == 1 ? 0 : in.ConsumeIntegralInRange(0, 2);
  const int SWMOBI = SWSCAL == 1 ? 0 : in.ConsumeIntegralInRange(0, 1);
  const int ISCLAY = in.ConsumeIntegralInRange(1, vado::MAHO);
  const int IRUN = in.ConsumeIntegralInRange(1, vado::MAXRUN);
  vado::Arr<double, vado::MAXRUN> FSCALE;
  FSCALE[IRUN] = in.ConsumeIntegralInRange(0, 1000) / 10.0;  // the range 0..100
  fuzzrun::writeFile("FUZZ.SOL", in.ConsumeRemainingBytesAsString());
  fuzzrun::run([&] {
    static vado::HYDPAR hyd;
    hyd = vado::HYDPAR{};
    vado::RDSOL("FUZZ    ", fuzzrun::folder(), L, SWSCAL, ISCLAY, FSCALE, IRUN, fuzzrun::LOG, SWHYST,
                SWMOBI, hyd);
  });
  return 0;
}
