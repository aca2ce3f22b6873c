#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

// The current mission set's progress on the pause screen: "n%" of its missions done, a fill, and the set's
// reward count. It refreshes every time it is shown.
class MissionGauge final : public Component {
public:
    // Scene values.
    engine::Ref<engine::Text> i_txtRatio;
    engine::Ref<engine::Image> i_imgGauge;
    engine::Ref<engine::Text> i_txtReward;

    void SetData();

protected:
    void OnEnable() override { SetData(); }
};

} // namespace zib
