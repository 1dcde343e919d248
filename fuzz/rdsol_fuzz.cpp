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
    for (int k = 1; k <= 8; ++k) fuzzrun::finite(hyd.COFGEN(k, L), "COFGEN");
    if (hyd.SWPHYS[L] == 0) {
      for (int r = hyd.ITHMIN[L]; r <= hyd.ITHMAX[L] + 2; ++r) {
        fuzzrun::finite(hyd.HTAB(L, r), "HTAB");
        fuzzrun::finite(hyd.KTAB(L, r), "KTAB");
        if (r <= hyd.ITHMAX[L]) {
          fuzzrun::finite(hyd.HMTAB(L, r), "HMTAB");
          fuzzrun::finite(hyd.CTAB(L, r), "CTAB");
        }
      }
    }
    fuzzrun::finite(hyd.THSAT[L], "THSAT");
    fuzzrun::finite(hyd.KSAT[L], "KSAT");
    fuzzrun::finite(hyd.KSAT99[L], "KSAT99");
  });
  return 0;
}
