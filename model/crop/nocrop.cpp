/*
 * Clears the crop state that must not act on bare soil.
 */
#include "crop/nocrop.h"

namespace vado {

void NOCROP(VadoState& s) {
  s.cropsoil.RDNEG = 0;
  s.cropsoil.LAI = 0;
  s.cropsoil.CF = 0;
  s.cropcal.FLCROPINIT = 0;
}

}  // namespace vado
