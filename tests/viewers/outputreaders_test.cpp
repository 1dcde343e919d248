// The output-file readers on the model's own output (data/rich: two years
// with irrigation, solutes, heat, a surface water system and three kinds of
// crop, output every 10 days; see data/rich/README) and on small files that
// show the slot and limit rules. Expected values are read off the files'
// columns by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/wait.h>

#include "common/tempdir.h"
#include "guicommon/scripteddialogs.h"
#include "shell/keyobject.h"
#include "shell/vadutil.h"
#include "viewers/outputreaders.h"

using namespace vadogui;

namespace {

const QString RichFolder = QStringLiteral(VADO_SOURCE_DIR "/tests/viewers/data/rich/");

// Path is set after the constructor has read the key file, so the fixture folder replaces whatever
// path the key gives.
TKeyObject RichKey() {
  TKeyObject key(RichFolder + "VADO.KEY");
  key.Path = RichFolder;
  return key;
}

// A summary of three agricultural years (FMAY 4) from 1 January 2001 whose
// sub-runs write A, B and C into folder.
TKeyObject ThreeYearKey(const std::string& folder) {
  // With these dates the sub-runs are 1 January to 31 March 2001 (A), 1 April 2001 to 31 March
  // 2002 (B) and 1 April to 31 December 2002 (C). The tests below choose periods by these limits
  // to decide which files a reader has to open.
  TKeyObject key;
  key.SSRUN = {0, 1, 1, 2001};
  key.ESRUN = {0, 31, 12, 2002};
  key.FMAY = 4;
  key.NumYears = 3;
  key.Path = QString::fromStdString(folder);
  key.METFIL = "ST";
  key.OUTFIL[1] = "A";
  key.OUTFIL[2] = "B";
  key.OUTFIL[3] = "C";
  return key;
}

// A .WBA row of the model's layout for day/month/year with gross rain v.
std::string WbaRow(int day, int month, int year, double v) {
  // The date takes 11 characters and the day number 4, so the gross rain starts at offset 15 and
  // is 7 wide; tests that spoil this field rely on that. v is also written as the net rain. A row
  // is 126 characters and a line end, which fits the buffer.
  char line[160];
  std::snprintf(line, sizeof line,
                "%3d/%02d/%4d%4d%7.2f%7.2f%6.1f%6.1f%8.2f%7.2f%7.2f%7.2f%7.2f%8.2f%8.2f%8.2f%8.1f%6.2f%3d/%02d/%4d\n",
                day, month, year, 1, v, v, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -90.0, 0.0, day, month,
                year);
  return line;
}

// Three lines that start with an asterisk come before the rows, and the tests put this text in
// front of every file built with WbaRow.
const std::string WbaHeader = "* header\n*\n*<====>\n";

}  // namespace

// The number starts at 1 and rises with each first day of month FMAY after the start, up to and
// including the date. From 1 January 2001 with FMAY 4, 31 March 2001 gives 1, 1 April 2001 gives 2
// and 1 April 2002 gives 3. A start on such a day does not count itself: from 1 April 2001 that
// same day is still 1.
TEST(SubRunOfDate, CountsFirstDaysOfTheAgriculturalYear) {
  TKeyObject key;
  struct Case {
    int startDay, startMonth, fmay;
    QDate date;
    int subRun;
  } cases[] = {
      {1, 1, 4, QDate(2001, 1, 1), 1},   {1, 1, 4, QDate(2001, 3, 31), 1}, {1, 1, 4, QDate(2001, 4, 1), 2},
      {1, 1, 4, QDate(2002, 4, 1), 3},   {1, 4, 4, QDate(2001, 4, 1), 1},  {1, 4, 4, QDate(2002, 3, 31), 1},
      {1, 4, 4, QDate(2002, 4, 1), 2},   {1, 1, 1, QDate(2001, 1, 1), 1},  {1, 1, 1, QDate(2003, 1, 1), 3},
      {15, 6, 1, QDate(2001, 12, 31), 1}};
  for (const Case& c : cases) {
    // Element 0 of the date is filler; day, month and year stand at 1 to 3. The same key serves
    // all cases, so each one must set both the start and FMAY.
    key.SSRUN = {0, c.startDay, c.startMonth, 2001};
    key.FMAY = c.fmay;
    EXPECT_EQ(SubRunOfDate(key, c.date), c.subRun) << c.date.toString().toStdString() << " FMAY " << c.fmay;
  }
}

