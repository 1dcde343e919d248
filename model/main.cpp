#include "crop/crops.h"
#include "crop/meteo.h"
#include "crop/nocrop.h"
#include "runcontrol/modules.h"
#include "runcontrol/vado.h"
#include "soil/soil.h"

namespace {

// The modules the program drives. Those not built yet stand here inert:
// irrigation, the detailed crop and grass do nothing, so the clock still
// steps through every run and day.
class ModelModules : public vado::Modules {
 public:
  void SOIL(int task, vado::VadoState& s) override { vado::SOIL(task, s, soil_); }
  void IRRIG(int, vado::VadoState&) override {}
  void METEO(vado::VadoState& s) override { vado::METEO(s, meteo_); }
  void CROPS(int task, vado::VadoState& s) override { vado::CROPS(task, s, crops_); }
  void CROPD(int, vado::VadoState&) override {}
  void GRASS(int, vado::VadoState&) override {}
  void NOCROP(vado::VadoState& s) override { vado::NOCROP(s); }

 private:
  vado::MeteoState meteo_;
  vado::CROPSSTATE crops_;
  vado::SoilState soil_;
};

}  // namespace

int main() {
  ModelModules modules;
  return vado::VADO(modules);
}
