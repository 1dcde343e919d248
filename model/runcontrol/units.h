#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "runcontrol/linefile.h"

namespace vado {

// A sequential text output file. Records are written whole; the buffer is
// flushed on close and on every model stop.
//
// Every write, flush and close is checked: the first that fails (a full
// disk, a device that takes nothing) stops the model with a message naming
// the file and the system's reason, so that no run with lost or cut output
// ends as a success. A file that failed once takes no further records and
// is not reported again (the stop itself still writes to the log).
class OutFile {
 public:
  OutFile() = default;
  OutFile(const OutFile&) = delete;
  OutFile& operator=(const OutFile&) = delete;
  // Closes without a check: the owner's close, or the stop, has reported.
  ~OutFile() { discard(); }

  // Creates the file or replaces its contents; with `append` the records go
  // after those it holds.
  bool open(const std::string& path, bool append = false);
  // Flushes and closes; a failure stops the model.
  void close();
  // Closes without a check (the file is given up).
  void discard();
  bool isOpen() const { return f_ != nullptr; }
  // One record: the text and a line end.
  void line(std::string_view text);
  // Raw bytes (unformatted files).
  void write(const void* data, std::size_t size);
  void flush();
  const std::string& name() const { return name_; }

 private:
  // Stops the model on a failed write of this file (errno is the reason).
  void check(bool ok);

  std::FILE* f_ = nullptr;
  std::string name_;
  bool failed_ = false;
};

// The table of file units. Every file of the model is opened on a unit number
// that FINDUNIT gives and closed by its owner through closeUnit.
inline constexpr int MAXUNIT = 200;

// First even unit number at or above `start` on which no file is open.
int FINDUNIT(int start);

bool isOpen(int unit);

// Opens an existing text file for sequential reading (status "OLD"). A file
// that cannot be read is a read error naming it.
LineFile& openInput(int unit, const std::string& path);

// Opens a text file for writing. `status` "NEW" requires that the file does
// not exist yet (otherwise the model stops naming the file); "UNKNOWN" and
// "OLD" create it or replace its contents. Trailing blanks of the status are
// ignored, case too.
OutFile& openOutput(int unit, const std::string& path, std::string_view status);

// Opens an output file again that the model wrote and closed before, for
// records after those it holds (status "OLD", position "APPEND"); a file that
// is gone is created.
OutFile& appendOutput(int unit, const std::string& path);

LineFile& inputOn(int unit);
OutFile& outputOn(int unit);

// Closes the file on `unit` (an output file checked: a failed flush or
// close stops the model); a unit without an open file is left alone.
void closeUnit(int unit);
// Flushes and closes every open file (the stop protocol); an output file
// that cannot be completed is named on the console, since the model is
// stopping anyway.
void closeAll();

// Writes one record to the file on `unit` (the log and every output writer).
void writeLine(int unit, std::string_view text);

}  // namespace vado