TEST(WBAObject, ReadsEveryColumnOfTheModelsFile) {
  test::ScriptedDialogs d;
  TWBAObject wba(RichKey(), QDate(2001, 1, 1), QDate(2002, 12, 31));
  EXPECT_TRUE(d.shown.empty());
  ASSERT_EQ(wba.NumYears, 2);
  // Slots, records and value numbers all count from 1. Output every 10 days puts record r on day
  // 10r of the year, so the 36th is day 360, 26 December.
  EXPECT_EQ(wba.NumDays[1], 36);
  EXPECT_EQ(wba.NumDays[2], 36);
  EXPECT_EQ(wba.Dates[1][1], QDate(2001, 1, 10));
  EXPECT_EQ(wba.Dates[2][36], QDate(2002, 12, 26));
  // 19/06/2001 170  40.37  39.57   2.5   2.4    0.00  10.11  10.11  17.10  10.43   32.22    0.81   -9.97  -142.0
  const int r = 17;
  ASSERT_EQ(wba.Dates[1][r], QDate(2001, 6, 19));
  const float expected[] = {40.37f, 39.57f, 2.5f,  2.4f,  0.9f,  0.0f,  10.11f,
                            10.11f, 17.10f, 10.43f, 32.22f, 0.81f, -9.97f, -142.0f};
  // Value 5 has no column in the row quoted above: 0.9 is what the first two pairs lose from gross
  // to net, (40.37 - 39.57) + (2.5 - 2.4). The values after it are therefore one place further on
  // than their columns.
  for (int k = 1; k <= 14; ++k) EXPECT_NEAR(wba.Value(k)[1][r], expected[k - 1], 1e-4) << "value " << k;
}

TEST(WBAObject, PeriodInALaterYearReadsThatYearsFilesOnly) {
  test::ScriptedDialogs d;
  TWBAObject wba(RichKey(), QDate(2002, 7, 1), QDate(2002, 12, 31));
  // Slots number the files that gave records, not the sub-runs, so the second sub-run lands in
  // slot 1 here. Days 190 to 360 in steps of 10 make 18 records.
  ASSERT_EQ(wba.NumYears, 1);
  EXPECT_EQ(wba.NumDays[1], 18);
  EXPECT_EQ(wba.Dates[1][1], QDate(2002, 7, 9));
  // 9/07/2002 190  46.36  45.02
  EXPECT_FLOAT_EQ(wba.GrossRain[1][1], 46.36f);
  EXPECT_FLOAT_EQ(wba.NetRain[1][1], 45.02f);
}

TEST(INCObject, ReadsEveryColumnOfTheModelsFile) {
  test::ScriptedDialogs d;
  TINCObject inc(RichKey(), QDate(2001, 1, 1), QDate(2001, 12, 31));
  ASSERT_EQ(inc.NumYears, 1);
  EXPECT_EQ(inc.NumDays[1], 36);
  // 9/06/2001 160   2.480   2.500   0.460   0.000   2.520   2.520   0.220   0.220   -0.152  -0.150
  const int r = 16;
  ASSERT_EQ(inc.Dates[1][r], QDate(2001, 6, 9));
  const float expected[] = {2.48f, 2.5f, 0.46f, 0.0f, 2.52f, 2.52f, 0.22f, 0.22f, -0.152f, -0.15f};
  // Record 16 is day 160, and the ten values follow the columns in order.
  for (int k = 1; k <= 10; ++k) EXPECT_NEAR(inc.Value(k)[1][r], expected[k - 1], 1e-5) << "value " << k;
}

TEST(SBAObject, ReadsEveryColumnOfTheModelsFile) {
  test::ScriptedDialogs d;
  TSBAObject sba(RichKey(), QDate(2001, 6, 1), QDate(2001, 6, 30));
  ASSERT_EQ(sba.NumYears, 1);
  // Records are counted from the start of the period and not of the file: June holds days 160, 170
  // and 180, so 9 June is record 1.
  ASSERT_EQ(sba.NumDays[1], 3);
  // 9/06/2001 160  0.1946E+01  0.2458E+02  0.7450E-01  0.5264E+01  0.0000E+00  0.1777E+00  0.1624E+01
  //                0.0000E+00  0.1018E+01  0.1425E+01
  ASSERT_EQ(sba.Dates[1][1], QDate(2001, 6, 9));
  const float expected[] = {1.946f, 24.58f, 0.0745f, 5.264f, 0.0f, 0.1777f, 1.624f, 0.0f, 1.018f, 1.425f};
  for (int k = 1; k <= 10; ++k) EXPECT_NEAR(sba.Value(k)[1][1], expected[k - 1], 1e-5) << "value " << k;
}

