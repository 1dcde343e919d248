#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>

#include "common/tempdir.h"
#include "guicommon/scripteddialogs.h"
#include "shell/editorform.h"

namespace vadogui::test {

// The boxes of a reading that a failure ended: the reader's error box with
// its prefix, then the box that names the part not read.
inline QStringList failedRead(const QString& prefix, const QString& fileName, const QString& message) {
  return {prefix + message, NotReadText(fileName, {RestNotRead(message)})};
}

// text with its first `from` replaced by `to` (a test failure when there is
// none): a file with a key or an item taken out.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Loads text, stored as name, into a new editor of type Form through its
// Load button: the file is read only in part, the last box names the part
// (among the first it lists), the form stays untitled, and Save (whose
// dialog is cancelled) leaves the file and its folder as they were.
template <class Form>
void ExpectPartlyReadFileKept(const std::string& name, const std::string& text, const QString& part) {
  SCOPED_TRACE(name + ": " + part.toStdString());
  TempDir dir;
  ScriptedDialogs d;
  dir.write(name, text);
  Form form;
  d.fileNames.push_back(QString::fromStdString(dir.file(name)));
  form.LoadBtnClick();
  ASSERT_FALSE(d.shown.empty());
  const QString box = d.shown.back().text;
  EXPECT_TRUE(box.startsWith(QStringLiteral("Not read from ") + QString::fromStdString(name) + ": ")) << box.toStdString();
  EXPECT_TRUE(box.section(QLatin1Char('\n'), 0, 0).contains(part)) << box.toStdString();
  EXPECT_TRUE(form.CurFileName.isEmpty());
  EXPECT_TRUE(form.windowTitle().endsWith(" - untitled")) << form.windowTitle().toStdString();
  form.SaveBtnClick();
  EXPECT_EQ(d.initialNames.size(), 2) << "Save did not ask for a name";
  EXPECT_EQ(dir.read(name), text);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1) << "a backup or another file was written";
}

}  // namespace vadogui::test
