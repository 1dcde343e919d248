// The table of output variables against the reader values that the x-y
// graph's lookups name, and the units and captions its axes show.
#include <gtest/gtest.h>

#include "viewers/outputreaders.h"
#include "viewers/outputvariables.h"

using namespace vadogui;

TEST(OutputVariables, ReaderValuesOfEveryKind) {
  const auto& table = OutputVariables();
  for (int code = 0; code < NumOutputVariables; ++code) EXPECT_EQ(table[code].Code, code);
  // Meteo 2..11 -> 1..10, crop 12..19 -> 1..8, cumulative balance 26..39 ->
  // 1..14, surface water 40..48 -> 1..9.
  for (int code = 2; code <= 11; ++code) EXPECT_EQ(table[code].Value, code - 1);
  for (int code = 12; code <= 19; ++code) EXPECT_EQ(table[code].Value, code - 11);
  for (int code = 26; code <= 39; ++code) EXPECT_EQ(table[code].Value, code - 25);
  for (int code = 40; code <= 48; ++code) EXPECT_EQ(table[code].Value, code - 39);
  // Increments of 26, 28, 30..37 in that order; the solute codes in the
  // order SQTOP, DECTOT, ROTTOT, SQDRA, SQRAP, SQBOT, SAMPRO, SAMCRA, SAMAQ, SQSUR.
  const int incCodes[] = {26, 28, 30, 31, 32, 33, 34, 35, 36, 37};
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(table[incCodes[k - 1]].IncValue, k);
  for (int code : {27, 29, 38, 39}) EXPECT_EQ(table[code].IncValue, 0);
  const int solute[] = {1, 2, 3, 7, 8, 6, 4, 5, 9, 10};
  for (int code = 49; code <= 58; ++code) EXPECT_EQ(table[code].Value, solute[code - 49]) << code;
  // Water content, head, concentration, temperature, water flux, solute flux.
  const int soil[] = {2, 1, 3, 4, 5, 6};
  for (int code = 20; code <= 25; ++code) EXPECT_EQ(table[code].Value, soil[code - 20]) << code;
}

TEST(OutputVariables, CaptionsUnitsAndTheCumulativeRule) {
  EXPECT_EQ(VariableCaption(6), "Vapour pressure");
  EXPECT_EQ(VariableCaption(59), "Not defined");
  EXPECT_EQ(VariableCaption(-1), "Not defined");
  struct Case {
    int code;
    bool cumulative;
    const char* unit;
    bool increments;
  } cases[] = {{0, false, "", false},        {1, true, "", false},          {26, false, "(cm/d)", true},
               {26, true, "(cm)", false},    {27, false, "(cm)", false},    {37, false, "(cm/d)", true},
               {38, false, "(cm)", false},   {39, true, "(cm)", false},     {43, true, "(cm/d)", false},
               {55, false, "(mg/cm2/d)", false}, {20, false, "(cm3/cm3)", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(VariableUnit(c.code, c.cumulative), QString::fromLatin1(c.unit)) << c.code;
    EXPECT_EQ(ReadFromIncrements(c.code, c.cumulative), c.increments) << c.code;
  }
}

TEST(SeriesRange, CoversEveryRecordOrNone) {
  TDatedRecords r;
  EXPECT_EQ(RangeOf(r).LastSlot, 0);
  EXPECT_EQ(RangeOf(r).LastRecord, 0);
  r.NumYears = 3;
  r.NumDays[3] = 17;
  const SeriesRange s = RangeOf(r);
  EXPECT_EQ(s.FirstSlot, 1);
  EXPECT_EQ(s.FirstRecord, 1);
  EXPECT_EQ(s.LastSlot, 3);
  EXPECT_EQ(s.LastRecord, 17);
}
