#include "soil/outsvc.h"

namespace vado {

// Until these writers are built the model writes none of their files.
void OUTDRF(VadoState&, SoilState&) {}
void OUTSWB(VadoState&, SoilState&) {}

}  // namespace vado
