// The editor of the user-program list: the line layout of VadoGui.plg, its
// buttons, and the Run menu rebuilt when the editor is freed.
#include "shell/formaddremove.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

#include "common/fullfs.h"
#include "common/tempdir.h"
#include "guicommon/scripteddialogs.h"
#include "shell/formmain.h"
#include "shell/stringgrid.h"

namespace vadogui {
namespace {

using test::ScriptedDialogs;

QString q(const std::string& s) { return QString::fromStdString(s); }

// Fills the grid and nothing else; the list on disk changes when btnSaveClick runs. Row 0 holds
// the headings, so programs start at row 1.
void setRow(TfrmAddRemove& f, int row, const QString& caption, const QString& command) {
  SetCells(f.strngrdAddRemove, 0, row, caption);
  SetCells(f.strngrdAddRemove, 1, row, command);
}

// Takes the captions in menu order. A separator is an action too and adds an empty text, so a list
// of two programs gives four entries: the model command, the separator and the two captions.
QStringList runItems(const TfrmMain& w) {
  QStringList captions;
  for (QAction* a : w.Run1->actions()) captions << a->text();
  return captions;
}

TEST(UserProgramList, SavedLinesHaveTheirFieldWidths) {
  ScriptedDialogs d;
  TempDir dir;
  TfrmAddRemove f(q(dir.folder()));
  EXPECT_EQ(f.windowTitle(), "Set/remove user programs");
  EXPECT_EQ(Cells(f.strngrdAddRemove, 0, 0), "Menu caption");
  EXPECT_EQ(Cells(f.strngrdAddRemove, 1, 0), "Command line (path\\program)");
  EXPECT_EQ(RowCount(f.strngrdAddRemove), 11);
  EXPECT_EQ(f.AddRemoveNotebook->tabText(0), "Installed");
  EXPECT_EQ(f.AddRemoveNotebook->tabText(1), "Available");
  // Rows 2 and 4 stay empty on purpose: saving skips gaps, so the programs come back in rows 1, 2
  // and 3.
  setRow(f, 1, "Notes", "C:\\tools\\notes.exe");
  setRow(f, 3, "Twelve chars", "/opt/a/very/long/path/of/more/than/fifty/characters/tool.sh");
  setRow(f, 5, "Captioned", "");
  f.btnSaveClick();
  EXPECT_TRUE(d.shown.empty());
  // The caption is padded on the left to 10 characters and the command to 50: five blanks and
  // Notes make 10, 32 blanks and the 18 characters of the path make 50. Longer text is written
  // whole, as the 12-character caption and the 59-character command show. An empty command becomes
  // 50 blanks, so that line still has two quoted fields.
  EXPECT_EQ(dir.read("VadoGui.plg"),
            "'     Notes''" + std::string(32, ' ') + "C:\\tools\\notes.exe'\n"
            "'Twelve chars''/opt/a/very/long/path/of/more/than/fifty/characters/tool.sh'\n"
            "' Captioned''" + std::string(50, ' ') + "'\n");

  // Read back as written, trimmed.
  TfrmAddRemove again(q(dir.folder()));
  EXPECT_EQ(Cells(again.strngrdAddRemove, 0, 1), "Notes");
  EXPECT_EQ(Cells(again.strngrdAddRemove, 1, 1), "C:\\tools\\notes.exe");
  EXPECT_EQ(Cells(again.strngrdAddRemove, 0, 2), "Twelve chars");
  EXPECT_EQ(Cells(again.strngrdAddRemove, 0, 3), "Captioned");
  EXPECT_EQ(Cells(again.strngrdAddRemove, 1, 3), "");
  EXPECT_EQ(Cells(again.strngrdAddRemove, 0, 4), "");
}

TEST(UserProgramList, AListThatCannotBeSavedStaysAsItWas) {
  ScriptedDialogs d;
  TempDir dir;
  SmallFileSystem small(dir.path() / "small", "64k");
  if (!small.mounted()) GTEST_SKIP() << small.why();
  const std::string list = "'     Notes''" + std::string(32, ' ') + "C:\\tools\\notes.exe'\n";
  dir.write("small/VadoGui.plg", list);
  TfrmAddRemove f(q(dir.folder() + "small/"));
  setRow(f, 2, "Editor", "/usr/bin/editor");
  // Filled after the form has read its list, so the full disk is met by the save alone.
  small.fill();
  f.btnSaveClick();
  EXPECT_EQ(d.texts(),
            QStringList{"Cannot save file \"" + q(dir.folder() + "small/VadoGui.plg") + "\": No space left on device"});
  // The old text must survive in full. A save that emptied the file before writing would lose the
  // list here.
  EXPECT_EQ(dir.read("small/VadoGui.plg"), list);
}

TEST(UserProgramList, FieldsThatWouldSpoilTheListAreRefused) {
  ScriptedDialogs d;
  TempDir dir;
  dir.write("VadoGui.plg", "'Old''/bin/old'\n");
  TfrmAddRemove f(q(dir.folder()));
  // Fields are enclosed in apostrophes, so the one in Jan's would end its field early; an
  // exclamation mark is refused in the same way.
  for (const char* caption : {"Jan's tool", "Go!"}) {
    SCOPED_TRACE(caption);
    d.shown.clear();
    setRow(f, 2, caption, "/bin/tool");
    f.btnSaveClick();
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].kind, BoxKind::Error);
    EXPECT_EQ(CurrentRow(f.strngrdAddRemove), 2);
    EXPECT_EQ(dir.read("VadoGui.plg"), "'Old''/bin/old'\n");
  }
}

