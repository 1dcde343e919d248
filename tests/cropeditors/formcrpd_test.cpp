/*
 * Exercises the editor of the detailed crop model through its buttons and checks its edits,
 * tables, graphs and written files. Apart from the model runs, the tests start from the project
 * file held in Detailed, change a few characters with replaced where a special case is needed, and
 * hand the text to load, which writes it to a temporary folder and presses Load. File names and
 * answers are queued in ScriptedDialogs before the step that uses them, and the messages are read
 * from there afterwards. Saved files are compared in full, searched for single lines or run
 * through the model.
 */
#include "cropeditors/formcrpd.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "croptestutil.h"
#include "guicommon/partlyread.h"
#include "guicommon/scripteddialogs.h"
#include "shell/vadutil.h"

using namespace vadogui;
using croptest::cell;
using croptest::edit;
using croptest::grid;
using croptest::q;
using croptest::source;

namespace {

// Swaps the first occurrence of from and leaves later ones. A text that is not found fails the
// test and comes back unchanged. The check is an EXPECT because gtest's ASSERT macros cannot be
// used in a function that returns a value.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Read once at program start and never changed; a test that needs another crop edits a copy.
const std::string Detailed = source("tests/crop/data/detailed.crp");

// Loads text (as name in dir) through the Load button.
void load(TfrmCRPD& form, test::ScriptedDialogs& d, const TempDir& dir, const std::string& text,
          const std::string& name = "DETAILED.CRP") {
  // The file must exist and its name must be queued before the click, since LoadBtnClick asks for
  // the name and reads the file in one go.
  dir.write(name, text);
  d.fileNames.push_back(q(dir, name));
  form.LoadBtnClick();
}

}  // namespace

// Loading and saving an untouched crop must not change a byte. The window title is worded
// differently on a new form, after Load and after Save As, and each wording is compared as it
// stands.
TEST(CrpdEditor, ProjectFileLoadsAndIsWrittenBackByteForByte) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCRPD form;
  EXPECT_EQ(form.windowTitle(), "Crop parameters (detailed model) - untitled");
  load(form, d, dir, Detailed);
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("\n").toStdString();
  EXPECT_EQ(d.filters.last(), "CRP files (*.CRP)|*.CRP");
  EXPECT_EQ(form.windowTitle(), "Crop parameters (detailed crop model) - DETAILED.CRP");
  EXPECT_EQ(form.ComMemo->toPlainText(), " Potato of a medium-late variety, for the tests of the detailed crop");
  EXPECT_EQ(edit(form, "TDWI")->text(), "75.000");
  EXPECT_EQ(edit(form, "RGRLAI")->text(), "0.01200");
  EXPECT_EQ(form.IDSLComboBox->currentText(), "temperature");
  EXPECT_TRUE(form.rdbtnCF->isChecked());
  // Cells are given as column, then row. Row 0 is the heading, here naming the crop factor rather
  // than the crop height.
  EXPECT_EQ(cell(grid(form, "CFStringGrid"), 1, 0), "CF");
  EXPECT_EQ(cell(grid(form, "RDRRStringGrid"), 0, 3), "1.5001");
  EXPECT_EQ(cell(grid(form, "TMPFStringGrid"), 1, 7), "0.000");

  // Saving into a subfolder leaves the loaded file alone, so a match can only come from what the
  // form wrote.
  std::filesystem::create_directory(dir.path() / "out");
  d.fileNames.push_back(q(dir, "out/DETAILED.CRP"));
  form.SaveAsBtnClick();
  EXPECT_EQ(d.filters.last(), "CRP files (*.CRP) |*.CRP");
  EXPECT_EQ(form.windowTitle(), "Crop parameters(detailed crop model) - DETAILED.CRP");
  EXPECT_EQ(dir.read("out/DETAILED.CRP"), Detailed);
}

