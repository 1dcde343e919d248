// The extended drainage file: the input is FUZZ.DRE; its last bytes give the
// run's base date, the first month of the agricultural year, the time at the
// start of the run and the compartments (equal thicknesses) in which the
// steering depth of an automatic weir is found.
#include "drainage/rddre.h"
#include "fuzzrun.h"
#include "runcontrol/dates.h"

namespace {

void finite(const vado::Arr<double, vado::MAXLEV>& v, int n, const char* what) {
  for (int i = 1; i <= n; ++i) fuzzrun::finite(v[i], what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // The provider takes these numbers one after another from the end of the input, so changing
  // their order or a range gives stored inputs another meaning.
  const int FMAY = in.ConsumeIntegralInRange(1, 12);
  const int BYEAR = in.ConsumeIntegralInRange(0, 3000);
  const int BDAYNR = in.ConsumeBool() ? 1 : vado::DATONR(BYEAR, FMAY, 1);
  const double T = in.ConsumeIntegralInRange(0, 366);
  const int NUMNOD = in.ConsumeIntegralInRange(1, vado::MACP);
  // The thickness goes in half steps from 0.5 to 10: a draw of 7 gives 3.5 for each compartment.
  const double dz = 0.5 * in.ConsumeIntegralInRange(1, 20);
  fuzzrun::writeFile("FUZZ.DRE", in.ConsumeRemainingBytesAsString());
  fuzzrun::run([&] {
    static vado::Arr<double, vado::MACP> DZ;
    static vado::DRESET dre;
    static vado::DRAFLX dra;
    DZ.fill(dz);
    // The static objects outlive one input, so they are reset before the call; otherwise values
    // from an earlier file could pass for values of this one.
    dre = vado::DRESET{};
    dra = vado::DRAFLX{};
    double WLS = 0, RSRO = 0, WSTINI = 0;
    vado::RDDRE("FUZZ    ", fuzzrun::folder(), BDAYNR, BYEAR, FMAY, T, NUMNOD, DZ, fuzzrun::LOG, dre, dra,
                WLS, RSRO, WSTINI);
    const int nrsrf = dra.NRSRF;
    // This comes first because nrsrf bounds the loops over the level arrays below, which are
    // indexed from 1 to MAXLEV.
    if (nrsrf < 1 || nrsrf > vado::MAXLEV) fuzzrun::finding("NRSRF outside 1..5");
    fuzzrun::finite(RSRO, "RSRO");
    finite(dre.L, nrsrf, "L");
    finite(dre.ZBOTDR, nrsrf, "ZBOTDR");
    finite(dre.GWLINF, nrsrf, "GWLINF");
    finite(dre.RDRAIN, nrsrf, "RDRAIN");
    finite(dre.RINFI, nrsrf, "RINFI");
    finite(dre.RENTRY, nrsrf, "RENTRY");
    finite(dre.REXIT, nrsrf, "REXIT");
    finite(dre.WIDTHR, nrsrf, "WIDTHR");
    finite(dre.TALUDR, nrsrf, "TALUDR");
    // The return leaves only the lambda: run() still looks for files left open and closes the
    // units. With SWSRF 1 none of the values below are checked.
    if (dra.SWSRF == 1) return;
    fuzzrun::finite(WLS, "WLS");
    fuzzrun::finite(WSTINI, "WSTINI");
    fuzzrun::finite(dra.WST, "WST");
    fuzzrun::finite(dra.WLST, "WLST");
    if (dra.SWSRF == 3) fuzzrun::finite(dra.WLP, "WLP");
    for (int k = 1; k <= dra.NWLPTAB; ++k) fuzzrun::finite(dra.WLPTAB[k], "WLPTAB");
    for (int k = 1; k <= dre.NWLSTAB; ++k) fuzzrun::finite(dre.WLSTAB[k], "WLSTAB");
    // No count limits this loop: a fixed 2 * NSTTAB values are checked, however many the file
    // supplied.
    for (int k = 1; k <= 2 * vado::NSTTAB; ++k) fuzzrun::finite(dre.STTAB[k], "STTAB");
    if (dra.SWSEC != 2) return;
    fuzzrun::finite(dre.OSSWLM, "OSSWLM");
    for (int p = 1; p <= vado::MAPER; ++p) {
      // A period with SWMAN 0 is passed over whole, so neither its settings nor its table and
      // phase values are looked at.
      if (dre.SWMAN[p] == 0) continue;
      const double period[] = {dre.WSCAP[p], dre.WLDIP[p], dre.HBWEIR[p], dre.ALPHAW[p],
                               dre.BETAW[p], dre.DROPR[p], dre.HDEPTH[p]};
      for (double x : period) fuzzrun::finite(x, "a management period's setting");
      for (int k = 1; k <= dre.NQH[p]; ++k) {
        fuzzrun::finite(dre.HTAB(p, k), "HTAB");
        fuzzrun::finite(dre.QTAB(p, k), "QTAB");
      }
      for (int k = 1; k <= dre.NPHASE[p]; ++k) {
        const double phase[] = {dre.WLSMAN(p, k), dre.GWLCRIT(p, k), dre.HCRIT(p, k), dre.VCRIT(p, k)};
        for (double x : phase) fuzzrun::finite(x, "an automatic weir's phase");
      }
    }
  });
  return 0;
}
