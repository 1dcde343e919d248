#include "cropeditors/meteolib.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <numbers>

using namespace vadogui::MeteoLib;

namespace {

// 52 degrees north on 21 June (day 172): a summer day of 10..22 C, 1.2 kPa,
// 20000 kJ/m2, 3 m/s at 10 m above sea level. The expected values are worked
// by hand from the formulas (two decimals).
constexpr int J = 172;
const float Lat = static_cast<float>(52 * std::numbers::pi / 180);

}  // namespace

TEST(MeteoLib, AtmosphereAt20Degrees) {
  EXPECT_NEAR(SatVapourPressure(20), 2.339, 0.0005);
  EXPECT_NEAR(SlopeVapourPressure(20), 0.1448, 0.00005);
  EXPECT_NEAR(LatentHeat(20), 2.4538, 0.00005);
  EXPECT_NEAR(PsychroConstant(101.3f, LatentHeat(20)), 0.0673, 0.00005);
  EXPECT_NEAR(AirPressure(101.3f, 20, 0, 0), 101.3, 1e-4);
  // 3.486 * 101.3 / (1.01 * 293.15)
  EXPECT_NEAR(AirDensity(101.3f, 20), 1.1927, 0.0001);
  EXPECT_NEAR(SurfaceResistance(0.12f), 69.44, 0.005);
  EXPECT_NEAR(AerodynamicResistance(2), 104, 1e-4);
  // A vapour pressure above saturation has no deficit, not a negative one.
  EXPECT_FLOAT_EQ(VapourPressureDeficit(1.5f, 1.2f), 0.3f);
  EXPECT_EQ(VapourPressureDeficit(1.2f, 1.5f), 0.0f);
  EXPECT_NEAR(RelativeHumidity(10, 22, 0.6f), 0.31, 0.005);
}

TEST(MeteoLib, AstronomyOfMidsummerAt52North) {
  EXPECT_NEAR(Lat, 0.907571, 1e-6);
  EXPECT_NEAR(SolarDeclination(J), 0.4090, 0.00005);
  EXPECT_NEAR(DayLength(SunsetHourAngle(Lat, SolarDeclination(J))), 16.49, 0.005);
  EXPECT_NEAR(ExtraterrestrialRadiation(J, Lat), 41.71, 0.005);
  EXPECT_NEAR(DayTemperature(J, 10, 22, Lat), 16.75, 0.005);
  EXPECT_NEAR(AirPressure(101.3f, 20, 0, 10), 101.18, 0.005);
  EXPECT_NEAR(NetRadiation(J, 10, 22, 20000, Lat, 10), 12.15, 0.005);
}

TEST(MeteoLib, FiveReferenceEvapotranspirations) {
  EXPECT_NEAR(ETrefPenmanMonteith(J, 10, 22, 1.2f, 20000, 3, Lat, 10), 4.13, 0.005);
  EXPECT_NEAR(ETrefPriestleyTaylor(J, 10, 22, 1.2f, 20000, Lat, 10), 4.01, 0.005);
  EXPECT_NEAR(ETrefMakkink(J, 10, 22, 20000, Lat), 3.41, 0.005);
  EXPECT_NEAR(ETrefHargreaves(J, 10, 22, Lat), 4.66, 0.005);
  EXPECT_NEAR(ETrefTurc(J, 20000, 10, 22, 1.2f, Lat), 3.62, 0.005);
  // Dry air (relative humidity 0.31) raises Turc's value.
  EXPECT_NEAR(ETrefTurc(J, 20000, 10, 22, 0.6f, Lat), 4.60, 0.005);
  // The vapour pressure does not enter Priestley-Taylor.
  EXPECT_EQ(ETrefPriestleyTaylor(J, 10, 22, 0.3f, 20000, Lat, 10),
            ETrefPriestleyTaylor(J, 10, 22, 1.2f, 20000, Lat, 10));
}

TEST(MeteoLib, TurcIsZeroAtAndBelowFreezing) {
  // -2 .. 2 C in midsummer gives a day temperature above 0; in winter the
  // short day weighs the minimum more.
  EXPECT_EQ(ETrefTurc(355, 30000, -4, 4, 0.5f, Lat), 0.0f);
  EXPECT_EQ(ETrefTurc(J, 30000, -10, -1, 0.3f, Lat), 0.0f);
  EXPECT_GT(ETrefTurc(J, 30000, -4, 4, 0.5f, Lat), 0.0f);
}

TEST(MeteoLib, RadiationFromSunshineAndCloudCover) {
  EXPECT_NEAR(RadiationFromFraction(J, 0.5f, Lat), 20425, 0.5);
  // 4 octas leave half the day's sunshine.
  EXPECT_NEAR(RadiationFromOctas(J, 4, Lat), 20425, 0.5);
  EXPECT_NEAR(RadiationFromSunshine(J, 8, Lat), 20086, 0.5);
  // Angstrom at the equator: a = 0.4885, b = 0.1563, full sunshine.
  const float full = RadiationFromFraction(80, 1, 0);
  const float none = RadiationFromFraction(80, 0, 0);
  EXPECT_NEAR(full / none, (0.4885 + 0.1563) / 0.4885, 1e-5);
}

TEST(MeteoLib, UndefinedCasesRaiseTheFloatingPointFlags) {
  std::feclearexcept(FE_ALL_EXCEPT);
  AerodynamicResistance(0);
  EXPECT_TRUE(std::fetestexcept(FE_DIVBYZERO));
  // No sunset at 80 degrees north in June.
  EXPECT_TRUE(std::isnan(SunsetHourAngle(static_cast<float>(80 * std::numbers::pi / 180), SolarDeclination(J))));
  EXPECT_TRUE(std::isnan(ETrefHargreaves(J, 22, 10, Lat)));
}
