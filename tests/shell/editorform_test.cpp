// The shared frame of the input editors, driven through a small editor of
// two keys and a numbered table.
#include "shell/editorform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

#include <QTextBrowser>

#include "common/fullfs.h"
#include "common/tempdir.h"
#include "guicommon/scripteddialogs.h"
#include "shell/guiutil.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"

namespace vadogui {
namespace {

using test::ScriptedDialogs;

// The help file of the test editor; one test writes it beside the program, so
// its name is given to that test's editor alone (tests run in parallel).
EditorKind testKind(const QString& helpFile = "FRAMETEST.RTF") {
  EditorKind k;
  k.kind = "Test data";
  // The open and save filters differ by the blank before the bar, so a test that compares
  // dialogs.filters can tell which of the two dialogs was asked for.
  k.openFilter = "TST files (*.TST)|*.TST";
  k.saveFilter = "TST files (*.TST) |*.TST";
  k.defaultExtension = "TST";
  k.missingFileText = " File does not exist";
  // Replaces the file's own extension in the backup's name: f.tst is kept as f.~TS.
  k.backupExtension = ".~TS";
  k.helpFile = helpFile;
  k.readerPrefix = "ReadTSTfile - ";
  // The two trailing blanks are part of the line and come back in Written, so trimming them here
  // breaks the layout test.
  k.contentsLine = "* Contents: VADO 2.0 - test data  ";
  k.starRule = 40;
  return k;
}

const QStringList Headings = {"#", "Depth [cm]"};

// Fills in the four steps that the shared frame leaves to an editor: defaults, reading, writing
// and range checks. The frame decides when they run; the tests reach them through loadFile,
// saveFile and the button handlers. The widgets are public so that tests can set and read them
// directly.
class TfrmTST : public EditorForm {
 public:
  explicit TfrmTST(QWidget* parent = nullptr, const EditorKind& kind = testKind())
      : EditorForm(kind, parent) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    NameEdit = new QLineEdit(page);
    ValueEdit = new QLineEdit(page);
    ValueEdit->setObjectName("ValueEdit");
    layout->addWidget(NameEdit);
    layout->addWidget(ValueEdit);
    TabbedNotebook->addTab(page, "Parameters");
    auto* tablePage = new QWidget;
    auto* tableLayout = new QVBoxLayout(tablePage);
    // Cells and SetCells take the column first and count the heading as row 0, so the four depths
    // of this grid are rows 1 to 4 and column 0 holds the row numbers.
    DepthGrid = new QTableWidget(4, 2, tablePage);
    tableLayout->addWidget(DepthGrid);
    TabbedNotebook->addTab(tablePage, "Table");
    // The bounds for leaving the edit are given here and those for the check button in
    // checkRanges; both must stay 0 to 10, since the tests expect the same message from either
    // way.
    registerRangeEdit(ValueEdit, 0, 10);
    registerNumGrid(DepthGrid, 1, 1);
    // Must come last: the defaults go into the widgets made above, and the constructor of
    // EditorForm could not do this itself, because virtual calls made there do not yet reach the
    // overrides of this class.
    finishCreate();
  }

  QLineEdit* NameEdit;
  QLineEdit* ValueEdit;
  QTableWidget* DepthGrid;
  // Makes writeFile throw after its first key, which imitates a writer that fails with part of the
  // text already produced.
  bool failWriting = false;

