#pragma once
// Runs the model over 2001 on the example of De Bilt with lateral drainage
// from a drainage file that an editor wrote, the bottom closed: the model's
// own drainage readers decide whether the file is accepted.
#include <fstream>
#include <iterator>
#include <string>

#include "soileditors/soilrun.h"

namespace soiltest {

// swdra 1: basic drainage file drfil.DRB; 2: extended drainage file drfil.DRE.
inline RunResult RunDrainage(int swdra, const std::string& drfil, const std::string& text) {
  std::string key;
  std::ifstream in(std::string(VADO_SOURCE_DIR) + "/examples/debilt/VADO.KEY", std::ios::binary);
  key.assign(std::istreambuf_iterator<char>(in), {});
  auto replace = [&](const std::string& from, const std::string& to) {
    const auto p = key.find(from);
    if (p != std::string::npos) key.replace(p, from.size(), to);
  };
  replace("ESRUN   = 31 12 2005", "ESRUN   = 31 12 2001");
  const auto first = key.find("   ''       'POTATO'");
  const auto end = key.find("* End of the sub-run table");
  key = key.substr(0, first) + "   ''       'POTATO'  '" + drfil + "'  'FIELD'  'DB2001'\n" + key.substr(end);
  replace("SWDRA   = 0 ", "SWDRA   = " + std::to_string(swdra) + " ");
  // The surface water system needs the switches of its output files.
  if (swdra == 2) replace("SWVAP   = 1 ", "SWVAP   = 0\nSWDRF   = 0\nSWSWB   = 0\n! ");
  std::ifstream bbc(std::string(VADO_SOURCE_DIR) + "/tests/drainage/data/FIELD.BBC", std::ios::binary);
  const std::string field((std::istreambuf_iterator<char>(bbc)), {});
  return RunExample({{"VADO.KEY", key}, {"FIELD.BBC", field}, {drfil + (swdra == 1 ? ".DRB" : ".DRE"), text}});
}

}  // namespace soiltest
