#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Button;
}

namespace zib {

// The game services' button in the lobby: a press folds out (or back) the achievements and leaderboard
// buttons, which open the services' own screens.
class GaneCenterMenu final : public Component {
public:
    // Scene values.
    engine::Ref<GameObject> i_buttonPackage;
    engine::Ref<engine::Button> i_btnAchievement;
    engine::Ref<engine::Button> i_btnLeaderboard;
    engine::Ref<GameObject> i_objGoogle;
    engine::Ref<GameObject> i_objiOS;

    bool m_bDisplayButtons = false;
    bool m_bInit = false;

    void OnClick_GameCenterMenu();
    // Bound to the two service buttons when the menu is made.
    void OnClick_Achievement();
    void OnClick_Leaderboard();

protected:
    void Awake() override;
};

} // namespace zib
