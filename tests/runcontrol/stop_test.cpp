/*
 * Checks how a stop travels: STOP or READERROR deep in the calls ends the body given to
 * runProtected, which returns an exit code to its caller. The text goes to the console, and the
 * detail of a read error also to the registered log. A last case covers how CONSOLE follows text
 * from CONSOLEPUT.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/tempdir.h"
#include "runcontrol/console.h"
#include "runcontrol/stop.h"
#include "runcontrol/units.h"

using namespace vado;

namespace {
void reader() { STOP("The .SOL file was not found: VADO stopped !"); }
void module() { reader(); }
void deepInside() { module(); }
}  // namespace

TEST(StopProtocol, AStopFromDeepInsidePrintsItsTextFlushesTheLogAndExits1) {
  TempDir dir;
  InFolder here(dir.path());
  // EXPECT_EXIT runs the block in a child process, so std::exit ends only that one and the parent
  // then reads the files it left behind.
  EXPECT_EXIT(
      {
        int code = runProtected([] {
          int logf = FINDUNIT(90);
          openOutput(logf, "VADO207d.LOG", "UNKNOWN").line("log line before the stop");
          registerLog(logf);
          // Nothing in the body closes this unit, yet its row must be on disk once the process has
          // ended.
          openOutput(FINDUNIT(10), "RESULT.WBA", "UNKNOWN").line("a balance row");
          deepInside();
        });
        std::exit(code);
      },
      testing::ExitedWithCode(1), "");
  EXPECT_EQ(dir.read("VADO207d.LOG"), "log line before the stop\n");
  EXPECT_EQ(dir.read("RESULT.WBA"), "a balance row\n");
  EXPECT_FALSE(dir.exists("SUC.CEX"));
}

TEST(StopProtocol, ConsoleTextAndReadErrorDetail) {
  TempDir dir;
  InFolder here(dir.path());
  testing::internal::CaptureStdout();
  int code = runProtected([] { deepInside(); });
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, EXIT_STOPPED);
  EXPECT_EQ(out, "The .SOL file was not found: VADO stopped !\n");

  int logf = FINDUNIT(90);
  openOutput(logf, "VADO207d.LOG", "UNKNOWN");
  registerLog(logf);
  testing::internal::CaptureStdout();
  code = runProtected([] { READERROR("data/X.CAL", 4, "the crop calendar row"); });
  out = testing::internal::GetCapturedStdout();
  registerLog(-1);
  EXPECT_EQ(code, EXIT_READERROR);
  EXPECT_EQ(out, " Read error in file data/X.CAL, line 4: cannot read the crop calendar row\n");
  EXPECT_EQ(dir.read("VADO207d.LOG"), " Read error in file data/X.CAL, line 4: cannot read the crop calendar row\n");
  // The test does not close the log itself; the run does so on its way out.
  EXPECT_FALSE(isOpen(logf));
}

TEST(Console, AFullLineEndsAPendingProgressLineFirst) {
  testing::internal::CaptureStdout();
  CONSOLEPUT("\r   2001  12");
  CONSOLEPUT("\r   2001  13");
  // CONSOLEPUT leaves its line open, so CONSOLE first prints a line end.
  CONSOLE(" VADO 2.07d ready");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\r   2001  12\r   2001  13\n VADO 2.07d ready\n");
}
