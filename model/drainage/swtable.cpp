/*
 * Each lookup walks its table from the top row down to the pair of rows around its argument and
 * interpolates between them; WLEVST reverses WSTLEV by searching the storage half of the same
 * array.
 */
#include "drainage/swtable.h"

#include "runcontrol/stop.h"

namespace vado {

double WSTLEV(double level, const Arr<double, 2 * NSTTAB>& STTAB) {
  // Written so that a level that is not a number stops as well.
  if (!(level >= STTAB[NSTTAB])) STOP("WSTLEV : surface water level below bottom of table");
  if (level > STTAB[1]) STOP("WSTLEV : surface water level above top of table");
  int i = 1;
  while (i < NSTTAB - 1 && !(STTAB[i] >= level && level >= STTAB[i + 1])) ++i;
  const double l1 = STTAB[i], l2 = STTAB[i + 1];
  const double s1 = STTAB[NSTTAB + i], s2 = STTAB[NSTTAB + i + 1];
  return s2 + (level - l2) * (s1 - s2) / (l1 - l2);
}

double WLEVST(double storage, const Arr<double, 2 * NSTTAB>& STTAB) {
  if (!(storage >= STTAB[2 * NSTTAB])) STOP("WLEVST : surface water storage below bottom of table");
  if (storage > STTAB[NSTTAB + 1]) STOP("WLEVST : surface water storage above top of table");
  // Where rows below the first share one storage, the pair above them matches first, giving the
  // highest of their levels and a nonzero s1 - s2.
  int i = 1;
  while (i < NSTTAB - 1 && !(STTAB[NSTTAB + i] >= storage && storage >= STTAB[NSTTAB + i + 1])) ++i;
  const double l1 = STTAB[i], l2 = STTAB[i + 1];
  const double s1 = STTAB[NSTTAB + i], s2 = STTAB[NSTTAB + i + 1];
  return l2 + (storage - s2) * (l1 - l2) / (s1 - s2);
}

double QHTAB(double level, int p, const DRESET& dre) {
  const int n = dre.NQH[p];
  for (int k = 2; k <= n; ++k) {
    // A level above row 1 also matches at k = 2 and extrapolates the first pair.
    if (level >= dre.HTAB(p, k)) {
      return dre.QTAB(p, k) + (level - dre.HTAB(p, k)) * (dre.QTAB(p, k - 1) - dre.QTAB(p, k)) /
                                  (dre.HTAB(p, k - 1) - dre.HTAB(p, k));
    }
  }
  return dre.QTAB(p, n);
}

}  // namespace vado
