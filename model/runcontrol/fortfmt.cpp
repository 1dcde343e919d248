#include "runcontrol/fortfmt.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>

namespace vado {

namespace {

void stars(std::string& out, int w) { out.append(static_cast<std::size_t>(w), '*'); }

// Makes room for a field of `size` characters right-aligned in w columns
// (w = 0: the field's own width) and returns where the field begins; after
// writing w asterisks, when the field is too wide, null.
char* fieldAt(std::string& out, std::size_t size, int w) {
  if (w != 0 && static_cast<int>(size) > w) {
    stars(out, w);
    return nullptr;
  }
  const std::size_t at = out.size(), width = w == 0 ? size : static_cast<std::size_t>(w);
  out.resize(at + width, ' ');
  return out.data() + at + width - size;
}

// Right-aligns `field` in w columns, or asterisks when it is too wide.
void place(std::string& out, std::string_view field, int w) {
  if (char* at = fieldAt(out, field.size(), w)) field.copy(at, field.size());
}

// The numbers' fields are written from their last character backwards into a
// buffer whose last BLANKROOM characters start blank (blankTail), so that a
// field of up to BLANKROOM columns that ends there goes to the record in one
// append of w characters, its padding included, instead of a padding of the
// record and a copy into it.
constexpr int BLANKROOM = 16;

void blankTail(char* end) { std::fill_n(end - BLANKROOM, BLANKROOM, ' '); }

// place() of a field that ends at `end` of such a buffer.
void placeTail(std::string& out, std::string_view field, int w, const char* end) {
  const int size = static_cast<int>(field.size());
  if (w > 0 && w <= BLANKROOM && size <= w && field.data() + size == end) {
    out.append(end - w, static_cast<std::size_t>(w));
  } else {
    place(out, field, w);
  }
}

// Writes the decimal digits of q before p, at least one, and returns the first.
char* digitsBefore(char* p, std::uint64_t q) {
  do {
    *--p = static_cast<char>('0' + q % 10);
    q /= 10;
  } while (q != 0);
  return p;
}

// NaN and infinities as the compiler writes them.
bool putSpecial(std::string& out, double value, int w) {
  if (std::isfinite(value)) return false;
  if (std::isnan(value)) {
    place(out, "NaN", w);
    return true;
  }
  bool neg = value < 0;
  int room = w == 0 ? 9 : w;
  std::string field;
  if (room >= (neg ? 9 : 8)) {
    field = neg ? "-Infinity" : "Infinity";
  } else {
    field = neg ? "-Inf" : "Inf";
  }
  place(out, field, w);
  return true;
}

// 5^k for k = 0 .. 27, the powers that stay below 2^63, and the largest
// integer whose product with each stays there too.
constexpr std::uint64_t LIMIT = std::numeric_limits<std::int64_t>::max();
constexpr int MAXPOW5 = 27;
constexpr std::array<std::uint64_t, MAXPOW5 + 1> POW5 = [] {
  std::array<std::uint64_t, MAXPOW5 + 1> p{};
  p[0] = 1;
  for (int k = 1; k <= MAXPOW5; ++k) p[k] = p[k - 1] * 5;
  return p;
}();
constexpr std::array<std::uint64_t, MAXPOW5 + 1> TIMESPOW5 = [] {
  std::array<std::uint64_t, MAXPOW5 + 1> t{};
  for (int k = 0; k <= MAXPOW5; ++k) t[k] = LIMIT / POW5[k];
  return t;
}();

// round(a * 10^d) of a finite a >= 0, from the exact binary value, ties to
// even, where 63-bit integers hold it: a = m * 2^e with m odd gives
// a * 10^d = m * 5^d * 2^(e + d), one product and one shift. False where
// m * 5^d or the result would not fit.
bool roundScaled(double a, int d, std::uint64_t& q) {
  if (a == 0.0) {
    q = 0;
    return true;
  }
  if (d < 0 || d > MAXPOW5) return false;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    e = biased - 1075;
  }
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  e += zeros;
  if (m > TIMESPOW5[d]) return false;
  const std::uint64_t n = m * POW5[d];
  const int s = e + d;  // a * 10^d = n * 2^s
  if (s >= 0) {
    if (s >= 63 || n > LIMIT >> s) return false;
    q = n << s;
    return true;
  }
  const int k = -s;
  if (k >= 64) {  // n < 2^63, below half of 2^k
    q = 0;
    return true;
  }
  q = n >> k;
  const std::uint64_t rest = n & ((std::uint64_t{1} << k) - 1);
  const std::uint64_t half = std::uint64_t{1} << (k - 1);
  if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  return true;
}

// Room for a fixed-point field: its sign, the library's longest digits and
// the point after them.
constexpr std::size_t FIXEDROOM = 402;

// Fw.d of a finite value as a field without padding, the leading zero kept,
// written into `buf` (FIXEDROOM characters).
std::span<char> fixedField(double value, int d, char* buf) {
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  std::uint64_t q = 0;
  if (roundScaled(magnitude, d, q)) {
    // From the last digit on: the d decimals, the point, the whole digits.
    char* const end = buf + FIXEDROOM;
    char* p = end;
    for (int k = 0; k < d; ++k, q /= 10) *--p = static_cast<char>('0' + q % 10);
    *--p = '.';
    p = digitsBefore(p, q);
    if (negative) *--p = '-';
    return {p, end};
  }
  char* p = buf;
  if (negative) *p++ = '-';
  auto res = std::to_chars(p, buf + FIXEDROOM - 1, magnitude, std::chars_format::fixed, d);
  if (res.ec != std::errc()) {
    // More digits than any field holds: asterisks in every width.
    std::fill_n(buf, FIXEDROOM, '*');
    return {buf, FIXEDROOM};
  }
  p = res.ptr;
  if (d == 0) *p++ = '.';
  return {buf, p};
}

// The field without the "0" before its point when that makes it fit
// (always in a field of the fewest columns); a sign moves onto the zero.
std::string_view fitFraction(std::span<char> field, int w) {
  const std::string_view whole(field.data(), field.size());
  if (w != 0 && static_cast<int>(field.size()) <= w) return whole;
  const std::size_t zero = field[0] == '-' ? 1 : 0;
  if (field.size() > zero + 2 && field[zero] == '0' && field[zero + 1] == '.') {
    if (zero == 1) field[1] = '-';
    return whole.substr(1);
  }
  return whole;
}

}  // namespace

