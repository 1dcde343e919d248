/*
 * Flag 0 makes the call harmless, so closing twice does nothing the second time.
 */
#include "output/outfiles.h"

#include "runcontrol/units.h"

namespace vado {

void closeRunFile(int unit, int& flag) {
  if (flag == 1) closeUnit(unit);
  flag = 0;
}

}  // namespace vado
