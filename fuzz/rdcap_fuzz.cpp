// The irrigation scheduling file: the whole input is FUZZ.CAP in the data
// folder.
#include "crop/rdirr.h"
#include "fuzzrun.h"

// A ModelStop ends the lambda inside run() as a normal outcome, so the checks on cap are reached
// only when RDCAP returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzrun::writeFile("FUZZ.CAP", std::string(reinterpret_cast<const char*>(data), size));
  fuzzrun::run([] {
    static vado::SCHEDSET cap;
    vado::RDCAP("FUZZ    ", fuzzrun::folder(), fuzzrun::LOG, cap);
    fuzzrun::finite(cap.CIRRS, "CIRRS");
    fuzzrun::finite(cap.DCRIT, "DCRIT");
    for (int k = vado::TCS1; k <= vado::DCS2; ++k) {
      const vado::SCHEDTAB& t = cap.TAB[k];
      // The row loop below does nothing for N = 0, so a criterion that is on but has an empty
      // table must be caught here.
      if (cap.SW[k] == 1 && t.N < 1) fuzzrun::finding("a criterion that is on has no table row");
      for (int r = 1; r <= t.N; ++r) {
        fuzzrun::finite(t.DVS[r], "a criterion table's DVS");
        fuzzrun::finite(t.VALUE[r], "a criterion table's value");
      }
    }
  });
  return 0;
}
