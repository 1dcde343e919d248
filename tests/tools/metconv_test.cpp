/*
 * Checks the conversion of daily station observations into the model's weather files, on a
 * three-day station text built in memory. The text goes through readStation and convert to
 * WeatherDay records, and weatherFile turns these into text that is compared byte for byte and
 * then read back with the model's own LineFile and ListReader. Separate tests cover the formulas,
 * the file names and the errors for unreadable input.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "metconv/convert.h"
#include "runcontrol/freeformat.h"
#include "runcontrol/linefile.h"

using namespace metconv;

namespace {

// A station file in the published layout: a description, the line that
// names the 41 columns, and one line per day.
const char* COLUMNS =
    "STN,YYYYMMDD,DDVEC,FHVEC,FG,FHX,FHXH,FHN,FHNH,FXX,FXXH,TG,TN,TNH,TX,TXH,T10N,T10NH,SQ,SP,Q,"
    "DR,RH,RHX,RHXH,PG,PX,PXH,PN,PNH,VVN,VVNH,VVX,VVXH,NG,UG,UX,UXH,UN,UNH,EV24";

// The indices follow the order of COLUMNS, counted from 0: FG is 4, TN 12, TX 14, Q 20, RH 22, UG
// 35 and EV24 40. A change in COLUMNS must be repeated here. Fields not set stay empty between
// their commas.
std::string day(const char* date, const char* fg, const char* tn, const char* tx, const char* q,
                const char* rh, const char* ug, const char* ev24) {
  std::string fields[41];
  fields[0] = "  260";
  fields[1] = date;
  fields[4] = fg;
  fields[12] = tn;
  fields[14] = tx;
  fields[20] = q;
  fields[22] = rh;
  fields[35] = ug;
  fields[40] = ev24;
  std::string line;
  for (int k = 0; k < 41; ++k) line += (k ? "," : "") + fields[k];
  return line + "\n";
}

// The description also mentions YYYYMMDD, so that word alone does not mark the line with the
// column names. Values are whole numbers in the station's units: on day 1, TN -12 becomes -1.2 C
// and Q 253 becomes 2530.0 kJ/m2.
std::string stationFile() {
  return std::string("SOURCE: a national weather service\n") + "YYYYMMDD  = Date\n\n# " + COLUMNS +
         "\n\n" + day("19900101", "  51", " -12", "  93", " 253", "  58", "  87", "   3") +
         day("19900102", "  26", "  -4", "  31", "  62", "  -1", "  95", "   1") +
         day("19900103", "    ", "   5", "  20", "1000", "   0", "    ", "  10");
}

const std::string STARS(80, '*');

}  // namespace

TEST(WeatherConversion, ClosedForms) {
  // The logarithmic profile over short grass brings 10 m to 2 m with the
  // factor 4.87 / ln(672.58) = 0.74795.
  EXPECT_NEAR(windAt2m(10.0), 7.4795, 1e-4);
  // At 0 degrees the exponential term is 1, which leaves the factor 0.611.
  EXPECT_NEAR(saturationPressure(0.0), 0.611, 1e-12);
  EXPECT_NEAR(saturationPressure(20.0), 2.33905, 1e-5);
  // Half of the saturation pressure at 20 degrees: 0.50 * 2.33905 = 1.16952.
  EXPECT_NEAR(vapourPressure(50.0, 20.0), 1.16952, 1e-5);
  // Trailing blanks of the station name are dropped, and the extension is the last three digits of
  // the year, zeros included.
  EXPECT_EQ(weatherFileName("ST260  ", 1995), "ST260.995");
  EXPECT_EQ(weatherFileName("ST260", 2003), "ST260.003");
  EXPECT_EQ(weatherFileName("ST260", 2000), "ST260.000");
}

TEST(WeatherConversion, StationDaysBecomeWeatherRecordsByteForByte) {
  std::istringstream in(stationFile());
  std::vector<WeatherDay> days;
  for (const StationDay& obs : readStation(in, "station.txt")) days.push_back(convert(obs));
  ASSERT_EQ(days.size(), 3u);
  // Day 2: a trace of rain ("-1") is no rain. Day 3: no wind and no humidity.
  EXPECT_EQ(weatherFile("ST260.990", "260", {" note one", " note two"}, days),
            STARS + "\n" + "* Filename: ST260.990\n" +
                "* Contents: VADO 2.0 - daily meteo-data of weather station\n" + STARS + "\n" +
                "*c note one\n*c note two\n" + STARS + "\n" +
                "*Station  DD MM YYYY Rad     TMin  TMax  Hum   Wind  Rain  ETref\n"
                "*         nr nr nr   kJ/m2   C     C     kPa   m/s   mm    mm   \n" +
                STARS + "\n" +
                "'    260'  1  1 1990  2530.0  -1.2   9.3 0.710  3.81   5.8   0.3\n"
                "'    260'  2  1 1990   620.0  -0.4   3.1 0.640  1.94   0.0   0.1\n"
                "'    260'  3  1 1990 10000.0   0.5   2.0 -99.9 -99.9   0.0   1.0\n");
}

// The model reads its weather files list-directed: every record must give
// the station and the ten values in order.
TEST(WeatherConversion, TheModelsReaderTakesEveryRecord) {
  std::istringstream in(stationFile());
  std::vector<WeatherDay> days;
  for (const StationDay& obs : readStation(in, "station.txt")) days.push_back(convert(obs));
  vado::LineFile file;
  file.assign(weatherFile("ST260.990", "260", {}, days), "ST260.990");
  std::size_t k = 0;
  while (const std::string* line = file.next()) {
    if (line->find_first_not_of(' ') == std::string::npos || (*line)[0] == '*') continue;
    // next() has already taken this line, so it is put back for the list reader to start on.
    file.backspace();
    std::string station;
    int dd = 0, mm = 0, yyyy = 0;
    double v[7];
    vado::ListReader r(file, "weather record");
    r.read(station, 8).read(dd).read(mm).read(yyyy);
    for (double& x : v) r.read(x);
    // Stops before days is indexed past its end if the file holds too many records; the check
    // after the loop catches too few.
    ASSERT_LT(k, days.size());
    const WeatherDay& w = days[k++];
    EXPECT_EQ(station, "    260 ");
    EXPECT_EQ(dd, w.day);
    EXPECT_EQ(mm, w.month);
    EXPECT_EQ(yyyy, w.year);
    const double expected[7] = {w.rad, w.tmin, w.tmax, w.hum, w.wind, w.rain, w.etref};
    // Wind is written with two decimals, so rounding may shift it by up to 0.005. The first four
    // items are the station and the date, hence i + 5.
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(v[i], expected[i], 0.0051) << "item " << i + 5;
  }
  EXPECT_EQ(k, days.size());
}

TEST(WeatherConversion, UnreadableStationFilesNameTheLine) {
  std::istringstream noColumns("260,19900101,1,2\n");
  EXPECT_THROW(readStation(noColumns, "a.txt"), std::runtime_error);
  std::istringstream badValue(std::string("# ") + COLUMNS + "\n" +
                              day("19900101", "5x", "1", "2", "3", "4", "5", "6"));
  try {
    readStation(badValue, "b.txt");
    FAIL() << "an unreadable value must be refused";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "b.txt, line 2: cannot read 5x");
  }
}