TEST(SWBObject, SkipsTheInitialRowAndReadsEveryColumn) {
  test::ScriptedDialogs d;
  TSWBObject swb(RichKey(), QDate(2002, 1, 1), QDate(2002, 12, 31));
  ASSERT_EQ(swb.NumYears, 1);
  EXPECT_EQ(swb.NumDays[1], 36);
  EXPECT_EQ(swb.Dates[1][1], QDate(2002, 1, 10));
  // 9/06/2002 160 -135.4 -120.0 -130.0   0.3  -0.15   0.10   0.00  32.69   0.10  33.17
  const int r = 16;
  ASSERT_EQ(swb.Dates[1][r], QDate(2002, 6, 9));
  const float expected[] = {-120.0f, -130.0f, 0.3f, -0.15f, 0.10f, 0.0f, 32.69f, 0.10f, 33.17f};
  // The row has ten numbers after the day number but only nine values are checked: the first,
  // -135.4, is passed over and value 1 is -120.0.
  for (int k = 1; k <= 9; ++k) EXPECT_NEAR(swb.Value(k)[1][r], expected[k - 1], 1e-4) << "value " << k;
}

TEST(VAPObject, SkipsTheCommentBlockAndReadsEveryCompartment) {
  test::ScriptedDialogs d;
  TVAPObject vap(RichKey(), QDate(2001, 1, 1), QDate(2002, 12, 31));
  EXPECT_TRUE(d.shown.empty());
  ASSERT_EQ(vap.NumYears, 2);
  EXPECT_EQ(vap.NumComp, 20);
  // The first run's initial profile and the second run's first output day
  // are comment blocks.
  EXPECT_EQ(vap.NumDays[1], 36);
  EXPECT_EQ(vap.Dates[1][1], QDate(2001, 1, 10));
  EXPECT_EQ(vap.NumDays[2], 35);
  EXPECT_EQ(vap.Dates[2][1], QDate(2002, 1, 20));
  EXPECT_FLOAT_EQ(vap.NodeDepth[1], -5.0f);
  EXPECT_FLOAT_EQ(vap.NodeDepth[20], -195.0f);
  // Ten compartments of 10 cm: boundaries at -10, -20, ..., -200.
  for (int i = 1; i <= 20; ++i) EXPECT_NEAR(vap.CompBottom[i], -10.0f * i, 1e-4) << i;
  //  9/06/2001 160   -15.0  0.277    -99.019  0.121E-01  14.4  -0.499E-01  -0.603E-03
  ASSERT_EQ(vap.Dates[1][16], QDate(2001, 6, 9));
  // The arguments are slot, record and compartment, so this is the second compartment, the one
  // with its node at -15.
  EXPECT_FLOAT_EQ(vap.Theta(1, 16, 2), 0.277f);
  EXPECT_FLOAT_EQ(vap.Head(1, 16, 2), -99.019f);
  EXPECT_FLOAT_EQ(vap.Conc(1, 16, 2), 0.0121f);
  EXPECT_FLOAT_EQ(vap.Temp(1, 16, 2), 14.4f);
  EXPECT_FLOAT_EQ(vap.WaterFlux(1, 16, 2), -0.0499f);
  EXPECT_FLOAT_EQ(vap.SoluteFlux(1, 16, 2), -0.000603f);
}

