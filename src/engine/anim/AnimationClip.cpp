/*
 * Keeps a clip's events in time order and samples its key lists. Both Sample overloads
 * binary-search for the first key after the time, then blend it with the key before it.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>

namespace engine {

namespace {

// Index of the first key after `seconds` (binary search; keys are sorted).
template <class V>
size_t UpperKey(const std::vector<ClipKeyframe<V>>& keys, float seconds)
{
    auto it = std::upper_bound(keys.begin(), keys.end(), seconds,
                               [](float s, const ClipKeyframe<V>& k) { return s < k.time; });
    return static_cast<size_t>(it - keys.begin());
}

// With sorted keys a.time <= seconds < b.time, so the result lies in 0..1: keys at 1 s and 3 s
// sampled at 1.5 s give 0.25.
template <class V>
float Fraction(const ClipKeyframe<V>& a, const ClipKeyframe<V>& b, float seconds)
{
    float span = b.time - a.time;
    return span > 0.0f ? (seconds - a.time) / span : 1.0f;
}

} // namespace

void AnimationClip::AddEvent(ClipEvent event)
{
    // upper_bound lands behind events of equal time, which keeps them in the order they were
    // added.
    auto it = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                               [](float t, const ClipEvent& e) { return t < e.time; });
    m_events.insert(it, std::move(event));
}

Vector3 AnimationClip::Sample(const std::vector<ClipKeyframe<Vector3>>& keys, float seconds)
{
    size_t i = UpperKey(keys, seconds);
    if (i == 0)
        return keys.front().value;
    // At or past the last key there is no later key to blend towards.
    if (i >= keys.size())
        return keys.back().value;
    const auto& a = keys[i - 1];
    const auto& b = keys[i];
    return Vector3::LerpUnclamped(a.value, b.value, Fraction(a, b, seconds));
}

Quaternion AnimationClip::Sample(const std::vector<ClipKeyframe<Quaternion>>& keys, float seconds)
{
    size_t i = UpperKey(keys, seconds);
    if (i == 0)
        return keys.front().value;
    if (i >= keys.size())
        return keys.back().value;
    const auto& a = keys[i - 1];
    const auto& b = keys[i];
    return Quaternion::Slerp(a.value, b.value, Fraction(a, b, seconds));
}

} // namespace engine
