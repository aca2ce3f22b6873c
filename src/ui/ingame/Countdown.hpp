#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Sprite.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Image;
}

namespace zib {

// The 3-second countdown after resuming from the pause screen, on unscaled time (the run is at time scale 0
// meanwhile): "3" while more than 2 s remain, "2" while more than 1 s, then "1". It raises OnFinishCountdown
// at its end, unless a pause came first: then it vanishes at its next frame and the run stays paused. It is
// never on the back-key stack, so the back key during it reaches the HUD, which pauses again.
class Countdown final : public Component {
public:
    static constexpr float RESUME_COUNTDOWN_TARGET_TIME = 3.0f;

    // Scene values: the digit pictures ("1", "2", "3" at indices 0, 1, 2) and the image showing them.
    std::vector<engine::Sprite> i_asprDigit;
    engine::Ref<engine::Image> i_imgRemainTime;

    bool m_bContinue = false;

    static inline engine::Event<> OnStartCountdown;
    static inline engine::Event<> OnFinishCountdown;

    void StartResumeCountDown();
    void Close();
    void Stop() { m_bContinue = false; }
    void OnPauseRunning() { m_bContinue = false; }

protected:
    void Awake() override;

private:
    engine::Routine ResumeCountDown();
    void ShowDigit(float remaining);
};

} // namespace zib
