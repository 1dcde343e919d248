#include <cstdlib>

#include "runcontrol/console.h"
#include "runcontrol/stop.h"

int main() {
  int code = vado::runProtected([] {
    vado::CONSOLE("");
    vado::CONSOLE(" Running VADO ....");
  });
  return code;
}