// Passes two crops through the form and gives the result to the model, so the written file is
// tried by its real reader and not only by the editor.
TEST(CrpdEditor, FilesWrittenFromTheProjectsCropsRunInTheModel) {
  for (const char* file : {"tests/crop/data/detailed.crp", "tests/runcontrol/data/run/MAIZE.CRP"}) {
    SCOPED_TRACE(file);
    test::ScriptedDialogs d;
    TempDir dir;
    TfrmCRPD form;
    load(form, d, dir, source(file), "IN.CRP");
    EXPECT_TRUE(d.shown.empty()) << d.texts().join("\n").toStdString();
    // saveFile writes straight to the path, without a dialog. The name differs from IN.CRP, so the
    // model gets the form's output and not its input.
    form.saveFile(q(dir, "CROP.CRP"));
    EXPECT_EQ(croptest::runModel(dir.read("CROP.CRP"), 2), 99);
  }
}

// Goes through both settings of IDSL. DLO is enabled only under daylength, while the temperature
// sums stay in use under either setting.
TEST(CrpdEditor, DevelopmentSwitchDecidesWhatIsReadEnabledAndChecked) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCRPD form;
  // The project file has IDSL 0 and blanks behind DLO and DLC, so the daylength case needs all
  // three lines changed. Each replacement is as long as the text it replaces, which keeps the
  // columns.
  std::string daylength = replaced(Detailed, "  IDSL   =        0", "  IDSL   =        1");
  daylength = replaced(daylength, "  DLO    =         ", "  DLO    =    16.0 ");
  daylength = replaced(daylength, "  DLC    =         ", "  DLC    =     8.5 ");
  load(form, d, dir, daylength);
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("\n").toStdString();
  EXPECT_EQ(form.IDSLComboBox->currentText(), "daylength");
  // The 16.0 of the file is filled up to two decimals in the edit.
  EXPECT_EQ(edit(form, "DLO")->text(), "16.00");
  EXPECT_EQ(edit(form, "DLC")->text(), "8.50");
  // The temperature sums are read, enabled and checked under every switch.
  EXPECT_EQ(edit(form, "TSUMEA")->text(), "150.00");
  EXPECT_EQ(edit(form, "TSUMAM")->text(), "1550.00");
  EXPECT_TRUE(edit(form, "DLO")->isEnabled());
  EXPECT_TRUE(edit(form, "TSUMEA")->isEnabled());
  EXPECT_TRUE(edit(form, "TSUMAM")->isEnabled());
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Ranges OK!");
  edit(form, "TSUMEA")->setText("20000");
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Value out of range: [0..10000]");
  // The sum is put right first, so that DLC is the only fault left: 25 against an upper limit of
  // 24.
  edit(form, "TSUMEA")->setText("150");
  edit(form, "DLC")->setText("25");
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Value out of range: [0..24]");
  EXPECT_EQ(form.TabbedNotebook->currentIndex(), 0);
  edit(form, "DLC")->setText("8.5");
  form.IDSLComboBox->setCurrentIndex(0);
  form.IDSLComboBoxChange();
  EXPECT_FALSE(edit(form, "DLO")->isEnabled());
  EXPECT_TRUE(edit(form, "TSUMEA")->isEnabled());
  edit(form, "TSUMEA")->setText("20000");
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Value out of range: [0..10000]");

  // Every key is written whatever the switch; an empty edit gives blanks.
  form.IDSLComboBox->setCurrentIndex(1);
  edit(form, "TSUMEA")->clear();
  form.saveFile(q(dir, "OUT.CRP"));
  // These values are right-aligned in nine places with a blank after them, so 16.00 gets four
  // leading blanks and the empty TSUMEA becomes nine blanks. The key has to be written even
  // without a value, because a file without the label TSUMEA does not load.
  const std::string out = dir.read("OUT.CRP");
  EXPECT_NE(out.find("\n  IDSL   =        1 ! Switch:\n"), std::string::npos);
  EXPECT_NE(out.find("\n  DLO    =    16.00 ! Optimum daylength"), std::string::npos);
  EXPECT_NE(out.find("\n  TSUMEA =          ! Temperature sum"), std::string::npos);
}

