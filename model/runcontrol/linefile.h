#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vado {

// A sequential text input file held as its lines (LF or CRLF line ends), with
// the record positioning of a sequential formatted file: read the next
// record, step back one record, rewind.
class LineFile {
 public:
  LineFile() = default;
  // Reads the whole file; false when it cannot be opened.
  bool load(const std::string& path);
  // Takes its lines from a text (tests, in-memory files).
  void assign(std::string_view text, std::string name = "(text)");

  // The next record, or nullptr at the end of the file.
  const std::string* next();
  void backspace();
  void rewind() { pos_ = 0; }
  bool atEnd() const { return pos_ >= lines_.size(); }

  // Number (1-based) of the record that the last next() returned; 0 before any.
  int lineNumber() const { return static_cast<int>(pos_); }
  const std::string& name() const { return name_; }

 private:
  std::vector<std::string> lines_;
  std::size_t pos_ = 0;
  std::string name_;
};

// The first `width` columns of a record, padded with spaces to that width
// (records are read as fixed-width text: 80 columns, or 120 for array lines).
std::string columns(std::string_view record, int width);

}  // namespace vado