void putI(std::string& out, long long value, int w, int m) {
  const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
  // The digits at the end of a buffer, then the zeros of Iw.m and the sign
  // in front of them where they fit within its blank tail.
  char buf[BLANKROOM + 20];
  char* const end = buf + sizeof buf;
  blankTail(end);
  char* p = end;
  if (!(m == 0 && value == 0)) p = digitsBefore(p, magnitude);  // Iw.0 writes no digit for a zero
  const int n = static_cast<int>(end - p);
  const int zeros = n > 0 && m > n ? m - n : 0;
  const int sign = value < 0 ? 1 : 0;
  if (sign + zeros + n <= BLANKROOM) {
    p -= zeros;
    std::fill_n(p, zeros, '0');
    if (sign == 1) *--p = '-';
    placeTail(out, std::string_view(p, static_cast<std::size_t>(end - p)), w, end);
    return;
  }
  char* at = fieldAt(out, static_cast<std::size_t>(sign + zeros + n), w);
  if (at == nullptr) return;
  if (sign == 1) *at++ = '-';
  std::copy(p, end, std::fill_n(at, zeros, '0'));
}

void putF(std::string& out, double value, int w, int d) {
  if (putSpecial(out, value, w)) return;
  char buf[FIXEDROOM];
  blankTail(buf + FIXEDROOM);
  placeTail(out, fitFraction(fixedField(value, d, buf), w), w, buf + FIXEDROOM);
}

void putE(std::string& out, double value, int w, int d, int e, char letter) {
  if (putSpecial(out, value, w)) return;
  double mag = std::fabs(value);
  std::string mantissa;  // the d digits after "0."
  int exponent = 0;
  if (mag == 0.0) {
    mantissa.assign(static_cast<std::size_t>(d), '0');
  } else {
    // d significant digits, as 0.ddd * 10^exponent.
    char buf[64];
    int prec = d > 0 ? d - 1 : 0;
    auto res = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, prec);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    std::size_t epos = s.find('e');
    for (std::size_t i = 0; i < epos; ++i) {
      if (s[i] != '.') mantissa += s[i];
    }
    exponent = std::atoi(std::string(s.substr(epos + 1)).c_str()) + 1;
    if (d == 0) mantissa.clear();
  }
  std::string expField;
  int absExp = std::abs(exponent);
  char sign = exponent < 0 ? '-' : '+';
  if (e > 0) {
    std::string digits = std::to_string(absExp);
    if (static_cast<int>(digits.size()) > e) {
      stars(out, w);
      return;
    }
    expField = std::string(1, letter) + sign + std::string(static_cast<std::size_t>(e) - digits.size(), '0') + digits;
  } else if (absExp <= 99) {
    std::string digits = std::to_string(absExp);
    expField = std::string(1, letter) + sign + (digits.size() < 2 ? "0" : "") + digits;
  } else if (absExp <= 999) {
    expField = std::string(1, sign) + std::to_string(absExp);
  } else {
    stars(out, w);
    return;
  }
  std::string field;
  if (std::signbit(value)) field += '-';
  field += "0.";
  field += mantissa;
  field += expField;
  place(out, fitFraction(field, w), w);
}

void putG(std::string& out, double value, int w, int d) {
  if (putSpecial(out, value, w)) return;
  const int blanks = 4;
  double mag = std::fabs(value);
  int exponent = 0;  // of the value rounded to d significant digits, as 0.ddd * 10^exponent
  if (mag != 0.0) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, d > 0 ? d - 1 : 0);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    exponent = std::atoi(std::string(s.substr(s.find('e') + 1)).c_str()) + 1;
  }
  if (mag == 0.0 || (exponent >= 0 && exponent <= d)) {
    int decimals = mag == 0.0 ? d - 1 : d - exponent;
    if (decimals < 0) decimals = 0;
    char buf[FIXEDROOM];
    const int fw = w - blanks;
    const std::string_view field = fitFraction(fixedField(value, decimals, buf), fw);
    if (fw <= 0 || static_cast<int>(field.size()) > fw) {
      stars(out, w);
      return;
    }
    place(out, field, fw);
    putX(out, blanks);
  } else {
    putE(out, value, w, d);
  }
}

void putA(std::string& out, std::string_view text, int w) {
  if (w < 0) {
    out.append(text);
  } else if (static_cast<int>(text.size()) >= w) {
    out.append(text.substr(0, static_cast<std::size_t>(w)));
  } else {
    out.append(static_cast<std::size_t>(w) - text.size(), ' ');
    out.append(text);
  }
}

std::string fmtI(long long value, int w, int m) { std::string s; putI(s, value, w, m); return s; }
std::string fmtF(double value, int w, int d) { std::string s; putF(s, value, w, d); return s; }
std::string fmtE(double value, int w, int d, int e, char letter) {
  std::string s; putE(s, value, w, d, e, letter); return s;
}
std::string fmtD(double value, int w, int d) { std::string s; putD(s, value, w, d); return s; }
std::string fmtG(double value, int w, int d) { std::string s; putG(s, value, w, d); return s; }

}  // namespace vado
