#include <gtest/gtest.h>

#include "runcontrol/tables.h"

using namespace vado;

TEST(Tables, AfgenInterpolatesAndEndsWhereTheTableDescends) {
  const double t[8] = {0, 0, 10, 100, 20, 100, 0, 0};
  EXPECT_DOUBLE_EQ(AFGEN(t, 8, -5), 0);
  EXPECT_DOUBLE_EQ(AFGEN(t, 8, 5), 50);
  EXPECT_DOUBLE_EQ(AFGEN(t, 8, 15), 100);
  EXPECT_DOUBLE_EQ(AFGEN(t, 8, 25), 100);
  const double full[4] = {0, 1, 10, 3};
  EXPECT_DOUBLE_EQ(AFGEN(full, 4, 20), 3);
  const double step[8] = {0, 0, 5, 1, 5, 2, 10, 2};
  EXPECT_DOUBLE_EQ(AFGEN(step, 8, 5), 1);
  EXPECT_DOUBLE_EQ(AFGEN(step, 8, 5.5), 2);
}

TEST(Tables, AfgenUsesOnlyTheValuesThatWereRead) {
  // One pair at x = 0: its y for every x, not the zero tail of the storage.
  const double one[6] = {0, 7, 0, 0, 0, 0};
  EXPECT_DOUBLE_EQ(AFGEN(one, 2, 0), 7);
  EXPECT_DOUBLE_EQ(AFGEN(one, 2, 3), 7);
  // A shorter table read into storage that held a longer one never sees its tail.
  const double reused[8] = {0, 1, 10, 2, /* old tail: */ 20, 50, 30, 60};
  EXPECT_DOUBLE_EQ(AFGEN(reused, 4, 25), 2);
}

TEST(Tables, StepnrAndLimit) {
  const double s[3] = {1, 5, 10};
  EXPECT_EQ(STEPNR(s, 3, 0), 1);
  EXPECT_EQ(STEPNR(s, 3, 5), 2);
  EXPECT_EQ(STEPNR(s, 3, 7), 2);
  EXPECT_EQ(STEPNR(s, 3, 12), 3);
  const double tail[4] = {1, 5, 0, 0};
  EXPECT_EQ(STEPNR(tail, 4, 7), 2);
  EXPECT_EQ(STEPNR(tail, 2, 7), 2);
  const double longer[4] = {1, 5, 8, 9};
  EXPECT_EQ(STEPNR(longer, 2, 8.5), 2);  // a shorter table ignores the old tail
  EXPECT_DOUBLE_EQ(LIMIT(0, 1, -0.5), 0);
  EXPECT_DOUBLE_EQ(LIMIT(0, 1, 1.5), 1);
  EXPECT_DOUBLE_EQ(LIMIT(0, 1, 0.3), 0.3);
  EXPECT_DOUBLE_EQ(LIMIT(5, 3, 4), 5);
  EXPECT_DOUBLE_EQ(LIMIT(5, 3, 6), 3);
}
