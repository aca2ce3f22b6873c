#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Text;
}

namespace zib {

// The three missions of the current set, one row (SubMissionItem) per child in order, with the set's reward
// multiplier and the list's title. Refreshed whenever shown and after every skip that changed something.
class SubMissionList final : public Component {
public:
    // Scene values; both optional.
    engine::Ref<engine::Text> i_txtScoreMultiplier;
    engine::Ref<engine::Text> i_txtMission;

    void SetData();

protected:
    void OnEnable() override { SetData(); }
};

} // namespace zib
