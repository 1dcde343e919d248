// The daily weather file of one year: the input is the file FUZZ.yyy of the
// year that its last bytes give.
#include "crop/weatherfile.h"
#include "fuzzrun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int year = in.ConsumeIntegralInRange(1, 3000);
  fuzzrun::writeFile("FUZZ." + vado::yearText(year).substr(1), in.ConsumeRemainingBytesAsString());
  fuzzrun::run([&] {
    static vado::WeatherYear w;
    w = vado::WeatherYear{};
    vado::RDMETEO(fuzzrun::folder(), "FUZZ   ", year, fuzzrun::LOG, w);
  });
  return 0;
}
