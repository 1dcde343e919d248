/*
 * Reads labelled values and lists from text files line by line and converts them strictly. The
 * reading functions share two cores, readSingle and readArray, which take the next data line,
 * check its label with SKPLBL and pick out the items. Each runs its core in wrapped(), which puts
 * routine and label before the error message, or in asking(), which lets the user go on. Reading
 * starts at the file's current position, so calls must follow the order of the file unless JMPLBL
 * moves it. Helpers for grids, file copies and day numbers stand at the end.
 */
#include "shell/vadutil.h"

#include <QFileInfo>
#include <QLocale>
#include <QTableWidget>
#include <cmath>
#include <functional>
#include <limits>

#include "shell/dialogs.h"
#include "shell/editorform.h"
#include "shell/stringgrid.h"

namespace vadogui {

QString ErrMsg;

namespace {

// The innermost living ReadGaps, null when none is collecting; the pointer does not own it.
ReadGaps* collecting = nullptr;

// The error text in split() repeats this number, so change both together.
constexpr int MaxSplitItems = 50;

// Day of the year on which each month begins, with leap years in the second row: 1 March is day 60
// or 61.
constexpr int MonthStart[2][12] = {
    {1, 32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
    {1, 32, 61, 92, 122, 153, 183, 214, 245, 275, 306, 336},
};

// 2000 and 2024 are leap years, 1900 is not.
bool isLeap(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

QString messageOf(const std::exception& e) { return QString::fromStdString(e.what()); }

// Runs work; any exception becomes CustomError routine + "\" + label + its
// message, so that messages nest from the outside in.
template <class Work>
void wrapped(const char* routine, const QString& label, Work work) {
  try {
    work();
  } catch (const std::exception& e) {
    // With label N, a wrong label in RSINTR reads "RSINTR\NSKPLBL\N error label verification": the
    // inner text follows the outer label without a separator.
    throw CustomError(QLatin1String(routine) + QLatin1Char('\\') + label + messageOf(e));
  }
}

// The interactive form: a failure asks whether to go on; No raises as the
// plain form would, any other answer returns normally.
template <class Work>
void asking(const char* routine, const QString& label, Work work) {
  try {
    work();
  } catch (const std::exception& e) {
    const QString head = QLatin1String(routine) + QLatin1Char('\\') + label;
    const Answer a = dialogs().message(nullptr, BoxKind::Confirmation, head + QStringLiteral(" reading error, Continue?"),
                                       BoxButtons::YesNo);
    // The question names only routine and label; the cause shows up only in the exception raised
    // on No. Otherwise the part is noted for a ReadGaps, if one is collecting.
    if (a == Answer::No) throw CustomError(head + messageOf(e));
    NotRead(head);
  }
}

// Only the space counts as a blank, not the tab. The line's size comes back when nothing but
// blanks follow.
int skipBlanks(const QString& line, int pos) {
  while (pos < line.size() && line[pos] == QLatin1Char(' ')) ++pos;
  return pos;
}

// The label begins the line after its leading blanks (case ignored).
bool startsWithLabel(const QString& line, const QString& label) {
  const int start = skipBlanks(line, 0);
  return QStringView(line).mid(start, label.size()).compare(label, Qt::CaseInsensitive) == 0 &&
         line.size() - start >= label.size();
}

bool isDataLine(const QString& line) {
  bool blank, comment, note;
  AnaLin(line, blank, comment, note);
  return !blank && !comment;
}

// The next data line; "End of file" when there is none.
QString nextDataLine(TextFile& f) {
  for (;;) {
    if (f.eof()) throw CustomError(QStringLiteral("End of file"));
    const QString line = f.readLine();
    if (isDataLine(line)) return line;
  }
}

// The part of a line before its first "!".
QString segmentOf(const QString& line, int from) {
  const int bang = line.indexOf(QLatin1Char('!'), from);
  // A length of -1 makes mid() take the rest of the line.
  return line.mid(from, bang < 0 ? -1 : bang - from);
}

// Splits a segment into items: kindOf(k) is the kind (1 words, 2 quoted) of
// item k. At most limit items are taken; tooMany tells whether more follow.
QStringList splitItems(const QString& seg, const std::function<int(int)>& kindOf, int limit, bool& tooMany) {
  QStringList items;
  tooMany = false;
  int pos = 0;
  for (;;) {
    // The kind is asked anew for each item, so a line can mix both. For "'ab' 12" with kinds 2 and
    // 1, the first item runs from 1 to 3 and pos becomes 4; the second skips the blank at 4 and
    // takes "12".
    const int kind = kindOf(static_cast<int>(items.size()));
    int start;
    if (kind == 2) {
      start = seg.indexOf(QLatin1Char('\''), pos);
      if (start < 0) break;
      ++start;
    } else {
      start = skipBlanks(seg, pos);
      if (start >= seg.size()) break;
    }
    // Tested only once the start of a further item is found, so exactly limit items with nothing
    // behind them are not too many.
    if (static_cast<int>(items.size()) == limit) {
      tooMany = true;
      break;
    }
    int end = seg.indexOf(kind == 2 ? QLatin1Char('\'') : QLatin1Char(' '), start);
    // An item without a closing quote or blank reaches to the end of the segment.
    if (end < 0) end = static_cast<int>(seg.size());
    items << seg.mid(start, end - start);
    pos = end + 1;
  }
  return items;
}

int wordKind(int) { return 1; }
int quotedKind(int) { return 2; }

enum class Kind { Integer, Real, String };

// The single-value core: the value behind the label's "=" (converted), or
// " not found".
QString readSingle(TextFile& f, const QString& label, Kind kind) {
  const QString line = nextDataLine(f);
  const int pos = SKPLBL(line, label);
  const int bang = line.indexOf(QLatin1Char('!'), pos);
  const int stop = bang < 0 ? static_cast<int>(line.size()) : bang;
  if (kind == Kind::String) {
    const int open = line.indexOf(QLatin1Char('\''), pos);
    // The opening quote must stand before the first "!", but the closing one is sought in the
    // whole line, so 'a!b' is read in full. An empty string between the quotes counts as not
    // found.
    if (open < 0 || open >= stop) throw CustomError(QStringLiteral(" not found"));
    const int close = line.indexOf(QLatin1Char('\''), open + 1);
    if (close < 0 || close == open + 1) throw CustomError(QStringLiteral(" not found"));
    return line.mid(open + 1, close - open - 1);
  }
  const int start = skipBlanks(line, pos);
  // The value ends at a blank or at the "!", so "12!note" gives 12.
  if (start >= stop) throw CustomError(QStringLiteral(" not found"));
  int end = start;
  while (end < stop && line[end] != QLatin1Char(' ')) ++end;
  return line.mid(start, end - start);
}

// The array core: items from the label's line and its continuation lines,
// stored one after the other by store(index, text) while index < capacity.
// count is the number of items of the lines completed so far.
void readArray(TextFile& f, const QString& label, Kind kind, int capacity,
               const std::function<void(int, const QString&)>& store, int& count) {
  count = 0;
  QString line = nextDataLine(f);
  int from = SKPLBL(line, label);
  for (;;) {
    bool unused;
    // Nothing behind the "=" is no error yet: the items may begin on the next line.
    const QStringList items = splitItems(segmentOf(line, from), kind == Kind::String ? quotedKind : wordKind,
                                         std::numeric_limits<int>::max(), unused);
    int n = count;
    for (const QString& item : items) {
      // Items beyond the capacity are counted but not stored, so count can exceed the size of the
      // caller's span. If store throws in the middle of a line, the items before it are already
      // stored but not counted.
      if (n < capacity) store(n, item);
      ++n;
    }
    count = n;
    // A full array stops here without looking for its closing comment line; the lines that follow
    // stay unread.
    if (count >= capacity) break;
    // The array goes on until a comment line (consumed) or the end of the file.
    bool more = false;
    while (!f.eof()) {
      line = f.readLine();
      bool blank, comment, note;
      AnaLin(line, blank, comment, note);
      if (blank) continue;
      more = !comment;
      break;
    }
    if (!more) break;
    from = 0;
  }
  if (count == 0) throw CustomError(QStringLiteral("zero items"));
}

void storeInt(std::span<int> values, int i, const QString& text) { values[i] = StrToInt(text); }

void readIntArray(TextFile& f, const QString& label, std::span<int> values) {
  int count = 0;
  readArray(f, label, Kind::Integer, static_cast<int>(values.size()),
            [&](int i, const QString& t) { storeInt(values, i, t); }, count);
  if (count != static_cast<int>(values.size())) throw CustomError(QStringLiteral(" not enough items"));
}

void split(const QString& line, int n, int& count, QStringList& items, const std::function<int(int)>& kindOf) {
  bool tooMany = false;
  // items and count are set before the checks throw, so the caller has them even after a failure.
  // An n of 0 accepts any number of items.
  items = splitItems(segmentOf(line, 0), kindOf, MaxSplitItems, tooMany);
  count = static_cast<int>(items.size());
  if (tooMany) throw CustomError(QStringLiteral(" too many items (more than 50)"));
  if (n > 0 && count != n) throw CustomError(QStringLiteral(" not enough items"));
}

std::function<int(int)> kindsOf(const std::vector<int>& kinds) {
  // Items beyond the list are words.
  return [&kinds](int k) { return k < static_cast<int>(kinds.size()) ? kinds[k] : 1; };
}

std::function<int(int)> kindOf(int kind) { return kind == 2 ? quotedKind : wordKind; }

QLocale numberLocale() {
  QLocale c = QLocale::c();
  // The C locale wants a decimal point, and "1,000" is refused instead of being read as 1000.
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  return c;
}

}  // namespace

TextFile::TextFile(const QString& path) : name_(path) {
  if (QFileInfo(path).isDir() || !file_.load(path.toStdString()))
    throw FileError(("Cannot open file \"" + path + "\"").toStdString());
}

QString TextFile::readLine() {
  const std::string* line = file_.next();
  if (line == nullptr) throw FileError("Read beyond end of file");
  // One character for each byte, so toLatin1() gives the bytes back unchanged; CopyKeyFile depends
  // on that.
  return QString::fromLatin1(line->data(), static_cast<qsizetype>(line->size()));
}

int StrToInt(const QString& text) {
  bool ok = false;
  const int v = numberLocale().toInt(text.trimmed(), &ok);
  if (!ok) throw ConvertError(("'" + text + "' is not a valid integer value").toStdString());
  return v;
}

double StrToFloat(const QString& text) {
  bool ok = false;
  const double v = numberLocale().toDouble(text.trimmed(), &ok);
  // The conversion also accepts words such as "inf" and "nan", which are refused here.
  if (!ok || !std::isfinite(v)) throw ConvertError(("'" + text + "' is not a valid floating point value").toStdString());
  return v;
}

void RSINTR(TextFile& f, const QString& label, int& value) {
  wrapped("RSINTR", label, [&] { value = StrToInt(readSingle(f, label, Kind::Integer)); });
}
void RSINTRI(TextFile& f, const QString& label, int& value) {
  // The assignment comes last, so when the user goes on after a failure, value keeps what it held
  // before.
  asking("RSINTRI", label, [&] { value = StrToInt(readSingle(f, label, Kind::Integer)); });
}
void RSREAR(TextFile& f, const QString& label, double& value) {
  wrapped("RSREAR", label, [&] { value = StrToFloat(readSingle(f, label, Kind::Real)); });
}
void RSREARI(TextFile& f, const QString& label, double& value) {
  asking("RSREARI", label, [&] { value = StrToFloat(readSingle(f, label, Kind::Real)); });
}
void RSCHAR(TextFile& f, const QString& label, QString& value) {
  wrapped("RSCHAR", label, [&] { value = readSingle(f, label, Kind::String); });
}
void RSCHARI(TextFile& f, const QString& label, QString& value) {
  asking("RSCHARI", label, [&] { value = readSingle(f, label, Kind::String); });
}

void RFINTR(TextFile& f, const QString& label, std::span<int> values) {
  wrapped("RFINTR", label, [&] { readIntArray(f, label, values); });
}
void RFINTRI(TextFile& f, const QString& label, std::span<int> values) {
  asking("RFINTRI", label, [&] { readIntArray(f, label, values); });
}

void RAREARI(TextFile& f, const QString& label, std::span<double> values, int& count) {
  int done = 0;
  asking("RAREARI", label, [&] {
    readArray(f, label, Kind::Real, static_cast<int>(values.size()),
              [&](int i, const QString& t) { values[i] = StrToFloat(t); }, done);
  });
  // Reached when the reading succeeds or the user goes on; count then covers the completed lines.
  // After No the exception passes by and count keeps its old value.
  count = done;
}

void RACHAR(TextFile& f, const QString& label, std::span<QString> values, int& count) {
  wrapped("RACHAR", label, [&] {
    readArray(f, label, Kind::String, static_cast<int>(values.size()),
              [&](int i, const QString& t) { values[i] = t; }, count);
  });
}
void RACHARI(TextFile& f, const QString& label, std::span<QString> values, int& count) {
  int done = 0;
  asking("RACHARI", label, [&] {
    readArray(f, label, Kind::String, static_cast<int>(values.size()),
              [&](int i, const QString& t) { values[i] = t; }, done);
  });
  count = done;
}

// Looks ahead for an optional entry. On true the file stands before the label's line again, ready
// for a reader. A line with another label is also put back, but one with the right label and no
// value is used up, so the next read starts behind it.
bool KeyGiven(TextFile& f, const QString& label) {
  while (!f.eof()) {
    const QString line = f.readLine();
    if (!isDataLine(line)) continue;
    if (!startsWithLabel(line, label)) {
      f.backspace();
      return false;
    }
    const int eq = line.indexOf(QLatin1Char('='), skipBlanks(line, 0) + label.size());
    if (eq < 0 || segmentOf(line, eq + 1).trimmed().isEmpty()) return false;
    f.backspace();
    return true;
  }
  return false;
}

void JMPLBL(TextFile& f, const QString& label) {
  wrapped("JMPLBL", label, [&] {
    f.rewind();
    int lines = 0;
    for (;;) {
      if (f.eof()) throw CustomError(QStringLiteral("End of file"));
      const QString line = f.readLine();
      ++lines;
      if (isDataLine(line) && startsWithLabel(line, label)) break;
    }
    f.rewind();
    for (int i = 1; i < lines; ++i) f.readLine();
  });
}

void SkipLine(TextFile& f) {
  // Takes any line, blank and comment lines too; at the end of the file the error comes from
  // readLine().
  wrapped("SkipLine", QString(), [&] { f.readLine(); });
}

void AnaLin(const QString& line, bool& blank, bool& comment, bool& note) {
  const int start = skipBlanks(line, 0);
  blank = start >= line.size();
  comment = !blank && (line[start] == QLatin1Char('*') || line[start] == QLatin1Char('!'));
  // The letter must directly follow the mark: "*C" is a note, "* C" only a comment. A note is thus
  // also a comment, and a blank line is neither.
  note = comment && start + 1 < line.size() && line[start + 1].toLower() == QLatin1Char('c');
}

int SKPLBL(const QString& line, const QString& label) {
  int pos = 0;
  wrapped("SKPLBL", label, [&] {
    if (!startsWithLabel(line, label)) throw CustomError(QStringLiteral(" error label verification"));
    // The search starts behind the label, so blanks before the "=" do no harm: "N = 5" gives 3.
    // The result can equal the line's size when nothing follows.
    const int eq = line.indexOf(QLatin1Char('='), skipBlanks(line, 0) + label.size());
    if (eq < 0) throw CustomError(QStringLiteral(" error no \"=\" behind the label"));
    pos = eq + 1;
  });
  return pos;
}

void ExtDat(const QString& name, int n, const QString& line, int& count, QStringList& items, int kind) {
  wrapped("ExtDat", name, [&] { split(line, n, count, items, kindOf(kind)); });
}
void ExtDatI(const QString& name, int n, const QString& line, int& count, QStringList& items, int kind) {
  asking("ExtDatI", name, [&] { split(line, n, count, items, kindOf(kind)); });
}
void ExtMix(const QString& name, int n, const QString& line, int& count, QStringList& items,
            const std::vector<int>& kinds) {
  wrapped("ExtMix", name, [&] { split(line, n, count, items, kindsOf(kinds)); });
}
void ExtMixI(const QString& name, int n, const QString& line, int& count, QStringList& items,
             const std::vector<int>& kinds) {
  asking("ExtMixI", name, [&] { split(line, n, count, items, kindsOf(kinds)); });
}

// Collectors nest: a new one takes over and its destructor hands back to the outer one, so they
// must end in the reverse order of their creation.
ReadGaps::ReadGaps() : outer_(collecting) { collecting = this; }

ReadGaps::~ReadGaps() { collecting = outer_; }

void NotRead(const QString& part) {
  if (collecting != nullptr) collecting->parts_ << part;
}

void CopyKeyFile(const QString& source, const QString& destination) {
  // The whole source is read before the destination is touched, so a
  // missing source leaves the destination as it was and a copy onto itself
  // keeps the file.
  TextFile in(source);
  QByteArray data;
  wrapped("CopyKeyFile", QString(), [&] {
    while (!in.eof()) data += in.readLine().toLatin1() + '\n';
  });
  SaveFileWhole(destination, data);
}

void CheckNumGrid(QTableWidget* grid, int firstCol, int firstRow) {
  for (int col = firstCol; col < grid->columnCount(); ++col) {
    for (int row = firstRow; row < RowCount(grid); ++row) {
      const QString text = Cells(grid, col, row);
      if (text.isEmpty()) continue;
      try {
        // Only the exception matters, the number is dropped. Empty cells pass, and the first bad
        // one ends the check.
        StrToFloat(text);
      } catch (const ConvertError&) {
        throw CustomError(QStringLiteral("Non-numerical character encountered"));
      }
    }
  }
}

int DaToNr(int year, int month, int day) {
  if (month < 1 || month > 12) throw CustomError(QStringLiteral("DaToNr\\month %1 outside 1..12").arg(month));
  // Both the day and the table count from 1, hence the - 1: 1 March gives 1 + 60 - 1 = 60, in a
  // leap year 61. The day itself is not checked, so 31 April gives 121, the same as 1 May.
  return day + MonthStart[isLeap(year) ? 1 : 0][month - 1] - 1;
}

void NrToDa(int year, int dayNumber, int& month, int& day) {
  const int* start = MonthStart[isLeap(year) ? 1 : 0];
  // Steps back from December to the last month that begins on or before the day. Day 60 is 1
  // March, in a leap year 29 February (60 - 32 + 1). A number past the end of the year stays in
  // December with a day above 31.
  month = 12;
  while (month > 1 && start[month - 1] > dayNumber) --month;
  day = dayNumber - start[month - 1] + 1;
}

}  // namespace vadogui
