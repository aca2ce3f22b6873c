#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool or a set trigger (If only for triggers); Greater and
// Less compare floats and ints; Equals and NotEqual compare ints.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int destination = -1;
    // With an exit time the transition waits for the source's normalized time
    // to reach it (each loop for a value below 1 on a looping state).
    bool hasExitTime = false;
    float exitTime = 0.0f;
    float fadeDuration = 0.0f; // seconds
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    std::string name;
    int clip = -1; // none: the state poses nothing and lasts no time
    float speed = 1.0f;
    bool loop = false;
    std::vector<AnimatorTransition> transitions;
};

// A state machine asset: parameters, clips, states and their transitions, read
// from "ArtResources/..." JSON (docs/world.md gives the format). Immutable once
// loaded and shared by every animator that uses it.
class AnimatorController {
public:
    const std::string& name() const { return m_name; }
    const std::vector<AnimatorParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimationClip>& clips() const { return m_clips; }
    const std::vector<AnimatorState>& states() const { return m_states; }
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return m_anyState; }
    int defaultState() const { return m_defaultState; }

    // -1 when there is none of that name.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int FindClip(std::string_view name) const;
    // The state's clip length in seconds (0 without a clip).
    float StateLength(int state) const;

    // Builds a controller from JSON text; none with `*error` naming the source
    // and the state, clip or key at fault.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view json, std::string_view source,
                                                           std::string* error);
    // Loads "ArtResources/..." through Resources, once per path; none (logged,
    // and the reason in `*error` when given) when the asset is missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path, std::string* error = nullptr);
    static void ClearCache();

    // Builders for code-made controllers (tests, generated content).
    int AddParameter(AnimatorParameter parameter);
    int AddClip(AnimationClip clip);
    int AddState(AnimatorState state);
    void AddAnyStateTransition(AnimatorTransition transition) { m_anyState.push_back(std::move(transition)); }
    AnimatorState& state(int index) { return m_states[static_cast<size_t>(index)]; }
    void SetDefaultState(int state) { m_defaultState = state; }
    void SetName(std::string name) { m_name = std::move(name); }

private:
    std::string m_name;
    std::vector<AnimatorParameter> m_parameters;
    std::vector<AnimationClip> m_clips;
    std::vector<AnimatorState> m_states;
    std::vector<AnimatorTransition> m_anyState;
    int m_defaultState = -1;
};

} // namespace engine
