/*
 * Stateless scalar functions shared by the vector, quaternion, matrix and box code. Many are built
 * on Clamp, Repeat or ToInt, so a change to one of those reaches the interpolation, angle wrapping
 * or integer rounding that calls it. Several guard against input that would give NaN or a division
 * by zero, while the thin wrappers over the standard library pass its results straight through.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Scalar helpers with the game's conventions: degrees at the API, single
// precision, and rounding half to even (RoundToInt(2.5f) == 2).
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, far below normal rounding error, so it is no use alone as a
    // comparison tolerance.
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    // A failed comparison picks b, so a NaN in a is dropped while a NaN in b is returned. Max
    // behaves alike.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // Negative input, such as a rounding remainder just under zero, gives 0 instead of NaN; so
    // does NaN itself.
    static float Sqrt(float v) { return v > 0.0f ? std::sqrt(v) : 0.0f; }
    static float Pow(float b, float e) { return std::pow(b, e); }
    // The trigonometric wrappers work in radians; callers holding degrees multiply by Deg2Rad
    // first.
    static float Sin(float r) { return std::sin(r); }
    static float Cos(float r) { return std::cos(r); }
    static float Tan(float r) { return std::tan(r); }
    // A dot product of unit vectors can round to just over 1, where asin and acos would return
    // NaN.
    static float Asin(float v) { return std::asin(Clamp(v, -1.0f, 1.0f)); }
    static float Acos(float v) { return std::acos(Clamp(v, -1.0f, 1.0f)); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    static float Round(float v) { return std::nearbyint(v); } // half to even in the default mode
    static int FloorToInt(float v) { return ToInt(std::floor(v)); }
    static int CeilToInt(float v) { return ToInt(std::ceil(v)); }
    static int RoundToInt(float v) { return ToInt(std::nearbyint(v)); }
    // NaN gives 0 and out-of-range values saturate: a bad float never becomes
    // an undefined conversion.
    static int ToInt(float whole)
    {
        // NaN is the one value that differs from itself.
        if (!(whole == whole))
            return 0;
        // This is 2^31, which a float holds exactly; the largest int, one less, is not
        // representable as a float.
        if (whole >= 2147483648.0f)
            return std::numeric_limits<int>::max();
        // Strict, because -2^31 itself fits in an int.
        if (whole < -2147483648.0f)
            return std::numeric_limits<int>::min();
        return static_cast<int>(whole);
    }
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    // NaN fails both comparisons and passes through unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b (no division by zero).
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float MoveTowards(float current, float target, float maxDelta)
    {
        // Landing exactly on the target prevents overshoot: from 9 to 10 with a step of 3 gives
        // 10, while from 0 to 10 it gives 3.
        if (Abs(target - current) <= maxDelta)
            return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float SmoothStep(float from, float to, float t)
    {
        t = Clamp01(t);
        // 3t^2 - 2t^3 has zero slope at both ends; t = 0.25 becomes 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static bool Approximately(float a, float b)
    {
        // The tolerance grows with the larger value, about 0.001 at 1000. The tiny floor lets two
        // zeros pass the strict comparison.
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
    // t wrapped into [0, length); 0 when length is 0.
    static float Repeat(float t, float length)
    {
        if (length == 0.0f)
            return 0.0f;
        // Floor rounds down, so negative t wraps upwards: -30 with length 360 gives 330. The clamp
        // absorbs rounding just outside the range.
        return Clamp(t - Floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length)
    {
        // One full cycle is there and back, hence twice the length: t = 3 with length 2 gives 1.
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest difference between two angles in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target)
    {
        float delta = Repeat(target - current, 360.0f);
        // From 350 to 10, Repeat gives 20; from 10 to 350 it gives 340, which becomes -20. Exactly
        // 180 stays positive.
        if (delta > 180.0f)
            delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t)
    {
        float delta = DeltaAngle(a, b);
        // The result is not wrapped: halfway from 350 to 10 is 360.
        return a + delta * Clamp01(t);
    }
    // A critically damped spring toward target; velocity is kept by the caller.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity);
    static bool IsFinite(float v) { return std::isfinite(v); }
};

} // namespace engine
