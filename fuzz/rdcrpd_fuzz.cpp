// The detailed crop file: the whole input is FUZZ.CRP in the data folder.
#include "crop/rdcrpd.h"
#include "fuzzrun.h"

namespace {

void finite(const vado::CropTable& t, const char* what) {
  // n counts single values, two to a pair: 2 is the shortest table accepted and 3 is refused as
  // odd. The upper limit must be tested before the loop; finding() aborts, so v is never indexed
  // beyond MACRPDTB.
  if (t.n < 2 || t.n % 2 != 0 || t.n > vado::MACRPDTB) fuzzrun::finding("a table without whole pairs");
  for (int i = 1; i <= t.n; ++i) fuzzrun::finite(t.v[i], what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzrun::writeFile("FUZZ.CRP", std::string(reinterpret_cast<const char*>(data), size));
  fuzzrun::run([] {
    static vado::CROPDPAR p;
    vado::RDCRPD("FUZZ    ", fuzzrun::folder(), fuzzrun::LOG, p);
    finite(p.CFTB, "CFTB");
    finite(p.DTSMTB, "DTSMTB");
    finite(p.SLATB, "SLATB");
    finite(p.AMAXTB, "AMAXTB");
    finite(p.TMPFTB, "TMPFTB");
    finite(p.TMNFTB, "TMNFTB");
    finite(p.RFSETB, "RFSETB");
    finite(p.FRTB, "FRTB");
    finite(p.FLTB, "FLTB");
    finite(p.FSTB, "FSTB");
    finite(p.FOTB, "FOTB");
    finite(p.RDRRTB, "RDRRTB");
    finite(p.RDRSTB, "RDRSTB");
    // RDCTB has its own count and gets no pair check; a count of 0 passes.
    for (int i = 1; i <= p.NRDCTB; ++i) fuzzrun::finite(p.RDCTB[i], "RDCTB");
  });
  return 0;
}
