#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runcontrol/stop.h"

// Running drainage routines as the model does, with its stop protocol.
namespace drainagetest {

// Runs `body` with the console captured; returns the exit code (0 when it
// returned) and what it printed.
inline int run(const std::function<void()>& body, std::string& console) {
  testing::internal::CaptureStdout();
  const int code = vado::runProtected(body);
  console = testing::internal::GetCapturedStdout();
  return code;
}

// `body` stops the model, its console ending with the line `text`.
inline void expectStop(const std::function<void()>& body, const std::string& text) {
  std::string console;
  EXPECT_EQ(run(body, console), vado::EXIT_STOPPED) << text;
  const std::string tail = text + "\n";
  EXPECT_TRUE(console.size() >= tail.size() && console.compare(console.size() - tail.size(), tail.size(), tail) == 0)
      << "expected the stop \"" << text << "\", the console shows:\n" << console;
}

}  // namespace drainagetest
