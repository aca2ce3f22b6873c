#pragma once

#include "engine/core/Object.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Text;
}

namespace zib {

// The mission set popup: the set's number and what finishing it pays (the score multiplier and keys).
class MissionPopup final : public UIScreen, public IPopupFront {
public:
    // Scene values.
    engine::Ref<engine::Text> i_txtMissionSetNumber;
    engine::Ref<engine::Text> i_txtRewardMultiplier;
    engine::Ref<engine::Text> i_txtRewardKeyCount;

    MissionPopup() = default;
    MissionPopup(const MissionPopup&) = delete;

    void Open() override { UIScreen::Open(); }
    void OnClick_Close() { Close(); }
    void UpdateUI();

protected:
    void OnOpen() override { UpdateUI(); }
};

} // namespace zib
