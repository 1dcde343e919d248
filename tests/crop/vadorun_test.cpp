#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "croptest.h"

using croptest::replaced;

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

}  // namespace

// The shipped example over two years: bare soil in 2001, potatoes of the
// simple crop (LCC 140, from 1 May) in 2002, with an output every day.
TEST(VadoRun, BareSoilYearThenASimpleCropYear) {
  TempDir dir;
  const fs::path examples = fs::path(VADO_SOURCE_DIR) / "examples";
  for (const auto& e : fs::directory_iterator(examples / "debilt")) {
    fs::copy_file(e.path(), dir.path() / e.path().filename());
  }
  for (const char* year : {"ST260.001", "ST260.002"}) {
    fs::copy_file(examples / "weather" / year, dir.path() / year);
  }
  std::string key = readFile(dir.path() / "VADO.KEY");
  key = replaced(key, "ESRUN   = 31 12 2005", "ESRUN   = 31 12 2002");
  key = replaced(key, "''       'POTATO'  ''      'DEBILT'  'DB2001'", "''       ''        ''      'DEBILT'  'BARE'");
  key = replaced(key, "'DB2002'", "'CROP'");
  dir.write("VADO.KEY", key);

  const std::string command = "cd '" + dir.path().string() + "' && '" + VADO_BINARY + "' > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 99) << dir.read("console.txt") << dir.read("VADO207d.LOG");
  EXPECT_TRUE(dir.exists("SUC.CEX"));
  EXPECT_FALSE(dir.exists("BARE.CR1"));

  std::vector<std::string> cr = lines(dir.read("CROP.CR1"));
  ASSERT_GT(cr.size(), 4u);
  EXPECT_EQ(cr[0], "*DATE       DAY ID DVS  LAI  CF/H  RD  CRT  RELY*");
  // 1 May 2002 (day 121): DVS 2/140, LAI 0.05 + 0.95 * DVS / 0.3, crop
  // factor 1, roots 5 + 20 * DVS / 0.4 cm.
  EXPECT_EQ(cr[3].substr(0, 39), "  1/05/2002 121   1 0.01 0.10   1.0   6");
  // A record every day, the crop's day counting on, until the first day on
  // which DVS, growing by 2/140 a day, reaches 2: the file ends there.
  int days = 0;
  for (double dvs = 0; dvs < 2; dvs += 2.0 / 140) ++days;
  ASSERT_EQ(cr.size(), 3u + days);
  for (int d = 1; d <= days; ++d) {
    const std::string& r = cr[2 + d];
    ASSERT_EQ(r.size(), 49u) << r;
    EXPECT_EQ(std::stoi(r.substr(11, 4)), 120 + d) << r;
    EXPECT_EQ(std::stoi(r.substr(15, 4)), d) << r;
  }
  EXPECT_EQ(cr.back().substr(19, 20), " 2.01 1.00   1.0  50");
}
