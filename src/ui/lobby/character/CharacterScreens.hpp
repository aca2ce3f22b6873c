#pragma once

#include "library/GameNamespace.hpp"
#include "ui/frame/UIBuildContext.hpp"

namespace engine {
class GameObject;
}

namespace zib {

class CharacterSetting;
class TabButton;

struct CharacterScreenParts {
    static constexpr int kCharacterTab = 0;
    static constexpr int kVehicleTab = 1;
    static constexpr int kWingTab = 2;
    static constexpr int kAwardsTab = 3;
    CharacterSetting* screen = nullptr;
    // The awards tab's empty page and its hidden tab button, for the folder that fills it.
    GameObject* awardsPage = nullptr;
    TabButton* awardsTabButton = nullptr;
};

// The character screens over the lobby ("LobbyUI/Lobby/CharacterSetting"): the cats and their costumes, the
// vehicles with their options, the wings, and the awards page another folder fills.
CharacterScreenParts BuildCharacterScreens(GameObject* lobbyRoot, UIBuildContext& ctx);

} // namespace zib