// Starts from a crop that passes, puts in one bad or borderline value at a time and takes it out
// again, so that a message can only come from its own case.
TEST(CrpdEditor, RangeChecksOfEditsAndTables) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCRPD form;
  load(form, d, dir, Detailed);
  form.RCheckBtnClick();
  ASSERT_EQ(d.texts().last(), "Ranges OK!");

  // A case names either a grid with col and row, or an edit. On a failure the form must turn to
  // page; a passing case does not use that field and expects page 0.
  struct Case {
    const char* grid;  // a table cell, or an edit when empty
    int col;
    int row;
    const char* edit;
    const char* value;
    const char* message;  // empty: passes
    int page;
  };
  // Limits differ by column as well as by table: in DTSM 70 is too much for the first column,
  // which ends at 60, while 80 passes in the second. The "x" of the last case is no number, so the
  // message of the conversion appears, without the name of the grid.
  const Case cases[] = {
      {"CFStringGrid", 1, 2, "", "1.8", "CFStringGrid - second column value out of range: [0.5..1.5]", 1},
      {"DTSMStringGrid", 0, 4, "", "70", "DTSMStringGrid - first column value out of range [0..60]", 0},
      {"DTSMStringGrid", 1, 4, "", "80", "", 0},  // the temperature increase may reach 100
      {"", 0, 0, "LAIEM", "11", "", 1},            // the editor allows 12, the model only 10
      {"", 0, 0, "DVSEND", "2.1", "Value out of range: [0..2]", 0},
      {"", 0, 0, "COFAB", "3", "Value out of range: [0..1]", 6},
      {"", 0, 0, "HLIM4", "-16001", "Value out of range: [-16000..100]", 6},
      {"TMPFStringGrid", 0, 1, "", "-11", "TMPFStringGrid - first column value out of range [-10..50]", 2},
      {"RDCStringGrid", 1, 11, "", "1.5", "RDCStringGrid - second column value out of range: [0..1]", 5},
      {"FOStringGrid", 0, 5, "", "x", "'x' is not a valid floating point value", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.grid) + c.edit + " " + c.value);
    QString before;
    QTableWidget* g = nullptr;
    QLineEdit* e = nullptr;
    if (*c.grid) {
      g = grid(form, c.grid);
      before = cell(g, c.col, c.row);
      SetCells(g, c.col, c.row, c.value);
      // Row 11 is otherwise unused, so its first column needs a number too; without it the row
      // would be incomplete and the case would not be about 1.5 alone.
      if (c.row == 11) SetCells(g, 0, 11, "0.5");
    } else {
      e = edit(form, c.edit);
      before = e->text();
      e->setText(c.value);
    }
    form.RCheckBtnClick();
    if (*c.message) {
      EXPECT_EQ(d.texts().last(), c.message);
      EXPECT_EQ(form.TabbedNotebook->currentIndex(), c.page);
      if (e != nullptr) {
        // Leaving the edit checks the same range.
        const auto boxes = d.shown.size();
        form.CommonEditExit(e);
        // The expected text is already the last one shown, so only the count proves that leaving
        // the edit raised a message of its own.
        ASSERT_EQ(d.shown.size(), boxes + 1);
        EXPECT_EQ(d.texts().last(), c.message);
      }
    } else {
      EXPECT_EQ(d.texts().last(), "Ranges OK!");
      EXPECT_EQ(form.TabbedNotebook->currentIndex(), 0);
    }
    if (g != nullptr) {
      SetCells(g, c.col, c.row, before);
      if (c.row == 11) SetCells(g, 0, 11, "");
    } else {
      e->setText(before);
    }
  }
  // ErrMsg keeps the text of the last table value out of range, here from the RDC case, without
  // the grid name shown in front of it. The FO case after it fails in the number conversion and
  // leaves ErrMsg as it was.
  EXPECT_EQ(ErrMsg, "second column value out of range: [0..1]");

  // Crop height takes the same table with its own range; cells unchanged.
  SetCells(grid(form, "CFStringGrid"), 1, 2, "1.8");
  // 1.8 was too large for a crop factor, which ends at 1.5, but is accepted as a crop height.
  form.rdbtnCHClick();
  EXPECT_TRUE(form.rdbtnCH->isChecked());
  EXPECT_FALSE(form.rdbtnCF->isChecked());
  EXPECT_EQ(cell(grid(form, "CFStringGrid"), 1, 0), "CH");
  EXPECT_EQ(cell(grid(form, "CFStringGrid"), 1, 2), "1.8");
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "Ranges OK!");
}

