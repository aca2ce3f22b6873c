#pragma once

#include <span>
#include <string_view>

#include "engine/math/Vector3.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Transform;
}

namespace zib {

class Util {
public:
    // Whether the active scene has this name, ignoring letter case.
    static bool CheckCurrentScene(std::string_view sceneName);
    // A roll of 0..99 below the percentage; 0 never rolls, 100 or more always wins.
    static bool CheckProbability(float percentage);
    // Depth first from t itself, inactive objects included; exact name.
    static Transform* FindChildIncludingDeactivated(Transform* t, std::string_view name);
    // Cubic Bezier through the world positions of four control objects. A path
    // with fewer than four points is a fault of the scene: logged, and the
    // first point (or zero) is returned rather than reading past the end.
    static Vector3 CalculateBezierCurve(std::span<Transform* const> controlPoints, float trans);
    static Vector3 CalculateQuadraticBezierCurve(float tParam, Vector3 p0, Vector3 p1, Vector3 p2);

    // A float that moves to a target over a duration of game time, used where
    // a value must glide (the companion's lane).
    class Transistor {
    public:
        enum class Mode { LINEAR = 0, X2 = 1 };

        // A duration of 0 or less lands on the target at once: nothing to
        // interpolate, and no division by a zero span.
        void Move(float x, float duration, Mode m);
        float Update();
        bool IsTransitioning() const { return endTime > 0.0f; }

        float startX = 0.0f;
        float targetX = 0.0f;
        float currentX = 0.0f;
        float startTime = 0.0f;
        float endTime = 0.0f;
        Mode mode = Mode::LINEAR;
    };
};

} // namespace zib
