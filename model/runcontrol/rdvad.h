#pragma once
#include <string>

#include "runcontrol/profil.h"

namespace vado {

// Reads the soil profile file PATH + PROJECT + ".VAD" into PROFIL.
void RDVAD(const std::string& project, const std::string& path, int logf, PROFIL& profil);

}  // namespace vado
