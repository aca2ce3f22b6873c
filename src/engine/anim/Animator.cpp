/*
 * Runs a controller's states on one object. Update feeds Advance, which spends the frame's time on
 * fades, exits and clip events, then Sample writes the pose to the nodes that Rebind looked up.
 * LateUpdate turns the look-at bone on top of that pose. Two playbacks carry the state: m_current,
 * and m_next while a fade runs. Changes of playback raise m_generation, which is how a running
 * Advance notices that an event handler called back into the animator and stops.
 */
#include "engine/anim/Animator.hpp"

#include <cmath>

#include "engine/anim/AnimationEvents.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

namespace {

// Transitions one update may start: a chain of zero-length states that point
// at each other would otherwise spin for ever.
constexpr int kMaxStepsPerUpdate = 16;
// Passes of a looping state whose events one update fires; only a clip far
// shorter than a frame gets near it.
constexpr float kMaxPassesPerAdvance = 256.0f;
// Marks "no exact landing point". NaN never equals itself, so it has to be tested with isnan.
constexpr float kNoSnap = std::numeric_limits<float>::quiet_NaN();
// As a time to exit this fails both the "earlier than the best" and the "within the remaining
// time" test, so such a transition is not taken.
constexpr float kNever = std::numeric_limits<float>::infinity();

// Gives GetCurrentStateName, which returns a reference, something that outlives the call when
// there is no state.
const std::string& EmptyName()
{
    static const std::string empty;
    return empty;
}

// Depth first in child order, the node itself first, inactive ones included.
Transform* FindBelow(Transform* t, std::string_view name)
{
    if (t->name() == name)
        return t;
    for (int i = 0; i < t->childCount(); ++i)
        if (Transform* found = FindBelow(t->GetChild(i), name))
            return found;
    return nullptr;
}

// Negative infinity stands for "no start time given". Play and CrossFade then leave a state that
// is already playing at its time, while an explicit 0 restarts it.
bool IsDefaultStart(float normalizedTime) { return std::isinf(normalizedTime) && normalizedTime < 0.0f; }

} // namespace

// Copies settings only. Bindings point at the original's nodes, and playback and parameters belong
// to its run; Awake builds them afresh for the copy.
Animator::Animator(const Animator& other)
    : Component(other),
      i_lookAtNode(other.i_lookAtNode),
      i_updateMode(other.i_updateMode),
      m_controller(other.m_controller),
      m_speed(other.m_speed)
{
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    m_controller = std::move(controller);
    // Keeps Sample from posing until Rebind succeeds. Without a game object the binding waits for
    // Awake.
    m_bound = false;
    if (gameObject()) {
        Rebind();
        ResetPlayback();
    }
}

void Animator::Awake()
{
    Rebind();
    ResetPlayback();
}

// Enabling starts over from the default state, so parameter values and a look-at weight set before
// it are lost.
void Animator::OnEnable() { ResetPlayback(); }

void Animator::Rebind()
{
    // Cleared before the early returns, so no binding of a former controller survives them.
    m_bindings.clear();
    m_lookAtBone = nullptr;
    m_lookAtActive = false;
    Transform* root = transform();
    if (!root)
        return;
    if (!i_lookAtNode.empty()) {
        m_lookAtBone = FindBelow(root, i_lookAtNode);
        if (!m_lookAtBone)
            Log::Warning("Animator on '", name(), "': look-at node \"", i_lookAtNode, "\" is not below it");
    }
    if (!m_controller)
        return;
    m_bindings.resize(m_controller->clips().size());
    for (size_t c = 0; c < m_controller->clips().size(); ++c) {
        const AnimationClip& clip = m_controller->clips()[c];
        auto& bound = m_bindings[c];
        bound.reserve(clip.tracks().size());
        for (const NodeTrack& track : clip.tracks()) {
            // Names are looked up only here: a node added or renamed later is not picked up, and
            // of two nodes with one name the first in depth-first order is posed.
            Transform* node = FindBelow(root, track.node);
            if (!node)
                Log::Warning("Animator on '", name(), "': clip \"", clip.name(), "\" animates \"", track.node,
                             "\", which is not below it");
            // A missing node still takes a slot, so index i stays in step with track i of the
            // clip; ApplyClip skips the null.
            bound.emplace_back(node);
        }
    }
    m_bound = true;
}

