/*
 * Hands the modules to VADO, whose result becomes the exit status.
 */
#include "modelmodules.h"
#include "runcontrol/vado.h"

int main() {
  vado::ModelModules modules;
  return vado::VADO(modules);
}
