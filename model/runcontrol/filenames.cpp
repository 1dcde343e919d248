/*
 * Handles blank-padded, fixed-length names and turns them into file paths. Padding is stripped
 * before the parts are joined, and findFile then looks for the joined name on disk, if need be
 * without regard to upper and lower case.
 */
#include "runcontrol/filenames.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace vado {

void SHIFTL(std::string& text) {
  std::size_t n = text.find_first_not_of(' ');
  if (n == std::string::npos || n == 0) return;
  std::size_t len = text.size();
  text.erase(0, n);
  text.resize(len, ' ');
}

// Moves trailing blanks to the front and keeps the length: "AB  " becomes "  AB". A text of blanks
// is left alone.
void SHIFTR(std::string& text) {
  std::size_t last = text.find_last_not_of(' ');
  if (last == std::string::npos) return;
  std::size_t n = text.size() - 1 - last;
  if (n == 0) return;
  text.resize(last + 1);
  text.insert(0, n, ' ');
}

// Longer text is cut without notice, shorter text is padded with blanks.
std::string fixedText(std::string_view text, std::size_t length) {
  std::string s(text.substr(0, length));
  s.resize(length, ' ');
  return s;
}

std::string trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// No separator is added, so the path must end in one: "in\" and "soil" with ".CAL" give
// "in/soil.CAL".
std::string fullFileName(std::string_view path, std::string_view base, std::string_view ext) {
  std::string folder = trimmed(path);
  std::replace(folder.begin(), folder.end(), '\\', '/');
  return folder + trimmed(base) + std::string(ext);
}

std::string shortFileName(std::string_view base, std::string_view ext) {
  return fixedText(trimmed(base) + std::string(ext), 12);
}

namespace {
// Folds only the letters a to z; other characters must match exactly.
char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
bool sameFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}
}  // namespace

// An exact name wins, and an empty result means that nothing was found.
std::string findFile(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (name.empty()) return {};
  if (fs::is_regular_file(name, ec)) return name;
  fs::path p(name);
  fs::path folder = p.parent_path();
  std::string leaf = p.filename().string();
  std::vector<std::string> matches;
  // With the error code, a folder that cannot be read ends the search instead of throwing.
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (sameFolded(candidate, leaf) && it->is_regular_file(ec)) {
      matches.push_back((folder / candidate).string());
    }
  }
  if (matches.empty()) return {};
  // Directory order is unspecified; sorting makes the choice among several matches repeatable.
  std::sort(matches.begin(), matches.end());
  return matches.front();
}

}  // namespace vado
