// The simple crop file: the whole input is FUZZ.CRP in the data folder.
#include "crop/rdcrps.h"
#include "fuzzrun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzrun::writeFile("FUZZ.CRP", std::string(reinterpret_cast<const char*>(data), size));
  fuzzrun::run([] {
    static vado::CROPSPAR p;
    vado::RDCRPS("FUZZ    ", fuzzrun::folder(), fuzzrun::LOG, p);
    for (int i = 1; i <= p.NRDCTB; ++i) fuzzrun::finite(p.RDCTB[i], "RDCTB");
  });
  return 0;
}