TEST(CrpdEditor, TablesFromTheFileAndIntoIt) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCRPD form;
  // Seven values fill three rows (the odd one is left out); sixteen pairs
  // are more than the grid holds: the first fifteen are kept. The user is
  // told both, and the form stays untitled.
  std::string text = replaced(Detailed,
                              "  SLATB =\n           0.00 0.0030\n           1.10 0.0030\n           2.00 0.0015\n",
                              "  SLATB = 0.0 0.003 1.1 0.003 2.0 0.0015 2.5\n");
  // Cutting std::to_string to three characters gives the stages 0.0 to 1.5, so the pair of k = 15
  // is the one beyond the fifteen rows.
  std::string sixteen = "  RDRSTB =";
  for (int k = 0; k < 16; ++k) sixteen += " " + std::to_string(k * 0.1).substr(0, 3) + " 0.01";
  text = replaced(text,
                  "  RDRSTB = \n          0.0000 0.0000\n          1.5000 0.0000\n          1.5001 0.0200\n"
                  "          2.0000 0.0200\n",
                  sixteen + "\n");
  load(form, d, dir, text);
  EXPECT_EQ(d.texts(), QStringList({NotReadText("DETAILED.CRP", {"SLATB: its last value has no partner",
                                                             "RDRSTB holds 16 pairs; only the first 15 are shown"})}));
  // Without a file name the next Save has to ask for one, so the shortened tables do not replace
  // the original file unasked.
  EXPECT_TRUE(form.CurFileName.isEmpty());
  QTableWidget* sla = grid(form, "SLAStringGrid");
  // Values are paired in order: 0.0 with 0.003, 1.1 with 0.003, 2.0 with 0.0015. The single 2.5 is
  // dropped, so row 4 stays empty.
  EXPECT_EQ(cell(sla, 0, 3), "2.00");
  EXPECT_EQ(cell(sla, 1, 1), "0.0030");
  EXPECT_EQ(cell(sla, 0, 4), "");
  QTableWidget* rdrs = grid(form, "RDRSStringGrid");
  // Row 15 holds the pair of k = 14, that is 14 * 0.1 = 1.4, shown with four decimals.
  EXPECT_EQ(cell(rdrs, 0, 15), "1.4000");
  EXPECT_EQ(edit(form, "RDI")->text(), "10.00");  // the keys after the tables are read

  // A table with an empty row: graph and file stop before it, the check
  // looks further down.
  QTableWidget* fr = grid(form, "FRStringGrid");
  // Row 4 becomes the gap. The stage 5 put below it lies outside [0..2] and so reveals who looks
  // past the gap.
  SetCells(fr, 0, 4, "");
  SetCells(fr, 1, 4, "");
  SetCells(fr, 0, 5, "5");
  SetCells(fr, 1, 5, "0.1");
  // A graph is asked for by the key its table has in the file. Points count from 1, so X[3] is the
  // last one before the gap.
  auto viewer = form.CreateGraph("FRTB");
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->XYData.NumPoints, 3);
  EXPECT_EQ(viewer->XYData.X[3], 1.36);
  EXPECT_EQ(viewer->XYData.Y[1], 0.2);
  EXPECT_EQ(viewer->ChartTitle,
            "Fraction of total dry matter increase partitioned to the roots as a function of development stage");
  EXPECT_FALSE(viewer->YMaxAuto);
  EXPECT_EQ(viewer->YMax, 1.0);
  EXPECT_FALSE(viewer->YMinAuto);
  EXPECT_EQ(viewer->YIncrement, 0.1);
  EXPECT_EQ(viewer->XIncrement, 0.5);
  EXPECT_TRUE(viewer->XMaxAuto && viewer->XMinAuto);
  form.RCheckBtnClick();
  EXPECT_EQ(d.texts().last(), "FRStringGrid - first column value out of range [0..2]");
  form.saveFile(q(dir, "OUT.CRP"));
  EXPECT_NE(dir.read("OUT.CRP").find("  FRTB = \n"
                                     "           0.00   0.20\n"
                                     "           1.00   0.20\n"
                                     "           1.36   0.00\n"
                                     "* End of table \n"),
            std::string::npos);

  // Crop factor or height: the graph follows the switch.
  viewer = form.CreateGraph("CFTB");
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->YTitle, "Crop factor [-] ");
  EXPECT_TRUE(viewer->YMaxAuto);
  EXPECT_EQ(viewer->YMargin, 0.1);
  EXPECT_EQ(viewer->YMin, 0.4);
  form.rdbtnCHClick();
  viewer = form.CreateGraph("CFTB");
  EXPECT_EQ(viewer->ChartTitle, "Crop height as a function of development stage");
  EXPECT_EQ(viewer->YMargin, 10);
  EXPECT_EQ(viewer->YMin, 0);

  // Clear empties the table and writes its headings; its graph has no data.
  form.SLAClearBtnClick();
  EXPECT_EQ(cell(sla, 0, 0), "DVS");
  EXPECT_EQ(cell(sla, 1, 0), "SLA");
  EXPECT_EQ(cell(sla, 0, 1), "");
  const auto boxes = d.shown.size();
  // A table without data gives a null pointer and a message; the count shows that the message is
  // new.
  EXPECT_EQ(form.CreateGraph("SLATB"), nullptr);
  ASSERT_EQ(d.shown.size(), boxes + 1);
  EXPECT_EQ(d.texts().last(), "No data defined.");
  SetCells(sla, 0, 1, "0.5");
  SetCells(sla, 1, 1, "");
  form.SLAShowBtnClick();  // an empty y in a used row is no number
  EXPECT_EQ(d.texts().last(), "'' is not a valid floating point value");
}

