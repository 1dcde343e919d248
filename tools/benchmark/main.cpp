// vado_bench: runs the model on VADO.KEY in the current folder exactly as
// `vado` does, through the same modules, and reports its speed: simulated
// years per second of wall time, the soil's time steps and the peak memory.
// The steps are counted on their way into the soil module, so the model's
// own files and console lines stay those of `vado`.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "modelmodules.h"
#include "runcontrol/vado.h"

namespace {

class CountingModules : public vado::ModelModules {
 public:
  void SOIL(int task, vado::VadoState& s) override {
    if (task == vado::TASKRATE) ++steps;
    if (task == vado::TASKDAY) ++days;
    ModelModules::SOIL(task, s);
  }
  long long steps = 0;
  long long days = 0;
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
  if (code != 99) std::printf("vado ended with exit code %d, not 99\n", code);
  return code == 99 ? 0 : 1;
}
