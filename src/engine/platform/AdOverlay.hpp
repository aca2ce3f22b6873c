#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/platform/AdService.hpp"
#include "engine/platform/SimulatedAdService.hpp"

namespace engine {

class GameObject;
class Text;

// The simulated ad on screen: a full-screen canvas above everything, titled
// "Advertisement", with a countdown on unscaled time (an ad plays on while the
// game is paused). Skip ends it early (Skipped); Close, shown once the countdown
// is over, ends it watched (Finished). It answers exactly once: an overlay
// destroyed any other way counts as skipped.
//
//   AdOverlay            Canvas, CanvasScaler, this component
//     Blocker            full-screen Image taking every touch
//     Title              Text "Advertisement"
//     Countdown          Text, the whole seconds left
//     Skip/Label         Button "Skip", during the countdown
//     Close/Label        Button "Close", after it
class AdOverlay final : public Component {
public:
    static constexpr float kCountdownSeconds = 5.0f;
    static constexpr int kSortingOrder = 32000;

    static AdOverlay* Open(AdKind kind, std::function<void(AdShowResult)> finish);
    // What SimulatedAdService shows its ads with on the desktop.
    static SimulatedAdService::Presenter Presenter();

    float SecondsLeft() const;

private:
    void Update() override;
    void OnDestroy() override;
    void OnSkip();
    void OnClose();
    void Finish(AdShowResult result);
    void Refresh();

    std::function<void(AdShowResult)> m_finish;
    double m_openedAt = 0.0;
    Ref<Text> m_countdown;
    Ref<GameObject> m_skip;
    Ref<GameObject> m_close;
};

} // namespace engine