TEST(VAPObject, MissingFilesCommentOnlyFilesAndUnreadableLines) {
  TempDir dir;
  const std::string head = "* date depth\n* cm\n";
  const std::string initial = "* 1/01/2001   0    -5.0  0.287    -89.000  0.000E+00 -99.9   0.000E+00   0.000E+00\n\n";
  // A: only the initial profile; C: one good block, then a field of asterisks.
  dir.write("A.VAP", head + initial);
  dir.write("C.VAP", head + initial +
                         " 10/04/2002  99    -5.0  0.300    -76.707  0.684E-01   3.5  -0.437E-02  -0.299E-03\n"
                         " 10/04/2002  99   -15.0  0.310    -68.292  0.812E-01   5.3  -0.469E-01  -0.381E-02\n\n"
                         " 20/04/2002 109    -5.0  0.300 **********  0.684E-01   3.5  -0.437E-02  -0.299E-03\n");
  test::ScriptedDialogs d;
  TVAPObject vap(ThreeYearKey(dir.folder()), QDate(2001, 1, 1), QDate(2002, 12, 31));
  // The messages come in the order of the sub-runs. A.VAP causes none, since a file with nothing
  // but comments is no error. The folder string already ends in a separator, as the names are
  // joined to it directly.
  EXPECT_EQ(d.texts(), QStringList({"File " + QString::fromStdString(dir.folder()) + "B.VAP was not found.",
                                    "Cannot read " + QString::fromStdString(dir.folder()) + "C.VAP"}));
  // Neither A nor the missing B takes a slot, so the third sub-run's file fills slot 1.
  ASSERT_EQ(vap.NumYears, 1);
  EXPECT_EQ(vap.NumComp, 2);
  // The block read before the fault stays, so does the date of the broken one.
  EXPECT_EQ(vap.NumDays[1], 2);
  EXPECT_FLOAT_EQ(vap.Head(1, 1, 2), -68.292f);
}

TEST(VAPObject, ReadsAtMostSixtyCompartments) {
  TempDir dir;
  std::string text = "* head\n* comment block\n\n";
  // Compartments of 2 cm have nodes at -1, -3, -5 and so on, two more of them than the limit. The
  // 60th node is at -1 - 2 * 59 = -119, which puts its bottom at -120.
  for (int i = 1; i <= 62; ++i) {
    char line[120];
    std::snprintf(line, sizeof line, " 10/04/2001  99%8.1f  0.300    -76.707  0.684E-01   3.5  -0.437E-02  -0.299E-03\n",
                  -1.0 - 2.0 * (i - 1));
    text += line;
  }
  dir.write("B.VAP", text + "\n");
  TKeyObject key = ThreeYearKey(dir.folder());
  test::ScriptedDialogs d;
  // The period is exactly the second sub-run, so the absent A.VAP and C.VAP are not looked for and
  // the only message is the one on the limit.
  TVAPObject vap(key, QDate(2001, 4, 1), QDate(2002, 3, 31));
  EXPECT_EQ(d.texts(), QStringList({"File " + QString::fromStdString(dir.folder()) +
                                    "B.VAP holds more than 60 compartments: only the upper 60 are read."}));
  EXPECT_EQ(vap.NumComp, 60);
  EXPECT_FLOAT_EQ(vap.NodeDepth[60], -119.0f);
  EXPECT_FLOAT_EQ(vap.CompBottom[60], -120.0f);
}

TEST(BalanceReaders, SlotPerFileWithRecordsAndMissingFilesReported) {
  TempDir dir;
  // A ends in March, B is missing, C has a record outside the period.
  dir.write("A.WBA", WbaHeader + WbaRow(10, 1, 2001, 1.0) + WbaRow(31, 3, 2001, 2.0));
  // The blank line between the April records must not end the reading, and the record of 1 January
  // 2003 lies after the period, which leaves two.
  dir.write("C.WBA", WbaHeader + WbaRow(10, 4, 2002, 3.0) + "\n" + WbaRow(20, 4, 2002, 4.0) + WbaRow(1, 1, 2003, 9.0));
  test::ScriptedDialogs d;
  TWBAObject wba(ThreeYearKey(dir.folder()), QDate(2001, 1, 1), QDate(2002, 12, 31));
  EXPECT_EQ(d.texts(), QStringList({"File " + QString::fromStdString(dir.folder()) + "B.WBA was not found."}));
  // The missing B is reported but takes no slot, so C's records follow directly in slot 2.
  ASSERT_EQ(wba.NumYears, 2);
  EXPECT_EQ(wba.NumDays[1], 2);
  EXPECT_EQ(wba.NumDays[2], 2);
  EXPECT_EQ(wba.Dates[2][2], QDate(2002, 4, 20));
  EXPECT_FLOAT_EQ(wba.GrossRain[2][2], 4.0f);

  // 1 January to 31 March lies in the first agricultural year only.
  test::ScriptedDialogs d2;
  // B.WBA is still missing, but this period needs only the first sub-run, so nothing is reported.
  // d2 collects the messages of this reader apart from those already in d.
  TWBAObject first(ThreeYearKey(dir.folder()), QDate(2001, 1, 1), QDate(2001, 3, 31));
  EXPECT_TRUE(d2.shown.empty());
  EXPECT_EQ(first.NumYears, 1);
  EXPECT_EQ(first.NumDays[1], 2);
}

