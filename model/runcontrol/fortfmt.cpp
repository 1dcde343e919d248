#include "runcontrol/fortfmt.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vado {

namespace {

void stars(std::string& out, int w) { out.append(static_cast<std::size_t>(w), '*'); }

// Right-aligns `field` in w columns, or asterisks when it is too wide.
void place(std::string& out, std::string_view field, int w) {
  if (w == 0) {
    out.append(field);
  } else if (static_cast<int>(field.size()) > w) {
    stars(out, w);
  } else {
    out.append(static_cast<std::size_t>(w) - field.size(), ' ');
    out.append(field);
  }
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

// Digits of |value| in fixed notation with d decimals, always with a point.
std::string fixedDigits(double magnitude, int d) {
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, d);
  std::string s(buf, res.ptr);
  if (d == 0) s += '.';
  return s;
}

// Fw.d of a finite value as a field without padding; the leading zero is kept.
std::string fixedField(double value, int d) {
  std::string s = fixedDigits(std::fabs(value), d);
  if (std::signbit(value)) s.insert(s.begin(), '-');
  return s;
}

// Drops a "0" before the point when that makes the field fit (always in a
// field of the fewest columns).
void fitFraction(std::string& field, int w) {
  if (w != 0 && static_cast<int>(field.size()) <= w) return;
  std::size_t zero = field[0] == '-' ? 1 : 0;
  if (field.size() > zero + 1 && field[zero] == '0' && field[zero + 1] == '.' &&
      zero + 2 < field.size()) {
    field.erase(zero, 1);
  }
}

}  // namespace

void putI(std::string& out, long long value, int w, int m) {
  std::string digits;
  if (!(m == 0 && value == 0)) {
    unsigned long long mag = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                       : static_cast<unsigned long long>(value);
    digits = std::to_string(mag);
    if (m > 0 && static_cast<int>(digits.size()) < m) {
      digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
    }
    if (value < 0) digits.insert(digits.begin(), '-');
  }
  place(out, digits, w);
}

void putF(std::string& out, double value, int w, int d) {
  if (putSpecial(out, value, w)) return;
  std::string field = fixedField(value, d);
  fitFraction(field, w);
  place(out, field, w);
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
  fitFraction(field, w);
  place(out, field, w);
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
    std::string field = fixedField(value, decimals);
    int fw = w - blanks;
    fitFraction(field, fw);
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
