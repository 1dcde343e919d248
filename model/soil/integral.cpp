#include "soil/integral.h"

#include <algorithm>
#include <cmath>

namespace vado {

void INTEGRAL(const PROFIL& profil, int SWDRA, const CLOCK& clock, const METDAY& met,
              const IRRDAY& irr, double WLS, double RSRO, NODES& nodes, CROPSOIL& crop,
              SoilState& soil) {
  BALTOT& b = soil.bal;
  const double dt = clock.DT;
  const double qtop = clock.QTOP;
  double& pond = nodes.POND;

  // Rain and irrigation that miss the cracks, the net surface flux, minus
  // evaporation and the ponding water that moved into the cracks; the layer
  // grows by at most 100 cm/d, and what would make it grow faster runs off at
  // once (it would otherwise leave the balance without a trace).
  double w = ((1.0 - soil.CRAREA) * (met.RAIFLX + met.NIRD) + qtop) * dt - soil.EVAP * dt -
             soil.PONDCR;
  const double overflow = std::max(0.0, w - 100.0 * dt);
  pond += w - overflow;
  if (pond < 1.0e-6) pond = 0.0;

  b.RUNOFF = 0.0;
  const double pondmx = profil.PONDMX;
  if (SWDRA < 2) {
    if (profil.SWCRACK != 1 && pond > pondmx) b.RUNOFF = pond - pondmx;
  } else if (pond > pondmx || WLS > pondmx) {
    // Negative when the surface water stands higher: it flows onto the field.
    b.RUNOFF = (std::max(pond, pondmx) - std::max(WLS, pondmx)) * dt / RSRO;
  }
  pond -= b.RUNOFF;
  b.RUNOFF += overflow;

  crop.TRA += soil.TRARAT * dt;

  const int n = profil.NUMNOD;
  const DRAFLX& dra = soil.dra;
  b.ITRA += soil.TRARAT * dt;
  const auto inqrot = b.INQROT.upTo(n);
  const auto qrot = nodes.QROT.upTo(n);
  for (int i = 1; i <= n; ++i) inqrot[i] += qrot[i] * dt;
  b.IQDRA += (soil.QDRTOT + soil.QDRAR) * dt;
  for (int i = 1; i <= n; ++i) {
    for (int l = 1; l <= dra.NRLEVS; ++l) b.INQDRA(l, i) += dra.QDRAIN(l, i) * dt;
  }
  // GIRD is the day's irrigation depth taken as a rate, so the day's steps add up to it.
  b.IINTC += ((irr.GIRD - met.NIRD) + (met.GRAI - met.NRAI)) * dt;
  b.IPTRA += met.PTRA * dt;
  b.IPEVA += met.PEVA * dt;
  b.IEVAP += soil.EVAP * dt;
  b.IRUNO += b.RUNOFF;
  b.IQBOT += soil.QBOT * dt;
  b.IRAIN += met.GRAI * dt;
  b.IGIRD += irr.GIRD * dt;
  b.INRAI += met.NRAI * dt;
  b.INIRD += met.NIRD * dt;
  b.IQDRAR += soil.QDRAR * dt;

  b.CTRA += soil.TRARAT * dt;
  b.CQDRA += soil.QDRTOT * dt;
  b.CPTRA += met.PTRA * dt;
  b.CPEVA += met.PEVA * dt;
  b.CEVAP += soil.EVAP * dt;
  b.CRUNO += b.RUNOFF;
  b.CRAIN += met.GRAI * dt;
  b.CNRAI += met.NRAI * dt;
  b.CGIRD += irr.GIRD * dt;
  b.CNIRD += met.NIRD * dt;
  b.CQBOT += soil.QBOT * dt;
  b.CQDRAR += soil.QDRAR * dt;
  b.CQTOP += qtop * dt;
  b.CQTOPH += b.QTOPH * dt;
  for (int l = 1; l <= MAXLEV; ++l) b.CQD[l] += dra.QDRA[l] * dt;

  // Positive when more water came in than the profile, the ponding layer and
  // the cracks now hold.
  double err = b.CNRAI + b.CNIRD + b.CQBOT - b.CRUNO - b.CTRA - b.CEVAP - b.CQDRA - b.CQDRAR +
               b.VOLINI - b.VOLACT - pond - soil.VCRACK;
  if (pond > 1.0e-8) {
    if (SWDRA < 2 && pond + err > pondmx) {
      err = err + pond - pondmx;
      pond = pondmx;
    } else if (pond + err < 0.0) {
      err = pond + err;
      pond = 0.0;
    } else {
      pond = pond + err;
      err = 0.0;
    }
  }
  b.QCORR = -err / (std::trunc(clock.T + 1.0) - clock.T);
}

void ZEROCUMU(BALTOT& b) {
  b.CTRA = b.CQDRA = b.CQBOT = b.CQTOP = b.CPTRA = b.CPEVA = b.CEVAP = b.CRUNO = 0.0;
  b.CRAIN = b.CNRAI = b.CGIRD = b.CNIRD = b.CQDRAR = 0.0;
  b.CQD.fill(0.0);
  b.CQDRD = b.CQSUPP = b.CQOUT = 0.0;
  b.SQBOT = b.SQDRA = b.SQSUR = b.SQRAP = b.DECTOT = b.ROTTOT = b.SQPREC = b.SQIRR = 0.0;
  b.CQTOPH = 0.0;
}

void ZEROINTR(int NUMNOD, BALTOT& b) {
  // The node totals as views whose bounds are tested once, the drainage of
  // each node as its column of levels.
  const auto inqrot = b.INQROT.upTo(NUMNOD), inq = b.INQ.upTo(NUMNOD + 1);
  for (int i = 1; i <= NUMNOD; ++i) {
    inqrot[i] = 0.0;
    inq[i] = 0.0;
    std::fill_n(b.INQDRA.column(i), MAXLEV, 0.0);
  }
  inq[NUMNOD + 1] = 0.0;
  b.ITRA = b.IQDRA = b.IINTC = b.IPTRA = b.IPEVA = b.IEVAP = b.IRUNO = b.IQBOT = 0.0;
  b.IQDRAR = b.IRAIN = b.IGIRD = b.INRAI = b.INIRD = 0.0;
  b.INDAYS = 0;
}

}  // namespace vado
