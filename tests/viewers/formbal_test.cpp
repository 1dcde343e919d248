// The balance viewer on the model's reports of data/rich (drainage levels,
// solutes) and on a report without drainage or solutes.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include "common/tempdir.h"
#include "guicommon/scripteddialogs.h"
#include "viewers/formbal.h"

using namespace vadogui;

namespace {

const std::string RichFolder = VADO_SOURCE_DIR "/tests/viewers/data/rich/";

std::string ReadText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<double> Bars(const QCPBars* bars) {
  std::vector<double> v;
  for (auto it = bars->data()->constBegin(); it != bars->data()->constEnd(); ++it) v.push_back(it->value);
  return v;
}

QStringList Marks(QCustomPlot* chart, const QString& series) {
  QStringList texts;
  for (int i = 0; i < chart->itemCount(); ++i)
    if (chart->item(i)->objectName() == series + "Mark") texts << static_cast<QCPItemText*>(chart->item(i))->text();
  return texts;
}

void ExpectBars(const QCPBars* bars, const std::vector<double>& expected) {
  const std::vector<double> got = Bars(bars);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << "bar " << i + 1;
}

// The rich key file without solutes whose data folder is dir, with the
// model's report of a run without drainage as its first sub-run's report.
// The rich key file with its data folder named (an empty PATH would be the
// program folder).
QString WriteRichKey(const TempDir& dir) {
  std::string key = ReadText(RichFolder + "VADO.KEY");
  key.replace(key.find("PATH    = ''"), 12, "PATH    = '" + RichFolder + "'");
  dir.write("RICH.KEY", key);
  return QString::fromStdString(dir.file("RICH.KEY"));
}

void WriteSecondRun(const TempDir& dir) {
  std::string key = ReadText(RichFolder + "VADO.KEY");
  key.replace(key.find("PATH    = ''"), 12, "PATH    = '" + dir.folder() + "'");
  key.replace(key.find("SWSOLU  = 1"), 11, "SWSOLU  = 0");
  dir.write("TWO.KEY", key);
  dir.write("R2001.BAL",
            "Period             :  1/01/2001 until  31/12/2001\n"
            "Depth soil profile :  200.00 cm\n\n"
            "            Water storage\n"
            "Final   :        66.87 cm\n"
            "Initial :        66.63 cm\n"
            "            =============\n"
            "Change  :         0.24 cm\n\n\n"
            "Water balance components (cm)\n\n"
            "In                           Out\n"
            "=========================    ============================\n"
            "Rain           :   103.89    Interception      :     3.50\n"
            "Irrigation     :     0.00    Runoff            :     0.00\n"
            "Bottom flux    :   -56.41    Transpiration     :    22.72\n"
            "                             Soil evaporation  :    21.01\n"
            "                             Crack flux        :     0.00\n"
            "=========================    ============================\n"
            "Sum            :    47.48    Sum               :    47.24\n");
}

}  // namespace

TEST(FormBal, NewLeavesOnlyTheFirstKeyFileAndApplyWaitsForItsName) {
  test::ScriptedDialogs d;
  TfrmBal form;
  EXPECT_EQ(form.windowTitle(), "Water & Solute balance components");
  EXPECT_FALSE(form.AcceptKeyBtn->isEnabled());
  EXPECT_TRUE(form.Run2Panel->isHidden());
  EXPECT_TRUE(form.Memo2->isHidden());
  EXPECT_TRUE(form.chrtWater->isHidden());
  EXPECT_TRUE(form.chrtSolute->isHidden());
  form.ComparecheckBox->setChecked(true);
  form.ComparecheckBoxClick();
  EXPECT_FALSE(form.Run2Panel->isHidden());
  // A second key file alone leaves Apply disabled.
  d.fileNames.push_back(QString::fromStdString(RichFolder + "VADO.KEY"));
  form.KeyFileName2BrowseBtnClick();
  EXPECT_EQ(form.ComboBox2->count(), 2);
  EXPECT_FALSE(form.AcceptKeyBtn->isEnabled());
  EXPECT_EQ(d.filters, QStringList({"Key file (*.key)|*.key|All files (*.*)|*.*"}));
  EXPECT_EQ(d.titles, QStringList({"Open key file number 2"}));
  form.KeyFileName1BrowseBtnClick();
  EXPECT_EQ(d.titles.last(), "Open key file number 1");
  form.KeyFileName1Edit->setText("x");
  EXPECT_TRUE(form.AcceptKeyBtn->isEnabled());
}

