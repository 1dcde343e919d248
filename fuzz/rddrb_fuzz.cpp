// The basic drainage file: the input is FUZZ.DRB; its last bytes give the
// run's base date, the first month of the agricultural year and whether the
// drainage is spread over the compartments (SWDIVD).
#include "drainage/rddrb.h"
#include "fuzzrun.h"
#include "runcontrol/dates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int FMAY = in.ConsumeIntegralInRange(1, 12);
  const int BYEAR = in.ConsumeIntegralInRange(0, 3000);
  const int BDAYNR = in.ConsumeBool() ? 1 : vado::DATONR(BYEAR, FMAY, 1);
  const int SWDIVD = in.ConsumeBool() ? 1 : 0;
  fuzzrun::writeFile("FUZZ.DRB", in.ConsumeRemainingBytesAsString());
  fuzzrun::run([&] {
    static vado::DRBSET drb;
    drb = vado::DRBSET{};
    int NRLEVS = 0;
    vado::RDDRB("FUZZ    ", fuzzrun::folder(), BDAYNR, BYEAR, FMAY, SWDIVD, fuzzrun::LOG, drb, NRLEVS);
    if (NRLEVS < 1 || NRLEVS > vado::MAXLEV) fuzzrun::finding("NRLEVS outside 1..5");
    const double scalars[] = {drb.BASEGW, drb.KHTOP, drb.KHBOT, drb.KVTOP, drb.KVBOT,
                              drb.GEOFAC, drb.ZINTF, drb.WETPER, drb.ENTRES};
    for (double x : scalars) fuzzrun::finite(x, "a drain formula setting");
    for (int n = 1; n <= NRLEVS; ++n) {
      fuzzrun::finite(drb.L[n], "L");
      fuzzrun::finite(drb.ZBOTDR[n], "ZBOTDR");
      fuzzrun::finite(drb.DRARES[n], "DRARES");
      fuzzrun::finite(drb.INFRES[n], "INFRES");
      for (int k = 1; k <= drb.NCHLTAB[n]; ++k) fuzzrun::finite(drb.CHLTAB[n][k], "CHLTAB");
    }
    for (int k = 1; k <= drb.NQDRTAB; ++k) fuzzrun::finite(drb.QDRTAB[k], "QDRTAB");
  });
  return 0;
}
