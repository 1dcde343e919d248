// The about box with the two rich-text files beside the program, and the
// text that the rich-text views take from an RTF file.
#include "shell/about.h"

#include <QTabWidget>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "common/tempdir.h"

namespace vadogui {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

TEST(AboutBox, PagesAndTheFilesBesideTheProgram) {
  TempDir dir;
  TAboutF1 about(nullptr, q(dir.folder()));
  EXPECT_EQ(about.windowTitle(), "About Vado graphical user interface");
  EXPECT_EQ(about.size(), QSize(593, 424));
  EXPECT_EQ(about.font().family(), "Arial");
  ASSERT_EQ(about.PageControl1->count(), 2);
  EXPECT_EQ(about.PageControl1->tabText(0), "VadoGui");
  EXPECT_EQ(about.PageControl1->tabText(1), "Vado 2.07");
  ASSERT_EQ(about.PageControl2->count(), 3);
  EXPECT_EQ(about.PageControl2->tabText(0), "Welcome");
  EXPECT_EQ(about.PageControl2->tabText(1), "History of Vado");
  EXPECT_EQ(about.PageControl2->tabText(2), "This version of Vado");

  // Missing files: the pages keep their texts.
  const QString history = about.RichEditHist->toPlainText();
  about.PageControl1->setCurrentIndex(1);
  about.FormActivate();
  EXPECT_EQ(about.PageControl1->currentIndex(), 0);
  EXPECT_EQ(about.RichEditHist->toPlainText(), history);
  EXPECT_FALSE(history.isEmpty());

  dir.write("MAINHIST.RTF", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Version 1\\par Version 2}");
  dir.write("MAINVRSN.RTF", "plain notes\n");
  about.FormActivate();
  EXPECT_EQ(about.RichEditHist->toPlainText(), "Version 1\nVersion 2");
  EXPECT_EQ(about.RichEditHist->textCursor().position(), 0);
  EXPECT_EQ(about.RichEditVersion->toPlainText(), "plain notes\n");
  EXPECT_TRUE(about.RichEditHist->isReadOnly());
}

}  // namespace
}  // namespace vadogui
