#pragma once
// The frame of the windowed program's fuzz targets: one QApplication on the
// offscreen platform for the whole run, the message boxes answered by the
// fuzz input itself (a Yes/No pattern: the interactive readers then go on
// past a bad value or stop there), and each input written to a file of the
// process's scratch folder.
//
// A box the reader shows is a normal outcome. A finding is a crash, a
// sanitizer report, a hang (libFuzzer's -timeout) or an exception that
// escapes the reader: the program would end on it with the user's work.

#include <fuzzer/FuzzedDataProvider.h>

#include <QApplication>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "scratch.h"
#include "shell/dialogs.h"

namespace guirun {

using fuzzscratch::scratch;
using fuzzscratch::writeFile;

inline QString file(const std::string& name) { return QString::fromStdString((scratch() / name).string()); }

// Answers Yes/No boxes from a bit pattern, cancels every file and print dialog.
struct FuzzDialogs final : vadogui::Dialogs {
  std::uint32_t answers = 0;
  vadogui::Answer message(QWidget*, vadogui::BoxKind, const QString&, vadogui::BoxButtons buttons) override {
    if (buttons == vadogui::BoxButtons::Ok) return vadogui::Answer::Ok;
    const bool yes = (answers & 1u) == 0;
    answers = (answers >> 1) | (answers << 31);
    return yes ? vadogui::Answer::Yes : vadogui::Answer::No;
  }
  QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
    return {};
  }
  bool printDialog(QWidget*, QPrinter&) override { return false; }
};

inline FuzzDialogs& dialogs() {
  static FuzzDialogs d;
  return d;
}

inline void prepare(int* argc, char*** argv) {
  fuzzscratch::make("vadogui-fuzz-");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(*argc, *argv);
  vadogui::setDialogs(&dialogs());
}

// Runs one reader call; an exception that escapes it is a finding.
template <class Body>
void run(Body&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vadogui fuzz finding: an exception escaped the reader: %s\n", e.what());
    std::abort();
  }
}

}  // namespace guirun

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  guirun::prepare(argc, argv);
  return 0;
}
