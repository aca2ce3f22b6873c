#pragma once

#include "library/GameNamespace.hpp"

namespace zib {

// Installs the settings' fronts of ui/frame/PlatformFronts.hpp over the live game services and the consent
// popup of "Global".
void InstallPlatformFronts();

} // namespace zib
