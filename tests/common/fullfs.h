#pragma once
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A small file system (tmpfs) mounted on a folder for one test, and ways to
// fill it to the last byte, so that the writes that follow fail with "No
// space left on device", or to make it read-only. Mounting needs the right
// to mount (root); where the machine gives none, mounted() is false and
// why() says so: the test skips.
class SmallFileSystem {
 public:
  SmallFileSystem(const std::filesystem::path& dir, const std::string& size) : dir_(dir) {
    std::filesystem::create_directories(dir_);
    const std::string options = "size=" + size + ",mode=0777";
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
      mounted_ = true;
    } else {
      why_ = "cannot mount a small file system on " + dir_.string() + ": " + std::strerror(errno);
    }
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }

  // Mounts it again read-only: nothing in it can be created, renamed or
  // removed any more, not even by root. False when it cannot.
  bool makeReadOnly() const { return ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

  // Takes every free byte with a filler file.
  void fill() const {
    std::ofstream out(dir_ / "filler", std::ios::binary);
    const std::vector<char> block(4096, 'x');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) out.flush();
    out.clear();
    // A last partial block: byte by byte up to the end of the space.
    while (out.put('x') && out.flush()) {
    }
  }

 private:
  std::filesystem::path dir_;
  bool mounted_ = false;
  std::string why_;
};
