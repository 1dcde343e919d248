#pragma once
// The windowed program's keyword-file toolkit: the readers of the model's
// keyword grammar that the editors, the key file summary and the viewers use,
// with nested messages and interactive variants (name ending in "I") that ask
// whether to go on past a bad value.
#include <QString>
#include <QStringList>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "runcontrol/linefile.h"

class QTableWidget;

namespace vadogui {

// The one exception class of the program: only its message matters.
class CustomError : public std::runtime_error {
 public:
  explicit CustomError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString text() const { return QString::fromStdString(what()); }
};

// The text of the last failed table or grid range check.
extern QString ErrMsg;

// The platform's errors: a file that cannot be opened or created, and a text
// that does not convert to a number ("'1,5' is not a valid floating point
// value", "'x' is not a valid integer value").
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class ConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A keyword file opened for reading: its lines, read one after the other,
// with rewind. Lines have no length limit; bytes are taken as Latin-1.
class TextFile {
 public:
  // Throws FileError "Cannot open file "<path>"" when the file (or a folder
  // of that name) cannot be read.
  explicit TextFile(const QString& path);
  bool eof() const { return file_.atEnd(); }
  // The next line; throws FileError ("Read beyond end of file") at the end.
  QString readLine();
  // Steps back over the line read last.
  void backspace() { file_.backspace(); }
  void rewind() { file_.rewind(); }
  // The number (1-based) of the line read last; 0 before any.
  int lineNumber() const { return file_.lineNumber(); }
  const QString& name() const { return name_; }

 private:
  vado::LineFile file_;
  QString name_;
};

// Number conversion with "." as decimal separator whatever the locale;
// throws ConvertError naming the text.
int StrToInt(const QString& text);
double StrToFloat(const QString& text);

// Single values.
void RSINTR(TextFile& f, const QString& label, int& value);
void RSINTRI(TextFile& f, const QString& label, int& value);
void RSREAR(TextFile& f, const QString& label, double& value);
void RSREARI(TextFile& f, const QString& label, double& value);
void RSCHAR(TextFile& f, const QString& label, QString& value);
void RSCHARI(TextFile& f, const QString& label, QString& value);

// Arrays: filled from their first element; capacity = the span's size.
// RFINTR/RFINTRI need exactly values.size() integers. An array runs over the
// following lines up to a comment line (consumed) or the end of the file.
void RFINTR(TextFile& f, const QString& label, std::span<int> values);
void RFINTRI(TextFile& f, const QString& label, std::span<int> values);
void RAREARI(TextFile& f, const QString& label, std::span<double> values, int& count);
void RACHAR(TextFile& f, const QString& label, std::span<QString> values, int& count);
void RACHARI(TextFile& f, const QString& label, std::span<QString> values, int& count);

// A key that a file may leave out or leave empty: true when the next data
// line carries the label and a value behind its "=", and f is positioned so
// that the next read returns that line. False when that line carries the
// label without a value (the line is consumed) or another key, or when no
// data line follows (nothing but blank and comment lines is consumed).
bool KeyGiven(TextFile& f, const QString& label);

// Positions f so that the next read returns the first data line that starts
// with the label.
void JMPLBL(TextFile& f, const QString& label);
// Reads and drops one line.
void SkipLine(TextFile& f);

// Line classes: blank, comment ("*" or "!" first), note ("*c", "!c").
void AnaLin(const QString& line, bool& blank, bool& comment, bool& note);
// The index just behind the first "=" after the label (which must begin
// the line after leading blanks, case ignored): "SKPLBL\<label> error label
// verification", or "... error no "=" behind the label".
int SKPLBL(const QString& line, const QString& label);

// Row splits: kind 1 blank-separated words, kind 2 quoted strings; n = the
// required count (0 = any); at most 50 items (a row with more is refused:
// " too many items (more than 50)"). ExtMix takes the kind of the 1st,
// 2nd, ... item from kinds; items beyond the list are words.
void ExtDat(const QString& name, int n, const QString& line, int& count, QStringList& items, int kind);
void ExtDatI(const QString& name, int n, const QString& line, int& count, QStringList& items, int kind);
void ExtMix(const QString& name, int n, const QString& line, int& count, QStringList& items,
            const std::vector<int>& kinds);
void ExtMixI(const QString& name, int n, const QString& line, int& count, QStringList& items,
             const std::vector<int>& kinds);

// The parts of a file that a reading left out. While a ReadGaps lives, every
// question of an interactive reader that was answered to go on adds its
// routine and label ("RSREARI\PONDMX"), and NotRead adds what a reader
// passed over itself (rows beyond a grid). The innermost one collects.
class ReadGaps {
 public:
  ReadGaps();
  ~ReadGaps();
  ReadGaps(const ReadGaps&) = delete;
  ReadGaps& operator=(const ReadGaps&) = delete;
  const QStringList& parts() const { return parts_; }

 private:
  friend void NotRead(const QString& part);
  QStringList parts_;
  ReadGaps* outer_;
};
// Adds part to the ReadGaps that collects; nothing when none does.
void NotRead(const QString& part);

// Copies a text file line by line ("\n" line ends). The source is read whole
// and then saved as the destination by SaveFileWhole, so a failed copy leaves
// the destination as it was.
void CopyKeyFile(const QString& source, const QString& destination);
// Every filled cell from (firstCol, firstRow) on must be a number; else
// CustomError "Non-numerical character encountered". Rows are grid rows
// (0 = the header row, see shell/stringgrid.h).
void CheckNumGrid(QTableWidget* grid, int firstCol, int firstRow);

// Day number within the year (1..366) and back, Gregorian leap rule.
int DaToNr(int year, int month, int day);
void NrToDa(int year, int dayNumber, int& month, int& day);

}  // namespace vadogui