TEST(BalanceReaders, AFieldThatDoesNotConvertEndsTheReading) {
  TempDir dir;
  std::string bad = WbaRow(10, 1, 2001, 1.0);
  // Offset 15 and width 7 are the gross rain field of WbaRow, so the rest of the row keeps its
  // columns.
  bad.replace(15, 7, "*******");
  dir.write("A.WBA", WbaHeader + bad);
  test::ScriptedDialogs d;
  // A balance reader throws on a bad field, while the .VAP reader reports it and keeps the blocks
  // read before. Callers have to treat the two differently.
  EXPECT_THROW(TWBAObject(ThreeYearKey(dir.folder()), QDate(2001, 1, 1), QDate(2001, 3, 31)), ConvertError);
  // A line cut short does not convert either, nor a number beyond single
  // precision, which would be an infinity on the graph.
  dir.write("A.WBA", WbaHeader + WbaRow(10, 1, 2001, 1.0).substr(0, 60) + "\n");
  // Cut at 60 of its 126 characters, the row has nothing left for its last columns.
  EXPECT_THROW(TWBAObject(ThreeYearKey(dir.folder()), QDate(2001, 1, 1), QDate(2001, 3, 31)), ConvertError);
  std::string huge = WbaRow(10, 1, 2001, 1.0);
  // The text is padded to 7 characters to keep the row aligned. 1E+39 is a valid double but above
  // the largest float, about 3.4E+38, so the range must be checked for single precision.
  huge.replace(15, 7, "  1E+39");
  dir.write("A.WBA", WbaHeader + huge);
  EXPECT_THROW(TWBAObject(ThreeYearKey(dir.folder()), QDate(2001, 1, 1), QDate(2001, 3, 31)), ConvertError);
}

TEST(BalanceReaders, MoreThanTenYearsAreCutAtTen) {
  TempDir dir;
  TKeyObject key;
  key.SSRUN = {0, 1, 1, 2001};
  key.ESRUN = {0, 31, 12, 2012};
  // With FMAY 1 and a start on 1 January each calendar year is a sub-run of its own: file Y1 is
  // 2001 and Y12 is 2012.
  key.FMAY = 1;
  key.Path = QString::fromStdString(dir.folder());
  for (int k = 1; k <= 12; ++k) {
    key.OUTFIL[k] = QString("Y%1").arg(k);
    dir.write("Y" + std::to_string(k) + ".INC",
              "* inc\n 10/01/" + std::to_string(2000 + k) +
                  "  10   1.000   0.000   0.000   0.000   0.000   0.000   0.000   0.000    0.000   0.000\n");
  }
  test::ScriptedDialogs d;
  TINCObject inc(key, QDate(2001, 1, 1), QDate(2012, 12, 31));
  EXPECT_EQ(d.texts(), QStringList({"The period holds more than 10 years: only the first 10 are read."}));
  EXPECT_EQ(inc.NumYears, 10);
  // The earliest years are kept, so slot 10 is 2010, and the files of 2011 and 2012 are left out
  // under a single message.
  EXPECT_EQ(inc.Dates[10][1], QDate(2010, 1, 10));
}

