#include "soil/outsvc.h"

namespace vado {

// Until these writers are built the model writes none of their files.

}  // namespace vado
