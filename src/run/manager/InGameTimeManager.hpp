#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// Owns the global time scale: pause and resume (at once, or as a transition on unscaled time) and the
// slow-motion ramp of the special jump.
class InGameTimeManager : public engine::Component, public engine::SceneInstance<InGameTimeManager> {
public:
    using OnEvent = std::function<void()>;

    InGameTimeManager() = default;
    InGameTimeManager(const InGameTimeManager& other) : engine::Component(other) {}

    // Duration 0: the scale becomes 0 at once and a running transition is dropped. Otherwise a transition
    // from the current scale to 0 over that many unscaled seconds, `e` called at its end.
    void Pause(float duration, OnEvent e = {});
    // As Pause, towards 1.
    void Resume(float duration, OnEvent e = {});
    bool IsPaused() const;
    void SetTimeScale(float t);

    // Slow motion: the scale becomes `start`; FinishTimeScale then raises it by `step` each frame until it
    // reaches 1 and calls `done`.
    void StartTimeScale(float start, float step, std::function<void()> done);
    void FinishTimeScale();

    // The transition (unscaled seconds); endTime 0 = none.
    float startTime = 0.0f;
    float endTime = 0.0f;
    float startValue = 1.0f;
    float endValue = 1.0f;
    OnEvent onEndEvent;

    float m_StartValue = 1.0f;
    float m_EndValue = 0.0f; // per-frame step of the ramp
    std::function<void()> m_CallBack;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void StartTransition(float duration, float target, OnEvent e);
    engine::Routine RaiseTimeScale();
};

} // namespace zib
