// The main window: its menu, the start-up steps, the model run through the
// batch file (with the real model and with stand-in batch files) and the
// user programs of the Run menu.
#include "shell/formmain.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QDialog>
#include <QThread>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <fstream>
#include <gtest/gtest.h>

#include "common/fullfs.h"
#include "common/tempdir.h"
#include "guicommon/scripteddialogs.h"
#include "shell/guiutil.h"
#include "shell/vadutil.h"

namespace vadogui {
namespace {

namespace fs = std::filesystem;
using test::ScriptedDialogs;

QString q(const std::string& s) { return QString::fromStdString(s); }

// The mode is replaced, not added to: 0700 | 040 | 010 gives 0750. Without the execute bits the
// script could not be started as a program.
void writeScript(const TempDir& dir, const std::string& name, const std::string& body) {
  dir.write(name, "#!/bin/sh\n" + body);
  fs::permissions(dir.path() / name, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

// The user items of the Run menu (after the model command and the separator).
QStringList userItems(const TfrmMain& w) {
  QStringList captions;
  // Indexes 0 and 1 are the model command and the separator, so a menu of two entries gives an
  // empty list and one of five gives three captions.
  const QList<QAction*> items = w.Run1->actions();
  for (qsizetype i = 2; i < items.size(); ++i) captions << items[i]->text();
  return captions;
}

// Waits up to 10 s for a file that a started program writes.
bool appears(const TempDir& dir, const std::string& name) {
  QElapsedTimer t;
  t.start();
  while (!dir.exists(name) && t.elapsed() < 10000) QThread::msleep(20);
  // The shell creates the target of a redirection before the command writes to it, so a file that
  // has just appeared may still be empty. The short pause gives the writer time to finish before
  // the caller reads.
  QThread::msleep(50);
  return dir.exists(name);
}

// VadoIOObject is shared by all windows of the process, so a key file set in one test would leak
// into the next. The destructor also runs when a failed ASSERT leaves the test early. Declare it
// first: it is then destroyed last, after the windows.
struct KeyFileReset {
  ~KeyFileReset() { VadoIOObject.KeyFile.clear(); }
};

TEST(MainWindow, MenuHasEveryItemWithItsCaption) {
  ScriptedDialogs d;
  TempDir dir;
  TfrmMain w({}, q(dir.folder()));
  EXPECT_EQ(w.windowTitle(), "Vado graphical user interface");
  // Object name and caption. The captions are compared character for character, so the two blanks
  // in "Scheduled  irrigations..." and the & of the shortcut keys count.
  const std::pair<const char*, const char*> items[] = {
      {"Key1", "Key..."},
      {"Dailydata1", "daily data..."},
      {"Detailedrainfall1", "detailed rainfall..."},
      {"Apply1", "Fixed irrigations..."},
      {"Schedule1", "Scheduled  irrigations..."},
      {"CropCalendar1", "calendar..."},
      {"Detailedmodel1", "detailed model..."},
      {"Grass1", "detailed (grass only)..."},
      {"Simplemodel1", "simple model..."},
      {"Profile1", "profile description..."},
      {"Layer1", "layer: hydraulic properties..."},
      {"basic1", "basic..."},
      {"Extended", "extended..."},
      {"Bottom2", "Bottom boundary..."},
      {"Solute1", "Solute transport..."},
      {"Heat1", "Heat transport..."},
      {"Vado1", "Vado 2.07..."},
      {"Graphs", "Graphs..."},
      {"Balances", "Balances..."},
      {"N3DVapviewer1", "3D Vap viewer..."},
      {"Customeditor1", "Edit..."},
      {"CheckInputFiles1", "Check input files..."},
      {"addRemovePlugins1", "Set/remove user programs..."},
      {"Exit1", "E&xit"},
      {"About1", "About..."},
  };
  for (const auto& [name, caption] : items) {
    SCOPED_TRACE(name);
    auto* a = w.findChild<QAction*>(name);
    // ASSERT, not EXPECT: the next line dereferences the action. The trace names the item that is
    // missing.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), caption);
  }
  QStringList top;
  for (QAction* a : w.MainMenu1->actions()) top << a->text();
  EXPECT_EQ(top, QStringList({"&Input", "&Run", "&Output", "&Tools", "&Utilities", "E&xit", "&Help"}));
  // Paths of the nested items.
  auto parentCaptions = [&](const char* name) {
    QStringList path;
    auto* a = w.findChild<QAction*>(name);
    // Climbs from the action through its parent menus and stops at the first parent that is not a
    // QMenu. Prepending puts the outermost title first: for Grass1 the climb meets "data", "Crop",
    // "&Input" and yields "&Input", "Crop", "data". This relies on actions and submenus having the
    // menu that holds them as their parent.
    for (auto* m = qobject_cast<QMenu*>(a->parent()); m; m = qobject_cast<QMenu*>(m->parent()))
      path.prepend(m->title());
    return path;
  };
  EXPECT_EQ(parentCaptions("Grass1"), QStringList({"&Input", "Crop", "data"}));
  EXPECT_EQ(parentCaptions("Extended"), QStringList({"&Input", "Water transport", "Drainage"}));
  EXPECT_EQ(parentCaptions("Bottom2"), QStringList({"&Input", "Water transport"}));
  EXPECT_EQ(parentCaptions("Schedule1"), QStringList({"&Input", "Irrigation"}));
  // Without a list the Run menu holds the model command and the separator.
  ASSERT_EQ(w.Run1->actions().size(), 2);
  EXPECT_TRUE(w.Run1->actions()[1]->isSeparator());
  EXPECT_EQ(w.Run1->actions()[1]->objectName(), "N1");
  // A program folder without a list of user programs is a normal start and shows no box.
  EXPECT_TRUE(d.shown.empty());
}

TEST(MainWindow, StartUpTakesTheFirstArgumentAndTheDecimalPoint) {
  KeyFileReset reset;
  ScriptedDialogs d;
  TempDir dir;
  {
    // The list starts with the program name, as argv does, so one element means that no key file
    // was given. In the second window below index 1 is taken and index 2 is ignored.
    TfrmMain w({"VadoGui"}, q(dir.folder()));
    EXPECT_EQ(VadoIOObject.KeyFile, "");
  }
  {
    // Stored unchanged: not tested for existence, not made absolute.
    TfrmMain w({"VadoGui", "runs/Missing.key", "second.key"}, q(dir.folder()));
    EXPECT_EQ(VadoIOObject.KeyFile, "runs/Missing.key");
    EXPECT_EQ(w.font(), VadoIOObject.Font);
  }
  // Regional settings with a decimal comma are overridden.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  TfrmMain w({}, q(dir.folder()));
  // A default-constructed QLocale follows QLocale::setDefault, so this fails with "1,5" if the
  // German default survives. The C library has a setting of its own, which the snprintf check
  // below covers.
  EXPECT_EQ(QLocale().toString(1.5), "1.5");
  EXPECT_EQ(QString::number(1.5), "1.5");
  // A null locale name asks for the current setting without changing it.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 1.5);
  EXPECT_STREQ(text, "1.5");
}

TEST(MainWindow, SplashPanelIsCentredInTheWindow) {
  ScriptedDialogs d;
  TempDir dir;
  TfrmMain w({}, q(dir.folder()));
  w.resize(1200, 900);
  w.show();
  // Lets the pending show, resize and layout events be handled; the geometry read before that
  // could still be the old one.
  QCoreApplication::processEvents();
  const QWidget* area = w.centralWidget();
  EXPECT_EQ(w.Panel1->size(), QSize(450, 340));
  // The panel's position is relative to the central widget, which is smaller than the window by
  // the menu bar, so the expected values come from the area and not from 1200 x 900. Half the
  // panel is 225 by 170: an area 1200 wide puts x at 600 - 225 = 375.
  EXPECT_EQ(w.Panel1->x(), area->width() / 2 - 225);
  EXPECT_EQ(w.Panel1->y(), area->height() / 2 - 170);
  w.hide();
}

TEST(MainWindow, ExitAsksFirstTheCloseButtonDoesNot) {
  ScriptedDialogs d;
  TempDir dir;
  // Closing the last visible window would otherwise ask the application shared by the tests to
  // quit. The old value is put back at the end.
  const bool quits = QApplication::quitOnLastWindowClosed();
  QApplication::setQuitOnLastWindowClosed(false);
  TfrmMain w({}, q(dir.folder()));
  w.show();
  d.answers = {Answer::No};
  w.Exit1Click();
  EXPECT_EQ(d.texts(), QStringList({"Are you sure you want to exit the program?"}));
  EXPECT_EQ(d.shown[0].kind, BoxKind::Confirmation);
  EXPECT_EQ(d.shown[0].buttons, BoxButtons::YesNo);
  EXPECT_TRUE(w.isVisible());
  d.answers = {Answer::Yes};
  w.Exit1Click();
  EXPECT_FALSE(w.isVisible());
  w.show();
  EXPECT_TRUE(w.close());
  // Still the two boxes of the two Exit1Click calls: close() has added no question.
  EXPECT_EQ(d.shown.size(), 2u);
  QApplication::setQuitOnLastWindowClosed(quits);
}

TEST(MainWindow, EachFormCommandShowsItsFormModallyAndFreesIt) {
  ScriptedDialogs d;
  TempDir dir;
  TfrmMain w({}, q(dir.folder()));
  // Menu item and the class of the form it opens. The class name comes from the meta-object, so it
  // includes the namespace, and a form class without Q_OBJECT would report the name of its base
  // class.
  const std::pair<const char*, const char*> commands[] = {
      {"Key1", "vadogui::TfrmKEY"},
      {"Dailydata1", "vadogui::TfrmMeteoD"},
      {"Detailedrainfall1", "vadogui::TfrmMeteoR"},
      {"Detailedmodel1", "vadogui::TfrmCRPD"},
      {"Layer1", "vadogui::TfrmSOL"},
      {"Customeditor1", "vadogui::TfrmTxtEditor"},
      {"CheckInputFiles1", "vadogui::TfrmInputFiles"},
      {"addRemovePlugins1", "vadogui::TfrmAddRemove"},
      {"Grass1", "vadogui::TfrmCrpG"},
      {"Simplemodel1", "vadogui::TfrmCRPS"},
      {"Profile1", "vadogui::TfrmVAD"},
      {"Bottom2", "vadogui::TfrmBBC"},
      {"Solute1", "vadogui::TfrmSLT"},
      {"Heat1", "vadogui::TfrmHEA"},
      {"Graphs", "vadogui::TfrmOutPut"},
      {"Balances", "vadogui::TfrmBal"},
      {"Apply1", "vadogui::TfrmIRG"},
      {"Schedule1", "vadogui::TfrmCAP"},
      {"CropCalendar1", "vadogui::TfrmCal"},
      {"N3DVapviewer1", "vadogui::TfrmWaterTypes"},
      {"basic1", "vadogui::TfrmDRB"},
      {"Extended", "vadogui::TfrmDRE"},
      {"About1", "vadogui::TAboutF1"},
  };
  for (const auto& [item, formClass] : commands) {
    SCOPED_TRACE(item);
    QString shown;
    bool ownedByMain = false;
    QPointer<QDialog> form;
    // Ends the form's modal loop from inside it, as its own Exit would.
    QTimer closer;
    // Runs inside the form's own event loop, since trigger() below does not return while the form
    // is open. A tick that finds no modal dialog yet does nothing and the next one tries again;
    // once a form is held, later ticks leave it alone. Class name and parent are read here because
    // the form no longer exists after trigger().
    QObject::connect(&closer, &QTimer::timeout, [&] {
      auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (modal == nullptr || form) return;
      form = modal;
      shown = modal->metaObject()->className();
      ownedByMain = modal->parentWidget() == &w;
      modal->done(QDialog::Rejected);
    });
    closer.start(20);
    w.findChild<QAction*>(item)->trigger();
    closer.stop();
    EXPECT_EQ(shown, formClass);
    EXPECT_TRUE(ownedByMain);
    // QPointer turns null by itself when its object is destroyed, so a form that was merely hidden
    // would fail here.
    EXPECT_TRUE(form.isNull());  // freed when its modal loop ended
  }
}

// ---------------------------------------------------------------- model run

// A program folder with a stand-in batch file that records where and how it
// ran and which key file it found, then runs `tail`.
struct RunFolder {
  // The order of the members matters: the window's initialiser needs the folder, and the scripted
  // dialogs must be in place before the window is built so that they also catch boxes shown by its
  // constructor. Destruction runs the other way round, the window first.
  TempDir dir;
  ScriptedDialogs d;
  TfrmMain w{{}, q(dir.folder())};

  void batch(const std::string& tail) {
    // The names are relative, so the records land in the program folder only if the batch is
    // started there. The key file is copied to seen.key before `tail` runs, which leaves `tail`
    // free to change or remove VADO.KEY. The exit code of the batch is that of `tail`.
    writeScript(dir, "VADO.Bat",
                "pwd > cwd.txt\necho $# > args.txt\nif [ -f VADO.KEY ]; then cp VADO.KEY seen.key; fi\n" + tail);
  }
};

TEST(ModelRun, OutcomeNeedsExitCodeZeroAndTheMarker) {
  // Success needs both conditions, and the failing cases with a batch file break one of them at a
  // time: a marker with exit code 99, exit code 0 without a marker, and a marker left by a process
  // that ended through a signal.
  struct Case {
    const char* name;
    std::string tail;
    bool batchFile;
    const char* result;
  } cases[] = {
      {"marker and exit code 0", "touch SUC.CEX\nexit 0\n", true, "VADO run successful"},
      {"the model's exit code 99 passed on", "touch SUC.CEX\nexit 99\n", true, "VADO run failed"},
      {"exit code 0 without a marker", "exit 0\n", true, "VADO run failed"},
      {"batch killed", "touch SUC.CEX\nkill -KILL $$\n", true, "VADO run failed"},
      {"no batch file", "", false, "VADO run failed"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A new folder for each case, so that no marker or seen.key of the case before can influence
    // the result.
    RunFolder f;
    if (k.batchFile) f.batch(k.tail);
    // The first line ends in CR LF and the second in LF. The run's copy is expected with LF at
    // both ends, which shows that the key file is copied as lines of text and not byte for byte.
    f.dir.write("elsewhere.key", "PROJECT = 'A'\r\nPATH = ''\n");
    f.d.fileNames = {q(f.dir.file("elsewhere.key"))};
    f.w.Vado1Click();
    EXPECT_EQ(f.d.texts(), QStringList({k.result}));
    EXPECT_EQ(f.d.shown[0].kind, BoxKind::Information);
    EXPECT_EQ(f.d.filters, QStringList({"Key Files (*.key)|*.key"}));
    // The copy is gone after the run, whatever its outcome; the chosen file stays.
    EXPECT_FALSE(f.dir.exists("VADO.KEY"));
    EXPECT_TRUE(f.dir.exists("elsewhere.key"));
    if (k.batchFile) {
      EXPECT_EQ(f.dir.read("seen.key"), "PROJECT = 'A'\nPATH = ''\n");
      // Symbolic links are resolved because the temporary folder may be reached through one, while
      // the shell reports the folder it really runs in.
      EXPECT_EQ(f.dir.read("cwd.txt"), fs::canonical(f.dir.path()).string() + "\n");
      EXPECT_EQ(f.dir.read("args.txt"), "0\n");
    }
  }
}

// The names in the program folder.
std::set<std::string> files(const TempDir& dir) {
  // A set, because a directory is listed in no particular order. Subfolders appear by name and are
  // not entered.
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.insert(e.path().filename().string());
  return names;
}

// A VADO.KEY that the user keeps in the program folder is moved aside for a
// run of another key file and put back after it byte for byte, whatever the
// run's outcome; nothing of the run's copy or of the move stays behind.
TEST(ModelRun, AKeptVadoKeyOutlivesRunsOfAnotherKeyFile) {
  // Mixed line ends, an empty line and a last line without an end: the line by line copying used
  // for the run's key file would change this text, so it comes back intact only if the file itself
  // is preserved.
  const std::string kept = "* the user's own key file\r\nPROJECT = 'MINE'\r\n\r\nno line end";
  struct Case {
    const char* name;
    std::string tail;
    bool success;
  } cases[] = {
      {"a successful run", "touch SUC.CEX\nexit 0\n", true},
      {"a failed run", "exit 1\n", false},
      {"a batch that is killed", "kill -KILL $$\n", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RunFolder f;
    f.batch(k.tail);
    f.dir.write("VADO.KEY", kept);
    f.dir.write("other.key", "PROJECT = 'OTHER'\n");
    f.d.fileNames = {q(f.dir.file("other.key"))};
    f.w.Vado1Click();
    EXPECT_EQ(f.d.texts(), QStringList({k.success ? "VADO run successful" : "VADO run failed"}));
    EXPECT_EQ(f.dir.read("seen.key"), "PROJECT = 'OTHER'\n");
    EXPECT_EQ(f.dir.read("VADO.KEY"), kept);
    // The complete contents of the folder. A leftover of the move, such as a VADO.KEY.kept. file,
    // would be an extra name and fail the comparison.
    std::set<std::string> expected = {"VADO.Bat", "VADO.KEY", "args.txt", "cwd.txt", "other.key", "seen.key"};
    if (k.success) expected.insert("SUC.CEX");
    EXPECT_EQ(files(f.dir), expected);
  }
  {
    // A key file that cannot be read: no run, the kept file is back.
    RunFolder f;
    f.batch("touch started\nexit 0\n");
    f.dir.write("VADO.KEY", kept);
    f.d.fileNames = {q(f.dir.file("missing.key"))};
    f.w.Vado1Click();
    ASSERT_EQ(f.d.shown.size(), 1u);
    EXPECT_TRUE(f.d.shown[0].text.contains("missing.key")) << f.d.shown[0].text.toStdString();
    EXPECT_EQ(f.dir.read("VADO.KEY"), kept);
    // No started, and no cwd.txt or args.txt either: the batch file was not run at all.
    EXPECT_EQ(files(f.dir), std::set<std::string>({"VADO.Bat", "VADO.KEY"}));
  }
}

// A VADO.KEY that cannot be moved aside (a program folder that takes no
// change) refuses the run: the copy would replace it.
TEST(ModelRun, AKeptVadoKeyThatCannotBeMovedAsideRefusesTheRun) {
  // RunFolder does not fit here: the program folder has to be a file system of its own that can be
  // made read-only, while the chosen key file lies outside it. The disk is declared after the
  // folder that holds it and so is destroyed before it.
  TempDir dir;
  ScriptedDialogs d;
  SmallFileSystem disk(dir.path() / "program", "1m");
  // Mounting may not be possible where the tests run; the test is then skipped with the reason and
  // does not fail.
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  const fs::path program = dir.path() / "program";
  {
    // The streams are temporaries, closed at the end of their statements. These files and the
    // permissions below must be complete before the disk becomes read-only.
    std::ofstream(program / "VADO.KEY") << "kept\n";
    std::ofstream(program / "VADO.Bat") << "#!/bin/sh\nexit 0\n";
  }
  fs::permissions(program / "VADO.Bat", fs::perms::owner_all);
  dir.write("other.key", "PROJECT = 'OTHER'\n");
  disk.makeReadOnly();
  // The slash at the end is needed because the window takes its folder in the form that
  // dir.folder() gives, to which a file name is appended directly.
  TfrmMain w{{}, q(program.string() + "/")};
  d.fileNames = {q(dir.file("other.key"))};
  w.Vado1Click();
  // One box, the refusal: no result of a run follows it.
  ASSERT_EQ(d.shown.size(), 1u);
  EXPECT_EQ(d.shown[0].kind, BoxKind::Error);
  EXPECT_EQ(d.shown[0].text, "Cannot move \"" + q((program / "VADO.KEY").string()) +
                                 "\" aside to keep it during the run: the run is not started");
  std::ifstream in(program / "VADO.KEY");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept\n");
}

TEST(ModelRun, TheRunKeyFileItselfIsNeitherCopiedNorDeleted) {
  // The choice is recognised as the run's own key file whatever its case and the blanks around it.
  // A file called vado.key need not exist for this, since the batch finds VADO.KEY.
  for (const char* picked : {"VADO.KEY", "vado.key", "  Vado.Key  "}) {
    SCOPED_TRACE(picked);
    RunFolder f;
    // The added line tells the two treatments apart: it would be lost if the file were moved aside
    // and put back, and the whole file would be gone if it were deleted as a copy.
    f.batch("echo changed >> VADO.KEY\ntouch SUC.CEX\nexit 0\n");
    f.dir.write("VADO.KEY", "the run's own key file\n");
    std::string name = picked;
    // The folder goes in after the leading blanks, so that these stay at the start of the whole
    // path: the position is 0 for the first two names and 2 for "  Vado.Key  ".
    const size_t at = name.find_first_not_of(' ');
    name.insert(at, f.dir.folder());
    f.d.fileNames = {q(name)};
    f.w.Vado1Click();
    EXPECT_EQ(f.d.texts(), QStringList({"VADO run successful"}));
    EXPECT_EQ(f.dir.read("seen.key"), "the run's own key file\n");
    EXPECT_EQ(f.dir.read("VADO.KEY"), "the run's own key file\nchanged\n");
  }
}

TEST(ModelRun, OldMarkerGoesEvenWhenTheDialogIsCancelled) {
  KeyFileReset reset;
  RunFolder f;
  f.batch("touch started\nexit 0\n");
  f.dir.write("SUC.CEX", "");
  VadoIOObject.KeyFile = "given/on/the/command/line.key";
  // No file name is scripted, which makes the dialog act as cancelled. The marker is deleted
  // before the dialog opens, so a cancelled run cannot leave the marker of an earlier one behind.
  f.w.Vado1Click();
  EXPECT_FALSE(f.dir.exists("SUC.CEX"));
  EXPECT_FALSE(f.dir.exists("started"));
  EXPECT_TRUE(f.d.shown.empty());
  // The dialog opened with the key file of the command line as its proposal.
  EXPECT_EQ(f.d.initialNames, QStringList({"given/on/the/command/line.key"}));
}

TEST(ModelRun, FailuresBeforeTheStartEndTheCommandWithTheirError) {
  {
    // A marker that cannot be deleted: no dialog, no run.
    RunFolder f;
    f.batch("touch started\nexit 0\n");
    // A folder that is not empty cannot be removed as a file, whatever the rights of the user who
    // runs the tests.
    fs::create_directories(f.dir.path() / "SUC.CEX" / "inside");
    f.d.fileNames = {q(f.dir.file("VADO.KEY"))};
    f.w.Vado1Click();
    ASSERT_EQ(f.d.shown.size(), 1u);
    EXPECT_EQ(f.d.shown[0].kind, BoxKind::Error);
    EXPECT_TRUE(f.d.shown[0].text.startsWith("Cannot delete file")) << f.d.shown[0].text.toStdString();
    // A filter is recorded when a file dialog is shown, so an empty list proves that the command
    // ended before asking for the key file, although an answer was ready.
    EXPECT_TRUE(f.d.filters.isEmpty());
    EXPECT_FALSE(f.dir.exists("started"));
  }
  {
    // A chosen key file that cannot be read: the toolkit's error, no run, no result.
    RunFolder f;
    f.batch("touch started\nexit 0\n");
    f.dir.write("VADO.KEY", "kept\n");
    f.d.fileNames = {q(f.dir.file("missing.key"))};
    f.w.Vado1Click();
    ASSERT_EQ(f.d.shown.size(), 1u);
    EXPECT_EQ(f.d.shown[0].kind, BoxKind::Error);
    EXPECT_TRUE(f.d.shown[0].text.contains("missing.key")) << f.d.shown[0].text.toStdString();
    EXPECT_FALSE(f.dir.exists("started"));
    EXPECT_EQ(f.dir.read("VADO.KEY"), "kept\n");
  }
}

TEST(ModelRun, CopyThatCannotBeDeletedIsReportedAfterTheResult) {
  RunFolder f;
  // The batch puts a folder with contents in the place of the run's copy, so deleting the copy
  // fails. The outcome of the run is settled by then and is shown first.
  f.batch("rm VADO.KEY\nmkdir -p VADO.KEY/inside\ntouch SUC.CEX\nexit 0\n");
  f.dir.write("other.key", "x\n");
  f.d.fileNames = {q(f.dir.file("other.key"))};
  f.w.Vado1Click();
  ASSERT_EQ(f.d.shown.size(), 2u);
  EXPECT_EQ(f.d.shown[0].text, "VADO run successful");
  EXPECT_EQ(f.d.shown[1].kind, BoxKind::Error);
  EXPECT_TRUE(f.d.shown[1].text.startsWith("Cannot delete file")) << f.d.shown[1].text.toStdString();

  // A kept VADO.KEY that cannot be put back: the box says where it is kept.
  RunFolder g;
  // The same obstacle for a kept file: it cannot be moved back over a folder. The exit code is 0
  // but there is no marker, hence the failed run in the first box.
  g.batch("rm VADO.KEY\nmkdir -p VADO.KEY/inside\nexit 0\n");
  g.dir.write("VADO.KEY", "kept\n");
  g.dir.write("other.key", "x\n");
  g.d.fileNames = {q(g.dir.file("other.key"))};
  g.w.Vado1Click();
  ASSERT_EQ(g.d.shown.size(), 2u);
  EXPECT_EQ(g.d.shown[0].text, "VADO run failed");
  const QString text = g.d.shown[1].text;
  const QString head = "Cannot put \"" + q(g.dir.file("VADO.KEY")) + "\" back: it is kept as \"";
  ASSERT_TRUE(text.startsWith(head)) << text.toStdString();
  // What follows the head is the path and a closing quote; chopped(1) drops the quote.
  const QString aside = text.mid(head.size()).chopped(1);
  EXPECT_TRUE(aside.startsWith(q(g.dir.file("VADO.KEY.kept.")))) << aside.toStdString();
  // The last part of the name differs from run to run, so the file is found through the message,
  // reduced to its name because read() takes names within the folder.
  EXPECT_EQ(g.dir.read(fs::path(aside.toStdString()).filename().string()), "kept\n");
}

// The program folder of a real run: the batch file of the program, the
// model beside it, and the inputs of a two-year run in data/.
void realRunFolder(const TempDir& dir) {
  // VADO_SOURCE_DIR and VADO_BINARY are macros that the build must define.
  const std::string run = std::string(VADO_SOURCE_DIR) + "/tests/runcontrol/data/run/";
  fs::copy_file(std::string(VADO_SOURCE_DIR) + "/gui/VADO.Bat", dir.path() / "VADO.Bat");
  fs::create_symlink(VADO_BINARY, dir.path() / "vado");
  // create_directories accepts a folder that is already there; the full disk test mounts its disk
  // on data/ before calling this.
  fs::create_directories(dir.path() / "data");
  for (const char* name : {"FIELD.VAD", "CROPS.CAL", "MAIZE.CRP", "LOAM.SOL", "BOTTOM.BBC", "weather.001",
                           "weather.002"})
    fs::copy_file(run + name, dir.path() / "data" / name);
  fs::create_directories(dir.path() / "keys");
  // Kept in a folder of its own under another name, so that the run has to make its copy VADO.KEY
  // and remove it afterwards.
  fs::copy_file(run + "VADO.KEY", dir.path() / "keys" / "field.key");
}

TEST(ModelRun, RealModelRunsThroughTheProgramsBatchFile) {
  RunFolder f;
  realRunFolder(f.dir);
  f.d.fileNames = {q(f.dir.file("keys/field.key"))};
  f.w.Vado1Click();
  EXPECT_EQ(f.d.texts(), QStringList({"VADO run successful"}));
  EXPECT_TRUE(f.dir.exists("SUC.CEX"));
  EXPECT_TRUE(f.dir.exists("VADO207d.LOG"));
  EXPECT_TRUE(f.dir.exists("data/RESULT1.WBA"));
  EXPECT_TRUE(f.dir.exists("data/RESULT2.WBA"));
  EXPECT_FALSE(f.dir.exists("VADO.KEY"));

  // A model that stops with its message leaves no marker: failed.
  fs::remove(f.dir.path() / "data" / "CROPS.CAL");
  // The boxes add up over the runs; without this the text of the first run would still be in the
  // list.
  f.d.shown.clear();
  f.d.fileNames = {q(f.dir.file("keys/field.key"))};
  f.w.Vado1Click();
  EXPECT_EQ(f.d.texts(), QStringList({"VADO run failed"}));
  EXPECT_FALSE(f.dir.exists("SUC.CEX"));
  EXPECT_FALSE(f.dir.exists("VADO.KEY"));
}

// A model whose output cannot be written (a device that takes nothing, a
// full disk) stops without the marker: the run has failed.
TEST(ModelRun, AModelWhoseWritesFailIsAFailedRun) {
  for (bool fullDisk : {false, true}) {
    SCOPED_TRACE(fullDisk ? "data on a full disk" : "an output on /dev/full");
    RunFolder f;
    std::unique_ptr<SmallFileSystem> disk;
    if (fullDisk) {
      // Mounted before the inputs are copied, since a mount made later would hide them. Declared
      // after the run folder, the disk is also released before that folder is removed.
      disk = std::make_unique<SmallFileSystem>(f.dir.path() / "data", "1m");
      if (!disk->mounted()) GTEST_SKIP() << disk->why();
    }
    realRunFolder(f.dir);
    if (fullDisk) {
      // Filled last: the inputs must fit first, so that reading works and it is the writing that
      // fails.
      disk->fill();
    } else {
      // The link bears the name of a result file. /dev/full can be opened, but every write to it
      // reports a full device.
      fs::create_symlink("/dev/full", f.dir.path() / "data" / "RESULT1.WBA");
    }
    f.d.fileNames = {q(f.dir.file("keys/field.key"))};
    f.w.Vado1Click();
    EXPECT_EQ(f.d.texts(), QStringList({"VADO run failed"}));
    EXPECT_FALSE(f.dir.exists("SUC.CEX"));
    // The log lies in the program folder, outside data/, so it can be written even when that disk
    // is full. The text stops before the extension, which leaves open which of the RESULT1 files
    // failed.
    EXPECT_NE(f.dir.read("VADO207d.LOG").find(" VADO can not write the output file data/RESULT1."),
              std::string::npos);
  }
}

TEST(ModelRun, BatchWithoutTheModelBesideItFails) {
  RunFolder f;
  fs::copy_file(std::string(VADO_SOURCE_DIR) + "/gui/VADO.Bat", f.dir.path() / "VADO.Bat");
  f.dir.write("VADO.KEY", "");
  f.d.fileNames = {q(f.dir.file("VADO.KEY"))};
  f.w.Vado1Click();
  EXPECT_EQ(f.d.texts(), QStringList({"VADO run failed"}));
}

// ---------------------------------------------------------------- user programs

TEST(UserPrograms, ListBuildsTheRunMenu) {
  ScriptedDialogs d;
  TempDir dir;
  // Comment lines start with * or !, also after blanks, and empty lines are skipped. A program is
  // two quoted fields, caption and command, with or without blanks between them; blanks inside the
  // quotes are trimmed at both ends.
  dir.write("VadoGui.plg",
            "* my programs\n"
            "'     Notes''                                C:\\tools\\notes.exe'\n"
            "\n"
            "   ! a comment\n"
            "'Spread sheet''/usr/bin/sheet'\n"
            "'   Third''     /opt/third   '\n"
            "\n* end\n");
  TfrmMain w({}, q(dir.folder()));
  EXPECT_EQ(userItems(w), QStringList({"Notes", "Spread sheet", "Third"}));
  // The model command, the separator and three programs.
  EXPECT_EQ(w.Run1->actions().size(), 5);
  // In the order of the menu items: a command belongs to its item by position, so the two lists
  // must change together.
  EXPECT_EQ(w.PlgCommand, QStringList({"C:\\tools\\notes.exe", "/usr/bin/sheet", "/opt/third"}));

  // Rebuilt whole from a changed list.
  dir.write("VadoGui.plg", "'One''/bin/one'\n");
  w.LoadPlugins();
  EXPECT_EQ(userItems(w), QStringList({"One"}));

  // A list that has gone leaves the menu as it is.
  fs::remove(dir.path() / "VadoGui.plg");
  w.LoadPlugins();
  EXPECT_EQ(userItems(w), QStringList({"One"}));
  EXPECT_TRUE(d.shown.empty());
}

TEST(UserPrograms, AtMostTenProgramsAreTaken) {
  ScriptedDialogs d;
  TempDir dir;
  std::string list;
  // Twelve programs, P1 to P12: the first ten are kept in the order of the list.
  for (int i = 1; i <= 12; ++i) list += "'P" + std::to_string(i) + "''/bin/p" + std::to_string(i) + "'\n";
  dir.write("VadoGui.plg", list);
  TfrmMain w({}, q(dir.folder()));
  EXPECT_EQ(userItems(w).size(), 10);
  EXPECT_EQ(userItems(w).last(), "P10");
}

TEST(UserPrograms, BadLineLeavesMenuAndCommandsAsTheyWere) {
  ScriptedDialogs d;
  TempDir dir;
  dir.write("VadoGui.plg", "'Old''/bin/old'\n");
  TfrmMain w({}, q(dir.folder()));
  // The first line is good and the second has one field. An empty menu in the new window shows
  // that the list is taken whole or not at all.
  dir.write("VadoGui.plg", "'New''/bin/new'\n'only one field'\n");
  // At start-up the error box shows it and the window opens all the same.
  TfrmMain started({}, q(dir.folder()));
  EXPECT_EQ(d.texts(), QStringList({"ExtDat\\Plugin not enough items"}));
  EXPECT_EQ(d.shown[0].kind, BoxKind::Error);
  EXPECT_EQ(userItems(started), QStringList());
  // Rebuilding later throws and changes nothing, not even the commands
  // behind the items.
  EXPECT_THROW(w.LoadPlugins(), CustomError);
  EXPECT_EQ(userItems(w), QStringList({"Old"}));
  EXPECT_EQ(w.PlgCommand, QStringList({"/bin/old"}));
}

TEST(UserPrograms, ClickStartsTheProgramWithoutArgumentsInTheCurrentFolder) {
  ScriptedDialogs d;
  TempDir dir;
  TempDir current;
  // The current folder differs from the program folder, so the output can tell which of the two
  // the tool was started in. Its output path is absolute and therefore found in either case.
  InFolder in(current.path());
  const std::string out = dir.file("ran.txt");
  writeScript(dir, "tool.sh", "echo \"$# $(pwd)\" > '" + out + "'\n");
  // Three entries: one that runs, one whose file does not exist and one whose command is 50
  // blanks, which is empty once trimmed. The last two end in the same message.
  dir.write("VadoGui.plg", "'Tool''" + dir.file("tool.sh") + "'\n'Gone''" + dir.file("gone.sh") +
                               "'\n'   No command''" + std::string(50, ' ') + "'\n");
  TfrmMain w({}, q(dir.folder()));
  const QList<QAction*> items = w.Run1->actions();
  ASSERT_EQ(items.size(), 5);
  items[2]->trigger();
  // The file is waited for because the program runs as a process of its own beside the window.
  ASSERT_TRUE(appears(dir, "ran.txt"));
  EXPECT_EQ(dir.read("ran.txt"), "0 " + fs::canonical(current.path()).string() + "\n");
  EXPECT_TRUE(d.shown.empty());
  items[3]->trigger();
  items[4]->trigger();
  EXPECT_EQ(d.texts(), QStringList({"Program not found", "Program not found"}));
  EXPECT_EQ(d.shown[0].kind, BoxKind::Error);
}

}  // namespace
}  // namespace vadogui