TEST(MeteoObject, OneSlotPerYearFileWithSumsStartingAgain) {
  TKeyObject key = RichKey();
  test::ScriptedDialogs d;
  // Weather is split by calendar year and not by sub-run: three days of December go to slot 1 and
  // two of January to slot 2.
  TMeteoObject met(key, QDate(2001, 12, 29), QDate(2002, 1, 2));
  EXPECT_TRUE(d.shown.empty());
  ASSERT_EQ(met.NumYears, 2);
  ASSERT_EQ(met.NumDays[1], 3);
  ASSERT_EQ(met.NumDays[2], 2);
  EXPECT_EQ(met.Dates[1][1], QDate(2001, 12, 29));
  EXPECT_EQ(met.Dates[2][2], QDate(2002, 1, 2));
  // '    260'  1  1 2002  2500.0  -1.4   1.2 0.588  2.69   0.0   0.3
  const float jan1[] = {2500.0f, -1.4f, -0.1f, 1.2f, 0.588f, 2.69f, 0.0f, 0.0f, 0.3f, 0.3f};
  // Value 3, -0.1, comes from the two temperatures, (-1.4 + 1.2) / 2. The last two columns each
  // appear twice, as the day's value and as a sum, and these are equal on the first day of a slot.
  // The rain sum is 0.0 here although slot 1 ended at 9.7.
  for (int k = 1; k <= 10; ++k) EXPECT_NEAR(met.Value(k)[2][1], jan1[k - 1], 1e-5) << "value " << k;
  // Rain 5.5, 3.3, 0.9 and temperatures (-1.7, 3.4), (-3.6, 2.1), (-5.8, 5.1).
  EXPECT_NEAR(met.RainSum[1][3], 9.7f, 1e-5);
  // Each term is the mean of a day's two temperatures, for example (-1.7 + 3.4) / 2 = 0.85; the
  // sum is -0.25.
  EXPECT_NEAR(met.TSum[1][3], 0.85f - 0.75f - 0.35f, 1e-5);
  EXPECT_NEAR(met.ETRefSum[1][3], 0.6f, 1e-5);
  // 2 January: (-4.1 + 0.0) / 2 added to -0.1.
  EXPECT_NEAR(met.TSum[2][2], -2.15f, 1e-5);
  EXPECT_NEAR(met.ETRefSum[2][2], 0.4f, 1e-5);
}

TEST(MeteoObject, NamesTheFileByTheYearsLastThreeDigits) {
  TempDir dir;
  TKeyObject key = ThreeYearKey(dir.folder());
  test::ScriptedDialogs d;
  // The period reaches beyond the key's run of 2001 and 2002 on both sides: the years of the
  // period, not those of the key, decide which files are sought. From 1999 to 2005 that makes
  // seven names.
  TMeteoObject met(key, QDate(1999, 12, 31), QDate(2005, 1, 1));
  const QString folder = QString::fromStdString(dir.folder());
  ASSERT_EQ(d.texts().size(), 7);
  EXPECT_EQ(d.texts().first(), "File " + folder + "ST.999 was not found.");
  EXPECT_EQ(d.texts().last(), "File " + folder + "ST.005 was not found.");
  // With no file found at all, slot 1 can still be read and holds no records.
  EXPECT_EQ(met.NumDays[1], 0);
}

