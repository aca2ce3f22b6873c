#pragma once

#include "library/GameNamespace.hpp"

namespace zib {

// Installs the screens' fronts over the live game services and the popups of "Global": the settings' of
// ui/frame/PlatformFronts.hpp (game services, consent) and the lobby's of ScreenFronts.hpp (the
// cross-promotion panel, the award and leaderboard screens).
void InstallPlatformFronts();

} // namespace zib
