// What every crop, weather and irrigation editor does alike: the shipped
// example loads without a question and passes the range check, and a file
// read only in part is never replaced by Save.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QString>
#include <QTabWidget>
#include <QTableWidget>
#include <filesystem>
#include <string>

#include "cropeditors/croptestutil.h"
#include "cropeditors/formcal.h"
#include "cropeditors/formcap.h"
#include "cropeditors/formcrpd.h"
#include "cropeditors/formcrpg.h"
#include "cropeditors/formcrps.h"
#include "cropeditors/formirg.h"
#include "cropeditors/formmeteod.h"
#include "cropeditors/formmeteor.h"
#include "guicommon/partlyread.h"
#include "guicommon/scripteddialogs.h"
#include "guicommon/windowfit.h"

namespace vadogui {
namespace {

using croptest::source;
using test::ExpectPartlyReadFileKept;
using test::replaced;
using test::ExpectWindowFitsAndKeepsItsSize;
using test::ScriptedDialogs;
using test::ShownRows;

template <class Form>
void expectLoadsWithoutAQuestion(Form& form, ScriptedDialogs& d, const std::filesystem::path& file) {
  d.shown.clear();
  d.fileNames.push_back(QString::fromStdString(file.string()));
  form.LoadBtnClick();
  EXPECT_TRUE(d.shown.empty()) << file << ": " << d.texts().join("|").toStdString();
  EXPECT_TRUE(form.windowTitle().endsWith(" - " + QString::fromStdString(file.filename().string())));
}

TEST(CropEditors, EveryFileOfTheShippedExampleLoadsWithoutAQuestionAndPassesTheRangeCheck) {
  const std::filesystem::path examples = std::filesystem::path(VADO_SOURCE_DIR) / "examples";
  ScriptedDialogs d;
  {
    TfrmCal form;  // no range check
    expectLoadsWithoutAQuestion(form, d, examples / "debilt" / "POTATO.CAL");
  }
  {
    TfrmCRPS form;
    expectLoadsWithoutAQuestion(form, d, examples / "debilt" / "POTATO.CRP");
    form.RCheckBtnClick();
    EXPECT_EQ(d.texts(), QStringList({"Ranges OK!"}));
  }
  int years = 0;
  for (const auto& e : std::filesystem::directory_iterator(examples / "weather")) {
    if (e.path().filename().string().rfind("ST260.", 0) != 0) continue;
    ++years;
    TfrmMeteoD form;
    expectLoadsWithoutAQuestion(form, d, e.path());
    form.RCheckBtnClick();
    EXPECT_EQ(d.texts(), QStringList({"Ranges OK!"})) << e.path();
  }
  EXPECT_EQ(years, 30);
}

TEST(CropEditors, APartlyReadFileIsNotReplacedBySave) {
  // A file of another kind, a key left out, a question answered, a record
  // without its layout's items, a table longer than its grid.
  const std::string potato = source("examples/debilt/POTATO.CRP");
  std::string crops;
  for (int i = 0; i < 4; ++i) crops += "  'POTATO' 1   ''       1  5      30  9       1  5\n";
  ExpectPartlyReadFileKept<TfrmCal>("FOUR.CAL", "* crops\n" + crops + "* End of table\n",
                                    "only the first 3 crops are read, 1 more are left out");
  ExpectPartlyReadFileKept<TfrmCRPS>("POTATO.CRP", replaced(potato, "LCC     = 140", ""), "RSINTRI\\LCC");
  ExpectPartlyReadFileKept<TfrmCRPD>("POTATO.CRP", potato, "RSINTRI\\IDSL");
  ExpectPartlyReadFileKept<TfrmCrpG>("POTATO.CRP", potato, "RSREARI\\SSA");
  // The scheduling file without one of its keys: its tables below are not
  // read, so Save must not write the form over it.
  const std::string sched = source("tests/cropeditors/data/SCHED.CAP");
  ExpectPartlyReadFileKept<TfrmCAP>("SCHED.CAP", replaced(sched, "  TCS3 = 0\n", ""), "JMPLBL\\TCS3End of file");
  ExpectPartlyReadFileKept<TfrmIRG>("FIELD.IRG", "* irrigations\n  10  6  20.0  0.0  0\n  20  6  20.0  0.0\n",
                                    "ExtDatI\\IRG");
  const std::string daily = source("examples/weather/ST260.990");
  ExpectPartlyReadFileKept<TfrmMeteoD>(
      "ST260.990", replaced(daily, "'    260'  2  1 1990  1120.0  -0.8", "'    260'  2  1 1990  -0.8"),
      "line 15 holds 10 items where a record has 11");
  const std::string rain = source("tests/cropeditors/data/ST260R.001");
  ExpectPartlyReadFileKept<TfrmMeteoR>("ST260R.001", replaced(rain, "'    260'  5  1 2001  2 30  0.5", "'    260'  5  1 2001  2  0.5"),
                                       "line 12 holds 6 items where a record has 7: '    260'  5  1 2001  2  0.5");
  ExpectPartlyReadFileKept<TfrmMeteoR>("ST260R.002", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10) + "\n'    260'",
                                       "line 1 holds control characters: no text file");
}

// Each window opens at the size that every choice needs and keeps it when a
// file is loaded or a choice shows or hides a part; long tables show many
// of their rows.
TEST(CropEditors, EveryWindowFitsTheScreenAndKeepsItsSize) {
  const QString source = QStringLiteral(VADO_SOURCE_DIR "/");
  ExpectWindowFitsAndKeepsItsSize<TfrmCal>([&](TfrmCal& f) { f.loadFile(source + "examples/debilt/POTATO.CAL"); });
  ExpectWindowFitsAndKeepsItsSize<TfrmCRPS>([&](TfrmCRPS& f) { f.loadFile(source + "examples/debilt/POTATO.CRP"); });
  ExpectWindowFitsAndKeepsItsSize<TfrmCRPD>([&](TfrmCRPD& f) { f.loadFile(source + "tests/crop/data/detailed.crp"); });
  ExpectWindowFitsAndKeepsItsSize<TfrmCrpG>(
      [&](TfrmCrpG& f) { f.loadFile(source + "tests/cropeditors/data/GRASS.CRP"); });
  ExpectWindowFitsAndKeepsItsSize<TfrmCAP>(
      [&](TfrmCAP& f) { f.loadFile(source + "tests/cropeditors/data/SCHED.CAP"); });
  ExpectWindowFitsAndKeepsItsSize<TfrmIRG>([](TfrmIRG& f) { EXPECT_GE(ShownRows(f.IRGStringGrid), 12); });
  ExpectWindowFitsAndKeepsItsSize<TfrmMeteoR>([&](TfrmMeteoR& f) {
    f.loadFile(source + "tests/cropeditors/data/ST260R.001");
    EXPECT_GE(ShownRows(f.Datastringgrid), 12);
  });
  ExpectWindowFitsAndKeepsItsSize<TfrmMeteoD>([&](TfrmMeteoD& f) {
    f.loadFile(source + "examples/weather/ST260.001");
    EXPECT_GE(ShownRows(f.DataStringGrid), 12);
    // The altitude shows for Penman-Monteith; the rain generator's grid
    // keeps both rows and every month in view.
    f.TabbedNotebook->setCurrentIndex(1);
    f.cmbxETRef->setCurrentIndex(0);
    f.cmbxETRefChange();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.edtAltitude->isVisible());
    const QRect days = f.strngrdRainGen->visualRect(f.strngrdRainGen->model()->index(1, 12));
    EXPECT_LE(days.bottom(), f.strngrdRainGen->viewport()->height());
    EXPECT_LE(days.right(), f.strngrdRainGen->viewport()->width());
  });
}

}  // namespace
}  // namespace vadogui
