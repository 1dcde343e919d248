#pragma once
// The soil hydraulic editor's built-in knowledge: the Rendal and Hypres
// parameter series as the texts the grids show, the continuous pedotransfer
// functions of the Hypres data set, the Mualem - Van Genuchten head and
// conductivity as functions of the water content, and the number formats
// in which the editor shows their results.
#include <QString>
#include <QStringList>
#include <vector>

namespace vadogui {

// Row 0 (headings) and the 30 rows of the Rendal series: "Location",
// "Texture", "Code", "ThetaR", "ThetaS", "Ksat", "Alpha", "l", "n".
const std::vector<QStringList>& RendalSeries();
// Row 0 (headings, the first two empty) and the 12 rows of the Hypres
// series: location, texture, "ThetaR", "ThetaS", "Ksat", "Alpha", "l", "n".
const std::vector<QStringList>& HypresSeries();

// Mualem - Van Genuchten parameters of one layer (water contents cm3/cm3,
// Ksat cm/d, alpha 1/cm).
struct VGParameters {
  double thetaR = 0;
  double thetaS = 0;
  double ksat = 0;
  double alpha = 0;
  double l = 0;
  double n = 0;
  double m() const { return 1.0 - 1.0 / n; }
};

// Effective saturation (theta - thetaR) / (thetaS - thetaR).
double EffectiveSaturation(const VGParameters& p, double theta);
// Pressure head (cm, at most 0) at theta with the given alpha: Se raised to
// at least 0.01, t = (1/Se)^(1/m) - 1, 0 when t <= 1E-6, else
// -|t^(1/n) / alpha|.
double VGHead(const VGParameters& p, double theta, double alpha);
// Conductivity (cm/d) Ksat Se^l (1 - (1 - Se^(1/m))^m)^2; with cutOff the
// value is Ksat when Se is above 0.99999999.
double VGConductivity(const VGParameters& p, double theta, bool cutOff);

// Results of the pedotransfer functions.
struct PedotransferResult {
  long double thetaS;
  long double ksat;
  long double alpha;
  long double l;
  long double n;
};
// clay, silt and organic matter in percent, bulk density in g/cm3,
// topsoil 1 or 0. Throws CustomError when a term cannot be evaluated
// (a zero input divides by zero, a negative one has no logarithm, a
// result overflows).
PedotransferResult Pedotransfer(long double clay, long double silt, long double organic, long double density,
                                int topsoil);

// value rounded to precision significant digits and shown with digits
// decimals ("0.1235" for 0.123456789, 7, 4); exponent form when it has more
// integer digits than precision.
QString FixedText(double value, int precision, int digits);
// value in exponent form with precision significant digits and a signed
// exponent of at least expDigits digits ("1.00E-05" for 1E-5, 3, 2;
// "-1.234567890E+0003" for -1234.56789, 10, 4).
QString ExponentText(double value, int precision, int expDigits);

// How the editors show a number read from a file: fixed notation with the
// given decimals, or with as many more as the value needs, so that Load and
// Save never change a value ("0.000" for 0.0001 would be written back as 0).
QString FixedShown(double value, int decimals);
// The same for the exponent form: at least precision significant digits.
QString ExponentShown(double value, int precision, int expDigits);

}  // namespace vadogui
