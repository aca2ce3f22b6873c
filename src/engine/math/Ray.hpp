#pragma once

#include "engine/math/Vector3.hpp"

namespace engine {

// A half line. The direction is kept normalised (zero for a zero input), so
// distances along a ray are world distances.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
