#include "runcontrol/vado.h"

#include <filesystem>
#include <memory>

#include "runcontrol/console.h"
#include "runcontrol/rdkey.h"
#include "runcontrol/rdvad.h"
#include "runcontrol/stop.h"
#include "runcontrol/units.h"

namespace vado {

int VADO(Modules& m) {
  // A marker left by an earlier run must not pass for this run's success.
  std::error_code ec;
  std::filesystem::remove("SUC.CEX", ec);

  auto state = std::make_unique<VadoState>();
  VadoState& s = *state;
  int code = runProtected([&] {
    CONSOLE("");
    CONSOLE(" Running VADO ....");
    const int logf = FINDUNIT(90);
    openOutput(logf, "VADO207d.LOG", "UNKNOWN");
    registerLog(logf);
    s.outset.LOGF = logf;

    RDKEY(logf, s.runset, s.outset);
    RDVAD(s.runset.PROJECT, s.runset.PATH, logf, s.profil);
    SIMULATE(m, s);

    // Every file is closed with a check before the marker is made, the log
    // last, so that a file that cannot be completed is named in the log.
    for (int unit : {s.outset.UNZFO, s.outset.UNZUN, s.outset.UNZTE, s.outset.UNZIR}) {
      if (unit != 0) closeUnit(unit);
    }
    for (int unit = 0; unit < MAXUNIT; ++unit) {
      if (unit != logf) closeUnit(unit);
    }
    registerLog(-1);
    closeUnit(logf);
    const int marker = FINDUNIT(90);
    openOutput(marker, "SUC.CEX", "UNKNOWN");
    closeUnit(marker);
    CONSOLE(" VADO 2.07d ready");
    CONSOLE("99");
  });
  return code == 0 ? EXIT_NORMAL : code;
}

}  // namespace vado