TEST(FormBal, ComparingShowsBothReportsSideBySide) {
  test::ScriptedDialogs d;
  TfrmBal form;
  form.resize(800, 500);
  form.show();
  // The reports keep their place when the second run's row appears.
  const int top = form.Memo1->mapTo(&form, QPoint(0, 0)).y();
  for (int i = 0; i < 2; ++i) {
    form.ComparecheckBox->setChecked(true);
    form.ComparecheckBoxClick();
    ASSERT_TRUE(form.Memo2->isVisible());
    EXPECT_EQ(form.Memo1->mapTo(&form, QPoint(0, 0)).y(), top);
    EXPECT_GT(form.Memo2->width(), 200);
    EXPECT_GT(form.Memo1->width(), 200);
    form.ComparecheckBox->setChecked(false);
    form.ComparecheckBoxClick();
    EXPECT_FALSE(form.Memo2->isVisible());
  }
}

// The report's columns line up in a fixed-pitch font; the charts' value axes
// name their units, those of the report.
TEST(FormBal, TheReportInAFixedPitchFontAndTheAxesWithTheirUnits) {
  TfrmBal form;
  auto sameWidths = [](const QFont& font) {
    const QFontMetrics m(font);
    return m.horizontalAdvance(QStringLiteral("iiii")) == m.horizontalAdvance(QStringLiteral("MM  "));
  };
  for (QPlainTextEdit* memo : {form.Memo1, form.Memo2}) EXPECT_TRUE(sameWidths(memo->font()));
  EXPECT_FALSE(sameWidths(form.font()));
  EXPECT_EQ(form.chrtWater->yAxis->label(), "Water (cm)");
  EXPECT_EQ(form.chrtSolute->yAxis->label(), "Solute (mg/cm2)");
}

TEST(FormBal, ShowsTheReportAndItsWaterAndSoluteBars) {
  TempDir dir;
  test::ScriptedDialogs d;
  TfrmBal form;
  d.fileNames.push_back(WriteRichKey(dir));
  form.KeyFileName1BrowseBtnClick();
  ASSERT_EQ(form.ComboBox1->count(), 2);
  EXPECT_EQ(form.ComboBox1->itemText(1), "R2002");
  EXPECT_EQ(form.ComboBox1->currentText(), "R2001");
  form.AcceptKeyBtnClick();
  EXPECT_TRUE(d.shown.empty());
  EXPECT_EQ(form.Memo1->toPlainText().toStdString(), ReadText(RichFolder + "R2001.BAL"));
  EXPECT_EQ(form.Memo1->textCursor().position(), 0);
  EXPECT_FALSE(form.chrtWater->isHidden());
  EXPECT_TRUE(form.Series1->visible());
  EXPECT_FALSE(form.Series2->visible());
  EXPECT_EQ(form.Series1->name(), "R2001");
  // In: rain 103.89, irrigation 5.50, bottom -37.52; out: interception 4.37,
  // runoff 0, transpiration 30.51, evaporation 17.71, cracks 0, drainage
  // levels 11.20 + 7.93.
  ExpectBars(form.Series1, {103.89, 5.50, -4.37, -0.0, -30.51, -17.71, -0.0, -(11.20 + 7.93), -37.52});
  EXPECT_EQ(Marks(form.chrtWater, "Series1"), QStringList({"Rain", "Irrigation", "Interception", "Runoff",
                                                           "Transpiration", "Evaporation", "Crack Flow",
                                                           "Drainage", "Bottom Flux"}));
  EXPECT_FALSE(form.chrtSolute->isHidden());
  ExpectBars(form.Series3, {1.992, 2.705, -0.3972, -31.51, -0.0, -1.507, -0.008128});
  EXPECT_EQ(Marks(form.chrtSolute, "Series3"), QStringList({"Rain", "Irrigation", "Root Uptake", "Decomposition",
                                                            "Crack Flow", "Drainage", "Bottom Flux"}));
}

