// What every soil, boundary and drainage editor does alike: the shipped
// example loads without a question and passes the range check, and a file
// read only in part is never replaced by Save.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QString>
#include <QTabWidget>
#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "guicommon/partlyread.h"
#include "guicommon/scripteddialogs.h"
#include "guicommon/windowfit.h"
#include "soileditors/formbbc.h"
#include "soileditors/formdrb.h"
#include "soileditors/formdre.h"
#include "soileditors/formhea.h"
#include "soileditors/formslt.h"
#include "soileditors/formsol.h"
#include "soileditors/formvad.h"
#include "shell/stringgrid.h"

namespace vadogui {
namespace {

using test::ExpectPartlyReadFileKept;
using test::replaced;
using test::ExpectWindowFitsAndKeepsItsSize;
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

// Each window opens at the size that every choice needs and keeps it when a
// file is loaded or a choice shows or hides a part.
TEST(SoilEditors, EveryWindowFitsTheScreenAndKeepsItsSize) {
  const QString examples = QStringLiteral(VADO_SOURCE_DIR "/examples/debilt/");
  ExpectWindowFitsAndKeepsItsSize<TfrmVAD>([&](TfrmVAD& f) {
    f.loadFile(examples + "DEBILT.VAD");
    f.SWCRACKCheckBox->setChecked(true);
  });
  ExpectWindowFitsAndKeepsItsSize<TfrmSOL>([&](TfrmSOL& f) {
    f.loadFile(examples + "TOPSOIL.SOL");
    f.btnConvertClick();
  });
  ExpectWindowFitsAndKeepsItsSize<TfrmBBC>([&](TfrmBBC& f) {
    f.loadFile(examples + "DEBILT.BBC");
    f.C1ShowBtnClick();
    // The chart beside the grid leaves its three columns whole.
    const QRect level = f.C1StringGrid->visualRect(f.C1StringGrid->model()->index(0, 2));
    EXPECT_LE(level.right(), f.C1StringGrid->viewport()->width());
    f.SetOption(2);
    f.SWC2CheckBox->setChecked(true);
  });
  ExpectWindowFitsAndKeepsItsSize<TfrmHEA>([](TfrmHEA& f) { f.SetMethodIndex(1 - f.MethodIndex()); });
  ExpectWindowFitsAndKeepsItsSize<TfrmSLT>([](TfrmSLT& f) { f.SWSPCheckBox->setChecked(true); });
  // A method-3 file with a channel: the levels and the channel's table show,
  // the window stays as it was and the spin edit of the levels was whole
  // before.
  TempDir dir;
  dir.write("LEVELS.DRB", "DRAMET = 3\nNRLEVS = 2\nDRARES1 = 200.0\nINFRES1 = 300.0\nSWALLO1 = 2\nL1 = 25.0\n"
                          "ZBOTDR1 = -150.0\nSWDTYP1 = 2\n* dd mm level\n 1 1 -100.0\n* end\nDRARES2 = 400.0\n"
                          "INFRES2 = 500.0\nSWALLO2 = 1\nL2 = 50.0\nZBOTDR2 = -90.0\nSWDTYP2 = 1\n");
  ExpectWindowFitsAndKeepsItsSize<TfrmDRB>([&](TfrmDRB& f) {
    ASSERT_TRUE(f.loadFile(QString::fromStdString(dir.file("LEVELS.DRB"))));
    EXPECT_FALSE(f.Level_[0].ditch->isHidden());
  });
  ExpectWindowFitsAndKeepsItsSize<TfrmDRE>([](TfrmDRE& f) {
    f.SWSRFComboBox->setCurrentIndex(f.SWSRFComboBox->count() - 1);
  });
}

}  // namespace
}  // namespace vadogui
