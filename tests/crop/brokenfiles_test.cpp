// Crop and irrigation files that pass the range tests but hold a value the
// model cannot compute with: a divisor of 0, a canopy without diffuse light,
// an irrigation that is no water to apply, a date that does not exist. Each
// is refused when its file is read, naming the file, the key or record, and
// the value.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "crop/rdcrpd.h"
#include "crop/rdcrps.h"
#include "crop/rdgrass.h"
#include "crop/rdirr.h"
#include "croptest.h"

using namespace vado;
using croptest::fixture;
using croptest::replaced;

namespace {

enum class Reader { Detailed, Grass, Simple, Fixed, Scheduling };

// A scheduling file: every switch 0 except the timing by depletion and the
// fixed depth.
const std::string CAP =
    "ISUAS = 0\nCIRRS = 0.0\nTCS1 = 0\n"
    "TCS2 = 1\n* DVS fraction\n 0.0 0.5\n* end\n"
    "TCS3 = 0\nTCS4 = 0\nTCS5 = 0\n"
    "DCS1 = 0\n* DVS mm\n 0.0 0.0\n* end\n"
    "DCS2 = 1\n* DVS mm\n 0.0 20.0\n 1.0 30.0\n* end\n";

const std::string IRG = "* day month depth conc kind\n 15  3  20.0  0.0  1\n  1  4  10.0  0.5  0\n* end\n";

// The file of each reader, under its name, as the tests of the reader know
// it, and the reading of it from a folder: FIXED.IRG for FMAY 1 of 2001, a
// common year.
struct ReaderFile {
  std::string name;
  std::string text;
  std::function<void(const std::string& folder)> read;
};

ReaderFile readerFile(Reader r) {
  switch (r) {
    case Reader::Detailed:
      return {"CROP.CRP", fixture("detailed.crp"),
              [](const std::string& folder) { RDCRPD("CROP", folder, croptest::LOG, *std::make_unique<CROPDPAR>()); }};
    case Reader::Grass:
      return {"CROP.CRP", fixture("grass.crp"),
              [](const std::string& folder) { RDGRASS("CROP", folder, croptest::LOG, *std::make_unique<GRASSPAR>()); }};
    case Reader::Simple: {
      std::string t = replaced(fixture("simple.crp"), "  IDEV = 1", "  IDEV = 2");
      t = replaced(t, "TSUMEA =  ", "TSUMEA = 100");
      t = replaced(t, "TSUMAM =  ", "TSUMAM = 50");
      return {"CROP.CRP", replaced(t, "TBASE  =  ", "TBASE  = 5"),
              [](const std::string& folder) { RDCRPS("CROP", folder, croptest::LOG, *std::make_unique<CROPSPAR>()); }};
    }
    case Reader::Fixed:
      return {"FIXED.IRG", IRG, [](const std::string& folder) {
                RDIRG("FIXED", folder, 1, 2001, croptest::LOG, *std::make_unique<FIXIRG>());
              }};
    case Reader::Scheduling:
      return {"SCHED.CAP", CAP,
              [](const std::string& folder) { RDCAP("SCHED", folder, croptest::LOG, *std::make_unique<SCHEDSET>()); }};
  }
  return {};
}

}  // namespace

