// The program itself: VadoGui starts on the offscreen platform with a key
// file on its command line, stays up with its window, and ends on request.
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include "common/tempdir.h"

namespace {

TEST(VadoGuiProgram, StartsAndRunsUntilEnded) {
  // VadoGui lies beside the model in the build's bin folder.
  const QString program = QFileInfo(QStringLiteral(VADO_BINARY)).path() + QStringLiteral("/VadoGui");
  ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
  ASSERT_TRUE(QFileInfo(QFileInfo(program).path() + "/VADO.Bat").isExecutable());
  TempDir dir;
  QProcess gui;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  gui.setProcessEnvironment(env);
  gui.setWorkingDirectory(QString::fromStdString(dir.folder()));
  gui.start(program, {"VADO.KEY"});
  ASSERT_TRUE(gui.waitForStarted(10000));
  // Up with its main window: still running after its start-up.
  EXPECT_FALSE(gui.waitForFinished(2000));
  EXPECT_EQ(gui.state(), QProcess::Running);
  gui.terminate();
  EXPECT_TRUE(gui.waitForFinished(10000));
  EXPECT_EQ(gui.readAllStandardError().contains("rror"), false);
}

}  // namespace
