// The key file editor: files the model reads load into the controls and are
// written back in the editor's layout byte for byte; the model reads what the
// editor writes; the command-line key file, the tables, the switches and the
// range checks in their order.
#include "shell/formkey.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "common/tempdir.h"
#include "guicommon/partlyread.h"
#include "guicommon/scripteddialogs.h"
#include "guicommon/windowfit.h"
#include "runcontrol/filenames.h"
#include "runcontrol/rdkey.h"
#include "runcontrol/reader_run.h"
#include "shell/guiutil.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"

using namespace vadogui;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Reads in binary mode, since the results are compared byte for byte. A file that cannot be opened
// is recorded as a failure with its name, and the test goes on with an empty text: a fatal check
// would not compile in a function that returns a value.
std::string source(const std::string& name) {
  std::ifstream in(std::string(VADO_SOURCE_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

QStringList row(const QTableWidget* grid, int r) {
  QStringList cells;
  for (int c = 0; c < grid->columnCount(); ++c) cells << Cells(grid, c, r);
  return cells;
}

// The model's reader on a key file text.
struct ModelKey {
  std::unique_ptr<vado::RUNSET> run = std::make_unique<vado::RUNSET>();
  std::unique_ptr<vado::OUTSET> out = std::make_unique<vado::OUTSET>();
  readertest::Outcome outcome;
};

// The text goes into a temporary folder as VADO.KEY, and the results outlive that folder in k. A
// caller has to look at outcome.code before the other two members: 0 means that the reading went
// through.
ModelKey modelReads(const std::string& text) {
  TempDir dir;
  dir.write("VADO.KEY", text);
  ModelKey k;
  k.outcome = readertest::runReader(dir, [&] { vado::RDKEY(readertest::LOG, *k.run, *k.out); });
  return k;
}

// The command-line key file for the lifetime of a test.
struct CommandLineKey {
  // VadoIOObject is shared by the whole program and TfrmKEY looks at it while it is constructed,
  // so this object must be declared before the form. The destructor clears the name also when a
  // failed ASSERT leaves the test early; without that, the next form would load this key file.
  explicit CommandLineKey(const QString& name) { VadoIOObject.KeyFile = name; }
  ~CommandLineKey() { VadoIOObject.KeyFile.clear(); }
};

}  // namespace

TEST(KeyEditor, TheExampleLoadsAndIsWrittenInTheEditorsLayout) {
  test::ScriptedDialogs boxes;
  TfrmKEY form;
  ASSERT_TRUE(form.loadFile(q(VADO_SOURCE_DIR "/examples/debilt/VADO.KEY")));
  EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join("\n").toStdString();
  EXPECT_EQ(form.windowTitle(), "Key data - VADO.KEY");
  EXPECT_EQ(form.ProjectEdit->text(), "DEBILT");
  EXPECT_EQ(form.PathEdit->text(), "");
  EXPECT_EQ(form.StartDaySpinEdit->value(), 1);
  EXPECT_EQ(form.StartMonthSpinEdit->value(), 1);
  EXPECT_EQ(form.StartYearSpinEdit->value(), 2001);
  EXPECT_EQ(form.EndDaySpinEdit->value(), 31);
  EXPECT_EQ(form.EndMonthSpinEdit->value(), 12);
  EXPECT_EQ(form.EndYearSpinEdit->value(), 2005);
  EXPECT_EQ(form.FirstMonthSpinEdit->value(), 1);
  EXPECT_EQ(form.PeriodSpinEdit->value(), 1);
  EXPECT_FALSE(form.ResetCheckBox->isChecked());
  EXPECT_EQ(Cells(form.DatesStringGrid, 0, 1), "");
  EXPECT_EQ(form.StationEdit->text(), "ST260");
  EXPECT_EQ(form.LatitudeEdit->text(), "52.10");
  EXPECT_EQ(form.AltitudeEdit->text(), "2.00");
  EXPECT_FALSE(form.SWETRCheckBox->isChecked());
  EXPECT_FALSE(form.SWRAICheckBox->isChecked());
  // The output names count with the rows: r = 1 gives DB2001 and r = 5 gives DB2005, one sub-run
  // for each year from 2001 to 2005.
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(row(form.RerunStringGrid, r), QStringList({"", "POTATO", "", "DEBILT", QStringLiteral("DB%1").arg(2000 + r)}));
  }
  EXPECT_EQ(row(form.RerunStringGrid, 6), QStringList({"", "", "", "", ""}));
  EXPECT_EQ(form.SWDRAComboBox->currentIndex(), 0);
  // isHidden tells whether the control itself was hidden. isVisible would be false for it in
  // either case, as the form is not shown in this test.
  EXPECT_TRUE(form.SWDRFCheckBox->isHidden());
  EXPECT_FALSE(form.SWSOLUCheckBox->isChecked());
  EXPECT_FALSE(form.SWHEACheckBox->isChecked());
  EXPECT_TRUE(form.SWVAPCheckBox->isChecked());
  EXPECT_FALSE(form.ZFOCheckBox->isChecked());
  EXPECT_TRUE(form.ZFOEdit->isHidden());
  form.RCheckBtnClick();
  EXPECT_EQ(boxes.texts(), QStringList({"Ranges OK!"}));

  TempDir dir;
  ASSERT_TRUE(form.saveFile(q(dir.file("VADO.KEY"))));
  // The written file is not the loaded one: the editor uses its own layout, so the comparison is
  // with a stored file in that layout.
  EXPECT_EQ(dir.read("VADO.KEY"), source("tests/shell/data/example.key"));
}

TEST(KeyEditor, TheWindowFitsTheScreenAndKeepsItsSize) {
  test::ExpectWindowFitsAndKeepsItsSize<TfrmKEY>([](TfrmKEY& form) {
    form.loadFile(q(VADO_SOURCE_DIR "/examples/debilt/VADO.KEY"));
    // Drainage item 2 and a ticked ZFO box go with controls that are hidden after loading, so the
    // fit is tried with them present.
    form.SWDRAComboBox->setCurrentIndex(2);
    form.ZFOCheckBox->setChecked(true);
  });
}

TEST(KeyEditor, APartlyReadFileIsNotReplacedBySave) {
  const std::string example = source("examples/debilt/VADO.KEY");
  std::string noPeriod = example;
  const std::string period = "PERIOD  = 1         ! output every day\n";
  // Guards the erase below: without a match, find gives npos and erase would throw out_of_range.
  // The text has to agree with the example down to its blanks and comment.
  ASSERT_NE(noPeriod.find(period), std::string::npos);
  noPeriod.erase(noPeriod.find(period), period.size());
  test::ExpectPartlyReadFileKept<TfrmKEY>("VADO.KEY", noPeriod, "RSINTRI\\Period");
  // A bottom boundary file under a key file's name fails at the Project label, whereas the case
  // before fails part of the way through.
  test::ExpectPartlyReadFileKept<TfrmKEY>("DEBILT.KEY", source("examples/debilt/DEBILT.BBC"), "RSCHARI\\Project");
}

TEST(KeyEditor, TheModelRunsTheExampleFromTheWrittenKeyFile) {
  test::ScriptedDialogs boxes;
  TempDir dir;
  namespace fs = std::filesystem;
  for (const auto& entry : fs::directory_iterator(VADO_SOURCE_DIR "/examples/debilt")) {
    if (entry.path().filename() != "VADO.KEY") fs::copy_file(entry.path(), dir.path() / entry.path().filename());
  }
  for (int y = 1; y <= 5; ++y) {
    const std::string name = "ST260.00" + std::to_string(y);
    fs::copy_file(fs::path(VADO_SOURCE_DIR "/examples/weather") / name, dir.path() / name);
  }
  TfrmKEY form;
  ASSERT_TRUE(form.loadFile(q(VADO_SOURCE_DIR "/examples/debilt/VADO.KEY")));
  ASSERT_TRUE(form.saveFile(q(dir.file("VADO.KEY"))));
  // The quotes keep paths with blanks in one piece. The cd happens in the shell that system
  // starts, so the test's own folder stays. Both output streams go to console.txt, which is shown
  // if the exit code is wrong.
  const std::string command = "cd '" + dir.path().string() + "' && '" VADO_BINARY "' > console.txt 2>&1";
  const int status = std::system(command.c_str());
  // system returns a wait status, not the exit code; WEXITSTATUS has a meaning after WIFEXITED has
  // said yes.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 99) << dir.read("console.txt");
  EXPECT_TRUE(dir.exists("SUC.CEX"));
  // DB2005 is the output name of the last sub-run, so this file shows that the run got beyond the
  // first ones.
  EXPECT_TRUE(dir.exists("DB2005.WBA"));
}

TEST(KeyEditor, AFileInTheEditorsLayoutComesBackByteForByteAndTheModelReadsIt) {
  test::ScriptedDialogs boxes;
  const std::string fixture = source("tests/shell/data/full.key");
  TempDir dir;
  dir.write("full.key", fixture);
  TfrmKEY form;
  ASSERT_TRUE(form.loadFile(q(dir.file("full.key"))));
  EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join("\n").toStdString();
  EXPECT_EQ(form.ComMemo->toPlainText(), "A field with every option in use\n  second note line");
  EXPECT_EQ(form.ComMemo->textCursor().selectedText(), "A");
  EXPECT_EQ(row(form.DatesStringGrid, 2), QStringList({"31", "12", "1991"}));
  // Loading keeps the padding of the names, eight characters here, and saving pads them again to
  // the same width.
  EXPECT_EQ(row(form.RerunStringGrid, 2), QStringList({"        ", "   CROPS", "   DRAIN", "  BOTTOM", " RESULT2"}));
  EXPECT_EQ(form.SWDRAComboBox->currentIndex(), 2);
  EXPECT_FALSE(form.SWDRFCheckBox->isHidden());
  EXPECT_TRUE(form.SWDRFCheckBox->isChecked());
  EXPECT_FALSE(form.SWSWBCheckBox->isChecked());
  EXPECT_TRUE(form.ZFOCheckBox->isChecked());
  EXPECT_TRUE(form.TirmoRadioButton->isChecked());
  EXPECT_EQ(form.ZFOEdit->text(), "PEST");
  EXPECT_FALSE(form.ZUNCheckBox->isChecked());
  EXPECT_TRUE(form.ZUNEdit->isHidden());
  EXPECT_TRUE(form.ZTECheckBox->isChecked());
  EXPECT_EQ(form.ZTEEdit->text(), "TEMP");

  // Saving over the file keeps the old one as the backup.
  ASSERT_TRUE(form.saveFile(q(dir.file("full.key"))));
  EXPECT_EQ(dir.read("full.key"), fixture);
  // The backup keeps the name and gets an extension made of ~ and the first two letters in
  // capitals, so full.key becomes full.~KE. Old and new text are equal here, so both comparisons
  // use the fixture.
  EXPECT_EQ(dir.read("full.~KE"), fixture);

  ModelKey k = modelReads(fixture);
  ASSERT_EQ(k.outcome.code, 0) << k.outcome.console << k.outcome.log;
  EXPECT_EQ(k.run->PROJECT, "FIELD   ");
  EXPECT_EQ(k.run->PATH, "data/");
  EXPECT_EQ(k.run->SSYEAR, 1990);
  EXPECT_EQ(k.run->ESDNR, 91);  // 31 March 1992, a leap year
  EXPECT_EQ(k.out->NOUTDAT, 2);
  EXPECT_EQ(k.run->NRUN, 2);
  // SUBRUNS counts from 1, so index 1 is the first row. Names are eight characters wide, and an
  // empty one is eight blanks.
  EXPECT_EQ(k.run->SUBRUNS[1].IRGFIL, "     IRG");
  EXPECT_EQ(k.run->SUBRUNS[2].IRGFIL, "        ");
  EXPECT_EQ(k.run->SWDRA, 2);
  EXPECT_EQ(k.out->SWDRF, 1);
  EXPECT_EQ(k.out->SWZFO, 2);
  EXPECT_EQ(k.out->ZFONAM, "PEST    ");
  EXPECT_EQ(k.out->SWZUN, 0);
  EXPECT_EQ(k.out->SWZTE, 1);
  EXPECT_EQ(k.out->SWZIR, 0);
}

TEST(KeyEditor, TheModelReadsTheSameFromTheRewrittenTestKeys) {
  // key_off.key: labels in mixed case, day 0 in ESRUN, switched-off blocks
  // with their lines present, no SWODAT table read.
  test::ScriptedDialogs boxes;
  TempDir dir;
  dir.write("key_off.key", readertest::fixture("key_off.key"));
  TfrmKEY form;
  ASSERT_TRUE(form.loadFile(q(dir.file("key_off.key"))));
  EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join("\n").toStdString();
  EXPECT_EQ(form.EndDaySpinEdit->value(), 0);
  EXPECT_EQ(Cells(form.DatesStringGrid, 0, 1), "");
  EXPECT_EQ(form.LatitudeEdit->text(), "-60.00");
  EXPECT_EQ(form.SWDRAComboBox->currentIndex(), 1);
  EXPECT_TRUE(form.SWDRFCheckBox->isChecked());  // kept while hidden
  EXPECT_TRUE(form.SWDRFCheckBox->isHidden());
  EXPECT_EQ(form.ZTEEdit->text(), "");
  ASSERT_TRUE(form.saveFile(q(dir.file("written.key"))));

  ModelKey before = modelReads(readertest::fixture("key_off.key"));
  ModelKey after = modelReads(dir.read("written.key"));
  ASSERT_EQ(before.outcome.code, 0);
  ASSERT_EQ(after.outcome.code, 0) << after.outcome.console;
  const vado::RUNSET &a = *before.run, &b = *after.run;
  EXPECT_EQ(a.PROJECT, b.PROJECT);
  EXPECT_EQ(a.PATH, b.PATH);
  EXPECT_EQ(a.SSDNR, b.SSDNR);
  EXPECT_EQ(a.ESDNR, b.ESDNR);
  EXPECT_EQ(a.FMAY, b.FMAY);
  EXPECT_EQ(a.FLCONT, b.FLCONT);
  EXPECT_EQ(a.METFIL, b.METFIL);
  EXPECT_EQ(a.LAT, b.LAT);
  EXPECT_EQ(a.ALT, b.ALT);
  EXPECT_EQ(a.NRUN, b.NRUN);
  // Compared without blanks, because the editor pads a short name on the left and the source file
  // may place it otherwise.
  EXPECT_EQ(vado::trimmed(a.SUBRUNS[1].CALFIL), vado::trimmed(b.SUBRUNS[1].CALFIL));
  EXPECT_EQ(vado::trimmed(a.SUBRUNS[1].OUTFIL), vado::trimmed(b.SUBRUNS[1].OUTFIL));
  EXPECT_EQ(a.SWDRA, b.SWDRA);
  EXPECT_EQ(before.out->PERIOD, after.out->PERIOD);
  EXPECT_EQ(before.out->NOUTDAT, after.out->NOUTDAT);
  EXPECT_EQ(before.out->SWDRF, after.out->SWDRF);
  EXPECT_EQ(before.out->SWZTE, after.out->SWZTE);
}

TEST(KeyEditor, RowsThatAreNotFiveQuotedNamesAskWhetherToGoOn) {
  // key_on.key has an unquoted row and a row spread over two lines, which
  // the model reads and the editor's row split does not.
  test::ScriptedDialogs boxes;
  TfrmKEY form;
  EXPECT_FALSE(form.loadFile(q(VADO_SOURCE_DIR "/tests/runcontrol/data/key_on.key")));
  const QString question = "ExtDatI\\Rerun list reading error, Continue?";
  // No answer is scripted here, so the three questions are taken as agreed to and reading goes on.
  // The closing box lists the three rows again, and loadFile returns false although the user chose
  // to continue.
  EXPECT_EQ(boxes.texts(), QStringList({question, question, question,
                                        NotReadText("key_on.key", QStringList(3, "ExtDatI\\Rerun list"))}));
  // An incompletely read file leaves the form untitled. Save on such a form asks for a name, so
  // the file is not overwritten with the part that was read.
  EXPECT_EQ(form.windowTitle(), "Key data - untitled");
  EXPECT_EQ(form.ProjectEdit->text(), "CLAYLOAMX");
  EXPECT_EQ(form.PathEdit->text(), "C:\\vado\\data\\");
  EXPECT_EQ(row(form.DatesStringGrid, 1), QStringList({"30", "4", "2001"}));
  EXPECT_EQ(row(form.DatesStringGrid, 2), QStringList({"15", "6", "2000"}));
  EXPECT_EQ(row(form.RerunStringGrid, 1), QStringList({"IRG1", "CAL1", "DRAIN", "BOT1", "RESULT1"}));
  EXPECT_EQ(row(form.RerunStringGrid, 3), QStringList({"", " ", "DR3", "", ""}));
  // The row that covers two lines becomes two grid rows: its first three names stay in row 3, and
  // BB3 and OUT3 start row 4 at the first column.
  EXPECT_EQ(row(form.RerunStringGrid, 4), QStringList({"BB3", "OUT3", "", "", ""}));
  // SWZFO = 2 chooses Tirmo, SWZUN = 1 then Zenor: one group for both.
  EXPECT_TRUE(form.ZFOCheckBox->isChecked());
  EXPECT_TRUE(form.ZUNCheckBox->isChecked());
  EXPECT_TRUE(form.ZenorRadioButton->isChecked());
  EXPECT_EQ(form.ZIREdit->text(), "IRRI");

  // No stops the reading with the reader's prefix; what was read stays.
  boxes.shown.clear();
  boxes.answers = {Answer::No};
  TfrmKEY second;
  EXPECT_FALSE(second.loadFile(q(VADO_SOURCE_DIR "/tests/runcontrol/data/key_on.key")));
  // Three boxes: the question for the first bad row, the stop that No causes, and the summary. The
  // question is not asked for the later rows.
  EXPECT_EQ(boxes.texts(),
            QStringList({question, "ReadKeyFile - ExtDatI\\Rerun list not enough items",
                         NotReadText("key_on.key", {RestNotRead("ExtDatI\\Rerun list not enough items")})}));
  EXPECT_EQ(Cells(second.RerunStringGrid, 0, 1), "IRG1");
  EXPECT_EQ(second.SWDRAComboBox->currentIndex(), 0);
}

TEST(KeyEditor, OutputDateTables) {
  test::ScriptedDialogs boxes;
  TempDir dir;
  const std::string base = source("tests/shell/data/full.key");
  // Loads the fixture with one piece of text exchanged. The text in from has to occur in it, as
  // replace throws out_of_range for a position of npos; when it occurs more than once, the first
  // place is changed. k.key is overwritten by the next call, and the blocks below start with a new
  // form.
  auto load = [&](TfrmKEY& form, const std::string& from, const std::string& to) {
    std::string text = base;
    text.replace(text.find(from), from.size(), to);
    dir.write("k.key", text);
    return form.loadFile(q(dir.file("k.key")));
  };
  {
    // SWODAT = 0 steps over a date table.
    TfrmKEY form;
    ASSERT_TRUE(load(form, "  SWODAT =  1", "  SWODAT =  0"));
    EXPECT_EQ(Cells(form.DatesStringGrid, 0, 1), "");
    EXPECT_EQ(form.StationEdit->text(), "DEBILT");
  }
  {
    // SWODAT = 1 without a row: the keys up to the next comment line are
    // taken for date rows, as the model's key format has it; the reading
    // then fails at METFIL.
    boxes.answers = {Answer::No};
    TfrmKEY form;
    EXPECT_FALSE(load(form, "  15  6 1990\n  31 12 1991\n", ""));
    const QString stopped = "RSCHARI\\METFILSKPLBL\\METFIL error label verification";
    EXPECT_EQ(boxes.texts(), QStringList({"RSCHARI\\METFIL reading error, Continue?", "ReadKeyFile - " + stopped,
                                          NotReadText("k.key", {RestNotRead(stopped)})}));
    // The METFIL line was split at its blanks into three items and put into the date columns, so
    // the label is no longer there when the station name is wanted.
    EXPECT_EQ(row(form.DatesStringGrid, 1).join("|").toStdString(), "METFIL|=|'DEBILT'");
    EXPECT_EQ(form.StationEdit->text(), "");
  }
  boxes.shown.clear();
  {
    // A row of two items asks; going on keeps what it holds.
    TfrmKEY form;
    EXPECT_FALSE(load(form, "  31 12 1991", "  31 12"));
    EXPECT_EQ(boxes.texts(), QStringList({"ExtDatI\\Output dates reading error, Continue?",
                                          NotReadText("k.key", {"ExtDatI\\Output dates"})}));
    // Two items fill the first two columns and the third stays empty. The lines after the table
    // are read as usual, which the station name shows.
    EXPECT_EQ(row(form.DatesStringGrid, 2), QStringList({"31", "12", ""}));
    EXPECT_EQ(form.StationEdit->text(), "DEBILT");
  }
  boxes.shown.clear();
  {
    // More rows than the grid holds: the first 1000 are read, the rest is reported.
    std::string rows;
    // The years run from 1000 to 2002, so a row's year tells its place: grid row 1000 must hold
    // 1000 + 999 = 1999, and 1003 - 1000 = 3 rows are left over.
    for (int i = 0; i < 1003; ++i) rows += "  1 1 " + std::to_string(1000 + i) + "\n";
    TfrmKEY form;
    EXPECT_FALSE(load(form, "  15  6 1990\n  31 12 1991\n", rows));
    EXPECT_EQ(boxes.texts(),
              QStringList{NotReadText(
                  "k.key", {"Additional output dates: only the first 1000 rows are read, 3 more are left out"})});
    EXPECT_EQ(Cells(form.DatesStringGrid, 2, 1000), "1999");
    EXPECT_EQ(form.StationEdit->text(), "DEBILT");
  }
}

TEST(KeyEditor, MoreThanSeventySubRunsAreLeftOutAndReported) {
  test::ScriptedDialogs boxes;
  std::string text = source("tests/shell/data/full.key");
  std::string rows;
  for (int i = 1; i <= 72; ++i) rows += " '' '' '' 'B' 'R" + std::to_string(i) + "'\n";
  const std::string from = " '     IRG'";
  // The new rows go before the fixture's own two, which makes 72 + 2 = 74 sub-runs: 70 fit and 4
  // are reported. Row 70 is then R70.
  text.insert(text.find(from), rows);
  TempDir dir;
  dir.write("k.key", text);
  TfrmKEY form;
  EXPECT_FALSE(form.loadFile(q(dir.file("k.key"))));
  EXPECT_EQ(boxes.texts(),
            QStringList{NotReadText("k.key", {"Sub-run(s): only the first 70 rows are read, 4 more are left out"})});
  EXPECT_EQ(Cells(form.RerunStringGrid, 4, 70), "R70");
  // The rows left out must still be stepped over, or the switches after the table would not be
  // read.
  EXPECT_EQ(form.SWDRAComboBox->currentIndex(), 2);
}

TEST(KeyEditor, WrittenDatesAndSubRuns) {
  test::ScriptedDialogs boxes;
  TempDir dir;
  TfrmKEY form;
  auto written = [&] {
    EXPECT_TRUE(form.saveFile(q(dir.file("k.key"))));
    // From the second save on, the earlier k.key turns into k.~KE. On the first call there is none
    // to remove, which makes remove return false without an error.
    std::filesystem::remove(dir.file("k.~KE"));
    return dir.read("k.key");
  };
  auto count = [](const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  };
  // 400 filled rows against a limit of 366 in the written file, so 34 are left out.
  for (int r = 1; r <= 400; ++r) {
    SetCells(form.DatesStringGrid, 0, r, "1");
    SetCells(form.DatesStringGrid, 1, r, "2");
    SetCells(form.DatesStringGrid, 2, r, "2000");
  }
  std::string text = written();
  EXPECT_EQ(count(text, "   1  2 2000\n"), 366);
  EXPECT_NE(text.find("  SWODAT =  1   "), std::string::npos);
  // Taking the year from row 1 makes that row incomplete, and it ends the table. The 399 full rows
  // below are not written, and SWODAT drops to 0 to match a file without dates.
  SetCells(form.DatesStringGrid, 2, 1, "");
  text = written();
  EXPECT_EQ(count(text, "   1  2 2000\n"), 0);
  EXPECT_NE(text.find("  SWODAT =  0   "), std::string::npos);

  // Four cases in one table: OUT is padded on the left to eight characters; IRRIGATION loses its
  // outer blanks and is cut to IRRIGATI; row 3 is empty and ends the list; AFTERGAP in row 4 is
  // therefore not written.
  SetCells(form.RerunStringGrid, 4, 1, "OUT");
  SetCells(form.RerunStringGrid, 0, 2, " IRRIGATION ");
  SetCells(form.RerunStringGrid, 1, 4, "AFTERGAP");
  text = written();
  EXPECT_NE(text.find("*    IRGFIL     CALFIL      DRFIL     BBCFIL     OUTFIL\n"
                      " '        ' '        ' '        ' '        ' '     OUT'\n"
                      " 'IRRIGATI' '        ' '        ' '        ' '        '\n"
                      "* End of table\n"),
            std::string::npos);
}

TEST(KeyEditor, PeriodAndRadioGroupFromAFile) {
  test::ScriptedDialogs boxes;
  std::string text = source("tests/shell/data/full.key");
  text.replace(text.find("  Period = 10"), 13, "  Period = 120");
  text.replace(text.find("  SWZFO =  2"), 12, "  SWZFO =  1");
  TempDir dir;
  dir.write("k.key", text);
  TfrmKEY form;
  ASSERT_TRUE(form.loadFile(q(dir.file("k.key"))));
  // 120 is above the 99 that the spin box can hold, so loading brings it down to 99 and saving
  // writes 99.
  EXPECT_EQ(form.PeriodSpinEdit->value(), 99);
  EXPECT_TRUE(form.ZenorRadioButton->isChecked());
  ASSERT_TRUE(form.saveFile(q(dir.file("out.key"))));
  const std::string out = dir.read("out.key");
  EXPECT_NE(out.find("  Period = 99         !"), std::string::npos);
  EXPECT_NE(out.find("  SWZFO =  1  !"), std::string::npos);
  // The radio group is shared, but an unticked box is written as 0 whatever the group says.
  EXPECT_NE(out.find("  SWZUN =  0  !"), std::string::npos);
}

TEST(KeyEditor, CommandLineKeyFile) {
  test::ScriptedDialogs boxes;
  TempDir dir;
  const std::string name = dir.file("full.key");
  dir.write("full.key", source("tests/shell/data/full.key"));
  CommandLineKey key(q(name));
  TfrmKEY form;
  EXPECT_EQ(form.windowTitle(), q("Key data - " + name));
  EXPECT_EQ(form.CurFileName, q(name));
  EXPECT_EQ(form.ProjectEdit->text(), "FIELD");
  // New reloads it; Load reloads it without a dialog.
  form.ProjectEdit->setText("CHANGED");
  form.NewBtnClick();
  EXPECT_EQ(form.ProjectEdit->text(), "FIELD");
  // A reload starts from a cleared form: no rows or notes of before remain.
  form.ProjectEdit->setText("CHANGED");
  // The fixture fills two sub-run rows, so text in row 3 would remain if the reload merely
  // overwrote what the file holds.
  SetCells(form.RerunStringGrid, 4, 3, "EXTRA");
  form.LoadBtnClick();
  EXPECT_EQ(form.ProjectEdit->text(), "FIELD");
  EXPECT_EQ(Cells(form.RerunStringGrid, 4, 3), "");
  EXPECT_EQ(form.ComMemo->toPlainText(), "A field with every option in use\n  second note line");
  EXPECT_TRUE(boxes.filters.isEmpty());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(KeyEditor, AMissingCommandLineKeyFile) {
  test::ScriptedDialogs boxes;
  CommandLineKey key("NOWHERE.KEY");
  TfrmKEY form;
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
  EXPECT_TRUE(boxes.shown[0].text.contains("NOWHERE.KEY"));
  EXPECT_EQ(form.windowTitle(), "Key data - untitled");
  // The name is dropped after the failure, so a later save has to ask for one.
  EXPECT_EQ(form.CurFileName, "");
}

TEST(KeyEditor, NewWithoutCommandLineKeyFile) {
  test::ScriptedDialogs boxes;
  TfrmKEY form;
  ASSERT_TRUE(form.loadFile(q(VADO_SOURCE_DIR "/tests/shell/data/full.key")));
  form.NewBtnClick();
  EXPECT_EQ(form.windowTitle(), "Key data - untitled");
  EXPECT_EQ(form.CurFileName, "");
  EXPECT_EQ(form.TabbedNotebook->currentIndex(), 0);
  EXPECT_EQ(form.ProjectEdit->text(), "");
  EXPECT_EQ(form.ComMemo->toPlainText(), "");
  EXPECT_EQ(form.StartYearSpinEdit->value(), 1900);
  EXPECT_EQ(form.EndDaySpinEdit->value(), 1);
  EXPECT_EQ(form.PeriodSpinEdit->value(), 0);
  EXPECT_TRUE(form.ResetCheckBox->isChecked());
  EXPECT_EQ(Cells(form.DatesStringGrid, 0, 1), "");
  EXPECT_EQ(Cells(form.DatesStringGrid, 2, 0), "yyyy");
  EXPECT_EQ(Cells(form.RerunStringGrid, 4, 1), "");
  EXPECT_EQ(Cells(form.RerunStringGrid, 3, 0), "Bottom boundary");
  EXPECT_EQ(form.SWDRAComboBox->currentIndex(), 0);
  EXPECT_TRUE(form.SWSWBCheckBox->isHidden());
  EXPECT_TRUE(form.TirmoRadioButton->isChecked());
  EXPECT_FALSE(form.ZTECheckBox->isChecked());
  EXPECT_EQ(form.ZTEEdit->text(), "");
  EXPECT_TRUE(form.ZTEEdit->isHidden());
  // Save on an untitled form asks for a name; cancelling writes nothing.
  form.SaveBtnClick();
  EXPECT_EQ(boxes.filters, QStringList{"KEY files (*.KEY) |*.KEY"});
  EXPECT_EQ(form.CurFileName, "");
  // Load asks with the editor's filter; a missing file changes nothing.
  boxes.fileNames.push_back(q(VADO_SOURCE_DIR "/tests/shell/data/missing.key"));
  form.ProjectEdit->setText("KEPT");
  form.LoadBtnClick();
  EXPECT_EQ(boxes.filters.last(), "KEY Files (*.KEY)|*.KEY");
  EXPECT_EQ(boxes.texts(), QStringList{"File does not exist"});
  EXPECT_EQ(form.ProjectEdit->text(), "KEPT");
}

TEST(KeyEditor, RangeChecksInTheirOrder) {
  // One set of values and the one message expected for it. page is the tab in front afterwards: 0
  // for the latitude and altitude edits, 1 for the date grid.
  struct Case {
    QString latitude, altitude, day, month, year;
    QString message;
    int page;
  };
  // In the first cases the values behind the expected fault are wrong as well, so a check in
  // another order gives another message: the first has five faults and must name the latitude.
  // Empty edits are passed over, and the limits themselves are allowed: -90, 90, -400, 3000, day
  // 31, month 12, year 3000.
  const Case cases[] = {
      {"95", "5000", "32", "13", "3001", "Value out of range: [-90..90]", 0},
      {"70", "5000", "32", "13", "3001", "Value out of range: [-400..3000]", 0},
      {"", "", "32", "13", "3001", "Additional output dates - Daynumber out of range: [1..31]", 1},
      {"-90", "-400", "31", "13", "3001", "Additional output dates - Monthnumber out of range: [1..12]", 1},
      {"90", "3000", "1", "12", "3001", "Additional output dates - Yearnumber out of range: [1..3000]", 1},
      {"90", "3000", "1", "12", "0", "Additional output dates - Yearnumber out of range: [1..3000]", 1},
      {"52.1", "2", "1.5", "1", "1", "'1.5' is not a valid integer value", 1},
      {"70", "-400", "31", "12", "3000", "Ranges OK!", 0},
  };
  for (const Case& c : cases) {
    test::ScriptedDialogs boxes;
    TfrmKEY form;
    form.LatitudeEdit->setText(c.latitude);
    form.AltitudeEdit->setText(c.altitude);
    // The bad cells stand below good ones: every row of a column is checked
    // before the next column.
    for (int col = 0; col < 3; ++col) SetCells(form.DatesStringGrid, col, 1, "1");
    // Row by row, month 13 in row 2 would be met before day 32 in row 3; the day is expected
    // first.
    SetCells(form.DatesStringGrid, 0, 3, c.day);
    SetCells(form.DatesStringGrid, 1, 2, c.month);
    SetCells(form.DatesStringGrid, 2, 2, c.year);
    form.RCheckBtnClick();
    ASSERT_EQ(boxes.shown.size(), 1u) << c.message.toStdString();
    EXPECT_EQ(boxes.shown[0].text, c.message);
    EXPECT_EQ(boxes.shown[0].kind, c.message == "Ranges OK!" ? BoxKind::Information : BoxKind::Error);
    EXPECT_EQ(form.TabbedNotebook->currentIndex(), c.page) << c.message.toStdString();
    if (c.message.startsWith("Additional")) {
      // The date checks leave their message in the shared ErrMsg too, besides the box.
      EXPECT_EQ(ErrMsg, c.message);
    }
    // The box changes no value.
    EXPECT_EQ(form.LatitudeEdit->text(), c.latitude);
    EXPECT_EQ(Cells(form.DatesStringGrid, 2, 2), c.year);
  }
}

TEST(KeyEditor, AnEmptyLatitudePassesAndIsWrittenEmpty) {
  test::ScriptedDialogs boxes;
  TempDir dir;
  TfrmKEY form;
  form.RCheckBtnClick();
  EXPECT_EQ(boxes.texts(), QStringList{"Ranges OK!"});
  ASSERT_TRUE(form.saveFile(q(dir.file("k.key"))));
  // An empty edit is written as nothing after the equals sign instead of a zero.
  EXPECT_NE(dir.read("k.key").find("\n  LAT    =  ! Latitude"), std::string::npos);
}

TEST(KeyEditor, Switches) {
  test::ScriptedDialogs boxes;
  TfrmKEY form;
  // Ticked while the box is still hidden: the changes of the drainage item show and hide it and
  // must leave the tick alone.
  form.SWDRFCheckBox->setChecked(true);
  for (int item : {2, 1, 0}) {
    form.SWDRAComboBox->setCurrentIndex(item);
    form.SWDRAComboBoxChange();
    EXPECT_EQ(form.SWDRFCheckBox->isHidden(), item != 2);
    EXPECT_EQ(form.SWSWBCheckBox->isHidden(), item != 2);
  }
  EXPECT_TRUE(form.SWDRFCheckBox->isChecked());
  const std::pair<QCheckBox*, QLineEdit*> names[] = {
      {form.ZFOCheckBox, form.ZFOEdit}, {form.ZUNCheckBox, form.ZUNEdit}, {form.ZTECheckBox, form.ZTEEdit},
      {form.ZIRCheckBox, form.ZIREdit}};
  for (const auto& [box, edit] : names) {
    box->click();
    EXPECT_FALSE(edit->isHidden());
    box->click();
    EXPECT_TRUE(edit->isHidden());
  }
}

TEST(KeyEditor, BrowseButtons) {
  test::ScriptedDialogs boxes;
  TfrmKEY form;
  // The dialogs take these names in order, one at a time, and count as cancelled when none is
  // left. A station loses its folder and everything from the dot: STATION.990 gives STATION, and
  // NODOT, without a dot, gives an empty name.
  boxes.fileNames = {"/data/meteo/STATION.990", "/data/meteo/NODOT", "/data/run/anything.txt", "/top.txt"};
  form.StationBrowseBtnClick();
  EXPECT_EQ(form.StationEdit->text(), "STATION");
  form.StationBrowseBtnClick();
  EXPECT_EQ(form.StationEdit->text(), "");
  form.PathBrowseBtnClick();
  EXPECT_EQ(form.PathEdit->text(), "/data/run/");
  EXPECT_EQ(boxes.filters, QStringList({"All Files (*.*)|*.*", "All Files (*.*)|*.*", " All Files (*.*)|*.*"}));
  // A folder that ends in its separator gets no second one.
  form.PathBrowseBtnClick();
  EXPECT_EQ(form.PathEdit->text(), "/");
  // Cancelled: nothing changes.
  form.PathBrowseBtnClick();
  EXPECT_EQ(form.PathEdit->text(), "/");
}

TEST(KeyEditor, SubRunGridCommands) {
  test::ScriptedDialogs boxes;
  TfrmKEY form;
  QTableWidget* g = form.RerunStringGrid;
  for (int r = 1; r <= 3; ++r) {
    // A cell's text is its row followed by its column: 20 is row 2, column 0, which shows later
    // where a row has moved.
    for (int c = 0; c < 5; ++c) SetCells(g, c, r, QStringLiteral("%1%2").arg(r).arg(c));
  }
  SetCurrentCell(g, 1, 2);
  form.ClearCellBtnClick();
  EXPECT_EQ(row(g, 2), QStringList({"20", "", "22", "23", "24"}));
  SetCurrentCell(g, 3, 1);
  form.ClearRowBtnClick();
  EXPECT_EQ(row(g, 1), QStringList({"", "", "", "", ""}));
  SetCurrentCell(g, 4, 3);
  form.ClearColBtnClick();
  EXPECT_EQ(Cells(g, 4, 2), "");
  EXPECT_EQ(Cells(g, 4, 3), "");
  EXPECT_EQ(Cells(g, 3, 3), "33");
  SetCurrentCell(g, 0, 2);
  // Inserting at row 2 pushes the old row 2 to row 3, and deleting brings it back. The number of
  // rows stays fixed: 70 sub-runs and a heading make 71.
  form.InsertRowBtnClick();
  EXPECT_EQ(row(g, 2), QStringList({"", "", "", "", ""}));
  EXPECT_EQ(Cells(g, 0, 3), "20");
  form.DeleteRowBtnClick();
  EXPECT_EQ(Cells(g, 0, 2), "20");
  form.ClearSubRunBtnClick();
  EXPECT_EQ(Cells(g, 0, 4), "");
  EXPECT_EQ(Cells(g, 0, 0), "Fixed irrigations");
  EXPECT_EQ(RowCount(g), 71);
  EXPECT_EQ(RowCount(form.DatesStringGrid), 1001);
}

TEST(KeyEditor, ExitChecksOfTheEditsAndTheDateGrid) {
  test::ScriptedDialogs boxes;
  TfrmKEY form;
  form.LatitudeEdit->setText("-91");
  form.CommonEditExit(form.LatitudeEdit);
  form.AltitudeEdit->setText("3000.5");
  form.CommonEditExit(form.AltitudeEdit);
  // The limit itself is valid, so this exit adds no box and three messages are expected for four
  // exits.
  form.AltitudeEdit->setText("-400");
  form.CommonEditExit(form.AltitudeEdit);
  SetCells(form.DatesStringGrid, 1, 5, "1,5");
  form.DatesStringGridExit();
  EXPECT_EQ(boxes.texts(), QStringList({"Value out of range: [-90..90]", "Value out of range: [-400..3000]",
                                        "Non-numerical character encountered"}));
  for (const auto& box : boxes.shown) EXPECT_EQ(box.kind, BoxKind::Error);
}