void Animator::ResetPlayback()
{
    m_fading = false;
    m_fadeElapsed = 0.0f;
    m_fadeDuration = 0.0f;
    m_current = Playback();
    m_next = Playback();
    m_lookAtWeight = 0.0f;
    // Tells an Advance further up the call stack, if a handler led here, to drop the rest of its
    // update.
    ++m_generation;
    if (!m_controller) {
        m_parameters.clear();
        return;
    }
    const auto& params = m_controller->parameters();
    // Sized to the controller's list because parameters are addressed by index; Advance refuses to
    // run while the two sizes differ.
    m_parameters.assign(params.size(), ParameterValue());
    for (size_t i = 0; i < params.size(); ++i) {
        m_parameters[i].f = params[i].defaultFloat;
        m_parameters[i].i = params[i].defaultInt;
        // A trigger starts cleared whatever default the controller gives it.
        m_parameters[i].b = params[i].type == AnimatorParameterType::Trigger ? false : params[i].defaultBool;
    }
    if (m_controller->defaultState() >= 0)
        Enter(m_current, m_controller->defaultState(), 0.0f);
}

bool Animator::Ready(std::string_view call) const
{
    if (m_controller)
        return true;
    Log::Warning("Animator on '", name(), "': ", call, " without a controller");
    return false;
}

bool Animator::LayerOk(int layer, std::string_view call) const
{
    // -1 and 0 both mean the single layer; for any other number the call is warned about and
    // ignored.
    if (layer == -1 || layer == 0)
        return true;
    Log::Warning("Animator on '", name(), "': ", call, " on layer ", layer, ", but there is only layer 0");
    return false;
}

// Overwrites the whole playback, then places it at a start given in clip lengths. A state of zero
// length keeps the default time and loop count.
void Animator::Enter(Playback& p, int state, float normalizedTime)
{
    p = Playback();
    p.state = state;
    // Negative, NaN and infinite starts become 0. The test is written as !(x > 0) because NaN
    // fails every comparison.
    float start = (IsDefaultStart(normalizedTime) || !(normalizedTime > 0.0f) || !std::isfinite(normalizedTime))
                      ? 0.0f
                      : normalizedTime;
    float length = m_controller->StateLength(state);
    if (length <= 0.0f)
        return;
    // A looping state splits the start into passes and a remainder: 2.25 on a 4 s clip gives 2
    // loops and 1 s. The cap keeps the cast within uint32_t.
    if (m_controller->states()[static_cast<size_t>(state)].loop) {
        float whole = std::floor(start);
        p.loops = static_cast<uint32_t>(Mathf::Min(whole, 1.0e9f));
        p.time = (start - whole) * length;
    } else {
        // Not wrapped or clamped: 1.5 on a 4 s clip gives 6 s, past the end. ApplyClip clamps the
        // time when it samples, while the normalized time still reads 1.5.
        p.time = start * length;
    }
}

void Animator::Play(std::string_view state, int layer, float normalizedTime)
{
    if (!Ready("Play") || !LayerOk(layer, "Play"))
        return;
    int s = m_controller->FindState(state);
    if (s < 0) {
        Log::Warning("Animator on '", name(), "': no state \"", state, "\" to play");
        return;
    }
    if (IsDefaultStart(normalizedTime)) {
        if (m_fading && s == m_next.state) {
            // Asked to be there now: the fade ends early, the new state keeps its time.
            m_current = m_next;
            m_fading = false;
            ++m_generation;
            return;
        }
        // Already playing, so its time runs on. A fade away from it is cancelled, and the
        // generation rises only if there was one.
        if (s == m_current.state) {
            if (m_fading) {
                m_fading = false;
                ++m_generation;
            }
            return;
        }
    }
    // Another state, or an explicit start time, cuts off any fade and enters at once.
    m_fading = false;
    Enter(m_current, s, normalizedTime);
    ++m_generation;
}

