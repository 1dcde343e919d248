/*
 * Keeps the model's files in one table indexed by unit number, each entry holding a reader or a
 * writer. The open functions first close what the unit held, then store the new file, and later
 * calls find it by its number. Output failures pass through OutFile::check, which throws a
 * ModelStop. closeAll catches these stops so that it can finish its sweep.
 */
#include "runcontrol/units.h"

#include <array>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "runcontrol/console.h"
#include "runcontrol/stop.h"

namespace vado {

bool OutFile::open(const std::string& path, bool append) {
  discard();
  f_ = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (f_ == nullptr) return false;
  // Must precede the first write. With 64 KiB of buffering, a full disk may only show at a later
  // record, a flush or the close.
  std::setvbuf(f_, nullptr, _IOFBF, 1 << 16);
  name_ = path;
  failed_ = false;
  return true;
}

void OutFile::check(bool ok) {
  if (ok || failed_) return;
  // Saved first, since building the message may change errno.
  const int reason = errno;
  // Set before the throw: later records are skipped, and the close during the stop does not throw
  // for this file again.
  failed_ = true;
  throw ModelStop("Output file can not be written: VADO stopped !", EXIT_STOPPED,
                  " VADO can not write the output file " + name_ + ": " + std::strerror(reason));
}

void OutFile::close() {
  if (f_ == nullptr) return;
  std::FILE* f = f_;
  // Cleared before check can throw, so that the destructor does not close the same handle twice.
  f_ = nullptr;
  // ferror can report an earlier failure without setting errno, so a stale reason must not remain.
  errno = 0;
  const bool flushed = std::fflush(f) == 0 && std::ferror(f) == 0;
  const int reason = errno;
  const bool closed = std::fclose(f) == 0;
  // fclose may have overwritten the reason of the failed flush, which came first.
  if (!flushed) errno = reason;
  check(flushed && closed);
}

void OutFile::discard() {
  if (f_ != nullptr) {
    std::fclose(f_);
    f_ = nullptr;
  }
}

void OutFile::line(std::string_view text) {
  assert(f_ != nullptr);
  if (failed_) return;
  check(std::fwrite(text.data(), 1, text.size(), f_) == text.size() && std::fputc('\n', f_) != EOF);
}

void OutFile::write(const void* data, std::size_t size) {
  assert(f_ != nullptr);
  if (failed_) return;
  check(std::fwrite(data, 1, size, f_) == size);
}

void OutFile::flush() {
  if (f_ != nullptr && !failed_) check(std::fflush(f_) == 0);
}

namespace {

// At most one of the two is set, because the open functions empty the unit before filling it.
struct Unit {
  std::unique_ptr<LineFile> in;
  std::unique_ptr<OutFile> out;
  bool open() const { return in != nullptr || out != nullptr; }
};

std::array<Unit, MAXUNIT>& table() {
  static std::array<Unit, MAXUNIT> units;
  return units;
}

Unit& unitAt(int unit) {
  if (unit < 0 || unit >= MAXUNIT) STOP("File unit out of range: VADO stopped !");
  return table()[static_cast<std::size_t>(unit)];
}

std::string normalStatus(std::string_view status) {
  std::string s;
  for (char c : status) {
    // Drops blanks anywhere and raises ASCII lower case by 32, so "new " becomes "NEW".
    if (c != ' ') s += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  return s;
}

OutFile& openOn(Unit& u, const std::string& path, bool append) {
  auto file = std::make_unique<OutFile>();
  if (!file->open(path, append)) {
    throw ModelStop("Output file can not be created: VADO stopped !", EXIT_STOPPED,
                    " VADO can not create the output file " + path);
  }
  // Stored only after a successful open, so a failed one leaves the unit free.
  u.out = std::move(file);
  return *u.out;
}

}  // namespace

int FINDUNIT(int start) {
  // Odd starts move up: 91 gives 92 if that is free, else 94. The number is not reserved, so a
  // second call before the open returns it again.
  int unit = start % 2 != 0 ? start + 1 : start;
  if (unit < 0) unit = 0;
  while (unit < MAXUNIT && table()[static_cast<std::size_t>(unit)].open()) unit += 2;
  if (unit >= MAXUNIT) STOP("No free file unit: VADO stopped !");
  return unit;
}

bool isOpen(int unit) {
  return unit >= 0 && unit < MAXUNIT && table()[static_cast<std::size_t>(unit)].open();
}

LineFile& openInput(int unit, const std::string& path) {
  Unit& u = unitAt(unit);
  closeUnit(unit);
  auto file = std::make_unique<LineFile>();
  if (!file->load(path)) READERROR(path, 0, "the file (it cannot be opened)");
  u.in = std::move(file);
  return *u.in;
}

OutFile& openOutput(int unit, const std::string& path, std::string_view status) {
  Unit& u = unitAt(unit);
  closeUnit(unit);
  if (normalStatus(status) == "NEW") {
    std::error_code ec;
    // With ec a failed query gives false instead of throwing, and the open below then decides.
    if (std::filesystem::exists(path, ec)) {
      throw ModelStop("Output file exists already: VADO stopped !", EXIT_STOPPED,
                      " File " + path + " exists already and CTYPE = 2 asks for new files");
    }
  }
  return openOn(u, path, false);
}

OutFile& appendOutput(int unit, const std::string& path) {
  Unit& u = unitAt(unit);
  closeUnit(unit);
  return openOn(u, path, true);
}

LineFile& inputOn(int unit) {
  Unit& u = unitAt(unit);
  assert(u.in != nullptr);
  return *u.in;
}

OutFile& outputOn(int unit) {
  Unit& u = unitAt(unit);
  assert(u.out != nullptr);
  return *u.out;
}

void closeUnit(int unit) {
  // Unlike unitAt, an out-of-range number is ignored here rather than stopping the model.
  if (unit < 0 || unit >= MAXUNIT) return;
  Unit& u = table()[static_cast<std::size_t>(unit)];
  u.in.reset();
  if (u.out == nullptr) return;
  // The unit is free again whether or not the close succeeds.
  std::unique_ptr<OutFile> out = std::move(u.out);
  out->close();
}

void closeAll() {
  for (int unit = 0; unit < MAXUNIT; ++unit) {
    try {
      closeUnit(unit);
    } catch (const ModelStop& failed) {
      // Caught inside the loop, so one failed close does not keep the remaining units from being
      // closed.
      CONSOLE(failed.detail());
    }
  }
}

void writeLine(int unit, std::string_view text) {
  // A record for a unit that is out of range, closed or open for input is dropped silently.
  if (!isOpen(unit)) return;
  Unit& u = table()[static_cast<std::size_t>(unit)];
  if (u.out) u.out->line(text);
}

}  // namespace vado
