/*
 * Splits text into blank- or comma-separated items and converts them to integers, reals and
 * fixed-length strings. A reader keeps a position in one record; each read takes the next item
 * from there, fetching a further record from the line file when the current one is used up, and
 * passes the token to the integer or real conversion. A reader built over a single text has no
 * file behind it, so running out of items there is a read error. A failed read does not return to
 * its caller, while the two conversion functions answer false and leave the variable untouched.
 */
#include "runcontrol/freeformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runcontrol/stop.h"

namespace vado {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The powers of ten that a double holds exactly.
constexpr int MAXEXACT10 = 22;
constexpr double EXACT10[MAXEXACT10 + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Rough decimal exponent of a validated real text ("0.001e-400" gives -403).
long decimalMagnitude(const std::string& s) {
  std::size_t point = s.find('.');
  std::size_t epos = s.find('e');
  std::size_t mantEnd = epos == std::string::npos ? s.size() : epos;
  if (point == std::string::npos || point > mantEnd) point = mantEnd;
  std::size_t first = s.find_first_of("123456789");
  // The search can run past the mantissa into the exponent, as in "0.0e5", hence the second test.
  if (first == std::string::npos || first >= mantEnd) return -1;  // a zero mantissa
  // Never zero: "12" gives 2 and "0.5" gives -1, so the sign alone tells parseReal whether a value
  // out of range was too large or too small.
  long mag = first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point);
  long exp = 0;
  if (epos != std::string::npos) {
    std::size_t i = epos + 1;
    bool neg = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    // The cap keeps an exponent of many digits from overflowing.
    for (; i < s.size(); ++i) exp = std::min<long>(exp * 10 + (s[i] - '0'), 100000);
    if (neg) exp = -exp;
  }
  return mag + exp;
}

}  // namespace

bool parseInteger(std::string_view t, int& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  if (i == t.size()) return false;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (!isDigit(t[i])) return false;
    v = v * 10 + (t[i] - '0');
    // One above the largest int is let through because the sign is applied later: "-2147483648" is
    // valid, "2147483648" fails the test below. Checking after each digit also keeps v from
    // overflowing.
    if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return false;
  value = static_cast<int>(v);
  return true;
}

