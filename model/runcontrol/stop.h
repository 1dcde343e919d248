#pragma once
#include <exception>
#include <string>

namespace vado {

// Process exit codes of the model.
inline constexpr int EXIT_NORMAL = 99;     // normal end, after SUC.CEX
inline constexpr int EXIT_STOPPED = 1;     // a stop with (or without) a console text
inline constexpr int EXIT_READERROR = 2;   // a read error that no reader guards

// A model stop. It unwinds to the program's entry, which writes `detail` (if
// any) to the console and the log, then `text` to the console, closes every
// open file and exits with `exitCode`.
class ModelStop : public std::exception {
 public:
  ModelStop(std::string text, int exitCode, std::string detail = {})
      : text_(std::move(text)), detail_(std::move(detail)), exitCode_(exitCode) {}
  const std::string& text() const { return text_; }
  const std::string& detail() const { return detail_; }
  int exitCode() const { return exitCode_; }
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
  std::string detail_;
  int exitCode_;
};

// Stop the model with a console text (for example "Check log file").
[[noreturn]] void STOP(const std::string& text);

// Stop the model without a console text (a label that a jump cannot find).
[[noreturn]] void STOPSILENT();

// A read error that no reader guards: names the file, the line number and what
// could not be read, on the console and in the log, and exits with code 2.
[[noreturn]] void READERROR(const std::string& file, int line, const std::string& what);

// Runs `body` and turns a model stop into its console output, closing every
// open file; returns the stop's exit code, or 0 when `body` returned normally.
template <class Body>
int runProtected(Body&& body);

// The unit of the log, to which a stop's detail is written as well.
void registerLog(int unit);

// Writes a stop's detail and text and closes every open file; returns its code.
int finishStop(const ModelStop& stop);
int finishUnexpected(const char* what);

template <class Body>
int runProtected(Body&& body) {
  try {
    body();
    return 0;
  } catch (const ModelStop& stop) {
    return finishStop(stop);
  } catch (const std::exception& e) {
    return finishUnexpected(e.what());
  }
}

}  // namespace vado
