#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

namespace zib {

class InGameManager;

// Receives the character clips' "AnimationEvent" calls (their whole-number argument is the type) and runs the
// special jump's slow motion.
class AnimatorProcessor : public engine::Component {
public:
    enum class AnimationType : int32_t {
        None = -1, Run = 0, JumpSp_Start = 1, JumpSp_End = 2, Jump_Up = 3, Jump_Down = 4, Jump_End = 5,
    };
    static constexpr const char* kEventName = "AnimationEvent";

    AnimatorProcessor() = default;
    AnimatorProcessor(const AnimatorProcessor& other)
        : Component(other), m_StartTimeScale(other.m_StartTimeScale), m_EndTimeScale(other.m_EndTimeScale),
          m_BGMPitchValue(other.m_BGMPitchValue)
    {
    }

    // Scene values.
    float m_StartTimeScale = 0.2f;
    float m_EndTimeScale = 0.1f;
    float m_BGMPitchValue = 0.8f;
    engine::Ref<InGameManager> gameManager;

    void AnimationEvent(AnimationType type);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Connection m_listener;
};

// A relay for clips that call the game's own methods one after another: each "CallFunction" event calls the
// next registered callback.
class AnimationEvent : public engine::Component {
public:
    using CALL_DELFUNC = std::function<void()>;
    static constexpr const char* kEventName = "CallFunction";

    AnimationEvent() = default;
    AnimationEvent(const AnimationEvent& other) : Component(other) {}

    std::vector<CALL_DELFUNC> lst_OnCallMethod;
    int32_t m_iCallindex = 0;

    void AddEventMethod(CALL_DELFUNC del) { lst_OnCallMethod.push_back(std::move(del)); }
    void CallFunction();

protected:
    void Awake() override;
    void OnEnable() override { m_iCallindex = 0; }

private:
    engine::Connection m_listener;
};

} // namespace zib
