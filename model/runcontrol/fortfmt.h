#pragma once
#include <string>
#include <string_view>

namespace vado {

// Formatted output with the edit descriptors of the model's files, printed as
// a Fortran compiler prints them: right-aligned in w columns, the leading
// zero of a fraction dropped when the field is otherwise full, a value that
// does not fit printed as w asterisks, the exact binary value rounded to the
// nearest decimal (ties to even). Each routine appends to `out`; a width of
// 0 (I0, F0.d) means the fewest columns that hold the value.

void putI(std::string& out, long long value, int w, int m = -1);          // Iw, Iw.m
void putF(std::string& out, double value, int w, int d);                  // Fw.d
void putE(std::string& out, double value, int w, int d, int e = 0,
          char letter = 'E');                                             // Ew.d, Ew.dEe
inline void putD(std::string& out, double value, int w, int d) {          // Dw.d
  putE(out, value, w, d, 0, 'D');
}
void putG(std::string& out, double value, int w, int d);                  // Gw.d
void putA(std::string& out, std::string_view text, int w = -1);           // A, Aw
inline void putX(std::string& out, int n) { out.append(static_cast<std::size_t>(n), ' '); }

// Convenience forms that return the field.
std::string fmtI(long long value, int w, int m = -1);
std::string fmtF(double value, int w, int d);
std::string fmtE(double value, int w, int d, int e = 0, char letter = 'E');
std::string fmtD(double value, int w, int d);
std::string fmtG(double value, int w, int d);

}  // namespace vado
