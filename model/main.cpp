#include "crop/meteo.h"
#include "runcontrol/modules.h"
#include "runcontrol/vado.h"

namespace {

// The modules the program drives. Those not built yet stand here inert: the
// soil, irrigation and the crop models do nothing, so the clock still steps
// through every run and day.
class ModelModules : public vado::Modules {
 public:
  void SOIL(int, vado::VadoState&) override {}
  void IRRIG(int, vado::VadoState&) override {}
  void METEO(vado::VadoState& s) override { vado::METEO(s, meteo_); }
  void CROPS(int, vado::VadoState&) override {}
  void CROPD(int, vado::VadoState&) override {}
  void GRASS(int, vado::VadoState&) override {}
  // Bare soil: no roots, no leaves, no crop factor, and no crop started.
  void NOCROP(vado::VadoState& s) override {
    s.cropsoil.RDNEG = 0;
    s.cropsoil.LAI = 0;
    s.cropsoil.CF = 0;
    s.cropcal.FLCROPINIT = 0;
  }

 private:
  vado::MeteoState meteo_;
};

}  // namespace

int main() {
  ModelModules modules;
  return vado::VADO(modules);
}
