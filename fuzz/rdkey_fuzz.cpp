// The key file VADO.KEY: the whole input is the file.
#include "fuzzrun.h"
#include "runcontrol/rdkey.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzrun::writeFile("VADO.KEY", std::string(reinterpret_cast<const char*>(data), size));
  fuzzrun::run([] {
    vado::RUNSET runset;
    vado::OUTSET outset;
    vado::RDKEY(fuzzrun::LOG, runset, outset);
  });
  return 0;
}