TEST(BrokenFiles, RefusedWithFileKeyAndValue) {
  using Edits = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    Reader reader;
    Edits edits;
    std::string refusal;  // after " Fatal error in file: "; empty: accepted
  };
  const std::string crp = "CROP.CRP    , ", irg = "FIXED.IRG   , ", cap = "SCHED.CAP   , ";
  const Edits dayLength = {{"  IDSL   =        0", "  IDSL   =        1"},
                           {"  DLO    = ", "  DLO    =    12.00"},
                           {"  DLC    = ", "  DLC    =    12.00"}};
  const Case cases[] = {
      // A canopy without diffuse light, and the divisors of the crops.
      {Reader::Detailed, {{"KDIF   =    1.00", "KDIF   =    0.00"}},
       crp + "the variable KDIF =0.0000D+00 should be larger than 0"},
      {Reader::Grass, {{"KDIF   =    0.60", "KDIF   =    0.00"}},
       crp + "the variable KDIF =0.0000D+00 should be larger than 0"},
      {Reader::Detailed, {{"Q10    =  2.0000", "Q10    =  0.0000"}},
       crp + "the variable Q10 =0.0000D+00 should be larger than 0"},
      {Reader::Grass, {{"Q10    =  2.0000", "Q10    =  0.0000"}},
       crp + "the variable Q10 =0.0000D+00 should be larger than 0"},
      {Reader::Detailed, {{"CVO    =  0.8500", "CVO    =  0.0000"}},
       crp + "the variable CVO =0.0000D+00 should be larger than 0 when FOTB gives the organ a share"},
      {Reader::Grass, {{"CVL    =  0.6850", "CVL    =  0.0000"}},
       crp + "the variable CVL =0.0000D+00 should be larger than 0 when FLTB gives the organ a share"},
      // An organ that never gets assimilates needs no efficiency.
      {Reader::Detailed,
       {{"CVO    =  0.8500", "CVO    =  0.0000"},
        {"           1.27   0.75\n           1.36   1.00\n           2.00   1.00\n",
         "           2.00   0.00\n"}},
       ""},
      {Reader::Detailed, dayLength,
       crp + "the variables DLO and DLC are both =0.1200D+02: the day-length factor divides by DLO - DLC"},
      {Reader::Simple, {{"TSUMEA = 100", "TSUMEA = 0"}},
       crp + "the variable TSUMEA =0.0000D+00 should be larger than 0 when IDEV = 2"},
      {Reader::Simple, {{"TSUMAM = 50", "TSUMAM = 0"}},
       crp + "the variable TSUMAM =0.0000D+00 should be larger than 0 when IDEV = 2"},
      // Irrigations that are no water to apply.
      {Reader::Fixed, {{"  1  4  10.0", "  1  4 -10.0"}},
       irg + "record 2: the depth =-.1000D+02 mm should not be below 0"},
      {Reader::Fixed, {{"  1  4  10.0", "  1  4 1.0E6"}},
       irg + "record 2: the depth =0.1000D+07 mm should not be above 500 mm"},
      {Reader::Fixed, {{"  1  4  10.0", "  1  4 500.0"}}, ""},
      {Reader::Fixed, {{"  0.5  0", " -0.5  0"}}, irg + "record 2: the concentration =-.5000D+00 should not be below 0"},
      {Reader::Fixed, {{"  0.5  0", "  0.5  2"}},
       irg + "record 2: the kind =         2 should be 0 (sprinkling) or 1 (surface)"},
      {Reader::Scheduling, {{" 1.0 30.0\n", " 1.0 -30.0\n"}},
       cap + "row 2 of the DCS2 table: the depth =-.3000D+02 mm should not be below 0"},
      {Reader::Scheduling, {{" 1.0 30.0\n", " 1.0 600.0\n"}},
       cap + "row 2 of the DCS2 table: the depth =0.6000D+03 mm should not be above 500 mm"},
      {Reader::Scheduling, {{"DCS1 = 0\n* DVS mm\n 0.0 0.0\n", "DCS1 = 1\n* DVS mm\n 0.0 600.0\n"}},
       cap + "row 1 of the DCS1 table: the depth =0.6000D+03 mm should not be above 500 mm"},
      // Under-irrigation by DCS1 is an amount below field capacity.
      {Reader::Scheduling, {{"DCS1 = 0\n* DVS mm\n 0.0 0.0\n", "DCS1 = 1\n* DVS mm\n 0.0 -50.0\n"}}, ""},
      // Days beyond their month's length, in the year of the record.
      {Reader::Fixed, {{" 15  3  20.0", " 31  6  20.0"}}, irg + "record 1: the date 31-6-2001 does not exist"},
      {Reader::Fixed, {{" 15  3  20.0", " 29  2  20.0"}}, irg + "record 1: the date 29-2-2001 does not exist"},
  };
  for (const Case& c : cases) {
    const ReaderFile file = readerFile(c.reader);
    std::string text = file.text;
    for (const auto& [from, to] : c.edits) text = replaced(text, from, to);
    SCOPED_TRACE(c.edits.back().second + " -> " + c.refusal);
    TempDir dir;
    dir.write(file.name, text);
    const croptest::Outcome o = croptest::run(dir, [&] { file.read(dir.folder()); });
    if (c.refusal.empty()) {
      EXPECT_EQ(o.code, 0) << o.console;
      continue;
    }
    EXPECT_EQ(o.code, EXIT_STOPPED);
    EXPECT_EQ(o.log, " Fatal error in file: " + c.refusal + "\n");
    EXPECT_EQ(o.console, o.log + "Check log file\n");
  }
}

// A leap year holds 29 February: a record of it in the year after the base
// year, by the first month of the agricultural year.
TEST(BrokenFiles, TheDayInMonthTestTakesTheRecordsYear) {
  TempDir dir;
  dir.write("FIXED.IRG", "* day month depth conc kind\n 29  2  20.0  0.0  1\n* end\n");
  auto irg = std::make_unique<FIXIRG>();
  const croptest::Outcome o = croptest::run(dir, [&] { RDIRG("FIXED", dir.folder(), 4, 1999, croptest::LOG, *irg); });
  ASSERT_EQ(o.code, 0) << o.console;
  EXPECT_EQ(irg->IRGYEAR[1], 2000);
  EXPECT_EQ(irg->IRGDAYNR[1], 60);
}
