// The soil profile file: the whole input is FUZZ.VAD in the data folder.
#include "fuzzrun.h"
#include "runcontrol/rdvad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzrun::writeFile("FUZZ.VAD", std::string(reinterpret_cast<const char*>(data), size));
  fuzzrun::run([] {
    vado::PROFIL profil;
    vado::RDVAD("FUZZ    ", fuzzrun::folder(), fuzzrun::LOG, profil);
  });
  return 0;
}
