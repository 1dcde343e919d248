// The text editor: open, save with its backup, the question on closing
// changed text, the replace commands and word wrap.
#include "shell/formtxteditor.h"

#include <QAction>
#include <QPlainTextEdit>
#include <filesystem>
#include <gtest/gtest.h>

#include "common/fullfs.h"
#include "common/tempdir.h"
#include "guicommon/scripteddialogs.h"

namespace vadogui {
namespace {

using test::ScriptedDialogs;

// Runs the text editor through its click handlers, with ScriptedDialogs playing the user. A test
// queues file names, answers or print files, calls a handler, and then compares the recorded
// boxes, the text in Memo1 and the files in a temporary folder. Much turns on the document's
// modified flag: typing sets it, a good save clears it, a failed save leaves it set, and closing
// asks its question only about changed text. What is queued must be in place before the click that
// uses it.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Opening a file leaves the cursor at position 0, so it is moved to the end first; otherwise the
// text would land in front. Inserting counts as an edit and sets the modified flag.
void type(TfrmTxtEditor& e, const QString& text) {
  e.Memo1->moveCursor(QTextCursor::End);
  e.Memo1->insertPlainText(text);
}

TEST(TextEditor, OpensUntitledAndLoadsAFile) {
  ScriptedDialogs d;
  TempDir dir;
  // One line ends in CR LF and one in LF alone. Both must become plain line breaks in the editor,
  // and the last one must not show as an empty third line.
  dir.write("data.txt", "line 1\r\nline 2\n");
  TfrmTxtEditor e;
  EXPECT_EQ(e.windowTitle(), "Untitled");
  EXPECT_TRUE(e.CurFileName.isEmpty());
  EXPECT_EQ(e.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_FALSE(e.Memo1->tabChangesFocus());
  EXPECT_EQ(e.Memo1->font().pixelSize(), 11);
  EXPECT_EQ(e.Memo1->font().family(), "Courier New");
  d.fileNames = {q(dir.file("data.txt"))};
  e.Open1Click();
  EXPECT_EQ(d.filters, QStringList({"Alle bestanden|*.*"}));
  EXPECT_EQ(e.windowTitle(), "data.txt");
  EXPECT_EQ(e.Memo1->toPlainText(), "line 1\nline 2");
  EXPECT_EQ(e.Memo1->textCursor().position(), 0);
  // Nothing changed: closing asks nothing.
  EXPECT_TRUE(e.FormCloseQuery());
  EXPECT_TRUE(d.shown.empty());
  e.New1Click();
  EXPECT_EQ(e.windowTitle(), "Untitled");
  EXPECT_EQ(e.Memo1->toPlainText(), "");
  EXPECT_TRUE(e.CurFileName.isEmpty());
}

// The backup is made from the file as it was opened, and a second save in the same session must
// not replace it. Here data.txt goes from "original" to "original one" to "original one two" while
// data.BAK stays "original". The closing line break, dropped on loading, is back in each saved
// file.
TEST(TextEditor, SaveKeepsTheFirstVersionInTheBackup) {
  ScriptedDialogs d;
  TempDir dir;
  dir.write("data.txt", "original\n");
  TfrmTxtEditor e;
  ASSERT_TRUE(e.openFile(q(dir.file("data.txt"))));
  type(e, " one");
  EXPECT_TRUE(e.Save1Click());
  EXPECT_EQ(dir.read("data.BAK"), "original\n");
  EXPECT_EQ(dir.read("data.txt"), "original one\n");
  EXPECT_FALSE(e.Memo1->document()->isModified());
  type(e, " two");
  e.Save1Click();
  EXPECT_EQ(dir.read("data.BAK"), "original\n");
  EXPECT_EQ(dir.read("data.txt"), "original one two\n");
  EXPECT_TRUE(d.shown.empty());
}

TEST(TextEditor, PrintsThroughThePrintDialogAlsoToAPdf) {
  ScriptedDialogs d;
  TempDir dir;
  TfrmTxtEditor e;
  type(e, "01 02 1990  3.5");
  // No print file is queued yet, so the dialog is counted but no PDF appears.
  e.Print1Click();
  EXPECT_EQ(d.printDialogs, 1);
  EXPECT_FALSE(dir.exists("text.pdf"));
  d.printFiles = {q(dir.file("text.pdf"))};
  e.Print1Click();
  EXPECT_EQ(d.printDialogs, 2);
  EXPECT_TRUE(d.shown.empty());
  // Only the signature that opens a PDF is compared, so the test doesn't depend on fonts or
  // layout.
  EXPECT_EQ(dir.read("text.pdf").substr(0, 4), "%PDF");
}

TEST(TextEditor, ASaveOnAFullDiskKeepsTheFileAndItsBackup) {
  ScriptedDialogs d;
  TempDir dir;
  // Lies inside the temporary folder, so dir reaches its files by relative path. It is declared
  // after dir and therefore destroyed before it.
  SmallFileSystem small(dir.path() / "small", "64k");
  if (!small.mounted()) GTEST_SKIP() << small.why();
  dir.write("small/data.txt", "original\n");
  TfrmTxtEditor e;
  ASSERT_TRUE(e.openFile(q(dir.file("small/data.txt"))));
  type(e, " one");
  // This save has to succeed while there is still room, since it makes the backup that is checked
  // after the failure.
  ASSERT_TRUE(e.Save1Click());
  small.fill();
  type(e, " two");
  // The failed save must report itself through its result and one message, leave the last good
  // version whole rather than cut short, and keep the text marked as changed.
  EXPECT_FALSE(e.Save1Click());
  EXPECT_EQ(d.texts(), QStringList{"Cannot save file \"" + q(dir.file("small/data.txt")) + "\": No space left on device"});
  EXPECT_EQ(dir.read("small/data.txt"), "original one\n");
  EXPECT_EQ(dir.read("small/data.BAK"), "original\n");
  EXPECT_TRUE(e.Memo1->document()->isModified());
}

TEST(TextEditor, SaveAsOnAnUntitledText) {
  ScriptedDialogs d;
  TempDir dir;
  TfrmTxtEditor e;
  type(e, "new text");
  e.Save1Click();  // cancelled: nothing written
  EXPECT_TRUE(e.CurFileName.isEmpty());
  // The one dialog so far started from an empty name, because an untitled text has none to offer.
  EXPECT_EQ(d.initialNames, QStringList({""}));
  d.fileNames = {q(dir.file("notes"))};
  e.Saveas1Click();
  // The typed text has no line end; saving adds one.
  EXPECT_EQ(dir.read("notes"), "new text\n");
  EXPECT_FALSE(dir.exists("notes.BAK"));
  EXPECT_EQ(e.windowTitle(), "notes");
  // One entry for each of the two save dialogs, the cancelled one and this one.
  EXPECT_EQ(d.filters, QStringList({"", ""}));
}

TEST(TextEditor, ChangedTextIsAskedForOnClosing) {
  TempDir dir;
  dir.write("data.txt", "abc\n");
  struct Case {
    Answer answer;
    bool closes;
    const char* onDisk;
  } cases[] = {
      {Answer::Cancel, false, "abc\n"},
      {Answer::No, true, "abc\n"},
      {Answer::Yes, true, "abcdef\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.answer));
    // Made anew for each answer, so that texts() and shown[0] hold this case's question alone.
    ScriptedDialogs d;
    dir.write("data.txt", "abc\n");
    TfrmTxtEditor e;
    e.openFile(q(dir.file("data.txt")));
    type(e, "def");
    // Without this the window would be invisible from the start, and the cases that expect it to
    // close would pass without any closing.
    e.show();
    d.answers = {k.answer};
    e.Exit1Click();
    EXPECT_EQ(d.texts(), QStringList({"Save Changes to 'data.txt'?"}));
    EXPECT_EQ(d.shown[0].buttons, BoxButtons::YesNoCancel);
    EXPECT_EQ(e.isVisible(), !k.closes);
    EXPECT_EQ(dir.read("data.txt"), k.onDisk);
    EXPECT_EQ(e.Memo1->toPlainText(), "abcdef");
    // Lets the editor go out of scope without text that counts as changed, whatever the answer
    // was.
    e.Memo1->document()->setModified(false);
  }
}

TEST(TextEditor, TextThatCannotBeSavedKeepsTheWindowOpen) {
  ScriptedDialogs d;
  TempDir dir;
  TfrmTxtEditor e;
  type(e, "precious");
  e.show();
  // The text is untitled, so answering Yes leads on to the save dialog. The folder in this path
  // does not exist, so writing fails: the first box is the question, the second the error.
  d.fileNames = {q(dir.file("no/such/folder.txt"))};
  d.answers = {Answer::Yes};
  e.Exit1Click();
  ASSERT_EQ(d.shown.size(), 2u);
  EXPECT_EQ(d.shown[1].kind, BoxKind::Error);
  EXPECT_TRUE(e.isVisible());
  EXPECT_EQ(e.Memo1->toPlainText(), "precious");
  // Hiding is not closing, so the unsaved text raises no further question.
  e.hide();
}

TEST(TextEditor, FailedOpenLeavesTextAndFileNameAsTheyWere) {
  ScriptedDialogs d;
  TempDir dir;
  dir.write("first.txt", "first\n");
  // A folder bearing a file's name cannot be read as text by any user, whereas removed read
  // permission would not stop root.
  std::filesystem::create_directories(dir.path() / "unreadable.txt");
  TfrmTxtEditor e;
  e.openFile(q(dir.file("first.txt")));
  d.fileNames = {q(dir.file("unreadable.txt"))};
  e.Open1Click();
  ASSERT_EQ(d.shown.size(), 1u);
  EXPECT_EQ(d.shown[0].kind, BoxKind::Error);
  EXPECT_EQ(e.windowTitle(), "first.txt");
  EXPECT_EQ(e.CurFileName, q(dir.file("first.txt")));
  EXPECT_EQ(e.Memo1->toPlainText(), "first");
  // So Save writes the text back where it came from.
  type(e, "!");
  e.Save1Click();
  EXPECT_EQ(dir.read("first.txt"), "first!\n");
}

TEST(TextEditor, BytesThatAreNoUtf8ComeBackUnchanged) {
  ScriptedDialogs d;
  TempDir dir;
  // The literal is split before the C because a hex escape takes in every hex digit that follows,
  // and C is one. The byte e9 followed by a blank is not valid UTF-8, so the bytes must be shown
  // as Latin-1.
  const std::string latin = "caf\xe9 \xb0" "C\n";
  dir.write("latin.txt", latin);
  dir.write("utf8.txt", "caf\xc3\xa9\n");
  TfrmTxtEditor e;
  e.openFile(q(dir.file("latin.txt")));
  EXPECT_EQ(e.Memo1->toPlainText(), QString::fromLatin1("caf\xe9 \xb0" "C"));
  e.Save1Click();
  EXPECT_EQ(dir.read("latin.txt"), latin);
  // The same editor now reads a UTF-8 file: the encoding is settled for each file, not carried
  // over from the last one.
  e.openFile(q(dir.file("utf8.txt")));
  EXPECT_EQ(e.Memo1->toPlainText(), QString::fromUtf8("caf\xc3\xa9"));
  e.Save1Click();
  EXPECT_EQ(dir.read("utf8.txt"), "caf\xc3\xa9\n");
}

TEST(TextEditor, ReplaceTabsAndSlashesByBlanks) {
  ScriptedDialogs d;
  TfrmTxtEditor e;
  e.Memo1->setPlainText("01/02/1990\t5.0\t\t3\nx/y");
  // Cleared so that the last check proves the replace commands themselves set the flag.
  e.Memo1->document()->setModified(false);
  e.Slash1Click();
  EXPECT_EQ(e.Memo1->toPlainText(), "01 02 1990\t5.0\t\t3\nx y");
  e.Tab1Click();
  // Replacement is one for one: the two tabs in a row give two blanks, and the line break stays.
  EXPECT_EQ(e.Memo1->toPlainText(), "01 02 1990 5.0  3\nx y");
  // A change of the text like any other.
  EXPECT_TRUE(e.Memo1->document()->isModified());
}

TEST(TextEditor, WordWrapTogglesTheHorizontalScrollBar) {
  ScriptedDialogs d;
  TfrmTxtEditor e;
  EXPECT_EQ(e.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(e.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // The handler flips the check mark of its own menu item, so calling it directly is enough.
  // Wrapped lines fit the width, hence no horizontal bar.
  e.WordWrap1Click();
  EXPECT_TRUE(e.WordWrap1->isChecked());
  EXPECT_EQ(e.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(e.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  e.WordWrap1Click();
  EXPECT_FALSE(e.WordWrap1->isChecked());
  EXPECT_EQ(e.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(e.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(TextEditor, MenuItemsAndShortcuts) {
  ScriptedDialogs d;
  TfrmTxtEditor e;
  // Object name, caption and shortcut. An empty shortcut means the item must have none. The items
  // are looked up by object name, so renaming one breaks the lookup.
  const std::tuple<const char*, const char*, const char*> items[] = {
      {"New1", "New", ""},           {"Open1", "Open...", ""},         {"Save1", "Save", ""},
      {"Saveas1", "Save as...", ""}, {"Print1", "Print", ""},          {"PrinterSetup1", "Printer Setup...", ""},
      {"Exit1", "Exit", ""},         {"Cut1", "Cut", "Ctrl+X"},        {"Copy1", "Copy", "Ctrl+C"},
      {"Paste1", "Paste", "Ctrl+V"}, {"Delete1", "Delete", "Del"},     {"SelectAll1", "Select All", "Ctrl+A"},
      {"WordWrap1", "Word Wrap", ""}, {"SetFont1", "Set Font...", ""}, {"Tab1", "Tab", ""},
      {"Slash1", "Slash (/)", ""},
  };
  for (const auto& [name, caption, shortcut] : items) {
    SCOPED_TRACE(name);
    auto* a = e.findChild<QAction*>(name);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), caption);
    EXPECT_EQ(a->shortcut(), QKeySequence(QString(shortcut)));
  }
  e.Memo1->setPlainText("abcdef");
  QTextCursor c = e.Memo1->textCursor();
  c.setPosition(1);
  // Keeping the anchor at 1 while moving to 3 selects "bc", and deleting that leaves "adef".
  c.setPosition(3, QTextCursor::KeepAnchor);
  e.Memo1->setTextCursor(c);
  e.Delete1Click();
  EXPECT_EQ(e.Memo1->toPlainText(), "adef");
}

}  // namespace
}  // namespace vadogui
