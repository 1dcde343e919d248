// The detailed rainfall file: the input is FUZZR.yyy; its last bytes give
// the year, the day and the day's gross and net rain.
#include "crop/rainfile.h"
#include "crop/weatherfile.h"
#include "fuzzrun.h"
#include "runcontrol/dates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int year = in.ConsumeIntegralInRange(1, 3000);
  const int daynr = in.ConsumeIntegralInRange(1, vado::isLeap(year) ? 366 : 365);
  vado::METDAY md;
  md.GRAI = in.ConsumeIntegralInRange(0, 2000) / 100.0;  // cm
  md.NRAI = md.GRAI * in.ConsumeProbability<double>();   // less the interception
  const std::string yeartext = vado::yearText(year);
  fuzzrun::writeFile("FUZZR." + yeartext.substr(1), in.ConsumeRemainingBytesAsString());
  fuzzrun::run([&] {
    vado::RDRAIN(fuzzrun::folder(), "FUZZ   ", yeartext, daynr, fuzzrun::LOG, md);
    for (int i = 1; i <= vado::MAXRAIREC + 1; ++i) {
      fuzzrun::finite(md.RAITIM[i], "RAITIM");
      fuzzrun::finite(md.RAIINT[i], "RAIINT");
    }
  });
  return 0;
}