bool parseReal(std::string_view t, double& value) {
  // Validate the Fortran form, [sign] (digits [. [digits]] | . digits) [exp],
  // and gather the significant digits while 19 of them fit.
  std::size_t i = 0;
  const bool negative = !t.empty() && t[0] == '-';
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t mantissaDigits = 0;
  int significant = 0, decimals = 0;
  std::uint64_t digits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (isDigit(c)) {
      ++mantissaDigits;
      if (point) ++decimals;
      // Leading zeros are not significant but still count as decimals: "0.05" gives digits 5 and
      // decimals 2. Any 19 digits fit in 64 bits; from the 20th on they are only counted, which
      // rules out the short path below.
      if ((significant > 0 || c != '0') && ++significant <= 19) digits = digits * 10 + (c - '0');
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // A lone sign or point has no digit and is refused.
  if (mantissaDigits == 0) return false;
  const std::size_t expAt = i;
  long exponent = 0;
  if (i < t.size()) {
    const char e = t[i];
    if (e != 'E' && e != 'e' && e != 'D' && e != 'd') return false;
    ++i;
    const bool negativeExp = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t expDigits = 0;
    for (; i < t.size() && isDigit(t[i]); ++i, ++expDigits) {
      exponent = std::min<long>(exponent * 10 + (t[i] - '0'), 100000);
    }
    if (expDigits == 0 || i != t.size()) return false;
    if (negativeExp) exponent = -exponent;
  }

  // Digits that a double holds exactly, times or over a power of ten that
  // it holds exactly, round once: the nearest double, as any correct
  // conversion gives it.
  const long power = exponent - decimals;
  // "1.25D1" has digits 125, two decimals and exponent 1, so power is -1 and the result is 125 /
  // 10 = 12.5. A negative power divides, because 0.1 and its like are not exact and would add a
  // second rounding.
  if (significant <= 19 && digits <= (std::uint64_t{1} << 53) && power >= -MAXEXACT10 &&
      power <= MAXEXACT10) {
    const double v = static_cast<double>(digits);
    const double magnitude = power < 0 ? v / EXACT10[-power] : v * EXACT10[power];
    value = negative ? -magnitude : magnitude;
    return true;
  }

  // Any other through the library, with the exponent letter it reads.
  std::string s(t.substr(t[0] == '+' ? 1 : 0));
  // Dropping a leading "+", which from_chars does not accept, shifts the exponent letter by one
  // place; the size difference corrects for that.
  if (expAt < t.size()) s[expAt - (t.size() - s.size())] = 'e';
  double v = 0.0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range && decimalMagnitude(s) < 0) {
    value = 0.0;  // an underflow reads as zero; an overflow is an error
    return true;
  }
  if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// Keeps a pointer to the file, which must outlive the reader. No record is held yet, so the first
// read fetches one.
ListReader::ListReader(LineFile& file, std::string what)
    : file_(&file), fileName_(file.name()), what_(std::move(what)) {}

// Only a view of the text is kept, so the text must outlive the reader; the file name and line
// serve the error messages.
ListReader::ListReader(std::string_view text, std::string fileName, int line, std::string what)
    : record_(text), haveRecord_(true), fileName_(std::move(fileName)), line_(line),
      what_(std::move(what)) {}

bool ListReader::nextRecord() {
  if (file_ == nullptr) return false;
  const std::string* rec = file_->next();
  if (rec == nullptr) return false;
  // A view, not a copy: it holds only while the string returned by the file stays unchanged.
  record_ = *rec;
  pos_ = 0;
  line_ = file_->lineNumber();
  haveRecord_ = true;
  return true;
}

void ListReader::fail(std::string_view token) const {
  std::string what = what_;
  if (!token.empty()) what += " from '" + std::string(token) + "'";
  READERROR(fileName_, line_, what);
}

void ListReader::failShort(const char* why) const { READERROR(fileName_, line_, what_ + why); }

// Delivers the next item and moves past it. The token points into the record or, for a quoted
// text, into quotedText_, so it must be used before the next call.
ListReader::Item ListReader::nextItem(std::string_view& token, bool& quoted) {
  quoted = false;
  for (;;) {
    if (!haveRecord_ && !nextRecord()) {
      failShort(" (end of file)");
    }
    while (pos_ < record_.size() && record_[pos_] == ' ') ++pos_;
    if (pos_ < record_.size()) break;
    // The end of a record separates values like a blank.
    haveRecord_ = false;
    if (file_ == nullptr) failShort(" (too few values)");
  }
  // A value takes the comma after it along, so a comma met here has no value before it: in "1,,2"
  // the first comma goes with the 1 and the second is the null value.
  if (record_[pos_] == ',') {
    ++pos_;
    return Item::Null;
  }
  if (record_[pos_] == '\'') {
    quoted = true;
    quotedText_.clear();
    std::size_t i = pos_ + 1;
    for (;;) {
      // A quoted text must close on its own record; fail does not return, so the index below stays
      // within the record.
      if (i >= record_.size()) fail(record_.substr(pos_));  // no closing quote
      if (record_[i] == '\'') {
        // A doubled quote stands for one quote character: 'it''s' reads as it's.
        if (i + 1 < record_.size() && record_[i + 1] == '\'') {
          quotedText_ += '\'';
          i += 2;
          continue;
        }
        break;
      }
      quotedText_ += record_[i++];
    }
    pos_ = i + 1;
    token = quotedText_;
  } else {
    std::size_t start = pos_;
    while (pos_ < record_.size() && record_[pos_] != ' ' && record_[pos_] != ',') ++pos_;
    token = record_.substr(start, pos_ - start);
  }
  // The separator after a value: blanks and at most one comma.
  while (pos_ < record_.size() && record_[pos_] == ' ') ++pos_;
  if (pos_ < record_.size() && record_[pos_] == ',') ++pos_;
  return Item::Value;
}

ListReader& ListReader::read(int& value) {
  std::string_view token;
  bool quoted;
  if (nextItem(token, quoted) == Item::Null) return *this;
  // A number between quotes is refused even when its digits would convert.
  if (quoted || !parseInteger(token, value)) fail(token);
  return *this;
}

ListReader& ListReader::read(double& value) {
  std::string_view token;
  bool quoted;
  if (nextItem(token, quoted) == Item::Null) return *this;
  if (quoted || !parseReal(token, value)) fail(token);
  return *this;
}

ListReader& ListReader::read(std::string& value, std::size_t length) {
  std::string_view token;
  bool quoted;
  if (nextItem(token, quoted) == Item::Null) return *this;
  value.assign(token.substr(0, length));
  value.resize(length, ' ');
  return *this;
}

int countValues(std::string_view record) {
  ListReader r(record, {}, 0, "a value");
  int n = 0;
  std::string_view token;
  bool quoted;
  for (;;) {
    while (r.pos_ < record.size() && record[r.pos_] == ' ') ++r.pos_;
    // Tested before nextItem, which would raise a read error at the end of the text. A comma at
    // the end adds no value: "1,2," counts 2, while "1,,2" counts 3.
    if (r.pos_ == record.size()) return n;
    r.nextItem(token, quoted);
    ++n;
  }
}

}  // namespace vado