void Animator::CrossFade(std::string_view state, float fadeSeconds, int layer, float normalizedTime)
{
    if (!Ready("CrossFade") || !LayerOk(layer, "CrossFade"))
        return;
    // The negated test also catches NaN. A fade of exactly 0 is a plain switch and goes to Play
    // without a warning.
    if (!(fadeSeconds > 0.0f) || !std::isfinite(fadeSeconds)) {
        if (fadeSeconds != 0.0f)
            Log::Warning("Animator on '", name(), "': fade of ", fadeSeconds, " s to \"", state, "\"; switching at once");
        Play(state, layer, normalizedTime);
        return;
    }
    int s = m_controller->FindState(state);
    if (s < 0) {
        Log::Warning("Animator on '", name(), "': no state \"", state, "\" to fade to");
        return;
    }
    if (IsDefaultStart(normalizedTime)) {
        // The fade to this state is already under way; starting it again would set its progress
        // back to zero.
        if (m_fading && s == m_next.state)
            return;
        // Fading to the state being left means staying there, so the running fade is dropped.
        if (s == m_current.state) {
            if (m_fading) {
                m_fading = false;
                ++m_generation;
            }
            return;
        }
    }
    // During another fade this replaces the incoming state and starts the blend again from weight
    // 0; m_current remains the outgoing one.
    Enter(m_next, s, normalizedTime);
    m_fading = true;
    m_fadeDuration = fadeSeconds;
    m_fadeElapsed = 0.0f;
    ++m_generation;
}

bool Animator::HasState(std::string_view state) const { return m_controller && m_controller->FindState(state) >= 0; }

// During a fade this is still the state being left; the incoming one becomes current when the fade
// ends.
const std::string& Animator::GetCurrentStateName() const
{
    if (!m_controller || m_current.state < 0)
        return EmptyName();
    return m_controller->states()[static_cast<size_t>(m_current.state)].name;
}

bool Animator::IsInState(std::string_view state) const
{
    return m_controller && m_current.state >= 0 && GetCurrentStateName() == state;
}

// Whole passes plus the fraction of the present one: 2 loops and 1 s into a 4 s clip give 2.25. A
// state that does not loop counts on past 1 after its end.
float Animator::NormalizedTime(const Playback& p) const
{
    if (!m_controller || p.state < 0)
        return 0.0f;
    float length = m_controller->StateLength(p.state);
    bool loop = m_controller->states()[static_cast<size_t>(p.state)].loop;
    if (length <= 0.0f)
        return loop ? 0.0f : 1.0f; // a state without a clip is over as soon as it starts
    return static_cast<float>(p.loops) + p.time / length;
}

float Animator::GetCurrentNormalizedTime() const { return NormalizedTime(m_current); }

