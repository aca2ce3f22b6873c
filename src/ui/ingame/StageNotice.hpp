#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Image;
class Text;
class Transform;
}

namespace zib {

// The banner at the start of a run: the stage's name (or "Challenge") and "Start!", for 1.5 s of game time.
// It sits on the back-key stack above the HUD, so a back key in those 1.5 s closes the banner instead of
// pausing.
class StageNotice final : public UIScreen {
public:
    enum class State : int32_t { START = 0, CLEAR = 1, FAIL = 2 };
    static constexpr float kShowSeconds = 1.5f;

    // Scene values.
    engine::Ref<engine::Image> i_imgPanel;
    engine::Ref<engine::Text> i_txtStageLV;
    engine::Ref<engine::Text> i_txtState;
    std::vector<engine::Ref<engine::Transform>> i_trfStarHolder;
    engine::Ref<engine::Text> i_txtChallengeBestScore;
    engine::Ref<GameObject> i_objChallengeBestIcon;

    // The common parent of the star holders, found when the banner is created.
    engine::Ref<engine::Transform> trf_starRoot;
    State current_state_ = State::START;

    void Open(State state);

    // The label every run screen shows for the current stage: the stage's name after "阶段 ", or the
    // challenge phrase in a challenge run.
    static std::string StageLabel();

protected:
    void Awake() override;

private:
    engine::Routine CloseLater();
};

} // namespace zib