TEST(UserProgramList, AddPutsTheProgramIntoTheFirstEmptyRow) {
  ScriptedDialogs d;
  TempDir dir;
  TfrmAddRemove f(q(dir.folder()));
  setRow(f, 1, "First", "/bin/first");
  // A caption alone makes the row used: the browsed program must land in row 3 and leave the empty
  // command of row 2 as it is.
  setRow(f, 2, "Caption only", "");
  d.fileNames = {"/bin/added", ""};
  f.btnBrowseClick();
  EXPECT_EQ(d.filters, QStringList({"Executable files (*.exe)|*.exe|Batch files (*.bat)|*.Bat"}));
  EXPECT_EQ(Cells(f.strngrdAddRemove, 1, 3), "/bin/added");
  EXPECT_EQ(Cells(f.strngrdAddRemove, 1, 2), "");
  f.btnBrowseClick();  // cancelled
  EXPECT_EQ(Cells(f.strngrdAddRemove, 1, 4), "");
  // With every row in use the program is not taken.
  for (int row = 1; row <= 10; ++row) setRow(f, row, QString("P%1").arg(row), "/bin/p");
  d.fileNames = {"/bin/eleventh"};
  f.btnBrowseClick();
  ASSERT_EQ(d.shown.size(), 1u);
  EXPECT_EQ(d.shown[0].kind, BoxKind::Error);
  for (int row = 1; row <= 10; ++row) EXPECT_EQ(Cells(f.strngrdAddRemove, 1, row), "/bin/p");
}

TEST(UserProgramList, RemoveMovesTheRowsBelowUp) {
  ScriptedDialogs d;
  TempDir dir;
  TfrmAddRemove f(q(dir.folder()));
  setRow(f, 1, "A", "/a");
  setRow(f, 2, "B", "/b");
  setRow(f, 10, "J", "/j");
  SetCurrentCell(f.strngrdAddRemove, 1, 1);
  f.btnRemoveClick();
  EXPECT_EQ(Cells(f.strngrdAddRemove, 0, 1), "B");
  // The shift runs to the end of the grid: J goes from row 10 to row 9 across the empty rows, and
  // row 10 is emptied.
  EXPECT_EQ(Cells(f.strngrdAddRemove, 0, 9), "J");
  EXPECT_EQ(Cells(f.strngrdAddRemove, 0, 10), "");
  EXPECT_EQ(Cells(f.strngrdAddRemove, 0, 0), "Menu caption");
}

TEST(UserProgramList, BadLineShowsItsErrorAndTheRowsBefore) {
  ScriptedDialogs d;
  TempDir dir;
  // The second line has three items where two are expected. Reading stops there, so C on the third
  // line, though well formed, does not reach row 2.
  dir.write("VadoGui.plg", "'A''/a'\n'B' '/b' 'c'\n'C''/c'\n");
  TfrmAddRemove f(q(dir.folder()));
  EXPECT_EQ(d.texts(), QStringList({"ExtDat\\AddRemove not enough items"}));
  EXPECT_EQ(Cells(f.strngrdAddRemove, 0, 1), "A");
  EXPECT_EQ(Cells(f.strngrdAddRemove, 0, 2), "");
}

TEST(UserProgramList, RunMenuShowsTheListOnDiskWhenTheEditorCloses) {
  ScriptedDialogs d;
  TempDir dir;
  dir.write("VadoGui.plg", "'A''/a'\n'B''/b'\n");
  TfrmMain w({}, q(dir.folder()));
  ASSERT_EQ(runItems(w).size(), 4);
  {
    // Changes that were not saved are not shown.
    TfrmAddRemove f(q(dir.folder()), &w);
    // The inner blocks set the lifetime of the editor: the menu of w is refreshed when a block is
    // left, so its entries are checked after the closing brace.
    setRow(f, 3, "C", "/c");
  }
  EXPECT_EQ(runItems(w).size(), 4);
  {
    // The list deleted meanwhile: the menu stays.
    std::filesystem::remove(dir.path() / "VadoGui.plg");
    // No file and an empty file mean different things: without a file the old menu is kept, with
    // an empty one the programs are dropped from it.
    TfrmAddRemove f(q(dir.folder()), &w);
  }
  EXPECT_EQ(runItems(w).size(), 4);
  {
    // An empty grid saved: an empty file, and the menu holds the model
    // command and the separator only.
    TfrmAddRemove f(q(dir.folder()), &w);
    f.btnSaveClick();
  }
  EXPECT_EQ(dir.read("VadoGui.plg"), "");
  EXPECT_EQ(runItems(w), QStringList({"Vado 2.07...", ""}));
  EXPECT_TRUE(d.shown.empty());
}

}  // namespace
}  // namespace vadogui
