#include "soil/heat.h"

namespace vado {

// Until heat flow is built, the temperatures stay as they are.
void RDHEA(const std::string&, const std::string&, int, int, int&, SoilState&) {}
void SOILTMP(VadoState&, SoilState&) {}

}  // namespace vado
