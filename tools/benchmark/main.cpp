// vado_bench: runs the model on VADO.KEY in the current folder exactly as
// `vado` does, through the same modules, and reports its speed: simulated
// years per second of wall time, the soil's time steps and the peak memory.
// The steps are counted on their way into the soil module, so the model's
// own files and console lines stay those of `vado`. It also prints, to all
// their digits, the water balance summed over the runs and the final storage,
// so that a faster build can be compared with a slower one.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "modelmodules.h"
#include "runcontrol/vado.h"

namespace {

// The cumulative water balance of each run (cm), summed at the run's end.
struct BalanceSums {
  double rain = 0, runoff = 0, transpiration = 0, potentialEvaporation = 0, evaporation = 0;
  double drainage = 0, bottom = 0, top = 0, topHead = 0;
};

class CountingModules : public vado::ModelModules {
 public:
  void SOIL(int task, vado::VadoState& s) override {
    if (task == vado::TASKRATE) ++steps;
    if (task == vado::TASKDAY) ++days;
    ModelModules::SOIL(task, s);
    if (task == vado::TASKCLOSE) {
      const vado::BALTOT& bal = soilState().bal;
      sums.rain += bal.CRAIN;
      sums.runoff += bal.CRUNO;
      sums.transpiration += bal.CTRA;
      sums.potentialEvaporation += bal.CPEVA;
      sums.evaporation += bal.CEVAP;
      sums.drainage += bal.CQDRA + bal.CQDRAR;
      sums.bottom += bal.CQBOT;
      sums.top += bal.CQTOP;
      sums.topHead += bal.CQTOPH;
      storage = bal.VOLACT + s.nodes.POND;
    }
  }
  long long steps = 0;
  long long days = 0;
  BalanceSums sums;
  double storage = 0;
};

}  // namespace

int main() {
  CountingModules modules;
  const auto start = std::chrono::steady_clock::now();
  const int code = vado::VADO(modules);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);

  const double years = modules.days / 365.25;
  std::printf("simulated days        %lld (%.2f years)\n", modules.days, years);
  std::printf("wall time             %.3f s\n", wall.count());
  std::printf("years per second      %.1f\n", years / wall.count());
  std::printf("time steps            %lld (%.2f per day)\n", modules.steps,
              modules.days > 0 ? static_cast<double>(modules.steps) / modules.days : 0.0);
  std::printf("peak memory           %.1f MB\n", usage.ru_maxrss / 1024.0);
  const BalanceSums& b = modules.sums;
  std::printf("water balance of all runs, cm:\n");
  std::printf("  rain                %.17g\n", b.rain);
  std::printf("  runoff              %.17g\n", b.runoff);
  std::printf("  transpiration       %.17g\n", b.transpiration);
  std::printf("  potential evap.     %.17g\n", b.potentialEvaporation);
  std::printf("  soil evaporation    %.17g\n", b.evaporation);
  std::printf("  drainage            %.17g\n", b.drainage);
  std::printf("  bottom flux         %.17g\n", b.bottom);
  std::printf("  top flux            %.17g\n", b.top);
  std::printf("  top flux (heads)    %.17g\n", b.topHead);
  std::printf("final storage         %.17g cm\n", modules.storage);
  if (code != 99) std::printf("vado ended with exit code %d, not 99\n", code);
  return code == 99 ? 0 : 1;
}
