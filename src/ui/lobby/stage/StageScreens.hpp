#pragma once

#include <cstdint>

#include "library/GameNamespace.hpp"
#include "ui/frame/UIBuildContext.hpp"

namespace engine {
class GameObject;
}

namespace zib {

class Stage_UI;
class TabManager;

struct StageScreenParts {
    static constexpr int32_t kStageTab = 0;
    static constexpr int32_t kQuestTab = 1;
    Stage_UI* screen = nullptr;
};

// The stage screen over the lobby ("LobbyUI/Lobby/StageUI"): the stages with the challenge run on one page,
// the daily word and the missions on the other, a header with the back button and a tab bar.
StageScreenParts BuildStageScreen(GameObject* lobbyRoot, UIBuildContext& ctx);

} // namespace zib
