/*
 * Reads "label = value" lines and arrays from keyword input files, checks the values against
 * limits and stops the run with a message on the console and in the log when something is wrong.
 * The single-value readers share RSDATA and the array readers share RADATA: both take the next
 * data line, let SKPLBL check its label and find the "=", and pass the text after it to a
 * ListReader. The file position is the shared state: the readers go forward from where the file
 * stands and expect their label on the next data line, while JMPLBL searches from the start and
 * leaves the file just before the line it finds.
 */
#include "runcontrol/keyword.h"

#include "runcontrol/console.h"
#include "runcontrol/filenames.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/freeformat.h"
#include "runcontrol/linefile.h"
#include "runcontrol/refuse.h"
#include "runcontrol/stop.h"
#include "runcontrol/units.h"

namespace vado {

namespace {

constexpr int LINEWIDTH = 80;
constexpr int ARRAYWIDTH = 120;

// Case folding of label comparisons: codes above that of 'Z' lose 32.
int fold(char c) {
  // 'a' (97) becomes 65, the code of 'A'. The cast keeps codes above 127 positive, so they are
  // shifted as well.
  int code = static_cast<unsigned char>(c);
  return code > 'Z' ? code - 32 : code;
}

void consoleAndLog(int logf, const std::string& msg) {
  CONSOLE(msg);
  writeLine(logf, msg);
}

void logAndConsole(int logf, const std::string& msg) {
  writeLine(logf, msg);
  CONSOLE(msg);
}

std::string field12(const std::string& filnam) { return fixedText(filnam, 12); }

std::string what(std::string_view label) { return "the value of " + std::string(label); }

// The next data line, whole; blank and comment lines are passed over.
const std::string& nextDataRecord(LineFile& file, std::string_view label) {
  for (;;) {
    const std::string* rec = file.next();
    // The end of the file here means that the expected label has no line left to stand on.
    if (rec == nullptr) READERROR(file.name(), file.lineNumber(), what(label) + " (end of file)");
    bool blank, comment;
    ANALIN(*rec, blank, comment);
    if (!blank && !comment) return *rec;
  }
}

// An array line is read as 120 columns. Data beyond them (before a comment
// mark) would be dropped unseen: the log says which line was cut.
void warnIfCut(int logf, const std::string& filnam, const LineFile& file, std::string_view label,
               const std::string& record, std::size_t dataStart) {
  const std::size_t width = ARRAYWIDTH;
  if (record.size() <= width) return;
  // The search begins at the data, so a "!" in front of it does not count as a comment mark.
  const std::size_t bang = record.find('!', dataStart);
  // The comment starts within the columns that are read, so no data is lost.
  if (bang < width) return;
  const std::string_view beyond = std::string_view(record).substr(width, bang == std::string::npos ? std::string::npos : bang - width);
  if (beyond.find_first_not_of(' ') == std::string_view::npos) return;
  writeLine(logf, " Warning in file: " + field12(filnam) + " ,line" + fmtI(file.lineNumber(), 6) + " of array " +
                      std::string(label) + " is cut at column 120; what stands beyond it is not read");
}

// Whether the next line that is not blank is a data line without a keyword
// (no "=" by column 80): more values of the array just read. The file keeps
// its position.
bool moreValuesFollow(LineFile& file) {
  int read = 0;
  bool more = false;
  while (const std::string* rec = file.next()) {
    // Blank lines are counted too, since each record read needs its own backspace below to restore
    // the position.
    ++read;
    bool blank, comment;
    ANALIN(*rec, blank, comment);
    if (blank) continue;
    more = !comment && columns(*rec, LINEWIDTH).find('=') == std::string::npos;
    break;
  }
  for (; read > 0; --read) file.backspace();
  return more;
}

// The two cores treat Integer and Real alike; only Text changes how items are delimited. The
// conversion itself is left to the caller's ListReader call.
enum class Kind { Integer, Real, Text };

// The core of the single-value readers: the value text, or false when the
// line holds none.
bool RSDATA(int inunit, const std::string& filnam, int logf, std::string_view label, Kind kind,
            std::string& token, int& line) {
  LineFile& file = inputOn(inunit);
  // A copy of the first 80 columns; whatever stands beyond them is not read for a single value.
  std::string rec = columns(nextDataRecord(file, label), LINEWIDTH);
  line = file.lineNumber();
  // SKPLBL gives the index of the "=", so the value is looked for from the next character on.
  std::size_t pos = static_cast<std::size_t>(SKPLBL(logf, filnam, rec, label)) + 1;
  while (pos < rec.size() && rec[pos] == ' ') ++pos;
  if (pos >= rec.size() || rec[pos] == '!') return false;
  std::size_t end;
  // A quoted text may hold blanks and "!", so it runs to the closing quote. The token keeps its
  // quotes, which the ListReader removes later.
  if (kind == Kind::Text && rec[pos] == '\'') {
    end = rec.find('\'', pos + 1);
    if (end == std::string::npos) READERROR(file.name(), line, what(label) + " (no closing quote)");
    ++end;
  } else {
    end = pos + 1;
    while (end < rec.size() && rec[end] != ' ' && rec[end] != '!') ++end;
  }
  token = rec.substr(pos, end - pos);
  return true;
}

[[noreturn]] void tooMany(int logf, const std::string& filnam, std::string_view label, int nmax) {
  refuseInput(logf, filnam, "the array " + std::string(label) + " holds more than " + std::to_string(nmax) + " values");
}

// The core of the array readers: fills values[nfound..] through `store`,
// which converts the n items of one data part. Returns false when no value
// stood before the ending comment line. A read up to the comment line
// (nreq beyond the capacity) refuses an array that holds more values than
// the capacity; a fixed-count read takes what it needs, and the rest of the
// line that filled the capacity is ignored with a warning.
template <class Store>
bool RADATA(Kind kind, int inunit, const std::string& filnam, int logf, std::string_view label,
            int nmax, int nreq, int& nfound, Store store) {
  LineFile& file = inputOn(inunit);
  // The caller chooses the mode through nreq: with nmax 50, an nreq of 10000 reads up to the
  // comment line, while an nreq of 20 stops at the end of the line that brings the count to 20 or
  // more.
  const bool uptoComment = nreq > nmax;
  nfound = 0;
  const std::string* raw = &nextDataRecord(file, label);
  std::string rec = columns(*raw, ARRAYWIDTH);
  // The "=" must stand within 80 columns, though the values may run on to column 120.
  std::size_t start = static_cast<std::size_t>(SKPLBL(logf, filnam, std::string_view(rec).substr(0, LINEWIDTH), label)) + 1;
  for (;;) {
    warnIfCut(logf, filnam, file, label, *raw, start);
    std::size_t bang = rec.find('!', start);
    std::string_view data = std::string_view(rec).substr(start, bang == std::string::npos ? std::string::npos : bang - start);
    int count = 0;
    if (kind == Kind::Text) {
      bool open = false;
      for (char c : data) {
        // Counts the opening quotes, so 'A' 'B' gives 2.
        if (c == '\'') {
          if (!open) ++count;
          open = !open;
        }
      }
    } else {
      bool inRun = false;
      for (char c : data) {
        // Counts the starts of runs of non-blanks: "1.0 2.5  3" gives 3.
        if (c != ' ' && !inRun) ++count;
        inRun = c != ' ';
      }
    }
    // Nothing needs to follow the "=" on the label's own line; the values may begin on a later
    // one.
    if (count > 0) {
      int room = nmax - nfound;
      // With nmax and nreq 4 and two lines of three values, the second line has room for 1: that
      // value is taken and the other two are dropped with the warning.
      int take = count < room ? count : room;
      if (take < count) {
        if (uptoComment) tooMany(logf, filnam, label, nmax);
        writeLine(logf, " Warning in file: " + field12(filnam) + " ,more values than room in array: " +
                            std::string(label) + "; the rest of the line is ignored");
      }
      // The reader covers this line's data only and cannot run on into the next record, so the
      // count above decides how many items are asked for.
      ListReader reader(data, file.name(), file.lineNumber(), what(label));
      store(reader, nfound, take);
      nfound += take;
      // The array is exactly full, so the line is fine in itself, but further values below it
      // would go unread; the look ahead finds them.
      if (nfound == nmax && uptoComment && moreValuesFollow(file)) tooMany(logf, filnam, label, nmax);
      // The count is tested only after a whole line, so nfound can pass nreq: with nreq 3, nmax 5
      // and four values on the line, all four are stored.
      if (nfound == nmax || nfound >= nreq) return true;
    }
    // The next line: blank lines are passed over, a comment line ends the array.
    for (;;) {
      const std::string* next = file.next();
      // An array that still waits for values or for its comment line cannot end with the file,
      // even when some values were found.
      if (next == nullptr) READERROR(file.name(), file.lineNumber(), what(label) + " (end of file)");
      bool blank, comment;
      ANALIN(*next, blank, comment);
      if (blank) continue;
      // A fixed-count read can end here with fewer values than nreq; its caller checks for that.
      if (comment) return nfound > 0;
      raw = next;
      rec = columns(*raw, ARRAYWIDTH);
      // A continuation line has no label, so its data begin in the first column. A keyword line
      // met here would be taken as values, so an array read up to its comment line needs that line
      // before the next keyword.
      start = 0;
      break;
    }
  }
}

[[noreturn]] void noItems(int logf, const std::string& filnam, std::string_view label, const char* stop) {
  consoleAndLog(logf, " Fatal error in file: " + filnam + " ,no items found for: " + std::string(label));
  STOP(stop);
}

[[noreturn]] void notEnough(int logf, std::string_view label) {
  logAndConsole(logf, " Not enough elements found in array: " + std::string(label));
  STOP("Check log file");
}

// The range message: `sep` is ", the variable " or " ,the variable ".
[[noreturn]] void outOfRange(int logf, const std::string& filnam, const char* sep,
                             std::string_view label, const std::string& value, bool below,
                             const std::string& bound) {
  logAndConsole(logf, " Fatal error in file: " + field12(filnam) + sep + std::string(label) + " =" + value +
                          (below ? " while lower limit =" : " while upper limit =") + bound);
  STOP("Check log file");
}

void testReals(int logf, const std::string& filnam, const char* sep, std::string_view label,
               const double* values, int n, float lower, float upper) {
  // The float limits are widened, not rounded to the decimal they were written as: a lower limit
  // of 0.1f compares as about 0.10000000149, so a value of 0.1 lies below it. A value equal to a
  // limit passes.
  const double lo = lower, hi = upper;
  for (int i = 0; i < n; ++i) {
    if (values[i] < lo) outOfRange(logf, filnam, sep, label, fmtD(values[i], 10, 4), true, fmtD(lo, 10, 4));
    if (values[i] > hi) outOfRange(logf, filnam, sep, label, fmtD(values[i], 10, 4), false, fmtD(hi, 10, 4));
  }
}

void readReals(ListReader& r, double* values, int from, int n) {
  for (int i = 0; i < n; ++i) r.read(values[from + i]);
}

}  // namespace

void ANALIN(std::string_view line, bool& blank, bool& comment) {
  // Only the first 80 columns decide, so a line with text solely beyond them counts as blank, for
  // arrays too.
  std::string_view head = line.substr(0, LINEWIDTH);
  std::size_t first = head.find_first_not_of(' ');
  blank = first == std::string_view::npos;
  comment = !blank && (head[first] == '*' || head[first] == '!');
}

// Returns the index, from 0, of the first "=" after the label: "TEND = 5" with the label TEND
// gives 5. Does not return when the label or the "=" is missing.
int SKPLBL(int logf, const std::string& filnam, std::string_view line, std::string_view label) {
  std::string rec = columns(line, LINEWIDTH);
  std::size_t start = rec.find_first_not_of(' ');
  bool ok = start != std::string::npos && start + label.size() <= rec.size();
  // Only the beginning of the line is compared, so the label TIME also accepts a line that starts
  // with TIMESTEP; what stands between the label and the "=" is passed over.
  for (std::size_t i = 0; ok && i < label.size(); ++i) ok = fold(rec[start + i]) == fold(label[i]);
  std::size_t eq = ok ? rec.find('=', start + label.size()) : std::string::npos;
  if (eq == std::string::npos) {
    consoleAndLog(logf, " Fatal error in file: " + filnam + " cannot read parameter: " + std::string(label));
    STOP("Reading error - SKPLBL");
  }
  return static_cast<int>(eq);
}

// Places the file so that the next read delivers the first data line beginning with the label. The
// search starts at the top, so the order of the labels in the file does not matter. A missing
// label ends the run.
void JMPLBL(int inunit, const std::string& filnam, int logf, std::string_view label) {
  LineFile& file = inputOn(inunit);
  file.rewind();
  while (const std::string* rec = file.next()) {
    bool blank, comment;
    ANALIN(*rec, blank, comment);
    if (blank || comment) continue;
    std::string line = columns(*rec, LINEWIDTH);
    // Blank lines were passed over above, so a first non-blank character exists.
    std::size_t start = line.find_first_not_of(' ');
    bool match = start + label.size() <= line.size();
    for (std::size_t i = 0; match && i < label.size(); ++i) match = fold(line[start + i]) == fold(label[i]);
    if (match) {
      // The matching line has been consumed; stepping back lets a reader take it again and check
      // its label itself.
      file.backspace();
      return;
    }
  }
  consoleAndLog(logf, "Label: " + std::string(label) + " not found in file: " + field12(filnam));
  STOPSILENT();
}

std::string RSCHAR(int inunit, const std::string& filnam, int logf, std::string_view label,
                   std::size_t length) {
  std::string token;
  int line;
  if (!RSDATA(inunit, filnam, logf, label, Kind::Text, token, line)) noItems(logf, filnam, label, "Reading error - RSDATA");
  // A null value (a lone comma) leaves the text as it was: blank.
  std::string value(length, ' ');
  // The token no longer carries its origin, so the file name and line go along for the error
  // message.
  ListReader(token, inputOn(inunit).name(), line, what(label)).read(value, length);
  return value;
}

int RSINTR(int inunit, const std::string& filnam, int logf, std::string_view label, int lower,
           int upper) {
  std::string token;
  int line;
  if (!RSDATA(inunit, field12(filnam), logf, label, Kind::Integer, token, line)) {
    noItems(logf, field12(filnam), label, "Reading error - RSDATA");
  }
  // A lone comma is a null value and leaves this 0 in place, which must then pass the limits like
  // any other value.
  int value = 0;
  ListReader(token, inputOn(inunit).name(), line, what(label)).read(value);
  if (value < lower) outOfRange(logf, filnam, ", the variable ", label, fmtI(value, 10), true, fmtI(lower, 10));
  if (value > upper) outOfRange(logf, filnam, ", the variable ", label, fmtI(value, 10), false, fmtI(upper, 10));
  return value;
}

double RSDOUR(int inunit, const std::string& filnam, int logf, std::string_view label, float lower,
              float upper) {
  std::string token;
  int line;
  if (!RSDATA(inunit, field12(filnam), logf, label, Kind::Real, token, line)) {
    noItems(logf, field12(filnam), label, "Reading error - RSDATA");
  }
  double value = 0;
  ListReader(token, inputOn(inunit).name(), line, what(label)).read(value);
  // The single value is tested as an array of one.
  testReals(logf, filnam, ", the variable ", label, &value, 1, lower, upper);
  return value;
}

int RADOUR(int inunit, const std::string& filnam, int logf, std::string_view label, float lower,
           float upper, double* values, int nmax) {
  int nfound = 0;
  // The 10000 asks for a read up to the comment line, which holds only while nmax is below it. The
  // number of values found is returned; elements of the array beyond it are not written.
  if (!RADATA(Kind::Real, inunit, field12(filnam), logf, label, nmax, 10000, nfound,
              [&](ListReader& r, int from, int n) { readReals(r, values, from, n); })) {
    noItems(logf, field12(filnam), label, "Reading error - RADATA");
  }
  testReals(logf, filnam, " ,the variable ", label, values, nfound, lower, upper);
  return nfound;
}

void RFDOUR(int inunit, const std::string& filnam, int logf, std::string_view label, float lower,
            float upper, double* values, int nmax, int nreq) {
  int nfound = 0;
  if (!RADATA(Kind::Real, inunit, field12(filnam), logf, label, nmax, nreq, nfound,
              [&](ListReader& r, int from, int n) { readReals(r, values, from, n); })) {
    noItems(logf, field12(filnam), label, "Reading error - RADATA");
  }
  // nreq must not exceed nmax: RADATA would then read up to the comment line and could never
  // deliver enough. The limits are tested on all values found, including those beyond nreq.
  if (nfound < nreq) notEnough(logf, label);
  testReals(logf, filnam, " ,the variable ", label, values, nfound, lower, upper);
}

void RFINTR(int inunit, const std::string& filnam, int logf, std::string_view label, int lower,
            int upper, int* values, int nmax, int nreq) {
  int nfound = 0;
  if (!RADATA(Kind::Integer, inunit, field12(filnam), logf, label, nmax, nreq, nfound, [&](ListReader& r, int from, int n) {
        for (int i = 0; i < n; ++i) r.read(values[from + i]);
      })) {
    noItems(logf, field12(filnam), label, "Reading error - RADATA");
  }
  if (nfound < nreq) notEnough(logf, label);
  // Runs to nfound, so values stored beyond nreq must keep the limits too.
  for (int i = 0; i < nfound; ++i) {
    if (values[i] < lower) outOfRange(logf, filnam, " , the variable ", label, fmtI(values[i], 10), true, fmtI(lower, 10));
    if (values[i] > upper) outOfRange(logf, filnam, " ,the variable ", label, fmtI(values[i], 10), false, fmtI(upper, 10));
  }
}

void RFCHAR(int inunit, const std::string& filnam, int logf, std::string_view label,
            std::string* values, std::size_t length, int nmax, int nreq) {
  int nfound = 0;
  if (!RADATA(Kind::Text, inunit, filnam, logf, label, nmax, nreq, nfound, [&](ListReader& r, int from, int n) {
        // Each text is cut or padded to the same length; texts have no limits to test, so only
        // their number is checked below.
        for (int i = 0; i < n; ++i) r.read(values[from + i], length);
      })) {
    noItems(logf, filnam, label, "Reading error - RADATA");
  }
  if (nfound < nreq) notEnough(logf, label);
}

}  // namespace vado
