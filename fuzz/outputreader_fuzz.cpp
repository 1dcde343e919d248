// An output-file reader of the viewers (READER) loading a file of the
// model's output (or, for the weather, a weather file) for a period chosen by
// the input: the key file summary names a two-year simulation in the scratch
// folder with sub-runs FUZZ1 and FUZZ2 and the weather station FUZZ; the
// input is the file of the first sub-run (or of 2001), its last bytes the
// period. The crop reader's input starts with the crop calendar FUZZ.CAL.
// The readers throw a conversion error (a field that is no number) or
// CustomError (a weather row of another length) out of their constructors:
// both are normal outcomes, which the viewers show.
#include "guirun.h"
#include "shell/keyobject.h"
#include "shell/vadutil.h"
#include "viewers/outputreaders.h"

namespace {

const vadogui::TKeyObject& key() {
  static vadogui::TKeyObject* k = [] {
    guirun::writeFile("FUZZ.KEY", "PROJECT = 'FUZZ'\nPATH = '" + guirun::scratch().string() +
                                      "/'\nCTYPE = 1\nSWSCRE = 0\nSSRUN = 1 1 2001\nESRUN = 31 12 2002\n"
                                      "FMAY = 1\nPERIOD = 1\nSWRES = 0\nSWODAT = 0\nMETFIL = 'FUZZ'\n"
                                      "LAT = 52.0\nALT = 10.0\nSWETR = 0\nSWRAI = 0\n* runs\n"
                                      " '' 'FUZZ' '' 'FUZZ' 'FUZZ1'\n '' 'FUZZ' '' 'FUZZ' 'FUZZ2'\n* end\n"
                                      "SWDRA = 2\nSWSOLU = 1\nSWHEA = 1\nSWVAP = 1\nSWDRF = 1\nSWSWB = 1\n"
                                      "SWZFO = 0\nSWZUN = 0\nSWZTE = 0\nSWZIR = 0\n");
    return new vadogui::TKeyObject(guirun::file("FUZZ.KEY"));
  }();
  return *k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const QDate first(2001, 1, 1);
  const QDate start = first.addDays(in.ConsumeIntegralInRange(0, 729));
  const QDate end = start.addDays(in.ConsumeIntegralInRange(0, 729));
  if (std::string(READER_FILE) == "FUZZ1.CR1") guirun::writeFile("FUZZ.CAL", in.ConsumeRandomLengthString(4096));
  guirun::writeFile(READER_FILE, in.ConsumeRemainingBytesAsString());
  const vadogui::TKeyObject& k = key();
  guirun::run([&] {
    try {
      vadogui::READER reader(k, start, end);
    } catch (const vadogui::ConvertError&) {
    } catch (const vadogui::CustomError&) {
    }
  });
  return 0;
}
