// The bottom boundary file: the input is FUZZ.BBC; its last bytes give the
// run's base date, its first year and the first month of the agricultural
// year.
#include "fuzzrun.h"
#include "runcontrol/dates.h"
#include "soil/rdbbc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int FMAY = in.ConsumeIntegralInRange(1, 12);
  const int BYEAR = in.ConsumeIntegralInRange(0, 3000);
  const int BDAYNR = in.ConsumeIntegralInRange(1, vado::isLeap(BYEAR) ? 366 : 365);
  const int IYEAR = BYEAR + (in.ConsumeBool() ? 1 : 0);
  fuzzrun::writeFile("FUZZ.BBC", in.ConsumeRemainingBytesAsString());
  fuzzrun::run([&] {
    static vado::BBCSET bbc;
    bbc = vado::BBCSET{};
    vado::RDBBC("FUZZ    ", fuzzrun::folder(), BDAYNR, BYEAR, IYEAR, FMAY, fuzzrun::LOG, bbc);
    for (int i = 1; i <= bbc.NGWLTAB; ++i) fuzzrun::finite(bbc.GWLTAB[i], "GWLTAB");
    for (int i = 1; i <= bbc.NQBOTAB; ++i) fuzzrun::finite(bbc.QBOTAB[i], "QBOTAB");
    for (int i = 1; i <= bbc.NHBOTAB; ++i) fuzzrun::finite(bbc.HBOTAB[i], "HBOTAB");
    fuzzrun::finite(bbc.AQOMEGA, "AQOMEGA");
  });
  return 0;
}
