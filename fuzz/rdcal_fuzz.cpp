// The crop calendar: the input is FUZZ.CAL, read for every run of a key
// file whose settings come from the input's last bytes.
#include "fuzzrun.h"
#include "runcontrol/calendar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  vado::VadoState s;
  s.runset.FMAY = in.ConsumeIntegralInRange(1, 12);
  s.runset.FLCONT = in.ConsumeBool() ? 1 : 0;
  s.profil.SWSCAL = in.ConsumeBool() ? 1 : 0;
  // Scaling runs copy run 1's calendar to up to 70 runs.
  s.runset.NRUN = in.ConsumeIntegralInRange(1, s.profil.SWSCAL == 1 ? vado::MAXRUN : 4);
  const auto blank = in.ConsumeIntegral<std::uint8_t>();  // runs without a calendar
  // The base year of run 1: the start year or the one before.
  s.clock.BYEAR = in.ConsumeIntegralInRange(0, 3000);
  s.runset.PATH = fuzzrun::folder();
  s.outset.LOGF = fuzzrun::LOG;
  for (int run = 1; run <= s.runset.NRUN; ++run) {
    s.runset.SUBRUNS[run].CALFIL = run <= 8 && (blank >> (run - 1) & 1) ? "        " : "FUZZ    ";
    s.runset.SUBRUNS[run].OUTFIL = "RESULT  ";
  }
  fuzzrun::writeFile("FUZZ.CAL", in.ConsumeRemainingBytesAsString());
  fuzzrun::run([&] {
    vado::Arr<int, vado::MAXRUN> ncrop;
    vado::RDCAL(s, ncrop);
  });
  return 0;
}