TEST(CRPObject, OneRecordPerDayBetweenCropsAndTheColumnsOfEachKind) {
  test::ScriptedDialogs d;
  // Days without a crop get a record of zeros each, while a crop gives records only on its output
  // days. A record's index is therefore not its day of the year once a crop has begun.
  TCRPObject crp(RichKey(), QDate(2001, 1, 1), QDate(2002, 12, 31));
  EXPECT_TRUE(d.shown.empty());
  ASSERT_EQ(crp.NumYears, 2);
  // 2001: zeros 1/1-9/5 (129 days), 11 detailed records 10/5-15/8, zeros
  // 16/8-6/9 (22 days), 10 grass records 7/9-30/11, zeros 1/12-31/12 (31).
  ASSERT_EQ(crp.NumDays[1], 129 + 11 + 22 + 10 + 31);
  EXPECT_EQ(crp.Dates[1][1], QDate(2001, 1, 1));
  EXPECT_EQ(crp.Dates[1][129], QDate(2001, 5, 9));
  EXPECT_EQ(crp.Dates[1][130], QDate(2001, 5, 10));
  EXPECT_EQ(crp.Dates[1][141], QDate(2001, 8, 16));
  EXPECT_EQ(crp.Dates[1][163], QDate(2001, 9, 7));
  EXPECT_EQ(crp.Dates[1][203], QDate(2001, 12, 31));
  // These records are the first and last of each stretch of zeros, so a crop's values running over
  // into the bare days would show here.
  for (int r : {1, 129, 141, 162, 173, 203})
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(crp.Value(k)[1][r], 0.0f) << r << " value " << k;
  // Detailed, 29/07/2001 (record 138): LAI 3.37, RD 50, CRT0 1.00,
  // CPWDM 16723, CWDM 16723, CPWSO 13444, CWSO 13444.
  ASSERT_EQ(crp.Dates[1][138], QDate(2001, 7, 29));
  const float detailed[] = {3.37f, 50.0f, 1.0f, 1.0f, 16723.0f, 16723.0f, 13444.0f, 13444.0f};
  // Value 4 is the actual over the potential dry matter, 16723 / 16723 = 1. Values 5 to 8 are
  // potential and actual dry matter, then potential and actual storage organs.
  for (int k = 1; k <= 8; ++k) EXPECT_FLOAT_EQ(crp.Value(k)[1][138], detailed[k - 1]) << "value " << k;
  // Grass, 17/10/2001 (record 167): LAI 0.72, RD 40, CRT0 1.00, PSTDM 537,
  // STDM 534, PHADM 3668, HADM 3763: storage organs as dry matter.
  ASSERT_EQ(crp.Dates[1][167], QDate(2001, 10, 17));
  const float grass[] = {0.72f, 40.0f, 1.0f, 4297.0f / 4205.0f, 4205.0f, 4297.0f, 4205.0f, 4297.0f};
  // Grass dry matter is the sum of two columns: 537 + 3668 = 4205 potential and 534 + 3763 = 4297
  // actual. Their ratio is about 1.02 and is not limited to 1. With no storage organs of its own,
  // grass repeats both sums in values 7 and 8.
  for (int k = 1; k <= 8; ++k) EXPECT_FLOAT_EQ(crp.Value(k)[1][167], grass[k - 1]) << "value " << k;
  // Simple, 20/05/2002: 0.29 0.95 1.0 19 1.00 1.00 (DVS LAI CF RD CRT RELY).
  ASSERT_EQ(crp.Dates[2][131], QDate(2002, 5, 20));
  const float simple[] = {0.95f, 19.0f, 1.0f, 1.0f, 0, 0, 0, 0};
  // DVS and CF are passed over. This kind has no dry matter columns, so value 4 is taken from RELY
  // and values 5 to 8 are zero.
  for (int k = 1; k <= 8; ++k) EXPECT_FLOAT_EQ(crp.Value(k)[2][131], simple[k - 1]) << "value " << k;
  EXPECT_EQ(crp.Dates[2][crp.NumDays[2]], QDate(2002, 12, 31));
}

TEST(CRPObject, PeriodInsideASubRunAndAYieldWithoutPotentialDryMatter) {
  TempDir dir;
  dir.write("A.CAL", "* calendar\n  'DET' 2 '' 1 2 1 3 1 2\n* end\n");
  dir.write("A.CR1", "* h\n*\n*\n  2/02/2001  33   1 0.10 0.20   1.0   5 1.00 1.00     0     0     0     0\n"
                     "  3/02/2001  34   2 0.10 0.30   1.0   6 0.90 0.80   100    50    30    20\n");
  TKeyObject key = ThreeYearKey(dir.folder());
  key.CALFIL[1] = "A";
  key.CALFIL[2] = "NONE";
  test::ScriptedDialogs d;
  // The period starts inside the first sub-run and ends inside the second, so both calendars are
  // needed.
  TCRPObject crp(key, QDate(2001, 1, 31), QDate(2001, 4, 2));
  EXPECT_EQ(d.texts(), QStringList({"File " + QString::fromStdString(dir.folder()) + "NONE.CAL was not found."}));
  ASSERT_EQ(crp.NumYears, 2);
  // 31/1 and 1/2 zero, two records, zeros up to the sub-run's last day 31/3.
  ASSERT_EQ(crp.NumDays[1], 60);
  EXPECT_EQ(crp.Dates[1][1], QDate(2001, 1, 31));
  EXPECT_EQ(crp.Dates[1][60], QDate(2001, 3, 31));
  EXPECT_FLOAT_EQ(crp.LAI[1][3], 0.2f);
  // The potential dry matter is 0 on this day, so the ratio is set to 0 instead of being divided.
  EXPECT_EQ(crp.RelYield[1][3], 0.0f);
  const float detailed[] = {0.3f, 6.0f, 0.9f, 0.5f, 100.0f, 50.0f, 30.0f, 20.0f};
  // For this crop value 4 is 50 / 100 = 0.5 and not the 0.80 in the row, while value 3 is the
  // column 0.90.
  for (int k = 1; k <= 8; ++k) EXPECT_FLOAT_EQ(crp.Value(k)[1][4], detailed[k - 1]) << "value " << k;
  // The second sub-run without a calendar: zeros on 1 and 2 April.
  ASSERT_EQ(crp.NumDays[2], 2);
  EXPECT_EQ(crp.Dates[2][2], QDate(2001, 4, 2));
}