 protected:
  // Gives the state of a new form, and also the state left behind when an existing file cannot be
  // opened.
  void setDefaults() override {
    NameEdit->setText("none");
    ValueEdit->clear();
    ClearGrid(DepthGrid, Headings, true);
  }
  // Each variable is given a value before its read call, because a key that is passed over after a
  // reading error leaves the variable as it was and that value then goes into the control.
  void readKeys(TextFile& f) override {
    QString name = NameEdit->text();
    RSCHARI(f, "NAME", name);
    NameEdit->setText(name);
    // The start value lies outside the permitted 0 to 10, so a passed-over VALUE shows up as -1.0
    // instead of looking like a real entry.
    double value = -1;
    RSREARI(f, "VALUE", value);
    // One decimal is kept, so 3.14159 in the file becomes 3.1 in the edit.
    ValueEdit->setText(QString::number(value, 'f', 1));
    // In the test files the table rows stand between two comment lines. Blank lines among them are
    // skipped and text after an exclamation mark is dropped.
    ReadTable(f, DepthGrid, "Depths", 1, 1);
  }
  // The order of these calls is the order of the lines in the file, which Written fixes byte for
  // byte.
  void writeFile(KeyFileWriter& w) override {
    w.header();
    w.notes(ComMemo);
    w.empty();
    w.section("1", "Values");
    // The key is padded to five characters, the length of VALUE, so that the equals signs of both
    // keys stand below each other.
    w.keyLine("NAME", 5, "'" + NameEdit->text() + "'", "Name, [A8]");
    if (failWriting) throw CustomError("writer failed");
    w.keyLine("VALUE", 5, ValueEdit->text(), "Value, [0..10, R]");
    w.line("  DEPTH =");
    // ColumnValues ends at the first empty cell, so depths below a gap are not written. Each
    // number is right-aligned in eight characters: -1.5 gets four blanks before it and -20 gets
    // five.
    w.numberList(ColumnValues(DepthGrid, 1), 8);
    w.rule();
    w.endLine();
  }
  // Each page is brought to the front before its controls are checked, so that the user sees the
  // control that failed. The tests expect the page of the first failure to stay in front.
  void checkRanges() override {
    TabbedNotebook->setCurrentIndex(0);
    CheckEditRange(ValueEdit, 0, 10);
    TabbedNotebook->setCurrentIndex(1);
    CheckGridColumn(DepthGrid, 1, -500, 0, "Depth out of range [-500..0]", false);
  }
};

// What writeFile must give for a form saved as out.tst. The header holds the name without its
// folder, and each note line follows *c directly, so the two blanks before "second" survive.
const char* const Written =
    "****************************************\n"
    "* Filename: out.tst\n"
    "* Contents: VADO 2.0 - test data  \n"
    "****************************************\n"
    "*cfirst note\n"
    "*c  second\n"
    "****************************************\n"
    "\n"
    "****************************************\n"
    "* Section 1: Values\n"
    "*\n"
    "  NAME  = 'loam' ! Name, [A8]\n"
    "  VALUE = 2.50 ! Value, [0..10, R]\n"
    "  DEPTH =\n"
    "    -1.5     -20\n"
    "****************************************\n"
    "* End of file **************************\n";

QString q(const std::string& s) { return QString::fromStdString(s); }

TEST(EditorFrame, CreatesUntitledWithTheDefaults) {
  // Made before the form so that a box opened during construction is recorded too. The boxes go
  // into shown, while answers and fileNames supply the replies a user would give.
  ScriptedDialogs dialogs;
  TfrmTST form;
  EXPECT_EQ(form.windowTitle(), "Test data - untitled");
  EXPECT_TRUE(form.CurFileName.isEmpty());
  EXPECT_EQ(form.font(), VadoIOObject.Font);
  EXPECT_EQ(form.NameEdit->text(), "none");
  EXPECT_EQ(Cells(form.DepthGrid, 1, 0), "Depth [cm]");
  EXPECT_EQ(Cells(form.DepthGrid, 0, 3), "3");
  for (const char* name : {"NewBtn", "LoadBtn", "SaveBtn", "SaveAsBtn", "RCheckBtn", "ExitBtn"})
    EXPECT_NE(form.findChild<QPushButton*>(name), nullptr) << name;
  EXPECT_NE(form.findChild<QTabWidget*>("TabbedNotebook"), nullptr);
  EXPECT_NE(form.findChild<QPlainTextEdit*>("ComMemo"), nullptr);
  // The editor adds its own pages in its constructor, yet the help page has to come after them.
  EXPECT_EQ(form.TabbedNotebook->tabText(form.TabbedNotebook->count() - 1), "Help");
  EXPECT_TRUE(form.HelpMemo->toPlainText().isEmpty());  // no help file beside the program
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(EditorFrame, HelpPageShowsTheHelpFileBesideTheProgram) {
  const QString help = QDir(QCoreApplication::applicationDirPath()).filePath("FRAMEHELP.RTF");
  {
    // The inner block closes the file, so its bytes are on disk before the form is built.
    QFile f(help);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Help text\nline 2\n");
  }
  // The help text is read while the form is constructed, which is why the file can be removed on
  // the next line and the page still shows it.
  TfrmTST form(nullptr, testKind("FRAMEHELP.RTF"));
  QFile::remove(help);
  EXPECT_EQ(form.HelpMemo->toPlainText(), "Help text\nline 2\n");
  EXPECT_TRUE(form.HelpMemo->isReadOnly());
  EXPECT_EQ(form.HelpMemo->textCursor().position(), 0);

  // The help files are rich text: the page shows their text only.
  {
    QFile f(help);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Help \\b text\\b0\\par\r\nline 2\\par}");
  }
  TfrmTST rich(nullptr, testKind("FRAMEHELP.RTF"));
  QFile::remove(help);
  EXPECT_EQ(rich.HelpMemo->toPlainText(), "Help text\nline 2\n");
}

TEST(EditorFrame, SaveOnUntitledAsksForANameAndCancelWritesNothing) {
  TempDir dir;
  ScriptedDialogs dialogs;
  TfrmTST form;
  // No file name is scripted yet, so the dialog counts as cancelled: name and title stay as they
  // were and the folder stays empty.
  form.SaveBtnClick();
  EXPECT_EQ(dialogs.filters, QStringList({"TST files (*.TST) |*.TST"}));
  EXPECT_EQ(dialogs.initialNames, QStringList({""}));
  EXPECT_TRUE(form.CurFileName.isEmpty());
  EXPECT_EQ(form.windowTitle(), "Test data - untitled");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  // With a name to return, the same button now saves, and the form takes over the name and shows
  // its last part in the title.
  dialogs.fileNames = {q(dir.file("first.tst"))};
  form.SaveBtnClick();
  EXPECT_EQ(form.CurFileName, q(dir.file("first.tst")));
  EXPECT_EQ(form.windowTitle(), "Test data - first.tst");
  EXPECT_TRUE(dir.exists("first.tst"));
  // Save as offers the current name.
  form.SaveAsBtnClick();
  EXPECT_EQ(dialogs.initialNames.last(), q(dir.file("first.tst")));
}

TEST(EditorFrame, WritesTheCommonLayout) {
  TempDir dir;
  ScriptedDialogs dialogs;
  TfrmTST form;
  // The memo's two lines become two *c lines, and the leading blanks of the second must not be
  // trimmed.
  form.ComMemo->setPlainText("first note\n  second");
  form.NameEdit->setText("loam");
  form.ValueEdit->setText("2.50");
  SetCells(form.DepthGrid, 1, 1, "-1.5");
  SetCells(form.DepthGrid, 1, 2, "-20");
  SetCells(form.DepthGrid, 1, 4, "-99");  // behind the first empty cell: not written
  ASSERT_TRUE(form.saveFile(q(dir.file("out.tst"))));
  EXPECT_EQ(dir.read("out.tst"), Written);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(EditorFrame, WriterHelpers) {
  // The path only has to supply the short name. The text is taken from data(), so the folder need
  // not exist.
  KeyFileWriter w("/x/y.key", testKind());
  // An empty list still ends its line, which gives the single line end at the start of the
  // expected text.
  w.numberList({}, 4);
  QStringList ten;
  for (int i = 1; i <= 11; ++i) ten << QString::number(i);
  // A line is closed after ten numbers and the list then ends with a line end of its own. Exactly
  // ten numbers therefore leave a blank line behind them, while eleven put the last one on a
  // second line.
  w.numberList(ten.mid(0, 10), 3);
  w.numberList(ten, 3);
  w.section("4a", "Drainage to level 1");
  EXPECT_EQ(w.shortName(), "y.key");
  EXPECT_EQ(QString::fromLatin1(w.data()),
            "\n"
            "  1  2  3  4  5  6  7  8  9 10\n\n"
            "  1  2  3  4  5  6  7  8  9 10\n 11\n"
            "****************************************\n* Section 4a: Drainage to level 1\n*\n");
  // The width is a minimum: longer text is returned whole, not cut.
  EXPECT_EQ(padLeft("123456", 4), "123456");
  EXPECT_EQ(padLeft("", 3), "   ");
}

TEST(EditorFrame, LoadReadsNotesAboveTheFirstDataLineAndTheKeys) {
  TempDir dir;
  ScriptedDialogs dialogs;
  // The lines end in CR LF as in DOS files. Notes may start with *c or !c, but a plain comment is
  // no note, and collecting stops at NAME, the first data line.
  dir.write("in.tst",
            "*****\r\n*cnote one\r\n!c2\r\n* plain comment\r\n\r\n"
            "  NAME = 'clay' ! x\r\n*c not a note of the form\r\n  VALUE = 3.14159\r\n"
            "* depth table\r\n  -1\r\n\r\n  -2.5 ! cm\r\n* end\r\n");
  TfrmTST form;
  // Starts from the second page to show that loading brings the first one back.
  form.TabbedNotebook->setCurrentIndex(1);
  ASSERT_TRUE(form.loadFile(q(dir.file("in.tst"))));
  EXPECT_EQ(form.TabbedNotebook->currentIndex(), 0);
  EXPECT_EQ(form.windowTitle(), "Test data - in.tst");
  EXPECT_EQ(form.CurFileName, q(dir.file("in.tst")));
  EXPECT_EQ(form.ComMemo->toPlainText(), "note one\n2");
  EXPECT_EQ(form.ComMemo->textCursor().position(), 0);
  EXPECT_EQ(form.NameEdit->text(), "clay");
  EXPECT_EQ(form.ValueEdit->text(), "3.1");
  EXPECT_EQ(ColumnValues(form.DepthGrid, 1), QStringList({"-1", "-2.5"}));
  EXPECT_TRUE(dialogs.shown.empty());

  // Notes that stand only below the first data line are not collected.
  dir.write("late.tst", "NAME = 'x'\n*c late note\nVALUE = 1\n* t\n 1\n* e\n");
  // The old note has to disappear although the file offers nothing to put in its place.
  form.ComMemo->setPlainText("old");
  ASSERT_TRUE(form.loadFile(q(dir.file("late.tst"))));
  EXPECT_TRUE(form.ComMemo->toPlainText().isEmpty());
}

TEST(EditorFrame, TableRowsBeyondTheGridAreNotStored) {
  TempDir dir;
  ScriptedDialogs dialogs;
  // Six values meet four data rows. The last two are dropped, and the load still counts as
  // complete because loadFile returns true.
  dir.write("long.tst", "NAME = 'x'\nVALUE = 1\n* t\n1\n2\n3\n4\n5\n6\n* e\n");
  TfrmTST form;
  ASSERT_TRUE(form.loadFile(q(dir.file("long.tst"))));
  EXPECT_EQ(ColumnValues(form.DepthGrid, 1), QStringList({"1", "2", "3", "4"}));
}

TEST(EditorFrame, ReaderQuestionAnsweredNoStopsAndKeepsWhatWasRead) {
  TempDir dir;
  ScriptedDialogs dialogs;
  dialogs.answers = {Answer::No};
  dir.write("bad.tst", "NAME = 'sand'\nVALUE = x\n* t\n 1\n* e\n");
  TfrmTST form;
  // Read only in part: the form keeps what was read but stays untitled.
  EXPECT_FALSE(form.loadFile(q(dir.file("bad.tst"))));
  // The text joins the key being read with the conversion error. It is used twice below, once
  // behind the reader prefix in the error box and once in the closing summary.
  const QString stopped = "RSREARI\\VALUE'x' is not a valid floating point value";
  EXPECT_EQ(dialogs.texts(), QStringList({"RSREARI\\VALUE reading error, Continue?", "ReadTSTfile - " + stopped,
                                          NotReadText("bad.tst", {RestNotRead(stopped)})}));
  EXPECT_EQ(dialogs.shown[1].kind, BoxKind::Error);
  EXPECT_EQ(dialogs.shown[2].kind, BoxKind::Information);
  EXPECT_EQ(form.NameEdit->text(), "sand");
  // The table comes after VALUE in readKeys, so stopping there means it was never reached.
  EXPECT_TRUE(ColumnValues(form.DepthGrid, 1).isEmpty());
  EXPECT_EQ(form.windowTitle(), "Test data - untitled");
  EXPECT_TRUE(form.CurFileName.isEmpty());

  // Going on gives the control what the reader's variable held, and the
  // reading goes on with the next key; the box names the key passed over.
  dialogs.shown.clear();
  dialogs.answers = {Answer::Yes};
  EXPECT_FALSE(form.loadFile(q(dir.file("bad.tst"))));
  EXPECT_EQ(dialogs.texts(), QStringList({"RSREARI\\VALUE reading error, Continue?",
                                          NotReadText("bad.tst", {"RSREARI\\VALUE"})}));
  // The -1 set in readKeys before the call, shown with one decimal.
  EXPECT_EQ(form.ValueEdit->text(), "-1.0");
  EXPECT_EQ(ColumnValues(form.DepthGrid, 1), QStringList({"1"}));
  EXPECT_EQ(form.windowTitle(), "Test data - untitled");
}

TEST(EditorFrame, APartlyReadFileIsNotReplacedBySave) {
  TempDir dir;
  ScriptedDialogs dialogs;
  const std::string text = "NAME = 'sand'\nVALUE = x\n* t\n 1\n* e\n";
  dir.write("bad.tst", text);
  TfrmTST form;
  // VALUE stays unread whether the question is answered yes or no, so the load reports false and
  // the form has no current name.
  EXPECT_FALSE(form.loadFile(q(dir.file("bad.tst"))));
  // Save asks for a name; cancelled, it writes nothing.
  form.SaveBtnClick();
  // The dialog must not suggest bad.tst either, or a quick confirmation would replace the file
  // with the incomplete form.
  EXPECT_EQ(dialogs.initialNames, QStringList({""}));
  EXPECT_EQ(dir.read("bad.tst"), text);
  EXPECT_FALSE(dir.exists("bad.~TS"));
}

TEST(EditorFrame, TheNotReadBoxNamesTheFirstEightParts) {
  QStringList parts;
  for (int i = 1; i <= 10; ++i) parts << QString::number(i);
  // Eight parts are named and the rest are only counted: ten parts give "and 2 more".
  EXPECT_EQ(NotReadText("a.tst", parts),
            "Not read from a.tst: 1; 2; 3; 4; 5; 6; 7; 8; and 2 more.\nThe form stays untitled, so that Save cannot "
            "replace the file with what the form holds; Save as stores it under a name of your choice.");
}

TEST(EditorFrame, LoadOfAMissingOrUnreadableFile) {
  TempDir dir;
  ScriptedDialogs dialogs;
  TfrmTST form;
  dir.write("ok.tst", "NAME = 'x'\nVALUE = 1\n* t\n* e\n");
  // A successful load first gives the form a name and contents, so that the two failures below can
  // be told apart: one keeps both, the other clears both.
  ASSERT_TRUE(form.loadFile(q(dir.file("ok.tst"))));
  form.NameEdit->setText("changed");

  // Missing: the dialog's name does not exist, nothing changes.
  dialogs.fileNames = {q(dir.file("none.tst"))};
  form.LoadBtnClick();
  EXPECT_EQ(dialogs.filters, QStringList({"TST files (*.TST)|*.TST"}));
  EXPECT_EQ(dialogs.texts(), QStringList({" File does not exist"}));
  EXPECT_EQ(form.NameEdit->text(), "changed");
  EXPECT_EQ(form.CurFileName, q(dir.file("ok.tst")));

  // Existing but not readable (a folder): the error, and an untitled form
  // whose Save cannot replace what it never read.
  std::filesystem::create_directory(dir.path() / "folder.tst");
  // A folder passes the test for existence and fails only on opening. By then the form has been
  // reset, hence the default "none" instead of "changed".
  EXPECT_FALSE(form.loadFile(q(dir.file("folder.tst"))));
  EXPECT_EQ(dialogs.texts().last(), "Cannot open file \"" + q(dir.file("folder.tst")) + "\"");
  EXPECT_EQ(dialogs.shown.back().kind, BoxKind::Error);
  EXPECT_EQ(form.windowTitle(), "Test data - untitled");
  EXPECT_TRUE(form.CurFileName.isEmpty());
  EXPECT_EQ(form.NameEdit->text(), "none");
}

// An editor that works on one given file, as the key editor does with the
// command-line key file: New reloads it, Load reads it without a dialog.
class TfrmFixed : public TfrmTST {
 public:
  // file_ is set before the body runs, and a virtual call from here reaches the override below.
  // The creation steps in the base constructors run too early for either.
  explicit TfrmFixed(QString file) : file_(std::move(file)) { NewBtnClick(); }
  void NewBtnClick() override {
    // The base version empties the form first; loading before it would lose what was read.
    EditorForm::NewBtnClick();
    if (!file_.isEmpty()) LoadBtnClick();
  }
  void LoadBtnClick() override { readNamedFile(file_, "Test data - " + file_); }

 private:
  QString file_;
};

TEST(EditorFrame, AnEditorMayReadAGivenFileWithoutDialog) {
  TempDir dir;
  ScriptedDialogs dialogs;
  dir.write("given.tst", "*cgiven\nNAME = 'g'\nVALUE = 2\n* t\n* e\n");
  TfrmFixed form(q(dir.file("given.tst")));
  EXPECT_EQ(form.NameEdit->text(), "g");
  EXPECT_EQ(form.ComMemo->toPlainText(), "given");
  EXPECT_EQ(form.windowTitle(), "Test data - " + q(dir.file("given.tst")));
  // The edit is changed so that the second load proves it reads the file again instead of leaving
  // the form alone.
  form.NameEdit->setText("x");
  form.LoadBtnClick();
  EXPECT_EQ(form.NameEdit->text(), "g");
  EXPECT_TRUE(dialogs.filters.isEmpty());

  TfrmFixed missing(q(dir.file("gone.tst")));
  EXPECT_EQ(dialogs.texts().last(), "Cannot open file \"" + q(dir.file("gone.tst")) + "\"");
  // The title passed to readNamedFile is used only when the file could be read.
  EXPECT_EQ(missing.windowTitle(), "Test data - untitled");
  EXPECT_TRUE(missing.CurFileName.isEmpty());
}

TEST(EditorFrame, TwoSavesKeepTheFirstBackup) {
  TempDir dir;
  ScriptedDialogs dialogs;
  dir.write("f.tst", "NAME = 'v1'\nVALUE = 1\n* t\n* e\n");
  TfrmTST form;
  ASSERT_TRUE(form.loadFile(q(dir.file("f.tst"))));
  form.NameEdit->setText("v2");
  form.SaveBtnClick();
  EXPECT_EQ(dir.read("f.~TS"), "NAME = 'v1'\nVALUE = 1\n* t\n* e\n");
  form.NameEdit->setText("v3");
  form.SaveBtnClick();
  // The second save finds f.~TS in place and leaves it, so the backup holds the text from before
  // the first save, not v2.
  EXPECT_EQ(dir.read("f.~TS"), "NAME = 'v1'\nVALUE = 1\n* t\n* e\n");
  EXPECT_NE(dir.read("f.tst").find("'v3'"), std::string::npos);
  EXPECT_TRUE(dialogs.shown.empty());

  // A name without extension gets the backup extension appended.
  dir.write("plain", "old");
  form.saveFile(q(dir.file("plain")));
  EXPECT_EQ(dir.read("plain.~TS"), "old");
}

TEST(EditorFrame, AFailedWriteLeavesTheFileWhole) {
  TempDir dir;
  ScriptedDialogs dialogs;
  TfrmTST form;
  form.NameEdit->setText("a");
  ASSERT_TRUE(form.saveFile(q(dir.file("w.tst"))));
  const std::string before = dir.read("w.tst");
  form.failWriting = true;
  form.NameEdit->setText("b");
  form.SaveBtnClick();
  // The exception from writeFile ends in a message box and does not leave the click handler.
  EXPECT_EQ(dialogs.texts(), QStringList({"writer failed"}));
  EXPECT_EQ(dir.read("w.tst"), before);
  EXPECT_FALSE(dir.exists("w.~TS"));  // no backup for a save that wrote nothing
  form.failWriting = false;
  form.SaveBtnClick();
  // The backup is made by the first save that succeeds and holds the version with name a.
  EXPECT_EQ(dir.read("w.~TS"), before);

  EXPECT_FALSE(form.saveFile(q(dir.file("no/such/folder/w.tst"))));
  EXPECT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.texts().last(),
            "Cannot save file \"" + q(dir.file("no/such/folder/w.tst")) + "\": No such file or directory");
}

// The files of a folder with their bytes.
std::map<std::string, std::string> Files(const TempDir& dir, const std::filesystem::path& folder) {
  // Keyed by name, so two snapshots compare equal whatever order the folder is listed in, and a
  // leftover temporary file shows up as an extra entry. TempDir reads by paths relative to its own
  // folder, hence the conversion.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = dir.read(std::filesystem::relative(entry.path(), dir.path()).string());
  return files;
}

// A save that cannot be completed, on a full and on a read-only file system,
// with and without a backup: the file, its backup and the folder as they
// were, and the reason named with the file.
TEST(SaveFileWhole, AFailureLeavesTheFileAndItsBackupAsTheyWere) {
  struct Case {
    const char* what;
    bool backup;
    bool readOnly;
    const char* reason;
  } cases[] = {
      {"full, backup made earlier", true, false, "No space left on device"},
      {"full, first save", false, false, "No space left on device"},
      {"read-only, backup made earlier", true, true, "Read-only file system"},
      {"read-only, first save", false, true, "Read-only file system"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    SmallFileSystem small(dir.path() / "small", "64k");
    // Mounting a file system is not possible everywhere; the test is then skipped with the reason
    // instead of failing.
    if (!small.mounted()) GTEST_SKIP() << small.why();
    dir.write("small/data.tst", "the file as it is\n");
    // Both files have to be written before the file system is filled or made read-only, as neither
    // state lets them be created afterwards.
    if (c.backup) dir.write("small/data.~TS", "the first version\n");
    if (c.readOnly)
      ASSERT_TRUE(small.makeReadOnly());
    else
      small.fill();
    // Taken after filling, so that whatever occupies the space belongs to both snapshots.
    const auto before = Files(dir, dir.path() / "small");
    const QString name = q(dir.file("small/data.tst"));
    try {
      SaveFileWhole(name, QByteArray(3000, 'n'), ".~TS");
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const FileError& e) {
      EXPECT_EQ(QString::fromStdString(e.what()), "Cannot save file \"" + name + "\": " + c.reason) << c.what;
    }
    EXPECT_EQ(Files(dir, dir.path() / "small"), before) << c.what;
  }
}

TEST(SaveFileWhole, TheOldFileBecomesTheBackupOnceAndKeepsItsPermissions) {
  TempDir dir;
  dir.write("data.tst", "v1\n");
  // Permissions that differ from those of a newly created file, so that the check below shows they
  // were carried over to the replaced file.
  std::filesystem::permissions(dir.file("data.tst"), std::filesystem::perms(0640));
  SaveFileWhole(q(dir.file("data.tst")), "v2\n", ".~TS");
  SaveFileWhole(q(dir.file("data.tst")), "v3\n", ".~TS");
  EXPECT_EQ(dir.read("data.tst"), "v3\n");
  EXPECT_EQ(dir.read("data.~TS"), "v1\n");
  EXPECT_EQ(std::filesystem::status(dir.file("data.tst")).permissions(), std::filesystem::perms(0640));
  // Without a backup extension the file is replaced; a new file is readable
  // by everyone.
  SaveFileWhole(q(dir.file("data.tst")), "v4\n");
  SaveFileWhole(q(dir.file("new.txt")), "n\n");
  EXPECT_EQ(dir.read("data.tst"), "v4\n");
  EXPECT_EQ(dir.read("data.~TS"), "v1\n");
  EXPECT_EQ(std::filesystem::status(dir.file("new.txt")).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::others_read);
  // Three entries are data.tst, data.~TS and new.txt, so no temporary file has stayed behind after
  // four saves.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
  // A link keeps leading to the file it names, which is saved.
  std::filesystem::create_symlink(dir.file("data.tst"), dir.file("link.tst"));
  // The save follows the link, so a backup would be named after the target. data.~TS exists
  // already and no link.~TS may appear.
  SaveFileWhole(q(dir.file("link.tst")), "v5\n", ".~TS");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.tst")));
  EXPECT_EQ(dir.read("data.tst"), "v5\n");
  EXPECT_FALSE(dir.exists("link.~TS"));
}

// Saves of an editor on a full disk, before and after it has made its
// backup: the file (and the backup) stay byte for byte, and the message names
// the file.
TEST(EditorFrame, ASaveOnAFullFileSystemKeepsTheFileAndItsBackup) {
  TempDir dir;
  SmallFileSystem small(dir.path() / "small", "64k");
  if (!small.mounted()) GTEST_SKIP() << small.why();
  ScriptedDialogs dialogs;
  const QString message = "Cannot save file \"" + q(dir.file("small/f.tst")) + "\": No space left on device";
  dir.write("small/f.tst", "NAME = 'v1'\nVALUE = 1\n* t\n* e\n");
  TfrmTST form;
  ASSERT_TRUE(form.loadFile(q(dir.file("small/f.tst"))));
  small.fill();
  form.NameEdit->setText("v2");
  form.SaveBtnClick();
  EXPECT_EQ(dialogs.texts(), QStringList{message});
  EXPECT_EQ(dir.read("small/f.tst"), "NAME = 'v1'\nVALUE = 1\n* t\n* e\n");
  EXPECT_FALSE(dir.exists("small/f.~TS"));

  // Removing the filler file frees the space again, so the next save succeeds and makes the
  // backup.
  std::filesystem::remove(dir.path() / "small" / "filler");
  form.SaveBtnClick();
  // Still the one box from the failed save: the successful one opened none.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  const std::string file = dir.read("small/f.tst"), backup = dir.read("small/f.~TS");
  EXPECT_EQ(backup, "NAME = 'v1'\nVALUE = 1\n* t\n* e\n");
  small.fill();
  form.NameEdit->setText("v3");
  form.SaveBtnClick();
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].kind, BoxKind::Error);
  EXPECT_EQ(dialogs.texts()[1], message);
  EXPECT_EQ(dir.read("small/f.tst"), file);
  EXPECT_EQ(dir.read("small/f.~TS"), backup);
}

