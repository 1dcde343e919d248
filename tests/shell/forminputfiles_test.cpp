// The input-file check: the entries a key file asks for, in their order,
// ticked where the file exists, and the check's refusals.
#include "shell/forminputfiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/tempdir.h"
#include "guicommon/scripteddialogs.h"

using namespace vadogui;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Holds the form with pointers to its controls, found by object name. The form has to stay the
// first member: members are initialised in the order of declaration, and findChild needs a form
// that exists. The form keeps ownership of the controls.
struct Form {
  TfrmInputFiles form;
  QLineEdit* edit = form.findChild<QLineEdit*>("edtKeyFile");
  QListWidget* list = form.findChild<QListWidget*>("ChcklstbxInputFiles");
  QPushButton* accept = form.findChild<QPushButton*>("btnAccept");
  QWidget* panel = form.findChild<QWidget*>("pnlAccept");

  // The key file's data folder, left out of the entries below.
  QString folder;

  // The list as (entry, ticked) pairs.
  std::vector<std::pair<QString, bool>> entries() const {
    std::vector<std::pair<QString, bool>> out;
    for (int i = 0; i < list->count(); ++i) {
      QString text = list->item(i)->text();
      if (!folder.isEmpty() && text.startsWith(folder)) text.remove(0, folder.size());
      out.emplace_back(text, list->item(i)->checkState() == Qt::Checked);
    }
    return out;
  }
};

// Builds a key file from fixed lines and the four parts that differ between tests. SWRAI = 1 is
// among the fixed ones, which is why a second weather name ending in R is expected for a year; the
// example has it switched off and lists one file per year.
std::string keyFile(const std::string& path, const std::string& period, const std::string& rows,
                    const std::string& processes) {
  return "PROJECT = 'FIELD'\nPATH = '" + path + "'\nCTYPE = 1\nSWSCRE = 0\n" + period +
         "PERIOD = 1\nSWRES = 0\nSWODAT = 0\n"
         "METFIL = 'WEATHER'\nLAT = 52.0\nALT = 10.0\nSWETR = 0\nSWRAI = 1\n"
         "* sub-runs\n" +
         rows + "* end\n" + processes;
}

// Two calendar years: weather extensions 990 and 991, the last three digits of the year, and a
// need for two sub-run rows.
const std::string TwoYears = "SSRUN = 1 1 1990\nESRUN = 31 12 1991\nFMAY = 1\n";
const std::string TwoRows =
    " 'IRG' 'CROPS' ''    'BOTTOM' 'RESULT1'\n"
    " ''    'CROPS' 'DR2' ''       'RESULT2'\n";
const std::string Processes = "SWDRA = 1\nSWSOLU = 1\nSWHEA = 0\nSWVAP = 0\nSWZFO = 0\nSWZUN = 0\nSWZTE = 0\nSWZIR = 0\n";
const std::string Profile =
    "PONDMX = 0.0\n"
    "NUMLAY = 3\n"
    "NUMNOD = 3\n"
    "SOLFIL = 'TOP' 'SUB'\n"
    "* texture\n";
const std::string Calendar =
    "* crops\n"
    " 'MAIZE' 2 'SCHED' 1 5 30 9 1 5\n"
    "\n"
    " 'GRASS' 3 ''      1 1 31 12 1 1\n"
    " ''      1 ''      1 1 31 12 1 1\n"
    "* End of table\n";

}  // namespace

TEST(InputFiles, ListsEveryInputFileOfTheRunsInOrder) {
  test::ScriptedDialogs boxes;
  TempDir dir;
  dir.write("A.KEY", keyFile(dir.folder(), TwoYears, TwoRows, Processes));
  dir.write("FIELD.VAD", Profile);
  dir.write("CROPS.CAL", Calendar);
  // top.sol is in lower case while the entry reads TOP.Sol: the look-up for the tick ignores case.
  for (const char* present : {"WEATHER.990", "IRG.IRG", "BOTTOM.BBC", "top.sol", "MAIZE.CRP"}) dir.write(present, "");
  Form f;
  f.edit->setText(q(dir.file("A.KEY")));
  f.form.btnAcceptClick();
  const QString d = q(dir.folder());
  // The order is profile, solute file, weather by year, then for each sub-run irrigation,
  // calendar, drainage and bottom, then soil layers and crops. CROPS.CAL serves both sub-runs but
  // stands in the list once.
  const std::vector<std::pair<QString, bool>> expected = {
      {d + "FIELD.VAD", true},    {d + "FIELD.SLT", false},    {d + "WEATHER.990", true},
      {d + "WEATHERR.990", false}, {d + "WEATHER.991", false}, {d + "WEATHERR.991", false},
      {d + "IRG.IRG", true},      {d + "CROPS.CAL", true},     {d + "???1.DRB", false},
      {d + "BOTTOM.BBC", true},   {d + "DR2.DRB", false},      {d + "???2.BBC", false},
      {d + "TOP.Sol", true},      {d + "SUB.Sol", false},      {d + "???3.Sol", false},
      {d + "MAIZE.CRP", true},    {d + "SCHED.CAP", false},    {d + "GRASS.CRP", false},
      {d + "????????.CRP", false},
  };
  EXPECT_EQ(f.entries(), expected);
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_NE(f.form.keyObject(), nullptr);
  EXPECT_EQ(f.form.keyObject()->NumYears, 2);
}

