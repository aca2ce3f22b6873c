/*
 * Stores keyframes sorted by time, with no two at the same time, and evaluates a cubic Hermite
 * curve between neighbours. The constructor and AddKey both keep that order, and Evaluate depends
 * on it for its binary search and for a nonzero interval to divide by. Outside the keys the end
 * values hold.
 */
#include "engine/math/AnimationCurve.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {

namespace {

// Tangents are not checked here, because Evaluate deals with NaN and infinite slopes itself.
bool Usable(const Keyframe& k) { return Mathf::IsFinite(k.time) && Mathf::IsFinite(k.value); }

// NaN slopes carry no shape; treat them as flat so the curve stays finite.
float Slope(float tangent) { return tangent != tangent ? 0.0f : tangent; }

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    // The stable sort keeps keys of equal time in the order given, so the first of them survives
    // the duplicate check below.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    m_keys.reserve(keys.size());
    for (const Keyframe& k : keys) {
        if (!Usable(k)) {
            Log::Warning("AnimationCurve: dropped a key that is not a finite number");
            continue;
        }
        if (!m_keys.empty() && m_keys.back().time == k.time) {
            Log::Warning("AnimationCurve: dropped a second key at time ", k.time);
            continue;
        }
        m_keys.push_back(k);
    }
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    float dt = timeEnd - timeStart;
    // With equal times the slope is 0 and the constructor drops the second key, which leaves a
    // constant valueStart.
    float slope = dt != 0.0f ? (valueEnd - valueStart) / dt : 0.0f;
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_keys.empty())
        return 0.0f;
    const Keyframe& first = m_keys.front();
    const Keyframe& last = m_keys.back();
    // NaN compares false everywhere; it lands on the first key like -inf.
    if (!(time > first.time))
        return first.value;
    if (time >= last.time)
        return last.value;
    // The checks above put time strictly between the first and last key, so a later key exists and
    // has a predecessor.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float m0 = Slope(k0.outTangent);
    float m1 = Slope(k1.inTangent);
    // An infinite slope makes the segment a step: it holds the earlier value until the next key.
    if (!Mathf::IsFinite(m0) || !Mathf::IsFinite(m1))
        return k0.value;
    float dt = k1.time - k0.time;
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    // Hermite weights; tangents are per unit of time, hence the factor dt. For a line from (0, 0)
    // to (2, 4) with slope 2, time 1 gives s = 0.5 and 0.5 + 2 - 0.5 = 2.
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

// Returns the index of the new key, or -1 if it is not finite or its time is taken. Inserting
// shifts the indices of later keys.
int AnimationCurve::AddKey(Keyframe key)
{
    if (!Usable(key))
        return -1;
    auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != m_keys.end() && at->time == key.time)
        return -1;
    at = m_keys.insert(at, key);
    return static_cast<int>(at - m_keys.begin());
}

float AnimationCurve::duration() const
{
    return m_keys.size() < 2 ? 0.0f : m_keys.back().time - m_keys.front().time;
}

} // namespace engine
