#pragma once
// The scratch folder of a fuzz target's process: readers read their files by
// name, so each input is written to a file there (on /dev/shm where it
// exists, to spare the disk); the folder goes when the process ends.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzscratch {

inline std::filesystem::path& scratch() {
  static std::filesystem::path dir;
  return dir;
}

inline void removeScratch() {
  std::error_code ec;
  std::filesystem::remove_all(scratch(), ec);
}

// Makes the folder prefix + the process id.
inline void make(const std::string& prefix) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  scratch() = base / (prefix + std::to_string(::getpid()));
  fs::create_directories(scratch());
  std::atexit(removeScratch);
}

inline void writeFile(const std::string& name, const std::string& text) {
  std::ofstream out(scratch() / name, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace fuzzscratch
