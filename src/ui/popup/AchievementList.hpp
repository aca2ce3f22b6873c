#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Transform;
}

namespace zib {

class AchievementItem;

// The awards list of the character screen: one row per award in table order, built the first time it shows
// and refreshed on every later showing. Rows with a reward waiting come first, fully collected ones last.
class AchievementList final : public Component {
public:
    // Scene values: the rows' container and the row template (kept hidden, outside the container).
    engine::Ref<engine::Transform> i_tfmItemHolder;
    engine::Ref<GameObject> i_objItem;

    bool m_bInit = false;
    std::vector<engine::Ref<AchievementItem>> m_aItemUI;

    void Init();
    void UpdateUI();
    void MoveCompleteItemToLast();

protected:
    void OnEnable() override;
};

} // namespace zib
