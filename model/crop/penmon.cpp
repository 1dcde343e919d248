#include "crop/penmon.h"

#include <algorithm>
#include <cmath>

#include "crop/astro.h"
#include "runcontrol/precision.h"
#include "runcontrol/tables.h"

namespace vado {

namespace {
// Height of the weather measurements, cm. A canopy taller than this has no
// logarithmic wind profile below the instruments: the resistance would turn
// negative, so the crop height is held at it.
constexpr double MEASUREHEIGHT = 200.0;
}  // namespace

void PENMON(int DAYNR, double LAT, double ALT, double A, double B, double ALBEDOSOIL,
            double ALBEDOCROP, double RAD, double TAV, double Hum, double Wind, double RSC,
            double& ETSOIL, double& ETDRY, double& ETWET, int SWCF, double CF, int CROPSTAT) {
  const double h = (CROPSTAT == 1 || SWCF == 1) ? 12.0 : std::min(CF, MEASUREHEIGHT);

  const double TK = TAV + 273.0;
  const double P = sp(101.3) * std::pow((TK - sp(0.0065) * ALT) / TK, sp(5.26));
  const double lambda = 2.501 - sp(0.002361) * TAV;

  // Vapour pressures; a negative or supersaturated humidity is held within
  // 0..es so that the long-wave term keeps a real square root.
  const double es = sp(0.611) * std::exp(sp(17.27) * TAV / (TAV + 237.3));
  const double ea = std::max(0.0, std::min(Hum, es));
  const double D = es - ea;
  const double delta = 4098.0 * es / ((TAV + 237.3) * (TAV + 237.3));
  const double gamma = sp(0.00163) * P / lambda;

  const double TKV = TK / (1.0 - sp(0.378) * ea / P);
  const double rho = sp(3.486) * P / TKV;
  const double cp = 622.0 * gamma * lambda / P;

  const double u = std::max(sp(1.33) * Wind, 0.0001);
  const double zd = MEASUREHEIGHT - sp(0.67) * h;
  const double raC =
      std::log(zd / (sp(0.123) * h)) * std::log(zd / (sp(0.0123) * h)) / (sp(0.1681) * u);
  const double raS = 116.34128169288178 / (sp(0.1681) * u);
  const double gammaStar = gamma * (1.0 + RSC / raC);

  const double RnsS = (1.0 - ALBEDOSOIL) * RAD / 1000000.0;
  const double RnsC = (1.0 - ALBEDOCROP) * RAD / 1000000.0;

  double DAYLEN, PHOTODAYLEN, SINPROD, COSPROD;
  ASTRO(DAYNR, LAT, DAYLEN, PHOTODAYLEN, SINPROD, COSPROD);
  const double ratio = SINPROD / COSPROD;
  const double S = 3600.0 * (DAYLEN * SINPROD + 24.0 * COSPROD * std::sqrt(1.0 - ratio * ratio) / PI);
  const double R0 = 1370.0 * (1.0 + sp(0.033) * std::cos(TWOPI * DAYNR / 365.0)) * S;
  const double sunshine = LIMIT(0.0, 1.0, (RAD / R0 - A) / B);

  const double Rnl = 4.9e-9 * TK * TK * TK * TK * (0.34 - sp(0.14) * std::sqrt(ea)) *
                     (0.1 + sp(0.9) * sunshine);

  const double X = rho * cp * D;
  ETSOIL = std::max(0.0, delta / (delta + gamma) * (RnsS - Rnl) / lambda +
                             sp(86.4) / (lambda * (delta + gamma)) * X / raS);
  ETDRY = std::max(0.0, delta / (delta + gammaStar) * (RnsC - Rnl) / lambda +
                            sp(86.4) / (lambda * (delta + gammaStar)) * X / raC);
  ETWET = std::max(0.0, delta / (delta + gamma) * (RnsC - Rnl) / lambda +
                            sp(86.4) / (lambda * (delta + gamma)) * X / raC);
}

}  // namespace vado
