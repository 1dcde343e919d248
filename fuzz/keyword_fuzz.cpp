// The keyword-file toolkit: the input is a keyword file; its last bytes are
// a short program of toolkit calls (which reader, which label, the array
// capacity and the required count). The labels are the leading words of the
// file's own data lines, so that reads find their label as often as not.
#include <cmath>
#include <vector>

#include "fuzzrun.h"
#include "runcontrol/keyword.h"
#include "runcontrol/linefile.h"

namespace {

constexpr int IN = 10;
constexpr int MAXN = 40;
const std::string FILNAM = "FUZZ.KEY    ";

// The leading word of each data line (up to a blank, "=" or "!"), and "X".
std::vector<std::string> labels(const std::string& text) {
  std::vector<std::string> out{"X"};
  vado::LineFile file;
  file.assign(text);
  while (const std::string* rec = file.next()) {
    bool blank, comment;
    vado::ANALIN(*rec, blank, comment);
    if (blank || comment) continue;
    std::size_t first = rec->find_first_not_of(' ');
    std::size_t end = rec->find_first_of(" =!", first);
    std::string word = rec->substr(first, end == std::string::npos ? std::string::npos : end - first);
    if (!word.empty() && word.size() <= 12) out.push_back(word);
  }
  return out;
}

void finite(const double* v, int n) {
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(v[i])) fuzzrun::finding("a real value read is not finite");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  struct Call {
    int kind, label, nmax, nreq;
  };
  std::vector<Call> calls(in.ConsumeIntegralInRange(1, 12));
  for (Call& c : calls) {
    c.kind = in.ConsumeIntegralInRange(0, 9);
    c.label = in.ConsumeIntegral<std::uint8_t>();
    c.nmax = in.ConsumeIntegralInRange(1, MAXN);
    c.nreq = in.ConsumeIntegralInRange(1, c.nmax);
  }
  const std::string text = in.ConsumeRemainingBytesAsString();
  const std::vector<std::string> words = labels(text);
  fuzzrun::writeFile("FUZZ.KEY", text);
  fuzzrun::run([&] {
    vado::openInput(IN, "FUZZ.KEY");
    const int logf = fuzzrun::LOG;
    for (const Call& c : calls) {
      const std::string& label = words[static_cast<std::size_t>(c.label) % words.size()];
      double reals[MAXN] = {};
      int ints[MAXN] = {};
      std::string texts[MAXN];
      switch (c.kind) {
        case 0: {
          const auto length = static_cast<std::size_t>(c.nmax);
          if (vado::RSCHAR(IN, FILNAM, logf, label, length).size() != length) {
            fuzzrun::finding("a text value not kept at its length");
          }
          break;
        }
        case 1: vado::RSINTR(IN, FILNAM, logf, label, -c.nmax, c.nreq * 100); break;
        case 2: {
          double v = vado::RSDOUR(IN, FILNAM, logf, label, -1.0e10f, 1.0e10f);
          finite(&v, 1);
          break;
        }
        case 3: finite(reals, vado::RADOUR(IN, FILNAM, logf, label, -1.0e10f, 1.0e10f, reals, c.nmax)); break;
        case 4:
          vado::RFDOUR(IN, FILNAM, logf, label, -1.0e10f, 1.0e10f, reals, c.nmax, c.nreq);
          finite(reals, c.nmax);
          break;
        case 5: vado::RFINTR(IN, FILNAM, logf, label, -100000, 100000, ints, c.nmax, c.nreq); break;
        case 6: vado::RFCHAR(IN, FILNAM, logf, label, texts, 8, c.nmax, c.nreq); break;
        case 7: vado::JMPLBL(IN, FILNAM, logf, label); break;
        case 8: {
          // The label check on the file's next line, as a reader of its own tables would.
          vado::LineFile& file = vado::inputOn(IN);
          if (const std::string* rec = file.next()) vado::SKPLBL(logf, FILNAM, *rec, label);
          break;
        }
        default: vado::inputOn(IN).rewind(); break;
      }
    }
    vado::closeUnit(IN);
  });
  return 0;
}