TEST(CRPObject, ARunWithoutACalendarOrAKeyWithoutAnAgriculturalYear) {
  TempDir dir;
  TKeyObject key = ThreeYearKey(dir.folder());
  test::ScriptedDialogs d;
  // The third sub-run names no calendar: bare soil, nothing to report.
  TCRPObject bare(key, QDate(2002, 4, 1), QDate(2002, 4, 5));
  EXPECT_TRUE(d.shown.empty());
  // A sub-run without a calendar still fills a slot with one zero record for each day from 1 to 5
  // April.
  ASSERT_EQ(bare.NumYears, 1);
  EXPECT_EQ(bare.NumDays[1], 5);
  EXPECT_EQ(bare.LAI[1][5], 0.0f);
  // A first month of the agricultural year that no calendar has reads nothing.
  key.FMAY = 13;
  TCRPObject none(key, QDate(2001, 1, 1), QDate(2002, 12, 31));
  EXPECT_EQ(none.NumDays[1], 0);
  // No month is number 13, so no first day is ever counted and the sub-run stays 1 even at the end
  // of the run.
  EXPECT_EQ(SubRunOfDate(key, QDate(2002, 12, 31)), 1);
}

TEST(OutputReaders, ReadTheModelsOutputAsItIsWrittenNow) {
  // The model writes the fixture's files again from its inputs: every reader
  // takes them without a message or a conversion error and finds the records
  // of the same days as in the fixture (the values may move with the model).
  TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(RichFolder.toStdString())) {
    const std::string name = entry.path().filename().string();
    // Files that start with R200 are left out of the copy, so the readers cannot pass on old
    // results: what they find under those names must come from this run.
    if (name.rfind("R200", 0) != 0) std::filesystem::copy_file(entry.path(), dir.path() / name);
  }
  // The model is started from inside the copied folder, where it finds its inputs. The quotes keep
  // paths with spaces in one piece.
  const std::string command = "cd '" + dir.path().string() + "' && '" VADO_BINARY "' > /dev/null";
  // std::system returns a wait status, from which WEXITSTATUS takes the exit code. The run is
  // expected to end with 99 and not with 0.
  ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 99);
  TKeyObject fresh = RichKey();
  fresh.Path = QString::fromStdString(dir.folder());
  const QDate start(2001, 1, 1), end(2002, 12, 31);
  test::ScriptedDialogs d;
  // The counts are asserted before the dates are indexed, so no record is compared that one side
  // lacks. A failed ASSERT leaves only this lambda, and the remaining comparisons still run.
  auto sameDays = [](const TDatedRecords& a, const TDatedRecords& b) {
    ASSERT_EQ(a.NumYears, b.NumYears);
    for (int s = 1; s <= a.NumYears; ++s) {
      ASSERT_EQ(a.NumDays[s], b.NumDays[s]);
      for (int r = 1; r <= a.NumDays[s]; ++r) EXPECT_EQ(a.Dates[s][r], b.Dates[s][r]);
    }
  };
  sameDays(TWBAObject(fresh, start, end), TWBAObject(RichKey(), start, end));
  sameDays(TINCObject(fresh, start, end), TINCObject(RichKey(), start, end));
  sameDays(TSWBObject(fresh, start, end), TSWBObject(RichKey(), start, end));
  sameDays(TSBAObject(fresh, start, end), TSBAObject(RichKey(), start, end));
  sameDays(TCRPObject(fresh, start, end), TCRPObject(RichKey(), start, end));
  // These two are kept as objects, unlike the temporaries above, because the number of
  // compartments is compared as well as the days.
  auto a = std::make_unique<TVAPObject>(fresh, start, end);
  auto b = std::make_unique<TVAPObject>(RichKey(), start, end);
  EXPECT_EQ(a->NumComp, b->NumComp);
  sameDays(*a, *b);
  // d has been in place since before the first reader, so this covers the messages of all of them,
  // on the new files and on the fixture.
  EXPECT_TRUE(d.shown.empty()) << d.texts().join("; ").toStdString();
}
