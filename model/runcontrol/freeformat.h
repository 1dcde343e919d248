#pragma once
#include <string>
#include <string_view>

#include "runcontrol/linefile.h"

namespace vado {

// Free-format ("list-directed") reading: values separated by blanks or a
// comma, reals with optional sign, decimal point and E or D exponent,
// integers without decimal point, texts between single quotes (a single word
// may stand unquoted). Two commas with nothing between are a null value,
// which leaves its variable unchanged. A read that finds fewer values on its
// record than asked continues on the next record; what is left of the last
// record is ignored. Conversion does not depend on the process locale.
// A value that cannot be converted, or the end of the input within a read,
// is a read error naming the file, the line and `what`.
class ListReader {
 public:
  // A read over the records of `file`, beginning at its next record.
  ListReader(LineFile& file, std::string what);
  // A read over one text, which may not continue (the toolkit's conversion of
  // a value taken from line `line` of file `fileName`).
  ListReader(std::string_view text, std::string fileName, int line, std::string what);

  ListReader& read(int& value);
  ListReader& read(double& value);
  // A text, cut or padded with blanks to `length` characters.
  ListReader& read(std::string& value, std::size_t length);

 private:
  friend int countValues(std::string_view record);
  enum class Item { Value, Null };
  Item nextItem(std::string_view& token, bool& quoted);
  bool nextRecord();
  [[noreturn]] void fail(std::string_view token) const;
  // The read error of input that ends within a read (`why` follows `what`),
  // a call of its own so that the reads do not carry the building of its
  // message.
  [[noreturn, gnu::cold]] void failShort(const char* why) const;

  LineFile* file_ = nullptr;
  std::string_view record_;
  std::size_t pos_ = 0;
  bool haveRecord_ = false;
  std::string quotedText_;
  std::string fileName_;
  int line_ = 0;
  std::string what_;
};

// Number of values on one record as a list-directed read takes them (a null
// value between two commas counts as one), so that a reader can tell a row
// that would take its last values from the next record.
int countValues(std::string_view record);

// Conversion of one token, for callers that have isolated it themselves.
// False when the token is not a number of that kind (or out of range).
bool parseInteger(std::string_view token, int& value);
bool parseReal(std::string_view token, double& value);

}  // namespace vado
