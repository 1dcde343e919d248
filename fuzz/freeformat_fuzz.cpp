// Free-format reading: the input is a text file; its last bytes are a
// sequence of reads (integer, real or text of a length), each either going
// on with the current read or starting a new one at the file's next record,
// and one more sequence on the file's first record alone (the toolkit's
// conversion of one value text, which may not continue).
#include <cmath>
#include <optional>
#include <vector>

#include "fuzzrun.h"
#include "runcontrol/freeformat.h"
#include "runcontrol/linefile.h"

namespace {

struct Read {
  int kind;  // 0 integer, 1 real, 2 text
  std::size_t length;
  bool fresh;  // starts a new read
};

void apply(vado::ListReader& r, const Read& op) {
  int i = 0;
  double x = 0.0;
  std::string t;
  switch (op.kind) {
    case 0: r.read(i); break;
    case 1:
      r.read(x);
      if (!std::isfinite(x)) fuzzrun::finding("a real value read is not finite");
      break;
    default:
      r.read(t, op.length);
      if (!t.empty() && t.size() != op.length) fuzzrun::finding("a text value not kept at its length");
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  std::vector<Read> reads(in.ConsumeIntegralInRange(1, 16));
  for (Read& op : reads) {
    op.kind = in.ConsumeIntegralInRange(0, 2);
    op.length = in.ConsumeIntegralInRange<std::size_t>(0, 20);
    op.fresh = in.ConsumeBool();
  }
  const std::string text = in.ConsumeRemainingBytesAsString();
  fuzzrun::writeFile("FUZZ.TXT", text);
  fuzzrun::run([&] {
    vado::LineFile file;
    if (!file.load("FUZZ.TXT")) fuzzrun::finding("the input file cannot be read back");
    std::optional<vado::ListReader> r;
    for (const Read& op : reads) {
      if (op.fresh || !r) r.emplace(file, "a value");
      apply(*r, op);
    }
  });
  fuzzrun::run([&] {
    const std::string first = text.substr(0, text.find('\n'));
    vado::ListReader r(first, "FUZZ.TXT", 1, "a value");
    for (const Read& op : reads) apply(r, op);
  });
  // A token that converts is a finite number.
  const std::string token = text.substr(0, 40);
  double x = 0.0;
  int i = 0;
  if (vado::parseReal(token, x) && !std::isfinite(x)) fuzzrun::finding("parseReal gave a number that is not finite");
  (void)vado::parseInteger(token, i);
  return 0;
}