TEST(CrpdEditor, NewSaveAndBackup) {
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCRPD form;
  load(form, d, dir, Detailed);
  edit(form, "TDWI")->setText("80");
  form.SaveBtnClick();
  // The backup holds the bytes from before the save. Its extension has a ~ in front and loses its
  // last letter: .CRP becomes .~CR.
  EXPECT_EQ(dir.read("DETAILED.~CR"), Detailed);
  // The typed 80 is written as it stands, not filled up to 80.000.
  EXPECT_NE(dir.read("DETAILED.CRP").find("\n  TDWI   =      80 ! Initial"), std::string::npos);

  // New: untitled, defaults, and Save asks for a name (cancelled: nothing).
  form.NewBtnClick();
  EXPECT_EQ(form.windowTitle(), "Crop parameters (detailed model) - untitled");
  EXPECT_TRUE(form.CurFileName.isEmpty());
  EXPECT_EQ(edit(form, "TDWI")->text(), "");
  EXPECT_EQ(form.IDSLComboBox->currentText(), "temperature");
  EXPECT_TRUE(form.rdbtnCF->isChecked());
  EXPECT_EQ(cell(grid(form, "CFStringGrid"), 0, 1), "");
  // With no file name queued the dialog counts as cancelled. The filter list grows with each
  // dialog, so its size proves that Save did ask.
  const auto dialogsShown = d.filters.size();
  form.SaveBtnClick();
  ASSERT_EQ(d.filters.size(), dialogsShown + 1);
  EXPECT_EQ(d.filters.last(), "CRP files (*.CRP) |*.CRP");
  EXPECT_TRUE(form.CurFileName.isEmpty());

  // A missing file on Load changes nothing.
  d.fileNames.push_back(q(dir, "NONE.CRP"));
  form.LoadBtnClick();
  EXPECT_EQ(d.texts().last(), "File does not exist");
  EXPECT_EQ(form.windowTitle(), "Crop parameters (detailed model) - untitled");
}

