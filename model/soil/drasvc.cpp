#include "soil/drasvc.h"

namespace vado {

// Until lateral drainage is built no level drains: NRLEVS stays 0 and every
// flux 0.
void RDDRB(const std::string&, VadoState&, SoilState&) {}
void RDDRE(const std::string&, VadoState&, SoilState&) {}

void BOCODRB(VadoState&, SoilState& soil) {
  for (int l = 1; l <= soil.dra.NRLEVS; ++l) soil.dra.QDRA[l] = 0.0;
}

void BOCODRE(VadoState&, SoilState& soil) {
  for (int l = 1; l <= soil.dra.NRLEVS; ++l) soil.dra.QDRA[l] = 0.0;
}

void DIVDRA(VadoState& s, SoilState& soil) {
  for (int l = 1; l <= soil.dra.NRLEVS; ++l) {
    for (int i = 1; i <= s.profil.NUMNOD; ++i) soil.dra.QDRAIN(l, i) = 0.0;
  }
}

void WBALLEV(VadoState&, SoilState&) {}
void WLEVBAL(VadoState&, SoilState&) {}

}  // namespace vado
