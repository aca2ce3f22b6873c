#pragma once

#include <vector>

namespace engine {

// One key of a curve: its value at `time` and the slopes (value per second)
// with which the curve arrives (in) and leaves (out).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float in, float out)
        : time(time_), value(value_), inTangent(in), outTangent(out)
    {
    }
};

// A keyframed scalar curve (scene values such as jump and shift profiles).
// Between two keys it is the cubic Hermite spline of their values and of the
// first key's out tangent and the second key's in tangent; an infinite tangent
// holds the first key's value up to the next key. Outside the keys the curve
// is clamped to the first or last value; one key gives a constant and no keys
// give 0. Keys stay sorted by time, at most one per time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys with a non-finite time or value are dropped, and of several keys at
    // one time the first is kept; both are logged.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between two points (tangents the line's slope).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends: starts and ends with zero slope.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Index of the new key, or -1 when a key already sits at that time (or the
    // key is not finite).
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

    const std::vector<Keyframe>& keys() const { return m_keys; }
    int length() const { return static_cast<int>(m_keys.size()); }
    // Time of the last key minus the first (0 with fewer than two keys).
    float duration() const;

private:
    std::vector<Keyframe> m_keys;
};

} // namespace engine
