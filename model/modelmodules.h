#pragma once

#include "crop/cropd.h"
#include "crop/crops.h"
#include "crop/grass.h"
#include "crop/irrig.h"
#include "crop/meteo.h"
#include "crop/nocrop.h"
#include "runcontrol/modules.h"
#include "soil/soil.h"

namespace vado {

// The modules the program drives.
class ModelModules : public Modules {
 public:
  void SOIL(int task, VadoState& s) override { vado::SOIL(task, s, soil_); }
  void IRRIG(int task, VadoState& s) override { vado::IRRIG(task, s, irrig_); }
  void METEO(VadoState& s) override { vado::METEO(s, meteo_); }
  void CROPS(int task, VadoState& s) override { vado::CROPS(task, s, crops_); }
  void CROPD(int task, VadoState& s) override { vado::CROPD(task, s, cropd_); }
  void GRASS(int task, VadoState& s) override { vado::GRASS(task, s, grass_); }
  void NOCROP(VadoState& s) override { vado::NOCROP(s); }

 protected:
  // The soil's state, for a program that reports on the run (the benchmark).
  const SoilState& soilState() const { return soil_; }

 private:
  MeteoState meteo_;
  CROPSSTATE crops_;
  CROPDSTATE cropd_;
  GRASSSTATE grass_;
  IRRSTATE irrig_;
  SoilState soil_;
};

}  // namespace vado