TEST(InputFiles, TheExample) {
  test::ScriptedDialogs boxes;
  // The example's key file with its folder named: an empty PATH is the
  // program folder.
  const std::string example = VADO_SOURCE_DIR "/examples/debilt/";
  TempDir dir;
  QFile in(q(example + "VADO.KEY"));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  QString key = QString::fromLatin1(in.readAll());
  key.replace("PATH    = ''", "PATH    = '" + q(example) + "'");
  dir.write("VADO.KEY", key.toStdString());
  Form f;
  f.folder = q(example);
  f.edit->setText(q(dir.file("VADO.KEY")));
  f.form.btnAcceptClick();
  // The weather files lie in another folder; the rest is there.
  const std::vector<std::pair<QString, bool>> expected = {
      {"DEBILT.VAD", true},   {"ST260.001", false},  {"ST260.002", false}, {"ST260.003", false},
      {"ST260.004", false},   {"ST260.005", false},  {"POTATO.CAL", true}, {"DEBILT.BBC", true},
      {"TOPSOIL.Sol", true},  {"SUBSOIL.Sol", true}, {"POTATO.CRP", true},
  };
  EXPECT_EQ(f.entries(), expected);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(InputFiles, OneAgriculturalYearListsOneWeatherFile) {
  test::ScriptedDialogs boxes;
  TempDir dir;
  // The period touches two calendar years, yet with FMAY = 4 it is one year from April to March:
  // one sub-run row is enough and the weather of 1990 alone is listed. SWHEA = 1 brings in
  // FIELD.HEA.
  dir.write("A.KEY", keyFile(dir.folder(), "SSRUN = 1 4 1990\nESRUN = 31 3 1991\nFMAY = 4\n", " '' '' '' 'B' 'O'\n",
                             "SWDRA = 0\nSWSOLU = 0\nSWHEA = 1\nSWVAP = 0\n"));
  dir.write("FIELD.VAD", Profile);
  // Needed by the bare name A.KEY below, which is looked up from the current folder; the object
  // has to live until btnAcceptClick is done.
  InFolder here(dir.path());
  Form f;
  f.folder = q(dir.folder());
  f.edit->setText("A.KEY");
  f.form.btnAcceptClick();
  const std::vector<std::pair<QString, bool>> expected = {
      {"FIELD.VAD", true}, {"FIELD.HEA", false}, {"WEATHER.990", false}, {"WEATHERR.990", false},
      {"B.BBC", false},    {"TOP.Sol", false},   {"SUB.Sol", false},     {"???3.Sol", false},
  };
  EXPECT_EQ(f.entries(), expected);
}

TEST(InputFiles, TooFewSubRunsListsWithoutProcessFiles) {
  test::ScriptedDialogs boxes;
  TempDir dir;
  // Three years need three sub-runs and TwoRows has two. The check reports this and goes on,
  // taking weather files from the period, so 1992 is still listed.
  dir.write("A.KEY", keyFile(dir.folder(), "SSRUN = 1 1 1990\nESRUN = 31 12 1992\nFMAY = 1\n", TwoRows, Processes));
  dir.write("FIELD.VAD", Profile);
  dir.write("CROPS.CAL", Calendar);
  InFolder here(dir.path());
  Form f;
  f.folder = q(dir.folder());
  f.edit->setText("A.KEY");
  f.form.btnAcceptClick();
  EXPECT_EQ(boxes.texts(), QStringList{"Not enough lines in subrun list"});
  // No solute or drainage file; the third year's sub-run has no names.
  const std::vector<std::pair<QString, bool>> expected = {
      {"FIELD.VAD", true},    {"WEATHER.990", false}, {"WEATHERR.990", false}, {"WEATHER.991", false},
      {"WEATHERR.991", false}, {"WEATHER.992", false}, {"WEATHERR.992", false}, {"IRG.IRG", false},
      {"CROPS.CAL", true},    {"BOTTOM.BBC", false},  {"???2.BBC", false},     {"???3.BBC", false},
      {"TOP.Sol", false},     {"SUB.Sol", false},     {"???3.Sol", false},     {"MAIZE.CRP", false},
      {"SCHED.CAP", false},   {"GRASS.CRP", false},   {"????????.CRP", false},
  };
  EXPECT_EQ(f.entries(), expected);
}

TEST(InputFiles, AMissingCalendarEndsTheCheckWithoutTicks) {
  test::ScriptedDialogs boxes;
  TempDir dir;
  dir.write("A.KEY", keyFile(dir.folder(), TwoYears, TwoRows, Processes));
  dir.write("FIELD.VAD", Profile);
  InFolder here(dir.path());
  Form f;
  f.folder = q(dir.folder());
  f.edit->setText("A.KEY");
  f.form.btnAcceptClick();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
  EXPECT_TRUE(boxes.shown[0].text.contains("CROPS.CAL")) << boxes.shown[0].text.toStdString();
  // Everything up to the soil layers is listed, nothing is ticked.
  const auto entries = f.entries();
  // Of the 19 entries of the complete run the four crop files are missing: 2 for profile and
  // solute, 4 weather, 6 for the sub-runs and 3 soil layers make 15.
  ASSERT_EQ(entries.size(), 15u);
  EXPECT_EQ(entries.back().first, "???3.Sol");
  // FIELD.VAD does exist, so its unticked entry shows that ticks are set after the list is
  // complete.
  for (const auto& e : entries) EXPECT_FALSE(e.second) << e.first.toStdString();
}

TEST(InputFiles, KeyFileErrorsListNothing) {
  test::ScriptedDialogs boxes;
  TempDir dir;
  // The file ends before SSRUN, the next label wanted. The failure comes before an entry is added
  // and leaves no key object behind.
  dir.write("A.KEY", "PROJECT = 'X'\nPATH = ''\nCTYPE = 1\n");
  InFolder here(dir.path());
  Form f;
  f.edit->setText("A.KEY");
  f.form.btnAcceptClick();
  EXPECT_EQ(boxes.texts(), QStringList{"JMPLBL\\SSRUNEnd of file"});
  EXPECT_EQ(f.list->count(), 0);
  EXPECT_EQ(f.form.keyObject(), nullptr);
}

TEST(InputFiles, KeyFileNameAndAccept) {
  test::ScriptedDialogs boxes;
  Form f;
  EXPECT_FALSE(f.accept->isEnabled());
  EXPECT_EQ(f.panel->palette().color(QPalette::Window), QColor(Qt::red));
  f.edit->setText("X.KEY");
  EXPECT_TRUE(f.accept->isEnabled());
  EXPECT_EQ(f.panel->palette().color(QPalette::Window), QColor(Qt::green));

  // A key file that does not exist: the box, then the browse dialog.
  f.form.btnAcceptClick();
  EXPECT_EQ(boxes.texts(), QStringList{"Specified key file does not exist."});
  EXPECT_EQ(boxes.filters, QStringList{"Key files (*.key) | *.key| All files | *.*"});
  // Blanks only: the browse dialog at once, whose choice fills the edit.
  boxes.fileNames.push_back("/data/B.KEY");
  f.edit->setText("  ");
  f.form.btnAcceptClick();
  // Still the one box from before: blanks count as no name, so no complaint about a missing file
  // is added.
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.filters.size(), 2);
  EXPECT_EQ(f.edit->text(), "/data/B.KEY");

  f.list->addItem("entry");
  f.edit->clear();
  EXPECT_FALSE(f.accept->isEnabled());
  EXPECT_EQ(f.panel->palette().color(QPalette::Window), QColor(Qt::red));
  EXPECT_EQ(f.list->count(), 0);
}