TEST(EditorFrame, RangeChecks) {
  ScriptedDialogs dialogs;
  TfrmTST form;
  form.show();
  // Qt gives the keyboard focus only within an active window, and the checks below ask which
  // widget holds it.
  QApplication::setActiveWindow(&form);

  form.ValueEdit->setText("11");
  form.RCheckBtnClick();
  EXPECT_EQ(dialogs.texts(), QStringList({"Value out of range: [0..10]"}));
  EXPECT_EQ(dialogs.shown[0].kind, BoxKind::Error);
  EXPECT_EQ(form.focusWidget(), form.ValueEdit);
  EXPECT_EQ(form.TabbedNotebook->currentIndex(), 0);

  // Leaving the edit checks it on its own, the focus goes back to it.
  form.NameEdit->setFocus();
  form.CommonEditExit(form.ValueEdit);
  // Only the last text is compared, because moving the focus away can already have run the same
  // check and opened the same box.
  EXPECT_EQ(dialogs.texts().last(), "Value out of range: [0..10]");
  EXPECT_EQ(form.focusWidget(), form.ValueEdit);
  form.ValueEdit->setText("abc");
  form.CommonEditExit(form.ValueEdit);
  EXPECT_EQ(dialogs.texts().last(), "'abc' is not a valid floating point value");

  // An empty edit passes; a grid column out of range names the column.
  form.ValueEdit->clear();
  // The 5 is found although rows 1 and 2 are empty, so this check does not end at the first gap as
  // ColumnValues does.
  SetCells(form.DepthGrid, 1, 3, "5");
  form.RCheckBtnClick();
  EXPECT_EQ(dialogs.texts().last(), "Depth out of range [-500..0]");
  EXPECT_EQ(ErrMsg, "Depth out of range [-500..0]");
  EXPECT_EQ(form.TabbedNotebook->currentIndex(), 1);
  EXPECT_EQ(CurrentRow(form.DepthGrid), 3);
  EXPECT_EQ(form.focusWidget(), form.DepthGrid);

  SetCells(form.DepthGrid, 1, 3, "-5");
  form.RCheckBtnClick();
  EXPECT_EQ(dialogs.texts().last(), "Ranges OK!");
  EXPECT_EQ(dialogs.shown.back().kind, BoxKind::Information);
  EXPECT_EQ(form.TabbedNotebook->currentIndex(), 0);
  form.hide();
}

