/*
 * Splits a whole text into records once and then serves them by moving one index, so that stepping
 * back or rewinding does not touch the disk again.
 */
#include "runcontrol/linefile.h"

#include <cstdio>

namespace vado {

bool LineFile::load(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  std::string text;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  assign(text, path);
  return true;
}

void LineFile::assign(std::string_view text, std::string name) {
  lines_.clear();
  pos_ = 0;
  name_ = std::move(name);
  std::size_t start = 0;
  // A line end at the very end adds no empty record: "a\n\nb\n" gives "a", "" and "b".
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::size_t stop = end == std::string_view::npos ? text.size() : end;
    std::size_t len = stop - start;
    if (len > 0 && text[start + len - 1] == '\r') --len;
    lines_.emplace_back(text.substr(start, len));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

const std::string* LineFile::next() {
  if (pos_ >= lines_.size()) return nullptr;
  // The pointer holds only until the next assign, which clears the lines.
  return &lines_[pos_++];
}

void LineFile::backspace() {
  if (pos_ > 0) --pos_;
}

std::string columns(std::string_view record, int width) {
  std::string out(record.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

}  // namespace vado