TEST(InputFiles, AFolderWithBackslashesIsLookedUpAsTheModelDoes) {
  test::ScriptedDialogs boxes;
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "data");
  dir.write("A.KEY", keyFile(dir.folder() + "data\\", "SSRUN = 1 4 1990\nESRUN = 31 3 1991\nFMAY = 4\n", " '' '' '' 'B' 'O'\n",
                             "SWDRA = 0\nSWSOLU = 0\nSWHEA = 0\nSWVAP = 0\n"));
  dir.write("data/FIELD.VAD", Profile);
  dir.write("data/b.bbc", "");
  InFolder here(dir.path());
  Form f;
  f.folder = q(dir.folder());
  f.edit->setText("A.KEY");
  f.form.btnAcceptClick();
  const auto entries = f.entries();
  // One profile, two weather files, one bottom file and three soil layers, which puts B.BBC at
  // index 3. The entries keep the backslash of PATH, while the look-up finds them under data/,
  // b.bbc in lower case included.
  ASSERT_EQ(entries.size(), 7u);
  EXPECT_EQ(entries[0], std::make_pair(QString("data\\FIELD.VAD"), true));
  EXPECT_EQ(entries[3], std::make_pair(QString("data\\B.BBC"), true));
  EXPECT_TRUE(boxes.shown.empty());
}