TEST(EditorFrame, LeavingAControlRunsItsExitCheck) {
  ScriptedDialogs dialogs;
  TfrmTST form;
  form.show();
  QApplication::setActiveWindow(&form);
  form.ValueEdit->setFocus();
  form.ValueEdit->setText("-1");
  form.NameEdit->setFocus();
  EXPECT_EQ(dialogs.texts(), QStringList({"Value out of range: [0..10]"}));
  EXPECT_EQ(QApplication::focusWidget(), form.ValueEdit);

  // A value within the range lets the focus leave the edit without a box, so the second box can
  // only come from the grid.
  form.ValueEdit->setText("1");
  form.TabbedNotebook->setCurrentIndex(1);
  form.DepthGrid->setFocus();
  // A comma is not accepted as the decimal sign.
  SetCells(form.DepthGrid, 1, 2, "1,5");
  form.TabbedNotebook->setCurrentIndex(0);
  form.NameEdit->setFocus();
  EXPECT_EQ(dialogs.texts().last(), "Non-numerical character encountered");
  EXPECT_EQ(dialogs.shown.size(), 2u);
  form.hide();
}

TEST(EditorFrame, NumericGridExitCheck) {
  ScriptedDialogs dialogs;
  TfrmTST form;
  // The heading is text and rows 2 to 4 are empty, yet the check passes: only filled data cells
  // have to be numbers.
  SetCells(form.DepthGrid, 1, 1, "2");
  form.NumGridExit(form.DepthGrid);
  EXPECT_TRUE(dialogs.shown.empty());
  SetCells(form.DepthGrid, 1, 2, "1,5");
  form.NumGridExit(form.DepthGrid);
  EXPECT_EQ(dialogs.texts(), QStringList({"Non-numerical character encountered"}));
  EXPECT_EQ(dialogs.shown[0].kind, BoxKind::Error);
}

