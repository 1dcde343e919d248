#include "shell/guiutil.h"

namespace vadogui {

TVadoIOObject VadoIOObject;

}  // namespace vadogui
