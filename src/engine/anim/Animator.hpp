#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class GameObject;
class Transform;

// What a state is doing, as the game asks it: name, normalized time (counting
// up through loops: 2.25 is a quarter into the third pass), length and speed.
struct AnimatorStateInfo {
    std::string_view name;
    float normalizedTime = 0.0f;
    float length = 0.0f; // seconds of clip time
    float speed = 1.0f;
    bool loop = false;
};

// Normal follows game time (frozen at time scale 0); UnscaledTime keeps a UI
// animator moving while the game is frozen.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays an AnimatorController on the object's subtree. Timing comes from clip
// lengths only, so headless runs and the desktop agree frame for frame.
//
// Rules the game relies on:
//  - Play or CrossFade of an unknown state logs and changes nothing.
//  - Play or CrossFade of the state already playing (or already faded to), with
//    the default start, does not restart it.
//  - During a cross-fade the current state is still the old one; both states'
//    times run, and the new one becomes current when the fade ends.
//  - Clip events fire once per pass of their state, in time order, also when a
//    frame steps over several of them; both states of a fade fire theirs.
//  - Transitions on parameters are checked at the start of each update, exit
//    times at the exact moment they are reached; none start during a fade.
//  - Becoming active again starts over in the default state with default
//    parameters (a pooled object comes back fresh).
// Only one layer exists; layer arguments other than -1 and 0 log and do nothing.
class Animator : public Component {
public:
    static constexpr float kDefaultStart = -std::numeric_limits<float>::infinity();

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : m_controller(std::move(controller)) {}
    // A copy takes the controller and settings, not the playback.
    Animator(const Animator& other);

    // Scene values.
    // Node turned toward the look-at point (found below this object by name).
    std::string i_lookAtNode;
    AnimatorUpdateMode i_updateMode = AnimatorUpdateMode::Normal;

    const AnimatorController* controller() const { return m_controller.get(); }
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Switches at once. normalizedTime: where to start (default: 0, or keep going
    // when it is the current state).
    void Play(std::string_view state, int layer = -1, float normalizedTime = kDefaultStart);
    void CrossFade(std::string_view state, float fadeSeconds, int layer = -1, float normalizedTime = kDefaultStart);
    bool HasState(std::string_view state) const;

    const std::string& GetCurrentStateName() const;
    bool IsInState(std::string_view state) const;
    float GetCurrentNormalizedTime() const;
    AnimatorStateInfo GetCurrentStateInfo() const;
    // The state being faded to (empty name when no fade runs).
    AnimatorStateInfo GetNextStateInfo() const;
    bool IsInTransition() const { return m_fading; }

    float speed() const { return m_speed; }
    // Negative or non-finite speeds are refused (logged).
    void SetSpeed(float speed);

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Look-at: the game sets a world point and a weight (0..1), usually from
    // onAnimatorIK, which is raised in LateUpdate after the pose is set. The
    // engine then turns i_lookAtNode toward the point, or calls the installed
    // hook instead.
    Event<>& onAnimatorIK() { return m_onIK; }
    void SetLookAtPosition(Vector3 worldPoint) { m_lookAtPosition = worldPoint; }
    void SetLookAtWeight(float weight);
    Vector3 lookAtPosition() const { return m_lookAtPosition; }
    float lookAtWeight() const { return m_lookAtWeight; }
    using LookAtHook = std::function<void(Vector3 worldPoint, float weight)>;
    void SetLookAtHook(LookAtHook hook) { m_lookAtHook = std::move(hook); }

    // Finds the animated nodes again (after the game rebuilt the hierarchy).
    void Rebind();

    // Advances by `seconds` of animator time now; Update calls it with the frame's delta.
    void Advance(float seconds);

    // The first animator on this object or below it, inactive ones included.
    static Animator* FindFirst(const GameObject* root);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    struct Playback {
        int state = -1;
        uint32_t loops = 0; // completed passes of a looping state
        float time = 0.0f;  // clip seconds into this pass (looping) or since entry
        bool fresh = true;  // the next advance includes the start point itself
    };
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    bool Ready(std::string_view call) const;
    bool LayerOk(int layer, std::string_view call) const;
    void ResetPlayback();
    void Enter(Playback& p, int state, float normalizedTime);
    float NormalizedTime(const Playback& p) const;
    AnimatorStateInfo Info(const Playback& p) const;
    // Advances one playback, firing its events; false when a handler changed
    // the playback or killed the animator, so the caller stops.
    bool AdvancePlayback(Playback& p, float seconds, float snapRelative);
    void FireEvent(const ClipEvent& e);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    bool TryConditionTransitions();
    void StartTransition(const AnimatorTransition& t);
    // Animator seconds until the transition's exit time is reached (infinity: never).
    float TimeToExit(const AnimatorTransition& t, float& targetRelative) const;
    void Sample();
    void ApplyClip(const Playback& p, float weight);
    void ApplyLookAt();
    int ParameterIndex(std::string_view name, AnimatorParameterType type, std::string_view call) const;

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<std::vector<Ref<Transform>>> m_bindings; // per clip, per track
    std::vector<ParameterValue> m_parameters;
    std::vector<uint8_t> m_triggers;
    Playback m_current;
    Playback m_next;
    bool m_fading = false;
    float m_fadeDuration = 0.0f;
    float m_fadeElapsed = 0.0f;
    float m_speed = 1.0f;
    uint64_t m_generation = 0; // bumped by every change of playback
    bool m_bound = false;
    bool m_warnedUnhandled = false;

    Event<> m_onIK;
    LookAtHook m_lookAtHook;
    Vector3 m_lookAtPosition;
    float m_lookAtWeight = 0.0f;
    Ref<Transform> m_lookAtBone;
    Quaternion m_lookAtBase;    // the bone's pose before the look was applied
    Quaternion m_lookAtWritten; // what the look wrote, to tell it from a new pose
    bool m_lookAtActive = false;
};

} // namespace engine
