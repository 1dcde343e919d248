// The Mualem - Van Genuchten functions, the pedotransfer functions and the
// number formats, against closed forms and hand calculations of the
// formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/vadutil.h"
#include "soileditors/soilseries.h"

using namespace vadogui;

namespace {

// Rendal "B1".
const VGParameters B1{0.01, 0.43, 17.46, 0.0249, -0.140, 1.507};

TEST(VanGenuchten, ClosedFormsAtSaturationAndHandValues) {
  EXPECT_EQ(VGHead(B1, 0.43, B1.alpha), 0.0);
  EXPECT_EQ(VGConductivity(B1, 0.43, true), 17.46);
  EXPECT_NEAR(VGConductivity(B1, 0.43, false), 17.46, 1e-12);
  // Above saturation the head stays 0 and, with the cut-off, K = Ksat.
  EXPECT_EQ(VGHead(B1, 0.45, B1.alpha), 0.0);
  EXPECT_EQ(VGConductivity(B1, 0.45, true), 17.46);

  // Se = 0.19/0.42 at theta 0.20: t = (1/Se)^(1/m) - 1, h = -t^(1/n)/alpha.
  EXPECT_NEAR(VGHead(B1, 0.20, B1.alpha), -179.7341688, 1e-6);
  EXPECT_NEAR(VGConductivity(B1, 0.20, true), 2.110793995e-2, 1e-11);
  EXPECT_NEAR(VGHead(B1, 0.02, B1.alpha), -63895.67599, 1e-4);
  EXPECT_NEAR(VGConductivity(B1, 0.02, true), 7.468683023e-10, 1e-18);

  // Below Se = 0.01 the head is that of Se = 0.01.
  const double atFloor = VGHead(B1, 0.01 + 0.01 * 0.42, B1.alpha);
  EXPECT_NEAR(VGHead(B1, 0.011, B1.alpha), atFloor, 1e-6);
  EXPECT_NEAR(VGHead(B1, 0.0, B1.alpha), atFloor, 1e-6);
  // The wetting alpha scales the head by alpha_dry / alpha_wet.
  EXPECT_NEAR(VGHead(B1, 0.20, 2 * B1.alpha), -179.7341688 / 2, 1e-6);
}

TEST(Pedotransfer, HandCalculationTopsoilAndSubsoil) {
  // clay 20 %, silt 30 %, organic matter 2 %, bulk density 1.4 g/cm3.
  const PedotransferResult top = Pedotransfer(20, 30, 2, 1.4L, 1);
  EXPECT_NEAR(static_cast<double>(top.thetaS), 0.4331222255, 1e-9);
  EXPECT_NEAR(static_cast<double>(top.ksat), 48.60679894, 1e-7);
  EXPECT_NEAR(static_cast<double>(top.alpha), 0.0472810262, 1e-10);
  EXPECT_NEAR(static_cast<double>(top.l), -3.067813231, 1e-9);
  EXPECT_NEAR(static_cast<double>(top.n), 1.200720827, 1e-9);
  const PedotransferResult sub = Pedotransfer(20, 30, 2, 1.4L, 0);
  EXPECT_NEAR(static_cast<double>(sub.thetaS), 0.4381142255, 1e-9);
  EXPECT_NEAR(static_cast<double>(sub.ksat), 28.44758915, 1e-7);
  EXPECT_NEAR(static_cast<double>(sub.alpha), 0.05007435884, 1e-10);
  EXPECT_NEAR(static_cast<double>(sub.l), -3.067813231, 1e-9);
  EXPECT_NEAR(static_cast<double>(sub.n), 1.17387124, 1e-8);
}

TEST(Pedotransfer, ImpossibleTermsAreRefused) {
  EXPECT_THROW(Pedotransfer(0, 30, 2, 1.4L, 1), CustomError);
  EXPECT_THROW(Pedotransfer(20, 0, 2, 1.4L, 1), CustomError);
  EXPECT_THROW(Pedotransfer(20, 30, 0, 1.4L, 1), CustomError);
  EXPECT_THROW(Pedotransfer(20, 30, 2, 0, 1), CustomError);
  EXPECT_THROW(Pedotransfer(20, -30, 2, 1.4L, 1), CustomError);
  // exp of a huge term overflows.
  EXPECT_THROW(Pedotransfer(1e5L, 30, 2, 1.4L, 1), CustomError);
}

TEST(NumberFormats, FixedAndExponentTexts) {
  EXPECT_EQ(FixedText(0.123456789, 7, 4), "0.1235");
  EXPECT_EQ(FixedText(48.60679894, 7, 4), "48.6068");
  EXPECT_EQ(FixedText(1234.56789, 7, 4), "1234.5680");
  EXPECT_EQ(FixedText(-3.067813231, 7, 4), "-3.0678");
  EXPECT_EQ(ExponentText(1e-5, 3, 2), "1.00E-05");
  EXPECT_EQ(ExponentText(2.5e-10, 3, 2), "2.50E-10");
  EXPECT_EQ(ExponentText(-1234.56789, 10, 4), "-1.234567890E+0003");
  EXPECT_EQ(ExponentText(0.0, 10, 4), "0.000000000E+0000");
  EXPECT_EQ(ExponentText(17.46, 10, 4), "1.746000000E+0001");
}

TEST(SoilSeries, TablesHoldTheirRowsAndTexts) {
  ASSERT_EQ(RendalSeries().size(), 31u);
  ASSERT_EQ(HypresSeries().size(), 13u);
  for (const QStringList& row : RendalSeries()) EXPECT_EQ(row.size(), 9);
  for (const QStringList& row : HypresSeries()) EXPECT_EQ(row.size(), 8);
  EXPECT_EQ(RendalSeries()[22], QStringList({"", "", "O9", "0.00", "0.46", "2.23", "0.0094", "-1.382", "1.40"}));
  EXPECT_EQ(RendalSeries()[30][2], "O17");
  EXPECT_EQ(HypresSeries()[0][0], "");
  EXPECT_EQ(HypresSeries()[9][4], "4.0");
  EXPECT_EQ(HypresSeries()[12][5], "0.0130");
}

}  // namespace
