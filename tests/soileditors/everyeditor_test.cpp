// What every soil, boundary and drainage editor does alike: the shipped
// example loads without a question and passes the range check, and a file
// read only in part is never replaced by Save.
#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "guicommon/partlyread.h"
#include "guicommon/scripteddialogs.h"
#include "soileditors/formbbc.h"
#include "soileditors/formdrb.h"
#include "soileditors/formdre.h"
#include "soileditors/formhea.h"
#include "soileditors/formslt.h"
#include "soileditors/formsol.h"
#include "soileditors/formvad.h"

namespace vadogui {
namespace {

using test::ExpectPartlyReadFileKept;
using test::replaced;
using test::ScriptedDialogs;

std::string example(const std::string& name) {
  std::ifstream in(std::filesystem::path(VADO_SOURCE_DIR) / "examples" / "debilt" / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

template <class Form>
void expectExampleLoadsAndPasses(const std::string& name) {
  SCOPED_TRACE(name);
  ScriptedDialogs d;
  Form form;
  d.fileNames.push_back(QString::fromStdString(std::string(VADO_SOURCE_DIR) + "/examples/debilt/" + name));
  form.LoadBtnClick();
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("|").toStdString();
  EXPECT_TRUE(form.windowTitle().endsWith(" - " + QString::fromStdString(name)));
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts(), QStringList({"Ranges OK!"}));
}

TEST(SoilEditors, EveryFileOfTheShippedExampleLoadsWithoutAQuestionAndPassesTheRangeCheck) {
  expectExampleLoadsAndPasses<TfrmVAD>("DEBILT.VAD");
  expectExampleLoadsAndPasses<TfrmSOL>("TOPSOIL.SOL");
  expectExampleLoadsAndPasses<TfrmSOL>("SUBSOIL.SOL");
  expectExampleLoadsAndPasses<TfrmBBC>("DEBILT.BBC");
}

TEST(SoilEditors, APartlyReadFileIsNotReplacedBySave) {
  // A file of another kind, a key left out, a question answered, a table
  // longer than its grid.
  const std::string bbc = example("DEBILT.BBC");
  ExpectPartlyReadFileKept<TfrmVAD>("TOPSOIL.VAD", example("TOPSOIL.SOL"), "RSREARI\\PONDMX");
  ExpectPartlyReadFileKept<TfrmVAD>("DEBILT.VAD", replaced(example("DEBILT.VAD"), "RDS     = 60.0", ""),
                                    "RSREARI\\RDS");
  ExpectPartlyReadFileKept<TfrmSOL>("TOPSOIL.SOL", replaced(example("TOPSOIL.SOL"), "COFGEN3 = 17.5", ""),
                                    "RSREARI\\COFGEN3");
  ExpectPartlyReadFileKept<TfrmBBC>("DEBILT.BBC", replaced(bbc, "   1  3   -80.0", "   1  3"),
                                    "ExtDatI\\Option 1");
  ExpectPartlyReadFileKept<TfrmHEA>("DEBILT.HEA", bbc, "RSINTRI\\SWSHF");
  ExpectPartlyReadFileKept<TfrmSLT>("DEBILT.SLT", bbc, "RSREARI\\CPRE");
  ExpectPartlyReadFileKept<TfrmDRB>("DEBILT.DRB", bbc, "RSINTRI\\DRAMET");
  std::string flux = "DRAMET = 1\nLM1 = 10.0\n";
  for (int i = 0; i < 26; ++i) flux += std::to_string(-10 * i) + " 0.1\n";
  ExpectPartlyReadFileKept<TfrmDRB>("LONG.DRB", flux + "* end\n", "QDRtab: more than 25 rows");
  ExpectPartlyReadFileKept<TfrmDRE>("DEBILT.DRE", bbc, "RSREARI\\ALTCU");
}

}  // namespace
}  // namespace vadogui
