#pragma once
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <deque>
#include <ostream>
#include <vector>

#include "shell/dialogs.h"

// Failed expectations on texts show the texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace vadogui::test {

// Answers the program's message boxes and file dialogs from queues and
// records what they showed. Install it for the lifetime of a test:
//   ScriptedDialogs d;  // installed by its constructor, removed by its destructor
struct ScriptedDialogs final : Dialogs {
  struct Shown {
    BoxKind kind;
    QString text;
    BoxButtons buttons;
  };
  std::vector<Shown> shown;          // every message box, in order
  std::deque<Answer> answers;        // answers of boxes with Yes/No buttons (default Yes)
  std::deque<QString> fileNames;     // answers of file dialogs (default: cancelled)
  QStringList filters;               // the filter of every file dialog
  QStringList initialNames;          // the initial name of every file dialog
  QStringList titles;                // the title of every file dialog
  std::deque<QString> printFiles;    // answers of print dialogs: a PDF file to print to (default: cancelled)
  int printDialogs = 0;              // print dialogs shown

  ScriptedDialogs() { setDialogs(this); }
  ~ScriptedDialogs() override { setDialogs(nullptr); }

  Answer message(QWidget*, BoxKind kind, const QString& text, BoxButtons buttons) override {
    shown.push_back({kind, text, buttons});
    if (buttons == BoxButtons::Ok) return Answer::Ok;
    if (answers.empty()) return Answer::Yes;
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  QString openFileName(QWidget*, const QString& filter, const QString& initialName,
                       const QString& title) override {
    return nextFile(filter, initialName, title);
  }
  QString saveFileName(QWidget*, const QString& filter, const QString& initialName, const QString&,
                       const QString& title) override {
    return nextFile(filter, initialName, title);
  }
  bool printDialog(QWidget*, QPrinter& printer) override {
    ++printDialogs;
    if (printFiles.empty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printFiles.front());
    printFiles.pop_front();
    return true;
  }
  // The texts of the boxes shown, in order.
  QStringList texts() const {
    QStringList out;
    for (const auto& s : shown) out << s.text;
    return out;
  }

 private:
  QString nextFile(const QString& filter, const QString& initialName, const QString& title) {
    filters << filter;
    initialNames << initialName;
    titles << title;
    if (fileNames.empty()) return QString();
    QString f = fileNames.front();
    fileNames.pop_front();
    return f;
  }
};

}  // namespace vadogui::test
