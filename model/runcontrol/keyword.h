#pragma once
#include <string>
#include <string_view>

namespace vado {

// Readers of keyword files: comment lines (first non-blank "*" or "!"),
// blank lines, and "LABEL = value ! comment" lines taken in a fixed order.
// Every read takes the next data line, which must carry the expected label;
// optional keys are reached only by JMPLBL, which searches from the top.
// Single values and label checks look at columns 1-80, array lines at 1-120.
// Every failure writes the details to the console and the log `logf` and stops
// the model. `filnam` is the short name printed in messages (12 characters).
// Real bounds are single-precision numbers, compared widened to double.

// Line classes, judged on the first 80 columns (a tab is not blank).
void ANALIN(std::string_view line, bool& blank, bool& comment);

// Checks that an 80-column data line begins with `label` (case folded, a
// prefix check) and holds a "=" by column 80; returns the 0-based column of
// the "=". Stops with "Reading error - SKPLBL" otherwise.
int SKPLBL(int logf, const std::string& filnam, std::string_view line, std::string_view label);

// Positions the file so that the next read returns the first data line from
// the top that begins with `label`; stops without a console text when there
// is none.
void JMPLBL(int inunit, const std::string& filnam, int logf, std::string_view label);

// One text value, cut or padded to `length` characters.
std::string RSCHAR(int inunit, const std::string& filnam, int logf, std::string_view label,
                   std::size_t length);
// One integer in [lower, upper].
int RSINTR(int inunit, const std::string& filnam, int logf, std::string_view label, int lower,
           int upper);
// One real in [lower, upper].
double RSDOUR(int inunit, const std::string& filnam, int logf, std::string_view label, float lower,
              float upper);

// 1 to nmax reals in [lower, upper], until a comment line (which is
// consumed) or nmax values; returns the number found. More values than nmax,
// on the line that fills the array or on a line after it that holds no
// keyword, are refused naming the array.
// Array lines are read as 120 columns; the log warns of a line that holds
// more beyond them.
int RADOUR(int inunit, const std::string& filnam, int logf, std::string_view label, float lower,
           float upper, double* values, int nmax);
// At least nreq reals in [lower, upper] (no further line is read once nreq
// values are found).
void RFDOUR(int inunit, const std::string& filnam, int logf, std::string_view label, float lower,
            float upper, double* values, int nmax, int nreq);
// At least nreq integers in [lower, upper].
void RFINTR(int inunit, const std::string& filnam, int logf, std::string_view label, int lower,
            int upper, int* values, int nmax, int nreq);
// At least nreq quoted texts, each cut or padded to `length`.
void RFCHAR(int inunit, const std::string& filnam, int logf, std::string_view label,
            std::string* values, std::size_t length, int nmax, int nreq);

}  // namespace vado
