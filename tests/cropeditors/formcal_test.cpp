#include "cropeditors/formcal.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

#include "croptestutil.h"
#include "guicommon/partlyread.h"
#include "guicommon/scripteddialogs.h"

using namespace vadogui;
using croptest::q;
using croptest::source;

namespace {

void setCrop(TfrmCal::CropPage& c, const QString& crop, int type, const QString& cap, std::array<int, 6> dates) {
  c.CropFileEdit->setText(crop);
  c.CropTypeComboBox->setCurrentIndex(type);
  c.CAPFileEdit->setText(cap);
  c.EmergenceDaySpinEdit->setValue(dates[0]);
  c.EmergenceMonthSpinEdit->setValue(dates[1]);
  c.HarvestDaySpinEdit->setValue(dates[2]);
  c.HarvestMonthSpinEdit->setValue(dates[3]);
  c.StartDaySpinEdit->setValue(dates[4]);
  c.StartMonthSpinEdit->setValue(dates[5]);
}

const std::string Rule(80, '*');

// The layout of a calendar with the notes "two crops" and "a year", rows
// given.
std::string calendarFile(const std::string& name, const std::string& rows) {
  return Rule + "\n* Filename:" + name + "\n* Contents: VADO 2.0 - crop calendar   \n" + Rule +
         "\n*ctwo crops\n*ca year\n" + Rule + "\n\n" + Rule +
         "\n* Specify for each crop (maximum 3):\n*\n"
         "* CRPFIL    = Crop data input file without .CRP extension, [A8]\n"
         "* Type      = Type of crop model: simple = 1, detailed = 2, grass = 3 \n"
         "* CAPFIL    = Input file with calculated irrication parameters \n"
         "*             without .CAP extension [A8]\n"
         "* EMERGENCE = Emergence date of the crop                                \n"
         "* END_crop  = Forced end of crop growth                                 \n"
         "* START_sch = Start of irrigation scheduling period                     \n"
         "*\n"
         "* CRPFIL Type CAPFIL  EMERGENCE  END_crop   START_sch                   \n"
         "*                         d1 m1     d2 m2       d3 m3                   \n" +
         rows + "* End of table\n*\n* End of file " + std::string(66, '*') + "\n";
}

}  // namespace

// Two crops of three written: the rows in their columns, the names
// right-aligned in their quotes; the third crop stays in the form. Read
// back, the names keep their leading blanks and a second save gives the
// same bytes.
TEST(FormCal, WritesTheShownCropsAndReadsThemBack) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCal form;
  EXPECT_EQ(form.windowTitle(), "Crop Rotation Scheme - untitled");
  form.AnnotMemo->setPlainText("two crops\na year");
  form.NumberofCropsSpinEdit->setValue(3);
  setCrop(form.Crops[0], "POTA5", 2, "SCHED", {15, 5, 20, 9, 1, 6});
  setCrop(form.Crops[1], "GRASS", 0, "", {25, 10, 28, 12, 31, 10});
  setCrop(form.Crops[2], "WHEAT", 1, "X", {1, 1, 1, 1, 1, 1});
  form.NumberofCropsSpinEdit->setValue(2);
  EXPECT_FALSE(form.Crops[1].Panel->isHidden());
  EXPECT_TRUE(form.Crops[2].Panel->isHidden());
  d.fileNames.push_back(q(dir, "ROT.CAL"));
  form.SaveBtnClick();
  EXPECT_EQ(form.windowTitle(), "Crop Rotation Scheme - ROT.CAL");
  EXPECT_EQ(d.filters.value(0), "CAL files (*.CAL)|*.CAL");
  const std::string rows =
      "'   POTA5'  2 '   SCHED'  15  5     20  9        1  6\n"
      "'   GRASS'  0 '        '  25 10     28 12       31 10\n";
  EXPECT_EQ(dir.read("ROT.CAL"), calendarFile("ROT.CAL", rows));
  EXPECT_EQ(form.Crops[2].CropFileEdit->text(), "WHEAT");

  TfrmCal back;
  d.fileNames.push_back(q(dir, "ROT.CAL"));
  back.LoadBtnClick();
  EXPECT_EQ(back.windowTitle(), "Crop Rotation Scheme - ROT.CAL");
  EXPECT_EQ(back.NumberofCropsSpinEdit->value(), 2);
  EXPECT_TRUE(back.Crops[2].Panel->isHidden());
  EXPECT_EQ(back.AnnotMemo->toPlainText(), "two crops\na year");
  EXPECT_EQ(back.Crops[0].CropFileEdit->text(), "   POTA5");
  EXPECT_EQ(back.Crops[0].CropTypeComboBox->currentText(), "detailed");
  EXPECT_EQ(back.Crops[1].CAPFileEdit->text(), "        ");
  EXPECT_EQ(back.Crops[1].HarvestMonthSpinEdit->value(), 12);
  EXPECT_EQ(back.Crops[2].CropFileEdit->text(), "");
  back.SaveBtnClick();
  EXPECT_EQ(dir.read("ROT.CAL"), calendarFile("ROT.CAL", rows));
  // The first save made the backup; the second found it and replaced the file only.
  EXPECT_EQ(dir.read("ROT.~CA"), calendarFile("ROT.CAL", rows));
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("|").toStdString();
}

