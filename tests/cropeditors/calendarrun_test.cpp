#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <cstdlib>
#include <filesystem>

#include "croptestutil.h"
#include "cropeditors/formcal.h"
#include "cropeditors/formcap.h"
#include "cropeditors/formirg.h"
#include "guicommon/scripteddialogs.h"
#include "shell/stringgrid.h"
#include "viewers/radiogroup.h"

using namespace vadogui;
using croptest::q;

namespace fs = std::filesystem;

// The model runs the example of De Bilt for 2001 on a calendar, a
// scheduling file and a fixed irrigation list that the editors wrote, and
// irrigates on the fixed date and by the schedule.
TEST(IrrigationEditors, TheModelReadsTheWrittenFiles) {
  test::ScriptedDialogs d;
  TempDir dir;
  const fs::path examples = fs::path(VADO_SOURCE_DIR) / "examples";
  for (const char* f : {"DEBILT.VAD", "DEBILT.BBC", "TOPSOIL.SOL", "SUBSOIL.SOL", "VADO.KEY", "POTATO.CRP", "POTATO.CAL"})
    fs::copy_file(examples / "debilt" / f, dir.path() / f);
  fs::copy_file(examples / "weather" / "ST260.001", dir.path() / "ST260.001");
  std::string key = dir.read("VADO.KEY");
  auto replace = [&key](const std::string& from, const std::string& to) {
    const auto at = key.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    key.replace(at, from.size(), to);
  };
  replace("ESRUN   = 31 12 2005", "ESRUN   = 31 12 2001");
  replace("   ''       'POTATO'  ''      'DEBILT'  'DB2001'", "   'SPRING' 'ROT'     ''      'DEBILT'  'DB2001'");
  replace("SWZIR   = 0", "SWZIR   = 1\nZIRNAM  = 'IRRI'");
  dir.write("VADO.KEY", key);

  TfrmCal cal;
  TfrmCal::CropPage& c = cal.Crops[0];
  c.CropFileEdit->setText("POTATO");
  c.CropTypeComboBox->setCurrentIndex(1);
  c.CAPFileEdit->setText("SCHED");
  c.EmergenceDaySpinEdit->setValue(1);
  c.EmergenceMonthSpinEdit->setValue(5);
  c.HarvestDaySpinEdit->setValue(30);
  c.HarvestMonthSpinEdit->setValue(9);
  c.StartDaySpinEdit->setValue(1);
  c.StartMonthSpinEdit->setValue(6);
  ASSERT_TRUE(cal.saveFile(q(dir, "ROT.CAL")));

  TfrmCAP cap;
  cap.CIRRSEdit->setText("0.0");
  cap.TCRadioGroup->setItemIndex(TfrmCAP::RAW);
  cap.TCRadioGroupClick();
  cap.DCRadioGroup->setItemIndex(1);
  cap.DCRadioGroupClick();
  SetCells(cap.Tables[TfrmCAP::RAW].Grid, 0, 1, "0.0");
  SetCells(cap.Tables[TfrmCAP::RAW].Grid, 1, 1, "0.9");
  SetCells(cap.Tables[TfrmCAP::RAW].Grid, 0, 2, "2.0");
  SetCells(cap.Tables[TfrmCAP::RAW].Grid, 1, 2, "0.9");
  SetCells(cap.Tables[TfrmCAP::FD].Grid, 0, 1, "0.0");
  SetCells(cap.Tables[TfrmCAP::FD].Grid, 1, 1, "15");
  // An inactive table with rows is passed over by the model.
  SetCells(cap.Tables[TfrmCAP::ADS].Grid, 0, 1, "0.0");
  SetCells(cap.Tables[TfrmCAP::ADS].Grid, 1, 1, "0.5");
  ASSERT_TRUE(cap.saveFile(q(dir, "SCHED.CAP")));

  TfrmIRG irg;
  const QStringList record = {"15", "3", "25.0", "0.0", "0"};
  for (int col = 0; col < record.size(); ++col) SetCells(irg.IRGStringGrid, col, 1, record[col]);
  ASSERT_TRUE(irg.saveFile(q(dir, "SPRING.IRG")));
  ASSERT_TRUE(d.shown.empty()) << d.texts().join("|").toStdString();

  const std::string command = "cd '" + dir.path().string() + "' && '" + VADO_BINARY + "' > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 99) << dir.read("console.txt") << dir.read("VADO207d.LOG");
  const std::string zir = dir.read("IRRI.ZIR");
  // 15 March is day 74 of 2001: the fixed 25 mm; the scheduled gifts from
  // 1 June on are the fixed depth of 15 mm (the file gives metres).
  EXPECT_NE(zir.find("'IRRIGATION' 2001  74    74     0.025     0.000\n"), std::string::npos) << zir;
  EXPECT_NE(zir.find("     0.015     0.000\n"), std::string::npos) << zir;
}