TEST(EditorFrame, EveryWayOfClosingAsks) {
  ScriptedDialogs dialogs;
  TfrmTST form;
  form.show();
  // One No for each of the three ways out, the button, the window's close and reject, so each must
  // ask exactly once.
  dialogs.answers = {Answer::No, Answer::No, Answer::No};
  form.ExitBtnClick();
  form.close();
  form.reject();  // Escape
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(dialogs.texts(), QStringList(3, "Is it OK to close the form?"));
  EXPECT_EQ(dialogs.shown[0].kind, BoxKind::Information);
  EXPECT_EQ(dialogs.shown[0].buttons, BoxButtons::YesNo);
  form.NameEdit->setText("changed");
  dialogs.answers = {Answer::Yes};
  form.ExitBtnClick();
  EXPECT_FALSE(form.isVisible());
  // Three refused attempts and one accepted: leaving after a Yes must not ask again while the
  // window closes.
  EXPECT_EQ(dialogs.shown.size(), 4u);
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST(EditorFrame, GridCommands) {
  TfrmTST form;
  QTableWidget* g = form.DepthGrid;
  for (int row = 1; row <= 4; ++row) SetCells(g, 1, row, QString::number(-row));
  SetCurrentCell(g, 1, 2);
  // The rows were -1, -2, -3, -4 with row 2 current, and become -1, empty, -2, -3. ColumnValues
  // then returns only -1 because it ends at the new gap.
  EditorForm::InsertGridRow(g, true);
  EXPECT_EQ(ColumnValues(g, 1), QStringList({"-1"}));
  EXPECT_EQ(Cells(g, 1, 3), "-2");
  EXPECT_EQ(Cells(g, 1, 4), "-3");  // the last row's content is lost
  // The contents move but the numbers in column 0 stay in order.
  EXPECT_EQ(Cells(g, 0, 2), "2");
  // Row 2 is still current, so the empty row goes, the rows below move up and the last row is left
  // empty.
  EditorForm::DeleteGridRow(g, true);
  EXPECT_EQ(ColumnValues(g, 1), QStringList({"-1", "-2", "-3"}));
  EXPECT_EQ(Cells(g, 1, 4), "");
  SetCurrentCell(g, 1, 1);
  EditorForm::DeleteGridRow(g, true);
  EXPECT_EQ(ColumnValues(g, 1), QStringList({"-2", "-3"}));
  EditorForm::ClearGrid(g, Headings, true);
  EXPECT_TRUE(ColumnValues(g, 1).isEmpty());
  EXPECT_EQ(Cells(g, 0, 0), "#");
  EXPECT_EQ(Cells(g, 0, 4), "4");
  EXPECT_EQ(CurrentRow(g), 1);
  EXPECT_EQ(CurrentCol(g), 1);
  // The row numbers are kept by the grid commands, so the user may not type over them.
  EXPECT_FALSE(g->item(0, 0)->flags() & Qt::ItemIsEditable);
}

TEST(EditorFrame, GeneralFormatOfBounds) {
  struct Case {
    double v;
    const char* text;
  };
  // Fixed notation holds down to 0.00001 and up to fifteen digits before the point; beyond that an
  // exponent is used. Rounding to fifteen significant digits turns 0.1 + 0.2, stored as
  // 0.30000000000000004, into 0.3.
  for (const Case& c : std::vector<Case>{{-90, "-90"},
                                         {0, "0"},
                                         {0.5, "0.5"},
                                         {3000, "3000"},
                                         {1e-5, "0.00001"},
                                         {1e-6, "1E-6"},
                                         {-2.5e-8, "-2.5E-8"},
                                         {1.5e20, "1.5E20"},
                                         {1e15, "1E15"},
                                         {123456789012345, "123456789012345"},
                                         {0.1 + 0.2, "0.3"},
                                         {366, "366"}})
    EXPECT_EQ(generalFormat(c.v), c.text) << c.v;
}

}  // namespace
}  // namespace vadogui
