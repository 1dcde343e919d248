/*
 * Holds two fixed tables of soil parameters, evaluates the Van Genuchten relations, estimates
 * their parameters from soil composition and turns numbers into text. VGHead and VGConductivity
 * both start from EffectiveSaturation but treat the ends of its range differently. The two Text
 * functions round to a given precision, while the two Shown functions add digits until the text
 * reads back as the same double. Apart from the constant tables no state is kept, so the calls
 * need no order.
 */
#include "soileditors/soilseries.h"

#include <cmath>

#include "shell/vadutil.h"

namespace vadogui {

// Row 0 holds the headings. Empty Location and Texture cells mean the group of the row above, so
// reordering rows would move a soil to another group. The table is built at the first call and the
// reference stays valid after it.
const std::vector<QStringList>& RendalSeries() {
  static const std::vector<QStringList> rows = {
      {"Location", "Texture", "Code", "ThetaR", "ThetaS", "Ksat", "Alpha", "l", "n"},
      {"Topsoils", "Sand", "B1", "0.01", "0.43", "17.46", "0.0249", "-0.140", "1.507"},
      {"", "", "B2", "0.02", "0.43", "9.65", "0.0227", "-0.983", "1.548"},
      {"", "", "B3", "0.01", "0.45", "17.81", "0.0152", "-0.213", "1.412"},
      {"", "", "B4", "0.01", "0.42", "54.80", "0.0163", "0.177", "1.559"},
      {"Topsoils", "Sandy clay", "B7", "0.00", "0.40", "14.07", "0.0194", "-0.802", "1.250"},
      {"", "", "B8", "0.00", "0.43", "2.25", "0.0096", "-2.733", "1.284"},
      {"", "", "B9", "0.00", "0.43", "1.54", "0.0065", "-2.161", "1.325"},
      {"Topsoils", "Clay", "B10", "0.01", "0.42", "1.17", "0.0118", "-4.795", "1.224"},
      {"", "", "B11", "0.00", "0.60", "5.26", "0.0243", "-5.395", "1.111"},
      {"", "", "B12", "0.00", "0.55", "15.46", "0.0532", "-8.823", "1.081"},
      {"Topsoils", "Loam", "B14", "0.01", "0.42", "0.80", "0.0051", "0.000", "1.305"},
      {"Topsoils", "Organic", "B16", "0.00", "0.73", "13.44", "0.0134", "0.534", "1.320"},
      {"", "", "B17", "0.00", "0.72", "4.46", "0.0180", "-0.350", "1.140"},
      {"", "", "B18", "0.00", "0.77", "6.67", "0.0197", "-1.845", "1.154"},
      {"Subsoils", "Sand", "O1", "0.01", "0.36", "13.21", "0.0224", "0.000", "2.167"},
      {"", "", "O2", "0.02", "0.38", "15.56", "0.0214", "0.039", "2.075"},
      {"", "", "O3", "0.01", "0.34", "18.30", "0.0211", "-0.522", "1.564"},
      {"", "", "O4", "0.00", "0.36", "53.10", "0.0216", "-0.520", "1.540"},
      {"", "", "O5", "0.01", "0.32", "43.55", "0.0597", "0.343", "2.059"},
      {"", "", "O6", "0.00", "0.41", "5.48", "0.0291", "-6.864", "1.152"},
      {"Subsoils", "Sandy clay", "O8", "0.00", "0.47", "9.08", "0.0136", "-0.803", "1.342"},
      {"", "", "O9", "0.00", "0.46", "2.23", "0.0094", "-1.382", "1.40"},
      {"", "", "O10", "0.00", "0.49", "2.22", "0.0107", "-2.123", "1.280"},
      {"Subsoils", "Clay", "O11", "0.00", "0.42", "13.79", "0.0191", "-1.384", "1.152"},
      {"", "", "O12", "0.00", "0.56", "1.14", "0.0095", "-4.171", "1.159"},
      {"", "", "O13", "0.00", "0.57", "3.32", "0.0171", "-4.645", "1.110"},
      {"Subsoils", "Loam", "O14", "0.00", "0.38", "0.36", "0.0025", "0.057", "1.686"},
      {"", "", "O15", "0.01", "0.41", "3.70", "0.0071", "0.912", "1.298"},
      {"Subsoils", "Organic", "O16", "0.00", "0.89", "1.07", "0.0103", "-1.411", "1.376"},
      {"", "", "O17", "0.00", "0.86", "2.75", "0.0127", "-1.832", "1.274"},
  };
  return rows;
}

// This table has no Code column, so ThetaR stands in column 2, against 3 in RendalSeries. The
// order from there to n is the same in both.
const std::vector<QStringList>& HypresSeries() {
  static const std::vector<QStringList> rows = {
      {"", "", "ThetaR", "ThetaS", "Ksat", "Alpha", "l", "n"},
      {"Topsoils", "Coarse", "0.025", "0.403", "60.00", "0.0383", "1.250", "1.3774"},
      {"", "Medium", "0.010", "0.439", "12.061", "0.0314", "-2.3421", "1.1804"},
      {"", "Medium Fine", "0.010", "0.430", "2.272", "0.0083", "-0.5884", "1.2539"},
      {"", "Fine", "0.010", "0.520", "24.80", "0.0367", "-1.9772", "1.1012"},
      {"", "Very Fine", "0.010", "0.614", "15.00", "0.0265", "2.50", "1.1033"},
      {"", "Organic", "0.010", "0.766", "8.00", "0.013", "0.40", "1.2039"},
      {"Subsoils", "Coarse", "0.025", "0.366", "70.00", "0.0430", "1.250", "1.5206"},
      {"", "Medium", "0.010", "0.392", "10.755", "0.0249", "-0.7437", "1.1689"},
      {"", "Medium Fine", "0.010", "0.412", "4.0", "0.0082", "0.5", "1.2179"},
      {"", "Fine", "0.010", "0.481", "8.50", "0.0198", "-3.7124", "1.0861"},
      {"", "Very Fine", "0.010", "0.538", "8.235", "0.0168", "0.0001", "1.0730"},
      {"", "Organic", "0.010", "0.766", "8.00", "0.0130", "0.40", "1.2039"},
  };
  return rows;
}

// The result is not limited to 0..1: theta below thetaR gives a negative value, theta above thetaS
// one over 1. thetaS must differ from thetaR. With 0.01 and 0.43, theta 0.22 gives 0.21 / 0.42 =
// 0.5.
double EffectiveSaturation(const VGParameters& p, double theta) {
  return (theta - p.thetaR) / (p.thetaS - p.thetaR);
}

// The head is zero or negative. With saturation 0.5, m() 0.5, n 2 and alpha 0.02, t is 4 - 1 = 3
// and the head -1.732 / 0.02 = -86.6.
double VGHead(const VGParameters& p, double theta, double alpha) {
  // The floor keeps the head finite when theta is at or below thetaR.
  const double se = std::max(EffectiveSaturation(p, theta), 0.01);
  const double t = std::pow(1.0 / se, 1.0 / p.m()) - 1.0;
  // Above saturation t is negative and its fractional power would be NaN, so this test has to come
  // before the power.
  if (t <= 1.0e-6) return 0.0;
  return -std::fabs(std::pow(t, 1.0 / p.n) / alpha);
}

// Saturation has no floor here, unlike in VGHead, so theta has to lie above thetaR. With
// saturation 0.5, m() 0.5 and l 0, f is 1 - 0.866 = 0.134 and the result about 1.8 % of ksat.
double VGConductivity(const VGParameters& p, double theta, bool cutOff) {
  const double se = EffectiveSaturation(p, theta);
  // Over 1 the inner power would get a negative base and yield NaN; cutOff returns ksat instead.
  if (cutOff && se > 0.99999999) return p.ksat;
  const double m = p.m();
  const double f = 1.0 - std::pow(1.0 - std::pow(se, 1.0 / m), m);
  return p.ksat * std::pow(se, p.l) * f * f;
}

PedotransferResult Pedotransfer(long double C, long double S, long double OM, long double D, int topsoil) {
  // The regressions divide by each of these four.
  if (C == 0 || S == 0 || OM == 0 || D == 0) throw CustomError(QStringLiteral("Floating point division by zero"));
  // C is not tested, as no logarithm is taken of it.
  if (S < 0 || OM < 0 || D < 0) throw CustomError(QStringLiteral("Invalid floating point operation"));
  // As a factor, topsoil 0 drops the terms with T and 1 keeps them in full.
  const long double T = topsoil;
  const long double lnS = std::log(S);
  const long double lnOM = std::log(OM);
  const long double lnD = std::log(D);

  const long double thetaS = 0.7919L + 0.001691L * C - 0.29619L * D - 1.491E-6L * S * S + 8.21E-5L * OM * OM +
                             0.02427L / C + 0.01113L / S + 0.01472L * lnS - 7.33E-5L * OM * C - 6.19E-4L * D * C -
                             0.001183L * D * OM - 1.664E-4L * T * S;
  const long double A = -14.96L + 0.03135L * C + 0.0351L * S + 0.646L * OM + 15.29L * D - 0.192L * T -
                        4.671L * D * D - 7.81E-4L * C * C - 0.00687L * OM * OM + 0.0449L / OM + 0.0663L * lnS +
                        0.1482L * lnOM - 0.04546L * D * S - 0.4852L * D * OM + 0.00673L * T * C;
  const long double N = -25.23L - 0.02195L * C + 0.0074L * S - 0.194L * OM + 45.5L * D - 7.24L * D * D +
                        3.658E-4L * C * C + 0.002885L * OM * OM - 12.81L / D - 0.1524L / S - 0.01958L / OM -
                        0.2876L * lnS - 0.0709L * lnOM - 44.6L * lnD - 0.02264L * D * C + 0.0896L * D * OM +
                        0.00718L * T * C;
  const long double L = 0.0202L + 6.193E-4L * C * C - 0.001136L * OM * OM - 0.2316L * lnOM - 0.03544L * D * C +
                        0.00283L * D * S + 0.0488L * D * OM;
  const long double K = 7.755L + 0.0352L * S + 0.93L * T - 0.967L * D * D - 4.84E-4L * C * C - 3.22E-4L * S * S +
                        0.001L / S - 0.0748L / OM - 0.643L * lnS - 0.01398L * D * C - 0.1673L * D * OM +
                        0.02986L * T * C - 0.03305L * T * S;

  // Only thetaS is estimated directly; the others are transformed back. This keeps ksat and alpha
  // from going negative, n at 1 or more and l within -10..10: L 0 gives l 0, L 1 gives about 4.62.
  const long double eL = std::exp(L);
  PedotransferResult r{thetaS, std::exp(K), std::exp(A), 10.0L * (eL - 1.0L) / (eL + 1.0L), std::exp(N) + 1.0L};
  // An overflowing exponential ends here as infinity, or for l as NaN from infinity over infinity.
  for (long double v : {r.thetaS, r.ksat, r.alpha, r.l, r.n}) {
    if (!std::isfinite(v)) throw CustomError(QStringLiteral("Floating point overflow"));
  }
  return r;
}

// Rounds to precision significant digits first, then writes digits decimals: 1234.567 with 5 and 2
// becomes 1234.60.
QString FixedText(double value, int precision, int digits) {
  if (!std::isfinite(value)) return QString::number(value);
  const double rounded = QString::number(value, 'e', precision - 1).toDouble();
  // The rounded value is tested because rounding can add a digit: with precision 5, 99999.6
  // becomes 100000 and is written as 1.0000E+05. Zero is left out as it has no logarithm.
  if (rounded != 0 && std::floor(std::log10(std::fabs(rounded))) + 1 > precision)
    return ExponentText(rounded, precision, 2);
  return QString::number(rounded, 'f', digits);
}

// The value has to be finite, since the text is split at its e; FixedText and ExponentShown test
// that first. An exponent longer than expDigits is kept whole.
QString ExponentText(double value, int precision, int expDigits) {
  const QString s = QString::number(value, 'e', precision - 1);  // "-1.234567890e+03"
  const int e = static_cast<int>(s.indexOf(QLatin1Char('e')));
  const int exponent = s.mid(e + 1).toInt();
  return s.left(e) + QStringLiteral("E") + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
         QString::number(std::abs(exponent)).rightJustified(expDigits, QLatin1Char('0'));
}

QString FixedShown(double value, int decimals) {
  if (!std::isfinite(value)) return QString::number(value);
  // 0.125 with 2 decimals fails the comparison at two and is returned as 0.125.
  for (int d = decimals; d <= 17; ++d) {
    const QString text = QString::number(value, 'f', d);
    if (text.toDouble() == value) return text;
  }
  // Reached by values too small for 17 decimals, such as 1e-20; 17 significant digits still
  // identify a double.
  return QString::number(value, 'g', 17);
}

QString ExponentShown(double value, int precision, int expDigits) {
  if (!std::isfinite(value)) return QString::number(value);
  // 0.12345 with precision 3 and expDigits 2 grows to 1.2345E-01.
  for (int p = precision; p <= 17; ++p) {
    const QString text = ExponentText(value, p, expDigits);
    if (text.toDouble() == value) return text;
  }
  // Reached only when precision is above 17, as 17 digits always read back exactly.
  return ExponentText(value, 17, expDigits);
}

}  // namespace vadogui
