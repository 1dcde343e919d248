#pragma once

#include "crop/crops.h"
#include "crop/irrig.h"
#include "crop/meteo.h"
#include "crop/nocrop.h"
#include "runcontrol/modules.h"
#include "soil/soil.h"

namespace vado {

// The modules the program drives. Those not built yet stand here inert:
// the detailed crop and grass do nothing, so the clock still steps through
// every run and day.
class ModelModules : public Modules {
 public:
  void SOIL(int task, VadoState& s) override { vado::SOIL(task, s, soil_); }
  void IRRIG(int task, VadoState& s) override { vado::IRRIG(task, s, irrig_); }
  void METEO(VadoState& s) override { vado::METEO(s, meteo_); }
  void CROPS(int task, VadoState& s) override { vado::CROPS(task, s, crops_); }
  void CROPD(int, VadoState&) override {}
  void GRASS(int, VadoState&) override {}
  void NOCROP(VadoState& s) override { vado::NOCROP(s); }

 private:
  MeteoState meteo_;
  CROPSSTATE crops_;
  IRRSTATE irrig_;
  SoilState soil_;
};

}  // namespace vado
