#pragma once

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Text;
}

namespace zib {

class MissionGauge;

// The pause screen: opened by the run's pause, it shows the stars of this run and the mission set's gauge.
// Resume (and the back key) starts the countdown; home leaves the run for the lobby without settling it.
//
// Its component stays active while the run's screens are up and only its panel (i_objPauseUI) is shown and
// hidden: while the component is active the runner leaves the time scale to the run manager.
class Pause final : public UIScreen {
public:
    // Scene values.
    engine::Ref<GameObject> i_objPauseUI;
    engine::Ref<engine::Text> i_txtTitle;
    engine::Ref<engine::Text> i_txtResume;
    std::vector<engine::Ref<GameObject>> obj_img_stars_;
    engine::Ref<MissionGauge> i_objMissionGauge;

    void OnClick_Resume();
    void OnClick_Home();
    void OnClick_BackButton() override { OnClick_Resume(); }
    void UpdateStars();

protected:
    void Awake() override;
    void OnOpen() override;
};

} // namespace zib
