#pragma once

#include "library/GameNamespace.hpp"
#include "ui/frame/UIBuildContext.hpp"

namespace zib {

// The lobby's part of "Main", on the lobby canvas: the lobby root ("LobbyUI/Lobby") with its main panel
// ("LobbyUI/Lobby/Main") and the start button ("LobbyUI/Lobby/Main/Start").
void BuildLobbyScreens(UIBuildContext& ctx);

} // namespace zib
