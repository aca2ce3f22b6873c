#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

// How much of the current mission set is done, as a bar and a whole percent; refreshed whenever it shows.
class MissionProgressBar final : public Component {
public:
    // Scene values.
    engine::Ref<engine::Image> i_imgProgressBar;
    engine::Ref<engine::Text> i_txtProgress;
    engine::Ref<engine::Text> i_txtMission;

    void UpdateUI();

protected:
    void OnEnable() override { UpdateUI(); }
};

} // namespace zib