TEST(FormBal, ComparesWithARunWithoutDrainageOrSolutes) {
  TempDir dir;
  WriteSecondRun(dir);
  test::ScriptedDialogs d;
  TfrmBal form;
  d.fileNames = {WriteRichKey(dir), QString::fromStdString(dir.file("TWO.KEY"))};
  form.KeyFileName1BrowseBtnClick();
  form.ComparecheckBox->setChecked(true);
  form.ComparecheckBoxClick();
  form.KeyFileName2BrowseBtnClick();
  form.ComboBox1->setEditText("R2002");  // typed by hand
  form.AcceptKeyBtnClick();
  EXPECT_TRUE(d.shown.empty());
  EXPECT_EQ(form.Memo2->toPlainText().toStdString(), dir.read("R2001.BAL"));
  EXPECT_EQ(form.Series1->name(), "R2002");
  ASSERT_TRUE(form.Series2->visible());
  ExpectBars(form.Series2, {103.89, 0.0, -3.50, -0.0, -22.72, -21.01, -0.0, 0.0, -56.41});
  EXPECT_TRUE(Marks(form.chrtWater, "Series2").isEmpty());
  // The second key file has no solutes: only run 1's solute bars.
  EXPECT_TRUE(form.Series3->visible());
  EXPECT_FALSE(form.Series4->visible());
}

TEST(FormBal, AMissingReportOrOneWithoutItsHeading) {
  TempDir dir;
  WriteSecondRun(dir);
  test::ScriptedDialogs d;
  TfrmBal form;
  d.fileNames = {QString::fromStdString(dir.file("TWO.KEY"))};
  form.KeyFileName1BrowseBtnClick();
  form.AcceptKeyBtnClick();
  const QString report = form.Memo1->toPlainText();
  ASSERT_FALSE(report.isEmpty());
  // A sub-run whose report is missing: the box, the memo keeps its text and
  // the command ends there.
  form.ComboBox1->setEditText("NONE");
  form.ComparecheckBox->setChecked(true);
  form.AcceptKeyBtnClick();
  EXPECT_EQ(d.texts(), QStringList({"Cannot find first .Bal file"}));
  EXPECT_EQ(form.Memo1->toPlainText(), report);

  // A report without the heading leaves the charts as they are.
  dir.write("R2001.BAL", "Period : 1/01/2001\nnothing else\n");
  form.NewBtnClick();
  d.fileNames = {QString::fromStdString(dir.file("TWO.KEY"))};
  form.KeyFileName1BrowseBtnClick();
  form.AcceptKeyBtnClick();
  EXPECT_EQ(d.texts().size(), 1);
  EXPECT_EQ(form.Memo1->toPlainText(), "Period : 1/01/2001\nnothing else\n");
  EXPECT_TRUE(form.chrtWater->isHidden());
  EXPECT_FALSE(form.Series1->visible());
}

TEST(FormBal, AKeyFileNameTypedByHandShowsTheWaterBalance) {
  // Without a summary of the key file the report is still found and drawn;
  // whether it has solutes is unknown, so no solute bars.
  InFolder here(RichFolder);
  test::ScriptedDialogs d;
  TfrmBal form;
  form.KeyFileName1Edit->setText("VADO.KEY");
  form.ComboBox1->setEditText("R2001");
  form.AcceptKeyBtnClick();
  EXPECT_TRUE(d.shown.empty());
  EXPECT_EQ(form.balKey(1), nullptr);
  EXPECT_TRUE(form.Series1->visible());
  EXPECT_EQ(Bars(form.Series1).size(), 9u);
  EXPECT_TRUE(form.chrtSolute->isHidden());
}
