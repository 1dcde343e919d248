/*
 * Checks that qtFilter turns bar-separated file filters into Qt's form, with patterns in
 * parentheses, entries joined by two semicolons, and a pattern already in the label not repeated.
 */
#include <gtest/gtest.h>

#include "shell/dialogs.h"

namespace vadogui {
namespace {

TEST(Dialogs, FiltersTakeQtsFormWithTheirPatternsShownOnce) {
  const struct {
    const char* filter;
    const char* qt;
  } cases[] = {
      {"Key Files (*.key)|*.key", "Key Files (*.key)"},
      {"Text|*.a;*.b|All|*.*", "Text (*.a *.b);;All (*.*)"},
      {"DRE files (*.DRE) | *.DRE", "DRE files (*.DRE)"},
      {"TST files (*.TST) |*.TST", "TST files (*.TST)"},
  };
  for (const auto& c : cases) EXPECT_EQ(qtFilter(c.filter), c.qt) << c.filter;
}

}  // namespace
}  // namespace vadogui
