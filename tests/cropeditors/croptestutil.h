#pragma once
// Helpers of the crop editors' tests: fixtures, controls by name, and a run
// of the model on the shipped example with an editor-written crop file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QLineEdit>
#include <QString>
#include <QTableWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/tempdir.h"
#include "shell/stringgrid.h"

namespace croptest {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string source(const std::string& relative) { return readFile(fs::path(VADO_SOURCE_DIR) / relative); }

inline QString q(const TempDir& dir, const std::string& name) { return QString::fromStdString(dir.file(name)); }

template <class Form>
QLineEdit* edit(Form& form, const QString& key) {
  auto* e = form.template findChild<QLineEdit*>(key + QStringLiteral("Edit"));
  EXPECT_NE(e, nullptr) << key.toStdString();
  return e;
}

template <class Form>
QTableWidget* grid(Form& form, const QString& name) {
  auto* g = form.template findChild<QTableWidget*>(name);
  EXPECT_NE(g, nullptr) << name.toStdString();
  return g;
}

// Cells [col, row] of a grid (row 0 = headings).
inline QString cell(QTableWidget* g, int col, int row) { return vadogui::Cells(g, col, row); }

// The example of De Bilt for 2001 (and 2002), with the crop file `crop`
// (name CROP.CRP) of calendar type `type` as the only crop of each year.
// Returns the model's exit code (99 on a normal end); failures print the
// console and the log.
inline int runModel(const std::string& crop, int type, int years = 1) {
  TempDir dir;
  const fs::path examples = fs::path(VADO_SOURCE_DIR) / "examples";
  for (const char* f : {"DEBILT.VAD", "DEBILT.BBC", "TOPSOIL.SOL", "SUBSOIL.SOL", "VADO.KEY"})
    fs::copy_file(examples / "debilt" / f, dir.path() / f);
  for (const char* year : {"ST260.001", "ST260.002"}) fs::copy_file(examples / "weather" / year, dir.path() / year);
  dir.write("CROP.CRP", crop);
  dir.write("POTATO.CAL", "* CRPFIL Type CAPFIL  EMERGENCE  END_crop   START_sch\n  'CROP' " + std::to_string(type) +
                              " ''       1  4      30  9       1  4\n* End of table\n");
  std::string key = dir.read("VADO.KEY");
  const std::string end = "ESRUN   = 31 12 2005";
  key.replace(key.find(end), end.size(), "ESRUN   = 31 12 200" + std::to_string(years));
  dir.write("VADO.KEY", key);
  const std::string command = "cd '" + dir.path().string() + "' && '" + VADO_BINARY + "' > console.txt 2>&1";
  const int status = std::system(command.c_str());
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code != 99) ADD_FAILURE() << dir.read("console.txt") << dir.read("VADO207d.LOG");
  return code;
}

}  // namespace croptest