TEST(CrpdEditor, LoadAndSaveKeepEveryDigitOfTheFile) {
  // The decimals shown are a least number: a value with more digits keeps
  // them, so that loading and saving does not change the crop.
  test::ScriptedDialogs d;
  TempDir dir;
  TfrmCRPD form;
  std::string text = replaced(Detailed, "  RGRLAI = 0.01200", "  RGRLAI = 0.0123456");
  text = replaced(text, "           1.10 0.0030\n", "           1.10 0.00212\n");
  load(form, d, dir, text);
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("\n").toStdString();
  EXPECT_EQ(edit(form, "RGRLAI")->text(), "0.0123456");
  EXPECT_EQ(cell(grid(form, "SLAStringGrid"), 1, 2), "0.00212");
  EXPECT_EQ(edit(form, "TDWI")->text(), "75.000");
  form.saveFile(q(dir, "OUT.CRP"));
  const std::string out = dir.read("OUT.CRP");
  // The width of the value column is a least number too: " 0.01200" filled eight places, while
  // 0.0123456 needs nine and is written whole, directly behind the equals sign.
  EXPECT_NE(out.find("\n  RGRLAI =0.0123456 ! Maximum"), std::string::npos);
  EXPECT_NE(out.find("\n           1.10 0.00212\n"), std::string::npos);
}

// Each block has its own dialogs, folder and form, so answers and messages do not carry over. The
// first two load the same bad number, a decimal comma in TDWI, and differ in the answer given.
TEST(CrpdEditor, ReaderFailuresAskOrStop) {
  // Going on past a bad value leaves its edit empty and reads the rest.
  {
    test::ScriptedDialogs d;
    TempDir dir;
    TfrmCRPD form;
    d.answers.push_back(Answer::Yes);
    load(form, d, dir, replaced(Detailed, "  TDWI   =  75.000", "  TDWI   =  75,000"));
    EXPECT_EQ(d.texts(), QStringList({"RSREARI\\TDWI reading error, Continue?",
                                      NotReadText("DETAILED.CRP", {"RSREARI\\TDWI"})}));
    EXPECT_EQ(edit(form, "TDWI")->text(), "");
    EXPECT_EQ(edit(form, "LAIEM")->text(), "0.0589");
    EXPECT_EQ(edit(form, "RDC")->text(), "50.00");
  }
  // Stopping shows the reader's prefix; what was read stays.
  {
    test::ScriptedDialogs d;
    TempDir dir;
    TfrmCRPD form;
    d.answers.push_back(Answer::No);
    load(form, d, dir, replaced(Detailed, "  TDWI   =  75.000", "  TDWI   =  75,000"));
    ASSERT_EQ(d.texts().size(), 3);
    EXPECT_EQ(d.texts()[1], "ReadCRPfile - RSREARI\\TDWI'75,000' is not a valid floating point value");
    // DVSEND is read before TDWI and keeps its value; LAIEM comes after it and stays empty.
    EXPECT_EQ(edit(form, "DVSEND")->text(), "2.00");
    EXPECT_EQ(edit(form, "LAIEM")->text(), "");
    EXPECT_TRUE(form.CurFileName.isEmpty());
  }
  // The label TSUMEA must stand in the file whatever the switch.
  {
    test::ScriptedDialogs d;
    TempDir dir;
    TfrmCRPD form;
    // The new label is as long as the old one, so nothing else in the file moves. The search for
    // TSUMEA runs to the end of the file and the load fails, yet the crop factor table is filled.
    std::string text = replaced(Detailed, "  TSUMEA =   150.00", "  TSUMXX =   150.00");
    load(form, d, dir, text);
    EXPECT_EQ(d.texts(), test::failedRead("ReadCRPfile - ", "DETAILED.CRP", "JMPLBL\\TSUMEAEnd of file"));
    EXPECT_EQ(cell(grid(form, "CFStringGrid"), 1, 2), "1.10");
  }
}
