#pragma once

#include "library/GameNamespace.hpp"

namespace zib {

// Installs the screens' fronts of ui/frame/PlatformFronts.hpp over the live game services, the consent popup
// and the cross-promotion panel of "Global".
void InstallPlatformFronts();

} // namespace zib