// The calendars of the project load: the example's one crop, and the
// model's test calendar with its two rows before the end of its table.
TEST(FormCal, LoadsTheProjectsCalendars) {
  test::ScriptedDialogs d;
  TfrmCal form;
  d.fileNames.push_back(QString(VADO_SOURCE_DIR) + "/examples/debilt/POTATO.CAL");
  form.LoadBtnClick();
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(form.NumberofCropsSpinEdit->value(), 1);
  const TfrmCal::CropPage& c = form.Crops[0];
  EXPECT_EQ(c.CropFileEdit->text(), "POTATO");
  EXPECT_EQ(c.CropTypeComboBox->currentText(), "simple");
  EXPECT_EQ(c.CAPFileEdit->text(), "");
  EXPECT_EQ(c.EmergenceDaySpinEdit->value(), 1);
  EXPECT_EQ(c.EmergenceMonthSpinEdit->value(), 5);
  EXPECT_EQ(c.HarvestDaySpinEdit->value(), 30);
  EXPECT_EQ(c.HarvestMonthSpinEdit->value(), 9);
  EXPECT_EQ(c.StartMonthSpinEdit->value(), 5);

  // The second row of this calendar has no scheduling date: the reader stops
  // at the missing day and keeps what it read.
  d.fileNames.push_back(QString(VADO_SOURCE_DIR) + "/tests/runcontrol/data/calendar.cal");
  form.LoadBtnClick();
  EXPECT_EQ(d.texts(), test::failedRead("ReadCALfile - ", "calendar.cal", "'' is not a valid integer value"));
  EXPECT_EQ(form.windowTitle(), "Crop Rotation Scheme - untitled");
  EXPECT_EQ(form.Crops[0].CAPFileEdit->text(), "SCHED");
  EXPECT_EQ(form.Crops[0].CropTypeComboBox->currentIndex(), 2);
  EXPECT_EQ(form.Crops[1].CropFileEdit->text(), "GRASS");
  EXPECT_EQ(form.Crops[1].HarvestMonthSpinEdit->value(), 2);
}

// Failures of Load: a missing file, a file of comments only, and New after
// a Load, which leaves the loaded file alone on the next Save.
TEST(FormCal, LoadFailuresAndNew) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCal form;
  d.fileNames.push_back(q(dir, "NONE.CAL"));
  form.LoadBtnClick();
  EXPECT_EQ(d.texts(), QStringList{"File does not exist"});
  EXPECT_EQ(d.filters.value(0), "CAL Files(*.CAL)|*.CAL");

  dir.write("EMPTY.CAL", "* only\n*c a note\n\n");
  d.fileNames.push_back(q(dir, "EMPTY.CAL"));
  form.LoadBtnClick();
  EXPECT_EQ(d.texts().value(1), "ReadCALfile - ReadCALfile - empty file");
  EXPECT_EQ(form.AnnotMemo->toPlainText(), " a note");

  form.NewBtnClick();
  EXPECT_EQ(form.windowTitle(), "Crop Rotation Scheme - untitled");
  EXPECT_EQ(form.AnnotMemo->toPlainText(), "");
  form.SaveBtnClick();  // the save dialog is cancelled
  EXPECT_EQ(d.filters.size(), 3);
  EXPECT_EQ(dir.read("EMPTY.CAL"), "* only\n*c a note\n\n");
}

// Browse puts the chosen file's name without folder and extension into the
// crop or scheduling edit of its page; a name without "." gives an empty edit.
TEST(FormCal, BrowseTakesTheNameBeforeTheFirstDot) {
  test::ScriptedDialogs d;
  TfrmCal form;
  d.fileNames = {"/data/crops/MAIZE.early.CRP", "/data/SCHED.CAP", "/data/noext"};
  form.CropFile2BrowseBtnClick();
  form.CapFile3BrowseBtnClick();
  form.CropFile1BrowseBtnClick();
  EXPECT_EQ(form.Crops[1].CropFileEdit->text(), "MAIZE");
  EXPECT_EQ(form.Crops[2].CAPFileEdit->text(), "SCHED");
  EXPECT_EQ(form.Crops[0].CropFileEdit->text(), "");
  EXPECT_EQ(d.filters, (QStringList{"CRP Files(*.CRP)|*.CRP", "CAP Files(*.CAP)|*.CAP", "CRP Files(*.CRP)|*.CRP"}));
}

// The number of crops is read beside its caption: the spin edit stands on the
// caption's line, right after it, at the top of the panel.
TEST(FormCal, NumberOfCropsStandsBesideItsCaption) {
  TfrmCal form;
  form.show();
  QLabel* caption = nullptr;
  for (QLabel* l : form.Panel3->findChildren<QLabel*>())
    if (l->text() == "Number of crops in this scheme:") caption = l;
  ASSERT_NE(caption, nullptr);
  const QRect label(caption->mapTo(&form, QPoint(0, 0)), caption->size());
  const QRect spin(form.NumberofCropsSpinEdit->mapTo(&form, QPoint(0, 0)), form.NumberofCropsSpinEdit->size());
  EXPECT_LE(std::abs(label.center().y() - spin.center().y()), 2);
  EXPECT_GE(spin.left(), label.right());
  EXPECT_LE(spin.left() - label.right(), 20);
  EXPECT_LT(spin.top(), form.AnnotMemo->mapTo(&form, QPoint(0, 0)).y());
}