AnimatorStateInfo Animator::Info(const Playback& p) const
{
    AnimatorStateInfo info;
    if (!m_controller || p.state < 0)
        return info;
    const AnimatorState& s = m_controller->states()[static_cast<size_t>(p.state)];
    info.name = s.name;
    info.normalizedTime = NormalizedTime(p);
    info.length = m_controller->StateLength(p.state);
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const { return Info(m_current); }

// The flag decides, not m_next: a fade cut short by Play can leave the old target in m_next.
AnimatorStateInfo Animator::GetNextStateInfo() const { return m_fading ? Info(m_next) : AnimatorStateInfo(); }

void Animator::SetSpeed(float speed)
{
    // Refuses NaN along with negative and infinite speeds, as playback only moves forward. 0 is
    // accepted and holds time still, though condition transitions are still tested.
    if (!(speed >= 0.0f) || !std::isfinite(speed)) {
        Log::Warning("Animator on '", name(), "': speed ", speed, " refused; it stays ", m_speed);
        return;
    }
    m_speed = speed;
}

// A non-finite weight turns the look off rather than reaching the rotation blend.
void Animator::SetLookAtWeight(float weight) { m_lookAtWeight = std::isfinite(weight) ? Mathf::Clamp01(weight) : 0.0f; }

// ------------------------------------------------------------------ parameters

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type, std::string_view call) const
{
    if (!m_controller)
        return -1;
    int index = m_controller->FindParameter(name);
    // The size test covers a controller that was set before ResetPlayback filled m_parameters.
    if (index < 0 || m_controller->parameters()[static_cast<size_t>(index)].type != type ||
        static_cast<size_t>(index) >= m_parameters.size()) {
        Log::Warning("Animator on '", this->name(), "': ", call, " of \"", name, "\", which is not a parameter of that type");
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value)
{
    int i = ParameterIndex(name, AnimatorParameterType::Bool, "SetBool");
    if (i >= 0)
        m_parameters[static_cast<size_t>(i)].b = value;
}

void Animator::SetInteger(std::string_view name, int value)
{
    int i = ParameterIndex(name, AnimatorParameterType::Int, "SetInteger");
    if (i >= 0)
        m_parameters[static_cast<size_t>(i)].i = value;
}

void Animator::SetFloat(std::string_view name, float value)
{
    // The previous value stays. A NaN would fail both the Greater and the Less test of any
    // condition on it.
    if (!std::isfinite(value)) {
        Log::Warning("Animator on '", this->name(), "': SetFloat of \"", name, "\" to ", value, " refused");
        return;
    }
    int i = ParameterIndex(name, AnimatorParameterType::Float, "SetFloat");
    if (i >= 0)
        m_parameters[static_cast<size_t>(i)].f = value;
}

// Stays set until a transition that names it starts, ResetTrigger clears it or playback is reset.
// Setting it twice before that counts once.
void Animator::SetTrigger(std::string_view name)
{
    int i = ParameterIndex(name, AnimatorParameterType::Trigger, "SetTrigger");
    if (i >= 0)
        m_parameters[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name)
{
    int i = ParameterIndex(name, AnimatorParameterType::Trigger, "ResetTrigger");
    if (i >= 0)
        m_parameters[static_cast<size_t>(i)].b = false;
}

// The getters neither warn nor check the type: an unknown name gives false or 0, as does a missing
// controller.
bool Animator::GetBool(std::string_view name) const
{
    int i = m_controller ? m_controller->FindParameter(name) : -1;
    return i >= 0 && static_cast<size_t>(i) < m_parameters.size() && m_parameters[static_cast<size_t>(i)].b;
}

int Animator::GetInteger(std::string_view name) const
{
    int i = m_controller ? m_controller->FindParameter(name) : -1;
    return i >= 0 && static_cast<size_t>(i) < m_parameters.size() ? m_parameters[static_cast<size_t>(i)].i : 0;
}

float Animator::GetFloat(std::string_view name) const
{
    int i = m_controller ? m_controller->FindParameter(name) : -1;
    return i >= 0 && static_cast<size_t>(i) < m_parameters.size() ? m_parameters[static_cast<size_t>(i)].f : 0.0f;
}

// The conditions are joined by "and", so a transition without any always holds.
bool Animator::ConditionsHold(const AnimatorTransition& t) const
{
    for (const AnimatorCondition& c : t.conditions) {
        const ParameterValue& v = m_parameters[static_cast<size_t>(c.parameter)];
        bool holds = false;
        switch (m_controller->parameters()[static_cast<size_t>(c.parameter)].type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            holds = c.mode == AnimatorConditionMode::IfNot ? !v.b : v.b;
            break;
        case AnimatorParameterType::Float:
            // Both comparisons are strict: at a threshold of 0.5, a value of 0.5 satisfies
            // neither.
            holds = c.mode == AnimatorConditionMode::Greater ? v.f > c.threshold : v.f < c.threshold;
            break;
        case AnimatorParameterType::Int: {
            // Thresholds are floats, so the integer is compared as one; beyond 16777216
            // neighbouring integers can compare equal.
            float i = static_cast<float>(v.i);
            switch (c.mode) {
            case AnimatorConditionMode::Greater: holds = i > c.threshold; break;
            case AnimatorConditionMode::Less: holds = i < c.threshold; break;
            case AnimatorConditionMode::Equals: holds = i == c.threshold; break;
            case AnimatorConditionMode::NotEqual: holds = i != c.threshold; break;
            // Modes that make no sense for an integer leave holds false and so block the
            // transition.
            default: break;
            }
            break;
        }
        }
        if (!holds)
            return false;
    }
    return true;
}

// Clears only the triggers that the taken transition tests; others stay pending for a later one.
void Animator::ConsumeTriggers(const AnimatorTransition& t)
{
    for (const AnimatorCondition& c : t.conditions)
        if (m_controller->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            m_parameters[static_cast<size_t>(c.parameter)].b = false;
}

// ------------------------------------------------------------------- playback

void Animator::StartTransition(const AnimatorTransition& t)
{
    ConsumeTriggers(t);
    // With a fade the old state stays current and keeps running beside m_next; without one the
    // destination replaces it at once.
    if (t.fadeDuration > 0.0f) {
        Enter(m_next, t.destination, 0.0f);
        m_fading = true;
        m_fadeDuration = t.fadeDuration;
        m_fadeElapsed = 0.0f;
    } else {
        Enter(m_current, t.destination, 0.0f);
    }
    ++m_generation;
}

// Any-state transitions come before the state's own, each list in order, and the first that holds
// is taken.
bool Animator::TryConditionTransitions()
{
    for (const AnimatorTransition& t : m_controller->anyStateTransitions()) {
        // Skipping the current state as destination keeps a condition that stays true from
        // restarting it on every update.
        if (t.destination == m_current.state || !ConditionsHold(t))
            continue;
        StartTransition(t);
        return true;
    }
    if (m_current.state < 0)
        return false;
    for (const AnimatorTransition& t : m_controller->states()[static_cast<size_t>(m_current.state)].transitions) {
        // Transitions with an exit time are left to Advance, which has to work out when they fall
        // due.
        if (t.hasExitTime || !ConditionsHold(t))
            continue;
        StartTransition(t);
        return true;
    }
    return false;
}

// Returns the seconds until the exit point is reached, with the state's speed counted in.
// targetRelative receives that point in clip lengths from the start of the present pass, for
// AdvancePlayback to land on.
float Animator::TimeToExit(const AnimatorTransition& t, float& targetRelative) const
{
    const AnimatorState& s = m_controller->states()[static_cast<size_t>(m_current.state)];
    float length = m_controller->StateLength(m_current.state);
    targetRelative = kNoSnap;
    // A state of no length counts as finished at once: exit times up to 1 are due now, later ones
    // never. A looping one never finishes.
    if (length <= 0.0f)
        return !s.loop && t.exitTime <= 1.0f ? 0.0f : kNever;
    float previous = m_current.time / length;
    // Exit times from 1 up count passes since the state was entered: 2.5 with 2 loops done gives a
    // target of 0.5. On a loop, one below 1 comes round again in each pass.
    if (!s.loop || t.exitTime >= 1.0f) {
        targetRelative = t.exitTime - static_cast<float>(m_current.loops);
        if (targetRelative <= previous) {
            targetRelative = previous; // already past it: go now, without moving time
            return 0.0f;
        }
    } else {
        // At 0.8 with an exit at 0.5 this pass is missed, so the target is 1.5. Standing exactly
        // on the exit point counts only for a state just entered; otherwise it waits for the next
        // pass.
        bool thisPass = t.exitTime > previous || (m_current.fresh && t.exitTime >= previous);
        targetRelative = (thisPass ? 0.0f : 1.0f) + t.exitTime;
    }
    float clipSeconds = (targetRelative - previous) * length;
    if (clipSeconds <= 0.0f)
        return 0.0f;
    // Going from 0.8 to 1.5 on a 2 s clip is 1.4 s of clip, or 0.7 s at speed 2. At speed 0 the
    // point is not reached.
    return s.speed > 0.0f ? clipSeconds / s.speed : kNever;
}

void Animator::FireEvent(const ClipEvent& e)
{
    const AnimationEvents* handlers = gameObject() ? gameObject()->GetComponent<AnimationEvents>() : nullptr;
    if (handlers && handlers->Dispatch(e.function, e.intParameter))
        return;
    // One warning per animator: later unhandled events stay silent, whatever their name.
    if (!m_warnedUnhandled) {
        m_warnedUnhandled = true;
        Log::Warning("Animator on '", name(), "': clip event \"", e.function, "\" has no handler");
    }
}

// Moves one playback on and fires the events it passes. False means that a handler changed the
// playback or that the animator is destroyed or inactive, so the caller must stop without touching
// its state.
bool Animator::AdvancePlayback(Playback& p, float seconds, float snapRelative)
{
    if (p.state < 0)
        return true;
    const AnimatorState& s = m_controller->states()[static_cast<size_t>(p.state)];
    float length = m_controller->StateLength(p.state);
    if (length <= 0.0f) {
        p.fresh = false;
        return true;
    }
    const bool fresh = p.fresh;
    const float previous = p.time / length;
    // An exit passes its exact target, because adding up seconds could round to just short of it
    // or just beyond.
    float current = std::isnan(snapRelative) ? previous + seconds * s.speed / length : snapRelative;
    if (!(current >= previous) || !std::isfinite(current * length))
        current = previous; // a speed so high that time overflows stands still rather than turning to NaN

    // Time first, so a handler that asks sees where the state now is.
    if (s.loop) {
        // 2.25 on a 4 s clip adds 2 loops and leaves 1 s.
        float whole = std::floor(current);
        p.loops += static_cast<uint32_t>(Mathf::Min(whole, 1.0e9f));
        p.time = (current - whole) * length;
    } else {
        p.time = current * length;
    }
    p.fresh = false;

    const AnimationClip& clip = m_controller->clips()[static_cast<size_t>(s.clip)];
    if (clip.events().empty())
        return true;
    // A handler may call Play or SetController, which rewrites p or swaps the controller. The
    // number is compared after each event, before p, clip or the event list is used again.
    const uint64_t generation = m_generation;
    const float lastPass = s.loop ? Mathf::Min(std::floor(current), kMaxPassesPerAdvance) : 0.0f;
    for (float pass = 0.0f; pass <= lastPass; pass += 1.0f) {
        for (const ClipEvent& e : clip.events()) {
            // Event times are shifted by the pass: going from 0.9 to 1.2 fires an event at 0.95 in
            // pass 0 and one at 0.1, as 1.1, in pass 1.
            float at = pass + e.time;
            // An event exactly at the starting point was fired by the step that arrived there.
            // Only a state just entered still owes it, which is how an event at time 0 fires on
            // entry.
            if (at < previous || (at == previous && !fresh))
                continue;
            if (at > current)
                return true; // events are sorted, later passes lie further on
            FireEvent(e);
            if (m_generation != generation || IsDestroyed() || !isActiveAndEnabled())
                return false;
        }
    }
    return true;
}

void Animator::Advance(float seconds)
{
    // Nothing to run before the first activation set the playback up.
    if (!m_controller || m_current.state < 0 || m_parameters.size() != m_controller->parameters().size())
        return;
    // A bad delta becomes 0 instead of ending the update, so transitions are still tested and the
    // pose is still written.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds))
        seconds = 0.0f;
    float remaining = seconds * m_speed;
    if (!std::isfinite(remaining))
        remaining = 0.0f;
    // A fade in progress is not interrupted by conditions; they are tested again when it ends.
    if (!m_fading)
        TryConditionTransitions();
    for (int step = 0; step < kMaxStepsPerUpdate; ++step) {
        if (m_fading) {
            // With 0.25 s of a 0.3 s fade done and 0.1 s to spend, 0.05 s ends the fade and the
            // other 0.05 s goes to the new state.
            float left = m_fadeDuration - m_fadeElapsed;
            bool ends = remaining >= left;
            float dt = ends ? left : remaining;
            uint64_t generation = m_generation;
            // After a handler changed playback the rest of this update is dropped, pose included;
            // the next one goes on from the new state.
            if (!AdvancePlayback(m_current, dt, kNoSnap) || m_generation != generation)
                return;
            if (!AdvancePlayback(m_next, dt, kNoSnap) || m_generation != generation)
                return;
            remaining -= dt;
            if (!ends) {
                m_fadeElapsed += dt;
                break;
            }
            m_current = m_next;
            m_next = Playback();
            m_fading = false;
            ++m_generation;
            // Conditions that came true during the fade get their chance before the new state uses
            // the remaining time.
            TryConditionTransitions();
            continue;
        }
        const AnimatorTransition* best = nullptr;
        float bestTime = kNever;
        float bestTarget = kNoSnap;
        for (const AnimatorTransition& t : m_controller->states()[static_cast<size_t>(m_current.state)].transitions) {
            if (!t.hasExitTime || !ConditionsHold(t))
                continue;
            float target = kNoSnap;
            float time = TimeToExit(t, target);
            // The strict comparison gives a tie to the transition listed first.
            if (time < bestTime) {
                best = &t;
                bestTime = time;
                bestTarget = target;
            }
        }
        // An exit due in 0.2 s of a 0.5 s step runs the old state for 0.2 s and hands 0.3 s to
        // what follows.
        if (best && bestTime <= remaining) {
            uint64_t generation = m_generation;
            // Returning here also protects best, which points into the controller's list and may
            // dangle once a handler has swapped the controller.
            if (!AdvancePlayback(m_current, bestTime, bestTarget) || m_generation != generation)
                return;
            remaining -= bestTime;
            StartTransition(*best);
            continue;
        }
        if (!AdvancePlayback(m_current, remaining, kNoSnap))
            return;
        break;
    }
    // The pose is written once, from the final times; states passed through within the update are
    // not posed. If the step limit ends the loop, the unspent time is dropped.
    Sample();
}

void Animator::Update()
{
    Advance(i_updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// ---------------------------------------------------------------------- pose

void Animator::ApplyClip(const Playback& p, float weight)
{
    if (p.state < 0)
        return;
    int clipIndex = m_controller->states()[static_cast<size_t>(p.state)].clip;
    // A state without a clip has a negative index and leaves the nodes as they are.
    if (clipIndex < 0 || static_cast<size_t>(clipIndex) >= m_bindings.size())
        return;
    const AnimationClip& clip = m_controller->clips()[static_cast<size_t>(clipIndex)];
    const bool loop = m_controller->states()[static_cast<size_t>(p.state)].loop;
    // The time of a state that does not loop runs on past the end, so it is clamped to hold the
    // clip's final pose.
    const float t = loop ? p.time : Mathf::Min(p.time, clip.length());
    const auto& bound = m_bindings[static_cast<size_t>(clipIndex)];
    for (size_t i = 0; i < clip.tracks().size() && i < bound.size(); ++i) {
        Transform* node = bound[i].get();
        if (!node)
            continue;
        const NodeTrack& track = clip.tracks()[i];
        if (!track.position.empty()) {
            Vector3 v = AnimationClip::Sample(track.position, t);
            // A partial weight blends from the value the node has now, so the outgoing clip must
            // have been written first.
            node->SetLocalPosition(weight >= 1.0f ? v : Vector3::Lerp(node->localPosition(), v, weight));
        }
        if (!track.rotation.empty()) {
            Quaternion q = AnimationClip::Sample(track.rotation, t);
            node->SetLocalRotation(weight >= 1.0f ? q : Quaternion::Slerp(node->localRotation(), q, weight));
        }
        if (!track.scale.empty()) {
            Vector3 v = AnimationClip::Sample(track.scale, t);
            node->SetLocalScale(weight >= 1.0f ? v : Vector3::Lerp(node->localScale(), v, weight));
        }
    }
}

void Animator::Sample()
{
    if (!m_bound)
        return;
    // The outgoing state goes in at full weight and the incoming one over it: 0.1 s into a 0.4 s
    // fade gives weight 0.25.
    ApplyClip(m_current, 1.0f);
    if (m_fading && m_fadeDuration > 0.0f)
        ApplyClip(m_next, m_fadeElapsed / m_fadeDuration);
}

// Runs after Update has written the clip pose, which would otherwise overwrite the look.
void Animator::LateUpdate() { ApplyLookAt(); }

void Animator::ApplyLookAt()
{
    // Raised first, so that handlers can set the target and weight used just below.
    m_onIK.Raise();
    // A hook takes over entirely: the bone is neither turned nor restored.
    if (m_lookAtHook) {
        m_lookAtHook(m_lookAtPosition, m_lookAtWeight);
        return;
    }
    Transform* bone = m_lookAtBone.get();
    if (!bone)
        return;
    // Nothing re-posed the bone since last frame's look: start from the pose it had.
    if (m_lookAtActive && bone->localRotation() == m_lookAtWritten)
        bone->SetLocalRotation(m_lookAtBase);
    m_lookAtActive = false;
    if (m_lookAtWeight <= 0.0f)
        return;
    Vector3 toTarget = m_lookAtPosition - bone->position();
    // A target practically on the bone gives no direction to face, so the bone keeps its pose.
    if (toTarget.sqrMagnitude() < 1e-10f)
        return;
    // The pose before the turn. Without going back to it, a weight of 0.5 on an unanimated bone
    // would creep onto the target: 90 degrees off, then 45, then 22.5.
    m_lookAtBase = bone->localRotation();
    Quaternion posed = bone->rotation();
    // Uses the posed bone's own up axis rather than the world's, so the look keeps its roll.
    Quaternion facing = Quaternion::LookRotation(toTarget, posed * Vector3::up());
    bone->SetRotation(Quaternion::Slerp(posed, facing, m_lookAtWeight));
    // Read back from the bone, because the next frame compares it for equality and the
    // world-to-local conversion may round.
    m_lookAtWritten = bone->localRotation();
    m_lookAtActive = true;
}

Animator* Animator::FindFirst(const GameObject* root)
{
    return root ? root->GetComponentInChildren<Animator>(true) : nullptr;
}

} // namespace engine
