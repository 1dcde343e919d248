#include "soil/solute.h"

namespace vado {

// Until solute transport is built, its settings and amounts stay 0.
void RDSLT(const std::string&, const std::string&, int, int, int, SLTSET&) {}
void SOLUTE(VadoState&, SoilState&) {}
void SLTBAL(VadoState&, SoilState&) {}

}  // namespace vado
