#include "crop/leafclass.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vado;

namespace {

// Leaf classes from (weight, specific leaf area, age) rows, youngest first.
struct Row {
  double wt, sla, age;
};
LEAFCLASSES classes(const std::vector<Row>& rows) {
  LEAFCLASSES lc;
  for (const Row& r : rows) {
    ++lc.NCLASS;
    lc.CLASSWT[lc.NCLASS] = r.wt;
    lc.CLASSSLA[lc.NCLASS] = r.sla;
    lc.CLASSAGE[lc.NCLASS] = r.age;
  }
  return lc;
}

}  // namespace

TEST(LeafClasses, WhatDiesIsWhatTheClassesLose) {
  // Leaves of 10, 20 and 30 kg/ha aged 1, 5 and 6 days, a life span of 5
  // days. Whatever the day's leaf death W, the living leaves lose exactly W
  // plus what is counted as dying of age, and gain the new leaves (5 kg/ha).
  struct Case {
    const char* name;
    double W;
    double ofAge;       // counted as dying of age
    int classes;        // after the day
    double leafArea;    // of the classes left, the new one included
  };
  const Case cases[] = {
      // The two classes at or beyond the span die of age.
      {"no death", 0, 50, 2, 10 * 0.002 + 5 * 0.003},
      // W takes the oldest class and 5 of the next, whose rest dies of age.
      {"partial", 35, 15, 2, 10 * 0.002 + 5 * 0.003},
      // W beyond both old classes reaches the young one; nothing else dies.
      {"into the young class", 54, 0, 2, 6 * 0.002 + 5 * 0.003},
      {"all leaves", 60, 0, 1, 5 * 0.003},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LEAFCLASSES lc = classes({{10, 0.002, 1}, {20, 0.002, 5}, {30, 0.002, 6}});
    const double dalv = leavesDyingOfAge(lc, c.W, 5);
    EXPECT_DOUBLE_EQ(dalv, c.ofAge);
    double LEAFWT = 0, LEAFAREA = 0;
    updateLeafClasses(lc, c.W, 5, 0.5, 5, 0.003, LEAFWT, LEAFAREA);
    EXPECT_DOUBLE_EQ(LEAFWT, 60 - c.W - dalv + 5);
    EXPECT_DOUBLE_EQ(LEAFAREA, c.leafArea);
    ASSERT_EQ(lc.NCLASS, c.classes);
    // The new leaves are the youngest class; the others aged by half a day.
    EXPECT_EQ(lc.CLASSWT[1], 5.0);
    EXPECT_EQ(lc.CLASSAGE[1], 0.0);
    if (c.classes == 2) {
      EXPECT_EQ(lc.CLASSAGE[2], 1.5);
    }
  }
}

TEST(LeafClasses, ExponentialGrowthLimitsTheAreaOfYoungLeaves) {
  struct Case {
    double LAIEXPO, GRLV;
    double SLANEW, GLAIEX;
  };
  // RGRLAI 0.01 at 12 C over a base of 2: the leaf area index of
  // exponential growth grows by a tenth of itself.
  const Case cases[] = {
      {1.0, 100, 0.1 / 100, 0.1},  // 100 kg/ha could have 0.3: limited to 0.1
      {1.0, 10, 0.003, 0.1},       // 10 kg/ha have 0.03: within the limit
      {1.0, 0, 0.003, 0.1},        // no new leaves
      {6.0, 100, 0.003, 0.0},      // a closed canopy grows without the limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.LAIEXPO);
    double SLANEW = 0, GLAIEX = 0;
    newLeafArea(c.LAIEXPO, 0.01, 12, 2, c.GRLV, 0.003, SLANEW, GLAIEX);
    EXPECT_DOUBLE_EQ(SLANEW, c.SLANEW);
    EXPECT_DOUBLE_EQ(GLAIEX, c.GLAIEX);
  }
  EXPECT_EQ(physiologicalAgeing(35, 2), 1.0);
  EXPECT_EQ(physiologicalAgeing(1, 2), 0.0);
}
